// Generated sections for the engine's tests and benchmark (see the header).
#include "tournament/pairing/PairingSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// An xorshift step moves the state on, and the top 53 bits of its product are scaled by 2 to the
// power -53, giving a value from 0 up to but not including 1. A zero state would stay zero.
double SimulationRandom::Uniform() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<double>((state * 2685821657736338717ULL) >> 11) * (1.0 / 9007199254740992.0);
}

double SimulationRandom::Normal() {
    // This is the Box-Muller transform. The lower bound keeps the logarithm finite when Uniform
    // gives 0 and limits the result to about 7.4 either way.
    double u = std::max(Uniform(), 1e-12);
    double v = Uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
}

// The seed settles the whole section because the draws come in a fixed order: rated or not,
// rating, team, club. An added or moved draw changes the players generated after it, and the
// pinned pairings with them. The generator stays in the section, and Play goes on drawing from it.
SimulatedSection MakeSection(const SIMULATIONSETUP& setup) {
    SimulatedSection s;
    s.random = SimulationRandom(setup.seed);
    SetTextField(s.section.title, sizeof s.section.title, "Open");
    s.section.pairingStyle = static_cast<int16_t>(setup.style);
    s.section.teammatePrefs = setup.teammatePrefs;
    s.section.equalizeLimit = 200;
    s.section.alternateLimit = 100;
    s.section.firstBoard = 1;
    s.section.boardSkips = 1;
    s.section.colorSwitcher = 1;
    s.section.avoidClubMates = setup.avoidClubs ? 1 : 0;
    for (long i = 0; i < setup.players; i++) {
        PAIRINGPLAYER p;
        p.record = static_cast<int16_t>(i + 1);
        p.pairingNumber = static_cast<int16_t>(i + 1);
        std::snprintf(p.name, sizeof p.name, "Player %03ld", i + 1);
        if (s.random.Uniform() >= setup.unratedShare) {
            double r = 1500 + 380 * s.random.Normal();
            // The clamp comes before the narrowing cast: a normal draw of 4 would give 3020 and is
            // stored as 2750.
            p.SetRating(static_cast<int16_t>(std::clamp(r, 100.0, 2750.0)));
        }
        if (setup.teams > 0)
            std::snprintf(p.team, sizeof p.team, "T%d",
                          static_cast<int>(1 + s.random.Below(setup.teams) % 999));
        if (setup.clubs > 0)
            std::snprintf(p.club, sizeof p.club, "C%d",
                          static_cast<int>(1 + s.random.Below(setup.clubs) % 999));
        s.players.push_back(p);
    }
    return s;
}

// The pointer goes into the players vector, so adding a player can invalidate it.
PAIRINGPLAYER* SimulatedSection::Find(int16_t record) {
    for (PAIRINGPLAYER& p : players)
        if (p.record == record) return &p;
    return nullptr;
}

PAIRINGOPTIONS SimulatedSection::Options(long round, long effort) const {
    PAIRINGOPTIONS o;
    o.round = round;
    o.effort = effort;
    // The options carry a writable pointer to this section's own colorSwitch, even from a const
    // method. The section must therefore outlive them, and a caller repeating a round has to
    // restore the value first.
    o.colorSwitch = const_cast<long*>(&colorSwitch);
    o.ratingRules = RatingRulesOf(section);
    return o;
}

// Points for player 1 in half points from a result, and the reverse.
static int PointsFor(const PAIRINGGAME& g, int16_t record) {
    LOGICAL first = g.player1 == record;
    if (g.player2 < 0)
        return g.result == ResultWin || g.result == ResultFullBye ? 2 : g.result == ResultDraw ? 1 : 0;
    // The result is stored from player 1's side, so the sign flips for player 2: a stored 1 gives
    // player 1 two half points and player 2, who sees -1, none.
    int r = first ? g.result : -g.result;
    return r == 1 || r == 2 ? 2 : r == 0 ? 1 : 0;
}

// Everything is rebuilt from the games before the given round, so call this after Play of the
// previous round. Points set by hand are overwritten.
void SimulatedSection::Refresh(long round) {
    for (PAIRINGPLAYER& p : players) {
        p.points = 0;
        long whites = 0, blacks = 0, streak = 0, lastColor = 0;
        p.colorBalance = 0;
        for (long k = 0; k < round - 1 && k < MaxRounds; k++) {
            const PAIRINGGAME& g = p.games[k];
            if (g.player1 < 0) continue;
            p.points = static_cast<int16_t>(p.points + PointsFor(g, p.record));
            // A bye has given its points by now but has no colour, so a colour streak runs on
            // across it.
            if (g.player2 < 0) continue;
            // The white flag speaks for player 1; color is 1 if this player had white and -1 if he
            // had black.
            long color = ((g.player1 == p.record) == (g.white == 1)) ? 1 : -1;
            (color == 1 ? whites : blacks)++;
            p.colorBalance = p.colorBalance / 2 + (color == 1 ? -1 : 1);
            streak = (color == lastColor) ? streak + 1 : 1;
            lastColor = color;
        }
        long diff = blacks - whites;
        // Positive means white is due. After white, black, black the difference is 1 and the need
        // 2; the streak of two raises colorNeed to 3, while rawColorNeed stays 2. With equal
        // counts, the opposite of the last colour is due.
        long need = diff >= 1 ? 2 : diff <= -1 ? -2 : lastColor == 0 ? 0 : -lastColor;
        p.rawColorNeed = static_cast<int32_t>(need);
        p.colorNeed = static_cast<int32_t>(streak >= 2 ? -3 * lastColor : need);
        // The sign runs the other way from color: black streaks are positive, white ones negative.
        p.colorStreak = static_cast<int16_t>(lastColor == 0 ? 0 : lastColor == 1 ? -streak : streak);
    }
}

void SimulatedSection::Play(const PAIRINGRESULT& result, long round) {
    for (const PAIRINGOUTPUT& line : result.pairs) {
        PAIRINGPLAYER* a = Find(line.player);
        PAIRINGGAME g;
        g.player1 = line.player;
        g.round1 = g.round2 = static_cast<int16_t>(round);
        if (line.opponent < 0) {
            g.result = ResultFullBye;
            a->games[round - 1] = g;
            continue;
        }
        PAIRINGPLAYER* b = Find(line.opponent);
        g.player2 = line.opponent;
        g.white = line.color == 1 ? 1 : 0;
        double ra = a->rating == Unrated ? 1300 : a->rating;
        double rb = b->rating == Unrated ? 1300 : b->rating;
        double expected = 1 / (1 + std::pow(10.0, (rb - ra) / 400));
        // Draws are likeliest between equals and fade as one side becomes the clear favourite.
        // With equal ratings expected is 0.5 and draw 0.3, so u below 0.35 wins, below 0.65 draws,
        // and the rest loses.
        double draw = 0.3 * (1 - std::fabs(2 * expected - 1));
        double u = random.Uniform();
        g.result = u < expected - draw / 2 ? ResultWin : u < expected + draw / 2 ? ResultDraw : ResultLoss;
        // Both players get the same record, which Refresh later reads from each one's side.
        a->games[round - 1] = g;
        b->games[round - 1] = g;
    }
}
