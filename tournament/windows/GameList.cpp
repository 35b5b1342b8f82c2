// The game list window: its rows and their order and filter, the cells of its columns,
// its layout, notices, toolbar, context menu, menus and export.
#include "windows/GameList.h"

#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "windows/EMailPairings.h"
#include "windows/GameListDialogs.h"
#include "model/GameScoring.h"
#include "shell/MenuItems.h"
#include "windows/PairingsAppl.h"
#include "model/PlayerNames.h"
#include "base/Services.h"
#include "model/Settings.h"
#include "base/Sorting.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Lists games of one tournament, either for sections and rounds or for single players. The extract
// methods note their source in sections and create one member per game number; the cells are
// worked out from the tournament's records each time they are asked for, so the window holds no
// copy of a game. Regenerate empties the members and replays the noted sources. Notices mostly set
// flags (stale, gameChanged, needsResort), and Idle later does the work once for however many
// notices came in. Saving and undo are passed on to the tournament.
GameList* CurrentGameList = nullptr;

// The third value of a tool is the code that DoToolBar switches on, so the two must be changed
// together.
const TOOLBARITEM GameTools[] = {
    {"Print", nullptr, 1, ToolbarActive},        {"SelectAll", nullptr, 2, ToolbarActive},
    {"ShowSections", nullptr, 3, ToolbarActive}, {nullptr, nullptr, 0, 0},
    {"ChangeLayout", nullptr, 4, ToolbarActive}, {"Export", nullptr, 5, ToolbarActive},
    {"Refresh", nullptr, 6, ToolbarActive},      {nullptr, nullptr, -1, 0},
};

// The position in this table is the field id used by layouts and by the ids below, so entries must
// not be moved. Title to special code of the second side stand 9 places after those of the first,
// as in Title1 at 6 and Title2 at 15; scores, players and pairing numbers do not follow that
// spacing.
const GAMEFIELD GameFields[GameFieldCount] = {
    {"Round", "Rd", 4, '0'},       {"Board", "Bd", 5, '0'},      {"Score1", "Scr", 4, 'B'},
    {"Player1", "White", 34, 'o'}, {"Score2", "Scr", 4, 'B'},    {"Player2", "Black", 34, 'o'},
    {"Title1", "Ttl1", 3, 'M'},    {"Name1", "Name1", 30, 'o'},  {"First1", "First1", 20, 'o'},
    {"Last1", "Last1", 25, 'o'},   {"Rating1", "Rate1", 4, 'n'}, {"Team1", "Team1", 6, 'M'},
    {"Club1", "Club1", 6, 'M'},    {"Color1", "Clr1", 1, 'W'},   {"Special1", "Sp1", 1, 'W'},
    {"Title2", "Ttl2", 3, 'M'},    {"Name2", "Name2", 30, 'o'},  {"First2", "First2", 20, 'o'},
    {"Last2", "Last2", 25, 'o'},   {"Rating2", "Rate2", 4, 'n'}, {"Team2", "Team2", 6, 'M'},
    {"Club2", "Club2", 6, 'M'},    {"Color2", "Clr2", 1, 'W'},   {"Special2", "Sp2", 1, 'W'},
    {"Pair# 1", "Pair1", 4, '0'},  {"Pair# 2", "Pair2", 4, '0'},
};

// Holds each field id once and ends with -1. It follows the table except that the pairing numbers,
// 24 and 25, come directly after the ratings of their sides, 10 and 19.
const long GameFieldOffer[GameFieldCount + 1] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 24, 11, 12,
                                                 13, 14, 15, 16, 17, 18, 19, 25, 20, 21, 22, 23, -1};

