// The penalty function: the weights, the rules taken from the section, the base cost of
// a meeting, the bye's history cost, the full cost of a pair or a bye, colour situations
// and the pair-cost cache.
#include "tournament/pairing/PairingTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

TEST(PairingWeights, FollowLargestGroupAndInterchangeSwitches) {
    struct Case {
        long group;
        LOGICAL strict, s29, s30;
        double equalize, alternate, interchange;
    };
    const Case cases[] = {
        {1, FALSE, FALSE, FALSE, 4, 0.25, 0.0625},        {20, FALSE, FALSE, FALSE, 0.2, 0.0125, 0.003125},
        {25, FALSE, FALSE, FALSE, 0.2, 0.0125, 0.003125}, {20, FALSE, TRUE, FALSE, 0.2, 0.0125, 8},
        {20, FALSE, FALSE, TRUE, 0.2, 0.0125, 0.025},     {20, FALSE, TRUE, TRUE, 0.2, 0.0125, 8},
        {20, TRUE, TRUE, TRUE, 0.2, 0.0125, 64},
    };
    for (const Case& c : cases) {
        EngineBench b(2);
        b.options.switches[SettingAvoidInterchanges] = c.s29;
        b.options.switches[SettingLimitInterchanges] = c.s30;
        PairingEngine& e = b.Build();
        e.rules.strictInterchanges = c.strict;
        e.SetWeights(c.group);
        double g = c.group > 20 ? 20 : static_cast<double>(c.group);
        EXPECT_DOUBLE_EQ(e.weights.equalizeWeight, c.equalize);
        EXPECT_DOUBLE_EQ(e.weights.alternateWeight, c.alternate);
        EXPECT_DOUBLE_EQ(e.weights.interchangeWeight, c.interchange) << c.group << c.strict << c.s29 << c.s30;
        EXPECT_DOUBLE_EQ(e.weights.distanceWeight,
                         std::min(c.interchange, c.alternate) / 2 / ((2 * g) * (2 * g)));
        EXPECT_EQ(e.weights.repeatWeight, 16384);
        EXPECT_EQ(e.weights.teammateWeight, 8192);
    }
}

TEST(PairingRules, TakenFromSectionAndSwitches) {
    struct Case {
        int16_t teammatePrefs;
        int32_t teammateRule;
    };
    for (const Case c : {Case{-999, 1}, Case{4, -1}, Case{999, 0}, Case{0, 0}}) {
        EngineBench b(2);
        b.section.teammatePrefs = c.teammatePrefs;
        b.section.finalRound = -1;
        b.section.equalizeLimit = 0;
        b.section.alternateLimit = 150;
        b.section.pairingFlags = 0x07;
        b.section.pairingPrefs = 0x03;
        b.section.avoidClubMates = 1;
        b.options.switches[SettingUnratedNoDrop] = TRUE;
        b.options.switches[SettingMiddleDrop] = TRUE;
        b.options.round = 4;
        PairingEngine& e = b.Build();
        EXPECT_EQ(e.rules.teammateRule, c.teammateRule);
        EXPECT_EQ(e.rules.finalRound, -1);
        EXPECT_EQ(e.rules.equalizeLimit, 0);
        EXPECT_EQ(e.rules.alternateLimit, 150);
        EXPECT_EQ(e.rules.unratedMayDrop, 0u);
        EXPECT_EQ(e.rules.middleDrop, TRUE);
        EXPECT_TRUE(e.rules.addedScoreAcceleration && e.rules.inputBreak && e.rules.scoreWeightedColors);
        EXPECT_TRUE(e.rules.avoidState && e.rules.forceClubs && e.rules.avoidClubmates);
        EXPECT_EQ(e.rules.colorRounds, 3);
        EXPECT_EQ(e.rules.strictInterchanges, 0u);
        EXPECT_EQ(e.rules.secondPass, 0u);
    }
}

