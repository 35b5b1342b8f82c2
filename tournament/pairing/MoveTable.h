// What the moves of the search read of the pairing list, a column per quantity and a
// value per list position, so that the weights of a whole range are computed several
// players at a time. The parts fixed for a search (scores, halves, colour needs, the
// distance between any two entries) are computed once when it starts; the parts of an
// entry's present pair are refreshed only when that pair changes, and what a candidate's
// weight needs of his present opponent is kept beside the candidate.
#pragma once

#include "pairing/PairWork.h"

#include <cstdlib>
#include <memory>
#include <vector>

class MoveTable {
  public:
    // The columns, a value per list position and the bye last (score -1, no colour need,
    // paired with himself).
    struct COLUMNS {
        std::vector<double> penalty;        // of the present pair, as on the record
        std::vector<uint32_t> pairDistance; // PairingDistance of the present pair
        std::vector<uint8_t> forcedPaired;  // paired with his forced opponent
        std::vector<uint8_t> majorBase, scoreGap;
        std::vector<int32_t> opponent; // list position, Bye() for the bye
        std::vector<int32_t> pairScore, opponentScore;
        std::vector<int32_t> pairReach; // the root of pairDistance
        // The part, plus PairSameHalf when the present pair lies on one side of its group:
        // what the half order of an exchange reads.
        std::vector<int32_t> halves;
        std::vector<int32_t> colour, opponentColour; // ColourCode of the colour needs
        std::vector<int32_t> pairColour;             // the square of the present pair's colour situation
    };
    static constexpr int32_t PairSameHalf = 16;
    // What the last move that weighed a position found, for the records at the end.
    struct REASONS {
        std::vector<double> moveWeight; // below 0 the exponent of a weight too small to have counted
        std::vector<int16_t> distanceGain, colorGain;
        std::vector<uint16_t> moveFlags;
    };

    // The most the distance table may take; a longer list has its distances computed
    // when asked.
    static constexpr size_t DistanceTableBytes = 16 << 20;

    // Gathers the list for a search; the pairs must be complete.
    void Build(PAIRWORK** list, long count, size_t tableBytes = DistanceTableBytes);
    LOGICAL Covers(PAIRWORK* const* l, long n) const {
        return l == list && n == count && !columns.opponent.empty();
    }
    // After the pair, penalty or faults of one position, or of every position, changed.
    void Refresh(long position);
    void RefreshPairs();
    // Copies the weights and the reasons found by the last moves onto the records.
    void Publish() const;

    long Bye() const { return count; }
    const COLUMNS& Columns() const { return columns; }
    REASONS& Reasons() { return reasons; }

    // PairingDistance between two positions, either of which may be Bye().
    long Distance(long a, long b) const {
        long d = distance ? distance[static_cast<size_t>(a) * (count + 1) + b] : Reach(a, b);
        return d * d;
    }
    // Reach (the root of PairingDistance) from position a to every position, Bye() last:
    // a row of the table, or, for a list too long to keep one, the row computed into
    // one of two buffers (0 or 1).
    const uint16_t* Row(long a, int buffer);
    // The values of a colour code and of an entry's part.
    static constexpr int32_t ColourCodes = 7, Parts = 16;
    // The square of ColorSituation between two entries, from their colour codes: a
    // conflict only when both need the same colour, as strongly as the weaker of the two.
    // Written as choices without branches, for the candidate weights.
    static int32_t ColourSquare(int32_t a, int32_t b) {
        int32_t needA = a - 3, needB = b - 3;
        int32_t weaker = std::min(needA < 0 ? -needA : needA, needB < 0 ? -needB : needB);
        return needA * needB > 0 ? weaker * weaker : 0;
    }
    // A colour need as a code: the need, at most 3 either way, plus 3.
    static int32_t ColourCode(long need) { return static_cast<int32_t>(std::clamp(need, -3L, 3L) + 3); }

  private:
    // What the distance between two entries is made of, a column per quantity, so that a
    // row of the table is computed many columns at a time.
    struct PLACES {
        std::vector<int32_t> pairScore;
        std::vector<int32_t> placeFirst, placeLast, targetFirst, targetLast, wrapFirst, wrapLast;
        // The two parts of a drop's distance: the lower player's place in his group, and
        // the higher player's distance from his group's drop position.
        std::vector<int32_t> lowerPart, higherPart;
        std::vector<int32_t> byeReach; // the distance's root when unpaired
    };

    // The root of PairingDistance: never negative, and at most twice the list's length.
    long Reach(long a, long b) const;
    // Reach from position a to positions [first, last) of the list, into row[0...].
    void ReachRow(long a, long first, long last, uint16_t* row) const;
    // Its loop over the places, which runs vectorised.
    [[gnu::always_inline]] static inline void ReachRowOf(const PLACES& places, long a, long first, long last,
                                                         uint16_t* row);

    PAIRWORK** list = nullptr;
    long count = 0;
    COLUMNS columns; // count + 1 each
    REASONS reasons; // count each
    PLACES places;   // count each
    // Reach between any two positions, the bye's included (filled, not cleared, when
    // built); none for a list so long that the table would be too large, and then
    // computed when asked.
    std::unique_ptr<uint16_t[]> distance;
    std::vector<uint16_t> rows[2];
};
