// The data target's defaults and the gathering of source values into target periods.
#include "interchange/EDataTarget.h"

#include "shell/DateDialog.h"
#include "interchange/EBaseRead.h"
#include "interchange/ETableRead.h"
#include "base/Missing.h"

#include <cmath>

namespace {

// Periods tried for one source value: far more than any calendar pair needs (a year of
// days), so that calendars that never meet end instead of looping.
constexpr long GatherStepLimit = 1000000;

// Source values are gathered into the periods of the target calendar and handed on through
// Dispose. GatherStart readies a record, ProcessDataForPeriod is called once for each source
// value, and GatherEnd hands over what is still open. The calendars, the copy code and the current
// entry and date are read from the reader, so SetReader must come first and the reader must set
// its entry and date before each value.
SeriesArrangement arrangement = nullptr;

} // namespace

void InstallSeriesArrangement(SeriesArrangement arrange) {
    arrangement = arrange;
}

DATEINFO* EDataTarget::WorkingDates() {
    return &reader->SourceDates();
}

DATEINFO* EDataTarget::WorkspaceDates() {
    return &reader->TargetDates();
}

LOGICAL EDataTarget::WorkspaceDatesAreSet() {
    return reader->DatesFlag();
}

LOGICAL EDataTarget::VerifyOrg() {
    auto* table = dynamic_cast<ETableRead*>(reader);
    // A reader that is not a table has nothing to arrange and is accepted at once.
    if (!table) return TRUE;
    return arrangement ? arrangement(this, table) : TRUE;
}

LOGICAL EDataTarget::VerifyDates() {
    // The copy comes first because the dialog works on the reader's own target calendar and starts
    // from these values.
    reader->TargetDates() = reader->SourceDates();
    return DateDialogSet("Data File", &reader->TargetDates(), reader->DatesFlag()) ? TRUE : FALSE;
}

void EDataTarget::GatherStart(VARIABLEINFO* record) {
    record->value = missing;
    record->count = 0;
    record->pending = 0;
    record->period = RangeStart();
}

double EDataTarget::Weight(long period) const {
    const int code = reader->CopyCode();
    const long source = reader->SourceEntry();
    // Weight 0 closes a period at once, so values go out one to a period.
    if (code == CopyWithoutDates) return 0;
    if (code == CopyBothUndated) return source == period ? 0 : source > period ? -2 : 2;
    const DATEINFO& from = reader->SourceDates();
    const DATEINFO& to = reader->TargetDates();
    YMDINFO date;
    EntryToDate(period, &to, &date);
    const YMDINFO& sourceDate = reader->CurrentDate();
    if (code == CopyExpand) return DateCompare(source, &sourceDate, &from, period, &date, &to);
    double share = DateCompare(period, &date, &to, source, &sourceDate, &from);
    // Here the period is the first argument, the reverse of the expanding case, so results outside
    // 0 to 1 change sign to keep the same meaning for the caller.
    return share < 0 || share > 1 ? -share : share;
}

void EDataTarget::Gather(VARIABLEINFO* record, double value, double weight) const {
    if (record->skip || record->count < 0) return;
    const int code = reader->CopyCode();
    // Missing values do not enter averages, sums or extremes, but a selection still counts them,
    // or later entries would move up a place.
    if (!valid(value) && code != CompactSelect) return;
    const bool first = record->count == 0;
    switch (code) {
    case CompactAverage:
    case CompactSum:
    case CopyExpand:
        record->value = (first ? 0 : record->value) + value * weight;
        record->count += weight;
        return;
    case CompactGeometric:
        if (value <= 0) {
            // The negative count makes the test at the top ignore the rest of the period's values.
            record->count = -1;
            return;
        }
        record->value = (first ? 0 : record->value) + std::log(value) * weight;
        record->count += weight;
        return;
    case CompactMaximum:
    case CompactMinimum:
        if (first || (code == CompactMaximum ? value > record->value : value < record->value))
            record->value = value;
        record->count += weight;
        return;
    case CompactFirst:
        if (record->count > 0) return;
        record->value = value;
        record->count = 1;
        return;
    case CompactSelect: {
        const double entry = static_cast<double>(reader->SelectedEntry());
        record->count += weight;
        // True only for the value that carries the count across the entry. With weights of 1 and
        // entry 2, the second value takes the count from 1 to 2 and is kept; the third starts from
        // 3 and is not.
        if (record->count >= entry && record->count - weight < entry) {
            record->value = value;
            record->count = entry + 1;
        }
        return;
    }
    default: // the last subperiod, copies with and without dates
        record->value = value;
        record->count = 1;
        return;
    }
}

long EDataTarget::ProcessDataForPeriod(long period, VARIABLEINFO* record, double value) {
    for (long step = 0; step < GatherStepLimit && RangeCheck(period); ++step) {
        if (OutputFilter(period)) {
            ++period;
            continue;
        }
        double weight = Weight(period);
        // A value that reaches a later period closes the one before it, so periods in a gap go out
        // one by one as missing. A weight above 1 must not close anything: the value ends before
        // this period, and the open one may still get more values.
        if (weight <= 1 && period != record->period) {
            ProcessDataOutput(record->period, record);
            record->period = period;
        }
        if (weight < 0) {
            ++period;
            continue;
        }
        if (weight > 1) return record->period;
        record->pending = 1;
        Gather(record, value, weight);
        if (weight == 0) {
            ProcessDataOutput(period, record);
            // The period is complete, so the record moves on and the next value starts at the
            // following one.
            record->period = period + 1;
            return record->period;
        }
        ++period;
    }
    return record->period;
}

void EDataTarget::ProcessDataOutput(long period, VARIABLEINFO* record) {
    if (record->skip) return;
    const int code = reader->CopyCode();
    // The count is the sum of the weights. For the geometric average the value is a sum of
    // logarithms: 2 and 8 with weight 1 give exp(ln 16 / 2) = 4.
    if (record->count > 0 && code == CompactAverage) record->value /= record->count;
    if (record->count > 0 && code == CompactGeometric)
        record->value = std::exp(record->value / record->count);
    // A value of 0 or below has no geometric average: the period has none.
    if (record->count < 0) record->value = missing;
    Dispose(period, record);
    record->count = 0;
    record->value = missing;
    record->pending = 0;
}

void EDataTarget::GatherEnd(VARIABLEINFO* record) {
    // Pending is set even by a missing value, so a last period with only missing values is still
    // handed over.
    if (record->pending) ProcessDataOutput(record->period, record);
}
