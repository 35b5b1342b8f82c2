// The Swiss search: simulated annealing over exchanges of opponents, from the natural
// pairing down to the pairing of least total penalty found.
#include "pairing/PairingEngine.h"

#include "pairing/Roulette.h"
#include "pairing/VectorPath.h"

#include "base/Precision.h"
#include "base/Random.h"
#include "base/Services.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

static constexpr double Tiny = 1e-9;
static constexpr double NoWeight = -std::numeric_limits<double>::infinity();
static constexpr long ExtraRepeatPasses = 3;

void PairingEngine::PostBestPairing(PAIRWORK** l, long count) {
    for (long i = 0; i < count; i++)
        l[i]->bestOpponent = l[i]->opponent;
}

void PairingEngine::ReturnToBestPairing(PAIRWORK** l, long count) {
    for (long i = 0; i < count; i++)
        l[i]->opponent = l[i]->bestOpponent;
}

namespace {

// The steps of one pass, from the density ratio r of the starting pairing.
long PhaseOneSteps(double r) {
    if (r < 1) return 14;
    if (r < 2) return 12;
    if (r < 4) return 10;
    if (r < 6) return 8;
    if (r < 9) return 6;
    if (r < 16) return 2;
    return 0;
}

long PhaseTwoSteps(double r) {
    if (r < 4) return 24;
    if (r < 6) return 22;
    if (r < 9) return 20;
    if (r < 12) return 18;
    if (r < 16) return 16;
    if (r < 24) return 14;
    return 12;
}

// The weighing of the first players of a range: the temperature, the weight of a pair
// at or above it, whether a pair far from its natural one weighs ten times as much, and
// the weights that say so; answered, the tallies of the range: players with a major
// base fault, players with a score gap, whether any pair is at the teammate level, the
// largest weight and the players weighing more than nothing.
struct FIRSTPLAYERS {
    double T, heavy;
    LOGICAL byDistance;
    double distanceWeight, teammateWeight;
    long majors = 0, gaps = 0;
    LOGICAL teammateLevel = FALSE;
    double heaviest = 0;
    long positives = 0;
};

// The first players' weights over [first, last] into weight[0...] and moveWeight[0...].
// Run vectorised, which on processors with AVX2 takes several players at a time.
[[gnu::always_inline]] inline void FirstPlayerWeights(const MoveTable::COLUMNS& c, FIRSTPLAYERS& f,
                                                      long first, long last, double* weight,
                                                      double* moveWeight) {
    const double* penalty = c.penalty.data();
    const uint32_t* pairDistance = c.pairDistance.data();
    const uint8_t *forcedPaired = c.forcedPaired.data(), *majorBase = c.majorBase.data(),
                  *scoreGap = c.scoreGap.data();
    const double T = f.T, distanceWeight = f.distanceWeight, teammateWeight = f.teammateWeight;
    const int32_t byDistance = f.byDistance ? 1 : 0;
    // The weights a player may have, each also ten times as much, chosen without arithmetic.
    const double heavy = f.heavy, costless = 0.025, other = 1;
    const double heavyFar = heavy * 10, costlessFar = costless * 10, otherFar = other * 10;
    long majors = 0, gaps = 0, positives = 0;
    int32_t teammates = 0;
    // The largest weight and the positive ones told by their bits, which order weights of
    // 0 and more as their values do and which the processor takes several at a time, as it
    // would not doubles.
    int64_t heaviest = 0;
    // Every comparison made for every player, so that all take the same path.
    for (long k = first; k <= last; k++) {
        int32_t atT = penalty[k] >= T, free = penalty[k] <= 0;
        int32_t far = byDistance & (T <= static_cast<double>(pairDistance[k]) * distanceWeight);
        double near = atT ? heavy : free ? costless : other;
        double away = atT ? heavyFar : free ? costlessFar : otherFar;
        double w = far ? away : near;
        w = forcedPaired[k] ? 0.0 : w;
        weight[k - first] = w;
        moveWeight[k - first] = w;
        majors += majorBase[k];
        gaps += scoreGap[k];
        teammates |= penalty[k] >= teammateWeight;
        int64_t bits = std::bit_cast<int64_t>(w);
        heaviest = std::max(heaviest, bits);
        positives += bits > 0;
    }
    f.majors = majors;
    f.gaps = gaps;
    f.teammateLevel = teammates ? TRUE : FALSE;
    f.heaviest = std::bit_cast<double>(heaviest);
    f.positives = positives;
}

// One half move as its candidates are weighed: the first player, his present opponent
// (Bye() when he has none), the player the second half may not take (-1 none), and the
// move's factors.
struct HALFMOVE {
    long a, x, excluded;
    double T, fS, fC, fH, dlim;
    double alternateWeight;
    LOGICAL secondHalf, iAX;
};

// What the candidates of one half move are weighed with: the table's columns, A's row of
// reach read at every candidate's opponent, X's row, what A and X bring to every
// exchange, and the factors; the reasons found are written to the table's columns.
// Scores, reaches and colour conflicts are whole numbers far below 2^26, so that their
// squares and sums are exact as doubles.
struct WEIGHING {
    const int32_t *pairScore, *opponentScore, *pairReach, *halves, *colour, *opponentColour, *pairColour;
    const int32_t* reachAY; // by candidate, from the range's first
    const uint16_t* reachX;
    int16_t *distanceGain, *colorGain;
    uint16_t* moveFlags;
    int32_t scoreA = 0, scoreX = 0, colourA = 0, colourX = 0, partA = 0, sAX = 0;
    double gapA2 = 0, dAX = 0;
    // Half order counts only for an A in a pair without a score gap, against a candidate
    // of his score in the other half: an exchange that breaks a proper upper-against-lower
    // pair, or, for an A in an interchange, one that repairs two interchanges.
    int32_t breaksOrder = 0, repairsOrder = 0;
    double fC = 0, fH = 0, twoLimit = 0, mostDistance = 0;
};

// What exchanging A's opponent with candidate k's would change (his index in the range
// i): score gaps G, distance D, colours C, and whether it breaks or repairs half order.
// Every column read at k or i and nothing looked up by a value read, so that a processor
// can take several candidates at a time.
struct EXCHANGE {
    double G, D;
    int32_t C, breaks, repairs;
};

[[gnu::always_inline]] inline EXCHANGE ExchangeOf(const WEIGHING& w, long k, long i) {
    int32_t scoreK = w.pairScore[k], scoreY = w.opponentScore[k];
    double toY = w.scoreA - scoreY, toX = scoreK - w.scoreX, inPair = scoreK - scoreY;
    double reachY = w.reachAY[i], reachK = w.reachX[k], reachPair = w.pairReach[k];
    int32_t halves = w.halves[k];
    // Bitwise, not short-circuit, so that every candidate takes the same path.
    int32_t across = (scoreK == w.scoreA) & !SameHalf(static_cast<uint32_t>(w.partA),
                                                      static_cast<uint32_t>(halves % MoveTable::Parts));
    return {.G = w.gapA2 - toY * toY + inPair * inPair - toX * toX,
            .D = reachPair * reachPair + w.dAX - reachY * reachY - reachK * reachK,
            .C = w.sAX + w.pairColour[k] - MoveTable::ColourSquare(w.colourA, w.opponentColour[k]) -
                 MoveTable::ColourSquare(w.colourX, w.colour[k]),
            .breaks = across & w.breaksOrder,
            .repairs = across & w.repairsOrder & (halves >= MoveTable::PairSameHalf)};
}

// The exponent of candidate k's weight with the score factor fS; gain tells whether the
// exchange would close score gaps. The same operations in the same order whichever way
// the loop around it is compiled, so that every processor pairs alike.
[[gnu::always_inline]] inline double CandidateExponent(const WEIGHING& w, long k, long i, double fS,
                                                       int32_t& gain) {
    const EXCHANGE x = ExchangeOf(w, k, i);
    double e = x.G * fS;
    double dx = x.D * w.fC / w.twoLimit;
    e += dx > 7 ? w.mostDistance : dx;
    // Adding 0 leaves e as it is: it is never -0.
    e += x.breaks ? -w.fH : x.repairs ? w.fH : 0.0;
    e += static_cast<double>(x.C) * w.fC;
    gain = x.G > 0;
    return e;
}

// The reasons found for the candidate taken, into the table's columns. Only the one
// taken: nothing reads the others', and writing them for every candidate cost the
// widest rounds a tenth of their time.
void RecordReasons(const WEIGHING& w, long k, long i) {
    const EXCHANGE x = ExchangeOf(w, k, i);
    const double D = x.D;
    const int32_t C = x.C;
    w.distanceGain[k] = static_cast<int16_t>(std::min(std::max(D, -32768.0), 32767.0));
    w.colorGain[k] = static_cast<int16_t>(C);
    w.moveFlags[k] =
        static_cast<uint16_t>((x.G > 0) * 4 + (D > 0) * 1 + x.breaks * 0x80 + x.repairs * 0x40 +
                              (C >= 7) * 0x20 + ((C >= 3) & (C < 7)) * 0x10 + ((C > 0) & (C < 3)) * 0x8);
}

// The exponents of candidates [first, last] with one score factor fS, into exponent[0...]:
// the search's inner loop, run over a whole score group for every move. Answers whether
// any exchange would close score gaps. Run vectorised, which on processors with AVX2 takes
// four candidates at a time.
[[gnu::always_inline]] inline LOGICAL CandidateExponentRun(const WEIGHING& weighing, long first, long last,
                                                           double fS, double* exponent) {
    // A copy of its own, which the columns written cannot alias.
    const WEIGHING w = weighing;
    int32_t gains = 0;
    for (long k = first; k <= last; k++) {
        int32_t gain;
        exponent[k - first] = CandidateExponent(w, k, k - first, fS, gain);
        gains |= gain;
    }
    return gains != 0;
}

// The largest of count values, none of them NaN: four running maxima, which the
// processor keeps apart.
double Largest(const double* value, long count) {
    double top[4] = {NoWeight, NoWeight, NoWeight, NoWeight};
    long k = 0;
    for (; k + 4 <= count; k += 4)
        for (int q = 0; q < 4; q++)
            top[q] = std::max(top[q], value[k + q]);
    for (; k < count; k++)
        top[0] = std::max(top[0], value[k]);
    return std::max(std::max(top[0], top[1]), std::max(top[2], top[3]));
}

// The exponent of every candidate's weight over [first, last] (NoWeight for A, X and
// the excluded); answers the largest, and in w what they were weighed with. A candidate
// is read from the table's columns, which keep what he needs of his opponent, and from
// the rows of reach of A and X. reachAY is scratch for the range.
double CandidateExponents(MoveTable& moves, HALFMOVE h, long first, long last, double* exponent,
                          int32_t* reachAY, WEIGHING& w) {
    const MoveTable::COLUMNS& c = moves.Columns();
    MoveTable::REASONS& why = moves.Reasons();
    const uint16_t* reachA = moves.Row(h.a, 0);
    // A's row read in the order of the candidates' opponents: the one access out of list
    // order, made once.
    for (long k = first; k <= last; k++)
        reachAY[k - first] = reachA[c.opponent[k]];
    w = WEIGHING{.pairScore = c.pairScore.data(),
                 .opponentScore = c.opponentScore.data(),
                 .pairReach = c.pairReach.data(),
                 .halves = c.halves.data(),
                 .colour = c.colour.data(),
                 .opponentColour = c.opponentColour.data(),
                 .pairColour = c.pairColour.data(),
                 .reachAY = reachAY,
                 .reachX = moves.Row(h.x, 1),
                 .distanceGain = why.distanceGain.data(),
                 .colorGain = why.colorGain.data(),
                 .moveFlags = why.moveFlags.data()};
    w.scoreA = c.pairScore[h.a];
    w.scoreX = c.pairScore[h.x];
    w.colourA = c.colour[h.a];
    w.colourX = c.colour[h.x];
    w.partA = c.halves[h.a] % MoveTable::Parts;
    w.sAX = MoveTable::ColourSquare(w.colourA, w.colourX);
    double gapA = w.scoreA - w.scoreX;
    w.gapA2 = gapA * gapA;
    w.dAX = static_cast<double>(moves.Distance(h.a, h.x));
    w.breaksOrder = w.gapA2 == 0 && !h.iAX && h.x != moves.Bye();
    w.repairsOrder = w.gapA2 == 0 && h.iAX;
    w.fC = h.fC;
    w.fH = h.fH;
    w.twoLimit = 2 * h.dlim;
    w.mostDistance = std::log(1000.0);

    const long skip[3] = {h.a, h.x, h.excluded};
    auto skipped = [&](long k) { return k == h.a || k == h.x || k == h.excluded; };

    LOGICAL gains = RunVectorised<CandidateExponentRun>(w, first, last, h.fS, exponent);
    // A gain in score gaps counts less at low temperature, but not in a second half: from
    // the first such gain on, in list order, fS is lowered by each one.
    if (gains && h.T < h.alternateWeight && !h.secondHalf) {
        // Before the first gain the exponents stand as the first pass made them.
        long k = first;
        while (k <= last && (skipped(k) || !(ExchangeOf(w, k, k - first).G > 0)))
            k++;
        double fS = h.fS;
        for (; k <= last; k++) {
            if (skipped(k)) continue;
            int32_t gain;
            exponent[k - first] = CandidateExponent(w, k, k - first, fS, gain);
            if (!gain) continue;
            fS *= 0.25;
            exponent[k - first] = CandidateExponent(w, k, k - first, fS, gain);
        }
    }
    for (long k : skip)
        if (k >= first && k <= last) exponent[k - first] = NoWeight;
    return Largest(exponent, last - first + 1);
}

} // namespace

