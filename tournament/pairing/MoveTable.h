// What the moves of the search read of the pairing list, gathered by list position. The
// parts fixed for a search (scores, halves, colour needs, the distance between any two
// entries) are computed once when it starts; the parts of an entry's present pair are
// refreshed only when that pair changes. A move then weighs each candidate from a few
// small records instead of recomputing distances from the work records.
#pragma once

#include "pairing/PairWork.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

class MoveTable {
  public:
    // One list position as a move sees it. Position Bye() stands for the bye: score -1
    // and no colour need.
    struct ENTRY {
        double penalty;        // of the present pair, as on the record
        double moveWeight;     // the last weight a move gave the player
        uint32_t pairDistance; // PairingDistance of the present pair
        int32_t pairGap2;      // the square of the present pair's score difference
        int16_t opponent;      // list position, Bye() for the bye
        int16_t pairScore;
        int16_t distanceGain, colorGain; // of the last candidate weight
        uint16_t moveFlags;
        uint8_t part;
        uint8_t colour;       // ColourCode of the colour need
        int8_t pairColour;    // the square of the present pair's colour situation
        uint8_t pairSameHalf; // the present pair lies on one side of its group
        uint8_t forcedPaired; // paired with his forced opponent
        uint8_t majorBase, scoreGap;
    };

    // The most the distance table may take; a longer list has its distances computed
    // when asked.
    static constexpr size_t DistanceTableBytes = 16 << 20;

    // Gathers the list for a search; the pairs must be complete.
    void Build(PAIRWORK** list, long count, size_t tableBytes = DistanceTableBytes);
    LOGICAL Covers(PAIRWORK* const* l, long n) const { return l == list && n == count && !entries.empty(); }
    // After the pair, penalty or faults of one position, or of every position, changed.
    void Refresh(long position);
    void RefreshPairs();
    // Copies the weights and the reasons found by the last moves onto the records.
    void Publish() const;

    long Bye() const { return count; }
    const ENTRY& operator[](long position) const { return entries[position]; }
    ENTRY& operator[](long position) { return entries[position]; }

    // PairingDistance between two positions, either of which may be Bye().
    long Distance(long a, long b) const {
        long d = distance ? distance[static_cast<size_t>(a) * (count + 1) + b] : Reach(a, b);
        return d * d;
    }
    // Reach (the root of PairingDistance) from position a to every position, Bye() last:
    // a row of the table, or, for a list too long to keep one, the row computed into
    // one of two buffers (0 or 1).
    const uint16_t* Row(long a, int buffer);
    // The square of ColorSituation between two entries, from their colour codes.
    static long ColourSquare(uint8_t a, uint8_t b) { return ColourSquares[a][b]; }
    // A colour need as a code: the need, at most 3 either way, plus 3.
    static uint8_t ColourCode(long need) { return static_cast<uint8_t>(std::clamp(need, -3L, 3L) + 3); }

  private:
    // What the distance between two entries is made of.
    struct PLACES {
        int16_t pairScore;
        int16_t placeFirst, placeLast, targetFirst, targetLast, wrapFirst, wrapLast;
        // The two parts of a drop's distance: the lower player's place in his group, and
        // the higher player's distance from his group's drop position.
        int16_t lowerPart, higherPart;
        int16_t byeReach; // the distance's root when unpaired
    };

    // ColorSituation squared by colour codes: a conflict only when both need the same
    // colour, as strongly as the weaker of the two.
    static constexpr auto ColourSquares = [] {
        std::array<std::array<int8_t, 7>, 7> squares{};
        auto strength = [](int code) { return code < 3 ? 3 - code : code - 3; }; // std::abs is not constexpr everywhere
        for (int a = 0; a < 7; a++)
            for (int b = 0; b < 7; b++) {
                int weaker = (a - 3) * (b - 3) > 0 ? std::min(strength(a), strength(b)) : 0;
                squares[a][b] = static_cast<int8_t>(weaker * weaker);
            }
        return squares;
    }();

    // The root of PairingDistance: never negative, and at most twice the list's length.
    long Reach(long a, long b) const;
    static long PlacesReach(const PLACES& p, const PLACES& q) {
        if (p.pairScore > q.pairScore) return q.lowerPart + p.higherPart;
        if (p.pairScore < q.pairScore) return p.lowerPart + q.higherPart;
        return std::min(TargetDistance(p, q), TargetDistance(q, p));
    }

    PAIRWORK** list = nullptr;
    long count = 0;
    std::vector<ENTRY> entries; // count + 1, the last one the bye
    std::vector<PLACES> places; // count + 1
    // Reach between any two positions, the bye's included (filled, not cleared, when
    // built); none for a list so long that the table would be too large, and then
    // computed when asked.
    std::unique_ptr<uint16_t[]> distance;
    std::vector<uint16_t> rows[2];
};
