// Rating formulas checked against values worked out by hand from the formulas (the
// arithmetic is in the comments), and the bounds that keep every search finite.
#include "pairing/RatingFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct RatedGame {
    long opponent;
    long credit; // half points: 2 win, 1 draw, 0 loss
};

// Work entries: entry 0 is the player, entries 1.. the opponents with their ratings
// (seen and own alike) and deviations.
struct RatedSection {
    std::vector<RATINGINFO> info;
    RATEDGAMEINFO games;

    RatedSection(short rating, short deviation, std::vector<short> opponents, std::vector<RatedGame> played,
                 short opponentDeviation = 50) {
        info.resize(opponents.size() + 1);
        info[0].rating = rating;
        info[0].deviation = deviation;
        for (size_t i = 0; i < opponents.size(); ++i) {
            info[i + 1].rating = info[i + 1].seenRating = opponents[i];
            info[i + 1].deviation = opponentDeviation;
        }
        for (size_t r = 0; r < played.size(); ++r) {
            games.round[r].opponent = played[r].opponent;
            games.round[r].credit = GAMECREDIT{played[r].credit, 1, played[r].credit, 1};
        }
    }
};

struct Result {
    int answer;
    long rating, deviation, performance;
};

using Formula = int (*)(long, long&, long&, long&, const RATINGINFO*, const RATEDGAMEINFO&);

Result Rate(Formula formula, const RatedSection& s) {
    Result r{0, 11111, 22222, 33333};
    r.answer = formula(0, r.rating, r.deviation, r.performance, s.info.data(), s.games);
    return r;
}

} // namespace

TEST(RatingFormulasTest, UscfAddsItsBonusFromThreeGamesOn) {
    // R 1500, deviation 100: N' = 120711.774096 / 100^2 = 12.0712.
    // Three wins against 1500: E = 1.5, S = 3, D = 15.0712, change = 1.5 x 800 / D = 79.62;
    // above the threshold 20: 79.62 + 59.62 = 139.24, so 1639; deviation 347.436 / sqrt(15.07)
    // = 89.5 -> 89; performance (3 x 1900) / 3.
    RatedSection three(1500, 100, {1500, 1500, 1500}, {{1, 2}, {2, 2}, {3, 2}});
    Result r = Rate(ComputeRatingUSCF, three);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.rating, 1639);
    EXPECT_EQ(r.deviation, 89);
    EXPECT_EQ(r.performance, 1900);

    // Two wins: no bonus. D = 14.0712, change = 800 / D = 56.85 -> 1557; 347.436 / 3.751 = 92.6 -> 93.
    RatedSection two(1500, 100, {1500, 1500}, {{1, 2}, {2, 2}});
    r = Rate(ComputeRatingUSCF, two);
    EXPECT_EQ(r.rating, 1557);
    EXPECT_EQ(r.deviation, 93);

    // Nine wins: threshold 10 x sqrt(9) = 30. D = 21.0712, change = 4.5 x 800 / D = 170.85,
    // with the bonus 170.85 + 140.85 = 311.70 -> 1812.
    RatedSection nine(1500, 100, std::vector<short>(9, 1500),
                      {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}});
    EXPECT_EQ(Rate(ComputeRatingUSCF, nine).rating, 1812);
}

TEST(RatingFormulasTest, UscfHandsHighDeviationsAndUnratedPlayersToTheBisection) {
    for (short deviation : {199, 200}) {
        RatedSection s(1500, deviation, {1500, 1500}, {{1, 2}, {2, 0}});
        Result uscf = Rate(ComputeRatingUSCF, s);
        Result bisection = Rate(ComputeRatingPWE, s);
        if (deviation == 200)
            EXPECT_EQ(uscf.deviation, bisection.deviation);
        else
            EXPECT_NE(uscf.deviation, bisection.deviation) << "deviation 199 is rated by the USCF formula";
    }
    RatedSection unrated(-9999, 0, {1600, 1700}, {{1, 2}, {2, 2}});
    EXPECT_EQ(Rate(ComputeRatingUSCF, unrated).rating, Rate(ComputeRatingPWE, unrated).rating);
}

