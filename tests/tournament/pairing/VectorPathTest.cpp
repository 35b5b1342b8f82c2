// The versions of the engine's vectorised loops compute alike, to the last bit: the
// same searches leave the same weights and reasons on every record and the same pairing,
// and the sure roulette's weights are the same. A version whose arithmetic differs (a
// fused multiply-add, sums taken in another order) shows here in the last bits of a
// weight, where a pairing would change only once in a great many rounds. The version
// chosen is the widest whose every feature the processor has.
#include "pairing/Roulette.h"
#include "pairing/VectorPath.h"
#include "tournament/pairing/PairingSimulation.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the test's body under each version in turn and puts the chosen one back.
class VectorVersions : public testing::Test {
  protected:
    void SetUp() override {
        if (!ChooseVectorPath(VectorPath::Avx2))
            GTEST_SKIP() << "This processor has no AVX2: one version only.";
        ChooseVectorPath(kept);
    }
    void TearDown() override { ChooseVectorPath(kept); }
    // What each version this processor runs gives, the default version's first, by name.
    template <class Run> auto InEach(Run run) {
        const std::pair<VectorPath, const char*> versions[] = {
            {VectorPath::Default, "default"}, {VectorPath::Avx2, "AVX2"}, {VectorPath::Avx512, "AVX-512"}};
        std::vector<std::pair<std::string, decltype(run())>> given;
        for (auto [path, name] : versions)
            if (ChooseVectorPath(path)) given.emplace_back(name, run());
        ChooseVectorPath(kept);
        return given;
    }

    const VectorPath kept = ChosenVectorPath();
};

// Per record of the list after a search: its opponent and what the last move that weighed
// it recorded, the weight as its bits.
std::vector<std::string> SearchTraces(const SimulatedSection& s, long round) {
    const long n = static_cast<long>(s.players.size());
    PairingEngine e(s.section, s.players.data(), n, s.Options(round, 1), nullptr);
    e.SetPairingRules();
    if (!e.PrepareSwiss(e.EnterPlayers())) return {"refused: " + e.message};
    e.PairByAnnealing(e.list.data(), n);
    std::vector<std::string> traces;
    for (long i = 0; i < n; i++) {
        const PAIRWORK* p = e.list[i];
        traces.push_back(std::to_string(p->opponent) + " weight " +
                         std::to_string(std::bit_cast<uint64_t>(p->moveWeight)) + " flags " +
                         std::to_string(p->moveFlags) + " distance " + std::to_string(p->distanceGain) +
                         " colour " + std::to_string(p->colorGain));
    }
    return traces;
}

} // namespace

TEST_F(VectorVersions, EverySearchWeighsItsMovesAlike) {
    struct Case {
        long players, rounds, style, teams;
    };
    const Case cases[] = {{60, 5, StyleSwiss, 6}, {33, 4, StyleAccelerated, 0}, {20, 4, StyleOneTwo, 3}};
    for (const Case& c : cases) {
        SIMULATIONSETUP setup;
        setup.players = c.players;
        setup.style = c.style;
        setup.teams = c.teams;
        setup.teammatePrefs = c.teams ? 0 : -999;
        setup.seed = static_cast<uint64_t>(c.players);
        SimulatedSection s = MakeSection(setup);
        for (long round = 1; round <= c.rounds; round++) {
            s.Refresh(round);
            auto given = InEach([&] { return SearchTraces(s, round); });
            const std::vector<std::string>& plain = given[0].second;
            for (const auto& [version, wide] : given) {
                ASSERT_EQ(plain.size(), wide.size()) << version;
                for (size_t i = 0; i < plain.size(); i++)
                    ASSERT_EQ(plain[i], wide[i]) << version << " version, " << c.players << " players, round "
                                                 << round << ", list entry " << i;
            }
            s.Play(PairSectionRound(s.section, s.players.data(), c.players, s.Options(round, 1), nullptr),
                   round);
        }
    }
}