namespace {

// Field ids.
enum : long {
    FieldRound = 0,
    FieldBoard = 1,
    FieldScore1 = 2,
    FieldPlayer1 = 3,
    FieldScore2 = 4,
    FieldPlayer2 = 5,
    FieldTitle1 = 6,
    FieldName1 = 7,
    FieldFirst1 = 8,
    FieldLast1 = 9,
    FieldRating1 = 10,
    FieldTeam1 = 11,
    FieldClub1 = 12,
    FieldColor1 = 13,
    FieldSpecial1 = 14,
    FieldPair1 = 24,
    FieldPair2 = 25,
    // A second-side field is its first-side field plus this.
    SecondSideOffset = 9,
};

constexpr unsigned short GameListOptions = 15;
constexpr unsigned short GameListDragOptions = DragSelects | DragReportsDoubleClick | DragItems;
constexpr long NameWidth = 34;
constexpr long PlainNameWidth = 30;
constexpr uint8_t SplitOwnRecord = 0xFF; // the split marker -1: player one's record
constexpr uint8_t SplitCopy = 1;

// Tells whether a field belongs to the left-hand player of a row. Content needs it to pick the
// side, since FirstSideKind throws that information away.
LOGICAL FirstSideField(long field) {
    return field == FieldScore1 || field == FieldPlayer1 ||
                   (field >= FieldTitle1 && field <= FieldSpecial1) || field == FieldPair1
               ? TRUE
               : FALSE;
}

// The first-side field of the same kind.
long FirstSideKind(long field) {
    // These three pairs lie 2, 2 and 1 apart, so the common offset does not fit them. The rest is
    // a subtraction: Rating2, 19, becomes Rating1, 10.
    if (field == FieldScore2) return FieldScore1;
    if (field == FieldPlayer2) return FieldPlayer1;
    if (field == FieldPair2) return FieldPair1;
    if (field >= FieldTitle1 + SecondSideOffset && field <= FieldSpecial1 + SecondSideOffset)
        return field - SecondSideOffset;
    return field;
}

// The modifiers of the name columns, from the pairing-sheet switch settings 2 to 5.
NAMEMODIFIERS NameColumnModifiers() {
    NAMEMODIFIERS m = 0;
    if (settings[SettingSheetPairingNumber]) m |= NamePairingNumber;
    if (settings[SettingSheetScore]) m |= NameScore;
    if (settings[SettingSheetRating]) m |= NameRating;
    if (settings[SettingSheetTeam]) m |= NameTeamCode;
    return m;
}

// For a game with one player, just that player's round counts, and the round of the empty seat is
// not looked at. The two rounds of a full game may differ, and then the lower one is taken.
short LowerRound(const GAME& g) {
    if (g.player2 < 0) return g.round1;
    if (g.player1 < 0) return g.round2;
    return std::min(g.round1, g.round2);
}

// A game with one player (a bye) counts its one round twice, so that it is listed with
// the games of that round, after those with boards, not ahead of the round.
long RoundSum(const GAME& g) {
    // A bye in round 3 gives 6, the same as a game that is round 3 for both players. A game of
    // rounds 3 and 4 gives 7 and so comes after them.
    if (g.player2 < 0 || g.player1 < 0) return 2L * LowerRound(g);
    return static_cast<long>(g.round1) + g.round2;
}

// Without this the marker would count as 255 and sort last. As -1 it comes before an unsplit 0 and
// before the copy, 1.
int SignedSplit(uint8_t split) {
    return split == SplitOwnRecord ? -1 : split;
}

// Board order within a round; see GameList::FormIndex.
int GameCompareFnc(void* a, void* b, void* data) {
    auto* window = static_cast<GameList*>(data);
    Tournament* t = window->Owner();
    // Zeroed first, so that a game that cannot be read still compares by fixed values. The sort
    // items are master indexes, which the lookup turns into game numbers.
    GAME x{}, y{};
    t->GetGame(static_cast<short>(window->GetMasterLookup(*static_cast<long*>(a))), &x);
    t->GetGame(static_cast<short>(window->GetMasterLookup(*static_cast<long*>(b))), &y);
    if (LowerRound(x) != LowerRound(y)) return LowerRound(x) < LowerRound(y) ? -1 : 1;
    if (RoundSum(x) != RoundSum(y)) return RoundSum(x) < RoundSum(y) ? -1 : 1;
    LOGICAL xBoard = x.board >= 1, yBoard = y.board >= 1;
    // Games with a board come before those without. The first are then ordered by board and split
    // marker, the second by result with the highest value first.
    if (xBoard != yBoard) return xBoard ? -1 : 1;
    if (xBoard) {
        if (x.board != y.board) return x.board < y.board ? -1 : 1;
        return SignedSplit(x.split) - SignedSplit(y.split);
    }
    if (x.result != y.result) return x.result > y.result ? -1 : 1;
    return 0;
}

// Gives -1 when the record cannot be read, which the cross-table order treats like a missing
// player.
long PairingNumberOf(Tournament* t, short record) {
    INDIVIDUAL p;
    return t->GetIndividual(record, &p) ? p.pairingNumber : -1;
}

// Cross-table order of every round: by the lower pairing number, then the higher.
int RoundRobinCompareFnc(void* a, void* b, void* data) {
    auto* window = static_cast<GameList*>(data);
    Tournament* t = window->Owner();
    long keys[2][3];
    long* items[2] = {static_cast<long*>(a), static_cast<long*>(b)};
    for (int k = 0; k < 2; ++k) {
        short n = static_cast<short>(window->GetMasterLookup(*items[k]));
        GAME g{};
        t->GetGame(n, &g);
        long p1 = g.player1 >= 0 ? PairingNumberOf(t, g.player1) : -1;
        long p2 = g.player2 >= 0 ? PairingNumberOf(t, g.player2) : -1;
        LOGICAL both = g.player1 >= 0 && g.player2 >= 0 && p1 >= 0 && p2 >= 0;
        // Players 7 and 3 give the keys 3 and 7, so the game stands with the others of number 3. A
        // bye of number 5 gives 999 and 5, which puts it after the games whose lower number is
        // below 999.
        keys[k][0] = both ? std::min(p1, p2) : 999;
        keys[k][1] = std::max(g.player1 >= 0 ? p1 : -1, g.player2 >= 0 ? p2 : -1);
        // The game number decides between games of the same two players, so the order does not
        // depend on the sort.
        keys[k][2] = n;
    }
    for (int i = 0; i < 3; ++i)
        if (keys[0][i] != keys[1][i]) return keys[0][i] < keys[1][i] ? -1 : 1;
    return 0;
}

std::string TwoDigitRound(long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

std::string BoardText(long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld.", value);
    return text;
}

} // namespace

GameList::GameList(Tournament* owner)
    : EHybridDocument(FALSE, GameListOptions, GameListDragOptions), tournament(owner) {
    SetParent(owner);
    SetDragType(GameListDragKind);
    ResetLayout(GLStandardLayout, FALSE);
    // A placeholder until one of the extract methods sets the real title.
    SetTitle("Games", FALSE);
}

GameList::~GameList() {
    DetachView();
    // Cleared only if it still points here, because another game list may have become the current
    // one since.
    if (CurrentGameList == this) CurrentGameList = nullptr;
}

// ---------------------------------------------------------------- the rows

void GameList::ExtractList(short section, long round, LOGICAL currentRound, LOGICAL open) {
    // Brings the round into 1 to MaxRounds before it is used to look up a player's game. A section
    // with nothing paired yet is therefore shown at round 1.
    if (round <= 0) round = 1;
    if (round > MaxRounds) round = MaxRounds;
    // The sign records how the round was chosen. A fixed round 3 is noted as 3, a current round 3
    // as -3, and Regenerate uses the negative form to follow the section to later rounds.
    sections.AddToSectionList(section, currentRound ? -round : round);
    sectionMode = TRUE;
    openOnly = open;
    severalSections = sections.SectionListCount() > 1 ? TRUE : FALSE;
    // The games are found through the players, as it is the player's record that names the section
    // and the game of each round.
    for (long n = 0; n < tournament->PlayerCount(); ++n) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(n, &p) || p.section != section) continue;
        short number = p.Game(round);
        GAME g;
        if (!tournament->GetGame(number, &g)) continue;
        // Each game once, from its player one; both records of a split game.
        LOGICAL sameRound = g.player1 >= 0 && g.player2 >= 0 && g.round1 == g.round2;
        // A bye, or a game that counts as different rounds for its two players, is not tested
        // here, because the round asked for leads to it from one player only.
        if (sameRound && g.player1 != n && !(g.split == SplitCopy)) continue;
        // Games left out here never become members, unlike those that ListFilter hides, which
        // return when the filter changes.
        if (open && g.result != ResultNone) continue;
        AddGame(number);
    }
    ResetTitle();
}

