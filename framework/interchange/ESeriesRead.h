// The base of the series readers: files that hold named, dated series one after
// another. A reader gives each series' header, then its values in order; Process hands
// them to a data target, carried into the target's calendar.
#pragma once

#include "interchange/EBaseRead.h"
#include "interchange/SeriesRecords.h"

class ESeriesRead : public EBaseRead {
  public:
    // Opens the file; FALSE when there is nothing to read.
    virtual LOGICAL Initialize() { return TRUE; }
    // The next series' name and count of values; FALSE when there are no more.
    virtual LOGICAL NextSeries(DATAVARIABLE*) { return FALSE; }
    // The series' calendar, range and comments; FALSE skips it.
    virtual LOGICAL SeriesHeader(DATAVARIABLE*) { return TRUE; }
    virtual void SeriesSkip() {}
    // Loads the series' values where a format reads them at once (n places of values,
    // or a store of the reader's own when values is null).
    virtual LOGICAL SeriesLoadData(DATAVARIABLE*, double*, long) { return TRUE; }
    // Reads the next value; FALSE when it cannot be read.
    virtual LOGICAL NextColumn() { return TRUE; }
    virtual void NextRow() {}
    // 2 for a value, 3 for a missing one.
    virtual TOKENTYPES ItemType() { return TokenReal; }
    virtual double NumberValue() { return currentNumber; }
    virtual long DateValue() { return 0; }
    virtual LOGICAL YMDValue(YMDINFO*) { return FALSE; }
    virtual void Finish() {}
    // Why Initialize found nothing to read, for the message the user sees.
    virtual const char* RejectReason() { return "there is nothing to read"; }

    long Process(EDataTarget* receiver) override;

  private:
    // One series into the target: its header checked, its values gathered.
    void ProcessSeries(DATAVARIABLE& series);
    // The copy code said in words through the verbose channel.
    void DescribeCopy(const DATAVARIABLE& series);
};
