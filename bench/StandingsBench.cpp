// Standings of a large section: 1,000 players over nine rounds of games, with all
// fifteen tie-breaks computed and the section sorted and stored, as the update-scores
// command does.
#include "base/EThread.h"
#include "base/Memory.h"
#include "model/Settings.h"
#include "pairing/Standings.h"
#include "model/Tournament.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr long kPlayers = 1000;
// Also the number of entries filled in each player's games, at indexes 0 to 8.
constexpr short kRounds = 9;

// A tournament whose players met in nine rounds of simple pairings by current score,
// results drawn from the rating difference with draws.
struct BigSection {
    Tournament tournament;
    short sectionID = 0;

    BigSection() {
        SECTION s{};
        std::snprintf(s.title, sizeof s.title, "Open");
        s.equalizeLimit = s.alternateLimit = 10000;
        s.sectionFlags = 0x01;
        long record = tournament.NewSectionRecord(&s);
        // Read back so that s holds the section as stored, with the ID that the players and the
        // standings call need.
        tournament.GetSection(record, &s);
        sectionID = s.id;
        // A fixed seed gives the same players and results on each run with the same library, so
        // timings can be compared.
        std::mt19937 random(17);
        std::normal_distribution<double> strength(1700, 300);
        std::vector<long> players;
        for (long i = 0; i < kPlayers; ++i) {
            INDIVIDUAL p{};
            InitializePlayerBase(&p.base);
            std::snprintf(p.base.name, sizeof p.base.name, "Player %ld", i);
            p.section = sectionID;
            p.pairingNumber = static_cast<int16_t>(i + 1);
            // The normal distribution has no bounds, so the value is held to 100 to 2800 before it
            // is narrowed to short.
            RatingCodeIn(static_cast<short>(std::clamp(strength(random), 100.0, 2800.0)), p.base.mainRating);
            players.push_back(tournament.AddAPlayer(&p, TRUE));
        }
        // Counted in half points, 2 for a win and 1 for a draw, and indexed by order of creation,
        // not by record number.
        std::vector<int> score(kPlayers, 0);
        for (short round = 1; round <= kRounds; ++round) {
            std::vector<long> order(kPlayers);
            for (long i = 0; i < kPlayers; ++i)
                order[i] = i;
            // Highest score first. The stable sort leaves equal scores in order of creation, so
            // round 1 pairs 0 with 1, 2 with 3 and so on. Earlier opponents are not looked at.
            std::stable_sort(order.begin(), order.end(), [&](long a, long b) { return score[a] > score[b]; });
            for (long i = 0; i + 1 < kPlayers; i += 2) {
                long a = order[i], b = order[i + 1];
                GAME g{};
                g.player1 = static_cast<int16_t>(players[a]);
                g.player2 = static_cast<int16_t>(players[b]);
                g.round1 = g.round2 = round;
                g.board = static_cast<int16_t>(i / 2 + 1);
                // i is even, so this depends on the round alone: 1 in odd rounds, 0 in even ones.
                g.white = static_cast<uint8_t>((round + i) % 2);
                // Draw, win and loss are about equally likely, whatever the two ratings.
                int draw = static_cast<int>(random() % 3);
                g.result = static_cast<int16_t>(draw == 0 ? ResultDraw : draw == 1 ? ResultWin : ResultLoss);
                // The result is seen from player a: a win gives a 2 and b 0, a loss the reverse, a
                // draw 1 to each.
                score[a] += g.result == ResultWin ? 2 : g.result == ResultDraw ? 1 : 0;
                score[b] += g.result == ResultLoss ? 2 : g.result == ResultDraw ? 1 : 0;
                long n = tournament.AddGameRecord(&g, &s, FALSE);
                for (long who : {a, b}) {
                    INDIVIDUAL p;
                    // Read, changed and put back, so that the games of earlier rounds stay in the
                    // record.
                    tournament.GetIndividual(players[who], &p);
                    p.games[round - 1] = static_cast<int16_t>(n);
                    tournament.PutIndividual(players[who], &p, PutsQuiet);
                }
            }
        }
        // Read afresh after the games are added, so that the put changes roundsPaired and
        // otherwise writes back what the tournament holds.
        tournament.GetSectionByID(sectionID, &s);
        s.roundsPaired = kRounds;
        tournament.PutSection(tournament.SectionRecordFromID(sectionID), &s);
        TOURNEYBASEINFO header = tournament.BaseInfo();
        short order[5] = {1, 2, 3, 5, 11};
        std::copy(order, order + 5, header.tieBreaks);
        tournament.SetBaseInfo(header);
    }
};

void Standings(benchmark::State& state) {
    MemInitialize(32768);
    EThread thread(nullptr);
    static EThread* arena = &thread;
    SetTempMemProvider([] { return &arena->Arena(); });
    // Built before the loop, so making the players and 4,500 games is not timed.
    auto* section = new BigSection;
    for (auto _ : state) {
        TempLevel level;
        // Each pass works on the same section, so passes after the first start from standings
        // already stored.
        SetStandings(section->tournament, section->sectionID, kRounds, 1, 0, 0);
    }
    // Reports the rate in players per second.
    state.SetItemsProcessed(state.iterations() * kPlayers);
    delete section;
}

} // namespace

BENCHMARK(Standings)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
