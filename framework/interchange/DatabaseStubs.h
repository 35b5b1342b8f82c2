// The places of database formats that this program cannot reach: FAME, CRSP and Haver
// DLX series databases and ODBC tables. They answer their names, so that lists of
// formats can show them, and otherwise find nothing to read; the FAME writer writes
// nothing.
#pragma once

#include "ESeriesRead.h"
#include "ESeriesCopy.h"
#include "ETableRead.h"

class DataFAME : public ESeriesRead {
  public:
    const char* OptionName() override;
    const char* LongName() override;
    void ExtraSpecs(void*) override {}
    LOGICAL Initialize() override { return FALSE; }
    LOGICAL NextSeries(DATAVARIABLE*) override { return FALSE; }
    LOGICAL SeriesHeader(DATAVARIABLE*) override { return FALSE; }
    LOGICAL SeriesLoadData(DATAVARIABLE*, double*, long) override { return TRUE; }
    LOGICAL NextColumn() override { return FALSE; }
    double NumberValue() override { return 0; }
    void Finish() override {}
    const char* RejectReason() override;
};

class DataCRSP : public ESeriesRead {
  public:
    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL Initialize() override { return FALSE; }
    LOGICAL NextSeries(DATAVARIABLE*) override { return FALSE; }
    LOGICAL SeriesHeader(DATAVARIABLE*) override { return FALSE; }
    double NumberValue() override { return 0; }
    const char* RejectReason() override;
};

class DataDLX : public DataFAME {
  public:
    const char* OptionName() override;
    const char* LongName() override;
    TOKENTYPES ItemType() override { return TokenEmpty; }
    const char* RejectReason() override;
};

class DataODBC : public ETableRead {
  public:
    const char* OptionName() override;
    const char* LongName() override;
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
    const char* RejectReason() override;
};

class CopyFAME : public ESeriesCopy {
  public:
    void FileStart() override {}
    void SeriesHeader(COPYINFO*, DATAVARIABLE*) override {}
    void SeriesData(COPYINFO*) override {}
    void SeriesFinish(COPYINFO*) override {}
};