TEST(RatingFormulasTest, TheBisectionStopsFourHundredPointsBeyondEveryOpponent) {
    // Prior 1500, opponents 1600 and 1700: the interval is 1100 .. 2100.
    // Two wins drive the candidate to 2100 (400 above 1700); performance (2000 + 2100) / 2.
    RatedSection won(1500, 0, {1600, 1700}, {{1, 2}, {2, 2}});
    Result r = Rate(ComputeRatingPWE, won);
    EXPECT_EQ(r.rating, 2100);
    EXPECT_EQ(r.deviation, 246); // 347.436 / sqrt(2) = 245.67
    EXPECT_EQ(r.performance, 2050);
    // Two losses: 1500 expects 0.625, then 1300 expects 0.125, then 1200 expects 0: stop.
    RatedSection lost(1500, 0, {1600, 1700}, {{1, 0}, {2, 0}});
    r = Rate(ComputeRatingPWE, lost);
    EXPECT_EQ(r.rating, 1200);
    EXPECT_EQ(r.performance, 1250);
    // A draw with an equal opponent is already balanced at the prior.
    RatedSection even(1800, 0, {1800}, {{1, 1}});
    EXPECT_EQ(Rate(ComputeRatingPWE, even).rating, 1800);
}

TEST(RatingFormulasTest, FideClampsOpponentsTo350PointsAndChoosesK) {
    // R 2000, deviation 50 (N' = 48.3, K 15); a draw with a 2500: counted as 2350.
    // p = Phi((2000 - 2350) / 285.6) = 0.110195; 2000 + 15 x (0.5 - 0.110195) = 2005.85 -> 2006.
    // N'' = 49.3 >= 30: precision from 2005.85 is 28.840 / 120711.77, deviation 64.7 -> 65.
    RatedSection clamped(2000, 50, {2500}, {{1, 1}});
    Result r = Rate(ComputeRatingFIDE, clamped);
    EXPECT_EQ(r.rating, 2006);
    EXPECT_EQ(r.deviation, 65);
    EXPECT_EQ(r.performance, 2350);

    struct Case {
        short rating, deviation;
        long expected; // one win against an equal opponent: R + K x 0.5
    } cases[] = {
        {2000, 63, 2013}, // N' = 30.41 < 30.5: K 25, 2012.5 -> 2013
        {2000, 62, 2008}, // N' = 31.40: K 15, 2007.5 -> 2008
        {2400, 62, 2405}, // at 2400: K 10
    };
    for (const Case& c : cases) {
        RatedSection s(c.rating, c.deviation, {c.rating}, {{1, 2}});
        EXPECT_EQ(Rate(ComputeRatingFIDE, s).rating, c.expected) << c.rating << "/" << c.deviation;
    }
}

TEST(RatingFormulasTest, FideSkipsUnratedOpponentsAndRatesUnratedPlayersByTheirOwnRule) {
    RatedSection withUnrated(2000, 50, {-9999}, {{1, 2}});
    Result r = Rate(ComputeRatingFIDE, withUnrated);
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.rating, 11111);

    // Half the points against 2100 and 1900: the average, 2000; deviation 347.436 / sqrt 2 = 245.
    RatedSection half(-9999, 0, {2100, 1900}, {{1, 2}, {2, 0}});
    r = Rate(ComputeRatingFIDE, half);
    EXPECT_EQ(r.rating, 2000);
    EXPECT_EQ(r.deviation, 245);
    EXPECT_EQ(r.performance, 2000);

    // One point of three against 2000, 2100, 2200: z = invnormal(1/3) = -0.430727,
    // 2100 - 123.02 = 1976.98 -> 1976 (no rounding); deviation 200.6 -> 200;
    // performance 2100 + 350 x (2 - 3) / 3 = 1983.3 -> 1983.
    RatedSection third(-9999, 0, {2000, 2100, 2200}, {{1, 2}, {2, 0}, {3, 0}});
    r = Rate(ComputeRatingFIDEUnr, third);
    EXPECT_EQ(r.rating, 1976);
    EXPECT_EQ(r.deviation, 200);
    EXPECT_EQ(r.performance, 1983);

    RatedSection nothing(-9999, 0, {2000, 2100}, {{1, 0}, {2, 0}});
    r = Rate(ComputeRatingFIDEUnr, nothing);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.rating, -9999);
    EXPECT_EQ(r.deviation, -9999);
}