long PairingEngine::TryNewPairing(PAIRWORK** l, long count, ANNEAL* state, long polishScore) {
    const double T = state->temperature;
    const double r = annealRatio;
    if (!moves.Covers(l, count)) moves.Build(l, count);
    auto partner = [l](const PAIRWORK* p) { return p && p->opponent >= 0 ? l[p->opponent] : nullptr; };
    auto score = [](const PAIRWORK* p) { return p ? static_cast<double>(p->pairScore) : -1.0; };

    // 1. The range of the first player.
    long first = 0, last = count - 1;
    LOGICAL grouped = FALSE;
    if (polishScore >= 0) {
        long k = 0;
        while (k < count && moves.Columns().pairScore[k] != polishScore)
            k++;
        if (k == count) return 0;
        first = l[k]->groupFirst;
        last = l[k]->groupLast;
    } else if (uniform() * r > 0.5) {
        grouped = TRUE;
        if (count >= 10) {
            // Up to a tenth of the list drawn: the draws of most moves, made in a batch.
            const double* penalty = moves.Columns().penalty.data();
            long pick = 0;
            uniformsUntil(std::max(1L, count / 10), [&](double u) {
                pick = std::min(count - 1, static_cast<long>(u * static_cast<double>(count)));
                return penalty[pick] >= T;
            });
            first = l[pick]->groupFirst;
            last = l[pick]->groupLast;
        }
    }
    if (last < first) return 0;

    // 2. First-player weights.
    long m = last - first + 1;
    double* weight = moveExponent.data();
    FIRSTPLAYERS firsts{.T = T,
                        .heavy = static_cast<double>(m + 1),
                        .byDistance = T < weights.alternateWeight / 4,
                        .distanceWeight = weights.distanceWeight,
                        .teammateWeight = weights.teammateWeight};
    RunVectorised<FirstPlayerWeights>(moves.Columns(), firsts, first, last, weight,
                                      &moves.Reasons().moveWeight[first]);
    long majors = firsts.majors, gaps = firsts.gaps;
    LOGICAL teammateLevel = firsts.teammateLevel;
    const long positives = firsts.positives;
    if (positives == 0) return 0;
    const long h = std::find(weight, weight + m, firsts.heaviest) - weight; // the first of the heaviest
    const PAIRWORK* hp = l[first + h];
    const double cap = hp->tries < 21 ? 1 : 0.7 + 0.3 * hp->accepted / hp->tries;
    const double drawn = uniform();
    long pickA = SureOrExact(SureFirstPlayerPick(weight, m, h, positives, cap, drawn),
                             [&] { return FirstPlayerPick(weight, m, h, cap, drawn); });
    if (pickA < 0) return 0;
    PAIRWORK* A = l[first + pickA];

    // The two halves of a move; the first half of a double move is kept for undoing.
    struct Undo {
        PAIRWORK* p[4];
        short opponent[4];
        double penalty[4];
    } undo{};
    double firstDelta = 0;
    LOGICAL doubleMove = FALSE, secondHalf = FALSE, forced = FALSE;
    PAIRWORK* excluded = nullptr;
    PAIRWORK *K = nullptr, *X = nullptr, *Y = nullptr;
    long rangeFirst = 0, rangeLast = count - 1;
    double ratio = 100;

    auto widen = [&](PAIRWORK* a) {
        if (rangeFirst == 0 && rangeLast == count - 1) return;
        if (!(a->acceleratedPair || gaps >= 3 || gaps > a->groupSize / 2)) return;
        PAIRWORK* o = partner(a);
        double s = o ? o->orderScore : lowestScore;
        if (a->pairScore > s) {
            rangeFirst = a->groupFirst;
            rangeLast = o ? o->groupLast : count - 1;
        } else if (a->pairScore < s) {
            rangeFirst = o->groupFirst;
            rangeLast = a->groupLast;
        }
    };

    // 3. A forced opponent fixes the move.
    if (A->forcedOpponent >= 0) {
        if (A->forcedOpponent == A->opponent) return 0;
        forced = TRUE;
        X = partner(A);
        Y = l[A->forcedOpponent];
        K = partner(Y);
    } else {
        // 4. Problem density.
        if (!grouped) {
            majors = gaps = 0;
            for (long k = A->groupFirst; k <= A->groupLast; k++) {
                majors += moves.Columns().majorBase[k];
                gaps += moves.Columns().scoreGap[k];
            }
            m = A->groupSize;
        }
        ratio = majors + gaps == 0
                    ? 100
                    : std::min(100.0, static_cast<double>(m) / static_cast<double>(majors + gaps));
        // 5. Candidate range.
        if (polishScore >= 0 || uniform() * ratio >= 0.5) {
            rangeFirst = A->groupFirst;
            rangeLast = A->groupLast;
        }
        // 6. Mode and widening.
        doubleMove = uniform() > 0.75;
        widen(A);
    }

    for (;;) {
        if (!forced) {
            // 7. One half move: exchange A's opponent with a candidate's.
            if (secondHalf) widen(A);
            X = partner(A);
            double gapA = score(A) - score(X);
            if (!X && A->pairScore > lowestScore) {
                rangeFirst = 0;
                rangeLast = count - 1;
            }
            LOGICAL iAX = X && A->pairScore == X->pairScore && SameHalf(A->part, X->part);
            if (!doubleMove && !secondHalf && gapA != 0 && uniform() > 0.5) doubleMove = TRUE;
            LOGICAL firstOfDouble = doubleMove && !secondHalf;

            double base = 1 - std::exp(-0.3 * r);
            double fS = ratio < 2 ? base / 2 : ratio <= 10 ? base : 2 * base;
            if (teammateLevel) {
                if (belowTeammates) base *= 0.25;
                if (T < 64) base *= 0.25;
            }
            double fH = (1 - std::exp(-0.3 * A->groupSize)) * 2 * base;
            if (Switch(SettingAvoidInterchanges) || Switch(SettingLimitInterchanges)) fH *= 2;
            if (firstOfDouble) base *= 0.5;
            double fC = (1 - std::exp(-0.15 * A->groupSize)) * base;
            if (gapA != 0) fC *= 0.35;
            double dlim = std::min(static_cast<double>(A->groupSize), 2 * T / weights.distanceWeight);
            if (rangeLast < rangeFirst) break;

            long span = rangeLast - rangeFirst + 1;
            double* exponent = moveExponent.data();
            HALFMOVE half{.a = A->index,
                          .x = X ? X->index : moves.Bye(),
                          .excluded = excluded ? excluded->index : -1,
                          .T = T,
                          .fS = fS,
                          .fC = fC,
                          .fH = fH,
                          .dlim = dlim,
                          .alternateWeight = weights.alternateWeight,
                          .secondHalf = secondHalf,
                          .iAX = iAX};
            WEIGHING weighing{};
            double top = CandidateExponents(moves, half, rangeFirst, rangeLast, exponent, reachScratch.data(),
                                            weighing);
            if (top == NoWeight) break;
            double* scratch = rouletteScratch.data();
            LOGICAL clear =
                SureCandidateWeights(exponent, span, top, &moves.Reasons().moveWeight[rangeFirst], scratch);
            const double u = uniform();
            long pick = SureOrExact(clear ? SureCandidatePick(exponent, scratch, span, u) : -1,
                                    [&] { return CandidatePick(exponent, span, u, scratch); });
            if (pick < 0) break;
            RecordReasons(weighing, rangeFirst + pick, pick);
            K = l[rangeFirst + pick];
            Y = partner(K);
        }

        // 8. The exchange: A takes Y and K takes X.
        double c1 = TestPenaltyFunction(A, Y, l, count);
        double c2 = K || X ? TestPenaltyFunction(K, X, l, count) : 0;
        double old = A->penalty + (K ? K->penalty : (Y ? Y->penalty : 0));
        double delta = c1 + c2 - old;
        if (std::fabs(delta) <= precision * std::fabs(c1 + c2)) delta = 0;
        if (secondHalf) {
            double both = delta + firstDelta;
            delta = std::fabs(both) <= precision * std::fabs(c1 + c2) ? 0 : both;
        }
        PAIRWORK* four[4] = {A, K, X, Y};
        // The evaluations left their faults on the four records.
        for (PAIRWORK* p : four)
            if (p) {
                if (T < 64) p->tries++;
                moves.Refresh(p->index);
            }
        LOGICAL firstOfDouble = doubleMove && !secondHalf && !forced;
        if (!firstOfDouble && !forced && delta > Tiny) {
            double u = uniform();
            if (!(-T * std::log(u) > delta)) break;
        }
        if (firstOfDouble) {
            for (int q = 0; q < 4; q++) {
                undo.p[q] = four[q];
                undo.opponent[q] = four[q] ? four[q]->opponent : NoOpponent;
                undo.penalty[q] = four[q] ? four[q]->penalty : 0;
            }
            firstDelta = delta;
        }
        A->opponent = Y ? Y->index : NoOpponent;
        A->penalty = c1;
        if (Y) {
            Y->opponent = A->index;
            Y->penalty = c1;
        }
        if (K) {
            K->opponent = X ? X->index : NoOpponent;
            K->penalty = c2;
        }
        if (X) {
            X->opponent = K ? K->index : NoOpponent;
            X->penalty = c2;
        }
        for (PAIRWORK* p : four)
            if (p) {
                if (T < 64) p->accepted++;
                moves.Refresh(p->index);
            }
        ColorSituation(A, Y, TRUE);
        if (K || X) ColorSituation(K, X, TRUE);

        if (!firstOfDouble) {
            long code = delta < 0 ? 8 : 1;
            state->current += delta;
            if (state->current < state->best - Tiny) {
                state->best = state->current;
                PostBestPairing(l, count);
                return 24;
            }
            return code;
        }

        // The second half of a double move starts from one of the four players.
        double u = uniform();
        PAIRWORK* a0 = A;
        if (Y && u < 0.25) {
            A = Y;
            excluded = K;
        } else if (u < 0.5) {
            excluded = X;
        } else if (u < 0.75 && X) {
            A = X;
            excluded = a0;
        } else {
            A = K;
            excluded = Y;
        }
        if (!A) return 0; // unreachable: K exists whenever Y does not
        secondHalf = TRUE;
        K = X = Y = nullptr;
    }

    // 9. Rejected: a second half puts the first half back.
    if (secondHalf) {
        for (int q = 0; q < 4; q++) {
            PAIRWORK* p = undo.p[q];
            if (!p) continue;
            p->opponent = undo.opponent[q];
            p->penalty = undo.penalty[q];
            if (T < 64) p->accepted--;
        }
        for (int q = 0; q < 4; q++) {
            PAIRWORK* p = undo.p[q];
            if (!p) continue;
            ColorSituation(p, partner(p), TRUE);
            moves.Refresh(p->index);
        }
    }
    return 0;
}