// Base costs of two players meeting, by what they share and their history.
TEST(PenaltyFunction, BaseCostOfAMeeting) {
    struct Case {
        const char* what;
        double cost;
        uint32_t bits;
    };
    auto cost = [](EngineBench& b, uint32_t& bits) { return b.Build().PairingPenaltyFunction(0, 1, bits); };
    uint32_t bits;
    {
        EngineBench b(2);
        b.players[0].computer = b.players[1].computer = TRUE;
        std::snprintf(b.players[0].team, 7, "A");
        std::snprintf(b.players[1].team, 7, "A");
        b.section.teammatePrefs = 0;
        b.Game(0, 0, 1, ResultWin);
        EXPECT_EQ(cost(b, bits), 16384);
        EXPECT_EQ(bits, FailIneligible);
    }
    {
        EngineBench b(2);
        b.players[0].pairingFlags = 1; // avoids computers
        b.players[1].computer = TRUE;
        EXPECT_EQ(cost(b, bits), 16384);
        EXPECT_EQ(bits, FailIneligible);
    }
    {
        EngineBench b(2);
        b.Game(0, 0, 1, ResultWin);
        b.Game(1, 1, 0, ResultDraw);
        b.Game(2, 0, 1, ResultForfeitWin);
        EXPECT_EQ(cost(b, bits), 2 * 16384);
        EXPECT_EQ(bits, FailDuplicate);
        EXPECT_EQ(b.engine->TimesPlayed(1, 0), 2);
    }
    struct TeamCase {
        int16_t prefs;
        long limit;
        int16_t points;
        double cost;
        uint32_t bits;
    };
    const TeamCase teams[] = {
        {0, 9999, 4, 8192, FailTeammate}, {4, 9999, 4, 64, FailTeammate}, {0, 4, 4, 64, FailTeammate},
        {4, 4, 4, 0, FailTeammate},       {-999, 9999, 4, 0, 0},
    };
    for (const TeamCase& t : teams) {
        EngineBench b(2);
        b.section.teammatePrefs = t.prefs;
        b.options.teamLimit = t.limit;
        for (PAIRINGPLAYER& p : b.players) {
            std::snprintf(p.team, 7, "RED");
            p.points = t.points;
        }
        EXPECT_EQ(cost(b, bits), t.cost) << t.prefs << " " << t.limit;
        EXPECT_EQ(bits, t.bits);
    }
    {
        EngineBench b(2);
        b.section.avoidClubMates = 1;
        std::snprintf(b.players[0].club, 6, "K1");
        std::snprintf(b.players[1].club, 6, "K1");
        EXPECT_EQ(cost(b, bits), 16);
        EXPECT_EQ(bits, FailClubmate);
        b.section.avoidClubMates = 0;
        b.section.pairingPrefs = 0x02;
        EXPECT_EQ(cost(b, bits), -32);
    }
}

// A player's own earlier entry: never an allowed opponent, and a meeting with it counts
// as a meeting with him; a damaged chain that loops still ends.
TEST(PenaltyFunction, ReentriesAreNotOpponentsAndShareHistory) {
    EngineBench b(4);
    b.players[3].reentryFor = 2; // record 3 is record 2's new entry
    b.Game(0, 2, 1, ResultLoss);
    PairingEngine& e = b.Build();
    uint32_t bits;
    EXPECT_LT(e.PairingPenaltyFunction(2, 3, bits), 0);
    EXPECT_FALSE(e.CanPlay(3, 2, 100000));
    EXPECT_EQ(e.TimesPlayed(1, 3), 1);
    EXPECT_EQ(e.TimesPlayed(3, 1), 1);
    EXPECT_TRUE(e.CanPlay(0, 1, 0));
    // The full cost puts such a pair above anything else a pairing can hold.
    EXPECT_GT(e.TestPenaltyFunction(b.At(2), b.At(3), b.List(), 4), 1e8);

    EngineBench loop(3);
    loop.players[1].reentryFor = 2;
    loop.players[2].reentryFor = 1;
    EXPECT_EQ(loop.Build().TimesPlayed(0, 1), 0);
    EXPECT_TRUE(loop.engine->SamePerson(1, 2));
    EXPECT_FALSE(loop.engine->SamePerson(0, 1));
}

