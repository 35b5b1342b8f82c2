// Generated sections for the engine's tests and benchmark: an open tournament's spread
// of ratings with some unrated players, optional teams and clubs, and results drawn
// from rating differences, played round by round with the engine pairing each round.
#pragma once

#include "pairing/PairingEngine.h"

#include <cstdint>
#include <vector>

// A generator of its own, so that the engine's generator is left to the engine.
class SimulationRandom {
  public:
    explicit SimulationRandom(uint64_t seed) : state(seed * 2862933555777941757ULL + 3037000493ULL) {}
    double Uniform(); // [0, 1)
    double Normal();
    long Below(long n) { return static_cast<long>(Uniform() * static_cast<double>(n)); }

  private:
    uint64_t state;
};

struct SIMULATIONSETUP {
    long players = 30;
    long rounds = 5;
    long style = StyleSwiss;
    uint64_t seed = 1;
    double unratedShare = 0.1;
    long teams = 0; // 0: no team codes
    long clubs = 0; // 0: no club codes
    LOGICAL avoidClubs = FALSE;
    int16_t teammatePrefs = -999;
    long effort = 10;
};

// A section being played: its record, players and the tournament's colour selector.
struct SimulatedSection {
    SECTION section{};
    std::vector<PAIRINGPLAYER> players;
    long colorSwitch = 0;
    SimulationRandom random{1};

    // The options of the next round.
    PAIRINGOPTIONS Options(long round, long effort) const;
    // Stores a round's pairing as games and draws the results.
    void Play(const PAIRINGRESULT& result, long round);
    // Scores and colour values from the games up to round - 1.
    void Refresh(long round);
    PAIRINGPLAYER* Find(int16_t record);
};

SimulatedSection MakeSection(const SIMULATIONSETUP& setup);
