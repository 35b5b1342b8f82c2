// Standings: the tie-break values of a section's working set, the standings order and
// the places written into the player records, and the report block's tie-break
// columns. Opponents are found by identity: a working-set position counts only when
// it lies inside the list and the entry there is that very player.
#include "pairing/Standings.h"

#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "base/Sorting.h"
#include "pairing/TieBreaks.h"
#include "model/Tournament.h"

#include <vector>

namespace {

// Extracts a section's players, ranks them and writes their places and report values into the
// tournament. The active codes and the value rows sit in the tournament's TieBreakRows, which the
// sweep fills and both the sorters and the report columns read. The codes must therefore be set,
// or emptied, before a sort, and the sort must be done before places are numbered. For a team
// section the teams come first and the board members second, and the members' computation then
// takes over the same rows.
constexpr long StorePlaceFlags = 65; // whole record with undo, player and scores notices

// The working-set row of a player of the list, or -1 when the list does not hold it.
long ListedRow(const EXTRACTINFO* list, long n, const INDIVIDUAL& player, long record) {
    // The range is tested before the entry is read, since a position may come from another
    // extraction. A position of 3 counts only if entry 3 names this record.
    long row = player.workPosition;
    return row >= 0 && row < n && list[row].player == record ? row : -1;
}

// The opponent's side of a game as the sweep reads it.
void ReadRound(Tournament& t, const EXTRACTINFO* list, long n, long record, short link, LOGICAL teamMode,
               RatingFunction rating, TIEBREAKROUND& round) {
    // An early return leaves the remaining fields at their defaults, so a link whose game cannot
    // be read still has gameLink set but not hasGame.
    round = TIEBREAKROUND();
    if (link < 0) return;
    round.gameLink = TRUE;
    GAME game;
    if (!t.GetGame(link, &game)) return;
    round.hasGame = TRUE;
    LOGICAL side1 = game.player1 == record ? TRUE : FALSE;
    t.GameCredit(link, side1, round.credit);
    round.played = game.IsPlayed();
    // A nonzero white gives player1 the white pieces. With white 1, side 1 compares true with true
    // and is not black, while side 2 compares true with false and is black.
    round.black = (game.white != 0) != (side1 != 0) ? TRUE : FALSE;
    short opponent = side1 ? game.player2 : game.player1;
    INDIVIDUAL other;
    // The rating is taken even when the opponent is not in the list. Only the row is then -1, so
    // he adds to the rating average but not to the opponent-score sums.
    if (opponent >= 0 && t.GetIndividual(opponent, &other)) {
        round.opponentRating = rating(&other);
        round.opponentRow = ListedRow(list, n, other, opponent);
    }
    if (teamMode) {
        LOGICAL unused = FALSE;
        round.gamePoints = t.GamePoints(link, side1, unused);
    }
}

REPORTBREAKS ReportBreaks(const TieBreakRows& rows, const double* row) {
    REPORTBREAKS breaks;
    const short* order = rows.Order();
    // Only the first four active codes have report columns, and a 0 code ends them early. A player
    // without a row reports 0 for each active code.
    for (int i = 0; i < 4 && order[i]; ++i)
        breaks.value[i] = ReportBreakValue(row ? row[order[i]] : 0);
    return breaks;
}

// Both players of two working-set entries of the tournament (data).
struct EntryPlayers {
    const Tournament& t;
    INDIVIDUAL a, b;
    EntryPlayers(void* x, void* y, void* data) : t(*static_cast<const Tournament*>(data)) {
        t.GetIndividual(static_cast<EXTRACTINFO*>(x)->player, &a);
        t.GetIndividual(static_cast<EXTRACTINFO*>(y)->player, &b);
    }
};

int PairingNumberOrder(const INDIVIDUAL& a, const INDIVIDUAL& b) {
    return a.pairingNumber < b.pairingNumber ? -1 : a.pairingNumber > b.pairingNumber ? 1 : 0;
}

} // namespace

