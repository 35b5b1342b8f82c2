// Board games of team matches: forfeits and byes spread over the boards, played
// matches scored from their boards (plain and weighted), a damaged board count refused,
// and the team members' board standings.
#include "model/Settings.h"
#include "pairing/Standings.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// One team section of a tournament, with helpers to build teams, matches and boards.
struct Scene {
    // The section is added first and then read back to set its board count, because AddSection is
    // not given one here. The weights make the first two boards count 3 and 2 and the rest 1, so a
    // weighted total shows which boards were credited.
    explicit Scene(short type, short boards = 4) {
        long record = t.AddSection("Teams", type);
        SECTION s;
        t.GetSection(record, &s);
        s.maxBoards = boards;
        t.PutSection(record, &s);
        // A copy taken at this point. Tests that later change the stored section, for example its
        // paired rounds, read it again by id and do not update this copy; the helpers use it for
        // the id and the board settings.
        section = s;
        TOURNEYBASEINFO header = t.BaseInfo();
        short weights[12] = {3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        for (int i = 0; i < 12; ++i)
            header.boardWeights[i] = weights[i];
        t.SetBaseInfo(header);
    }

    // Returns the record number of the team. Its members are named after it with numbers from 1,
    // and they belong to no section themselves: they are reachable only through the roster. A team
    // of 0 members is allowed, and the random test makes some.
    short Team(const char* name, int members) {
        short team = static_cast<short>(t.AddPlayer(name, section.id, KindTeam));
        std::vector<BOARDORDER> order;
        for (int i = 0; i < members; ++i) {
            std::string member = std::string(name) + " " + std::to_string(i + 1);
            order.push_back(BOARDORDER{static_cast<short>(t.AddPlayer(member.c_str(), RosterOnlyMember)), i});
        }
        INDIVIDUAL record;
        t.GetIndividual(team, &record);
        // The roster is written through the team's record, so the record is put back afterwards to
        // store what links it to the roster.
        t.RosterPut(&record, order.data(), members);
        t.PutIndividual(team, &record, PutsInformation);
        return team;
    }

    // Adds the match game together with its match records, the first of which directly follows the
    // game, and enters the game in both teams' slots for the round. Board games are not made here;
    // see Boards.
    short Match(short team1, short team2, short result, short round = 1) {
        GAME g{};
        g.player1 = team1;
        g.player2 = team2;
        g.round1 = g.round2 = round;
        g.board = 1;
        g.white = 1;
        g.result = result;
        short n = static_cast<short>(t.AddGameRecord(&g, &section, TRUE));
        for (short team : {team1, team2}) {
            INDIVIDUAL record;
            // In a bye the second team is NoRecord, which has no record to update.
            if (team < 0 || !t.GetIndividual(team, &record)) continue;
            record.games[round - 1] = n;
            t.PutIndividual(team, &record, PutsGames);
        }
        return n;
    }

    // Board games between the teams' members on the first boards, with these results.
    void Boards(short match, short team1, short team2, std::vector<short> results, short round = 1) {
        // Board k + 1 pairs member k of each roster. The games are plain records, reached only
        // through the match's entries; the members' own game slots are left unset, which the test
        // of rebuilt board games relies on.
        for (size_t k = 0; k < results.size(); ++k) {
            GAME g{};
            g.player1 = t.TeamMemberRecord(Record(team1), static_cast<long>(k));
            g.player2 = t.TeamMemberRecord(Record(team2), static_cast<long>(k));
            g.round1 = g.round2 = round;
            g.board = static_cast<int16_t>(k + 1);
            g.white = 1;
            g.result = results[k];
            short n = static_cast<short>(t.NewGameRecord());
            t.PutGame(n, &g, GamePutNew);
            SetBoardGame(match, static_cast<long>(k), n);
        }
    }

    // The match record entry of board k (from 0).
    void SetBoardGame(short match, long k, short game) {
        // A match of many boards spreads over several match records, so the board index is first
        // turned into a record and an entry in it. The record is read, changed in one entry and
        // put back, which keeps the other boards.
        long record;
        int entry;
        MatchEntryPosition(match, k, &record, &entry);
        MATCH m;
        t.GetMatchRecord(static_cast<short>(record), &m);
        m.game[entry] = game;
        t.PutMatchRecord(static_cast<short>(record), &m);
    }

    // A match record that cannot be read counts as an empty board, so callers may ask for any
    // board of the section.
    short BoardGame(short match, long k) {
        long record;
        int entry;
        MatchEntryPosition(match, k, &record, &entry);
        MATCH m;
        return t.GetMatchRecord(static_cast<short>(record), &m) ? m.game[entry] : NoRecord;
    }

    // All calls share one static record, so the pointer is good only until the next call, for this
    // or another Scene. Use it at once and do not hold two results side by side.
    const INDIVIDUAL* Record(short n) {
        static INDIVIDUAL record;
        return t.GetIndividual(n, &record);
    }

    // The match's game points, its board entries and the number of game records.
    std::string Describe(short match) {
        // A short line for failure messages. The count of game records is part of it because a
        // repeated fixing could add games that no board lists, which points and entries alone
        // would not show.
        MATCH head = Head(match);
        std::string out =
            "points " + std::to_string(head.points1) + "/" + std::to_string(head.points2) + ", boards";
        for (long k = 0; k < head.games; ++k)
            out += " " + std::to_string(BoardGame(match, k));
        return out + ", " + std::to_string(t.GameCount()) + " game records";
    }

    // The first match record sits right after the match game. It holds the totals of both sides in
    // half points and the number of boards, also when the board entries continue in further
    // records.
    MATCH Head(short match) {
        MATCH head;
        t.GetMatchRecord(static_cast<short>(match + 1), &head);
        return head;
    }

    RecordingTournament t;
    SECTION section{};
};

} // namespace

