// The player list window: its layout and columns, sorts and show filters, filling from
// the tournament, the change notices, toolbar, menus, find, printing and export, and the
// opening of player windows from the sections window.
#include "windows/PlayerList.h"

#include "windows/LastAnswers.h"
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "windows/FindDialog.h"
#include "model/GameResultCodes.h"
#include "shell/InputKeys.h"
#include "windows/LayoutDialog.h"
#include "windows/MasterPlayerList.h"
#include "base/Memory.h"
#include "shell/MenuItems.h"
#include "windows/PairingsAppl.h"
#include "windows/PlayerDrops.h"
#include "model/PlayerFields.h"
#include "model/NameOrder.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "base/Services.h"
#include "pairing/Standings.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <strings.h>
#include <unordered_set>

// Shows the players of one or more sections as a grid. The masters hold tournament record numbers,
// ListFilter decides which of them become rows, FormIndex sorts them, and cells are read from the
// tournament whenever they are drawn. The layout array drives all of this: field ids, then -1,
// then the primary sort, the show filter and the secondary sort, from which ResetLayout derives
// the other settings. Tournament notices redraw single rows or set stale or needsResort, and the
// next idle notice then calls Regenerate or Resort. Rebuilding goes through KeepView, which
// carries selection, focus and scroll position across by record number.
PlayerList* CurrentPlayerList = nullptr;
// The window whose row numbers now stand in the players' crossLine; CellOf compares itself with it
// before it shows a result.
PlayerList* LabelPlayerList = nullptr;