void GameList::ExtractAllGames(short section) {
    sections.AddToSectionList(section, 0);
    sectionMode = TRUE;
    allRounds = TRUE;
    openOnly = FALSE;
    severalSections = sections.SectionListCount() > 1 ? TRUE : FALSE;
    for (long n = 0; n < tournament->PlayerCount(); ++n) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(n, &p) || p.section != section) continue;
        for (long round = 1; round <= MaxRounds; ++round) {
            GAME g;
            short number = p.Game(round);
            if (!tournament->GetGame(number, &g)) continue;
            // Taken when reached from its player one, so that the visit from player two does not
            // add it a second time.
            if (g.player1 == n || g.split == SplitCopy) AddGame(number);
        }
    }
    ResetTitle();
}

void GameList::ExtractList(short player) {
    INDIVIDUAL p;
    if (!tournament->GetIndividual(player, &p)) return;
    // In this mode the section list holds player numbers. The cleared sectionMode is what tells
    // Regenerate and the notices to read them that way.
    sections.AddToSectionList(player, 0);
    sectionMode = FALSE;
    if (p.teamLink >= 0 && !p.IsTeam()) memberGames = TRUE;
    for (long round = 1; round <= MaxRounds; ++round) {
        short number = p.Game(round);
        GAME g;
        if (!tournament->GetGame(number, &g)) continue;
        long key = number;
        // Two of the chosen players may have met each other; the lookup keeps their game from
        // being added again for the second one.
        if (LookupMember(&key) >= 0) continue;
        AddGame(number);
    }
    BuildIndividualTitle();
}

// Every extract method adds its rows through here, so this is where a multi-game match becomes
// either one row or, when expanded, a row for each of its games.
void GameList::AddGame(short number) {
    GAME g;
    if (!tournament->GetGame(number, &g)) return;
    if (g.style != GameStyleMultiGame) {
        CreateNewMember(number);
        return;
    }
    WMATCH walker;
    walker.Setup(tournament, number);
    // Kept even when the match stays one row, because ToggleMultiGames needs it to move the focus.
    gamesPerMatch = walker.MaxGames();
    if (!expandMatches) {
        CreateNewMember(number);
        return;
    }
    for (long i = 0; i < walker.MaxGames(); ++i) {
        short game = tournament->PullMatchGame(number, i);
        // A negative number means that the match has no game in this place.
        if (game >= 0) CreateNewMember(game);
    }
}

// Rebuilds the members from the noted sources. The extract methods call AddToSectionList again for
// entries that are already there while this loop runs over the same list, so it relies on such a
// call not making the list longer.
void GameList::Regenerate() {
    long focus = FocusRow();
    EMasterSelect::Reinitialize();
    for (long i = 0; i < sections.SectionListCount(); ++i) {
        short id = sections.SectionNumber(i);
        long round = sections.SectionRound(i);
        if (!sectionMode) {
            ExtractList(id);
            continue;
        }
        if (allRounds) {
            ExtractAllGames(id);
            continue;
        }
        // Zero or above is a fixed round. A negative one means the current round, so the number of
        // paired rounds is read afresh from the section, and a section that is gone adds nothing.
        if (round >= 0) {
            ExtractList(id, round, FALSE, openOnly);
            continue;
        }
        SECTION s;
        if (tournament->GetSectionByID(id, &s)) ExtractList(id, s.roundsPaired, TRUE, openOnly);
    }
    UpdateInfo();
    // A focus row already waiting is kept, since ToggleMultiGames has worked it out for the new
    // row count. Otherwise the row held before the rebuild is asked for, and Idle sets it.
    if (!restoreFocus) {
        restoreFocus = TRUE;
        focusRow = focus;
    }
}

// The filter hides rows but does not change which games are members, so updating the list is
// enough and Regenerate is not needed.
void GameList::SetFilter(long value) {
    filter = value;
    SetMenusChanged(TRUE);
    UpdateInfo();
    ResetBounds();
    InvalidateAll();
}

LOGICAL GameList::ToggleMultiGames() {
    expandMatches = expandMatches ? FALSE : TRUE;
    SetMenusChanged(TRUE);
    // Expanding changes the members themselves, so the list has to be rebuilt; Idle does that and
    // then applies the focus row worked out below.
    stale = TRUE;
    // A match count below one (a damaged record) must not divide the focus row by zero.
    long perMatch = std::max(gamesPerMatch, 1L);
    restoreFocus = TRUE;
    // With 4 games to a match, row 3 becomes row 12 when expanded, and rows 12 to 15 return to row
    // 3. This is exact when every row is a match of that length and an estimate otherwise.
    focusRow = expandMatches ? FocusRow() * perMatch : FocusRow() / perMatch;
    return expandMatches;
}

