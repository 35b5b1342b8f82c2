// The tie-break sweep. Pass 1 reads each player's own games; pass 2 reads the
// opponents' pass-1 values by their row. Everything is kept in half points and halved
// at the end, so scores and opponent scores come out in points.
#include "pairing/TieBreaks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Turns the rounds of each listed player into a row of tie-break values, picks the codes that
// count and compares two rows by them. A row's index is the player's position in the list, which
// is also what opponentRow refers to. The first pass must finish for the whole list before the
// second starts, since that one adds up opponents' values. Both passes write doubled values, and
// the sweep halves the entire table once at the end. The chosen codes end with a 0 and index the
// rows directly.
const short USCFTeamBreakers[4] = {10, 2, 5, 3};

namespace {

// From 1 on, these numbers are the tie-break codes themselves, so renumbering a slot changes what
// a stored code selects. Slot 0 can hold a working value because 0 ends a code list.
enum Slot {
    Adjusted = 0,
    MMed = 1,
    Solk = 2,
    Cum = 3,
    CumOp = 4,
    SB = 5,
    Pct = 6,
    USAT = 7,
    PrfIx = 8,
    Pts = 9,
    Med = 10,
    Kash = 11,
    AdjCum = 12,
    Blacks = 13,
    CompAv = 14,
    IHSA = 15
};

// The two lowest and two highest opponent scores of a player's rounds.
struct Extremes {
    // The starting values 999 and 0 mean nothing seen yet and are not passed down to the second
    // places. Scores 4, 6, 2 end with lowest 2 and 4, highest 6 and 4.
    double lowest = 999, secondLowest = 999, highest = 0, secondHighest = 0;

    void Add(double o) {
        if (o < lowest) {
            if (lowest < 999) secondLowest = lowest;
            lowest = o;
        } else if (o <= secondLowest) {
            secondLowest = o;
        }
        if (o > highest) {
            if (highest > 0) secondHighest = highest;
            highest = o;
        } else if (o >= secondHighest) {
            secondHighest = o;
        }
    }
};

void FirstPass(const TIEBREAKPLAYER& player, const TIEBREAKSETUP& setup, double* row) {
    double adjusted = 0, running = 0, cumulative = 0, first = 0, points = 0, kashdan = 0;
    double ratings = 0;
    long rated = 0, blacks = 0;
    for (long k = 0; k < setup.rounds && k < TieBreakRounds; ++k) {
        const TIEBREAKROUND& round = player.round[k];
        double credit = round.hasGame ? static_cast<double>(round.credit.points) : 0;
        bool played = round.hasGame && round.played;
        if (round.hasGame) {
            if (round.black) ++blacks;
            // The value -9999 marks a missing rating and stays out of the average.
            if (round.opponentRating != -9999) {
                ratings += static_cast<double>(round.opponentRating);
                ++rated;
            }
        }
        if (setup.teamMode && round.gameLink && round.hasGame)
            points += static_cast<double>(round.credit.otherPoints);
        // An unplayed round counts the fixed credit whatever it really scored: a full-point bye of
        // 2 enters as 1 in individual play.
        adjusted += played ? credit : static_cast<double>(setup.unplayedCredit);
        // Win, draw and loss become 4, 2 and 1 after the halving; an unplayed round adds nothing.
        if (played) kashdan += credit == 2 ? 8 : credit == 1 ? 4 : 2;
        running += credit;
        // An unplayed credit is left out in its own round but stays in the running score. Win,
        // full-point bye, win gives 2 + 2 + 6 = 10, halved to 5.
        cumulative += running - (played ? 0 : credit);
        if (k == 0) first = cumulative;
    }
    row[Adjusted] = adjusted;
    row[Cum] = cumulative;
    row[AdjCum] = cumulative - first;
    row[Pts] = setup.teamMode ? points : 0;
    row[Kash] = kashdan;
    // Doubled in advance, so that the final halving gives back the plain count.
    row[Blacks] = 2.0 * static_cast<double>(blacks);
    row[CompAv] = rated ? 2 * ratings / static_cast<double>(rated) : 0;
}

void SecondPass(const TIEBREAKPLAYER& player, long n, const TIEBREAKSETUP& setup,
                double (*table)[TieBreakSlots], double* row) {
    double counted = 0, credits = 0, solkoff = 0, cumOp = 0, sb = 0, usat = 0, ihsa = 0;
    Extremes extremes;
    for (long k = 0; k < setup.rounds && k < TieBreakRounds; ++k) {
        const TIEBREAKROUND& round = player.round[k];
        double credit = round.hasGame ? static_cast<double>(round.credit.points) : 0;
        if (round.hasGame && round.credit.played > 0) {
            counted += static_cast<double>(round.credit.played);
            credits += credit;
        }
        double g = setup.teamMode && round.hasGame ? static_cast<double>(round.gamePoints) : 0;
        double o = 0, oc = 0;
        // An opponent counts only when he is in the list; a stale or damaged row reads as absent.
        if (round.hasGame && round.played && round.opponentRow >= 0 && round.opponentRow < n) {
            o = table[round.opponentRow][Adjusted];
            oc = table[round.opponentRow][Cum];
        }
        // A round without a listed opponent adds 0 here, and that 0 also enters the extremes,
        // where it can be the lowest score dropped.
        solkoff += o;
        cumOp += oc;
        sb += credit * o;
        if (setup.teamMode) {
            usat += g * o;
            ihsa += (0.5 * g + 10) * ((0.5 * o) * (0.5 * o) + 1) / 100;
        }
        extremes.Add(o);
    }
    double r = static_cast<double>(setup.rounds);
    row[Solk] = solkoff;
    row[CumOp] = cumOp;
    row[SB] = sb;
    row[USAT] = usat;
    row[IHSA] = ihsa;
    // Credits are half points, so 3 from 2 games gives 150.0, halved to 75.0 percent, after
    // rounding to a tenth.
    row[Pct] = counted > 0 ? 0.1 * std::floor(1000 * credits / counted + 0.5) : 0;
    // Needs Pts from the first pass. With 4 rounds, 16 points, a maximum of 8 and a solkoff of 16,
    // it is (160 + 360) / 4 + 30 = 160, halved to 80.
    row[PrfIx] =
        setup.rounds
            ? ((row[Pts] / static_cast<double>(setup.maxGamePoints)) * 80 + (solkoff / r) * (10 * r + 50)) /
                      r +
                  (70 - 10 * r)
            : 0;
    row[Med] = row[MMed] = 0;
    if (setup.rounds < 2) return;
    bool many = setup.rounds >= 9;
    // Opponents with 2, 4, 6 and 8 give 20 - 2 - 8 = 10, halved to 5. From nine rounds on, two are
    // dropped at each end.
    row[Med] = solkoff - extremes.lowest - extremes.highest;
    if (many) row[Med] -= extremes.secondLowest + extremes.secondHighest;
    double mmed = solkoff;
    // The score is in half points, so it equals the round count at an even result. A plus score
    // drops only the low end, a minus score only the high end, an even one both.
    if (player.score >= setup.rounds) mmed -= extremes.lowest + (many ? extremes.secondLowest : 0);
    if (player.score <= setup.rounds) mmed -= extremes.highest + (many ? extremes.secondHighest : 0);
    row[MMed] = mmed;
}

} // namespace

