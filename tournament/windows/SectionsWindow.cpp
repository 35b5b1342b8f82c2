// The sections window: its lines and header, selection, toolbar, context menu, menus,
// double click and drops.
#include "windows/SectionsWindow.h"

#include "windows/LastAnswers.h"
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/InputKeys.h"
#include "shell/MenuItems.h"
#include "windows/PairingsAppl.h"
#include "windows/PlayerDrops.h"
#include "windows/PlayerList.h"
#include "windows/SectionDialog.h"
#include "model/SectionOperations.h"
#include "base/Services.h"
#include "windows/TourneyInfoDialogs.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cstring>
#include <string>

// Draws one tab-separated line per section record in SectionLines and keeps the window's selection
// in that same list, so drawing, moving and the menus share one state. Changes to the lines end in
// SectionsChanged and notices about this tournament in a repaint. The drop methods build on each
// other: CanAcceptDropFrom settles sameTournament, TakeDropMessageInit asks its question and opens
// the undo operation, TakeDropMessage handles one payload, and TakeDropMessageDone drops the held
// members and closes the operation.
const TOOLBARITEM SectionTools[] = {
    {"SelectAll", nullptr, 1, ToolbarActive},
    {"ShowPlayers", nullptr, 2, ToolbarActive},
    {"StyleCheckin", nullptr, 4, ToolbarActive},
    {"StyleXT", nullptr, 5, ToolbarActive},
    {"ShowGames", nullptr, 3, 0},
    {nullptr, nullptr, 0, 0},
    {"MoveUp", nullptr, 6, ToolbarActive},
    {"MoveDown", nullptr, 7, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

namespace {

constexpr unsigned short SectionListOptions = DragSelects | DragReportsDoubleClick;
constexpr const char* HeaderText = "Abbrev\tBoard\tRnd\tTags\tName";
constexpr const char* CrossDragText = "You're dragging between tournaments. Is that correct?";
constexpr const char* IndividualOnTeamText = "Can't drop individuals onto team section";

struct CONTEXTITEM {
    const char* text;
    long code;
};
constexpr CONTEXTITEM ContextItems[] = {
    {"Pair", CmdPairARound},
    {"List Players-Separate Sections", CmdListPlayersSeparate},
    {"List Players-Combined Sections", CmdListPlayersCombined},
    {"List Games-Separate Sections", CmdListGamesSeparate},
    {"List Games-Combined Sections", CmdListGamesCombined},
    {"Update Scores/Standings", CmdUpdateScores},
};

} // namespace

// Appends the type letter, the flags and then the style. An individual, USCF-ratable round robin
// with teammatePrefs at -999 and club mates avoided gives "IUcrr".
char* SectionTagString(const SECTION& s, char* out) {
    std::string tags;
    switch (s.sectionType) {
    case SectionIndividual:
        tags += "I";
        break;
    case SectionIndividualTeam:
        tags += "C";
        break;
    case SectionTeamVTeam:
        tags += "T";
        break;
    case SectionWeightedTeam:
        tags += "W";
        break;
    default:
        break;
    }
    if (s.IsUSCFRatable()) tags += "U";
    if (s.IsFIDERatable()) tags += "F";
    // Only -999 leaves the t out; 0 and other negative values still show it.
    if (s.teammatePrefs != -999) tags += "t";
    if (s.avoidClubMates) tags += "c";
    // Swiss adds nothing, so its tags end with the flags. A style without a case of its own shows
    // as a plain "a".
    switch (s.pairingStyle) {
    case StyleSwiss:
        break;
    case StyleAcceleratedThirds:
        tags += "a/6";
        break;
    case StyleRoundRobin:
        tags += "rr";
        break;
    case StyleRoundRobinHybrid:
        tags += "hrr";
        break;
    case StyleScheveningen:
        tags += "Sch";
        break;
    case StyleDecelerated:
        tags += "d";
        break;
    case StyleOneTwo:
        tags += "12";
        break;
    default:
        tags += "a";
        break;
    }
    // The longest result is one type letter, four flags and a three-character style, 8 characters
    // in all, so it fits the 16 bytes with its terminator.
    CopyBounded(out, SectionTagsSize, tags.c_str());
    return out;
}

// The five stops stand in the order of the five tab-separated fields in HeaderText and in the
// format of GetText, so a new column has to be added in all three places.
SectionsWindow::SectionsWindow() : EScrollList(SectionListOptions) {
    AddStop('N', 10, JustifyLeft);
    AddStop('0', 4, JustifyRight);
    AddStop('0', 3, JustifyRight);
    AddStop('M', 5, JustifyLeft);
    AddStop('o', 60, JustifyLeft);
}

SectionsWindow::~SectionsWindow() {
    // Detaching comes while this object is still whole: once the destructor body has ended,
    // virtual calls such as Rows and GetText no longer reach this class.
    DetachView();
    PlayerList::TournamentClosing(this);
    // The menus are brought up to date while the document goes: nothing may reach it.
    if (CurrentTourney == this) SetCurrentTourney(nullptr);
}

// ---------------------------------------------------------------- the list

void SectionsWindow::WhenRealized() {
    EWindow::WhenRealized();
    SetContainer(PlatformWindow(), ContentView());
    CreateContent();
    PostCreateChildren();
    EEventZone::WhenRealized();
}

void SectionsWindow::FinalPrep() {
    EScrollList::FinalPrep();
    OnLayoutChange();
    ResetSectionList();
}

void SectionsWindow::OnLayoutChange() {
    ERECT r;
    UsableRect(&r);
    SetListRect(r);
}

void SectionsWindow::SectionsChanged() {
    if (!ScrollView()) return;
    // The number of lines may have changed, so the bounds are worked out again before the repaint.
    ResetBounds();
    InvalidateAll(TRUE);
}

void SectionsWindow::GetHeader(char* text) {
    CopyBounded(text, ListLineSize, HeaderText);
}

// FALSE is the answer only for a row outside the list. The selection is reported before the record
// is read, so a line whose record is gone still shows whether it is selected.
LOGICAL SectionsWindow::GetText(long row, char* text, LOGICAL& selected) {
    EList& lines = SectionLines();
    if (row < 0 || row >= lines.Count()) return FALSE;
    selected = lines.IsSelected(row);
    SECTION s;
    // A line whose record an undo took away shows nothing until the list is rebuilt.
    if (!GetSection(lines.GetItemInfo(row), &s)) {
        text[0] = 0;
        return TRUE;
    }
    char abbrev[sizeof s.abbrev];
    char tags[SectionTagsSize];
    // An overlong line is cut at ListLineSize, and since the title comes last it is the first
    // field to lose its end.
    std::snprintf(text, ListLineSize, "%s\t%d\t%d\t%s\t%s", s.GetAbbrev(abbrev), s.firstBoard, s.roundsPaired,
                  SectionTagString(s, tags), s.title);
    return TRUE;
}

LOGICAL SectionsWindow::DoMouseActivity(long kind, unsigned long keys, EPOINT p) {
    // Only a point for which FieldTestV gives 0, the test LineAt also uses, counts as a double
    // click on the lines; one on the header goes to the base list.
    if (kind == MouseDoubleClickKind && FieldTestV(RemapPoint(p).y) == 0) {
        DoDoubleClick(PointToVirtual(p));
        return TRUE;
    }
    return EScrollList::DoMouseActivity(kind, keys, p);
}

LOGICAL SectionsWindow::DoKeyActivity(long kind, long key, unsigned long keys) {
    // The base list goes first because it may leave the double-click state at 2. The state is put
    // back to 0 before DoDoubleClick, so the next key isn't taken for another one.
    LOGICAL handled = EScrollList::DoKeyActivity(kind, key, keys);
    if (DoubleClickState() == 2) {
        SetDoubleClickState(0);
        DoDoubleClick(FocusItem());
    }
    return handled;
}

void SectionsWindow::DoDoubleClick(long line) {
    if (line >= 0 && line < SectionLines().Count())
        EditSection(*this, line);
    else if (line >= 0)
        AddASection(*this);
}

// Cells arrive as untyped pointers, and this window reads each one as a pointer to a long row
// number, here and in ToggleItem and IsItemSelected.
void SectionsWindow::SelectRange(void* a, void* b, LOGICAL on) {
    SectionLines().SelectRange(*static_cast<long*>(a), *static_cast<long*>(b), on);
}

// Returns the row's new state, not whether it worked: FALSE means either just deselected or
// outside the list.
LOGICAL SectionsWindow::ToggleItem(void* cell) {
    EList& lines = SectionLines();
    long row = *static_cast<long*>(cell);
    if (row < 0 || row >= lines.Count()) return FALSE;
    LOGICAL on = lines.IsSelected(row) ? FALSE : TRUE;
    lines.SelectItem(row, on);
    return on;
}

LOGICAL SectionsWindow::IsItemSelected(void* cell) {
    EList& lines = SectionLines();
    long row = *static_cast<long*>(cell);
    return row >= 0 && row < lines.Count() ? lines.IsSelected(row) : FALSE;
}

CHANGEDAPPEARANCE SectionsWindow::ChangedAppearance(long row) {
    EList& lines = SectionLines();
    return row >= 0 && row < lines.Count() ? lines.ChangedAppearance(row) : 0;
}

void SectionsWindow::ShowSelections() {
    EScrollList::ShowSelections();
    // Which commands apply follows the selection.
    SetMenusChanged(TRUE);
}

void SectionsWindow::HandleNotice(long code, void* data) {
    // The tournament handles the notice before the repaint is asked for. For undo, data is
    // compared as a bare address; for codes from NoticeSectionPlayers to NoticeScores it is read
    // as a TOURNEYNOTICE, so a code placed within that range must carry one.
    Tournament::HandleNotice(code, data);
    if (!ScrollView()) return;
    LOGICAL ours = FALSE;
    if (code == NoticeUndoRedo)
        ours = data == this;
    else if (code >= NoticeSectionPlayers && code <= NoticeScores && data)
        ours = static_cast<TOURNEYNOTICE*>(data)->tournament == this;
    if (ours) InvalidateAll(TRUE);
}

// ---------------------------------------------------------------- the document

void SectionsWindow::OnActivation() {
    SetCurrentTourney(this);
}

LOGICAL SectionsWindow::DoNew() {
    // Stopping here leaves the document as it was, since NewTournament has not run yet.
    if (!NewTourneyInfo(*this)) return FALSE;
    NewTournament();
    // Shown before the first section is asked for, so that it appears there.
    Select();
    AddASection(*this);
    return TRUE;
}

LOGICAL SectionsWindow::HelpIDs(long& id, const char*& anchor) {
    id = 80;
    anchor = "sectionswindows";
    return TRUE;
}

void SectionsWindow::DoProperties() {
    std::string path = FileName();
    // A path of "a/b" gives "b", and a path without a slash is used whole. An empty name, as from
    // an empty path, falls back on the window's title.
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        char shown[WindowTitleSize];
        GetTitle(shown);
        name = shown;
    }
    ShowProperties(name.c_str(), "Data File", path.c_str());
}

void SectionsWindow::DoSelectAll() {
    BeginSelectionProcess();
    SelectAll(TRUE);
    EndSelectionProcess();
}

LOGICAL SectionsWindow::ToolbarSpecs(const TOOLBARITEM** items, const char** name) {
    *items = SectionTools;
    *name = "ZLVSectionDoc";
    return TRUE;
}

// The codes are the third values of SectionTools. Codes 6 and 7 share a case, where the comparison
// turns 6 into up and 7 into down. A code without an action, such as 3, is still answered with
// TRUE.
LOGICAL SectionsWindow::DoToolBar(long code) {
    switch (code) {
    case 1:
        DoSelectAll();
        break;
    case 2:
        ListPlayers(*this, TRUE, nullptr);
        break;
    case 4:
        ListPlayers(*this, FALSE, "Check-In");
        break;
    case 5:
        ListPlayers(*this, TRUE, "X-Table");
        break;
    case 6:
    case 7:
        MoveLines(code == 6);
        break;
    default:
        // The game windows come with the pairing commands.
        break;
    }
    return TRUE;
}

void SectionsWindow::MoveLines(LOGICAL up) {
    EList& lines = SectionLines();
    // The operation opens before the lines shift, so the move and the new positions both fall
    // within it. When the shift reports no move, neither the positions nor the view is touched.
    UndoOperation operation(*this, "Move Sections");
    if (up ? lines.ShiftUp() : lines.ShiftDown()) {
        ResetPositions();
        SectionsChanged();
    }
}

EPopupMenu* SectionsWindow::DoContextualMenu(EPOINT) {
    // The caller takes the menu over, as this window keeps no pointer to it. Commands that can't
    // run now are still listed, but disabled.
    auto* menu = new EPopupMenu;
    LOGICAL any = SectionLines().Selected() > 0 ? TRUE : FALSE;
    for (const CONTEXTITEM& item : ContextItems)
        menu->AddItem(item.text, item.code, any && PairingsAppl::CommandBuilt(item.code) ? TRUE : FALSE);
    menu->AddItem(nullptr, 0, FALSE);
    menu->AddItem("Select All", CmdSelectAll, TRUE);
    return menu;
}

void SectionsWindow::AdjustStandardMenus() {
    SetMenuItemTitle(CmdExport, "Save Tournament to XML...");
    for (long code : {CmdProperties, CmdSaveAs, CmdSave, CmdExport})
        SetMenuItemEnabled(code, TRUE);
    for (long code : {CmdPrint, CmdUndo, CmdPaste, CmdCopy, CmdCut, CmdClear})
        SetMenuItemEnabled(code, FALSE);
}

void SectionsWindow::AdjustSpecialMenus() {
    // This tournament is made the current one before the base class and the offers below set up
    // the menus.
    SetCurrentTourney(this);
    EUndoDocument::AdjustSpecialMenus();
    LOGICAL listed = SectionLines().Count() > 0 ? TRUE : FALSE;
    for (long code : {CmdUSCFReport, CmdFIDEReport, CmdFIDENorms})
        PairingsAppl::Offer(code, listed);
    PairingsAppl::Offer(CmdExtractSections, SectionLines().Selected() > 0 ? TRUE : FALSE);
    PairingsAppl::Offer(CmdImportSections, TRUE);
    PairingsAppl::Offer(CmdImportSectionsFromList, TRUE);
    SetMenuItemTitle(CmdSave, "Save Tournament");
    SetMenuItemTitle(CmdSaveAs, "Save Tournament As...");
    for (long code : {CmdFind, CmdFindNext, CmdReplace})
        PairingsAppl::Offer(code, FALSE);
}

// ---------------------------------------------------------------- drops

long SectionsWindow::LineAt(EPOINT windowPoint) {
    // The point is first taken from the window's coordinates into the list view's, then turned
    // into a row. No upper limit is applied: a point below the last line can give a row past the
    // end, which is why IsValidDrop and TakeDropMessage compare the result with the line count.
    if (!ScrollView()) return -1;
    CGPoint inView = ScrollView()->FromContainer(CGPoint{windowPoint.h, windowPoint.v});
    if (FieldTestV(inView.y) != 0) return -1;
    return PointToVirtual(UnmapPoint(inView));
}

LOGICAL SectionsWindow::CanAcceptDropFrom(long kind, void* view) {
    if (kind == DropMasterRecord) return TRUE;
    if (kind != DropPlayer) return FALSE;
    EDocument* source = DocumentOfView(view);
    if (!source) return FALSE;
    // The answer outlives this call: TakeDropMessageInit and TakeDropMessage read it to tell a
    // switch between our own sections from a player who comes from another tournament. One of our
    // own players needs a second handshake, with a null target, before the drop is accepted.
    sameTournament = source->DragDropHandshake(HandshakeTournament, this);
    return !sameTournament || source->DragDropHandshake(HandshakeTournament, nullptr) ? TRUE : FALSE;
}

LOGICAL SectionsWindow::IsValidDrop(long, void*, EPOINT point) {
    long line = LineAt(point);
    return line >= 0 && line < SectionLines().Count() ? TRUE : FALSE;
}

// A null point means nothing to draw, and a null oldPoint nothing to erase. While the pointer
// stays within one line, both give the same row and nothing is redrawn; otherwise the old box goes
// before the new one appears.
void SectionsWindow::ShowDragTarget(EPOINT* point, EPOINT* oldPoint) {
    long now = point ? LineAt(*point) : -1;
    long before = oldPoint ? LineAt(*oldPoint) : -1;
    if (point && oldPoint && now == before) return;
    if (oldPoint) ShowDragBox(before, FALSE, nullptr);
    if (point) ShowDragBox(now, TRUE, nullptr);
}

LOGICAL SectionsWindow::TakeDropMessageInit(long kind) {
    // What the previous drop left is cleared first, so neither its switch warning nor its held
    // members affect this one.
    warnedOnSwitch = FALSE;
    pendingRoster.clear();
    // OK is remembered in LastAnswers and the question isn't asked again while that flag stays
    // set; Cancel leaves it unset, so the next such drop asks once more. Refusing returns before
    // an undo operation is opened.
    if (kind == DropPlayer && !sameTournament && !LastAnswers().warnedOnCross) {
        if (!OKCancelBox(CrossDragText)) return FALSE;
        LastAnswers().warnedOnCross = TRUE;
    }
    if (kind == DropMasterRecord) DragShowNotPaid();
    // The operation is held in a member because it has to outlast this call and cover the records
    // written by the TakeDropMessage calls that follow.
    if (kind == DropPlayer) dropOperation.emplace(*this, "Player switches");
    if (kind == DropMasterRecord) dropOperation.emplace(*this, "Player adds");
    return TRUE;
}

// Each path answers TRUE, including those that skip a payload because its line, record or base
// data can't be read, so TRUE doesn't mean that something was stored.
LOGICAL SectionsWindow::TakeDropMessage(long kind, EPOINT point, void* payload) {
    long line = LineAt(point);
    SECTION target;
    if (line < 0 || line >= SectionLines().Count() || !GetSection(SectionLines().GetItemInfo(line), &target))
        return TRUE;
    PLAYERBASEINFO base;
    if (!ReadDroppedBase(payload, &base)) return TRUE;
    if (sameTournament && kind == DropPlayer) {
        // One of our own players: only its section changes. The store has the record.
        INDIVIDUAL sent;
        // Copying the bytes works whatever the payload's alignment. Only the record number is used
        // from the copy.
        std::memcpy(&sent, payload, sizeof sent);
        INDIVIDUAL player;
        if (!GetIndividual(sent.recordNumber, &player) || player.section == target.id) return TRUE;
        if (!PlayerCanReassign(*this, &player, target.id, warnedOnSwitch)) return TRUE;
        player.section = target.id;
        // The number held in the old section isn't carried into the new one; both fields are
        // written by the same put.
        player.pairingNumber = 0;
        PutIndividual(sent.recordNumber, &player, PutsSection);
        return TRUE;
    }
    // The member's record already exists in this tournament, and DropNewPlayer would add a second
    // one.
    if (sameTournament && kind == DropTeamMember) return TRUE;
    if (kind == DropMasterRecord || kind == DropPlayer || kind == DropTeamMember)
        DropNewPlayer(kind, base, target);
    return TRUE;
}

void SectionsWindow::DropNewPlayer(long kind, const PLAYERBASEINFO& base, const SECTION& target) {
    INDIVIDUAL record{};
    InitializeExtraFields(&record);
    record.base = base;
    // Members arrive ahead of their team. Each is added under RosterOnlyMember and noted in
    // pendingRoster, and the team that follows collects them. An individual who comes without a
    // team can't enter a team section.
    if (!record.IsTeam() && target.IsTeamSection()) {
        if (kind != DropTeamMember) {
            ShowAlert(IndividualOnTeamText);
            return;
        }
        record.section = RosterOnlyMember;
        long n = AddAPlayer(&record, FALSE);
        // The size is read before the push, so three members are numbered 0, 1 and 2 in order of
        // arrival.
        pendingRoster.push_back(BOARDORDER{static_cast<short>(n), static_cast<long>(pendingRoster.size())});
        return;
    }
    record.section = target.id;
    // Only a master record can be marked as unpaid, and only while dragPaid is off; a player from
    // another tournament gets 0.
    record.feeNotPaid = kind == DropMasterRecord && !LastAnswers().dragPaid ? 1 : 0;
    if (!PlayerCanReassign(*this, &record, target.id, warnedOnSwitch)) return;
    // The roster is sorted by the target section's rating rules and put into the record before
    // AddAPlayer, so the team is stored with its members. Clearing it keeps them from joining the
    // next team of the same drop.
    if (!pendingRoster.empty()) {
        RosterSort(pendingRoster.data(), static_cast<long>(pendingRoster.size()), RatingRulesOf(target));
        RosterPut(&record, pendingRoster.data(), static_cast<long>(pendingRoster.size()));
        pendingRoster.clear();
    }
    AddAPlayer(&record, FALSE);
}

LOGICAL SectionsWindow::TakeDropMessageDone(long, void*) {
    // Members whose team never came are forgotten here. Resetting the optional destroys the undo
    // operation and does nothing if none was opened.
    pendingRoster.clear();
    dropOperation.reset();
    return TRUE;
}
