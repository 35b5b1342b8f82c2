// The find dialog.
#include "windows/FindDialog.h"

#include "base/Services.h"

namespace {

// Asks for a search text and a field, starting from the values the caller passes in. Verify turns
// away an empty text, and OnAcceptance copies both answers into members. Until then SearchText is
// empty and FieldChoice is 0, so the caller should read them after the dialog was accepted.
constexpr long SearchField = 4;
constexpr long FieldPopup = 6;
// The search text holds at most this many bytes.
constexpr long SearchTextBytes = 255;
constexpr const char* NeedSearchText = "Need search string";

} // namespace

// Null pointers become empty strings here, because a std::string must not be built from null.
InfoFindDialogClass::InfoFindDialogClass(const char* names, long choice, const char* text)
    : EDialog("FindPlayerDialog", 6), fieldNames(names ? names : ""), initialChoice(choice),
      initialText(text ? text : "") {}

void InfoFindDialogClass::Initialize() {
    PopupBoxSetup(FieldPopup);
    PopupBoxClear(FieldPopup);
    // The entries go in before the choice is set, since the choice refers to one of them.
    PopupBoxAddStrings(FieldPopup, fieldNames.c_str());
    PopupBoxSet(FieldPopup, initialChoice);
    SetText(SearchField, initialText.c_str(), SearchTextBytes);
    SetFocus(SearchField);
    SelectItemText(SearchField, 0, 32767);
}

LOGICAL InfoFindDialogClass::Verify() {
    char text[SearchTextBytes + 1];
    GetText(SearchField, text, SearchTextBytes, TRUE);
    if (text[0]) return TRUE;
    ShowAlert(NeedSearchText);
    SetFocus(SearchField);
    return FALSE;
}

void InfoFindDialogClass::OnAcceptance() {
    char text[SearchTextBytes + 1];
    GetText(SearchField, text, SearchTextBytes, TRUE);
    searchText = text;
    fieldChoice = PopupBoxRead(FieldPopup);
}

long InfoFindDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2000;
    anchor = "dialogboxfind";
    return 1;
}
