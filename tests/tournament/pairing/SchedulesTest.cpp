// Round robin, Scheveningen and hybrid rounds by table: complete tables, colours, byes
// for missing numbers and refusals of damaged tables.
#include "tournament/pairing/PairingSimulation.h"
#include "tournament/pairing/PairingTestSupport.h"
#include "base/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Pairs round r of a table of size N over players numbered 1..count; answers, per
// number, {opponent's number (0 the bye), colour}.
std::vector<std::pair<long, int>> TableRound(long count, long N, long round) {
    EngineBench b(count);
    PairingEngine& e = b.Build();
    EXPECT_TRUE(e.PairByRoundRobin(b.List(), count, N, round)) << e.message;
    std::vector<std::pair<long, int>> out(static_cast<size_t>(count) + 1, {0, 0});
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = b.At(i);
        out[p->pairingNumber] = {p->opponent >= 0 ? b.At(p->opponent)->pairingNumber : 0,
                                 p->opponent >= 0 ? p->color : 0};
    }
    return out;
}

} // namespace

TEST(RoundRobin, EveryTableMeetsEveryoneOnceWithBalancedColours) {
    for (long N = 4; N <= 12; N += 2) {
        std::set<std::pair<long, long>> met;
        std::vector<long> whites(static_cast<size_t>(N) + 1, 0);
        for (long round = 1; round <= N - 1; round++) {
            auto t = TableRound(N, N, round);
            auto second = TableRound(N, N, round + N - 1);
            for (long k = 1; k <= N; k++) {
                long j = t[k].first;
                ASSERT_GE(j, 1) << "N " << N << " round " << round << " number " << k;
                EXPECT_EQ(t[j].first, k);
                EXPECT_EQ(t[j].second, -t[k].second);
                EXPECT_TRUE(met.insert({std::min(k, j), std::max(k, j)}).second || k > j)
                    << "N " << N << " " << k << "-" << j << " meet twice";
                if (t[k].second == 1) whites[k]++;
                EXPECT_EQ(second[k].first, j);
                EXPECT_EQ(second[k].second, -t[k].second);
            }
        }
        EXPECT_EQ(static_cast<long>(met.size()), N * (N - 1) / 2);
        for (long k = 1; k <= N; k++) {
            long blacks = (N - 1) - whites[k];
            EXPECT_LE(std::labs(whites[k] - blacks), 1) << "N " << N << " number " << k;
        }
    }
}

TEST(RoundRobin, OddSectionGivesNumberNTheBye) {
    auto t = TableRound(5, 6, 1);
    EXPECT_EQ(t[1].first, 5);
    EXPECT_EQ(t[2].first, 4);
    EXPECT_EQ(t[3].first, 0);
}

TEST(RoundRobin, DamagedTablesAreRefused) {
    struct Case {
        long N;
        std::vector<int16_t> numbers;
    };
    const Case cases[] = {{0, {1, 2}}, {5, {1, 2}}, {4, {1, 1, 2, 3}}, {4, {0, 1, 2, 3}}, {4, {1, 2, 3, 5}}};
    for (const Case& c : cases) {
        long n = static_cast<long>(c.numbers.size());
        EngineBench b(n);
        PairingEngine& e = b.Build();
        for (long i = 0; i < n; i++)
            b.At(i)->pairingNumber = c.numbers[i];
        EXPECT_FALSE(e.PairByRoundRobin(b.List(), n, c.N, 1)) << c.N;
        EXPECT_FALSE(e.message.empty());
        for (long i = 0; i < n; i++)
            EXPECT_EQ(b.At(i)->opponent, -1);
    }
}

// Teams of four and three: over four rounds each player meets each player of the other
// team once; whoever meets the number nobody holds has the bye.
TEST(Scheveningen, TeamsOfFourAndThree) {
    EngineBench b(7);
    for (long i = 0; i < 7; i++)
        std::snprintf(b.players[i].team, 7, i < 4 ? "AAA" : "BBB");
    PairingEngine& e = b.Build();
    long T = 0;
    ASSERT_TRUE(e.PairScheveningenSetup(T));
    EXPECT_EQ(T, 4);
    std::set<std::pair<long, long>> met;
    for (long round = 1; round <= 4; round++) {
        for (PAIRWORK* p : e.list)
            p->opponent = NoOpponent;
        ASSERT_TRUE(e.PairScheveningen(b.List(), 7, T, round));
        long byes = 0;
        for (long i = 0; i < 7; i++) {
            PAIRWORK* p = b.At(i);
            if (p->opponent < 0) {
                byes++;
                continue;
            }
            PAIRWORK* o = b.At(p->opponent);
            EXPECT_NE(b.players[p->playerRecord].team[0], b.players[o->playerRecord].team[0]);
            EXPECT_EQ(o->color, -p->color);
            met.insert(
                {std::min(p->playerRecord, o->playerRecord), std::max(p->playerRecord, o->playerRecord)});
        }
        EXPECT_EQ(byes, 1) << "round " << round;
    }
    EXPECT_EQ(met.size(), 12u);
}

