// The crosstable options dialog: three check boxes over the kept options.
#include "reports/XTablesDialog.h"

// Holds the team sections' crosstable choices in one global that outlives the dialog: opening it
// sets the boxes from the last accepted choices, and only acceptance writes them back, so a
// cancelled dialog changes nothing.
XTABLEOPTIONS CrossTableOptions;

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
