// Tie-breaks of a small Swiss worked out by hand, the choice of active codes, the
// medians' ends, the percentage rounding and the standings comparison.
#include "pairing/TieBreaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

enum Row { A, B, C, D, E, F };

// A game seen from one side: credit in half points, played over the board, colour,
// opponent row (-1: none or not listed) and the opponent's rating.
TIEBREAKROUND Game(long credit, bool played, bool black, long opponent, long rating) {
    TIEBREAKROUND round;
    round.gameLink = round.hasGame = TRUE;
    round.credit = GAMECREDIT{credit, 1, played ? credit : 0, played ? 1 : 0};
    round.played = played ? TRUE : FALSE;
    round.black = black ? TRUE : FALSE;
    round.opponentRow = opponent;
    round.opponentRating = rating;
    return round;
}

TIEBREAKROUND Bye(long credit) {
    return Game(credit, false, false, -1, -9999);
}

// Six players, five rounds. Ratings A 2000, B 1800, C 1700, D 1600, E 1500, F 1400;
// X (1550) is a player who has since moved to another section.
//   R1: A-B 1-0, C-D draw, E-F 1-0 by forfeit
//   R2: A-C draw, B-E 1-0, D half-point bye, F withdrawn (no more games)
//   R3: E-A 0-1, D-B draw, C full-point bye
//   R4: A-D 1-0, C-B 1-0, E-X 0-1 (E white)
//   R5: B-A draw, D-C 0-1, E zero-point bye
std::vector<TIEBREAKPLAYER> SmallSwiss() {
    std::vector<TIEBREAKPLAYER> p(6);
    p[A].score = 8;
    p[A].round[0] = Game(2, true, false, B, 1800);
    p[A].round[1] = Game(1, true, false, C, 1700);
    p[A].round[2] = Game(2, true, true, E, 1500);
    p[A].round[3] = Game(2, true, false, D, 1600);
    p[A].round[4] = Game(1, true, true, B, 1800);
    p[B].score = 4;
    p[B].round[0] = Game(0, true, true, A, 2000);
    p[B].round[1] = Game(2, true, false, E, 1500);
    p[B].round[2] = Game(1, true, true, D, 1600);
    p[B].round[3] = Game(0, true, true, C, 1700);
    p[B].round[4] = Game(1, true, false, A, 2000);
    p[C].score = 8;
    p[C].round[0] = Game(1, true, false, D, 1600);
    p[C].round[1] = Game(1, true, true, A, 2000);
    p[C].round[2] = Bye(2);
    p[C].round[3] = Game(2, true, false, B, 1800);
    p[C].round[4] = Game(2, true, true, D, 1600);
    p[D].score = 3;
    p[D].round[0] = Game(1, true, true, C, 1700);
    p[D].round[1] = Bye(1);
    p[D].round[2] = Game(1, true, false, B, 1800);
    p[D].round[3] = Game(0, true, true, A, 2000);
    p[D].round[4] = Game(0, true, false, C, 1700);
    p[E].score = 2;
    p[E].round[0] = Game(2, false, false, F, 1400);
    p[E].round[1] = Game(0, true, true, B, 1800);
    p[E].round[2] = Game(0, true, false, A, 2000);
    p[E].round[3] = Game(0, true, false, -1, 1550);
    p[E].round[4] = Bye(0);
    p[F].score = 0;
    p[F].round[0] = Game(0, false, true, E, 1500);
    return p;
}

} // namespace

