// A small engine over hand-made players for the engine's unit tests: the section and
// players live in the fixture, the pairing list is built from them and then shaped
// field by field by each test.
#pragma once

#include "pairing/PairingEngine.h"

#include <memory>
#include <vector>

struct EngineBench {
    SECTION section{};
    std::vector<PAIRINGPLAYER> players;
    PAIRINGOPTIONS options;
    long colorSwitch = 0;
    std::unique_ptr<PairingEngine> engine;

    explicit EngineBench(long count, long round = 1) {
        section.teammatePrefs = -999;
        section.equalizeLimit = 10000;
        section.alternateLimit = 10000;
        section.firstBoard = 1;
        for (long i = 0; i < count; i++) {
            PAIRINGPLAYER p;
            p.record = static_cast<int16_t>(i);
            p.pairingNumber = static_cast<int16_t>(i + 1);
            p.SetRating(static_cast<int16_t>(2000 - 10 * i));
            players.push_back(p);
        }
        options.round = round;
        options.colorSwitch = &colorSwitch;
    }

    // Builds the engine and its list (entry order) from the players as they now are.
    PairingEngine& Build() {
        engine = std::make_unique<PairingEngine>(section, players.data(), static_cast<long>(players.size()),
                                                 options, nullptr);
        engine->SetPairingRules();
        engine->EnterPlayers();
        engine->SetWeights(1);
        return *engine;
    }
    PAIRWORK* At(long i) { return engine->list[i]; }
    PAIRWORK** List() { return engine->list.data(); }

    // Records player a's game against b (a white) in round slot k with a result for a.
    void Game(long k, int16_t a, int16_t b, int16_t result) {
        PAIRINGGAME g;
        g.player1 = a;
        g.player2 = b;
        g.round1 = g.round2 = static_cast<int16_t>(k + 1);
        g.result = result;
        players[a].games[k] = g;
        if (b >= 0) players[b].games[k] = g;
    }
};
