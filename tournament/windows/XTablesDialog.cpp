// The crosstable options dialog: three check boxes over the kept options; the command.
#include "windows/XTablesDialog.h"

#include "model/Tournament.h"

void XTablesDialogClass::Initialize() {
    ButtonSet(TeamItem, CrossTableOptions.teamTable);
    ButtonSet(BoardItem, CrossTableOptions.boardTable);
    ButtonSet(IndividualItem, CrossTableOptions.individualTable);
}

void XTablesDialogClass::OnAcceptance() {
    CrossTableOptions.teamTable = ButtonRead(TeamItem) ? TRUE : FALSE;
    CrossTableOptions.boardTable = ButtonRead(BoardItem) ? TRUE : FALSE;
    CrossTableOptions.individualTable = ButtonRead(IndividualItem) ? TRUE : FALSE;
}

long XTablesDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = XTablesDialogHelp;
    anchor = XTablesDialogAnchor;
    return 1;
}

LOGICAL PreXTablesDialog() {
    XTablesDialogClass dialog;
    return dialog.Process() ? TRUE : FALSE;
}

void PrintXTables(Tournament& t, const std::vector<short>& sections) {
    if (sections.empty()) return;
    for (short id : sections) {
        SECTION section;
        if (!t.GetSectionByID(id, &section) || !section.IsTeamSection()) continue;
        if (!PreXTablesDialog()) return;
        break;
    }
    DoXTables(t, sections, SortScore, -1);
}
