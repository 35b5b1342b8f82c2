// The places of database formats that this program cannot reach: FAME, CRSP and Haver
// DLX series databases and ODBC tables. They answer their names, so that lists of
// formats can show them, and otherwise find nothing to read; the FAME writer writes
// nothing.
#pragma once

#include "interchange/ESeriesCopy.h"
#include "interchange/ESeriesRead.h"
#include "interchange/ETableRead.h"
#include "interchange/FormatKinds.h"

// The names of a reader of a kind no access reaches, and why nothing is read.
template <long Kind, typename Base> class NoAccessReader : public Base {
  public:
    const char* OptionName() override { return ReaderNamesOf(Kind)->optionName; }
    const char* LongName() override { return ReaderNamesOf(Kind)->longName; }
    const char* RejectReason() override { return "this program has no access to such databases"; }
};

// A series database with no series.
template <long Kind> class NoSeriesReader : public NoAccessReader<Kind, ESeriesRead> {
  public:
    void ExtraSpecs(void*) override {}
    LOGICAL Initialize() override { return FALSE; }
    LOGICAL NextSeries(DATAVARIABLE*) override { return FALSE; }
    LOGICAL SeriesHeader(DATAVARIABLE*) override { return FALSE; }
    LOGICAL SeriesLoadData(DATAVARIABLE*, double*, long) override { return TRUE; }
    LOGICAL NextColumn() override { return FALSE; }
    double NumberValue() override { return 0; }
    void Finish() override {}
};

class DataFAME : public NoSeriesReader<103> {};

class DataCRSP : public NoAccessReader<104, ESeriesRead> {
  public:
    LOGICAL Initialize() override { return FALSE; }
    LOGICAL NextSeries(DATAVARIABLE*) override { return FALSE; }
    LOGICAL SeriesHeader(DATAVARIABLE*) override { return FALSE; }
    double NumberValue() override { return 0; }
};

class DataDLX : public NoSeriesReader<107> {
  public:
    TOKENTYPES ItemType() override { return TokenEmpty; }
};

class DataODBC : public NoAccessReader<135, ETableRead> {
  public:
    void ExtraSpecs(void*) override {}
    LOGICAL Header() override { return FALSE; }
    // Nothing is read without a header; this ends the data at once all the same.
    TOKENTYPES NextData(long*, long*) override { return TokenEndOfData; }
    TOKENTYPES ItemType() override { return TokenEmpty; }
    double NumberValue() override { return 0; }
    void Finish() override {}
    LOGICAL CanReadByRows() override { return FALSE; }
    LOGICAL CanSetPosition() override { return FALSE; }
    LOGICAL SourceOptions(const char*, void*, void*) { return FALSE; }
};

class CopyFAME : public ESeriesCopy {
  public:
    void FileStart() override {}
    void SeriesHeader(COPYINFO*, DATAVARIABLE*) override {}
    void SeriesData(COPYINFO*) override {}
    void SeriesFinish(COPYINFO*) override {}
};
