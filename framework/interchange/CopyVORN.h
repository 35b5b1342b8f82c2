// The writer of native series data files (kind 101). The file is built in a temporary
// file of its own, whose records are written and rewritten in place, and handed to the
// output unit whole when the copy ends.
#pragma once

#include "interchange/ESeriesCopy.h"

#include <memory>

class CopyVORN : public ESeriesCopy {
  public:
    CopyVORN();
    ~CopyVORN() override;

    void FileStart() override;
    void SeriesHeader(COPYINFO* info, DATAVARIABLE* series) override;
    void SeriesData(COPYINFO* info) override;
    void SeriesFinish(COPYINFO* info) override;
    void FileEnd() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