// Members are numbered in team order (team code, then name), whatever order the
// players were entered in.
TEST(Scheveningen, NumberingFollowsTheTeamOrderNotTheEntryOrder) {
    auto numbers = [](bool reversed) {
        const char* names[] = {"Zeller", "Adams", "Moreno", "Young", "Baker", "Novak"};
        EngineBench b(6);
        for (long i = 0; i < 6; i++) {
            long k = reversed ? (i < 3 ? 2 - i : 8 - i) : i;
            std::snprintf(b.players[i].team, 7, k < 3 ? "AAA" : "BBB");
            std::snprintf(b.players[i].name, sizeof b.players[i].name, "%s", names[k]);
        }
        PairingEngine& e = b.Build();
        randomSetSeed(777);
        long T = 0;
        EXPECT_TRUE(e.PairScheveningenSetup(T));
        std::map<std::string, long> byName;
        for (long i = 0; i < 6; i++)
            byName[b.players[b.At(i)->playerRecord].name] = b.At(i)->pairingNumber;
        return byName;
    };
    EXPECT_EQ(numbers(false), numbers(true));
}

TEST(Scheveningen, NeedsExactlyTwoTeams) {
    for (int teams : {1, 3}) {
        EngineBench b(6);
        for (long i = 0; i < 6; i++)
            std::snprintf(b.players[i].team, 7, "T%d", static_cast<int>(i % teams));
        long T = 0;
        EXPECT_FALSE(b.Build().PairScheveningenSetup(T));
        EXPECT_EQ(b.engine->message,
                  "Scheveningen pairings require two and only two\nteam codes. Fix the codes and redo.");
    }
}

// Hybrid round 2: each round-1 pair takes numbers a and N - a so that the table gives
// the player who had white in round 1 white again in the table's first round.
TEST(Hybrid, RenumberingFollowsRoundOneColours) {
    EngineBench b(6, 2);
    b.Game(0, 3, 0, ResultWin); // record 3 had white against record 0
    b.Game(0, 1, 4, ResultDraw);
    b.Game(0, 5, 2, ResultLoss);
    PairingEngine& e = b.Build();
    e.PairRRSwissSetup(b.List(), 6);
    std::set<long> numbers;
    for (long i = 0; i < 6; i++)
        numbers.insert(b.At(i)->pairingNumber);
    EXPECT_EQ(numbers, (std::set<long>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(e.PairByRoundRobin(b.List(), 6, 6, 1));
    for (int white : {3, 1, 5}) {
        PAIRWORK* p = b.At(white);
        ASSERT_GE(p->opponent, 0);
        EXPECT_EQ(p->color, 1) << "record " << white;
    }
    EXPECT_EQ(b.At(3)->opponent, 0);
    EXPECT_EQ(b.At(1)->opponent, 4);
}

// A leader who has met every candidate plays the table round in which he meets N.
TEST(Hybrid, LeaderWhoMetEveryoneMeetsNumberN) {
    EngineBench b(4, 4);
    b.Game(0, 0, 1, ResultWin);
    b.Game(1, 0, 2, ResultWin);
    b.Game(2, 3, 0, ResultLoss);
    b.players[0].points = 6;
    for (long i = 0; i < 4; i++)
        b.players[i].pairingNumber = static_cast<int16_t>(i + 1);
    PairingEngine& e = b.Build();
    ASSERT_TRUE(e.PairRRSwiss(b.List(), 4, 4, 4));
    PAIRWORK* leader = b.At(0);
    ASSERT_EQ(leader->playerRecord, 0);
    ASSERT_GE(leader->opponent, 0);
    EXPECT_EQ(b.At(leader->opponent)->pairingNumber, 4);
}

// Teams of four and two through the entry point: every round posts the two byes of the
// numbers nobody holds, and the numbers given are handed back for storing.
TEST(Scheveningen, UnevenTeamsPostTheirByes) {
    EngineBench b(6);
    b.section.pairingStyle = StyleScheveningen;
    for (long i = 0; i < 6; i++)
        std::snprintf(b.players[i].team, 7, i < 4 ? "AAA" : "BBB");
    PAIRINGRESULT r = PairSectionRound(b.section, b.players.data(), 6, b.options, nullptr);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.tableSize, 4);
    EXPECT_EQ(r.numbers.size(), 6u);
    long byes = 0;
    for (const PAIRINGOUTPUT& line : r.pairs)
        byes += line.opponent < 0;
    EXPECT_EQ(byes, 2);
}
