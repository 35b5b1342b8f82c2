// The page-range dialog: "PrintPageDialog", item 5 the page text, 3 a button that
// empties it, 9 a check box that turns asking for pages off (or on) for later prints.
#include "shell/CommandCodes.h"
#include "shell/DialogAnswers.h"
#include "shell/EDialog.h"
#include "documents/EPrinterJob.h"
#include "shell/MenuItems.h"
#include "base/Services.h"

#include <string>

namespace {

enum : long { ClearButton = 3, PagesField = 5, StopAskingBox = 9 };
constexpr long PageTextSize = 255;

class PrintPageDialogClass : public EDialog {
  public:
    explicit PrintPageDialogClass(std::vector<long>* list) : EDialog("PrintPageDialog", 9), pageList(list) {}

    void Initialize() override {
        SetText(PagesField, "");
        ButtonSet(StopAskingBox, FALSE);
        SetFocus(PagesField);
    }

    // The check box shows its own state.
    long Command(long tag, long, long) override {
        if (tag == ClearButton) SetText(PagesField, "");
        return 1;
    }

    LOGICAL Verify() override {
        std::string text = PageText();
        // Parsed without a list here, so the caller's pageList stays as it is until OnAcceptance
        // parses the text again into it.
        PAGETEXTERROR error = ParsePageString(text.c_str(), nullptr);
        if (error.offset < 0) return TRUE;
        ShowAlert(error.message);
        SetFocus(PagesField);
        // The selection runs from the error to the index of the last character: five characters
        // with an error at offset 2 give 2 and 4.
        SelectItemText(PagesField, error.offset, static_cast<long>(text.size()) - 1);
        return FALSE;
    }

    void OnAcceptance() override {
        // The box flips the setting rather than setting it, so the same box turns asking back on
        // when it is off. Nothing is flipped while the dialog is still open.
        if (ButtonRead(StopAskingBox)) TogglePageDialog();
        ParsePageString(PageText().c_str(), pageList);
    }

  private:
    std::string PageText() {
        char text[PageTextSize + 1];
        GetText(PagesField, text, PageTextSize, TRUE);
        return text;
    }

    std::vector<long>* pageList;
};

} // namespace

LOGICAL PrintPageDialog(std::vector<long>* pageList) {
    PrintPageDialogClass dialog(pageList);
    return dialog.Process() == 1 ? TRUE : FALSE;
}

void TogglePageDialog() {
    // A reference, so the assignment below changes the stored answer itself; the menu's check mark
    // is then set from the same value.
    LOGICAL& wanted = DialogAnswers().pageRangeWanted;
    wanted = wanted ? FALSE : TRUE;
    SetMenuItemChecked(CmdAskPageRange, wanted);
}
