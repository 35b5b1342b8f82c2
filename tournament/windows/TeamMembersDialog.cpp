// The team members dialog and its list.
#include "windows/TeamMembersDialog.h"

#include "windows/PlayerDialog.h"
#include "model/SectionOperations.h"
#include "base/Services.h"
#include "model/Tournament.h"

#include <cstdio>

namespace {

enum : long {
    MembersList = 4,
    MoveUpButton = 5,
    MoveDownButton = 6,
    RemoveButton = 7,
    ActiveButton = 8,
    WithdrawnButton = 9,
    AddButton = 10,
    SortButton = 11,
    AverageText = 12,
};

constexpr const char* HasGamesText = "Can't delete players with games";
constexpr long NameWidth = 30;
constexpr NAMEMODIFIERS WithRating = 4;

} // namespace

TeamMembersSelectList::TeamMembersSelectList(Tournament* t, INDIVIDUAL* teamRecord)
    : DialogSelectList(DragSelects | DragReportsDoubleClick, &members), tournament(t), team(teamRecord) {
    AddStop('0', 2, JustifyRight);
    AddStop('n', NameWidth, JustifyLeft);
    AddStop('M', 3, JustifyLeft);
    // Without a team the list stays empty, and the methods that need the team rely on that or test
    // for it.
    if (!team) return;
    SECTION s;
    if (tournament->GetSectionByID(team->section, &s)) boards = s.maxBoards;
    // The one extra entry keeps the buffer from being empty when the roster is, so there is real
    // storage behind data().
    std::vector<BOARDORDER> order(static_cast<size_t>(tournament->RosterCount(team)) + 1);
    long n = tournament->RosterPull(team, order.data());
    for (long i = 0; i < n; ++i)
        members.Push(order[static_cast<size_t>(i)].member);
}

TeamMembersSelectList::~TeamMembersSelectList() {
    // As members is destroyed before the base class that holds its address, the view is detached
    // first.
    DetachView();
}

LOGICAL TeamMembersSelectList::GetText(long row, char* text, LOGICAL& selected) {
    if (row < 0 || row >= members.Count()) return FALSE;
    INDIVIDUAL member;
    char name[FormattedIndividualSize] = "";
    // A record that cannot be read still takes up its row, with an empty name and "In", so that
    // row numbers and list entries stay in step.
    LOGICAL found = tournament->GetIndividual(members.GetItemInfo(row), &member) ? TRUE : FALSE;
    if (found) tournament->FormatIndividual(&member, name, WithRating, NameWidth);
    std::snprintf(text, ListLineSize, "%2ld\t%s\t%s", row + 1, name, found && member.status ? "Out" : "In");
    selected = members.IsSelected(row);
    return TRUE;
}

// Reads the roster again through the stored team pointer, so a team record changed by its owner is
// picked up. Rows and selection start afresh, and callers that want a selection must set it again.
void TeamMembersSelectList::Refresh() {
    members.ResizeList(0, FALSE);
    if (!team) return;
    std::vector<BOARDORDER> order(static_cast<size_t>(tournament->RosterCount(team)) + 1);
    long n = tournament->RosterPull(team, order.data());
    for (long i = 0; i < n; ++i)
        members.Push(order[static_cast<size_t>(i)].member);
    EList& lines = tournament->SectionLines();
    long record = tournament->SectionRecordFromID(team->section);
    // Also moves the choice in the tournament's section lines to the section this team belongs to.
    for (long line = 0; line < lines.Count(); ++line)
        if (lines.GetItemInfo(line) == record) lines.SetChoice(line);
    Reinitialize();
}

// Members who are not active are skipped without using up a board: for n = 4 with the third member
// withdrawn, rows 0, 1, 3 and 4 are selected. With fewer active members, fewer rows are selected.
void TeamMembersSelectList::SelectTopBoards(long n) {
    members.SelectAll(FALSE);
    for (long row = 0; row < members.Count() && n > 0; ++row) {
        INDIVIDUAL member;
        if (!tournament->GetIndividual(members.GetItemInfo(row), &member) || !member.IsActive()) continue;
        members.SelectItem(row, TRUE);
        --n;
    }
}

