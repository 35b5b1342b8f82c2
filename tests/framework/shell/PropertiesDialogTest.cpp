// The Properties dialog of a document: name, kind and, when there is one, the path.
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "shell/PropertiesDialog.h"
#include "support/ScriptedDialogs.h"
#include "support/ApplicationArguments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lets a stub document raise the Properties dialog with a fixed name and kind and a path chosen by
// the case. The dialog script is set up before DoProperties is called, and its checks run while
// the dialog is up. A real path must show items 6 and 7; an empty or null one must hide both.
class TextDocument : public EDocument {
  public:
    explicit TextDocument(const char* file) : path(file) {}
    void DoProperties() override { ShowProperties("notes.txt", "Edit File", path); }
    // Borrowed, not copied: the string must outlive the document, as the literals in the case
    // table do.
    const char* path;
};

} // namespace

TEST(PropertiesDialogTest, ShowsNameKindAndPathOrHidesThePathLine) {
    struct Case {
        const char* path;
        bool pathShown;
    } cases[] = {{"/home/td/notes.txt", true}, {"", false}, {nullptr, false}};
    EApplication app("Test", applicationArgc, applicationArgv);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "none");
        auto* document = new TextDocument(c.path);
        ScriptedDialogs dialogs;
        dialogs.Expect("PropertiesDialog")
            .Then([&](EDialog& d) {
                EXPECT_EQ(d.ItemText(3), "notes.txt");
                EXPECT_EQ(d.ItemText(5), "Edit File");
                EXPECT_EQ(d.IsVisible(6), c.pathShown);
                EXPECT_EQ(d.IsVisible(7), c.pathShown);
                // Only a shown path is compared, since c.path may be null here.
                if (c.pathShown) {
                    EXPECT_EQ(d.ItemText(7), c.path);
                }
            })
            .Return();
        document->DoProperties();
        EXPECT_EQ(dialogs.Runs(), (std::vector<std::string>{"PropertiesDialog"}));
        delete document;
    }
}