int TieBreakCompare(const Tournament& t, const INDIVIDUAL* a, const INDIVIDUAL* b) {
    // A player without a row compares as if each of his values were zero.
    static const double none[TieBreakSlots] = {};
    const TieBreakRows& rows = t.TieBreaks();
    const double* rowA = rows.Row(a);
    const double* rowB = rows.Row(b);
    return CompareTieBreakRows(rows.Order(), a->score, rowA ? rowA : none, b->score, rowB ? rowB : none);
}

// The pairing number settles full ties, the lower number first, so the order does not depend on
// how the list stood before the sort.
int TieBreakSorter(void* x, void* y, void* data) {
    EntryPlayers p(x, y, data);
    int order = TieBreakCompare(p.t, &p.a, &p.b);
    return order ? order : PairingNumberOrder(p.a, p.b);
}

// Scores are compared only between players GroupSorter does not separate, so each of its groups is
// in standings order within itself.
int ClassTieBreakSorter(void* x, void* y, void* data) {
    EntryPlayers p(x, y, data);
    int order = GroupSorter(&p.a, &p.b, nullptr);
    if (!order) order = TieBreakCompare(p.t, &p.a, &p.b);
    return order ? order : PairingNumberOrder(p.a, p.b);
}

// The board comes first, so the members of one board form an unbroken run. SetBoardStandings
// relies on this when it restarts its count at a change of board.
int BoardTieBreakSorter(void* x, void* y, void* data) {
    EntryPlayers p(x, y, data);
    // A team member's pairing-number field holds its board.
    int order = PairingNumberOrder(p.a, p.b);
    return order ? order : TieBreakCompare(p.t, &p.a, &p.b);
}

void ComputeTieBreaks(Tournament& t, const SECTION& section, EXTRACTINFO* list, long n, long rounds,
                      LOGICAL restricted, LOGICAL teamMode) {
    const TOURNEYBASEINFO& info = t.BaseInfo();
    TieBreakRows& rows = t.TieBreaks();
    ChooseTieBreakOrder(info.tieBreaks, (info.flags & 0x01) != 0, restricted, teamMode, rows.Order());
    // The opponents' ratings as this section shows them.
    RatingFunction rating = RatingRulesOf(section).forLists;
    TIEBREAKSETUP setup;
    // Kept within 0 to TieBreakRounds, because it bounds the index into each player's round array
    // below.
    setup.rounds = rounds < 0 ? 0 : rounds > TieBreakRounds ? TieBreakRounds : rounds;
    setup.teamMode = teamMode;
    // Credits are in half points, so a single game is worth at most 2. The lower limit of 1
    // matters because the sweep divides by this value.
    setup.maxGamePoints = teamMode ? t.MaximumGamePoints() : 2;
    if (setup.maxGamePoints < 1) setup.maxGamePoints = 1;
    // Half of what a round can bring, in half points: a maximum of 8 gives 4, a match of 2 games
    // gives 2, and a single game gives 1.
    if (teamMode && section.PairOnGamePoints())
        setup.unplayedCredit = setup.maxGamePoints / 2;
    else if (section.IsMultiGame())
        setup.unplayedCredit = section.gamesPerMatch;
    else
        setup.unplayedCredit = 1;

    std::vector<TIEBREAKPLAYER> listed(static_cast<size_t>(n > 0 ? n : 0));
    for (long i = 0; i < n; ++i) {
        INDIVIDUAL player;
        // A skipped player keeps his empty entry, so entry i still belongs to list[i] and the
        // opponents' row numbers stay right.
        if (!t.GetIndividual(list[i].player, &player)) continue;
        listed[i].score = player.score;
        long paired = t.RoundsPaired(player.section);
        for (long k = 0; k < setup.rounds; ++k)
            ReadRound(t, list, n, list[i].player, t.CountedGame(player, k + 1, paired), teamMode, rating,
                      listed[i].round[k]);
    }
    rows.Reset(list, n);
    SweepTieBreaks(listed.data(), n, setup, rows.Table());
}

