// The print options of game list windows: how many pairing sheets, lists by name and by
// team to print, the smallest team or club page, how pages are grouped, and the order
// of the three kinds of output. One set of answers is kept for windows of one section
// and one for windows of several.
#pragma once

#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "documents/EList.h"

struct SHEETOPTIONS {
    short sheets = 1;     // copies of the board-order pairing sheet
    short byName = 0;     // copies of the pairing list by name
    short byTeam = 0;     // copies of the pairing list by team
    short teamPages = -1; // fewest lines of a team or club page; -1 no pages
    short grouping = 0;   // 0 by team, 1 by club (else team), 2 by club only
};

// The kinds of output, named in print order by the sheet order.
enum SHEETKIND : short { SheetAlphaLists = 0, SheetTeamPages = 1, SheetBoardOrder = 2 };
inline constexpr long SheetKindCount = 3;
extern const char* const SheetKindNames[SheetKindCount];

extern SHEETOPTIONS sheetOptions;        // the answers of the last accepted dialog
extern SHEETOPTIONS sheetPresets[2];     // one section, several sections
extern short sheetOrder[SheetKindCount]; // the kinds in print order
// The start-up answers and order.
void ResetSheetOptions();

// The three kinds in sheet order, moved up and down in the dialog.
class SheetQueueSelectList : public DialogSelectList {
  public:
    SheetQueueSelectList();
    ~SheetQueueSelectList() override;
    LOGICAL GetTextLine(long value, char* text) override;
    // The kinds in the list's order.
    void ReadOrder(short* order) const;

  private:
    EList kinds;
};

// "SheetsDialog": 4, 6 and 8 the copies, 10 the team-page minimum, 11 to 13 the
// grouping, 15 the order with 16 and 17 to move the chosen kind.
class SheetsDialogClass : public EDialog {
  public:
    explicit SheetsDialogClass(LOGICAL severalSections);
    void Initialize() override;
    LOGICAL Verify() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    // A copies field: empty counts 0; FALSE after the field's message.
    LOGICAL ReadCount(long tag, short* out, LOGICAL emptyIsNone);

    LOGICAL multi;
    SHEETOPTIONS read;
    SheetQueueSelectList order;
};

// The dialog before printing a game list; FALSE when cancelled.
LOGICAL PrePrintSheetsDialog(LOGICAL severalSections);