void GameList::ResetLayout(const long* given, LOGICAL redraw) {
    long fields = CleanLayout(given, GameFieldCount, GameLayoutFields, layout);
    // The widths are cached by column, not by field, so another layout makes them all out of date.
    std::fill(std::begin(columnWidths), std::end(columnWidths), 0.0);
    // Three options follow the fields in the same array, after one word in between: with 6 fields
    // they are words 7, 8 and 9.
    filter = layout[fields + 1];
    highBoards = layout[fields + 2];
    SetMenusChanged(TRUE);
    LOGICAL expand = layout[fields + 3] ? TRUE : FALSE;
    // Only a change in expansion alters the members and calls for a rebuild. The fields and the
    // filter are dealt with by the update below.
    if (expand != expandMatches) {
        expandMatches = expand;
        stale = TRUE;
    }
    if (!redraw) return;
    UpdateInfo();
    ResetBounds();
    InvalidateAll();
}

void GameList::HandleNewFormat(const long* given, LOGICAL asStandard) {
    // A layout for this window alone takes effect at once. For a standard layout nothing is
    // redrawn here; the window loads GLStandardLayout when NoticeGameStandardLayout arrives.
    if (!asStandard) {
        ResetLayout(given, TRUE);
        return;
    }
    MakeStandardLayout(given, GLStandardLayout, NoticeGameStandardLayout);
}

void GameList::BuildIndividualTitle() {
    INDIVIDUAL p;
    char text[WindowTitleSize];
    // A name fits the title when exactly one player is listed; otherwise the general wording is
    // used.
    if (sections.SectionListCount() == 1 && tournament->GetIndividual(sections.SectionNumber(0), &p)) {
        char name[PlayerNameSize];
        std::snprintf(text, sizeof text, "Games for %s", FormatName(&p, name, 0, tournament));
    } else {
        std::snprintf(text, sizeof text, "Players' Games");
    }
    Retitle(text, FALSE);
}

void GameList::ResetTitle() {
    if (!sectionMode) {
        BuildIndividualTitle();
        return;
    }
    // A single section in all rounds gets a short title of its own. The other section windows
    // share the printed title.
    if (allRounds && sections.SectionListCount() == 1) {
        SECTION s;
        char abbrev[sizeof s.abbrev];
        if (tournament->GetSectionByID(sections.SectionNumber(0), &s)) {
            Retitle((std::string(s.GetAbbrev(abbrev)) + "-All Rounds").c_str(), FALSE);
            return;
        }
    }
    Retitle(GetTitleForPrinting(FALSE).c_str(), FALSE);
}

// Builds the title from section names and a round. A window of players' games has neither, so its
// window title is used as it stands.
std::string GameList::GetTitleForPrinting(LOGICAL abbreviated) {
    if (!sectionMode) {
        char titleText[WindowTitleSize];
        GetTitle(titleText);
        return titleText;
    }
    const size_t limit = abbreviated ? 25 : 50;
    std::string names, roundText;
    size_t length = 0; // of the names joined, commas not counted
    LOGICAL cut = FALSE;
    for (long i = 0; i < sections.SectionListCount(); ++i) {
        SECTION s;
        if (!tournament->GetSectionByID(sections.SectionNumber(i), &s)) continue;
        char text[sizeof s.title];
        std::string name = abbreviated ? s.GetAbbrev(text) : s.GetLongTitle(text);
        // The sign of a noted round is only the mark of a current-round entry, so it is removed
        // before rounds are shown or compared.
        long round = std::labs(sections.SectionRound(i));
        if (i == 0 && !allRounds) roundText = " - Round " + std::to_string(round == 0 ? 1 : round);
        // The round is named only while all sections share it: rounds 3, 3 and 4 leave the title
        // without one.
        if (i > 0 && std::labs(sections.SectionRound(0)) != round) roundText.clear();
        // The loop goes on after the names have grown too long, because a later section can still
        // remove the round.
        if (cut) continue;
        // In the short form, names of 12 and 10 characters make 22, and another of 4 would give
        // 26, above 25, so the names are given up.
        if (length + name.size() > limit) {
            cut = TRUE;
            continue;
        }
        length += name.size();
        if (!names.empty()) names += ",";
        names += name;
    }
    // A partial list of names is not shown. It becomes "All Sections" when the window lists as
    // many sections as the tournament has, and is left empty otherwise.
    if (cut)
        names = sections.SectionListCount() >= static_cast<long>(tournament->SectionList().size())
                    ? "All Sections"
                    : "";
    if (abbreviated) return names + roundText;
    return std::string(tournament->BaseInfo().title) + " " + names + roundText;
}

short GameList::RowGame(long row) {
    if (row < 0 || row >= Count()) return NoRecord;
    return static_cast<short>(GetItemLookup(row));
}

long GameList::GameRow(short game) {
    for (long row = 0; row < Count(); ++row)
        if (GetItemLookup(row) == game) return row;
    return -1;
}

// Tells whether the asked side of the row shows player one. A lone player stands on the left
// whichever seat he has. In a window of all rounds the lower pairing number stands on the left;
// otherwise White does, so a game with white at 0 shows player two there.
LOGICAL GameList::ForPlayerOne(LOGICAL firstSide, const GAME& g) {
    LOGICAL oneFirst;
    if (g.player2 < 0)
        oneFirst = TRUE;
    else if (g.player1 < 0)
        oneFirst = FALSE;
    else if (allRounds)
        oneFirst = PairingNumberOf(tournament, g.player1) < PairingNumberOf(tournament, g.player2);
    else
        oneFirst = g.white ? TRUE : FALSE;
    // Both values are first reduced to TRUE or FALSE, since two different nonzero values would
    // compare as unequal.
    return (firstSide ? TRUE : FALSE) == (oneFirst ? TRUE : FALSE) ? TRUE : FALSE;
}

std::vector<long> GameList::SelectedRows() {
    std::vector<long> rows;
    for (long row = 0; row < Count(); ++row)
        if (IsSelected(row)) rows.push_back(row);
    return rows;
}

// ---------------------------------------------------------------- masters

void* GameList::GetMember(long key) {
    // The pointer leads to a single member variable, so it holds this key only until the next
    // call.
    memberKey = key;
    return &memberKey;
}