void SetStandings(Tournament& t, short sectionID, long rounds, long withTieBreaks, long restricted,
                  long storePlace) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return;
    t.ExtractSection(sectionID, FALSE, TRUE);
    // Scores are brought up to date first, because both the tie-break computation and the sort
    // read them from the player records.
    t.UpdateScoresAndColors(WorkingSectionID, rounds);
    EXTRACTINFO* list = t.WorkingSet();
    long n = t.WorkingSetCount();
    // Without tie-breaks the order is emptied. Codes left from an earlier computation would
    // otherwise still decide between equal scores.
    if (withTieBreaks == 1)
        ComputeTieBreaks(t, section, list, n, rounds, restricted == 1 ? TRUE : FALSE,
                         section.IsTeamSection());
    else
        t.TieBreaks().Order()[0] = 0;
    // The sort has to wait for the sweep, which finds opponents by their position in the list as
    // extracted.
    SortArray(list, n, sizeof(EXTRACTINFO), TieBreakSorter, &t);
    t.AdjustReportBlock();
    for (long i = 0; i < n; ++i) {
        INDIVIDUAL player;
        if (!t.GetIndividual(list[i].player, &player)) continue;
        t.ReportAddTieBreaks(static_cast<short>(list[i].player),
                             ReportBreaks(t.TieBreaks(), t.TieBreaks().Row(&player)));
        // Lines count from 1 and follow the position, so tied players get different numbers, and a
        // record that cannot be read still uses one up.
        player.lineNumber = static_cast<int16_t>(i + 1);
        // A place already stored is no change: a report that finds every place where it
        // was leaves the tournament as it was saved.
        LOGICAL newPlace = storePlace == 1 && player.standing != i + 1 ? TRUE : FALSE;
        if (newPlace) player.standing = static_cast<int16_t>(i + 1);
        // The line number is written in either case. Only a changed place takes the flags that
        // make it an undoable change.
        t.PutIndividual(list[i].player, &player, newPlace ? StorePlaceFlags : PutsQuiet);
    }
}

void SetBoardStandings(Tournament& t, short sectionID, LOGICAL withTieBreaks, long rounds) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return;
    // Works on the team section SetStandings has just ordered, so it must run after it.
    t.ExtractIndividualResults(MaxRounds);
    EXTRACTINFO* list = t.MemberSet();
    long n = t.MemberSetCount();
    // Members are computed as single players: team mode is off, so a game is worth 2 half points
    // and team-only codes are left out.
    if (withTieBreaks)
        ComputeTieBreaks(t, section, list, n, rounds, FALSE, FALSE);
    else
        t.TieBreaks().Order()[0] = 0;
    SortArray(list, n, sizeof(EXTRACTINFO), BoardTieBreakSorter, &t);
    t.AdjustReportBlock();
    long standing = 0, board = -1;
    for (long i = 0; i < n; ++i) {
        INDIVIDUAL member;
        if (!t.GetIndividual(list[i].player, &member)) continue;
        // Places restart at 1 on each board: sorted boards 1, 1, 2 give places 1, 2, 1.
        standing = member.pairingNumber == board ? standing + 1 : 1;
        board = member.pairingNumber;
        t.ReportAddTieBreaks(static_cast<short>(list[i].player),
                             ReportBreaks(t.TieBreaks(), t.TieBreaks().Row(&member)));
        member.standing = static_cast<int16_t>(standing);
        // Unlike in SetStandings, a changed place is stored with the quiet flags too.
        t.PutIndividual(list[i].player, &member, PutsQuiet);
    }
}

void UpdateStandings(Tournament& t, short sectionID) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return;
    LOGICAL withTieBreaks = section.UsesTieBreaks();
    // Stores places as an undoable change, over the rounds paired so far and with the unrestricted
    // code list.
    SetStandings(t, sectionID, section.roundsPaired, withTieBreaks, 0, 1);
    if (section.IsTeamSection()) SetBoardStandings(t, sectionID, withTieBreaks, section.roundsPaired);
}

INDIVIDUAL* GameOpponent(const Tournament& t, const GAME* game, const INDIVIDUAL* player,
                         INDIVIDUAL* opponent) {
    if (!game) return nullptr;
    // A player who is not player1 is taken to be player2, so the game must be one of his own and
    // his recordNumber must be set.
    short other = game->player1 == player->recordNumber ? game->player2 : game->player1;
    return t.GetIndividual(other, opponent);
}
