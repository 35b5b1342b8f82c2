// The guess of a calendar from the dates found in a table's date column: what the dates
// hold (years, periods or days) and how far apart they lie decide the frequency, and the
// first date the base.
#pragma once

#include "base/Calendar.h"
#include "base/DataTokens.h"

class DateGuess {
  public:
    // One date of parts 1 (a year), 2 (year and period) or 3 (year, month and day).
    void ProcessYMD(const YMDINFO& date, int parts);
    // FALSE when no date was fed; else the calendar the dates suggest. The period letter
    // of the scan's date format ("m" 12, "q" 4 a year) counts as the period count it found.
    LOGICAL Finish(const SDATAINFO& info, DATEINFO* calendar) const;
    long Count() const { return count; }

  private:
    long count = 0;
    int parts = 0; // the most parts a date had
    YMDINFO first{};
    YMDINFO last{};
    long lastDay = 0;
    long highestPeriod = 0;
    long run = 0;
    long longestRun = 0;
};
