// Two tournaments open at once: each keeps its own working set, colour table, rating
// choice, tie-break rows and order, so pairing and standings worked alternately in both
// give what each gives alone.
#include "model/GameScoring.h"
#include "base/Memory.h"
#include "model/PlayerFields.h"
#include "model/PlayerIdentity.h"
#include "model/RatingOrder.h"
#include "pairing/SectionPairing.h"
#include "base/Sorting.h"
#include "pairing/Standings.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One event: its own players, rating priority and tie-break order.
struct EventPlan {
    const char* prefix;
    long players;
    uint8_t ratingPriority;
    short tieBreaks[5];
};

const EventPlan OpenPlan{"Open", 13, PriorityStandardElseLocal, {1, 2, 3, 0, 0}};
const EventPlan ReservePlan{"Reserve", 10, PriorityHigher, {5, 4, 9, 7, 0}};

class Event {
  public:
    explicit Event(const EventPlan& plan) {
        TOURNEYBASEINFO info = t.BaseInfo();
        for (int i = 0; i < 5; i++)
            info.tieBreaks[i] = plan.tieBreaks[i];
        t.SetBaseInfo(info);
        SECTION s{};
        SetTextField(s.title, sizeof s.title, plan.prefix);
        s.equalizeLimit = 10000;
        s.alternateLimit = 10000;
        s.firstBoard = 1;
        s.teammatePrefs = -999;
        s.colorSwitcher = 1;
        s.sectionFlags = 0x01; // standings with tie-breaks
        s.ratingPriority = plan.ratingPriority;
        long record = t.NewSectionRecord(&s);
        t.PutSection(record, &s);
        id = s.id;
        for (long i = 0; i < plan.players; i++) {
            INDIVIDUAL p{};
            InitializePlayerBase(&p.base);
            std::snprintf(p.base.name, sizeof p.base.name, "%s %02ld", plan.prefix, plan.players - i);
            // Standard and local ratings disagree, so the rating priority shows.
            RatingCodeIn(static_cast<short>(1500 + 53 * ((i * 7) % plan.players)), p.base.mainRating);
            RatingCodeIn(static_cast<short>(2100 - 41 * i), p.base.localRating);
            p.section = id;
            t.AddAPlayer(&p, TRUE);
        }
    }

    // Pairs the round; the higher record wins each game but every third is drawn.
    void PlayRound(long round) {
        ASSERT_TRUE(PairTournamentRound(t, id, round, RoundOptions(round))) << round;
        long k = 0;
        for (short n = 0; n < t.PlayerCount(); n++) {
            INDIVIDUAL p;
            t.GetIndividual(n, &p);
            GAME g;
            short link = p.Game(round);
            if (!t.GetGame(link, &g) || g.player1 != n || g.player2 < 0 || g.result != ResultNone) continue;
            g.result = ++k % 3 == 0 ? ResultDraw : g.player1 > g.player2 ? ResultWin : ResultLoss;
            t.PutGame(link, &g, GamePutResult);
        }
    }

    void Standings() { UpdateStandings(t, id); }

    // Everything the pairing and the standings wrote: the file image and the report block.
    std::string State() {
        std::string state = t.FileImage(FALSE);
        for (short n = 0; n < t.PlayerCount(); n++) {
            REPORTBREAKS breaks;
            t.ReportGetTieBreaks(n, breaks);
            for (int16_t v : breaks.value)
                state += std::to_string(v) + ",";
        }
        return state;
    }

    Tournament t;
    short id = 0;
};

} // namespace

TEST(TwoTournaments, WorkedAlternatelyEachGivesWhatItGivesAlone) {
    TempLevel level;
    const long rounds = 5;
    std::vector<std::string> alone;
    for (const EventPlan* plan : {&OpenPlan, &ReservePlan}) {
        Event event(*plan);
        for (long round = 1; round <= rounds; round++) {
            event.PlayRound(round);
            event.Standings();
        }
        alone.push_back(event.State());
    }

    Event open(OpenPlan), reserve(ReservePlan);
    for (long round = 1; round <= rounds; round++) {
        // Each step of one event falls between steps of the other.
        open.PlayRound(round);
        reserve.PlayRound(round);
        reserve.Standings();
        open.Standings();
        // Standings of one event sorted again after the other computed its own.
        reserve.Standings();
    }
    EXPECT_EQ(open.State(), alone[0]);
    EXPECT_EQ(reserve.State(), alone[1]);

    // Open's standings order, sorted again after Reserve computed its own, is still
    // Open's: its rows and its tie-break order.
    std::vector<EXTRACTINFO> list(open.t.WorkingSet(), open.t.WorkingSet() + open.t.WorkingSetCount());
    SortArray(list.data(), static_cast<long>(list.size()), sizeof(EXTRACTINFO), TieBreakSorter, &open.t);
    for (size_t i = 0; i < list.size(); i++) {
        INDIVIDUAL p;
        ASSERT_TRUE(open.t.GetIndividual(list[i].player, &p));
        EXPECT_EQ(p.standing, static_cast<int16_t>(i + 1)) << p.base.name;
    }

    // The working sets stay with their tournaments.
    EXPECT_EQ(open.t.WorkingSetCount(), OpenPlan.players);
    EXPECT_EQ(reserve.t.WorkingSetCount(), ReservePlan.players);
    for (long i = 0; i < open.t.WorkingSetCount(); i++) {
        INDIVIDUAL p;
        ASSERT_TRUE(open.t.GetIndividual(open.t.WorkingSet()[i].player, &p));
        EXPECT_NE(open.t.ColorRow(p.workPosition), nullptr);
        EXPECT_NE(open.t.TieBreaks().Row(&p), nullptr);
    }
}

