// Series writers and the source they copy from: a writer takes whole dated series, one
// after another, and writes them in a statistics-package format; the source says how
// many series there are, describes each and loads its values.
#pragma once

#include "interchange/ETableCopy.h"
#include "base/Label.h"
#include "interchange/SeriesRecords.h"

// Bit of the copy layout's options: a date column (or row) is written.
inline constexpr uint16_t CopyDateOption = 1;

// One series as handed to a writer: the value last loaded, its calendar and range,
// the count of its comment lines the source gives, whether it can be copied, its name.
struct COPYINFO {
    double value = 0.0;
    DATEINFO dates{};
    long first = 1;
    long last = 0;
    long userComments = 0;
    int valid = 0;
    char name[LabelSize] = {};
};

// What a series copy reads from.
class ECopySource {
  public:
    virtual ~ECopySource() = default;
    virtual long NumberSeries() = 0;
    // Fills series i's record and header (i from 0); valid stays 0 for a series that
    // cannot be copied.
    virtual void SeriesInfo(long i, COPYINFO* info, DATAVARIABLE* series) = 0;
    // Loads the value of an entry of the series' own calendar into info->value.
    virtual void LoadValue(long i, COPYINFO* info, long entry) = 0;
    // The layout of a series-to-table copy (layout 0 series down columns, 1 across
    // rows; CopyDateOption); FALSE declines the copy.
    virtual LOGICAL LayoutOptions(SDATAINFO* options) = 0;
    // Whether an entry of the common calendar is written.
    virtual LOGICAL AcceptEntry(const COPYDATE&) { return TRUE; }
    // Comment line n of series i (SeriesCommentSize bytes).
    virtual void UserComment(long, long, char* text) { text[0] = 0; }
};

// A writer of whole series.
class ESeriesCopy : public EBaseCopy {
  public:
    // The text, at most 80 characters, as the series' next comment line, while it has
    // fewer than two.
    void AddUserComment(char* text, DATAVARIABLE* series) override;
    virtual void ExtraSpecs(void*) {}
    void Process(ECopySource* source) override;
    virtual void FileStart() {}
    virtual void SeriesHeader(COPYINFO* info, DATAVARIABLE* series) = 0;
    // Writes the value held in info.
    virtual void SeriesData(COPYINFO* info) = 0;
    virtual void SeriesFinish(COPYINFO*) {}
    virtual void FileEnd() {}
};
