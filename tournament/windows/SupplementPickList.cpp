// The supplement pick list and its dialog.
#include "windows/SupplementPickList.h"
#include "documents/EList.h"
#include "reports/DBFSupplement.h"
#include "shell/InputKeys.h"
#include "windows/LastAnswers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {
// Item 3 shows what is typed. It is also the item number that QuickRateSuppSelect gives the list,
// so each search comes back to the dialog as a command of this item.
constexpr long TypedText = 3;
constexpr long ListItem = 4;
// The by-ID button is the next item, 6. Command takes tag minus this number as the order: 5 gives
// 0, by name, and 6 gives 1, by ID, so the buttons must stay adjacent and in the order of those
// values.
constexpr long ByNameButton = 5;
} // namespace

SupplementSelectList::SupplementSelectList(DBFSupplement& s, const char* name, const char* id, long notify)
    : DialogSelectList(DragReportsDoubleClick, const_cast<EList*>(s.NameOrder())), supplement(s),
      nameKey(name ? name : ""), idKey(id ? id : ""), notifyItem(notify) {
    AddStop('O', 17, JustifyLeft);
    AddStop('M', 2, JustifyLeft);
    AddStop('0', 8, JustifyLeft);
    AddStop('0', 8, JustifyLeft);
    // Four right-aligned stops for the regular rating, its count, the quick rating and its count.
    // With the four above they make eight, one for each field GetTextLine writes between tabs.
    for (int i = 0; i < 4; ++i)
        AddStop('0', 4, JustifyRight);
}

void SupplementSelectList::GetHeader(char* text) {
    std::snprintf(text, ListLineSize, "%s", PickListHeader);
}

LOGICAL SupplementSelectList::GetTextLine(long record, char* text) {
    RATESUPPSTRUCT r;
    if (!supplement.ReadRecord(&r, record)) return FALSE;
    std::snprintf(text, ListLineSize, "%.17s\t%.2s\t%.8s\t%.8s\t%.4s\t%.2s\t%.4s\t%.2s", r.memberName,
                  r.state, r.memberId, r.expired, r.regularRating, r.regularCount, r.quickRating,
                  r.quickCount);
    return TRUE;
}

// The row at or after the key in the current list, by the order's field; the last row
// for a key above every entry.
long SupplementSelectList::Search(const char* key) {
    // Without rows there is no place to give: -1, which Choose takes as choose nothing.
    if (!list || list->Count() == 0) return -1;
    return order == RateSuppByID ? supplement.SearchID(*list, key) : supplement.SearchName(*list, key);
}

// With no rows nothing is chosen, so that OK changes nothing.
void SupplementSelectList::Choose(long row) {
    if (!list) return;
    // Everything is deselected first, so that one row at most is chosen and GetPlayerInfo can take
    // the first selected row as the choice.
    list->SelectAll(FALSE);
    if (list->Count() == 0 || row < 0) return;
    row = std::min(row, list->Count() - 1);
    list->SelectItem(row, TRUE);
    if (ScrollView()) SetFocusItem(row, OneItemMargin);
}

// Any value but RateSuppByID means name order. The text typed so far is dropped, since it was
// typed for the other order, and the list returns to the key given at construction for the new
// order, or to the first row when that key is empty.
void SupplementSelectList::SwitchIndex(RATESUPPSORT chosen) {
    order = chosen == RateSuppByID ? RateSuppByID : RateSuppByName;
    list = const_cast<EList*>(order == RateSuppByID ? supplement.IDOrder() : supplement.NameOrder());
    const std::string& key = order == RateSuppByID ? idKey : nameKey;
    NavigatorClear();
    // The list may be switched before it has a view; then only the choice is set, and there is
    // nothing to rebuild.
    if (ScrollView()) Reinitialize();
    Choose(key.empty() ? 0 : Search(key.c_str()));
}