// Each case is fixed twice. The first pass must give the listed points and board games, the second
// must leave the whole store as it was. Credit depends on a side having a member on the board, a
// game on both sides having one.
TEST(TeamBoardsTest, AForfeitOrByeGivesEveryBoardTheMatchResultAndASecondFixingChangesNothing) {
    struct Case {
        short type, boards;
        int members1, members2;
        short result;
        bool bye;
        long points1, points2; // half points, weighted 3, 2, 1, 1, ... in a weighted section
        // The smallest of the board count and the two rosters, and 0 for a bye. With 11 boards and
        // rosters of 3 and 11, only 3 games are made, yet team 2 is credited on all 11 boards:
        // weights 3 + 2 + 9 times 1 are 14 points, or 28 half points.
        int boardGames;
    } cases[] = {
        // A team bye: credit on every board, no board games.
        {SectionTeamVTeam, 4, 4, 0, ResultFullBye, true, 8, 0, 0},
        // Board 4 has no opponent; team 2 had nothing to give back.
        {SectionTeamVTeam, 4, 4, 3, ResultForfeitWin, false, 8, 0, 3},
        // Team 2 takes back board 4's credit: it had no member there.
        {SectionTeamVTeam, 4, 4, 3, ResultForfeitLoss, false, 0, 6, 3},
        {SectionTeamVTeam, 4, 4, 2, ResultForfeitWin, false, 8, 0, 2},
        {SectionTeamVTeam, 4, 2, 4, ResultForfeitWin, false, 4, 0, 2},
        // Board games beyond the first match record.
        {SectionTeamVTeam, 6, 6, 6, ResultForfeitWin, false, 12, 0, 6},
        {SectionTeamVTeam, 12, 12, 9, ResultForfeitLoss, false, 0, 18, 9},
        {SectionTeamVTeam, 7, 7, 5, ResultDoubleForfeit, false, 0, 0, 5},
        {SectionTeamVTeam, 7, 7, 6, ResultHalfEach, false, 7, 6, 6},
        {SectionWeightedTeam, 6, 6, 4, ResultForfeitWin, false, 18, 0, 4},
        {SectionWeightedTeam, 11, 3, 11, ResultForfeitLoss, false, 0, 28, 3},
    };
    for (const Case& c : cases) {
        Scene scene(c.type, c.boards);
        RecordingTournament& t = scene.t;
        short team1 = scene.Team("Rooks", c.members1);
        short team2 = c.bye ? NoRecord : scene.Team("Knights", c.members2);
        short match = scene.Match(team1, team2, c.result);
        // Counted after the match and its match records exist, so that the growth measured below
        // is made up of board games alone.
        long stored = t.GameCount();
        t.FixIndividualGames(match, c.result);
        std::string what = std::to_string(c.boards) + " boards, result " + std::to_string(c.result);
        MATCH head = scene.Head(match);
        EXPECT_EQ(head.points1, c.points1) << what;
        EXPECT_EQ(head.points2, c.points2) << what;
        // Runs over all boards of the section, also those past the shorter roster, where no game
        // may be listed.
        for (long k = 0; k < c.boards; ++k) {
            GAME board;
            bool exists = t.GetGame(scene.BoardGame(match, k), &board) != nullptr;
            EXPECT_EQ(exists, k < c.boardGames) << what << ", board " << k + 1;
            if (!exists) continue;
            EXPECT_EQ(board.result, c.result) << what;
            EXPECT_EQ(board.board, k + 1) << what;
            EXPECT_EQ(board.player1, t.TeamMemberRecord(scene.Record(team1), k)) << what;
            EXPECT_EQ(board.player2, t.TeamMemberRecord(scene.Record(team2), k)) << what;
        }
        // Every board game made is listed in the match: none is orphaned.
        EXPECT_EQ(t.GameCount(), stored + c.boardGames) << what;

        // Describe gives a readable difference, and the snapshot catches changes anywhere else in
        // the store. The snapshots are compared inside EXPECT_TRUE so that a failure does not
        // print both of them.
        std::string fixed = scene.Describe(match), stores = t.Snapshot();
        t.FixIndividualGames(match, c.result);
        EXPECT_EQ(scene.Describe(match), fixed) << what;
        EXPECT_TRUE(t.Snapshot() == stores) << what;
    }
}

