// The team dialog, the common-info dialog of teams and the team pick list.
#include "windows/TeamDialogs.h"

#include "base/CharString.h"
#include "base/Services.h"
#include "documents/MasterRecords.h"
#include "base/Utf8.h"
#include "model/TourneyRecords.h"
#include "shell/InputKeys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

enum : long {
    CodeItem = 4,
    NameItem = 6,
    PlaceItem = 8,
    ContactItem = 10,
    Address1Item = 12,
    Address2Item = 14,
    PhoneItem = 16,
    EMailItem = 18,
    ClassItem = 20,
    Tag1Item = 22,
    Tag2Item = 23,
    Tag3Item = 24,
};

// The items of the team dialog with the fields they fill.
constexpr std::pair<long, long> TeamItems[] = {
    {CodeItem, TeamCode},       {NameItem, TeamName},         {PlaceItem, TeamPlace},
    {ContactItem, TeamContact}, {Address1Item, TeamAddress1}, {Address2Item, TeamAddress2},
    {PhoneItem, TeamPhone},     {EMailItem, TeamEMail},       {ClassItem, TeamClass},
    {Tag1Item, TeamTag1},       {Tag2Item, TeamTag2},         {Tag3Item, TeamTag3},
};

enum : long {
    FixClassItem = 4,
    FixTag1Item = 6,
    FixTag2Item = 7,
    FixTag3Item = 8,
};

constexpr long PickListItem = 4;
constexpr long TeamHelp = 1310;
constexpr const char* TeamAnchor = "dialogboxaddeditateam";
constexpr long FixTeamHelp = 1370;
constexpr const char* FixTeamAnchor = "dialogboxchangecommoninfoteams";
constexpr long NoHelp = 9999;
constexpr long ItemTextSize = 256;

// The item's text without the blanks around it.
std::string Trimmed(EDialog& dialog, long tag) {
    // One byte more than the size passed to GetText, kept for the terminator.
    char text[ItemTextSize + 1];
    dialog.GetText(tag, text, ItemTextSize, TRUE);
    char trimmed[ItemTextSize + 1];
    CharStringTrimBoth(trimmed, sizeof trimmed, text, static_cast<long>(std::strlen(text)));
    return trimmed;
}

} // namespace

// ---------------------------------------------------------------- one team

TeamDialogClass::TeamDialogClass(TEAMINFO* r, LOGICAL e)
    : EDialog("TeamDialog", 24), record(r), existing(e) {}

void TeamDialogClass::Initialize() {
    // For a new team the items are left as the dialog opens with them, and the record is not read.
    if (existing)
        for (auto [item, field] : TeamItems)
            SetText(item, TeamFieldText(*record, field).c_str());
    SetFocus(CodeItem);
}

LOGICAL TeamDialogClass::Verify() {
    std::string code = Trimmed(*this, CodeItem);
    // The field keeps six bytes: a longer code would be cut, and an empty one would end
    // the team file where it is stored.
    const char* fault = code.empty()                           ? NoAbbreviationText
                        : code.size() >= sizeof TEAMINFO::code ? LongAbbreviationText
                                                               : nullptr;
    // Only the code is checked; OnAcceptance stores the other fields as typed, without their outer
    // blanks.
    if (!fault) return TRUE;
    ShowAlert(fault);
    // The whole entry is selected, so that typing replaces the refused code.
    SelectItemText(CodeItem, 0, 32767);
    SetFocus(CodeItem);
    return FALSE;
}

// Runs the same table as Initialize the other way, so an item added to TeamItems is both shown and
// stored. It writes straight into the caller's record, which is untouched until then.
void TeamDialogClass::OnAcceptance() {
    for (auto [item, field] : TeamItems)
        SetTeamField(*record, field, Trimmed(*this, item).c_str());
}

long TeamDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = TeamHelp;
    anchor = TeamAnchor;
    return 1;
}

// ---------------------------------------------------------------- common info