// The third value of each button is the code DoToolBar switches on, so the two must change
// together.
const TOOLBARITEM PlayerTools[] = {
    {"Print", nullptr, 1, ToolbarActive},
    {"SelectAll", nullptr, 2, ToolbarActive},
    {nullptr, nullptr, 0, 0},
    {"CheckIn", nullptr, 3, ToolbarActive},
    {"CheckOut", nullptr, 4, ToolbarActive},
    {nullptr, nullptr, 0, 0},
    {"ShowSections", nullptr, 5, ToolbarActive},
    {"SortByName", nullptr, 6, ToolbarActive},
    {"SortByTeam", nullptr, 7, ToolbarActive},
    {"ChangeLayout", nullptr, 8, ToolbarActive},
    {"Refresh", nullptr, 9, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

namespace {

// NormaliseLayout drops any id above this, so a new field with a higher id stays invisible until
// this is raised.
constexpr long HighestPlayerField = 38;
// Indexed by the show filter; the order must match the cases of CheckInclusion, with 0 for no
// filter.
constexpr const char* ShowSuffixes[PlayerShowCount] = {
    "", "-Active", "-Inactive", "-Expired/Non-Member", "-Need Fees", "-Problems", "-Special"};

struct CONTEXTITEM {
    const char* text;
    long code;
};
constexpr CONTEXTITEM ContextItems[] = {
    {"Check In", CmdCheckIn},
    {"Check Out", CmdCheckOut},
    {"Assign Byes...", CmdEnterByes},
    {"Re-enter New Section...", CmdReenter},
    {"Cross in New Section...", CmdCrossIntoSection},
    {nullptr, 0},
    {"Export", CmdExport},
    {"List Games", CmdListPlayerGames},
    {nullptr, 0},
};

// The static is built at the first call, so it exists before the first list registers itself. The
// constructor adds each list and the destructor removes it.
std::vector<PlayerList*>& OpenLists() {
    static std::vector<PlayerList*> lists;
    return lists;
}

// Comparing instead of subtracting cannot overflow. Callers swap the arguments for a descending
// order.
int Sign(long a, long b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// A player who is never listed (status 65535).
LOGICAL IsHidden(const INDIVIDUAL& p) {
    // The cast makes a signed -1 and an unsigned 65535 compare alike.
    return static_cast<uint16_t>(p.status) == 65535 ? TRUE : FALSE;
}

// A layout made safe to show: known field ids, each once, the rounds last, at most
// LayoutFields of them; settings words within their codes. Layouts come from styles and
// preference lines as well as from the dialog.
void NormaliseLayout(const long* in, long* out) {
    std::vector<long> ids;
    LOGICAL rounds = FALSE;
    long n = 0;
    // Stopping four words before the end leaves room for the -1 and the three settings, so the
    // reads at in[n + 1 + s] stay inside the array even when no -1 is found.
    while (n < LayoutWords - 4 && in[n] != -1)
        ++n;
    for (long i = 0; i < n; ++i) {
        // Both round ids become the short one, so later code has a single id to look for;
        // FieldOfColumn changes it back for lists with several games a round.
        long id = in[i] == PlayerFieldRound ? PlayerFieldRoundShort : in[i];
        if (id < 0 || id > HighestPlayerField) continue;
        if (id == PlayerFieldRoundShort) {
            rounds = TRUE;
            continue;
        }
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    if (rounds) ids.push_back(PlayerFieldRoundShort);
    if (static_cast<long>(ids.size()) > LayoutFields) ids.resize(LayoutFields);
    // From here out is overwritten while the settings of in are still to be read, so the two must
    // be different arrays. ResetLayout therefore passes a local.
    std::fill(out, out + LayoutWords, 0);
    std::copy(ids.begin(), ids.end(), out);
    long k = static_cast<long>(ids.size());
    out[k] = -1;
    // The limits follow the order of the settings words: primary sort, show filter, secondary
    // sort.
    long limits[3] = {PlayerSortCount, PlayerShowCount, PlayerSortCount};
    for (long s = 0; s < 3; ++s) {
        // Without a -1 there are no settings to trust and all three become 0, as does a word out
        // of range. For two ordinary ids A and B, the input A, B, A, -1, 2, 1, 0 comes out as A,
        // B, -1, 2, 1, 0.
        long word = in[n] == -1 ? in[n + 1 + s] : 0;
        out[k + 1 + s] = word >= 0 && word < limits[s] ? word : 0;
    }
}

} // namespace

// The records of the masters, read once per sort, and the team names a team-members
// window sorts by.
struct PlayerList::SORTCONTEXT {
    // Indexed by master index, which is what the sort hands to RowCompare, not by row or record
    // number.
    std::vector<INDIVIDUAL> records;
    // Parallel to records and filled only in team-members mode.
    std::vector<std::string> teamNames;
    long primary = 0;
    long secondary = 0;
    LOGICAL members = FALSE;
};

// The layout is set without a refresh because there are no rows yet; stale makes the next idle
// notice fill them.
PlayerList::PlayerList(Tournament* t) : tournament(t) {
    SetParent(t);
    ResetLayout(PLStandardLayout, FALSE);
    SetDragType(DropPlayer);
    stale = TRUE;
    OpenLists().push_back(this);
}

// The two globals and the open list hold bare pointers to this window, so they have to be cleared
// here; TournamentClosing would otherwise walk into a destroyed list.
PlayerList::~PlayerList() {
    ETableEdit::DetachView();
    if (CurrentPlayerList == this) CurrentPlayerList = nullptr;
    if (LabelPlayerList == this) LabelPlayerList = nullptr;
    auto& lists = OpenLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

// A list can outlive its tournament. Its pointer is set to null, which is why so many methods test
// tournament before using it.
void PlayerList::TournamentClosing(Tournament* t) {
    for (PlayerList* list : OpenLists())
        if (list->tournament == t) list->tournament = nullptr;
}

// ---------------------------------------------------------------- layout

void PlayerList::ResetLayout(const long* newLayout, LOGICAL refresh) {
    long sound[LayoutWords];
    NormaliseLayout(newLayout, sound);
    std::copy(sound, sound + LayoutWords, layout);
    fieldCount = StyleFieldsCount(layout);
    // NoRoundColumn has to be larger than any column number: tests such as col < firstRoundColumn
    // then treat each column as an ordinary field.
    firstRoundColumn = NoRoundColumn;
    needsRatings = FALSE;
    for (long i = 0; i < fieldCount; ++i) {
        if (layout[i] == PlayerFieldRoundShort && firstRoundColumn == NoRoundColumn) firstRoundColumn = i;
        // Remembered so that a ratings notice rebuilds only the windows that show such a column.
        if (layout[i] == PlayerFieldPostRate || layout[i] == PlayerFieldPerfRate) needsRatings = TRUE;
    }
    // A width of 0 means not yet measured; HColumnWidth measures it when it is first asked for.
    std::fill(std::begin(columnWidths), std::end(columnWidths), 0.0);
    // The settings sit just behind the -1, which is at layout[fieldCount].
    primarySort = layout[fieldCount + 1];
    showFilter = layout[fieldCount + 2];
    secondarySort = layout[fieldCount + 3];
    if (!refresh) return;
    KeepView([this] { UpdateInfo(); });
    if (ScrollView()) InvalidateAll();
}

// The dialog works on a copy, so cancelling leaves the window's layout as it was.
LOGICAL PlayerList::DoChangeLayout() {
    long edited[LayoutWords];
    std::copy(layout, layout + LayoutWords, edited);
    InfoLayoutDialogClass dialog(edited, PlayerStyleWork, "Player Window Layout");
    if (!dialog.Process()) return FALSE;
    HandleNewFormat(edited, dialog.MakeStandard());
    return TRUE;
}

// A layout for this window alone is applied directly. A new standard is stored in PLStandardLayout
// and announced, and each list, this one included, resets itself on the notice; without an
// application object only this list is reset.
void PlayerList::HandleNewFormat(const long* newLayout, LOGICAL makeStandard) {
    if (!makeStandard) {
        ResetLayout(newLayout, TRUE);
        return;
    }
    long n = StyleFieldsCount(newLayout);
    std::fill(PLStandardLayout, PLStandardLayout + LayoutWords, 0);
    // The n field ids, the -1 and the three settings make n + 4 words.
    std::copy(newLayout, newLayout + n + 4, PLStandardLayout);
    if (theAppl)
        theAppl->SendSpecialMessage(NoticePlayerStandardLayout, nullptr);
    else
        ResetLayout(PLStandardLayout, TRUE);
}

// ---------------------------------------------------------------- the grid

long PlayerList::FieldOfColumn(long col) const {
    // The layout has one entry for all the round columns, so a column past it is pulled back to
    // it. With the rounds as entry 3, columns 3, 4 and 5 all read layout[3].
    long field = layout[std::min(col, std::min(firstRoundColumn, fieldCount - 1))];
    if (field == 5 && teamMembersMode) return PlayerFieldTeamName;
    if (field == PlayerFieldRoundShort && multiGameList) return PlayerFieldRound;
    return field;
}

void PlayerList::GetDimensions(long& rows, long& cols) {
    rows = Count();
    // The single round entry is already in fieldCount, so only MaxRounds - 1 columns are added:
    // four fields and 12 rounds give 15 columns.
    cols = fieldCount + (firstRoundColumn != NoRoundColumn ? MaxRounds - 1 : 0);
}

// Gives the tournament record number shown at a row, or -1 outside the rows; KeepView takes -1 as
// no focused player.
long PlayerList::RowPlayer(long row) {
    if (row < 0 || row >= Count()) return -1;
    return GetItemLookup(row);
}

// The reverse of RowPlayer, by a search through the rows. A player whom the filter hides has no
// row and gives -1.
long PlayerList::PlayerRow(long player) {
    for (long row = 0; row < Count(); ++row)
        if (GetItemLookup(row) == player) return row;
    return -1;
}

// Returns record numbers, not rows, so the result stays usable after a sort or a rebuild.
std::vector<long> PlayerList::SelectedPlayers() {
    std::vector<long> players;
    for (long row = 0; row < Count(); ++row)
        if (IsSelected(row)) players.push_back(GetItemLookup(row));
    return players;
}

// Serves both the drawing in Content and the export. The outputs get their defaults first, so a
// row whose record cannot be read gives an empty cell.
void PlayerList::CellOf(long row, long col, char* text, double& number, JSTATE& j, TEXPORTFIELD& kind) {
    text[0] = 0;
    number = 0;
    j = JustifyRight;
    kind = ExportText;
    INDIVIDUAL player;
    if (!tournament || !tournament->GetIndividual(RowPlayer(row), &player)) return;
    if (col < firstRoundColumn) {
        PlayerFieldSpecifics(FieldOfColumn(col), row, text, number, j, kind, &player, tournament);
        return;
    }
    // A round column: the result against the opponent's row number in the window that
    // wrote the numbers last.
    long slot = col - firstRoundColumn;
    j = JustifyCentre;
    if (slot < 0 || slot >= MaxRounds) return;
    // Each player has only one crossLine, shared by all windows, so this window first writes its
    // own row numbers. The player is then read again, because the copy was taken before that.
    if (LabelPlayerList != this) {
        SubstituteSequenceNumbers();
        tournament->GetIndividual(RowPlayer(row), &player);
    }
    char result[GameResultTextSize];
    tournament->GameResultCode(player.games[slot], &player, result, ResultWithCrossLine);
    if (result[0] && result[1] == 'U') result[1] = '-';
    CopyBounded(text, PlayerCellSize, result);
}

CONTENTFLAG PlayerList::Content(long row, long col, char* text, CELLFORMAT& f) {
    f.spanEnd = SpanOwnColumn;
    f.selected = IsSelected(row);
    double number = 0;
    JSTATE j = JustifyRight;
    TEXPORTFIELD kind = ExportText;
    CellOf(row, col, text, number, j, kind);
    f.justification = j;
    return CellData;
}

double PlayerList::HBorder(long col, char* text, JSTATE& j) {
    j = JustifyCentre;
    long field = FieldOfColumn(col);
    long width = 0;
    char letter = 0;
    long round = col >= firstRoundColumn ? col - firstRoundColumn : 0;
    char header[32];
    PlayerFieldInfo(field, round, header, width, letter);
    CopyBounded(text, TableTextSize, header);
    // All round columns share the width slot at firstRoundColumn, so they come out equally wide.
    // The slot only grows until ResetLayout clears it.
    long kept = std::min(col, firstRoundColumn);
    // Without a line height nothing is measured and the slot stays 0, so that it is measured
    // later.
    if (LineHeight() > 0 && kept >= 0 && kept < LayoutWords) {
        // The heading keeps its room too where it is wider than the field.
        double measured = std::max(ComputeFieldWidth(width, letter),
                                   ComputeFieldWidth(static_cast<long>(std::strlen(header)), 'n'));
        if (measured > columnWidths[kept]) columnWidths[kept] = measured;
    }
    return kept >= 0 && kept < LayoutWords ? columnWidths[kept] : 0.0;
}

double PlayerList::HColumnWidth(long col) {
    long kept = std::min(col, firstRoundColumn);
    if (kept < 0 || kept >= LayoutWords) return 0.0;
    if (columnWidths[kept] == 0 && LineHeight() > 0) {
        char text[TableTextSize];
        JSTATE j;
        // Called only for the width it stores; the heading and justification are thrown away.
        HBorder(col, text, j);
    }
    return columnWidths[kept];
}

// ---------------------------------------------------------------- the rows

void* PlayerList::GetMember(long key) {
    // The same member buffer is returned each time, so a result holds only until the next call. A
    // record that cannot be read comes back as zeros.
    if (!tournament || !tournament->GetIndividual(key, &member)) std::memset(&member, 0, sizeof member);
    return &member;
}

// The case numbers are the show filter's and match ShowSuffixes. A user code of 0 or a blank both
// count as unset for case 6.
LOGICAL PlayerList::CheckInclusion(const INDIVIDUAL& p) const {
    switch (showFilter) {
    case 1:
        return p.IsActive();
    case 2:
        return p.IsInactive();
    case 3:
        return p.IsExpired();
    case 4:
        return p.OwesMoney();
    case 5:
        return p.OwesMoney() || p.IsExpired() ? TRUE : FALSE;
    case 6:
        return p.base.userCode != 0 && p.base.userCode != ' ' ? TRUE : FALSE;
    default:
        return TRUE;
    }
}

// Takes a master index, not a row or record number. While a coordination is in force only masters
// marked in weakMatch pass, though an index beyond that vector is not held back by it.
LOGICAL PlayerList::ListFilter(long master) {
    INDIVIDUAL p;
    if (!tournament || !tournament->GetIndividual(GetMasterLookup(master), &p)) return FALSE;
    if (coordination && master >= 0 && master < static_cast<long>(coordination->weakMatch.size()) &&
        !coordination->weakMatch[static_cast<size_t>(master)])
        return FALSE;
    return CheckInclusion(p);
}

// Compares by one sort code and returns 0 for a tie, which RowCompare passes on to the next
// criterion. The const casts are there because the sorters take non-const pointers.
int PlayerList::SortOrder(long code, const INDIVIDUAL& a, const INDIVIDUAL& b, LOGICAL members,
                          SORTCONTEXT* context) {
    auto* x = const_cast<INDIVIDUAL*>(&a);
    auto* y = const_cast<INDIVIDUAL*>(&b);
    // In a team-members window the board order comes first for these three codes; the code itself
    // decides only between equal boards.
    if (members && (code == SortByPairing || code == SortByPoints || code == SortByStandings)) {
        int board = BoardCompare(a.pairingNumber, b.pairingNumber);
        if (board != 0) return board;
    }
    switch (code) {
    case SortByName:
        return NameOrderCompare(a.base.name, b.base.name);
    case SortByTeam:
        if (members && context) {
            // FormIndex put the master index into workPosition, so it leads to the team name here.
            // Without a context this branch cannot be used.
            int order = NameOrderCompare(context->teamNames[static_cast<size_t>(a.workPosition)].c_str(),
                                         context->teamNames[static_cast<size_t>(b.workPosition)].c_str());
            return order != 0 ? order : BoardCompare(a.pairingNumber, b.pairingNumber);
        }
        return TeamSorter(x, y, nullptr);
    case SortByPairing:
        return Sign(a.pairingNumber, b.pairingNumber);
    case SortByPoints:
        // The arguments are swapped so that the highest score comes first.
        return Sign(b.score, a.score);
    case SortByGroup:
        return GroupSorter(x, y, nullptr);
    case SortByRating:
        return LocalRatingUSCFSorter(x, y, nullptr);
    case SortByLocalRating:
        return LocalRatingSorter(x, y, nullptr);
    case SortBySpecial: {
        char ca[2] = {a.base.userCode, 0}, cb[2] = {b.base.userCode, 0};
        return SpecialCompare(ca, cb);
    }
    case SortByStandings:
        return Sign(a.standing, b.standing);
    case SortBySection:
        return Sign(a.section, b.section);
    case SortByID:
        return IDSorter(x, y, nullptr);
    case SortByState:
        return StateSorter(x, y, nullptr);
    case SortByType:
        return Sign(a.base.type & PlayerKindMask, b.base.type & PlayerKindMask);
    case SortByTitle:
        return TitleSorter(x, y, nullptr);
    case SortByExpiration:
        return ExpirySorter(x, y, nullptr);
    case SortBySigma:
        return LocalSigmaSorter(x, y, nullptr);
    case SortByClub:
        return ClubSorter(x, y, nullptr);
    case SortByLocalOnly:
        return LocalRatingOnlySorter(x, y, nullptr);
    // A code without a case makes all rows equal and so leaves the order to the secondary sort or
    // the name.
    default:
        return 0;
    }
}

// Both pointers lead to master indexes. The primary sort decides first, then the secondary, then
// the name.
int PlayerList::RowCompare(void* a, void* b, void* data) {
    auto* context = static_cast<SORTCONTEXT*>(data);
    const INDIVIDUAL& x = context->records[static_cast<size_t>(*static_cast<long*>(a))];
    const INDIVIDUAL& y = context->records[static_cast<size_t>(*static_cast<long*>(b))];
    int order = SortOrder(context->primary, x, y, context->members, context);
    if (order == 0) order = SortOrder(context->secondary, x, y, context->members, context);
    if (order == 0)
        order = TourneyNameSorter(const_cast<INDIVIDUAL*>(&x), const_cast<INDIVIDUAL*>(&y), nullptr);
    // Equal rows stay in store order, so that a redraw keeps them where they were.
    return order != 0 ? order : Sign(*static_cast<long*>(a), *static_cast<long*>(b));
}

void PlayerList::FormIndex() {
    if (!tournament || Count() < 2) return;
    SORTCONTEXT context;
    context.primary = primarySort;
    context.secondary = secondarySort;
    context.members = teamMembersMode;
    long masterCount = NumberOfMasters();
    // Sized by masters, not rows, because the sort passes master indexes and the filter may have
    // hidden some of them.
    context.records.resize(static_cast<size_t>(masterCount));
    for (long i = 0; i < masterCount; ++i) {
        INDIVIDUAL& p = context.records[static_cast<size_t>(i)];
        if (!tournament->GetIndividual(GetMasterLookup(i), &p)) std::memset(&p, 0, sizeof p);
        // The sort finds a record's team name by its master index.
        p.workPosition = static_cast<int16_t>(i);
    }
    if (teamMembersMode) {
        // The names are looked up once here, not at each comparison.
        context.teamNames.resize(static_cast<size_t>(masterCount));
        for (long i = 0; i < masterCount; ++i) {
            char name[PlayerCellSize] = "";
            tournament->PlayersTeamName(&context.records[static_cast<size_t>(i)], name);
            context.teamNames[static_cast<size_t>(i)] = name;
        }
    }
    Sort(RowCompare, &context);
}

// Type-ahead finds a row by the start of its name or team, when the rows are in that
// order. The row found becomes the only chosen one, as with Find, so that the commands
// act on the row the director sees framed. Blanks and commas belong to names ("van der
// Berg, S"); a blank that would begin a word is refused there and toggles the row, as
// Space does in every list.
long PlayerList::NavigatorKeystroke(long key, unsigned long held) {
    // The answer is 0 when the key was taken into the search text and 2 when it was not.
    if (primarySort != SortByName && primarySort != SortByTeam) return 2;
    if (!IsTypingKey(key, held)) return 2;
    long upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    return NavigatorAddKey(upper) ? 0 : 2;
}

// Finds the first row, in the present order, whose name or team starts with the typed text; case
// does not matter, so "SMI" finds "Smith". With no match the focus row is returned and the focus
// stays put.
long PlayerList::NavigatorSearch() {
    const char* buffered = NavigatorText();
    size_t n = std::strlen(buffered);
    if (!tournament || n == 0) return FocusRow();
    for (long row = 0; row < Count(); ++row) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(GetItemLookup(row), &p)) continue;
        char key[PlayerCellSize] = "";
        // The key must be the text the rows are sorted by: the name, the team looked up in the
        // tournament, or the player's own team.
        if (primarySort == SortByName)
            CopyBounded(key, sizeof key, p.base.name);
        else if (teamMembersMode)
            tournament->PlayersTeamName(&p, key);
        else
            p.base.GetTeam(key);
        if (strncasecmp(key, buffered, n) != 0) continue;
        ShowFoundRow(row, FocusColumn());
        return row;
    }
    return FocusRow();
}

// Writes each row's number, counted from 1, into its player's crossLine and claims
// LabelPlayerList, so that the opponents' numbers in the results refer to this window.
void PlayerList::SubstituteSequenceNumbers() {
    LabelPlayerList = this;
    if (!tournament) return;
    for (long row = 0; row < Count(); ++row) {
        INDIVIDUAL p;
        long n = GetItemLookup(row);
        // A record that already has the right number is not stored again, which spares most writes
        // when little has moved.
        if (!tournament->GetIndividual(n, &p) || p.crossLine == row + 1) continue;
        p.crossLine = static_cast<int16_t>(row + 1);
        tournament->PutIndividual(n, &p, PutsQuiet);
    }
}

// The title and row numbers are renewed even without a scroll view; the remaining steps need one.
void PlayerList::ResetAfterUpdate() {
    BuildTitle();
    SubstituteSequenceNumbers();
    if (!ScrollView()) return;
    ResetScrollBars();
    InvalidateAll();
    CorrectFocus();
}

// Selection and focus are noted as record numbers before rebuild runs, because row numbers mean
// nothing afterwards. A selected player who is gone is simply not selected again.
void PlayerList::KeepView(const std::function<void()>& rebuild) {
    std::vector<long> chosen = SelectedPlayers();
    std::unordered_set<long> wanted(chosen.begin(), chosen.end());
    long focusPlayer = RowPlayer(FocusRow());
    long top = TopRow();
    rebuild();
    for (long row = 0; row < Count(); ++row)
        if (wanted.count(GetItemLookup(row))) SelectItem(row, TRUE);
    SaveSelections();
    if (!ScrollView()) return;
    long focus = focusPlayer >= 0 ? PlayerRow(focusPlayer) : -1;
    // The focus is set without scrolling, so that the old top row can then be restored. It is
    // limited to the new range: a top of 40 becomes 25 when 25 is the last possible one.
    if (focus >= 0) VAxis().SetFocusItem(focus, NoScrolling);
    VAxis().ScrollTo(std::max(0L, std::min(top, VAxis().LastTop())));
    InvalidateAll();
    NotifyOfSelectionStatus();
}

// Sorts the existing rows without filling or filtering them again. The numbers must follow the
// sort, since they are the new row positions.
void PlayerList::Resort() {
    KeepView([this] {
        FormIndex();
        SubstituteSequenceNumbers();
    });
}

// ---------------------------------------------------------------- filling

LOGICAL PlayerList::ListsSection(short section) const {
    long round = 0;
    return IsInSectionList(section, round) >= 0 ? TRUE : FALSE;
}

void PlayerList::Regenerate() {
    if (!tournament) return;
    // Its weakMatch is indexed by master, and the masters are about to be replaced.
    coordination.reset();
    KeepView([this] {
        EMasterSelect::Reinitialize();
        // What the rebuild stores (pairing numbers, standings) is no change of the
        // director's.
        UndoOperation quiet(*tournament, QuietSection);
        for (long i = 0; i < SectionListCount(); ++i) {
            short id = SectionNumber(i);
            SECTION s;
            if (!tournament->GetSectionByID(id, &s)) continue;
            // Pairing numbers and standings are brought up to date only when one of the sorts uses
            // them, and before the rows are sorted on them.
            if (SortUses(SortByPairing)) AssignMissingNumbers(id);
            if (SortUses(SortByPoints) || SortUses(SortByStandings)) {
                TempLevel level;
                UpdateStandings(*tournament, id);
            }
            if (teamMembersMode)
                ExtractTeamMembers(id);
            else
                ExtractList(id);
        }
        // Runs once, after all sections have added their masters.
        UpdateInfo();
    });
    stale = FALSE;
}

// Pairing numbers are assigned in a section only while one of its players has none:
// numbering again at every rebuild would renumber a running section, and ask its
// questions (duplicate names, a fixed schedule) each time.
void PlayerList::AssignMissingNumbers(short section) {
    for (long n = 0; n < tournament->PlayerCount(); ++n) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(n, &p) || p.section != section || IsHidden(p)) continue;
        if (p.pairingNumber > 0) continue;
        TempLevel level;
        tournament->AssignPairingNumbers(section);
        // One call numbers the whole section, so the first player without a number settles it.
        return;
    }
}

void PlayerList::ExtractList(short section) {
    SECTION s;
    // A single team or multi-game section is enough to switch the round columns of the whole
    // window to the longer field.
    if (tournament->GetSectionByID(section, &s) && (s.IsTeamSection() || s.IsMultiGame()))
        multiGameList = TRUE;
    for (long n = 0; n < tournament->PlayerCount(); ++n) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(n, &p) || p.section != section || IsHidden(p)) continue;
        // Players are added whatever the show filter says; ListFilter hides them later. The notice
        // code relies on this to find a hidden player who should now appear.
        CreateNewMember(n);
    }
    AddToSectionList(section, 0);
}