// Entries two links apart (a re-entry of a re-entry) are one person as well, in both
// directions, and such a pair costs more than anything a pairing can otherwise hold.
TEST(PenaltyFunction, EveryEntryOfOnePersonIsKeptApart) {
    EngineBench b(4);
    b.players[2].reentryFor = 1;
    b.players[3].reentryFor = 2;
    PairingEngine& e = b.Build();
    for (auto [x, y] : {std::pair<short, short>{3, 1}, {1, 3}, {3, 2}, {2, 1}, {3, 3}}) {
        EXPECT_TRUE(e.SamePerson(x, y)) << x << " " << y;
        EXPECT_FALSE(e.CanPlay(x, y, 100000)) << x << " " << y;
    }
    EXPECT_FALSE(e.SamePerson(0, 3));
    EXPECT_GT(e.TestPenaltyFunction(b.At(1), b.At(3), b.List(), 4), 1e8);
}

// Only a game played counts as a meeting: every forfeit code (98 included) leaves the
// two free to meet without the repeat cost.
TEST(PenaltyFunction, ForfeitsAreNotMeetings) {
    struct Case {
        int16_t result;
        long times;
    };
    const Case cases[] = {
        {ResultWin, 1},        {ResultDraw, 1},        {ResultLoss, 1},     {ResultNone, 1},
        {ResultForfeitWin, 0}, {ResultForfeitLoss, 0}, {ResultHalfEach, 0}, {ResultDoubleForfeit, 0},
    };
    for (const Case& c : cases) {
        EngineBench b(2, 2);
        b.Game(0, 0, 1, c.result);
        PairingEngine& e = b.Build();
        EXPECT_EQ(e.TimesPlayed(0, 1), c.times) << c.result;
        uint32_t bits;
        EXPECT_EQ(e.PairingPenaltyFunction(1, 0, bits), c.times * 16384) << c.result;
        EXPECT_EQ(bits, c.times ? FailDuplicate : 0u) << c.result;
    }
}

// Forced clubs make a clubmate pair 32 cheaper than the same pair without them: a
// negative base is an ordinary cost, and such a pair may be played.
TEST(PenaltyFunction, ForcedClubmatesCostLessAndMayMeet) {
    EngineBench b(2);
    std::snprintf(b.players[0].club, 6, "K1");
    std::snprintf(b.players[1].club, 6, "K1");
    PairingEngine& free = b.Build();
    double apart = free.TestPenaltyFunction(b.At(0), b.At(1), b.List(), 2);
    b.section.pairingPrefs = 0x02;
    PairingEngine& forced = b.Build();
    EXPECT_TRUE(forced.CanPlay(0, 1, 0));
    EXPECT_FALSE(forced.SamePerson(0, 1));
    EXPECT_DOUBLE_EQ(forced.TestPenaltyFunction(b.At(0), b.At(1), b.List(), 2), apart - 32);
    EXPECT_EQ(b.At(0)->failures & FailClubmate, FailClubmate);
}

TEST(PenaltyFunction, ByeCostFollowsByeHistory) {
    struct Case {
        int16_t result; // of a bye record in round 1; 99: a played game
        double cost;    // in round 3 (two rounds done)
    };
    const Case cases[] = {
        {ResultDraw, 256 + 64 - 128},       {ResultLoss, 256 + 128 - 128}, {ResultWin, 256 + 16384 - 128},
        {ResultFullBye, 256 + 16384 - 128}, {99, 256 - 128 - 128},
    };
    for (const Case& c : cases) {
        EngineBench b(3, 3);
        if (c.result == 99)
            b.Game(0, 0, 2, ResultWin);
        else
            b.Game(0, 0, -1, c.result);
        b.Game(1, 0, 1, ResultDraw);
        PairingEngine& e = b.Build();
        EXPECT_EQ(e.ByePenaltyFunction(b.At(0)), c.cost) << c.result;
    }
    EngineBench forfeit(2, 2);
    forfeit.Game(0, 0, 1, ResultForfeitWin);
    PairingEngine& e = forfeit.Build();
    EXPECT_EQ(e.ByePenaltyFunction(forfeit.At(0)), 128 + 16384);
    EXPECT_EQ(e.ByePenaltyFunction(forfeit.At(1)), 128 - 128);
    forfeit.options.switches[SettingUnratedNoDrop] = TRUE;
    forfeit.players[1].SetRating(Unrated);
    EXPECT_EQ(forfeit.Build().ByePenaltyFunction(forfeit.At(1)), 64);
}

