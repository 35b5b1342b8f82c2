// Golden pairings: whole generated sections of different styles and sizes played over
// several rounds, each round's pairing (opponents, colours, boards) pinned. A change
// here means the engine pairs differently: check it is meant before updating.
#include "pairing/PairingEngine.h"
#include "tournament/pairing/PairingSimulation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "board:white-black" per game and "bye:player" per bye, in posting order, per round.
std::string PlayAndDescribe(SIMULATIONSETUP setup, long effort) {
    SimulatedSection s = MakeSection(setup);
    std::string out;
    for (long round = 1; round <= setup.rounds; round++) {
        s.Refresh(round);
        PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), static_cast<long>(s.players.size()),
                                           s.Options(round, effort), nullptr);
        if (!r.ok) return out + "refused: " + r.message;
        for (size_t k = 0; k < r.numbers.size(); k++)
            s.Find(r.numberedRecords[k])->pairingNumber = r.numbers[k];
        if (r.tableSize) s.section.rrTableSize = static_cast<int8_t>(r.tableSize);
        out += "R" + std::to_string(round) + ":";
        for (const PAIRINGOUTPUT& line : r.pairs) {
            if (line.opponent < 0) {
                out += " bye:" + std::to_string(line.player);
                continue;
            }
            int16_t white = line.color == 1 ? line.player : line.opponent;
            int16_t black = line.color == 1 ? line.opponent : line.player;
            out +=
                " " + std::to_string(line.board) + ":" + std::to_string(white) + "-" + std::to_string(black);
        }
        out += "\n";
        s.Play(r, round);
    }
    return out;
}

struct GoldenCase {
    const char* name;
    long players, rounds, style, teams;
    uint64_t seed;
    long effort;
    const char* expected;
};

} // namespace

TEST(PairingGolden, GeneratedSectionsPairAsPinned) {
    const GoldenCase cases[] = {
#include "PairingGolden.inc"
    };
    for (const GoldenCase& c : cases) {
        SIMULATIONSETUP setup;
        setup.players = c.players;
        setup.rounds = c.rounds;
        setup.style = c.style;
        setup.teams = c.teams;
        setup.teammatePrefs = c.teams ? 0 : -999;
        setup.seed = c.seed;
        EXPECT_EQ(PlayAndDescribe(setup, c.effort), c.expected) << c.name;
    }
}