void ChooseTieBreakOrder(const short list[TieBreakListSize], LOGICAL uscfTeamBreakers, LOGICAL restricted,
                         LOGICAL teamMode, short order[TieBreakListSize + 1]) {
    int active = 0;
    bool fixed = restricted && uscfTeamBreakers;
    for (int position = 0; position < TieBreakListSize; ++position) {
        if (fixed && position >= 4) break;
        short code = fixed ? USCFTeamBreakers[position] : list[position];
        // Codes outside the table are skipped before BreakerInfo is indexed, so unused list
        // positions close up in the order.
        if (code < 1 || code > TieBreakMethods) continue;
        if (!teamMode && BreakerInfo[code].teamOnly) continue;
        if (restricted && BreakerInfo[code].restricted) continue;
        order[active++] = code;
    }
    order[active] = 0;
}

void SweepTieBreaks(const TIEBREAKPLAYER* players, long n, const TIEBREAKSETUP& setup,
                    double (*table)[TieBreakSlots]) {
    for (long i = 0; i < n; ++i) {
        for (int s = 0; s < TieBreakSlots; ++s)
            table[i][s] = 0;
        FirstPass(players[i], setup, table[i]);
    }
    // This pass leaves Adjusted and Cum untouched, so the order in which players are handled does
    // not matter.
    for (long i = 0; i < n; ++i)
        SecondPass(players[i], n, setup, table, table[i]);
    for (long i = 0; i < n; ++i)
        for (int s = 0; s < TieBreakSlots; ++s)
            table[i][s] /= 2;
}

int CompareTieBreakRows(const short* order, long scoreA, const double* a, long scoreB, const double* b) {
    // A positive answer puts b ahead: scores 4 and 6 give 2.
    if (scoreA != scoreB) return static_cast<int>(scoreB - scoreA);
    for (int i = 0; i < TieBreakListSize && order[i]; ++i) {
        short code = order[i];
        if (b[code] > a[code]) return 1;
        if (a[code] > b[code]) return -1;
    }
    return 0;
}

int16_t ReportBreakValue(double value) {
    double twice =
        std::clamp(std::trunc(2 * value), static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX));
    return static_cast<int16_t>(twice);
}