// Clears the masters itself, so it suits a window with one section, which is also what
// CmdShowMembers requires. Regenerate uses it for every rebuild once teamMembersMode is set.
void PlayerList::ExtractTeamMembers(short section) {
    teamMembersMode = TRUE;
    EMasterSelect::Reinitialize();
    UndoOperation quiet(*tournament, QuietSection);
    SECTION s;
    if (tournament->GetSectionByID(section, &s)) {
        multiGameList = TRUE;
        tournament->ExtractSection(section, FALSE, FALSE);
        tournament->ExtractIndividualResults(s.roundsPaired);
        EXTRACTINFO* members = tournament->MemberSet();
        for (long i = 0; i < tournament->MemberSetCount(); ++i) {
            // The set may end before its count, at an entry whose player is 65535.
            if (static_cast<uint16_t>(members[i].player) == 65535) break;
            CreateNewMember(members[i].player);
        }
    }
    // The constructor set this; the masters have just been filled, so no rebuild is due on that
    // account.
    stale = FALSE;
}

void PlayerList::BuildTitle() {
    std::string text = baseTitle;
    if (showFilter > 0 && showFilter < PlayerShowCount) text += ShowSuffixes[showFilter];
    SetTitle(text.c_str(), FALSE);
}

// Keeps the heading apart from the title, so that BuildTitle can put a new filter suffix on it
// without piling suffixes up.
void PlayerList::FinishLayout(const char* heading) {
    CopyBounded(baseTitle, sizeof baseTitle, heading);
    BuildTitle();
    Select();
}