// Reads the team without a test, so callers must first make sure that the list has members; a list
// without a team has none.
RATINGRULES TeamMembersSelectList::TeamRules() const {
    return tournament->SectionRatingRules(team->section);
}

// Pairs each member with its current row. This is the form in which the roster calls for sorting,
// rating and storing take the list.
std::vector<BOARDORDER> TeamMembersSelectList::PullList() const {
    std::vector<BOARDORDER> order;
    for (long row = 0; row < members.Count(); ++row)
        order.push_back(BOARDORDER{static_cast<short>(members.GetItemInfo(row)), row});
    return order;
}

long TeamMembersSelectList::Sort() {
    std::vector<BOARDORDER> order = PullList();
    // This return also covers a missing team, for which TeamRules must not be called.
    if (order.empty()) return Unrated;
    const RATINGRULES rules = TeamRules();
    tournament->RosterSort(order.data(), static_cast<long>(order.size()), rules);
    // The sorted members go back into the same rows. The stored roster is not touched here; it
    // follows in OnAcceptance.
    for (size_t i = 0; i < order.size(); ++i)
        members.ResetItem(static_cast<long>(i), order[i].member);
    return tournament->ComputeRosterRating(order.data(), static_cast<long>(order.size()), boards, rules);
}

long TeamMembersSelectList::RatingForDisplay() {
    // No average is given for fewer than two members, which also keeps a list without a team away
    // from TeamRules.
    if (members.Count() < 2) return Unrated;
    std::vector<BOARDORDER> order = PullList();
    return tournament->ComputeRosterRating(order.data(), static_cast<long>(order.size()), boards,
                                           TeamRules());
}

// One selected member who cannot be reassigned refuses the whole removal, so call this before
// RemoveSelections, which does no checking. Records that cannot be read do not block it.
LOGICAL TeamMembersSelectList::CheckSelections() {
    LOGICAL warned = TRUE; // the dialog says it in its own words
    for (long row = 0; row < members.Count(); ++row) {
        INDIVIDUAL member;
        if (!members.IsSelected(row) || !tournament->GetIndividual(members.GetItemInfo(row), &member))
            continue;
        if (!PlayerCanReassign(*tournament, &member, DeletedSection, warned)) return FALSE;
    }
    return TRUE;
}

void TeamMembersSelectList::RemoveSelections() {
    // Takes the rows out of the list only; the roster follows when the dialog is accepted.
    members.RemoveSelection();
}

// ---------------------------------------------------------------- the dialog

TeamMembersDialogClass::TeamMembersDialogClass(Tournament* t, INDIVIDUAL* teamRecord)
    : EDialog("TeamSetDialog", 12), tournament(t), team(teamRecord), list(t, teamRecord) {}

void TeamMembersDialogClass::Initialize() {
    ListBoxSetup(MembersList, &list);
    ListBoxInit(MembersList);
    AfterChange();
    SetFocus(MembersList);
}

// The order by rating when the section keeps it so, the list redrawn, the average shown.
void TeamMembersDialogClass::AfterChange() {
    // Sorting comes before the redraw and the average, so both show the final order. As Command
    // ends here too, rows moved by hand are sorted again in a section that keeps rating order.
    if (team && tournament->RosterNeedsSort(team)) list.Sort();
    list.Reinitialize();
    long rating = list.RatingForDisplay();
    if (rating == Unrated)
        SetText(AverageText, "");
    else
        SetTextFormatted(AverageText, "Average: %ld", rating);
}

// Stores the status at once and not on acceptance. A cancelled dialog depends on the undo
// operation in EditTeamMembers to take it back.
void TeamMembersDialogClass::SetStatus(short status) {
    EList& members = list.Members();
    for (long row = 0; row < members.Count(); ++row) {
        INDIVIDUAL member;
        if (!members.IsSelected(row) || !tournament->GetIndividual(members.GetItemInfo(row), &member))
            continue;
        member.status = status;
        tournament->PutIndividual(members.GetItemInfo(row), &member, PutsStatus);
    }
}

