// The crosstable options dialog: three check boxes over the kept options; the command.
#include "windows/XTablesDialog.h"

#include "model/Tournament.h"
#include "windows/LastAnswers.h"

// Moves the three crosstable choices between the check boxes and the remembered answers, and
// writes them back on acceptance. The command asks at most once for a whole list of sections, and
// then passes the remembered options on to the crosstable report.
void XTablesDialogClass::Initialize() {
    const XTABLEOPTIONS& o = LastAnswers().crossTables;
    ButtonSet(TeamItem, o.teamTable);
    ButtonSet(BoardItem, o.boardTable);
    ButtonSet(IndividualItem, o.individualTable);
}

void XTablesDialogClass::OnAcceptance() {
    XTABLEOPTIONS& o = LastAnswers().crossTables;
    o.teamTable = ButtonRead(TeamItem) ? TRUE : FALSE;
    o.boardTable = ButtonRead(BoardItem) ? TRUE : FALSE;
    o.individualTable = ButtonRead(IndividualItem) ? TRUE : FALSE;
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
        // Sections that cannot be fetched or are not team sections are passed over. With one plain
        // and two team sections the dialog comes up once, at the first team section.
        if (!t.GetSectionByID(id, &section) || !section.IsTeamSection()) continue;
        if (!PreXTablesDialog()) return;
        break;
    }
    DoXTables(t, sections, SortScore, -1, LastAnswers().crossTables);
}