// ---------------------------------------------------------------- the document

void PlayerList::FinalPrep() {
    GenericPlayerList::FinalPrep();
    // The rows are left to the next idle notice.
    stale = TRUE;
}

// Makes this window and its tournament the current ones, so that commands working through those
// globals act on what is in front.
void PlayerList::OnActivation() {
    if (tournament) SetCurrentTourney(tournament);
    CurrentPlayerList = this;
    GenericPlayerList::OnActivation();
}

// The list holds no data of its own to save or undo, so these calls go to the tournament and
// answer FALSE or do nothing once it has closed.
LOGICAL PlayerList::DoSave() {
    return tournament ? tournament->DoSave() : FALSE;
}
LOGICAL PlayerList::DoSaveAs() {
    return tournament ? tournament->DoSaveAs() : FALSE;
}
void PlayerList::DoUndo() {
    if (tournament) tournament->DoUndo();
}
void PlayerList::DoRedo() {
    if (tournament) tournament->DoRedo();
}
LOGICAL PlayerList::CanUndo() {
    return tournament ? tournament->CanUndo() : FALSE;
}
LOGICAL PlayerList::CanRedo() {
    return tournament ? tournament->CanRedo() : FALSE;
}
LOGICAL PlayerList::GetUndoCode(char* name) {
    if (tournament) return tournament->GetUndoCode(name);
    // The name is emptied so that the caller never reads an unset buffer.
    name[0] = 0;
    return FALSE;
}
LOGICAL PlayerList::GetRedoCode(char* name) {
    if (tournament) return tournament->GetRedoCode(name);
    name[0] = 0;
    return FALSE;
}