LOGICAL GameList::MembersMatch(void* a, void* b) {
    return *static_cast<long*>(a) == *static_cast<long*>(b) ? TRUE : FALSE;
}

// A game that cannot be read is hidden, and so is every game under a filter value that is not
// known here.
LOGICAL GameList::ListFilter(long master) {
    GAME g;
    if (!tournament->GetGame(static_cast<short>(GetMasterLookup(master)), &g)) return FALSE;
    switch (filter) {
    case FilterAll:
        return TRUE;
    case FilterOpen:
        return g.result == ResultNone ? TRUE : FALSE;
    case FilterHighBoards: {
        SECTION s;
        if (!tournament->GetSectionForGame(static_cast<short>(GetMasterLookup(master)), &s)) return FALSE;
        // The count starts at the section's own first board: with first board 21 and 5 high
        // boards, boards 21 to 25 are shown.
        return g.board >= s.firstBoard && g.board < s.firstBoard + highBoards ? TRUE : FALSE;
    }
    case FilterFIDE:
        return g.IsFIDERatable();
    default:
        return FALSE;
    }
}

void GameList::FormIndex() {
    // A window of all rounds is ordered by pairing numbers, the others by round and board.
    Sort(allRounds ? RoundRobinCompareFnc : GameCompareFnc, this);
}

void GameList::ResetAfterUpdate() {
    CorrectFocus();
}

void GameList::Reorder() {
    // Sorts the rows that are there; neither the members nor the filter are looked at again.
    FormIndex();
    InvalidateAll();
}

// ---------------------------------------------------------------- cells

long GameList::FieldOf(long col) const {
    // Gives -1 for a column outside the layout, which the callers test before they index
    // GameFields.
    return col >= 0 && col < StyleFieldsCount(layout) ? layout[col] : -1;
}

void GameList::GetDimensions(long& rows, long& cols) {
    rows = Count();
    cols = StyleFieldsCount(layout);
}

std::string GameList::ScoreText(short number, const GAME& g, LOGICAL firstSide) {
    LOGICAL side1 = ForPlayerOne(firstSide, g);
    // The right side of a row without a second player shows "BYE", or nothing if the game is a
    // forfeit, where the name column has the explanation.
    if (!firstSide && g.player2 < 0) return g.IsForfeit() ? "" : "BYE";
    if (g.style == GameStyleMultiGame && !expandMatches) {
        // An unexpanded match shows the total of its games. Points are counted in halves, so 5 is
        // shown as "2.5".
        GAMECREDIT credit;
        if (!tournament->GameCredit(number, side1, credit)) return "xxx";
        char text[16];
        std::snprintf(text, sizeof text, "%3.1lf", credit.points * 0.5);
        return text;
    }
    if (g.result == ResultNone) return "xxx";
    LOGICAL played = FALSE;
    long half = GameResult(&g, side1, played);
    // The result is in half points: 0, 1 and 2 become "0.0", "0.5" and "1.0", and a forfeit adds
    // an F, as in "1.0F". Any other number is shown like an open game.
    std::string text = half == 0 ? "0.0" : half == 1 ? "0.5" : half == 2 ? "1.0" : "xxx";
    if (g.IsForfeit()) text += "F";
    return text;
}

std::string GameList::PlayerText(short, const GAME& g, long field, LOGICAL firstSide) {
    LOGICAL one = ForPlayerOne(firstSide, g);
    short record = one ? g.player1 : g.player2;
    INDIVIDUAL p;
    LOGICAL found = record >= 0 && tournament->GetIndividual(record, &p);
    // The side has already been used to choose the record, so one switch on the first-side fields
    // serves both halves of the row.
    long kind = FirstSideKind(field);
    if (!found) {
        // An empty seat is explained in the name columns alone; title, rating, team and the others
        // stay blank.
        if (kind != FieldPlayer1 && kind != FieldName1) return "";
        if (g.IsForfeit()) return "FORFEIT/UNPLAYED";
        return g.result == ResultFullBye ? "" : "REQUESTED";
    }
    char text[FormattedIndividualSize];
    switch (kind) {
    case FieldPlayer1: {
        std::string name = tournament->FormatIndividual(&p, text, NameColumnModifiers(), NameWidth);
        int split = SignedSplit(g.split);
        // The arrows mark one player of a split game: player one in the own record, marked -1, and
        // player two in the copy, marked 1.
        if ((split == -1 && one) || (split == 1 && !one)) name += "<<";
        return name;
    }
    case FieldName1:
        return tournament->FormatIndividual(&p, text, 0, PlainNameWidth);
    case FieldTitle1:
        return p.Title(text) ? text : "";
    case FieldFirst1:
        return RearrangeName(&p, text, NameGivenOnly);
    case FieldLast1:
        return RearrangeName(&p, text, NameSurnameOnly);
    case FieldRating1:
        FormatRating(RatingCodeOut(p.base.mainRating), text);
        return text;
    case FieldTeam1:
        return p.Team(text) ? text : "";
    case FieldClub1:
        return p.Club(text) ? text : "";
    case FieldColor1: {
        // The white flag speaks of player one, so player two has White when both values are FALSE.
        LOGICAL white = one == (g.white ? TRUE : FALSE);
        return white ? "W" : "B";
    }
    case FieldSpecial1:
        return p.UserCode(text) ? text : "";
    case FieldPair1:
        return std::to_string(p.pairingNumber);
    default:
        return "";
    }
}

