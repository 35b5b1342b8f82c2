// The master pick list of the player dialog.
#include "windows/MasterSelectList.h"

#include "shell/InputKeys.h"
#include "windows/MasterPlayerList.h"
#include "windows/PlayerList.h"

#include <cstdio>

// Keeps a private list of the current master window's rows, so choosing and sorting here work on
// the copy. Each row holds a master entry number, and the name, ID and team are fetched through
// the window when a line is drawn or a player is taken. The two sort keys must match the order of
// the rows, because searches rely on them. With no master window the list stays empty, and reads
// and searches report failure.
MasterSelectList::MasterSelectList()
    : DialogSelectList(DragReportsDoubleClick, &masterRows), master(CurrentMasterList) {
    AddStop('n', 25, JustifyLeft);
    AddStop('0', 8, JustifyLeft);
    AddStop('M', 6, JustifyLeft);
    if (!master) return;
    masterRows.ResizeList(master->Count(), FALSE);
    for (long row = 0; row < master->Count(); ++row)
        masterRows.SetItemInfo(row, master->GetItemInfo(row));
    primarySort = master->PrimarySort();
    secondarySort = master->SecondarySort();
    SortMasterRows(*master, masterRows, primarySort, secondarySort);
}

LOGICAL MasterSelectList::GetText(long row, char* text, LOGICAL& selected) {
    if (!master || row < 0 || row >= masterRows.Count()) return FALSE;
    auto* base = static_cast<PLAYERBASEINFO*>(master->GetMasterMember(masterRows.GetItemInfo(row)));
    // One byte more than each field, so a name that fills its field still has room for the ending
    // zero.
    char name[sizeof base->name + 1] = "", id[sizeof base->memberId + 1] = "",
                                  team[sizeof base->team + 1] = "";
    base->GetName(name);
    base->GetID(id);
    base->GetTeam(team);
    // The tabs line up with the three stops set in the constructor.
    std::snprintf(text, ListLineSize, "%s\t%s\t%s", name, id, team);
    selected = masterRows.IsSelected(row);
    return TRUE;
}

long MasterSelectList::NavigatorKeystroke(long key, unsigned long modifiers) {
    // Halving finds a name or a team code only in rows sorted by it.
    if (primarySort != SortByName && primarySort != SortByTeam) return 2;
    if (!IsTypingKey(key, modifiers)) return 2;
    // Only a to z are raised, so 's' is added as 'S' while digits and other characters pass
    // unchanged.
    long upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    return NavigatorAddKey(upper) ? 0 : 1;
}

long MasterSelectList::Search(const char* text) {
    if (!master || masterRows.Count() == 0) return -1;
    return SearchMasterRows(*master, masterRows, primarySort, text);
}

long MasterSelectList::NavigatorSearch() {
    long row = Search(NavigatorText());
    // A search that finds no row gives -1, which becomes row 0 here; Reposition leaves the focus
    // where it was instead.
    return row < 0 ? 0 : row;
}

void MasterSelectList::Reposition(const char* text) {
    long row = Search(text);
    if (row >= 0) SetFocusItem(row, OneItemMargin);
}

LOGICAL MasterSelectList::GetMasterData(PLAYERBASEINFO* base) {
    // One row is chosen at a time, and the focus goes with it.
    long row = masterRows.Selected() > 0 ? masterRows.FindFirstSelected() : FocusItem();
    if (!master || row < 0 || row >= masterRows.Count()) return FALSE;
    *base = *static_cast<PLAYERBASEINFO*>(master->GetMasterMember(masterRows.GetItemInfo(row)));
    return TRUE;
}

void MasterSelectList::GetSortScheme(long& primary, long& secondary) const {
    primary = primarySort;
    secondary = secondarySort;
}

void MasterSelectList::SetSortScheme(long primary, long secondary, const PLAYERBASEINFO& player) {
    primarySort = primary;
    secondarySort = secondary;
    if (master) SortMasterRows(*master, masterRows, primary, secondary);
    // Text typed so far belonged to the old order and would not fit a search in the new one.
    NavigatorClear();
    char key[sizeof player.name + 1] = "";
    long row = 0;
    // Without a name, or with no row found, the choice falls back to row 0.
    if (primary == SortByName && player.GetName(key)) row = std::max(Search(key), 0L);
    if (primary == SortByTeam && player.GetTeam(key)) row = std::max(Search(key), 0L);
    // An empty list has no row 0 to focus or select.
    if (masterRows.Count() == 0) return;
    SetFocusItem(row, OneItemMargin);
    // GetMasterData takes the first selected row before the focus, so an old selection left here
    // could return another player.
    masterRows.SelectAll(FALSE);
    masterRows.SelectItem(row, TRUE);
}