FixTeamDialogClass::FixTeamDialogClass() : EDialog("FixTeamDialog", 8) {}

void FixTeamDialogClass::Initialize() {
    SetFocus(FixClassItem);
}

void FixTeamDialogClass::OnAcceptance() {
    SetTextField(teamClass, sizeof teamClass, Trimmed(*this, FixClassItem).c_str());
    long tagItems[] = {FixTag1Item, FixTag2Item, FixTag3Item};
    // Only the first character counts as the tag. For an empty item, index 0 of the empty string
    // is the null character, which FixTeam reads as no change.
    for (size_t i = 0; i < std::size(tagItems); ++i)
        tags[i] = Trimmed(*this, tagItems[i])[0];
}

// Works from the values kept at acceptance, so it can be called for one team after another. An
// empty entry means leave as is, so this dialog cannot clear a class or a tag.
void FixTeamDialogClass::FixTeam(TEAMINFO& team) const {
    if (teamClass[0]) SetTeamField(team, TeamClass, teamClass);
    // In the order of tagItems in OnAcceptance: tags[0] belongs to tag1, and so on.
    char* fields[] = {&team.tag1, &team.tag2, &team.tag3};
    for (size_t i = 0; i < std::size(fields); ++i)
        if (tags[i]) *fields[i] = tags[i];
}

long FixTeamDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = FixTeamHelp;
    anchor = FixTeamAnchor;
    return 1;
}

// ---------------------------------------------------------------- the pick list

TeamSelectList::TeamSelectList(EMasterSelect* t) : DialogSelectList(DragReportsDoubleClick, &rows), teams(t) {
    AddStop('M', 6, JustifyLeft);
    AddStop('o', 32, JustifyLeft);
    AddStop('o', 20, JustifyLeft);
    ReadRows();
}

void TeamSelectList::ReadRows() {
    // Emptied first, so that a second reading does not list teams twice. Without a window the list
    // stays empty.
    rows.ResizeList(0, FALSE);
    if (!teams) return;
    for (long row = 0; row < teams->Count(); ++row)
        rows.Push(teams->GetItemInfo(row));
    // SearchTeamCode halves over these rows and needs them in code order. The comparison gets
    // pointers to two row values, which are master indices and not teams; the list itself comes in
    // as context, to turn them into records through Entry.
    rows.Sort(
        [](void* a, void* b, void* context) {
            auto* teamList = static_cast<TeamSelectList*>(context);
            return CompareTeams(*teamList->Entry(*static_cast<long*>(a)),
                                *teamList->Entry(*static_cast<long*>(b)), TeamByCode);
        },
        this);
}

TeamSelectList::~TeamSelectList() {
    // The rows are a member and are destroyed after this body, so the view must let go of them
    // here.
    DetachView();
}

const TEAMABBREV* TeamSelectList::Entry(long master) {
    return static_cast<const TEAMABBREV*>(teams->GetMasterMember(master));
}

LOGICAL TeamSelectList::GetTextLine(long master, char* text) {
    const TEAMABBREV* team = Entry(master);
    // Each field is measured within its own size, so one that fills its array without a terminator
    // is not read past its end.
    std::snprintf(text, ListLineSize, "%.*s\t%.*s\t%.*s",
                  static_cast<int>(strnlen(team->code, sizeof team->code)), team->code,
                  static_cast<int>(strnlen(team->name, sizeof team->name)), team->name,
                  static_cast<int>(strnlen(team->place, sizeof team->place)), team->place);
    return TRUE;
}

long TeamSelectList::NavigatorKeystroke(long key, unsigned long modifiers) {
    if (!IsTypingKey(key, modifiers)) return 2;
    // Only a to z are raised; other keys go into the buffer as they are. The search ignores case
    // anyway.
    long upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    // A key the buffer refuses gets the same answer, 2, as one that is not for typing, and the
    // text typed so far stays.
    return NavigatorAddKey(upper) ? 0 : 2;
}