// A report of one event computed while the other is the working one: the competition
// average rates opponents as the event's own section does, and its standings order,
// sorted again after the other event computed its own, is still its own.
TEST(TwoTournaments, ReportStandingsOfOneEventWhileTheOtherIsWorking) {
    TempLevel level;
    const EventPlan localPlan{"Local", 8, PriorityLocalElseStandard, {14, 3, 0, 0, 0}};
    const long rounds = 3;
    Event alone(localPlan);
    for (long round = 1; round <= rounds; round++)
        alone.PlayRound(round);
    SetStandings(alone.t, alone.id, rounds, 1, 0, 1);
    const std::string expected = alone.State();

    Event local(localPlan), open(OpenPlan);
    for (long round = 1; round <= rounds; round++) {
        local.PlayRound(round);
        open.PlayRound(round);
    }
    open.t.ExtractSection(open.id, FALSE, FALSE);
    SetStandings(local.t, local.id, rounds, 1, 0, 1);
    EXPECT_EQ(local.State(), expected);

    open.Standings();
    std::vector<EXTRACTINFO> list(local.t.WorkingSet(), local.t.WorkingSet() + local.t.WorkingSetCount());
    std::reverse(list.begin(), list.end());
    SortArray(list.data(), static_cast<long>(list.size()), sizeof(EXTRACTINFO), TieBreakSorter, &local.t);
    for (size_t i = 0; i < list.size(); i++) {
        INDIVIDUAL p;
        ASSERT_TRUE(local.t.GetIndividual(list[i].player, &p));
        EXPECT_EQ(p.standing, static_cast<int16_t>(i + 1)) << p.base.name;
    }
}

// The same players entered in a standard-first event and in a local-first one, their
// standard and local ratings disagreeing: in each event every player is shown, numbered
// and paired by the rules of his own section there, whichever section of which
// tournament was worked on last.
TEST(TwoTournaments, EachPlayerIsRatedByTheRulesOfHisOwnSectionWhicheverWasWorkedLast) {
    TempLevel level;
    const EventPlan localPlan{OpenPlan.prefix, OpenPlan.players, PriorityLocalElseStandard, {1, 2, 3, 0, 0}};
    Event open(OpenPlan), local(localPlan);
    struct Check {
        Event& event;
        Event& other;
        bool byLocal; // the event's rating is the local one
    };
    for (Check c : {Check{open, local, false}, Check{local, open, true}}) {
        SCOPED_TRACE(c.byLocal ? "local first" : "standard first");
        c.other.t.ExtractSection(c.other.id, FALSE, FALSE); // the other event worked last
        c.event.PlayRound(1);
        c.other.t.ExtractSection(c.other.id, FALSE, FALSE);
        std::vector<std::pair<short, long>> numbered; // pairing number, rating
        short first = NoRecord;
        for (short n = 0; n < c.event.t.PlayerCount(); n++) {
            INDIVIDUAL p;
            ASSERT_TRUE(c.event.t.GetIndividual(n, &p));
            long rating = RatingCodeOut(c.byLocal ? p.base.localRating : p.base.mainRating);
            char text[FormattedIndividualSize];
            c.event.t.FormatIndividual(&p, text, NameRating, 60);
            EXPECT_EQ(std::string(text), std::string(p.base.name) + " (" + std::to_string(rating) + ")");
            numbered.emplace_back(p.pairingNumber, rating);
            if (p.pairingNumber == 1) first = n;
        }
        // Numbered by falling rating; the first number plays on the first board.
        std::sort(numbered.begin(), numbered.end());
        for (size_t i = 1; i < numbered.size(); i++)
            EXPECT_GT(numbered[i - 1].second, numbered[i].second) << "number " << numbered[i].first;
        INDIVIDUAL top;
        GAME game;
        ASSERT_TRUE(c.event.t.GetIndividual(first, &top));
        ASSERT_TRUE(c.event.t.GetGame(top.Game(1), &game));
        EXPECT_EQ(game.board, 1);
    }
}