void SupplementSelectList::ShowProximity(const char* name, const char* state) {
    if (!name || name[0] == 0) return;
    // Built before the pointer is fetched, so that the rows shown are those of this name. The
    // order field keeps its value.
    supplement.BuildProximity(name, state, SimilarNamesThreshold);
    list = const_cast<EList*>(supplement.ProximityList());
    NavigatorClear();
    if (ScrollView()) Reinitialize();
    Choose(0);
}

long SupplementSelectList::NavigatorKeystroke(long key, unsigned long modifiers) {
    if (!IsTypingKey(key, modifiers)) return 2;
    // toupper is defined only for values of an unsigned char and EOF, so key codes from 128 up
    // pass unchanged.
    long upper = key < 128 ? std::toupper(static_cast<int>(key)) : key;
    // A key the buffer refuses clears the typed text and is itself dropped; the next key starts a
    // new search.
    if (!NavigatorAddKey(upper)) NavigatorClear();
    return 0;
}

long SupplementSelectList::NavigatorSearch() {
    // The dialog hears of it first and copies the typed text into its item, before the row is
    // looked up.
    if (Dialog()) Dialog()->Command(notifyItem, 0, 0);
    long row = Search(NavigatorText());
    Choose(row);
    // Search gives -1 for an empty list, but the row returned is never below 0.
    return std::max(row, 0L);
}

LOGICAL SupplementSelectList::GetPlayerInfo(PLAYERBASEINFO* player) {
    long row = list ? list->FindFirstSelected() : -1;
    // Left before player is touched, so that the caller's record stays as it was.
    if (row < 0 || row >= list->Count()) return FALSE;
    supplement.Sample(list->GetItemInfo(row), player, RegularRatings);
    return TRUE;
}

SupplementPickDialogClass::SupplementPickDialogClass(SupplementSelectList* l, PLAYERBASEINFO* p,
                                                     RATESUPPSORT o)
    : EDialog("USCFPickDialog", 6), list(l), player(p), order(o) {}

void SupplementPickDialogClass::SetOrder(RATESUPPSORT chosen) {
    order = chosen;
    RadioButtonSet(ByNameButton, 2, order);
    // The list repositions itself here, so a change of order also undoes a choice made by typing
    // or clicking.
    list->SwitchIndex(order);
    SetFocus(ListItem);
}

void SupplementPickDialogClass::Initialize() {
    ListBoxSetup(ListItem, list);
    SetText(TypedText, "");
    // The list must be set up in its item before this call, which fills and positions it.
    // RateSuppLastOrder stands for the order remembered from the last accepted dialog; any other
    // value is used as given.
    SetOrder(order == RateSuppLastOrder ? LastAnswers().supplementOrder : order);
}

long SupplementPickDialogClass::Command(long tag, long, long) {
    if (tag == TypedText) SetText(TypedText, list->NavigatorText());
    if (tag == ByNameButton || tag == ByNameButton + 1) SetOrder(tag - ByNameButton);
    if (tag != ListItem) return 1;
    SetFocus(ListItem);
    // A double click on a row accepts the dialog as OK does.
    if (list->DoubleClicked()) Action().Command(OKID());
    return 1;
}

void SupplementPickDialogClass::OnAcceptance() {
    list->GetPlayerInfo(player);
    // Remembered on acceptance only: switching the order and then cancelling leaves the earlier
    // answer.
    LastAnswers().supplementOrder = order;
}

long SupplementPickDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2430;
    anchor = "dialogboxuscfdbplayerselection";
    return 1;
}

LOGICAL QuickRateSuppSelect(PLAYERBASEINFO* player, RATESUPPSORT order, const char* name, const char* id) {
    // The cast gives null both when there is no supplement and when it is of another kind; either
    // way no dialog opens and the answer is FALSE.
    auto* dbf = dynamic_cast<DBFSupplement*>(theSupplement);
    if (!dbf || !dbf->Setup(TRUE)) return FALSE;
    SupplementSelectList list(*dbf, name, id, TypedText);
    SupplementPickDialogClass dialog(&list, player, order);
    return dialog.Process() ? TRUE : FALSE;
}