void PlayerList::DoProperties() {
    char text[WindowTitleSize];
    GetTitle(text);
    ShowProperties(text, "Player List", "");
}

LOGICAL PlayerList::HelpIDs(long& id, const char*& anchor) {
    id = 90;
    anchor = "playerswindows";
    return TRUE;
}

LOGICAL PlayerList::ToolbarSpecs(const TOOLBARITEM** table, const char** name) {
    *table = PlayerTools;
    *name = "ZLVReportDoc";
    return TRUE;
}

LOGICAL PlayerList::DoToolBar(long code) {
    switch (code) {
    case 1:
        DoPrint();
        break;
    case 2:
        DoSelectAll();
        break;
    case 3:
    case 4:
        // UpdateStatus gets 0 for Check In and 1 for Check Out.
        UpdateStatus(code == 3 ? 0 : 1);
        break;
    case 5:
        if (tournament) tournament->Select();
        break;
    case 6:
    case 7: {
        long sorted[LayoutWords];
        // The sort is changed in a copy and applied through ResetLayout, so it affects this window
        // and leaves the standard layout alone.
        std::copy(layout, layout + LayoutWords, sorted);
        AlterSortType(sorted, code == 6 ? SortByName : SortByTeam);
        ResetLayout(sorted, TRUE);
        break;
    }
    case 8:
        DoChangeLayout();
        break;
    case 9:
        Regenerate();
        break;
    default:
        break;
    }
    return TRUE;
}