namespace {

// Two groups of two: scores 6 and 4 (half points), each a place group of its own.
EngineBench TwoGroups(int16_t high, int16_t low) {
    EngineBench b(4);
    b.players[0].points = b.players[1].points = high;
    b.players[2].points = b.players[3].points = low;
    b.Build();
    b.engine->lowestScore = low;
    b.engine->highestScore = high;
    b.engine->NaturalPairings(b.List(), 4);
    return b;
}

} // namespace

TEST(PenaltyFunction, ScoreGapsAndDropLimits) {
    EngineBench b = TwoGroups(6, 4);
    PairingEngine& e = *b.engine;
    double cost = e.TestPenaltyFunction(b.At(0), b.At(2), b.List(), 4);
    // 128 x 2^2 + 16 x 6 for the gap, and small distance and interchange terms; the
    // rating gap is measured from the drop position and the lower group's top.
    EXPECT_GE(cost, 608);
    EXPECT_LT(cost, 609);
    EXPECT_EQ(b.At(0)->scoreGap, 2);
    EXPECT_EQ(b.At(2)->topScore, 6);
    EXPECT_EQ(b.At(0)->ratingGap, 10);

    EngineBench limited = TwoGroups(6, 4);
    limited.engine->options.dropLimit = 2;
    EXPECT_DOUBLE_EQ(limited.engine->TestPenaltyFunction(limited.At(0), limited.At(2), limited.List(), 4),
                     cost);
    double bye = limited.engine->TestPenaltyFunction(limited.At(0), nullptr, limited.List(), 4);
    limited.engine->options.dropLimit = 9999;
    double byeUnlimited = limited.engine->TestPenaltyFunction(limited.At(0), nullptr, limited.List(), 4);
    EXPECT_DOUBLE_EQ(bye - byeUnlimited, 2 * 16384);
    EXPECT_EQ(limited.At(0)->scoreGap, 2);
}

// An unrated player below the drop position of his group (unrated players not dropped):
// a pair's drop distance counts from the drop position, the move distance of the search
// from the player's own place.
TEST(PenaltyFunction, UnratedDropDistanceBelowTheDropPosition) {
    EngineBench b(6);
    b.options.switches[SettingUnratedNoDrop] = TRUE;
    const int16_t points[] = {4, 4, 4, 4, 2, 2};
    const int16_t ratings[] = {2000, 1900, Unrated, Unrated, 1500, 1400};
    for (long i = 0; i < 6; i++) {
        b.players[i].points = points[i];
        b.players[i].SetRating(ratings[i]);
    }
    PairingEngine& e = b.Build();
    e.lowestScore = 2;
    e.highestScore = 4;
    e.NaturalPairings(b.List(), 6);
    ASSERT_EQ(b.At(3)->dropPosition, 1);
    ASSERT_EQ(b.At(3)->placeFirst, 2);
    // x = 4 - 1 - 3 = 0 players between; the drop position is 1 below the group's top.
    e.TestPenaltyFunction(b.At(3), b.At(4), b.List(), 6);
    EXPECT_EQ(b.At(3)->distance, 1);
    EXPECT_EQ(b.At(4)->distance, 1);
    // The search's distance measures the player's place: (0 + 2 - 0) squared.
    EXPECT_EQ(PairingDistance(b.At(3), b.At(4)), 4);
}