long TeamSelectList::NavigatorSearch() {
    if (rows.Count() == 0) return 0;
    // Reposition shows and chooses the row; the same search is then made again to return its
    // number.
    Reposition(NavigatorText());
    return SearchTeamCode(rows, *teams, NavigatorText());
}

void TeamSelectList::Reposition(const char* text) {
    if (rows.Count() == 0) return;
    long row = SearchTeamCode(rows, *teams, text);
    // Focus and choice change together inside one selection process. The focus moves without
    // scrolling, and the row is brought into view once the process has ended.
    BeginSelectionProcess();
    SetFocusItem(row, NoScrolling);
    rows.SetChoice(row);
    EndSelectionProcess();
    PutInView(row);
}

void TeamSelectList::SelectedTeam(char* code, size_t size) {
    long row = rows.FindFirstSelected();
    // No row chosen gives an empty code, not the caller's old text; size must therefore be at
    // least 1.
    if (row < 0) {
        code[0] = 0;
        return;
    }
    const TEAMABBREV* team = Entry(rows.GetItemInfo(row));
    // The code may fill its field without a terminator, so it is copied by measured length before
    // being cut to the caller's size.
    std::string text(team->code, strnlen(team->code, sizeof team->code));
    CopyBounded(code, size, text.c_str());
}

// ---------------------------------------------------------------- the pick dialog

TeamPickDialogClass::TeamPickDialogClass(TeamSelectList& l, long& c)
    : EDialog("TeamPickDialog", 4), list(l), chosen(c) {}

void TeamPickDialogClass::Initialize() {
    ListBoxSetup(PickListItem, &list);
    ListBoxInit(PickListItem);
    SetFocus(PickListItem);
}

long TeamPickDialogClass::Command(long tag, long, long) {
    if (tag != PickListItem) return 1;
    SetFocus(PickListItem);
    // A double click goes through the OK command, so it takes the same path as the button,
    // OnAcceptance included.
    if (list.DoubleClicked()) Action().Command(OKID());
    return 1;
}

void TeamPickDialogClass::OnAcceptance() {
    // Written only on acceptance. QuickSelectTeam uses the value as a master index, not as a row
    // number.
    chosen = ListBoxRead(PickListItem);
}

long TeamPickDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = NoHelp;
    anchor = nullptr;
    // This dialog has no help page: a null anchor and 0, where the other dialogs here return 1.
    return 0;
}

// With the codes ABC, KNG and ROK, the text "L" looks at row 1, KNG, which sorts before it, then
// at row 2, ROK, which does not, and gives 2. "Z" ends with low at 3, one past the end, and is
// brought back to 2. Without rows the result is 0, which is no valid row, so callers check the
// count first.
long SearchTeamCode(EList& rows, EMasterRecords& teams, const char* text) {
    long low = 0, high = rows.Count();
    while (low < high) {
        long middle = (low + high) / 2;
        const auto* team = static_cast<const TEAMABBREV*>(teams.GetMasterMember(rows.GetItemInfo(middle)));
        // The comparison stops at the field's size, so a code without a terminator is not overrun.
        // A beginning such as "RO" sorts before ROK, and so finds it.
        if (strncasecmp(team->code, text, sizeof team->code) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return std::min(low, std::max(rows.Count() - 1, 0L));
}

LOGICAL QuickSelectTeam(EMasterSelect* teams, char* code, size_t size) {
    TeamSelectList list(teams);
    long chosen = 0;
    TeamPickDialogClass dialog(list, chosen);
    if (!dialog.Process()) return FALSE;
    // With no teams, chosen says nothing about a record, so this must come before the look-up. The
    // answer is still TRUE, because the dialog was accepted.
    if (!teams || teams->NumberOfMasters() == 0) return TRUE;
    const auto* team = static_cast<const TEAMABBREV*>(teams->GetMasterMember(chosen));
    std::string text(team->code, strnlen(team->code, sizeof team->code));
    CopyBounded(code, size, text.c_str());
    return TRUE;
}
