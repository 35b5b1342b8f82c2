// The pairing engine on realistic generated sections. Run without arguments, Google
// Benchmark times one Swiss round at each section size. With --report it plays whole
// events and prints, per round, the time, the total penalty and the counts of repeats,
// score-group mismatches and colour faults; --json=FILE --json-round=R also writes
// that round's pair-cost matrix, bye costs and the engine's pairing.
#include "base/EThread.h"
#include "base/Memory.h"
#include "tournament/pairing/PairingSimulation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <time.h>
#include <vector>

namespace {

// Both modes build a section by pairing and playing its rounds in order, so the round being
// measured starts from a real history of games. The timed benchmark prepares a section once and
// pairs the same unplayed round again in every iteration, while the report plays on, each round
// building on the one before. In both, Refresh comes before Options and the pairing, and Play
// comes after. Where a round is paired more than once, colorSwitch is saved and put back, so that
// each pairing starts from the same value.
constexpr long SectionSizes[] = {30, 100, 200, 400, 1000, 2000};

// Sets up a section of the given size with its first rounds played, ready for round.
SimulatedSection Prepared(long players, long round, long effort) {
    // The seed is the player count, so a size gets the same seed in each run. The clubs grow with
    // it: 30 players give 3 clubs, 2000 give 250.
    SIMULATIONSETUP setup;
    setup.players = players;
    setup.seed = static_cast<uint64_t>(players);
    setup.unratedShare = 0.12;
    setup.clubs = players / 8;
    SimulatedSection s = MakeSection(setup);
    // Stops one short of the wanted round: for round 5, rounds 1 to 4 are paired and played.
    for (long r = 1; r < round; r++) {
        s.Refresh(r);
        s.Play(PairSectionRound(s.section, s.players.data(), players, s.Options(r, effort), nullptr), r);
    }
    s.Refresh(round);
    return s;
}

void SwissRound(benchmark::State& state) {
    long players = state.range(0);
    long round = state.range(1);
    SimulatedSection s = Prepared(players, round, PairingEffort);
    for (auto _ : state) {
        // Without putting this back, an iteration could start from the value the one before left,
        // and the passes would not time the same work.
        long saved = s.colorSwitch;
        PAIRINGRESULT r =
            PairSectionRound(s.section, s.players.data(), players, s.Options(round, PairingEffort), nullptr);
        benchmark::DoNotOptimize(r.totalPenalty);
        s.colorSwitch = saved;
    }
    state.SetLabel("effort " + std::to_string(PairingEffort));
}

// Registered at run time, from main, and only when no report is asked for. Six sizes at rounds 2
// and 5 make twelve benchmarks; SwissRound reads the pair as range(0) and range(1).
void RegisterRounds() {
    for (long players : SectionSizes)
        for (long round : {2L, 5L})
            benchmark::RegisterBenchmark("SwissRound", SwissRound)
                ->Args({players, round})
                ->Unit(benchmark::kMillisecond);
}

// --- the report ----------------------------------------------------------------------

// The processor time of this thread: on a shared machine the wall clock also counts the
// time other programs had the processor.
double ThreadCpuMilliseconds() {
    timespec t{};
    // This clock counts the calling thread alone, so work done on another thread would not show in
    // it.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// FNV-1a over the posted lines of every round, so that two builds can be shown to pair
// alike by one number per section size.
struct PairingChecksum {
    uint64_t value = 14695981039346656037ULL;

    // Takes the eight bytes lowest first by shifting, so the result does not depend on the
    // machine's byte order.
    void Add(int64_t x) {
        for (int b = 0; b < 8; b++) {
            value ^= static_cast<uint64_t>(x >> (8 * b)) & 0xFF;
            value *= 1099511628211ULL;
        }
    }
    // The order of lines counts as well as their content: the same pairs listed in another order
    // give another number. The fields are widened to 64 bits, so their declared widths do not
    // matter.
    void Add(const PAIRINGRESULT& r) {
        for (const PAIRINGOUTPUT& line : r.pairs)
            for (int64_t x :
                 std::initializer_list<int64_t>{line.player, line.opponent, line.color, line.board})
                Add(x);
    }
};

// Empty sizes are filled from SectionSizes by main. A jsonRound of 0 matches no round, since
// rounds count from 1.
struct ReportOptions {
    std::vector<long> sizes;
    long rounds = 7;
    long effort = PairingEffort;
    long style = StyleSwiss;
    long teams = 0;
    long jsonRound = 0;
    std::string json;
};

// Searches only the rounds before the given one: for round 4, games[0] to games[2]; for round 1,
// nothing. The other player may stand on either side of a game, so both are compared, and games
// with a negative player2 are skipped.
LOGICAL MetBefore(const PAIRINGPLAYER* a, int16_t other, long round) {
    for (long k = 0; k < round - 1; k++) {
        const PAIRINGGAME& g = a->games[k];
        if (g.player2 >= 0 && (g.player1 == other || g.player2 == other)) return TRUE;
    }
    return FALSE;
}

// Writes the pair costs of the round's starting pairing, the bye costs and the engine's
// pairing (list indices, -1 the bye) as JSON.
void WriteJson(SimulatedSection& s, long round, const PAIRINGOPTIONS& options, const std::string& path) {
    long n = static_cast<long>(s.players.size());
    PairingEngine e(s.section, s.players.data(), n, options, nullptr);
    e.SetPairingRules();
    // Returns before the file is opened, so a refused preparation leaves an existing file
    // untouched.
    if (!e.PrepareSwiss(e.EnterPlayers())) return;
    PAIRWORK** l = e.list.data();
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return;
    }
    std::fprintf(f, "{\n\"round\": %ld,\n\"players\": [", round);
    for (long i = 0; i < n; i++)
        std::fprintf(f, "%s%d", i ? "," : "", l[i]->playerRecord);
    std::fprintf(f, "],\n\"pairCost\": [\n");
    for (long i = 0; i < n; i++) {
        std::fprintf(f, " [");
        for (long j = 0; j < n; j++) {
            // Both orders of a pair are asked for separately, so the matrix need not be symmetric.
            // The calls grow with the square of the section: 2000 players need 3,998,000.
            double c = i == j ? 0 : e.TestPenaltyFunction(l[i], l[j], l, n);
            // Seventeen significant digits let a reader get back exactly the same double.
            std::fprintf(f, "%s%.17g", j ? "," : "", c);
        }
        std::fprintf(f, "]%s\n", i + 1 < n ? "," : "");
    }
    std::fprintf(f, "],\n\"byeCost\": [");
    for (long i = 0; i < n; i++)
        std::fprintf(f, "%s%.17g", i ? "," : "", e.TestPenaltyFunction(l[i], nullptr, l, n));
    // The annealing works on the same list the costs were read from, so they are all written
    // before it starts.
    e.EraseQuickieList(n);
    e.PairByAnnealing(l, n);
    std::fprintf(f, "],\n\"opponent\": [");
    for (long i = 0; i < n; i++)
        std::fprintf(f, "%s%d", i ? "," : "", l[i]->opponent);
    std::fprintf(f, "],\n\"naturalTotal\": %.17g,\n\"total\": %.17g\n}\n", e.naturalTotal, e.finalTotal);
    std::fclose(f);
}

void Report(const ReportOptions& o) {
    for (long players : o.sizes) {
        SIMULATIONSETUP setup;
        setup.players = players;
        setup.rounds = o.rounds;
        setup.style = o.style;
        setup.seed = static_cast<uint64_t>(players);
        setup.unratedShare = 0.12;
        setup.teams = o.teams;
        setup.teammatePrefs = o.teams ? 0 : -999;
        setup.clubs = players / 8;
        SimulatedSection s = MakeSection(setup);
        std::printf("\n%ld players, style %ld, effort %ld\n", players, o.style, o.effort);
        std::printf("round   time ms    cpu ms      natural        total  repeats  gaps  colour(-2/-3)  "
                    "colour(-1)\n");
        PairingChecksum checksum;
        for (long round = 1; round <= o.rounds; round++) {
            s.Refresh(round);
            PAIRINGOPTIONS options = s.Options(round, o.effort);
            if (round == o.jsonRound && !o.json.empty()) {
                // Keeps the extra pairing made for the JSON from changing the colorSwitch the
                // measured pairing starts with.
                long saved = s.colorSwitch;
                WriteJson(s, round, options, o.json);
                s.colorSwitch = saved;
            }
            auto start = std::chrono::steady_clock::now();
            double cpuStart = ThreadCpuMilliseconds();
            PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), players, options, nullptr);
            double cpu = ThreadCpuMilliseconds() - cpuStart;
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // A refusal ends this size only; the checksum then covers the rounds before it.
            if (!r.ok) {
                std::printf("%5ld  refused: %s\n", round, r.message.c_str());
                break;
            }
            long repeats = 0, gaps = 0, strongFaults = 0, weakFaults = 0;
            for (const PAIRINGOUTPUT& line : r.pairs) {
                // A bye has no opponent to compare, so it counts in none of the four columns.
                if (line.opponent < 0) continue;
                const PAIRINGPLAYER* a = s.Find(line.player);
                const PAIRINGPLAYER* b = s.Find(line.opponent);
                if (MetBefore(a, line.opponent, round)) repeats++;
                if (a->points != b->points) gaps++;
                for (const PAIRINGPLAYER* p : {a, b}) {
                    // The line's colour is the first player's and the opponent has its negative.
                    // With colour 1, an opponent whose need is 1 gets -1 and adds a weak fault.
                    // One pairing can add two faults, one for each player.
                    long color = p == a ? line.color : -line.color;
                    long need = p->colorNeed;
                    if ((need >= 2 && color != 1) || (need <= -2 && color != -1)) strongFaults++;
                    if ((need == 1 && color != 1) || (need == -1 && color != -1)) weakFaults++;
                }
            }
            std::printf("%5ld %9.1f %9.1f %12.2f %12.2f %8ld %5ld %14ld %11ld\n", round, ms, cpu,
                        r.naturalPenalty, r.totalPenalty, repeats, gaps, strongFaults, weakFaults);
            std::fflush(stdout);
            checksum.Add(r);
            // Played last, because the counts above must see the games and points the round was
            // paired from.
            s.Play(r, round);
        }
        std::printf("pairings checksum %016llx\n", static_cast<unsigned long long>(checksum.value));
    }
}