TEST(TeamBoardsTest, FixingARandomMatchASecondTimeChangesNothing) {
    // Matches of 2 to 12 boards, plain and weighted, between rosters shorter or longer
    // than the boards with withdrawn members, byes, every match result, and board games
    // already on some boards (with gaps, a side missing, or results of their own).
    const short results[] = {ResultNone,     ResultWin,           ResultDraw,
                             ResultLoss,     ResultForfeitWin,    ResultForfeitLoss,
                             ResultHalfEach, ResultDoubleForfeit, ResultFullBye};
    // The fixed seed gives the same 400 trials on each run, so a failing trial number can be
    // repeated. Adding, removing or reordering a call of below changes all the trials after it.
    std::mt19937 random(29);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int trial = 0; trial < 400; ++trial) {
        // Adds 0 to 10 to 2, which covers 2 to 12 boards.
        short boards = static_cast<short>(2 + below(11));
        Scene scene(below(2) ? SectionWeightedTeam : SectionTeamVTeam, boards);
        RecordingTournament& t = scene.t;
        TOURNEYBASEINFO header = t.BaseInfo();
        for (auto& weight : header.boardWeights)
            weight = static_cast<uint8_t>(1 + below(100));
        t.SetBaseInfo(header);
        bool bye = below(6) == 0;
        // From 0 members to two more than there are boards, so that a roster may be empty, too
        // short, exact or too long.
        short team1 = scene.Team("Rooks", below(boards + 3));
        short team2 = bye ? NoRecord : scene.Team("Knights", below(boards + 3));
        for (short team : {team1, team2}) {
            if (team < 0) continue;
            INDIVIDUAL record;
            t.GetIndividual(team, &record);
            for (long k = 0, n = t.RosterCount(&record); k < n; ++k) {
                // Skips four members in five; the remaining one is marked as withdrawn.
                if (below(5)) continue;
                INDIVIDUAL member;
                short number = t.TeamMemberRecord(&record, k);
                t.GetIndividual(number, &member);
                member.status = 1;
                t.PutIndividual(number, &member, PutsStatus);
            }
        }
        // Draws from all nine results whether or not there is an opponent, so a bye may carry a
        // win and a real match a full bye.
        short match = scene.Match(team1, team2, results[below(9)]);
        if (!bye && below(2)) {
            for (long k = 0; k < boards; ++k) {
                // Leaves about one board in three empty, which produces the gaps, including a
                // missing first board.
                if (below(3) == 0) continue;
                GAME g{};
                g.player1 = below(6) ? t.TeamMemberRecord(scene.Record(team1), k) : NoRecord;
                g.player2 = below(6) ? t.TeamMemberRecord(scene.Record(team2), k) : NoRecord;
                g.round1 = g.round2 = 1;
                g.board = static_cast<int16_t>(k + 1);
                g.white = 1;
                // The last entry of the table, the full bye, is left out for single boards.
                g.result = results[below(8)];
                short n = static_cast<short>(t.NewGameRecord());
                t.PutGame(n, &g, GamePutNew);
                scene.SetBoardGame(match, k, n);
            }
        }
        std::string what = "trial " + std::to_string(trial) + ", " + std::to_string(boards) + " boards";
        // Records from this number on were made by the fixing. Each must be found among the
        // entries of the match, or it would be a game nobody can reach.
        long before = t.GameCount();
        GAME game;
        t.GetGame(match, &game);
        t.FixIndividualGames(match, game.result);

        // Every board game made is listed in the match.
        std::set<short> listed;
        for (long k = 0; k < boards; ++k)
            listed.insert(scene.BoardGame(match, k));
        for (long n = before; n < t.GameCount(); ++n)
            EXPECT_EQ(listed.count(static_cast<short>(n)), 1u) << what << ", game " << n;

        std::string fixed = scene.Describe(match), stores = t.Snapshot();
        // The first pass may have replaced the result of the match with the one its boards give.
        // Passing the old result again would test a different call, so it is read anew.
        t.GetGame(match, &game);
        t.FixIndividualGames(match, game.result);
        EXPECT_EQ(scene.Describe(match), fixed) << what;
        EXPECT_TRUE(t.Snapshot() == stores) << what;
    }
}