TEST(RatingFormulasTest, PrecisionFromRatingFollowsTheCurve) {
    EXPECT_EQ(PrecisionFromRating(-9999), 300);
    EXPECT_DOUBLE_EQ(PrecisionFromRating(2400), 50 / 120711.774096);
    EXPECT_DOUBLE_EQ(PrecisionFromRating(2600), 50 / 120711.774096);
    // 300 is first lowered to 300 - 0.04 x 100^2 = -100: 50 / sqrt(0.662 + 0.00000739 x 2669^2)
    // = 6.84834, over 120711.774096.
    EXPECT_NEAR(PrecisionFromRating(300), 5.673302307948109e-05, 1e-15);
    EXPECT_EQ(PrecisionFromRating2P(1500), PrecisionFromRating(1500));
    EXPECT_EQ(PrecisionFromRatingUSCF(-9999), 347.436);
    EXPECT_NEAR(PrecisionFromRatingUSCF(300),
                50 / std::sqrt(0.662 + 0.00000739 * 2269.0 * 2269.0) / 120711.774096, 1e-15);
    EXPECT_NEAR(PrecisionFromRatingFIDE(2399), 0.000383763724350192, 1e-15);
    EXPECT_NEAR(PrecisionFromRatingFIDE(2400), 0.000575645586525288, 1e-15);
    EXPECT_EQ(PrecisionFromRatingFIDE(-9999), 300);
}

TEST(RatingFormulasTest, TheNewtonSearchEndsWithFiniteRatingsOnExtremeScores) {
    struct Case {
        std::vector<RatedGame> games;
        long low, high; // where the new rating must lie
    } cases[] = {
        {{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, 1800, 2600}, // perfect score
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 1000, 1800}, // zero score
        {{{1, 1}}, 1700, 1900},                                 // one draw with an equal player
    };
    for (const Case& c : cases) {
        RatedSection s(1800, 100, {1800, 1800, 1800, 1800, 1800}, c.games);
        Result r = Rate(ComputeRating2P, s);
        EXPECT_EQ(r.answer, 1);
        EXPECT_GE(r.rating, c.low);
        EXPECT_LE(r.rating, c.high);
        EXPECT_GT(r.deviation, 0);
        EXPECT_LT(r.deviation, 350);
    }
    // A draw with an equal player leaves the rating where it was.
    RatedSection draw(1800, 100, {1800}, {{1, 1}});
    EXPECT_EQ(Rate(ComputeRating2P, draw).rating, 1800);
}

// Without a prior (-9999), or from a prior so far below the results that the search
// leaves the real numbers, there is no rating: rating and deviation are missing and the
// performance (opponents average 2400) is still given.
TEST(RatingFormulasTest, TheNewtonSearchGivesNoRatingWithoutAUsablePrior) {
    struct Case {
        short rating, deviation;
        long credit; // of each of the five games
        long performance;
    } cases[] = {
        {-9999, 0, 0, 2000},   {-9999, 50, 0, 2000}, {-9999, 50, 2, 2800},
        {-9999, 350, 2, 2800}, {-5000, 50, 2, 2800}, {-5000, 350, 2, 2800},
    };
    for (const Case& c : cases) {
        std::vector<RatedGame> games;
        for (long opponent = 1; opponent <= 5; ++opponent)
            games.push_back({opponent, c.credit});
        RatedSection s(c.rating, c.deviation, {1800, 2100, 2400, 2700, 3000}, games);
        Result r = Rate(ComputeRating2P, s);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.rating, Unrated) << c.rating << " " << c.deviation << " " << c.credit;
        EXPECT_EQ(r.deviation, Unrated) << c.rating << " " << c.deviation << " " << c.credit;
        EXPECT_EQ(r.performance, c.performance);
    }
}

TEST(RatingFormulasTest, NoCountedGameLeavesTheResultsAlone) {
    RatedSection none(1500, 100, {1500}, {});
    for (Formula formula :
         {ComputeRatingUSCF, ComputeRatingPWE, ComputeRatingFIDE, ComputeRatingFIDEUnr, ComputeRating2P}) {
        Result r = Rate(formula, none);
        EXPECT_EQ(r.answer, 0);
        EXPECT_EQ(r.rating, 11111);
        EXPECT_EQ(r.deviation, 22222);
        EXPECT_EQ(r.performance, 33333);
    }
}