// Commands that changed nothing return early; the others leave the switch and pass through
// AfterChange for the sort, redraw and average.
long TeamMembersDialogClass::Command(long tag, long, long) {
    switch (tag) {
    case MoveUpButton:
        if (!list.ShiftUp()) return 1;
        break;
    case MoveDownButton:
        if (!list.ShiftDown()) return 1;
        break;
    case RemoveButton:
        if (!list.CheckSelections()) {
            ShowAlert(HasGamesText);
            return 1;
        }
        list.RemoveSelections();
        break;
    case ActiveButton:
    case WithdrawnButton:
        // Zero means active and is listed as "In"; any other status is listed as "Out".
        SetStatus(tag == ActiveButton ? 0 : 1);
        break;
    case SortButton:
        list.Sort();
        break;
    case AddButton:
        AddMembers();
        break;
    case MembersList:
        if (!list.DoubleClicked() || !EditMember()) return 1;
        break;
    default:
        return 1;
    }
    AfterChange();
    return 1;
}

// New members from the player dialog, one after another until it is cancelled: each
// starts with the team's code, state and club and joins the end of the list.
void TeamMembersDialogClass::AddMembers() {
    if (!team) return;
    for (;;) {
        INDIVIDUAL member{};
        InitializePlayerBase(&member.base);
        tournament->InitializeExtraFields(&member);
        member.section = RosterOnlyMember;
        char text[sizeof member.base.name];
        team->base.GetTeam(text);
        member.base.SetTeam(text);
        team->base.GetState(text);
        member.base.SetState(text);
        team->base.GetClub(text);
        member.base.SetClub(text);
        // Cancelling ends the loop but keeps the members accepted before it, and AfterChange then
        // shows them.
        if (!GetPlayerInfo(&member, nullptr, AddTeamMember, tournament, TRUE)) return;
        member.feeNotPaid = 0;
        // The player record is created right away because the list holds record numbers, but it
        // joins the team's roster only in OnAcceptance.
        list.Members().Push(tournament->AddAPlayer(&member, FALSE));
    }
}

// The chosen member in the player dialog; TRUE when it was changed.
LOGICAL TeamMembersDialogClass::EditMember() {
    EList& members = list.Members();
    // The choice is read only when something is selected; -1 then stands for no row and ends the
    // edit below.
    long row = members.Selected() > 0 ? members.ReadChoiceIndex() : -1;
    INDIVIDUAL member;
    if (row < 0 || !tournament->GetIndividual(members.GetItemInfo(row), &member)) return FALSE;
    // The answer tells which parts of the record were changed and is handed on to PutIndividual;
    // zero means there is nothing to store.
    long puts = GetPlayerInfo(&member, nullptr, EditTeamMember, tournament, TRUE);
    if (!puts) return FALSE;
    tournament->PutIndividual(members.GetItemInfo(row), &member, puts);
    return TRUE;
}

// The rows as they stand become the roster order, including moves, removals and additions. The
// call gets the caller's team record, whose link RefreshMembers compares afterwards.
void TeamMembersDialogClass::OnAcceptance() {
    std::vector<BOARDORDER> order = list.PullList();
    tournament->RosterPut(team, order.data(), static_cast<long>(order.size()));
}

long TeamMembersDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1460;
    anchor = "dialogboxteamsetup";
    return 1;
}

LOGICAL EditTeamMembers(Tournament& t, INDIVIDUAL* team) {
    // Cancel leaves the tournament as the dialog found it: no member added meanwhile
    // stays behind without a team.
    UndoOperation operation(t, "Team Members");
    // The undo operation must be opened before this dialog, since added players, status changes
    // and edits are stored while it runs. On acceptance they stay, together with the new roster.
    TeamMembersDialogClass dialog(&t, team);
    if (dialog.Process()) return TRUE;
    operation.TakeBack();
    return FALSE;
}