// The name must end at "=" or at the end of the argument, so "--json" does not match
// "--json-round=3" and the order of the tests in main is free. "--players=200" yields "200", a
// bare "--report" an empty string.
LOGICAL Flag(const char* arg, const char* name, const char** value) {
    size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0) return FALSE;
    *value = arg[length] == '=' ? arg + length + 1 : "";
    return arg[length] == '=' || arg[length] == 0;
}

} // namespace

int main(int argc, char** argv) {
    MemInitialize(32768);
    EThread thread(nullptr);
    ReportOptions o;
    LOGICAL report = FALSE;
    // Unmatched arguments are passed over and argv is left as it was, so Google Benchmark can
    // still read its own flags. Repeating --players adds sizes.
    for (int i = 1; i < argc; i++) {
        const char* v;
        if (Flag(argv[i], "--report", &v))
            report = TRUE;
        else if (Flag(argv[i], "--players", &v))
            o.sizes.push_back(std::atol(v));
        else if (Flag(argv[i], "--rounds", &v))
            o.rounds = std::atol(v);
        else if (Flag(argv[i], "--effort", &v))
            o.effort = std::atol(v);
        else if (Flag(argv[i], "--style", &v))
            o.style = std::atol(v);
        else if (Flag(argv[i], "--teams", &v))
            o.teams = std::atol(v);
        else if (Flag(argv[i], "--json-round", &v))
            o.jsonRound = std::atol(v);
        else if (Flag(argv[i], "--json", &v))
            o.json = v;
    }
    if (report) {
        if (o.sizes.empty()) o.sizes.assign(std::begin(SectionSizes), std::end(SectionSizes));
        // Text that is not a number becomes 0 through atol and so also falls back to 7 rounds.
        if (o.rounds < 1 || o.rounds > MaxRounds) o.rounds = 7;
        Report(o);
        return 0;
    }
    RegisterRounds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
