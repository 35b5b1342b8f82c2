// The receiver of series read from a file: it says which series it wants, over which
// range of its own calendar, and takes each period's value. The gathering of source
// values into target periods (copying, expanding to a more frequent calendar,
// compacting to a less frequent one) is done here for every target alike.
#pragma once

#include "base/BaseTypes.h"
#include "base/Calendar.h"
#include "interchange/SeriesRecords.h"

class EBaseRead;
class EDataTarget;
class ETableRead;

// How the person arranges a table read as series: the series import dialog, which lives
// with the other dialogs in a library above this one and is installed at start-up. With
// none installed, a table is taken as it lies.
using SeriesArrangement = LOGICAL (*)(EDataTarget* target, ETableRead* reader);
void InstallSeriesArrangement(SeriesArrangement arrange);

class EDataTarget {
  public:
    EDataTarget() = default;
    virtual ~EDataTarget() = default;
    EDataTarget(const EDataTarget&) = delete;
    EDataTarget& operator=(const EDataTarget&) = delete;

    void SetReader(EBaseRead* source) { reader = source; }
    EBaseRead* Reader() const { return reader; }

    // Observations and series wanted; -1 for no limit.
    virtual long NumberObs() { return -1; }
    virtual long NumberRequested() { return -1; }
    // The name of requested series i (from 0), null past the last.
    virtual const char* RequestLabel(long) { return nullptr; }
    virtual void SortRequestList() {}
    virtual DATEINFO* WorkingDates();
    virtual DATEINFO* WorkspaceDates();
    virtual LOGICAL WorkspaceDatesAreSet();
    virtual LOGICAL InputFilter(long, long, VARIABLEINFO*) { return FALSE; }
    // TRUE passes over a target period.
    virtual LOGICAL OutputFilter(long) { return FALSE; }
    virtual double ValuePatch(double value) { return value; }
    // Whether the target takes a period.
    virtual LOGICAL RangeCheck(long) { return TRUE; }
    virtual LOGICAL RangeLimited() { return FALSE; }
    virtual long RangeStart() { return 1; }
    // Receives one target period's value (record->value; missing when there is none).
    virtual void Dispose(long, VARIABLEINFO*) {}
    virtual void HeaderCheck(VARIABLEINFO*) {}
    // Lets the person arrange the table's layout, range and calendars (the installed
    // series arrangement); FALSE when declined.
    virtual LOGICAL VerifyOrg();
    // Takes the source calendar as the target's and lets the person change it.
    virtual LOGICAL VerifyDates();
    virtual LOGICAL DateFormatVerifyOrg() { return TRUE; }
    virtual LOGICAL DefinesWorkspace() { return FALSE; }
    virtual LOGICAL TargetIsFixed() { return FALSE; }
    // Whether an unnamed series (index from 0) is to be read.
    virtual LOGICAL SeriesNext(long) { return TRUE; }
    // TRUE takes the named series; the target may change the name.
    virtual LOGICAL SeriesCheck(VARIABLEINFO*, char*) { return FALSE; }
    virtual LOGICAL SeriesSetRange(VARIABLEINFO*) { return TRUE; }
    virtual void SeriesFinish(VARIABLEINFO*, DATEINFO*, DATAVARIABLE*) {}
    // Offers a series of the file with its count of values (listing without reading).
    virtual LOGICAL SeriesTest(char*, long) { return FALSE; }
    virtual LOGICAL VerifyHeader() { return TRUE; }
    virtual void PostProcess() {}
    virtual long DataReference() { return 0; }

    // Readies a series' record for gathering from the target's first period.
    void GatherStart(VARIABLEINFO* record);
    // Gathers the source value the reader holds (its entry and date) into the target
    // periods from the record's period on; answers the period gathering stands at.
    long ProcessDataForPeriod(long period, VARIABLEINFO* record, double value);
    // Hands the period's gathered value to Dispose and starts the next period afresh.
    void ProcessDataOutput(long period, VARIABLEINFO* record);
    // Hands over the last period, when a source value reached it.
    void GatherEnd(VARIABLEINFO* record);

  private:
    // The share of the period the source value covers (0 to 1), or -2 to try a later
    // period, or 2 when the value lies before the period.
    double Weight(long period) const;
    void Gather(VARIABLEINFO* record, double value, double weight) const;

    EBaseRead* reader = nullptr;
};