TEST(TieBreaksTest, EveryValueOfASmallSwissMatchesTheHandComputation) {
    std::vector<TIEBREAKPLAYER> players = SmallSwiss();
    double table[6][TieBreakSlots];
    TIEBREAKSETUP setup;
    setup.rounds = 5;
    SweepTieBreaks(players.data(), 6, setup, table);

    // Pass 1 (half points): adjusted scores A 8, B 4, C 7 (the bye counts a draw),
    // D 3, E 2 (forfeit and zero bye count draws), F 5 (five unplayed rounds);
    // Cum A 2+3+5+7+8 = 25, C 1+2+4+6+8 - 2 (bye) = 19, D 1+2+3+3+3 - 1 = 11,
    // E 2+2+2+2+2 - 2 (forfeit) = 8 with First 0.
    // Pass 2, A: opponents' adjusted B 4, C 7, E 2, D 3, B 4: Solk 20, SB 2x4+7+2x2+2x3+4 = 29,
    // Med 20-2-7 = 11, MMed (8 >= 5) 20-2 = 18, Pct 1000x8/5 = 1600 -> 160, PrfIx 20x100/25+20.
    // C: D 3, A 8, bye 0, B 4, D 3: Solk 18, SB 3+8+0+8+6 = 25, Pct 1000x6/4 = 1500 -> 150.
    // E: forfeit 0, B 4, A 8, X not listed 0, bye 0: Solk 12, CumOp 12+25 = 37, Pct 0 of 3 counted.
    // Every slot is halved at the end.
    struct Expected {
        Row row;
        double adjusted, mmed, solk, cum, cumop, sb, pct, prfix, med, kash, adjcum, blacks, compav;
    } expected[] = {
        {A, 4, 9, 10, 12.5, 31, 14.5, 80, 50, 5.5, 16, 11.5, 2, 1680},
        {B, 2, 10, 14, 6, 44, 7.5, 40, 66, 9, 10, 6, 3, 1760},
        {C, 3.5, 9, 9, 9.5, 29.5, 12.5, 75, 46, 5, 12, 9, 2, 1750},
        {D, 1.5, 9, 13, 5.5, 37.5, 5.5, 25, 62, 9, 6, 5, 2, 1800},
        {E, 1, 2, 6, 4, 18.5, 0, 0, 34, 2, 3, 4, 1, 1687.5},
        {F, 2.5, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 1, 1500},
    };
    for (const Expected& e : expected) {
        const double* v = table[e.row];
        SCOPED_TRACE(testing::Message() << "player "
                                        << "ABCDEF"[e.row]);
        EXPECT_DOUBLE_EQ(v[0], e.adjusted);
        EXPECT_DOUBLE_EQ(v[1], e.mmed);
        EXPECT_DOUBLE_EQ(v[2], e.solk);
        EXPECT_DOUBLE_EQ(v[3], e.cum);
        EXPECT_DOUBLE_EQ(v[4], e.cumop);
        EXPECT_DOUBLE_EQ(v[5], e.sb);
        EXPECT_DOUBLE_EQ(v[6], e.pct);
        EXPECT_DOUBLE_EQ(v[7], 0) << "USAT outside team mode";
        EXPECT_DOUBLE_EQ(v[8], e.prfix);
        EXPECT_DOUBLE_EQ(v[9], 0) << "Pts outside team mode";
        EXPECT_DOUBLE_EQ(v[10], e.med);
        EXPECT_DOUBLE_EQ(v[11], e.kash);
        EXPECT_DOUBLE_EQ(v[12], e.adjcum);
        EXPECT_DOUBLE_EQ(v[13], e.blacks);
        EXPECT_DOUBLE_EQ(v[14], e.compav);
        EXPECT_DOUBLE_EQ(v[15], 0) << "IHSA outside team mode";
    }
}

TEST(TieBreaksTest, NineRoundsDropTwoValuesAtEachEndOfTheMedians) {
    // One player meets nine opponents whose adjusted scores are 2, 10, 4, 6, 8, 12, 14, 16
    // and 18 half points (each won that many half points in nine played games against
    // players outside the list). Solk 90; lowest 2 and 4, highest 18 and 16:
    // Med 90 - 2 - 4 - 18 - 16 = 50. The modified median drops the low end when the
    // player's score is at least R = 9, the high end when it is at most 9, both at 9.
    long opponentScores[] = {2, 10, 4, 6, 8, 12, 14, 16, 18};
    struct Case {
        long score;
        double mmed;
    } cases[] = {{9, 50}, {10, 84}, {8, 56}};
    for (const Case& c : cases) {
        std::vector<TIEBREAKPLAYER> players(10);
        players[0].score = c.score;
        for (int k = 0; k < 9; ++k) {
            players[0].round[k] = Game(1, true, false, k + 1, 1500);
            for (int r = 0; r < 9; ++r)
                players[k + 1].round[r] = Game(2 * r < opponentScores[k] ? 2 : 0, true, false, -1, 1500);
        }
        double table[10][TieBreakSlots];
        TIEBREAKSETUP setup;
        setup.rounds = 9;
        SweepTieBreaks(players.data(), 10, setup, table);
        EXPECT_DOUBLE_EQ(table[0][2], 45);
        EXPECT_DOUBLE_EQ(table[0][10], 25);
        EXPECT_DOUBLE_EQ(table[0][1], c.mmed / 2) << "score " << c.score;
    }
}

TEST(TieBreaksTest, FewerThanTwoRoundsGiveNoMedians) {
    std::vector<TIEBREAKPLAYER> players(2);
    players[0].score = 2;
    players[0].round[0] = Game(2, true, false, 1, 1500);
    players[1].round[0] = Game(0, true, true, 0, 1500);
    double table[2][TieBreakSlots];
    TIEBREAKSETUP setup;
    setup.rounds = 1;
    SweepTieBreaks(players.data(), 2, setup, table);
    EXPECT_EQ(table[0][1], 0);
    EXPECT_EQ(table[0][10], 0);
    EXPECT_EQ(table[0][2], 0) << "the loser's adjusted score is 0";
}