// Both matches are stored as wins and fixed as wins, so the draw of the plain section can come
// only from the boards. The same three board results give 3 to 3 unweighted and 8 to 4 weighted.
// Board 4 has members but no game and adds nothing to either side.
TEST(TeamBoardsTest, APlayedMatchTakesItsResultFromTheBoards) {
    struct Case {
        short type;
        long points1, points2;
        short result;
    } cases[] = {
        {SectionTeamVTeam, 3, 3, ResultDraw},   // 2 + 1 + 0 against 0 + 1 + 2
        {SectionWeightedTeam, 8, 4, ResultWin}, // weights 3, 2, 1: 6 + 2 + 0 against 0 + 2 + 2
    };
    for (const Case& c : cases) {
        Scene scene(c.type);
        RecordingTournament& t = scene.t;
        short team1 = scene.Team("Rooks", 4), team2 = scene.Team("Knights", 4);
        short match = scene.Match(team1, team2, ResultWin);
        scene.Boards(match, team1, team2, {ResultWin, ResultDraw, ResultLoss});
        t.FixIndividualGames(match, ResultWin);
        EXPECT_EQ(scene.Head(match).points1, c.points1);
        EXPECT_EQ(scene.Head(match).points2, c.points2);
        GAME game;
        t.GetGame(match, &game);
        EXPECT_EQ(game.result, c.result);
    }
}

TEST(TeamBoardsTest, APlayedMatchWithoutItsFirstBoardOrWithADamagedCountIsLeftAlone) {
    Scene scene(SectionTeamVTeam);
    RecordingTournament& t = scene.t;
    short team1 = scene.Team("Rooks", 4), team2 = scene.Team("Knights", 4);
    short match = scene.Match(team1, team2, ResultNone);
    // No board has a game yet, so a played result has nothing to be scored from and the store must
    // stay as it is.
    std::string before = t.Snapshot();
    t.FixIndividualGames(match, ResultWin);
    EXPECT_EQ(t.Snapshot(), before);

    MATCH head = scene.Head(match);
    head.games = 400; // names match records far beyond the store
    t.PutMatchRecord(static_cast<short>(match + 1), &head);
    GAME game;
    t.GetGame(match, &game);
    // A forfeit needs no board games and would normally be spread over the boards, so here only
    // the damaged count can stop it. The result is stored before the snapshot is taken, which
    // leaves FixIndividualGames as the only possible cause of a difference.
    game.result = ResultForfeitWin;
    t.PutGame(match, &game, GamePutResult);
    before = t.Snapshot();
    t.FixIndividualGames(match, ResultForfeitWin);
    EXPECT_EQ(t.Snapshot(), before);
}

