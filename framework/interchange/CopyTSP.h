// The TSP series format (kind 105): each series in a file of its own in the default
// folder, named by the series with ".DB" after it: its comments, its frequency and
// range (or its count of values), then one value a line.
#pragma once

#include "interchange/ESeriesCopy.h"

#include <memory>

class CopyTSP : public ESeriesCopy {
  public:
    CopyTSP();
    ~CopyTSP() override;

    void SeriesHeader(COPYINFO* info, DATAVARIABLE* series) override;
    void SeriesData(COPYINFO* info) override;
    void SeriesFinish(COPYINFO* info) override;

    // The file name of a series: its letters, digits, "_" and "-" (never a folder),
    // then ".DB".
    static std::string FileNameOf(const char* name);

  private:
    std::unique_ptr<UNIT> file;
};