CONTENTFLAG GameList::Content(long row, long col, char* text, CELLFORMAT& f) {
    // Text and format are set before anything can fail, so a row or column without data still
    // comes back as a blank, well-formed cell.
    text[0] = 0;
    f.spanEnd = SpanOwnColumn;
    f.justification = JustifyLeft;
    f.selected = IsSelected(row);
    short number = RowGame(row);
    GAME g;
    long field = FieldOf(col);
    if (field < 0 || !tournament->GetGame(number, &g)) return CellData;
    // Noted while cells are being produced and not reset here; the menus use these flags to offer
    // the team and match commands.
    if (g.style & GameStyleTeamMatch) hasTeamMatch = TRUE;
    if (g.style & GameStyleMultiGame) hasMultiGameMatch = TRUE;
    std::string cell;
    if (field == FieldRound) {
        // A game that belongs to different rounds for its two players has no single number and
        // shows "xx". A bye shows the round of its one player.
        LOGICAL same = g.player1 < 0 || g.player2 < 0 || g.round1 == g.round2;
        cell = same ? TwoDigitRound(LowerRound(g)) : "xx";
    } else if (field == FieldBoard) {
        f.justification = JustifyRight;
        if (g.board >= 1) cell = BoardText(g.board);
    } else if (field == FieldScore1 || field == FieldScore2) {
        cell = ScoreText(number, g, field == FieldScore1);
    } else {
        cell = PlayerText(number, g, field, FirstSideField(field));
    }
    CopyBounded(text, TableTextSize, cell.c_str());
    return CellData;
}

double GameList::HBorder(long col, char* text, JSTATE& j) {
    j = JustifyCentre;
    text[0] = 0;
    long field = FieldOf(col);
    if (field < 0) return 0;
    const char* header = GameFields[field].header;
    if (field == FieldScore1 || field == FieldScore2) header = "";
    // In a window of all rounds the sides follow the pairing numbers, not the colours, so the
    // headings "White" and "Black" would be wrong.
    if (allRounds && field == FieldPlayer1) header = "Player 1";
    if (allRounds && field == FieldPlayer2) header = "Player 2";
    CopyBounded(text, TableTextSize, header);
    return HColumnWidth(col);
}

double GameList::HColumnWidth(long col) {
    long field = FieldOf(col);
    if (field < 0 || col >= GameFieldCount) return 0;
    // The width is stored only once the line height is known. Until then an estimate is returned
    // and worked out again on the next call.
    if (columnWidths[col] <= 0 && LineHeight() > 0)
        columnWidths[col] = ComputeFieldWidth(GameFields[field].width, GameFields[field].reference);
    return columnWidths[col] > 0 ? columnWidths[col] : ComputeFieldWidth(GameFields[field].width, 'o');
}

// ---------------------------------------------------------------- export

long GameList::ExportCountFields(LOGICAL) {
    return StyleFieldsCount(layout);
}

void GameList::ExportColumnHeader(long col, char* text, CELLFORMAT& f) {
    long field = FieldOf(col);
    // Uses the field name, which differs for each field, where the window heading "Scr" stands for
    // both scores.
    CopyBounded(text, ExportTextSize, field >= 0 ? GameFields[field].name : "");
    f.width = field >= 0 ? GameFields[field].width : 0;
    f.widthChar = field >= 0 ? GameFields[field].reference : 'o';
}

void GameList::ExportCellContents(long row, long col, char* text, double& value, TEXPORTFIELD& kind,
                                  CELLFORMAT& f) {
    char cell[TableTextSize];
    // The cell is taken from Content, so the export agrees with the window. Each field goes out as
    // text, numbers included, and value stays 0.
    Content(row, col, cell, f);
    CopyBounded(text, ExportTextSize, cell);
    value = 0;
    kind = ExportText;
}

// ---------------------------------------------------------------- the document

void GameList::FinalPrep() {
    EHybridDocument::FinalPrep();
    // Leaves the first filling of the window to Idle.
    stale = TRUE;
}

void GameList::OnActivation() {
    SetCurrentTourney(tournament);
    CurrentGameList = this;
    EHybridDocument::OnActivation();
}

LOGICAL GameList::ToolbarSpecs(const TOOLBARITEM** tools, const char** name) {
    *tools = GameTools;
    *name = "ZLVGameListDoc";
    return TRUE;
}

LOGICAL GameList::DoToolBar(long code) {
    switch (code) {
    case 1:
        DoPrint();
        break;
    case 2:
        DoSelectAll();
        break;
    case 3:
        // The tournament is brought forward only if it is also a document window; otherwise the
        // cast gives null and nothing happens.
        if (auto* sectionsWindow = dynamic_cast<EDocument*>(tournament)) sectionsWindow->Select();
        break;
    case 4:
        DoChangeLayout();
        break;
    case 5:
        DoExport();
        break;
    case 6:
        // Refresh only asks for a rebuild, which the next Idle carries out.
        stale = TRUE;
        break;
    default:
        break;
    }
    return TRUE;
}

// The menu is allocated here and passed to the caller. Commands that act on rows are enabled only
// when something is selected.
EPopupMenu* GameList::DoContextualMenu(EPOINT) {
    auto* menu = new EPopupMenu;
    LOGICAL any = Selected() > 0 ? TRUE : FALSE;
    menu->AddItem("Select All", CmdSelectAll, TRUE);
    menu->AddItem("Export", CmdExport, any);
    menu->AddItem(nullptr, 0, FALSE);
    menu->AddItem("Print", CmdPrint, TRUE);
    menu->AddItem("Print Team Results Sheets", CmdTeamScoresheets, hasTeamMatch);
    menu->AddItem(nullptr, 0, FALSE);
    menu->AddItem("Clear Results", CmdClearResults, any);
    menu->AddItem("Correct the Players", CmdCorrectPairings, any);
    menu->AddItem("Change Board Number", CmdChangeBoardNumber, any);
    menu->AddItem(nullptr, 0, FALSE);
    menu->AddItem("Delete", CmdClear, any);
    menu->AddItem(nullptr, 0, FALSE);
    menu->AddItem("Show Open", CmdShowOpenGames, TRUE);
    menu->AddItem("Show All", CmdShowAllGames, TRUE);
    return menu;
}