void PairingEngine::PairByAnnealing(PAIRWORK** l, long count) {
    ANNEAL state{};
    moves.Build(l, count);
    double natural = RecomputeValues(l, count);
    naturalTotal = natural;
    state.current = state.best = natural;
    PostBestPairing(l, count);
    ReportProgress(l, count, "Natural");

    long P = minorProblems / 4 + 2 * majorProblems + 1 + count / 50 + roundsDone;
    annealRatio = static_cast<double>(count) / static_cast<double>(P);
    long S1 = PhaseOneSteps(annealRatio);
    long S2 = PhaseTwoSteps(annealRatio);
    long t1 = std::max(P / 2, 10L);
    long t2 = std::max(P / 2, 20L);
    long E = std::max(1L, options.effort);
    BeginProgress(0, static_cast<double>(E));
    belowTeammates = 0;
    long bestPass = 0;
    double threshold = natural;
    char text[64];

    auto note = [&](long code) {
        if (code == 24) {
            std::snprintf(text, sizeof text, "Value %lf", state.best);
            AlterWorking(text);
        }
        return code;
    };
    auto phaseTwoRun = [&](long limit, long polishScore) {
        long accepted = 0, counter = 0;
        while (counter < limit) {
            long code = note(TryNewPairing(l, count, &state, polishScore));
            if (code >= 1 && code <= 8) accepted++;
            counter += (accepted < t2 || code == 24) ? 1 - code : 1;
            if (code == 24 && polishScore >= 0 && log) {
                std::snprintf(text, sizeof text, "Polish helped on pack %ld\n", polishScore);
                LogText(text);
            }
        }
    };

    // A pairing that still repeats a game after the passes asked for gets up to three
    // more passes: a director can never want an avoidable repeat to stand.
    // The games are counted afresh: a cached pair cost leaves on the records the faults
    // of whatever pair was last evaluated, often an exchange turned down.
    auto bestRepeats = [&] {
        ReturnToBestPairing(l, count);
        state.current = state.best = RecomputeValues(l, count);
        for (long i = 0; i < count; i++)
            if (l[i]->opponent > i && TimesPlayed(l[i]->playerRecord, l[l[i]->opponent]->playerRecord) > 0)
                return true;
        return false;
    };
    for (long pass = 1; pass <= E || (pass <= E + ExtraRepeatPasses && bestRepeats()); pass++) {
        threshold -= Tiny;
        double T0 = count >= 61 ? 2048 : count >= 31 ? 4608 : weights.repeatWeight;
        state.temperature = T0;
        BeginWorking("");
        BeginProgress(0, static_cast<double>(S1 + S2));
        if (pass > 1) {
            ReturnToBestPairing(l, count);
            state.current = state.best = RecomputeValues(l, count);
        }
        long progress = 0;
        if (pass % 2 == 1 && S1 > 0) {
            double f1 = std::exp(-std::log(T0 / 64) / static_cast<double>(S1));
            for (long step = 0; step < S1; step++) {
                long accepted = 0, counter = 0;
                while (counter < t1) {
                    long code = note(TryNewPairing(l, count, &state, -1));
                    if (code > 0) accepted++;
                    counter += (code > 0 && accepted < t1) ? 0 : 1;
                }
                belowTeammates = (belowTeammates == 0 && state.temperature < weights.teammateWeight) ? 1 : 0;
                state.temperature *= f1;
                AlterProgress(static_cast<double>(++progress));
            }
        } else {
            state.temperature = 64;
        }
        double f2 =
            std::exp(-std::log(state.temperature / (weights.distanceWeight / 4)) / static_cast<double>(S2));
        for (long step = 0; step < S2; step++) {
            phaseTwoRun(state.temperature < weights.distanceWeight ? 2 * t2 : t2, -1);
            state.temperature *= f2;
            AlterProgress(static_cast<double>(++progress));
        }
        ReturnToBestPairing(l, count);
        state.current = state.best = RecomputeValues(l, count);
        for (long s = highestScore; s >= lowestScore; s--)
            phaseTwoRun(2 * t2, s);
        EndWorking();
        if (threshold > state.best) bestPass = pass;
        threshold = state.best;
        AlterProgress(static_cast<double>(pass));
    }
    EndProgress();
    moves.Publish();

    ReturnToBestPairing(l, count);
    EraseQuickieList(count);
    state.current = state.best = RecomputeValues(l, count);
    finalTotal = state.best;
    ReportProgress(l, count, "Final");
    if (E >= 2 && log) {
        std::snprintf(text, sizeof text, "\nBest Results Achieved on Pass %ld\n", bestPass);
        LogText(text);
    }
    SetColors(l, count);
}
