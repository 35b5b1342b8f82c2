// The reader of native series data files (kind 101): each directory record is a series
// with its name, calendar, comments and values.
#pragma once

#include "interchange/ESeriesRead.h"

#include <memory>

class DataVORN : public ESeriesRead {
  public:
    DataVORN();
    ~DataVORN() override;

    const char* OptionName() override;
    const char* LongName() override;
    // Raises 1827 for a file that is not a native data file.
    LOGICAL Initialize() override;
    LOGICAL NextSeries(DATAVARIABLE* series) override;
    LOGICAL SeriesHeader(DATAVARIABLE* series) override;
    LOGICAL NextColumn() override;
    TOKENTYPES ItemType() override;
    double NumberValue() override { return currentNumber; }

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