// Board standings rank the members against others on the same board. The members end up with their
// board as pairing number and with half points as score: 2 for the win on board 1, 1 each for the
// draw on board 2.
TEST(TeamBoardsTest, MembersAreRankedBoardByBoardWithTheirBoardPoints) {
    Scene scene(SectionTeamVTeam);
    RecordingTournament& t = scene.t;
    short team1 = scene.Team("Rooks", 2), team2 = scene.Team("Knights", 2);
    short match = scene.Match(team1, team2, ResultWin);
    scene.Boards(match, team1, team2, {ResultWin, ResultDraw});
    SECTION s;
    t.GetSectionByID(scene.section.id, &s);
    s.roundsPaired = 1;
    t.PutSection(t.SectionRecordFromID(scene.section.id), &s);
    // The teams are ranked first and their members after them, both through round 1.
    SetStandings(t, scene.section.id, 1, 0, 0, 0);
    SetBoardStandings(t, scene.section.id, FALSE, 1);

    struct Expected {
        short team;
        long member;
        // A standing of 0 means that the place is not checked in the loop, because the tie on
        // board 2 leaves the order open. Both places are compared together at the end.
        short board, standing, score;
        long boardPoints;
    } expected[] = {
        {team1, 0, 1, 1, 2, 2},
        {team2, 0, 1, 2, 0, 0},
        {team1, 1, 2, 0, 1, 1}, // board 2 is a tie: places 1 and 2 in some order
        {team2, 1, 2, 0, 1, 1},
    };
    std::vector<int> boardTwoPlaces;
    for (const Expected& e : expected) {
        short record = t.TeamMemberRecord(scene.Record(e.team), e.member);
        INDIVIDUAL member;
        ASSERT_TRUE(t.GetIndividual(record, &member));
        if (e.board == 2) boardTwoPlaces.push_back(member.standing);
        EXPECT_EQ(member.pairingNumber, e.board) << member.base.name;
        EXPECT_EQ(member.score, e.score) << member.base.name;
        if (e.standing) {
            EXPECT_EQ(member.standing, e.standing) << member.base.name;
        }
        // No expected value is negative, so a call that leaves the variable unset shows up as -1.
        long points = -1;
        t.ReportGetBoardPoints(record, points);
        EXPECT_EQ(points, e.boardPoints) << member.base.name;
    }
    // Sorted because either member may come first; what matters is that places 1 and 2 are both
    // given out once.
    std::sort(boardTwoPlaces.begin(), boardTwoPlaces.end());
    EXPECT_EQ(boardTwoPlaces, (std::vector<int>{1, 2})) << "places restart at 1 on each board";
}

TEST(TeamBoardsTest, AForfeitEnteredForATeamMatchReachesItsBoards) {
    Scene scene(SectionTeamVTeam);
    RecordingTournament& t = scene.t;
    short team1 = scene.Team("Rooks", 2), team2 = scene.Team("Knights", 2);
    short match = scene.Match(team1, team2, ResultNone);
    // Entering the result is enough: the boards follow without a separate call of
    // FixIndividualGames. Two members a side at 2 half points each give the winner 4, although the
    // section has four boards.
    t.ResetResult(match, ResultForfeitLoss);
    MATCH head = scene.Head(match);
    EXPECT_EQ(head.points1, 0);
    EXPECT_EQ(head.points2, 4);
    for (int k = 0; k < 2; ++k) {
        GAME board;
        ASSERT_TRUE(t.GetGame(head.game[k], &board));
        EXPECT_EQ(board.result, ResultForfeitLoss);
    }
}

TEST(TeamBoardsTest, ScoresOfATeamSectionRebuildTheMembersBoardGames) {
    Scene scene(SectionTeamVTeam);
    RecordingTournament& t = scene.t;
    short team1 = scene.Team("Rooks", 2), team2 = scene.Team("Knights", 2);
    short match = scene.Match(team1, team2, ResultWin);
    scene.Boards(match, team1, team2, {ResultWin, ResultWin});
    // Only the match entries name the board games at this point. The update has to carry them over
    // to the members, so that member 2 of the Rooks has the game of board 2 in round 1 and its 2
    // half points.
    t.UpdateScoresAndColors(scene.section.id, 1);
    INDIVIDUAL member;
    t.GetIndividual(t.TeamMemberRecord(scene.Record(team1), 1), &member);
    EXPECT_EQ(member.score, 2);
    EXPECT_EQ(member.Game(1), scene.Head(match).game[1]);
    // Two members from each of the two teams.
    EXPECT_EQ(t.MemberSetCount(), 4);
}

