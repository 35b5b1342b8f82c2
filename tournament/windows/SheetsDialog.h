// The print options of game list windows: how many pairing sheets, lists by name and by
// team to print, the smallest team or club page, how pages are grouped, and the order
// of the three kinds of output. One set of answers is kept for windows of one section
// and one for windows of several.
#pragma once

#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "documents/EList.h"
#include "windows/LastAnswers.h"

extern const char* const SheetKindNames[SheetKindCount];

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