// The menu is newly allocated and passed to the caller. Its commands need a selection and must be
// built into the application; Select All is offered regardless.
EPopupMenu* PlayerList::DoContextualMenu(EPOINT) {
    auto* menu = new EPopupMenu;
    LOGICAL any = SelectionCount() > 0 ? TRUE : FALSE;
    for (const CONTEXTITEM& item : ContextItems)
        menu->AddItem(item.text, item.code, any && PairingsAppl::CommandBuilt(item.code) ? TRUE : FALSE);
    menu->AddItem("Select All", CmdSelectAll, TRUE);
    return menu;
}

void PlayerList::NotifyOfSelectionStatus() {
    GenericPlayerList::NotifyOfSelectionStatus();
    // Which commands apply follows the selection.
    SetMenusChanged(TRUE);
}

void PlayerList::AdjustStandardMenus() {
    ESelectDocument::AdjustStandardMenus();
    SetMenuItemTitle(CmdExport, "Export...");
    for (long code :
         {CmdExport, CmdProperties, CmdPrint, CmdSave, CmdSaveAs, CmdFind, CmdChangeLayout, CmdKeepOpen})
        SetMenuItemEnabled(code, TRUE);
    SetMenuItemTitle(CmdSave, "Save Tournament");
    SetMenuItemTitle(CmdSaveAs, "Save Tournament As...");
    SetMenuItemEnabled(CmdPaste, CanPaste());
    SetMenuItemEnabled(CmdFindNext, CanFindNext());
    SetMenuItemEnabled(CmdReplace, FALSE);
    SetMenuItemChecked(CmdKeepOpen, KeepOpen());
}

