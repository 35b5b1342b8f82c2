// Standings of a stored tournament: the same small Swiss as the tie-break sweep test,
// entered as games, with a withdrawal and an opponent who has moved to another
// section; places, report-block values and the order without tie-breaks.
#include "model/ColorTable.h"
#include "pairing/Standings.h"
#include "pairing/TieBreaks.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

class StandingsTest : public testing::Test {
  protected:
    void SetUp() override {
        long open = t.AddSection("Open");
        long other = t.AddSection("Reserve");
        SECTION s;
        t.GetSection(open, &s);
        openID = s.id;
        t.GetSection(other, &s);
        otherID = s.id;
        const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
        short ratings[] = {2000, 1800, 1700, 1600, 1500, 1400};
        for (int i = 0; i < 6; ++i)
            player[i] = Add(names[i], openID, ratings[i], static_cast<short>(i + 1));
        x = Add("Xray", openID, 1550, 7);

        // R1: A-B 1-0, C-D draw, E-F 1-0 by forfeit
        Pair(1, A, B, ResultWin);
        Pair(1, C, D, ResultDraw);
        Pair(1, E, F, ResultForfeitWin);
        // R2: A-C draw, B-E 1-0, D half-point bye; F withdraws
        Pair(2, A, C, ResultDraw);
        Pair(2, B, E, ResultWin);
        Bye(2, D, ResultHalfEach);
        // R3: E-A 0-1, D-B draw, C full-point bye
        Pair(3, E, A, ResultLoss);
        Pair(3, D, B, ResultDraw);
        Bye(3, C, ResultFullBye);
        // R4: A-D 1-0, C-B 1-0, E-X 0-1
        Pair(4, A, D, ResultWin);
        Pair(4, C, B, ResultWin);
        PairRecords(4, player[E], x, ResultLoss);
        // R5: B-A draw, D-C 0-1, E zero-point bye
        Pair(5, B, A, ResultDraw);
        Pair(5, D, C, ResultLoss);
        Bye(5, E, ResultDoubleForfeit);

        INDIVIDUAL f;
        t.GetIndividual(player[F], &f);
        f.status = 1;
        t.PutIndividual(player[F], &f, PutsStatus);
        // X has since moved to the other section.
        INDIVIDUAL moved;
        t.GetIndividual(x, &moved);
        moved.section = otherID;
        t.PutIndividual(x, &moved, PutsSection);

        t.GetSection(open, &s);
        s.roundsPaired = 5;
        t.PutSection(open, &s);
        TOURNEYBASEINFO header = t.BaseInfo();
        short order[5] = {2, 3, 5, 1, 14};
        for (int i = 0; i < 5; ++i)
            header.tieBreaks[i] = order[i];
        t.SetBaseInfo(header);
    }

    long Add(const char* name, short section, short rating, short number) {
        long n = t.AddPlayer(name, section);
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        RatingCodeIn(rating, p.base.mainRating);
        p.pairingNumber = number;
        t.PutIndividual(n, &p, PutsInformation | PutsPairingNumber);
        return n;
    }

    void Link(long record, short round, long game) {
        INDIVIDUAL p;
        t.GetIndividual(record, &p);
        p.games[round - 1] = static_cast<int16_t>(game);
        t.PutIndividual(record, &p, PutsGames);
    }

    void PairRecords(short round, long white, long black, short result) {
        GAME g{};
        g.player1 = static_cast<int16_t>(white);
        g.player2 = static_cast<int16_t>(black);
        g.round1 = g.round2 = round;
        g.board = 1;
        g.white = 1;
        g.result = result;
        long n = t.AddGameRecord(&g, nullptr, FALSE);
        Link(white, round, n);
        Link(black, round, n);
    }

    void Pair(short round, int white, int black, short result) {
        PairRecords(round, player[white], player[black], result);
    }

    void Bye(short round, int who, short result) {
        GAME g{};
        g.player1 = static_cast<int16_t>(player[who]);
        g.player2 = -1;
        g.round1 = g.round2 = round;
        g.board = -1;
        g.white = 1;
        g.result = result;
        Link(player[who], round, t.AddGameRecord(&g, nullptr, FALSE));
    }