namespace {

// What team and board standings leave behind for one team or member.
struct Ranked {
    int standing, line, score, number;
    long boardPoints;
    std::vector<int> report;
    // Compares all the fields, the report values included, so two runs count as equal only if
    // nothing about the team or member differs.
    bool operator==(const Ranked&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to print both sides of a failed
// comparison.
void PrintTo(const Ranked& r, std::ostream* out) {
    *out << "place " << r.standing << " line " << r.line << " score " << r.score << " number " << r.number
         << " board points " << r.boardPoints << " report";
    for (int v : r.report)
        *out << ' ' << v;
}

// Four teams of three in store order Rooks, Knights, Bishops, Pawns (not name order),
// two rounds of played matches, standings with tie-breaks after the teams given by
// index lost their pairing numbers.
std::vector<Ranked> TeamStandings(const std::vector<int>& unnumbered) {
    Scene scene(SectionTeamVTeam);
    RecordingTournament& t = scene.t;
    const char* names[] = {"Rooks", "Knights", "Bishops", "Pawns"};
    std::vector<short> teams;
    for (const char* name : names)
        teams.push_back(scene.Team(name, 3));
    t.AssignPairingNumbers(scene.section.id);
    // All teams are numbered first and the chosen ones set back to 0, so the remaining teams have
    // the same numbers in each run and only the missing ones differ.
    for (int i : unnumbered) {
        INDIVIDUAL team;
        t.GetIndividual(teams[static_cast<size_t>(i)], &team);
        team.pairingNumber = 0;
        t.PutIndividual(teams[static_cast<size_t>(i)], &team, PutsPairingNumber);
    }
    struct Played {
        short round;
        // Positions in the list of teams, not record numbers.
        int team1, team2;
        std::vector<short> boards;
    } matches[] = {
        {1, 0, 1, {ResultWin, ResultDraw, ResultLoss}},
        {1, 2, 3, {ResultDraw, ResultDraw, ResultWin}},
        {2, 0, 2, {ResultDraw, ResultDraw, ResultDraw}},
        {2, 1, 3, {ResultWin, ResultLoss, ResultDraw}},
    };
    // Three of the four matches split the board points 3 to 3 and only Bishops against Pawns ends
    // 4 to 2, so the teams stay close together and the tie-breaks have work to do.
    for (const Played& m : matches) {
        short a = teams[static_cast<size_t>(m.team1)], b = teams[static_cast<size_t>(m.team2)];
        short match = scene.Match(a, b, ResultWin, m.round);
        scene.Boards(match, a, b, m.boards, m.round);
    }
    SECTION s;
    t.GetSectionByID(scene.section.id, &s);
    s.roundsPaired = 2;
    s.sectionFlags |= 0x01; // use tie-breaks
    t.PutSection(t.SectionRecordFromID(scene.section.id), &s);
    TOURNEYBASEINFO header = t.BaseInfo();
    short order[5] = {2, 9, 7, 5, 3}; // Solkoff, game points, US Amateur, Sonneborn-Berger, cumulative
    std::copy(order, order + 5, header.tieBreaks);
    t.SetBaseInfo(header);
    UpdateStandings(t, scene.section.id);

    // Each team is followed by its three members, which makes 16 entries. Entry i belongs to team
    // i / 4, and entry 5, for example, is the first member of the Knights.
    std::vector<Ranked> out;
    for (short team : teams) {
        std::vector<short> records{team};
        for (long k = 0; k < 3; ++k)
            records.push_back(t.TeamMemberRecord(scene.Record(team), k));
        for (short n : records) {
            INDIVIDUAL p;
            t.GetIndividual(n, &p);
            Ranked r{p.standing, p.lineNumber, p.score, p.pairingNumber, 0, {}};
            t.ReportGetBoardPoints(n, r.boardPoints);
            REPORTBREAKS breaks;
            t.ReportGetTieBreaks(n, breaks);
            // Five tie-breaks are set, but the report has room for the first four.
            r.report.assign(breaks.value, breaks.value + 4);
            out.push_back(r);
        }
    }
    return out;
}

} // namespace

TEST(TeamBoardsTest, TeamAndBoardStandingsWithoutPairingNumbersComeOutAsWithEveryTeamNumbered) {
    const std::vector<Ranked> numbered = TeamStandings({});
    // The first list spells out its type, which the bare braces after it take over. The cases
    // clear one team, two teams and all four. As the pairing number is compared too, a cleared
    // number has to come out the same as in the fully numbered run.
    for (const std::vector<int>& unnumbered : {std::vector<int>{0}, {0, 3}, {0, 1, 2, 3}}) {
        const std::vector<Ranked> other = TeamStandings(unnumbered);
        ASSERT_EQ(other.size(), numbered.size());
        for (size_t i = 0; i < numbered.size(); ++i)
            EXPECT_EQ(other[i], numbered[i])
                << "entry " << i << " with " << unnumbered.size() << " unnumbered";
    }
}

TEST(TeamBoardsTest, TeamReportValuesBeyondTheFieldStayAtItsEnd) {
    // Twelve boards of weight 100 scored on game points: a won match is worth 2400 half
    // points, so US Amateur, IHSA and the performance index pass the 16-bit field.
    struct GamePointsOn {
        // Initialized before the constructor body runs, so it holds the old value. The setting is
        // global, and the destructor puts it back even when a failed ASSERT leaves the test early,
        // which keeps later tests unaffected.
        bool was = settings[SettingPairOnGamePoints];
        GamePointsOn() { settings[SettingPairOnGamePoints] = TRUE; }
        ~GamePointsOn() { settings[SettingPairOnGamePoints] = was; }
    } gamePoints;
    Scene scene(SectionWeightedTeam, 12);
    RecordingTournament& t = scene.t;
    TOURNEYBASEINFO header = t.BaseInfo();
    // Twelve boards of weight 100 at 2 half points each make the 2400 of a won match.
    std::fill(std::begin(header.boardWeights), std::end(header.boardWeights), 100);
    short order[5] = {7, 15, 8, 2, 9};
    std::copy(order, order + 5, header.tieBreaks);
    t.SetBaseInfo(header);
    const char* names[] = {"Rooks", "Knights", "Bishops", "Pawns"};
    std::vector<short> teams;
    for (const char* name : names)
        teams.push_back(scene.Team(name, 12));
    t.AssignPairingNumbers(scene.section.id);
    struct Played {
        short round;
        int team1, team2;
        // One result for all twelve boards: a win gives 2400 to 0, a draw 1200 to 1200.
        short board;
    } matches[] = {{1, 0, 1, ResultWin}, {1, 2, 3, ResultWin}, {2, 0, 2, ResultDraw}, {2, 1, 3, ResultWin}};
    for (const Played& m : matches) {
        short a = teams[static_cast<size_t>(m.team1)], b = teams[static_cast<size_t>(m.team2)];
        short match = scene.Match(a, b, ResultWin, m.round);
        scene.Boards(match, a, b, std::vector<short>(12, m.board), m.round);
    }
    SetStandings(t, scene.section.id, 2, 1, 0, 0);

    int saturated = 0;
    for (short team : teams) {
        INDIVIDUAL record;
        t.GetIndividual(team, &record);
        // The row is indexed by tie-break code and holds whole points as doubles, while the report
        // lists values in the order chosen in the header, so value i belongs to code order[i].
        const double* row = t.TieBreaks().Row(&record);
        ASSERT_NE(row, nullptr);
        REPORTBREAKS breaks;
        t.ReportGetTieBreaks(team, breaks);
        for (int i = 0; i < 4; ++i) {
            // The report stores doubled values without their fraction. A row value of 20000 would
            // double to 40000 and must be reported as 32767, the largest 16-bit number, and not
            // wrap to a negative one.
            double twice = std::trunc(2 * row[order[i]]);
            if (twice > 32767) {
                EXPECT_EQ(breaks.value[i], 32767) << record.base.name << " code " << order[i];
                ++saturated;
            } else {
                EXPECT_EQ(breaks.value[i], twice) << record.base.name << " code " << order[i];
            }
        }
    }
    // Without this the test could pass with no value ever reaching the limit.
    EXPECT_GE(saturated, 4);
    // Solkoff stays inside the field and is kept exactly: the Rooks' opponents scored
    // 2400 and 3600 half points.
    REPORTBREAKS rooks;
    // Solkoff is fourth in the order, so it is value 3. The opponents' 2400 and 3600 add up to
    // 6000.
    t.ReportGetTieBreaks(teams[0], rooks);
    EXPECT_EQ(rooks.value[3], 6000);
}