// Decides which commands AdjustSpecialMenus offers. The first group acts on chosen players and
// needs a selection.
LOGICAL PlayerList::CommandApplies(long code) {
    LOGICAL any = SelectionCount() > 0 ? TRUE : FALSE;
    switch (code) {
    case CmdListPlayerGames:
    case CmdEnterByes:
    case CmdCleanUpForfeits:
    case CmdChangeStandings:
    case CmdCheckIn:
    case CmdCheckOut:
    case CmdReenter:
    case CmdChooseReentry:
    case CmdCrossIntoSection:
    case CmdUpdateExpiry:
    case CmdCommonEdit:
    case CmdChangeCase:
        return any;
    case CmdShowMembers: {
        SECTION s;
        // Members can be shown only from a window that lists exactly one section, a team section,
        // and is not already a members window.
        return !teamMembersMode && SectionListCount() == 1 && tournament &&
                       tournament->GetSectionByID(SectionNumber(0), &s) && s.IsTeamSection()
                   ? TRUE
                   : FALSE;
    }
    case CmdExportPlayers:
    case CmdTeamRosters:
    case CmdUpdateFromSupplement:
    case CmdUpdateFromWebSite:
        return TRUE;
    case CmdCoordinateWithMaster:
    case CmdUpdateFromMaster:
        return CurrentMasterList ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

void PlayerList::AdjustSpecialMenus() {
    // Set here as well as on activation, so that the commands offered and the list they act on are
    // the same.
    CurrentPlayerList = this;
    if (tournament) SetCurrentTourney(tournament);
    EDocument::AdjustSpecialMenus();
    // A code added here also needs a case in CommandApplies, whose default answers FALSE.
    for (long code :
         {CmdChangeCase, CmdCommonEdit, CmdUpdateFromSupplement, CmdUpdateFromWebSite, CmdUpdateExpiry,
          CmdListPlayerGames, CmdEnterByes, CmdChangeStandings, CmdCheckIn, CmdCheckOut, CmdReenter,
          CmdChooseReentry, CmdCrossIntoSection, CmdCleanUpForfeits, CmdExportPlayers, CmdTeamRosters,
          CmdShowMembers, CmdCoordinateWithMaster, CmdUpdateFromMaster})
        PairingsAppl::Offer(code, CommandApplies(code));
}

void PlayerList::DoSpecialFunction(long code, void* data) {
    GenericPlayerList::DoSpecialFunction(code, data);
    switch (code) {
    case NoticeIdle:
        // A rebuild makes a pending resort needless, so stale is tested first and both flags are
        // cleared afterwards. Several notices before one idle moment thus cost a single rebuild.
        if (stale)
            Regenerate();
        else if (needsResort)
            Resort();
        stale = needsResort = FALSE;
        return;
    case NoticeUndoRedo:
        // An undo may take records away without saying which: the rows are built again.
        if (data && data == static_cast<void*>(tournament)) {
            SetMenusChanged(TRUE);
            stale = TRUE;
        }
        return;
    case NoticeClosePlayerLists:
        if (!KeepOpen()) DoClose();
        return;
    case NoticeAdjustMenus:
        PairingsAppl::Offer(CmdClosePlayerLists, TRUE);
        return;
    case NoticePlayerStandardLayout:
        ResetLayout(PLStandardLayout, TRUE);
        return;
    case NoticeClipboard:
        SetMenusChanged(TRUE);
        return;
    default:
        break;
    }
    // Only codes in this range carry a TOURNEYNOTICE, and the cast below depends on it. A new
    // notice with other data must be numbered outside the range or handled in the switch above.
    if (code < NoticeSectionPlayers || code > NoticeRatings || !data || !tournament) return;
    const auto& notice = *static_cast<const TOURNEYNOTICE*>(data);
    if (notice.tournament == tournament) HandleTournamentNotice(code, notice);
}

// The meaning of notice.value depends on the code: a section id for the first four cases, a game
// record for NoticeGame and a player record for the last two.
void PlayerList::HandleTournamentNotice(long code, const TOURNEYNOTICE& notice) {
    LOGICAL rounds = firstRoundColumn != NoRoundColumn ? TRUE : FALSE;
    switch (code) {
    case NoticeSectionPlayers:
        if (ListsSection(notice.value)) stale = TRUE;
        break;
    case NoticePairingNumbers:
        // The same players remain and only their order may change, so a resort is enough, and only
        // if a sort uses the numbers.
        if (ListsSection(notice.value) && SortUses(SortByPairing)) needsResort = TRUE;
        break;
    case NoticeScores:
        if (ListsSection(notice.value) && (SortUses(SortByPoints) || SortUses(SortByStandings)))
            needsResort = TRUE;
        break;
    case NoticeRatings:
        if (needsRatings && ListsSection(notice.value)) stale = TRUE;
        break;
    case NoticeGame:
        if (!rounds || Count() == 0) break;
        for (long row = 0; row < Count(); ++row) {
            INDIVIDUAL p;
            if (!tournament->GetIndividual(GetItemLookup(row), &p)) continue;
            // Both players of a game hold its record number, so each listed one has his row
            // redrawn.
            if (std::find(std::begin(p.games), std::end(p.games), notice.value) != std::end(p.games))
                DrawSingleRow(row);
        }
        break;
    case NoticePlayerGames:
        // A change of games alone shows only in round columns; without them there is nothing to
        // redraw.
        if (!rounds) break;
        [[fallthrough]];
    case NoticePlayer: {
        long row = PlayerRow(notice.value);
        if (row >= 0 && ScrollView()) DrawSingleRow(row);
        // Without a filter, a changed player cannot enter or leave the rows.
        if (showFilter == 0 || stale) break;
        INDIVIDUAL p;
        LOGICAL included = FALSE;
        // The masters are searched because a player hidden by the filter has no row. One who is
        // not a master does not belong to this list and stays excluded.
        for (long i = 0; i < NumberOfMasters() && !included; ++i)
            if (GetMasterLookup(i) == notice.value)
                included = tournament->GetIndividual(notice.value, &p) && CheckInclusion(p) ? TRUE : FALSE;
        // Under the "-Active" filter, a shown player who stops being active has a row but is no
        // longer included, so the rows are rebuilt; the reverse brings a player in.
        if (included != (row >= 0 ? TRUE : FALSE)) stale = TRUE;
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- find

void PlayerList::DoFind() {
    // A reference to the shared answers, so the next Find opens with the text entered here.
    FINDANSWER& last = LastAnswers().playerFind;
    InfoFindDialogClass dialog("Name", last.choice, last.text.c_str());
    if (!dialog.Process()) return;
    last = FINDANSWER{dialog.SearchText(), dialog.FieldChoice()};
    foundRow = LocateString(0);
    if (foundRow < 0) ShowAlert(NotFoundText);
    SetMenusChanged(TRUE);
}

void PlayerList::DoFindNext() {
    // After a miss foundRow is -1, so the next search starts again at row 0.
    foundRow = LocateString(foundRow + 1);
    SetMenusChanged(TRUE);
}

long PlayerList::ColumnForCellType(long field) const {
    for (long col = 0; col < fieldCount; ++col)
        if (layout[col] == field) return col;
    // A field that is not in the layout falls back to the first column.
    return 0;
}

// Looks for the text anywhere in the name, so "son" finds "Johnson", unlike the type-ahead, which
// matches the start. Both sides are put in capitals; toupper needs the cast, since a negative char
// is undefined for it.
long PlayerList::LocateString(long from) {
    const FINDANSWER& last = LastAnswers().playerFind;
    if (!tournament || last.text.empty() || last.choice != 0) return -1;
    std::string wanted = last.text;
    for (char& c : wanted)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (long row = std::max(from, 0L); row < Count(); ++row) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(GetItemLookup(row), &p)) continue;
        std::string name = p.base.name;
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name.find(wanted) == std::string::npos) continue;
        ShowFoundRow(row, ColumnForCellType(0));
        return row;
    }
    return -1;
}

// ---------------------------------------------------------------- printing and export

void PlayerList::GetPrintMessage(char* out) {
    CopyBounded(out, ExportTextSize, "Player List");
}

LOGICAL PlayerList::GetPrinterText(long row, long col, char* text, CELLFORMAT& f) {
    long rows = 0, cols = 0;
    GetDimensions(rows, cols);
    if (col >= cols) return FALSE;
    // Called for the width and width letter it puts into f; the heading it writes to text is
    // replaced by the cell below.
    ExportColumnHeader(col, text, f);
    char cell[TableTextSize];
    Content(row, col, cell, f);
    CopyBounded(text, ExportTextSize, cell);
    return TRUE;
}

// Leaves out the trailing rounds in which no exported player has a game, so the file does not end
// in empty columns.
long PlayerList::ExportCountFields(LOGICAL selectedOnly) {
    if (firstRoundColumn == NoRoundColumn) return fieldCount;
    long used = 0;
    for (long row = 0; row < Count() && tournament; ++row) {
        if (selectedOnly && !IsSelected(row)) continue;
        INDIVIDUAL p;
        if (!tournament->GetIndividual(GetItemLookup(row), &p)) continue;
        // Scans from the last round down to the highest one found so far. If one player reaches
        // round 3 and the next round 5, used goes from 3 to 5; with four fields before the rounds
        // that gives 9 columns.
        for (long slot = MaxRounds; slot > used; --slot)
            if (p.games[slot - 1] != NoRecord) {
                used = slot;
                break;
            }
    }
    return firstRoundColumn + used;
}

void PlayerList::ExportColumnHeader(long col, char* text, CELLFORMAT& f) {
    long width = 0;
    char letter = 0;
    char header[32];
    long round = col >= firstRoundColumn ? col - firstRoundColumn : 0;
    PlayerFieldInfo(FieldOfColumn(col), round, header, width, letter);
    CopyBounded(text, ExportTextSize, header);
    f.width = width;
    f.widthChar = letter;
}

void PlayerList::ExportCellContents(long row, long col, char* text, double& number, TEXPORTFIELD& kind,
                                    CELLFORMAT& f) {
    char header[ExportTextSize];
    // Only the width settings in f are wanted here; the heading text is dropped.
    ExportColumnHeader(col, header, f);
    char cell[PlayerCellSize];
    JSTATE j = JustifyRight;
    CellOf(row, col, cell, number, j, kind);
    f.justification = j;
    CopyBounded(text, ExportTextSize, cell);
}

LOGICAL PlayerList::DoExport() {
    return Export("Export Player List");
}

// ---------------------------------------------------------------- opening windows

void ListPlayers(Tournament& t, LOGICAL oneWindowPerSection, const char* style) {
    long styled[LayoutWords];
    LOGICAL haveStyle = style && LocateTypeStyle(PlayerStyleType, style, styled) ? TRUE : FALSE;
    std::vector<long> records = t.SelectedSectionRecords();
    PlayerList* window = nullptr;
    std::string title;
    long sections = 0;
    // Captures by reference, so it acts on whichever window and title are current when it is
    // called. The style is applied last, and its refresh rebuilds the title with the style's
    // filter suffix.
    auto finish = [&] {
        window->FinishLayout(title.c_str());
        if (haveStyle) window->ResetLayout(styled, TRUE);
    };
    for (long record : records) {
        SECTION s;
        if (!t.GetSection(record, &s)) continue;
        // The next section closes the window before it; the last window is finished by the call
        // after the loop.
        if (oneWindowPerSection && window) {
            finish();
            window = nullptr;
        }
        if (!window) {
            window = new PlayerList(&t);
            sections = 0;
        }
        // Only the section is noted here; the players are filled in at the next idle notice,
        // because a new list starts out stale.
        window->AddToSectionList(s.id, 0);
        char heading[WindowTitleSize];
        // One section gives the window its own title, and a second changes it to the general one.
        // The count restarts with each new window.
        title = sections++ == 0 ? s.GetWindowTitle("Players", heading, sizeof heading) : "List of Players";
    }
    // No window means that no selected section could be read, so there is nothing to finish.
    if (!window) {
        ShowAlert(SelectSectionsText);
        return;
    }
    finish();
}