    INDIVIDUAL Player(int who) {
        INDIVIDUAL p;
        t.GetIndividual(player[who], &p);
        return p;
    }

    enum { A, B, C, D, E, F };
    RecordingTournament t;
    short openID = 0, otherID = 0;
    long player[6] = {};
    long x = 0;
};

} // namespace

TEST_F(StandingsTest, PlacesAndReportValuesFollowTheTieBreaks) {
    SECTION s;
    t.GetSectionByID(openID, &s);
    s.sectionFlags |= 0x01; // use tie-breaks
    t.PutSection(t.SectionRecordFromID(openID), &s);
    UpdateStandings(t, openID);

    // Scores A 4, C 4, B 2, D 1.5, E 1, F 0; A and C part on Solkoff 10 against 9.
    int expectedPlace[6] = {1, 3, 2, 4, 5, 6};
    for (int who = A; who <= F; ++who) {
        EXPECT_EQ(Player(who).standing, expectedPlace[who]) << "ABCDEF"[who];
        EXPECT_EQ(Player(who).lineNumber, expectedPlace[who]) << "ABCDEF"[who];
    }
    EXPECT_EQ(Player(A).score, 8);
    EXPECT_EQ(Player(F).score, 0);

    // Active list Solk, Cum, SBx2, MMed (CompAv fifth): twice each value, truncated.
    REPORTBREAKS a, c, e;
    t.ReportGetTieBreaks(static_cast<short>(player[A]), a);
    t.ReportGetTieBreaks(static_cast<short>(player[C]), c);
    t.ReportGetTieBreaks(static_cast<short>(player[E]), e);
    EXPECT_EQ(std::vector<int>(a.value, a.value + 4), (std::vector<int>{20, 25, 29, 18}));
    EXPECT_EQ(std::vector<int>(c.value, c.value + 4), (std::vector<int>{18, 19, 25, 18}));
    // E met X, who is no longer in the section: X counts as absent (Solkoff 6 = 0 + 4 + 8 + 0 + 0
    // over two), yet his rating is still in the competition average.
    EXPECT_EQ(std::vector<int>(e.value, e.value + 4), (std::vector<int>{12, 8, 0, 4}));
    const double* row = t.TieBreaks().Row(&static_cast<const INDIVIDUAL&>(Player(E)));
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row[14], 1687.5);
}

TEST_F(StandingsTest, WithoutTieBreaksEqualScoresGoByPairingNumber) {
    // C holds pairing number 3 and A 1: A first. Swap the numbers and C comes first.
    UpdateStandings(t, openID);
    EXPECT_EQ(Player(A).standing, 1);
    EXPECT_EQ(Player(C).standing, 2);
    EXPECT_EQ(t.TieBreaks().Order()[0], 0);
    INDIVIDUAL a = Player(A), c = Player(C);
    std::swap(a.pairingNumber, c.pairingNumber);
    t.PutIndividual(player[A], &a, PutsPairingNumber);
    t.PutIndividual(player[C], &c, PutsPairingNumber);
    UpdateStandings(t, openID);
    EXPECT_EQ(Player(C).standing, 1);
    EXPECT_EQ(Player(A).standing, 2);
}

// Half points asked for in rounds 6 and 7 wait for their rounds: while five are paired,
// a table through round 7 has the scores and tie-breaks it had before they were asked.
TEST_F(StandingsTest, ByesAskedForUnpairedRoundsCountNowhere) {
    auto table = [&](long rounds) {
        SetStandings(t, openID, rounds, 1, 0, 0);
        std::vector<int> out;
        for (int who = A; who <= F; ++who) {
            REPORTBREAKS breaks;
            t.ReportGetTieBreaks(static_cast<short>(player[who]), breaks);
            out.push_back(Player(who).score);
            out.insert(out.end(), breaks.value, breaks.value + 4);
        }
        return out;
    };
    const std::vector<int> before = table(7);
    Bye(6, A, ResultDraw);
    Bye(7, C, ResultDraw);
    EXPECT_EQ(table(7), before);
}