void GameList::AdjustSpecialMenus() {
    // Set before the inherited call, so that code reached from there already finds this window and
    // its tournament as the current ones.
    CurrentGameList = this;
    SetCurrentTourney(tournament);
    EDocument::AdjustSpecialMenus();
    LOGICAL any = Selected() > 0 ? TRUE : FALSE;
    for (long code : {CmdShowOpenGames, CmdShowAllGames, CmdShowFIDEGames})
        PairingsAppl::Offer(code, TRUE);
    for (long code : {CmdEnterResults, CmdCorrectColors, CmdCorrectPairings, CmdChangeBoardNumber,
                      CmdClearResults, CmdMarkFIDERatable, CmdClearFIDERatable})
        PairingsAppl::Offer(code, any);
    PairingsAppl::Offer(CmdSplitPairings, Selected() == 1 ? TRUE : FALSE);
    PairingsAppl::Offer(CmdTeamScoresheets, hasTeamMatch);
    for (long code : {CmdProperties, CmdSave, CmdSaveAs})
        PairingsAppl::Offer(code, TRUE);
    // The titles name the tournament because saving from this window saves that, not the list.
    SetMenuItemTitle(CmdSave, "Save Tournament");
    SetMenuItemTitle(CmdSaveAs, "Save Tournament As...");
    for (long code : {CmdFind, CmdFindNext, CmdReplace})
        PairingsAppl::Offer(code, FALSE);
    SetMenuItem(CmdKeepOpen, nullptr, TRUE, KeepOpen());
    PairingsAppl::Offer(CmdChangeLayout, TRUE);
    // The title names what the command will do next, so it changes with the present state.
    SetMenuItemTitle(CmdShowExpandedMatches,
                     hasMultiGameMatch && expandMatches ? "Show Pairings" : "Show Expanded Matches");
    PairingsAppl::Offer(CmdShowExpandedMatches, hasMultiGameMatch);
}

void GameList::AdjustStandardMenus() {
    SetMenuItemTitle(CmdExport, "Export...");
    for (long code : {CmdPrint, CmdSaveAs, CmdSave, CmdExport, CmdSelectAll})
        SetMenuItemEnabled(code, TRUE);
    SetMenuItemEnabled(CmdUndo, CanUndo());
    for (long code : {CmdPaste, CmdCut})
        SetMenuItemEnabled(code, FALSE);
    LOGICAL any = Selected() > 0 ? TRUE : FALSE;
    SetMenuItemEnabled(CmdCopy, any);
    SetMenuItemEnabled(CmdClear, any);
}

LOGICAL GameList::HelpIDs(long& id, const char*& anchor) {
    id = 120;
    anchor = "gameswindows";
    return TRUE;
}

// The list has no data of its own to save, so this and the undo methods below hand the request to
// the tournament.
LOGICAL GameList::DoSave() {
    return tournament->DoSave();
}

LOGICAL GameList::DoSaveAs() {
    return tournament->DoSaveAs();
}

LOGICAL GameList::DoExport() {
    return Export("Export Games");
}

LOGICAL GameList::DoChangeLayout() {
    long edited[LayoutWords];
    // The dialog edits a copy, so cancelling leaves the window's layout as it was.
    std::copy(layout, layout + LayoutWords, edited);
    GameLayoutDialogClass dialog(edited, "Game Window Layout");
    if (!dialog.Process()) return FALSE;
    HandleNewFormat(edited, dialog.MakeStandard());
    return TRUE;
}

void GameList::DoProperties() {
    char titleText[WindowTitleSize];
    GetTitle(titleText);
    ShowProperties(titleText, "Game List", "");
}

void GameList::DoUndo() {
    tournament->DoUndo();
}

void GameList::DoRedo() {
    tournament->DoRedo();
}

LOGICAL GameList::GetUndoCode(char* name) {
    return tournament->GetUndoCode(name);
}

LOGICAL GameList::GetRedoCode(char* name) {
    return tournament->GetRedoCode(name);
}

LOGICAL GameList::CanUndo() {
    return tournament->CanUndo();
}

LOGICAL GameList::CanRedo() {
    return tournament->CanRedo();
}

// ---------------------------------------------------------------- notices

const TOURNEYNOTICE* GameList::OwnNotice(long, void* data) const {
    // Filters out notices about other tournaments. The data must be a TOURNEYNOTICE or null, so
    // NoticeUndoRedo, whose data is compared with the tournament itself, must not come through
    // here.
    auto* notice = static_cast<const TOURNEYNOTICE*>(data);
    return notice && notice->tournament == tournament ? notice : nullptr;
}

void GameList::RedrawGame(short game) {
    if (!ScrollView()) return;
    for (long row = 0; row < Count(); ++row)
        if (GetItemLookup(row) == game) DrawSingleRow(row);
}

