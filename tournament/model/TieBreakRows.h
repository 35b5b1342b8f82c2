// The tie-break values of a tournament's last standings computation: one row per listed
// player with that player's record number, and the active codes in breaking order. They
// are kept with the tournament, so a later comparison reads that tournament's own rows
// and order, whatever another tournament computed meanwhile, and never released memory.
#pragma once

#include "model/TieBreakNames.h"
#include "model/TourneyRecords.h"

#include <array>
#include <vector>

class TieBreakRows {
  public:
    // Rows for the players listed, all zero; the order is left as it is.
    void Reset(const EXTRACTINFO* list, long n);
    // The table the sweep fills: Count() rows of TieBreakSlots values.
    double (*Table())[TieBreakSlots] { return reinterpret_cast<double(*)[TieBreakSlots]>(rows.data()); }
    long Count() const { return static_cast<long>(rows.size()); }
    // The row of a listed player, found through its working-set position; none when the
    // last computation did not list that very player there.
    const double* Row(const INDIVIDUAL* player) const;

    // The active codes, at most TieBreakListSize, ended by 0.
    short* Order() { return order.data(); }
    const short* Order() const { return order.data(); }

  private:
    std::vector<std::array<double, TieBreakSlots>> rows;
    std::vector<long> owners;
    std::array<short, TieBreakListSize + 1> order{};
};
