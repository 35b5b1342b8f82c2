// The Qt open, save and folder panels behind the file-panel handlers: the type
// filters built from the request, the chosen type and path handed back.
#include "platform/FileDialogs.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Each test queues an action with WhenShown, then opens a panel in a call that blocks until the
// panel closes; the action runs inside that call and picks a filter or a name, or cancels. The
// checks afterwards compare what came back: the answer, the opened file, the path and the selected
// type. SetUp installs the Qt panels before each test and TearDown resets the handlers, while the
// temporary folder supplies real paths.
class FileDialogsTest : public testing::Test {
  protected:
    void SetUp() override { InstallPlatformFileDialogs(); }
    void TearDown() override { ResetFilePanels(); }

    // Runs action on the panel once it is on screen.
    static void WhenShown(std::function<void(QFileDialog*)> action) {
        // The timer is queued before the panel opens and fires in the panel's own event loop, so
        // WhenShown must come before the blocking call. It fires once: a second panel needs a
        // second WhenShown. Locals that action captures by reference must live until then.
        QTimer::singleShot(0, [action] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(dialog);
        });
    }

    TempFolder folder;
};

} // namespace

TEST_F(FileDialogsTest, OpenPanelOffersTheTypesAndReportsTheChosenOne) {
    std::string sheet = folder.Write("entries.csv", "Name\n");
    QStringList filters;
    WhenShown([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        dialog->selectNameFilter(filters[1]);
        dialog->selectFile(QString::fromStdString(sheet));
        // accept() is protected in QFileDialog but public in QDialog; the virtual call still
        // reaches the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    long kinds[] = {125, 122, 1, -1};
    FILE* file = nullptr;
    EXPECT_EQ(FDialogFileName(&file, "", "Import:", kinds, 0, 0), 1);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(filters, (QStringList{"Excel Files (*.xls)", "Comma Delimited (*)", "Any Files (*)",
                                    "Show All Files (*)"}));
    EXPECT_EQ(FDialogSelectedType(), 122);
    EXPECT_EQ(std::string(LastFileName), sheet);
}

TEST_F(FileDialogsTest, SavePanelAddsTheExtensionAndKeepsAColonInTheName) {
    DefaultPath[0] = 0;
    std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
    WhenShown([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The name goes in without an extension: the panel has to add .pto and leave the colon in
        // place.
        dialog->selectFile(QString::fromStdString(folder.File("Round 5: final")));
        static_cast<QDialog*>(dialog)->accept();
    });
    long* kinds = FileTypes(301);
    FILE* file = nullptr;
    EXPECT_EQ(FDialogFileName(&file, "Untitled", "Save as:", kinds, 301, 3), 3);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(std::filesystem::exists(folder.File("Round 5: final.pto")));
    // DefaultPath is global, so it is emptied lest a later test start in this test's folder.
    DefaultPath[0] = 0;
}

// The panel opens on the type the request shows, its extension ready for a bare name;
// "Show All Files" keeps the type chosen before it.
TEST_F(FileDialogsTest, SavePanelShowsTheRequestedTypeAndShowAllFilesKeepsTheTypeChosen) {
    // A type chosen as a person does, in the dialog's type pop-up.
    auto chooseFilter = [](QFileDialog* dialog, const QString& filter) {
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(combo, nullptr);
        int index = combo->findText(filter);
        ASSERT_GE(index, 0) << filter.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated or textActivated, which Qt keeps for a choice by
        // the user, so both are sent by hand for the dialog to react.
        emit combo->activated(index);
        emit combo->textActivated(filter);
    };
    long kinds[] = {122, 131, 130, 129, 0};
    struct CASE {
        const char* what;
        long shown;
        const char* picked; // the filter chosen in the dialog; none: the one shown
        const char* name;
        long chosen;
        // The extension follows the filter in force: "games" becomes games.tex under 130 and
        // games.xml under 131, but stays "games" under Show All Files, although the type remains
        // 131.
        const char* file;
    } cases[] = {
        {"shown", 130, nullptr, "games", 130, "games.tex"},
        {"another picked", 130, "XML Spreadsheet Files (*.xml)", "games", 131, "games.xml"},
        {"all files shown", 131, "Show All Files (*)", "games", 131, "games"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        QString shownFilter;
        WhenShown([&](QFileDialog* dialog) {
            shownFilter = dialog->selectedNameFilter();
            if (c.picked) chooseFilter(dialog, QString::fromUtf8(c.picked));
            dialog->selectFile(QString::fromStdString(folder.File(c.name)));
            static_cast<QDialog*>(dialog)->accept();
        });
        FileTypeHandler types;
        types.SetupInOrder(kinds, c.shown);
        EFileDialog panel(FileModeCreate, "", "Export:", &types);
        panel.DoFileDialog();
        ASSERT_TRUE(panel.IsAccepted());
        // EFileDialog is driven directly here, so the test itself passes the chosen type to the
        // handler before asking for FDialogSelectedType.
        types.ReadType(panel.ChosenType());
        EXPECT_EQ(shownFilter.toStdString(), std::string(FileLookup[FileLookupRow(c.shown)].description) +
                                                 " (*." + FileLookup[FileLookupRow(c.shown)].extension + ")");
        EXPECT_EQ(FDialogSelectedType(), c.chosen);
        EXPECT_EQ(std::string(panel.Path()), folder.File(c.file));
    }
}

TEST_F(FileDialogsTest, CancelledPanelsAnswerCancel) {
    WhenShown([](QFileDialog* dialog) { dialog->reject(); });
    FILE* file = nullptr;
    long kinds[] = {-1};
    EXPECT_EQ(FDialogFileName(&file, "", "Open:", kinds, 0, 0), -1);
    EXPECT_EQ(file, nullptr);

    WhenShown([](QFileDialog* dialog) { dialog->reject(); });
    // A recognisable path goes in, so a cancelled panel that wrote to the buffer would show.
    char chosen[FilePathSize] = "/start";
    EXPECT_FALSE(FDialogDirectory(chosen));
    EXPECT_STREQ(chosen, "/start");
}

TEST_F(FileDialogsTest, FolderPanelShowsFoldersOnly) {
    std::filesystem::create_directory(folder.File("club"));
    QString title;
    WhenShown([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        dialog->selectFile(QString::fromStdString(folder.File("club")));
        static_cast<QDialog*>(dialog)->accept();
    });
    char chosen[FilePathSize] = {};
    // The buffer carries the start folder in and the chosen folder out: it begins as the parent
    // and must end as "club" inside it.
    std::snprintf(chosen, sizeof chosen, "%s", folder.Path().c_str());
    EXPECT_TRUE(FDialogDirectory(chosen));
    EXPECT_EQ(std::string(chosen), folder.File("club"));
    EXPECT_EQ(title, "Select Directory");
}
