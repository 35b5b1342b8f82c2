// The reader of the Citibase/DRI economic database (kind 106): a folder holding a list
// of data sets ("citi.dir") and, per set, a key file of names, an index file of series
// records and a data file of values. The series read are the ones the data target
// requests by name; the folder is the one of the input unit's file.
#pragma once

#include "interchange/ESeriesRead.h"

#include <memory>

class DataCitibase : public ESeriesRead {
  public:
    DataCitibase();
    ~DataCitibase() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL Initialize() override;
    LOGICAL NextSeries(DATAVARIABLE* series) override;
    LOGICAL SeriesHeader(DATAVARIABLE* series) override;
    LOGICAL NextColumn() override;
    double NumberValue() override { return currentNumber; }
    const char* RejectReason() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