TEST_F(StandingsTest, StoredPlacesAreUndoneWithTheirOperation) {
    // Scores and working positions are working values written quietly; the places are
    // real changes with undo records.
    long operations = t.OperationCount();
    {
        UndoOperation standings(t, "Standings");
        UpdateStandings(t, openID);
    }
    EXPECT_EQ(t.OperationCount(), operations + 1) << "the places are recorded";
    EXPECT_EQ(Player(A).standing, 1);
    t.HandleUndo();
    for (int who = A; who <= F; ++who) {
        EXPECT_EQ(Player(who).standing, 0) << "ABCDEF"[who];
        EXPECT_EQ(Player(who).lineNumber, 0) << "ABCDEF"[who];
    }
    t.HandleRedo();
    EXPECT_EQ(Player(C).standing, 2);
}

namespace {

// One game of an event: round, the white and black players by index (black -1: a bye)
// and the result from white's side.
struct EventGame {
    short round;
    int white, black;
    short result;
};

// A section's players in store order, their ratings, and the games they played.
struct EventSpec {
    std::vector<const char*> names;
    std::vector<short> ratings;
    std::vector<EventGame> games;
};

// Everything standings leave behind for one player.
struct Outcome {
    int standing, line, score, number, colorNeed;
    std::vector<int> report;    // the report block's four tie-break values
    std::vector<double> row;    // the sixteen tie-break slots; empty when no row is found
    std::vector<double> colors; // the colour table's row at the player's position
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "place " << o.standing << " line " << o.line << " score " << o.score << " number " << o.number
         << " need " << o.colorNeed << " report";
    for (int v : o.report)
        *out << ' ' << v;
    *out << " row";
    for (double v : o.row)
        *out << ' ' << v;
}

// Standings of the event, numbered in rating order, computed after the players given
// by index lost their pairing numbers (a late entry, a player moved in).
std::vector<Outcome> StandingsOf(const EventSpec& spec, const std::vector<int>& unnumbered) {
    RecordingTournament t;
    long section = t.AddSection("Open");
    SECTION s;
    t.GetSection(section, &s);
    s.sectionFlags |= 0x01; // use tie-breaks
    for (const EventGame& g : spec.games)
        s.roundsPaired = std::max(s.roundsPaired, g.round);
    t.PutSection(section, &s);
    TOURNEYBASEINFO header = t.BaseInfo();
    short order[5] = {2, 3, 5, 1, 14}; // Solkoff first
    std::copy(order, order + 5, header.tieBreaks);
    t.SetBaseInfo(header);

    std::vector<long> records;
    for (size_t i = 0; i < spec.names.size(); ++i) {
        long n = t.AddPlayer(spec.names[i], s.id);
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        RatingCodeIn(spec.ratings[i], p.base.mainRating);
        t.PutIndividual(n, &p, PutsInformation);
        records.push_back(n);
    }
    t.AssignPairingNumbers(s.id);
    for (int i : unnumbered) {
        INDIVIDUAL p;
        t.GetIndividual(records[static_cast<size_t>(i)], &p);
        p.pairingNumber = 0;
        t.PutIndividual(records[static_cast<size_t>(i)], &p, PutsPairingNumber);
    }
    for (const EventGame& g : spec.games) {
        GAME game{};
        game.player1 = static_cast<int16_t>(records[static_cast<size_t>(g.white)]);
        game.player2 = static_cast<int16_t>(g.black < 0 ? -1 : records[static_cast<size_t>(g.black)]);
        game.round1 = game.round2 = g.round;
        game.white = 1;
        game.result = g.result;
        long number = t.AddGameRecord(&game, nullptr, FALSE);
        for (int who : {g.white, g.black}) {
            if (who < 0) continue;
            INDIVIDUAL p;
            t.GetIndividual(records[static_cast<size_t>(who)], &p);
            p.games[g.round - 1] = static_cast<int16_t>(number);
            t.PutIndividual(records[static_cast<size_t>(who)], &p, PutsGames);
        }
    }

    UpdateStandings(t, s.id);
    std::vector<Outcome> out;
    for (long n : records) {
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        Outcome o{p.standing, p.lineNumber, p.score, p.pairingNumber, p.colorNeed, {}, {}, {}};
        REPORTBREAKS breaks;
        t.ReportGetTieBreaks(static_cast<short>(n), breaks);
        o.report.assign(breaks.value, breaks.value + 4);
        if (const double* row = t.TieBreaks().Row(&p)) o.row.assign(row, row + TieBreakSlots);
        const COLORINFO& c = *t.ColorRow(p.workPosition);
        o.colors = {static_cast<double>(c.colorNeed), static_cast<double>(c.rawColorNeed),
                    static_cast<double>(c.colorStreak), c.colorBalance};
        out.push_back(o);
    }
    return out;
}

// Four players, the strongest entered last but one: A 1700, B 1800, C 2000, D 1900.
const EventSpec FourPlayers = {{"Ames", "Baker", "Cole", "Dunn"},
                               {1700, 1800, 2000, 1900},
                               {{1, 0, 1, ResultWin}, // A beats B
                                {1, 2, 3, ResultWin}, // C beats D
                                {2, 0, 2, ResultWin}, // A beats C
                                {2, 3, 1, ResultDraw}}};

// Seven players with draws, a forfeit, byes and an unrated player, over four rounds.
const EventSpec SevenPlayers = {{"Gray", "Hale", "Ives", "Jude", "Knox", "Lamb", "Moss"},
                                {1650, 2100, Unrated, 1900, 2250, 1500, 1800},
                                {{1, 4, 0, ResultWin},
                                 {1, 1, 2, ResultDraw},
                                 {1, 3, 5, ResultForfeitWin},
                                 {1, 6, -1, ResultFullBye},
                                 {2, 6, 4, ResultDraw},
                                 {2, 0, 1, ResultLoss},
                                 {2, 2, 3, ResultWin},
                                 {2, 5, -1, ResultHalfEach},
                                 {3, 4, 1, ResultWin},
                                 {3, 3, 6, ResultDraw},
                                 {3, 5, 0, ResultLoss},
                                 {3, 2, -1, ResultFullBye},
                                 {4, 2, 4, ResultDraw},
                                 {4, 1, 6, ResultWin},
                                 {4, 0, 3, ResultDraw},
                                 {4, 5, -1, ResultDoubleForfeit}}};

} // namespace

