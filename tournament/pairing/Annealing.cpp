// The Swiss search: simulated annealing over exchanges of opponents, from the natural
// pairing down to the pairing of least total penalty found.
#include "pairing/PairingEngine.h"

#include "base/Precision.h"
#include "base/Random.h"
#include "base/Services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

static constexpr double Tiny = 1e-9;
static constexpr double NoWeight = -std::numeric_limits<double>::infinity();
// exp is exactly 0 below about -745.13, and slow to say so.
static constexpr double NoExponent = -746;
static constexpr long ExtraRepeatPasses = 3;
// The largest share of the candidate roulette one candidate may take.
static constexpr double CandidateCap = 0.9;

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

long Square(long x) {
    return x * x;
}

// Lowers the heaviest weight h (the first of the largest) so that its share of the sum
// is at most cap.
void CapHeaviest(double* weight, long h, double& sum, double cap) {
    if (h < 0 || cap >= 1 || weight[h] >= sum) return;
    if (weight[h] / sum > cap) {
        double cut = (weight[h] - cap * sum) / (1 - cap);
        weight[h] -= cut;
        sum -= cut;
    }
}

// Roulette over weights; rounding that leaves the draw unspent takes the last
// candidate of positive weight.
long Roulette(const double* weight, long count, double sum) {
    double x = uniform() * sum;
    long lastPositive = -1;
    for (long k = 0; k < count; k++) {
        if (weight[k] > 0) lastPositive = k;
        x -= weight[k];
        if (x < 0 && weight[k] > 0) return k;
    }
    return lastPositive;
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

// The exponent of every candidate's weight over [first, last] (NoWeight for A, X and
// the excluded), with the reasons found kept in the table; answers the largest.
double CandidateExponents(MoveTable& moves, HALFMOVE h, long first, long last, double* exponent) {
    const MoveTable::ENTRY& eA = moves[h.a];
    const MoveTable::ENTRY& eX = moves[h.x];
    const uint16_t* reachA = moves.Row(h.a, 0);
    const uint16_t* reachX = moves.Row(h.x, 1);
    const long dAX = Square(reachA[h.x]);
    const long sAX = MoveTable::ColourSquare(eA.colour, eX.colour);
    const long gapA2 = Square(eA.pairScore - eX.pairScore);
    const LOGICAL hasX = h.x != moves.Bye();
    // A gain in score gaps counts less at low temperature, but not in a second half.
    const LOGICAL damp = h.T < h.alternateWeight && !h.secondHalf;
    // Half order counts only for an A in a pair without a score gap.
    const LOGICAL orderCounts = gapA2 == 0;
    const double twoLimit = 2 * h.dlim;
    double top = NoWeight;
    // In list order, since a gain in score gaps lowers fS for the candidates after it;
    // the three who may not be taken split the range.
    long skip[3] = {h.a, h.x, h.excluded};
    std::sort(skip, skip + 3);
    long k = first;
    for (int part = 0; part <= 3; part++) {
        long stop = part < 3 ? std::min(skip[part], last + 1) : last + 1;
        for (; k < stop; k++) {
            MoveTable::ENTRY& eK = moves[k];
            const long y = eK.opponent;
            const MoveTable::ENTRY& eY = moves[y];
            // Score differences are whole half points, so this is exact.
            double G = static_cast<double>(gapA2 - Square(eA.pairScore - eY.pairScore) + eK.pairGap2 -
                                           Square(eK.pairScore - eX.pairScore));
            if (G > 0 && damp) h.fS *= 0.25;
            double e = G * h.fS;
            long D = eK.pairDistance + dAX - Square(reachA[y]) - Square(reachX[k]);
            eK.distanceGain = static_cast<int16_t>(std::clamp(D, -32768L, 32767L));
            double dx = static_cast<double>(D) * h.fC / twoLimit;
            e += dx > 7 ? std::log(1000.0) : dx;
            uint16_t flags = (G > 0 ? 4 : 0) | (D > 0 ? 1 : 0);
            if (orderCounts && eA.pairScore == eK.pairScore) {
                LOGICAL AK = SameHalf(eA.part, eK.part);
                if (!AK && !h.iAX && hasX) {
                    e -= h.fH;
                    flags |= 0x80;
                } else if (h.iAX && !AK && eK.pairSameHalf) {
                    e += h.fH;
                    flags |= 0x40;
                }
            }
            long C = sAX + eK.pairColour - MoveTable::ColourSquare(eA.colour, eY.colour) -
                     MoveTable::ColourSquare(eX.colour, eK.colour);
            e += static_cast<double>(C) * h.fC;
            flags |= C >= 7 ? 0x20 : C >= 3 ? 0x10 : C > 0 ? 0x8 : 0;
            eK.moveFlags = flags;
            eK.colorGain = static_cast<int16_t>(C);
            exponent[k - first] = e;
            top = std::max(top, e);
        }
        if (part < 3 && skip[part] >= k && skip[part] <= last) {
            exponent[skip[part] - first] = NoWeight;
            k = skip[part] + 1;
        }
    }
    return top;
}

// The weights of the candidates from their exponents, relative to the largest: the same
// roulette without overflow. Answers their sum.
double CandidateWeights(MoveTable::ENTRY* candidates, long count, double top, double* weight) {
    double sum = 0;
    for (long k = 0; k < count; k++) {
        double w = weight[k] - top < NoExponent ? 0 : std::exp(weight[k] - top);
        weight[k] = w;
        candidates[k].moveWeight = w;
        sum += w;
    }
    return sum;
}

// The first of the heaviest candidates, or -1 when it cannot weigh more than the cap's
// share: it weighs exactly 1 (the exponential of 0), so that needs a sum below 1 / cap.
long CappedCandidate(const double* weight, long count, double sum, double cap) {
    if (sum * cap > 1 + Tiny) return -1;
    const double* heaviest = std::find(weight, weight + count, 1.0);
    return heaviest == weight + count ? -1 : heaviest - weight;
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
        while (k < count && moves[k].pairScore != polishScore)
            k++;
        if (k == count) return 0;
        first = l[k]->groupFirst;
        last = l[k]->groupLast;
    } else if (uniform() * r > 0.5) {
        grouped = TRUE;
        if (count >= 10) {
            long draws = std::max(1L, count / 10);
            long pick = 0;
            for (long d = 0; d < draws; d++) {
                pick = std::min(count - 1, static_cast<long>(uniform() * static_cast<double>(count)));
                if (moves[pick].penalty >= T) break;
            }
            first = l[pick]->groupFirst;
            last = l[pick]->groupLast;
        }
    }
    if (last < first) return 0;

    // 2. First-player weights.
    long m = last - first + 1;
    long majors = 0, gaps = 0;
    LOGICAL teammateLevel = FALSE;
    double sum = 0;
    double* weight = moveExponent.data();
    long h = 0; // the first of the heaviest
    const LOGICAL byDistance = T < weights.alternateWeight / 4;
    for (long k = first; k <= last; k++) {
        MoveTable::ENTRY& p = moves[k];
        double w = p.penalty >= T ? static_cast<double>(m + 1) : p.penalty <= 0 ? 0.025 : 1;
        if (byDistance && T <= static_cast<double>(p.pairDistance) * weights.distanceWeight) w *= 10;
        if (p.forcedPaired) w = 0;
        majors += p.majorBase;
        gaps += p.scoreGap;
        if (p.penalty >= weights.teammateWeight) teammateLevel = TRUE;
        p.moveWeight = w;
        weight[k - first] = w;
        if (w > weight[h]) h = k - first;
        sum += w;
    }
    if (sum <= 0) return 0;
    {
        const PAIRWORK* hp = l[first + h];
        double cap = hp->tries < 21 ? 1 : 0.7 + 0.3 * hp->accepted / hp->tries;
        CapHeaviest(weight, h, sum, cap);
    }
    long pickA = Roulette(weight, m, sum);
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
                majors += moves[k].majorBase;
                gaps += moves[k].scoreGap;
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
            double top = CandidateExponents(moves, half, rangeFirst, rangeLast, exponent);
            if (top == NoWeight) break;
            double wsum = CandidateWeights(&moves[rangeFirst], span, top, exponent);
            if (wsum <= 0) break;
            CapHeaviest(exponent, CappedCandidate(exponent, span, wsum, CandidateCap), wsum, CandidateCap);
            long pick = Roulette(exponent, span, wsum);
            if (pick < 0) break;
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