TEST(TieBreaksTest, PercentageRoundsToHalfATenth) {
    std::vector<TIEBREAKPLAYER> players(4);
    players[0].round[0] = Game(2, true, false, 1, 1500);
    players[0].round[1] = Game(2, true, false, 2, 1500);
    players[0].round[2] = Game(1, true, false, 3, 1500);
    double table[4][TieBreakSlots];
    TIEBREAKSETUP setup;
    setup.rounds = 3;
    SweepTieBreaks(players.data(), 4, setup, table);
    EXPECT_DOUBLE_EQ(table[0][6], 83.35); // 0.05 x floor(1000 x 5 / 3 + 0.5)
}

TEST(TieBreaksTest, AnOpponentRowOutsideTheListReadsAsAbsent) {
    // A list of two in a table of three: the row past the list holds values that no
    // sweep of the two may read.
    const long rows[] = {-3, 2, 7};
    for (long row : rows) {
        std::vector<TIEBREAKPLAYER> players(2);
        players[0].round[0] = Game(2, true, false, row, 1500);
        double table[3][TieBreakSlots];
        std::fill(&table[2][0], &table[2][0] + TieBreakSlots, 50.0);
        TIEBREAKSETUP setup;
        setup.rounds = 1;
        SweepTieBreaks(players.data(), 2, setup, table);
        EXPECT_EQ(table[0][2], 0) << row;
        EXPECT_EQ(table[0][4], 0) << row;
    }
}

TEST(TieBreaksTest, TheActiveListDropsWhatTheSectionAndStandingsDoNotOffer) {
    struct Case {
        short list[5];
        LOGICAL uscfTeam, restricted, teamMode;
        std::vector<short> active;
    } cases[] = {
        {{7, 2, 3, 4, 5}, FALSE, FALSE, FALSE, {2, 3, 4, 5}},
        {{7, 2, 3, 4, 5}, FALSE, FALSE, TRUE, {7, 2, 3, 4, 5}},
        {{1, 6, 7, 15, 2}, TRUE, TRUE, TRUE, {10, 2, 5, 3}},
        {{1, 6, 7, 15, 2}, FALSE, TRUE, TRUE, {15, 2}},
        {{1, 6, 8, 9, 15}, FALSE, TRUE, FALSE, {}},
        {{0, 16, -1, 3, 2}, FALSE, FALSE, FALSE, {3, 2}},
    };
    for (const Case& c : cases) {
        short order[TieBreakListSize + 1];
        ChooseTieBreakOrder(c.list, c.uscfTeam, c.restricted, c.teamMode, order);
        std::vector<short> active;
        for (int i = 0; order[i]; ++i)
            active.push_back(order[i]);
        EXPECT_EQ(active, c.active);
    }
}

TEST(TieBreaksTest, StandingsCompareScoreThenEachActiveCode) {
    short list[5] = {2, 3, 4, 5, 11};
    short order[TieBreakListSize + 1];
    ChooseTieBreakOrder(list, FALSE, FALSE, FALSE, order);
    double a[TieBreakSlots] = {}, b[TieBreakSlots] = {};
    EXPECT_EQ(CompareTieBreakRows(order, 6, a, 8, b), 2) << "b's score is higher";
    a[2] = b[2] = 10;
    a[11] = 3;
    b[11] = 4; // only the fifth active code differs
    EXPECT_EQ(CompareTieBreakRows(order, 6, a, 6, b), 1);
    EXPECT_EQ(CompareTieBreakRows(order, 6, b, 6, a), -1);
    b[11] = 3;
    EXPECT_EQ(CompareTieBreakRows(order, 6, a, 6, b), 0);
}

TEST(TieBreaksTest, ReportValuesAreTwiceTruncatedAndHeldWithinTheField) {
    struct Case {
        double value;
        int reported;
    } cases[] = {
        {0, 0},           {1.25, 2},         {-1.25, -2},        {41.675, 83},
        {16383.5, 32767}, {16383.75, 32767}, {16384, 32767}, // one past the field: not -32768
        {38455, 32767},                                      // would wrap to 11374
        {1e12, 32767},    {-16384, -32768},  {-16384.5, -32768}, {-20000, -32768}, // would wrap to 25536
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportBreakValue(c.value), c.reported) << c.value;
}