TEST(PenaltyFunction, RatingGapOverTheEqualizeLimit) {
    EngineBench b(4);
    b.section.equalizeLimit = 100;
    b.players[0].SetRating(2000);
    b.players[1].SetRating(1990);
    b.players[2].SetRating(1850);
    b.players[3].SetRating(1840);
    b.Build();
    PairingEngine& e = *b.engine;
    e.NaturalPairings(b.List(), 4); // 0-2 and 1-3
    double natural = e.TestPenaltyFunction(b.At(0), b.At(2), b.List(), 4);
    EXPECT_EQ(b.At(0)->ratingGap, 0);
    EXPECT_EQ(b.At(0)->failures & FailOverHigh, 0u);
    // 0 against 1: gap to the natural opponents' ratings is 150 - 10 = 140 at best.
    e.TestPenaltyFunction(b.At(0), b.At(1), b.List(), 4);
    EXPECT_EQ(b.At(0)->ratingGap, 140);
    EXPECT_NE(b.At(0)->failures & FailOverHigh, 0u);
    (void)natural;
    // A gap of 140 against a limit of 100: hi = 1.4, so 2.8 x equalizeWeight more than
    // without a limit.
    double with = e.TestPenaltyFunction(b.At(1), b.At(0), b.List(), 4);
    b.section.equalizeLimit = 10000;
    b.Build();
    b.engine->NaturalPairings(b.List(), 4);
    double without = b.engine->TestPenaltyFunction(b.At(0), b.At(1), b.List(), 4);
    EXPECT_DOUBLE_EQ(with - without, std::min(8.0, 2.8 * b.engine->weights.equalizeWeight));
    EXPECT_EQ(b.At(0)->failures & (FailOverHigh | FailOverLow), 0u);
}

TEST(PenaltyFunction, CacheHitRefreshesOnlyGapAndBaseFlag) {
    EngineBench b = TwoGroups(6, 4);
    PairingEngine& e = *b.engine;
    double first = e.TestPenaltyFunction(b.At(1), b.At(3), b.List(), 4);
    b.At(1)->failures = 0xdead;
    b.At(1)->distance = 77;
    b.At(1)->ratingGap = 55;
    b.At(1)->scoreGap = 0;
    EXPECT_EQ(e.TestPenaltyFunction(b.At(3), b.At(1), b.List(), 4), first);
    EXPECT_EQ(b.At(1)->failures, 0xdeadu);
    EXPECT_EQ(b.At(1)->distance, 77);
    EXPECT_EQ(b.At(1)->ratingGap, 55);
    EXPECT_EQ(b.At(1)->scoreGap, 2);
}

TEST(PenaltyFunction, CacheKeepsSixteenPartnersAndEvictsTheLeastUsed) {
    EngineBench b(20);
    PairingEngine& e = b.Build();
    for (long k = 1; k <= 16; k++)
        e.AddToQuickieList(0, k, static_cast<double>(k), 0, 0);
    double cost;
    long gap, flag;
    for (long k = 1; k <= 16; k++)
        if (k != 5) {
            ASSERT_TRUE(e.CheckQuickieList(k, 0, cost, gap, flag));
        }
    e.AddToQuickieList(17, 0, 17, 3, 1);
    EXPECT_FALSE(e.CheckQuickieList(0, 5, cost, gap, flag));
    ASSERT_TRUE(e.CheckQuickieList(0, 17, cost, gap, flag));
    EXPECT_EQ(cost, 17);
    EXPECT_EQ(gap, 3);
    EXPECT_EQ(flag, 1);
    e.EraseQuickieList(20);
    EXPECT_FALSE(e.CheckQuickieList(0, 17, cost, gap, flag));
}

TEST(PenaltyFunction, ColorSituationAndHalves) {
    struct Case {
        int32_t a, b;
        long situation;
    };
    const Case cases[] = {{1, 1, -1},   {2, 1, -1}, {2, 2, -2}, {3, 2, -2}, {3, 3, -3}, {-1, -2, -1},
                          {-3, -4, -3}, {1, -1, 0}, {0, 2, 0},  {0, 0, 0},  {-2, 2, 0}};
    for (const Case& c : cases) {
        PAIRWORK a{}, b{};
        a.colorNeed = c.a;
        b.colorNeed = c.b;
        EXPECT_EQ(ColorSituation(&a, &b, TRUE), c.situation) << c.a << " " << c.b;
        EXPECT_EQ(a.colorSituation, c.situation);
        EXPECT_EQ(ColorSituation(&a, nullptr, TRUE), 0);
        EXPECT_EQ(a.colorSituation, 0);
    }
    EXPECT_TRUE(SameHalf(1, 1 | 4));
    EXPECT_TRUE(SameHalf(2, 8));
    EXPECT_FALSE(SameHalf(1, 2));
    EXPECT_FALSE(SameHalf(1 | 2, 1));
}
