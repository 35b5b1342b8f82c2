// The reader of portable text series (kind 102): a series' name line, its range line
// (frequency, "Data From", the first date), its comment lines, a rule of equals signs,
// then lines of values each led by a date label.
#pragma once

#include "interchange/ESeriesRead.h"

#include <memory>

class DataPortable : public ESeriesRead {
  public:
    DataPortable();
    ~DataPortable() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL Initialize() override;
    LOGICAL NextSeries(DATAVARIABLE* series) override;
    LOGICAL SeriesHeader(DATAVARIABLE* series) override;
    void SeriesSkip() override;
    LOGICAL NextColumn() override;

    // The calendar a frequency word names ("Quarterly", "6/Year", "Daily(5)", or its
    // first letter); FALSE for a word in neither form.
    static LOGICAL FrequencyLookup(const char* word, DATEINFO* dates);

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