// Most notices only set a flag for Idle. Except when the window closes itself, each one is also
// passed to the base class at the end.
void GameList::DoSpecialFunction(long code, void* data) {
    switch (code) {
    case NoticePairings:
        if (const TOURNEYNOTICE* n = OwnNotice(code, data); n && sectionMode) {
            long recorded = 0;
            if (sections.IsInSectionList(n->value, recorded) < 0) break;
            // A window of every round hears of every round of its sections.
            if (allRounds || recorded == n->round || recorded == -n->round ||
                (n->round == -1 && recorded < 0))
                stale = TRUE;
        }
        break;
    case NoticeGame:
        if (const TOURNEYNOTICE* n = OwnNotice(code, data)) {
            // The row is redrawn at once because its place is unchanged. The flag matters for the
            // open-games filter, where a new result can remove the row.
            RedrawGame(n->value);
            gameChanged = TRUE;
        }
        break;
    case NoticePlayerGames:
        if (const TOURNEYNOTICE* n = OwnNotice(code, data); n && !sectionMode) {
            long ignored;
            if (sections.IsInSectionList(n->value, ignored) >= 0) stale = TRUE;
        }
        break;
    case NoticeUndoRedo:
        if (data == tournament) SetMenusChanged(TRUE);
        break;
    case NoticeScores:
        // Names may show their players' scores, and the scores were written quietly.
        if (OwnNotice(code, data) && ScrollView()) InvalidateAll();
        break;
    case NoticeCloseGameLists:
        if (!KeepOpen()) {
            // The base class gets the notice before the window goes away. The return then keeps
            // this method from using the object after DoGoAway.
            EHybridDocument::DoSpecialFunction(code, data);
            DoGoAway();
            return;
        }
        break;
    case NoticeBoard:
        if (OwnNotice(code, data)) needsResort = TRUE;
        break;
    case NoticePrintGameLists:
        PrintWindow();
        break;
    case NoticeAdjustMenus:
        PairingsAppl::Offer(CmdCloseGameLists, TRUE);
        PairingsAppl::Offer(CmdPrintAllGameLists, TRUE);
        PairingsAppl::Offer(CmdEMailPairings, TRUE);
        break;
    case NoticeGameStandardLayout:
        ResetLayout(GLStandardLayout, TRUE);
        break;
    case NoticeIdle:
        Idle();
        break;
    default:
        break;
    }
    EHybridDocument::DoSpecialFunction(code, data);
}

// Does the heaviest work asked for and skips the rest: a rebuild makes a filter update or a new
// sort needless.
void GameList::Idle() {
    if (stale) {
        Regenerate();
        ResetBounds();
        InvalidateAll();
    } else if (gameChanged && filter == FilterOpen) {
        UpdateInfo();
        ResetBounds();
        InvalidateAll();
    } else if (needsResort) {
        Reorder();
    }
    // The list may have become shorter, so the wanted row is limited to the last one. Regenerate
    // sets this request itself, which is why it is handled after the rebuild.
    if (restoreFocus && Count() > 0 && ScrollView())
        ChangeFocus(std::min(focusRow, Count() - 1), FocusColumn(), FALSE);
    // All requests are dropped, including a focus that could not be set because the list is empty
    // or has no view.
    restoreFocus = FALSE;
    gameChanged = FALSE;
    needsResort = FALSE;
    stale = FALSE;
}

// ---------------------------------------------------------------- opening

namespace {

GameList* NewGameList(Tournament& t) {
    auto* window = new GameList(&t);
    return window;
}

} // namespace

void ListGames(Tournament& t, LOGICAL separate, LOGICAL currentRound) {
    std::vector<long> records = t.SelectedSectionRecords();
    if (records.empty()) {
        ShowAlert(SelectSectionsForGamesText);
        return;
    }
    // Covers the round counts that may be raised below when the user confirms rounds paired by
    // hand.
    UndoOperation operation(t, "Round Correction");
    long round = 0;
    if (!currentRound) {
        SECTION first;
        // Offers the first section as the pattern, and the answer gives the round and whether to
        // use separate windows. Cancelling ends the command before a window exists.
        if (!t.GetSection(records[0], &first) || !PreListDialog(first, round, separate)) return;
    }
    GameList* window = nullptr;
    for (long record : records) {
        SECTION s;
        if (!t.GetSection(record, &s)) continue;
        long listed = currentRound ? s.roundsPaired : round;
        if (!currentRound && listed > s.roundsPaired) {
            char question[160];
            char title[sizeof s.title];
            std::snprintf(question, sizeof question, PairedManuallyText, static_cast<int>(listed),
                          s.GetLongTitle(title));
            // A yes raises the section's paired rounds to the listed one and announces the change.
            // A no leaves the section alone, but the round is listed in either case.
            if (YesNoBox(question, TRUE)) {
                // Saved first, because the announcement needs the old count after the field has
                // been overwritten.
                long old = s.roundsPaired;
                s.roundsPaired = static_cast<int16_t>(listed);
                t.PutSection(record, &s);
                t.PairingChange(s.id, listed, old);
            }
        }
        if (!window || separate) {
            // The window just finished is shown before the pointer moves to the next one. The last
            // is shown after the loop, and a section that cannot be read opens none.
            if (window) window->Select();
            window = NewGameList(t);
        }
        window->ExtractList(s.id, listed, currentRound, FALSE);
    }
    if (window) window->Select();
}

void ListPlayerGames(Tournament& t, const std::vector<long>& players) {
    if (players.empty()) return;
    GameList* window = NewGameList(t);
    // All players share one window, so a game between two of them is listed once.
    for (long player : players)
        window->ExtractList(static_cast<short>(player));
    window->BuildIndividualTitle();
    window->Select();
}

void ListGamesRR(Tournament& t) {
    std::vector<long> records = t.SelectedSectionRecords();
    if (records.empty()) {
        ShowAlert(SelectSectionsForGamesText);
        return;
    }
    for (long record : records) {
        SECTION s;
        if (!t.GetSection(record, &s)) continue;
        // Each section gets a window of its own, as pairing numbers are compared across the whole
        // list when it is sorted.
        GameList* window = NewGameList(t);
        window->ExtractAllGames(s.id);
        window->Select();
    }
}

// Moves both players from one game record to another. The game records themselves are not changed
// here.
void ChangeGame(Tournament& t, short game, short newGame) {
    GAME g;
    if (!t.GetGame(game, &g)) return;
    struct Side {
        short player, round;
    };
    for (Side side : {Side{g.player1, g.round1}, Side{g.player2, g.round2}}) {
        INDIVIDUAL p;
        // A side is changed only if the player's entry for that round still names the old game, so
        // an entry that already points elsewhere is kept.
        if (side.player < 0 || !t.GetIndividual(side.player, &p) || p.Game(side.round) != game) continue;
        // Rounds count from 1 and the array from 0, so round 3 is games[2].
        p.games[side.round - 1] = newGame;
        t.PutIndividual(side.player, &p, PutsGames);
        t.PairingChange(p.section, side.round, side.round);
    }
}
