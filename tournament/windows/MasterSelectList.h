// The pick list of the master player file inside the player dialog: the rows of the
// current master window as they were when the dialog opened, in that window's order,
// each line the player's name, ID and team. Typing jumps to a name, or to a team code
// when the rows are in team order; the chosen row's identity fills the dialog.
#pragma once

#include "documents/DialogSelectList.h"
#include "documents/SelectionProcess.h"
#include "model/TourneyRecords.h"

class MasterPlayerList;

class MasterSelectList : public DialogSelectList, public virtual EKeyBufferNavigator {
  public:
    // Over CurrentMasterList's rows; empty when no master window is open.
    MasterSelectList();

    LOGICAL GetText(long row, char* text, LOGICAL& selected) override;
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    long NavigatorSearch() override;
    // The row for a name (or a team code in team order); -1 with no rows.
    long Search(const char* text);
    // The focus on the row found for text.
    void Reposition(const char* text);
    // The identity of the master behind the focus row; FALSE with no rows.
    LOGICAL GetMasterData(PLAYERBASEINFO* base);
    void GetSortScheme(long& primary, long& secondary) const;
    // Sorts by the keys and chooses the row of the player's name (name order) or team
    // (team order), else row 0.
    void SetSortScheme(long primary, long secondary, const PLAYERBASEINFO& player);

  private:
    MasterPlayerList* master;
    EList masterRows;
    long primarySort = 0;
    long secondarySort = 0;
};