TEST(StandingsWithoutPairingNumbers, ComeOutAsWithEveryPlayerNumbered) {
    const std::vector<Outcome> four = StandingsOf(FourPlayers, {});
    // B and D both have half a point; B's opponents scored 2.5 and D's 1.5.
    const int places[4] = {1, 3, 2, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(four[static_cast<size_t>(i)].standing, places[i])
            << FourPlayers.names[static_cast<size_t>(i)];
    ASSERT_EQ(four[1].row.size(), static_cast<size_t>(TieBreakSlots));
    EXPECT_DOUBLE_EQ(four[1].row[2], 2.5);
    EXPECT_DOUBLE_EQ(four[3].row[2], 1.5);
    EXPECT_EQ(four[1].report[0], 5);
    EXPECT_EQ(four[3].report[0], 3);

    struct Case {
        const EventSpec* event;
        std::vector<int> unnumbered;
    } cases[] = {
        {&FourPlayers, {0}},
        {&FourPlayers, {0, 3}},
        {&FourPlayers, {0, 1, 2, 3}},
        {&SevenPlayers, {2}},
        {&SevenPlayers, {0, 6}},
        {&SevenPlayers, {1, 3, 5}},
        {&SevenPlayers, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        const std::vector<Outcome> numbered = StandingsOf(*c.event, {});
        const std::vector<Outcome> unnumbered = StandingsOf(*c.event, c.unnumbered);
        for (size_t i = 0; i < numbered.size(); ++i) {
            EXPECT_FALSE(numbered[i].row.empty());
            EXPECT_EQ(unnumbered[i], numbered[i])
                << c.event->names[i] << " with " << c.unnumbered.size() << " unnumbered";
        }
    }
}
