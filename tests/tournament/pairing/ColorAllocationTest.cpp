// Colour allocation: the stronger need first, then the history, then the round's tie
// rule or the alternating selector; and the status of each colour against the need.
#include "base/Clock.h"
#include "tournament/pairing/PairingTestSupport.h"
#include "base/Random.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    const char* what;
    int32_t rawA, rawB;
    int16_t streakA, streakB;
    double balanceA, balanceB;
    int16_t scoreA;
    LOGICAL tieSwitch, balanceSwitch;
    int8_t finalRound;
    int32_t expectedA; // colour of the higher-placed player
};

} // namespace

TEST(ColorAllocation, StrongerNeedThenHistoryThenTieRule) {
    const ColorCase cases[] = {
        {"raw needs 2 and 1", 2, 1, 3, -3, -2, 2, 0, FALSE, FALSE, 0, 1},
        {"raw needs -1 and 1", -1, 1, 0, 0, 0, 0, 0, FALSE, FALSE, 0, -1},
        {"balance decides with switch 34", 1, 1, 0, 0, 0.5, -0.5, 4, FALSE, TRUE, 0, 1},
        {"balance ignored without switch 34", 1, 1, 0, 2, 0.5, -0.5, 4, FALSE, FALSE, 0, -1},
        {"longer run of blacks", 1, 1, 2, 1, 0, 0, 4, FALSE, FALSE, 0, 1},
        {"under half score gets the other colour", 1, 1, 0, 0, 0, 0, 3, FALSE, FALSE, 0, -1},
        {"switch 28 gives the due colour", 1, 1, 0, 0, 0, 0, 3, TRUE, FALSE, 0, 1},
        {"half score or more gets the due colour", 1, 1, 0, 0, 0, 0, 4, FALSE, FALSE, 0, 1},
        {"due black at a high score", -2, -2, 0, 0, 0, 0, 6, FALSE, FALSE, 0, -1},
        {"final round uses the selector", 1, 1, 0, 0, 0, 0, 4, FALSE, FALSE, 1, 1},
    };
    for (const ColorCase& c : cases) {
        EngineBench b(2, 5); // colorRounds 4
        b.options.switches[SettingColorTie] = c.tieSwitch;
        b.options.switches[SettingColorBalance] = c.balanceSwitch;
        b.section.finalRound = c.finalRound;
        b.colorSwitch = -1; // the selector's next value is 1
        PairingEngine& e = b.Build();
        PAIRWORK* a = b.At(0);
        PAIRWORK* o = b.At(1);
        a->rawColorNeed = a->colorNeed = c.rawA;
        o->rawColorNeed = o->colorNeed = c.rawB;
        a->colorStreak = c.streakA;
        o->colorStreak = c.streakB;
        a->colorBalance = c.balanceA;
        o->colorBalance = c.balanceB;
        a->pairScore = c.scoreA;
        e.AssignColor(a, o);
        EXPECT_EQ(a->color, c.expectedA) << c.what;
        EXPECT_EQ(o->color, -c.expectedA) << c.what;
    }
}

TEST(ColorAllocation, StatusAgainstNeed) {
    struct Case {
        int32_t need, color, status;
    };
    const Case cases[] = {{0, 1, 0},   {1, 1, 1},   {1, -1, -1}, {-1, -1, 1}, {-1, 1, -1},
                          {2, 1, 2},   {2, -1, -2}, {-2, -1, 2}, {-2, 1, -2}, {3, 1, 3},
                          {3, -1, -3}, {-3, -1, 3}, {-4, 1, -3}, {5, 1, 3}};
    for (const Case& c : cases) {
        PAIRWORK p{};
        p.colorNeed = c.need;
        p.color = c.color;
        ClassifyColorStatus(&p);
        EXPECT_EQ(p.colorStatus, c.status) << c.need << " " << c.color;
    }
}

// Round 1 with equal needs: "higher" gives the first pair's higher player white and
// alternates; "lower", stored as the byte 255, starts with black.
TEST(ColorAllocation, SelectorAlternatesFromTheSectionsChoice) {
    for (int stored : {1, 255}) {
        EngineBench b(8);
        PairingEngine& e = b.Build();
        e.SetColorSwitcher(stored);
        for (long i = 0; i < 8; i += 2) {
            b.At(i)->opponent = static_cast<int16_t>(i + 1);
            b.At(i + 1)->opponent = static_cast<int16_t>(i);
        }
        e.SetColors(b.List(), 8);
        int32_t first = stored == 1 ? 1 : -1;
        for (long i = 0; i < 8; i += 2) {
            EXPECT_EQ(b.At(i)->color, (i / 2) % 2 == 0 ? first : -first) << stored << " pair " << i / 2;
            EXPECT_EQ(b.At(i + 1)->color, -b.At(i)->color);
        }
    }
}

// An unset selector draws its first value after seeding from the clock: the same
// clock gives the same first value.
TEST(ColorAllocation, UnsetSelectorDrawsFromTheClock) {
    SetClock([] { return static_cast<std::time_t>(1700000000); });
    long values[2];
    for (long& v : values) {
        EngineBench b(2);
        PairingEngine& e = b.Build();
        randomSetSeed(77);
        v = e.ColorSelector();
        EXPECT_EQ(e.ColorSelector(), -v);
    }
    SetClock(nullptr);
    EXPECT_EQ(values[0], values[1]);
}
