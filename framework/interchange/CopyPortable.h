// The portable text series format (kind 102): each series as its name, its range, its
// comment lines and a rule, then its values in lines that begin with the date of their
// first place and are aligned to the calendar (quarters and months four to a line from
// the year's first period, working days five to a line from Monday).
#pragma once

#include "interchange/ESeriesCopy.h"

class CopyPortable : public ESeriesCopy {
  public:
    void SeriesHeader(COPYINFO* info, DATAVARIABLE* series) override;
    void SeriesData(COPYINFO* info) override;
    void SeriesFinish(COPYINFO* info) override;

  private:
    DATEINFO dates{};
    bool fourToALine = false;
    long place = 0;     // of the next value, counted from the first line's first place
    long lineEntry = 0; // the entry of the first line's first place
};