TEST_F(VectorVersions, TheSureWeightsAreAlike) {
    std::mt19937_64 random(53);
    for (double width : {1.0, 30.0, 45.0, 800.0}) {
        std::uniform_real_distribution<double> spread(-width, 0);
        std::vector<double> exponent(1000);
        for (double& x : exponent)
            x = spread(random);
        auto given = InEach([&] {
            std::vector<double> e = exponent, shown(e.size()), weight(e.size());
            LOGICAL clear =
                SureCandidateWeights(e.data(), static_cast<long>(e.size()), 0, shown.data(), weight.data());
            std::vector<uint64_t> bits{static_cast<uint64_t>(clear)};
            for (double w : weight)
                bits.push_back(std::bit_cast<uint64_t>(w));
            return bits;
        });
        for (const auto& [version, bits] : given)
            EXPECT_EQ(given[0].second, bits) << version << " version, exponents down to " << -width;
    }
}

namespace {

// A processor with every feature of the x86-64-v4 level, less those named.
PROCESSORFEATURES LevelFourWithout(std::initializer_list<bool PROCESSORFEATURES::*> missing) {
    PROCESSORFEATURES f{true, true, true, true, true, true, true, true, true};
    for (bool PROCESSORFEATURES::*feature : missing)
        f.*feature = false;
    return f;
}

const char* VersionName(VectorPath path) {
    return path == VectorPath::Avx512 ? "AVX-512" : path == VectorPath::Avx2 ? "AVX2" : "default";
}

} // namespace

// The choice goes by the features alone, so every processor's is checked here, whatever
// processor runs the test: a version for more than the processor has dies at its first
// instruction that the processor lacks.
TEST(VectorPathChoice, TheWidestVersionIsOneTheProcessorHasEveryFeatureOf) {
    using F = PROCESSORFEATURES;
    const struct {
        const char* processor;
        PROCESSORFEATURES features;
        VectorPath widest;
    } cases[] = {
        {"without AVX2", PROCESSORFEATURES{}, VectorPath::Default},
        {"AVX2 alone", PROCESSORFEATURES{.avx2 = true}, VectorPath::Avx2},
        {"a Haswell: AVX2, FMA and BMI, no AVX-512",
         LevelFourWithout({&F::avx512f, &F::avx512bw, &F::avx512cd, &F::avx512dq, &F::avx512vl}),
         VectorPath::Avx2},
        {"a Knights Landing: AVX-512 F and CD only",
         LevelFourWithout({&F::avx512bw, &F::avx512dq, &F::avx512vl}), VectorPath::Avx2},
        {"every feature of the level", LevelFourWithout({}), VectorPath::Avx512},
        {"the level without AVX2", LevelFourWithout({&F::avx2}), VectorPath::Default},
        {"the level without FMA", LevelFourWithout({&F::fma}), VectorPath::Avx2},
        {"the level without BMI", LevelFourWithout({&F::bmi}), VectorPath::Avx2},
        {"the level without BMI2", LevelFourWithout({&F::bmi2}), VectorPath::Avx2},
        {"the level without AVX-512 F", LevelFourWithout({&F::avx512f}), VectorPath::Avx2},
        {"the level without AVX-512 BW", LevelFourWithout({&F::avx512bw}), VectorPath::Avx2},
        {"the level without AVX-512 CD", LevelFourWithout({&F::avx512cd}), VectorPath::Avx2},
        {"the level without AVX-512 DQ", LevelFourWithout({&F::avx512dq}), VectorPath::Avx2},
        {"the level without AVX-512 VL", LevelFourWithout({&F::avx512vl}), VectorPath::Avx2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.processor);
        EXPECT_STREQ(VersionName(WidestVectorPath(c.features)), VersionName(c.widest));
        EXPECT_TRUE(RunsVectorPath(c.features, VectorPath::Default));
        EXPECT_EQ(RunsVectorPath(c.features, VectorPath::Avx512) == TRUE, c.widest == VectorPath::Avx512);
        EXPECT_EQ(RunsVectorPath(c.features, VectorPath::Avx2) == TRUE, c.widest != VectorPath::Default);
    }
}
