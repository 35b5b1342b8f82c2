// The shared seams of the series tests.
#include "framework/interchange/SeriesFixture.h"

#include "interchange/EBaseRead.h"
#include "base/Calendar.h"
#include "base/Errors.h"
#include "base/FileKinds.h"
#include "interchange/FormatKinds.h"
#include "base/Label.h"
#include "base/Missing.h"
#include "framework/interchange/OutsideTools.h"
#include "support/TempFolder.h"
#include "base/Utf8.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

const std::string SeriesFixtures = Fixtures + "series/";

std::string ValueText(double value) {
    // NaN is tested as well as the missing value, so both give "m" and results can be compared as
    // text. Ten significant digits hide rounding in the last places: 14/3 gives "4.666666667" and
    // a sum of 14 gives "14".
    if (!valid(value) || std::isnan(value)) return "m";
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

const char* RecordingTarget::RequestLabel(long i) {
    return i >= 0 && i < static_cast<long>(requests.size()) ? requests[static_cast<size_t>(i)].c_str()
                                                            : nullptr;
}

void RecordingTarget::SortRequestList() {
    std::sort(requests.begin(), requests.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
}

LOGICAL RecordingTarget::VerifyDates() {
    // A calendar that a test puts in the reader survives this call only if the test also sets
    // targetSet; otherwise the source calendar is copied over it.
    if (!targetSet) Reader()->TargetDates() = Reader()->SourceDates();
    return TRUE;
}

LOGICAL RecordingTarget::SeriesCheck(VARIABLEINFO*, char* name) {
    return declined.count(name) ? FALSE : TRUE;
}

void RecordingTarget::HeaderCheck(VARIABLEINFO* record) {
    SERIES added;
    added.name = record->name;
    series.push_back(added);
}

void RecordingTarget::Dispose(long period, VARIABLEINFO* record) {
    for (SERIES& s : series) {
        // Values are matched to their header by name, and the first match takes them, so the names
        // in one run must differ. A value with no header fails the test but lets the run go on,
        // because ADD_FAILURE does not return.
        if (s.name != record->name) continue;
        s.periods.push_back(period);
        s.values.push_back(ValueText(record->value));
        return;
    }
    ADD_FAILURE() << "a value for " << record->name << " before its header";
}

void RecordingTarget::SeriesFinish(VARIABLEINFO* record, DATEINFO* dates, DATAVARIABLE* header) {
    for (SERIES& s : series) {
        if (s.name != record->name) continue;
        s.dates = *dates;
        s.header = *header;
        s.finished = true;
    }
}

LOGICAL RecordingTarget::SeriesTest(char* name, long count) {
    offered.emplace_back(name, count);
    return TRUE;
}

const RecordingTarget::SERIES* RecordingTarget::Find(const std::string& name) const {
    for (const SERIES& s : series)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> RecordingTarget::Names() const {
    std::vector<std::string> names;
    for (const SERIES& s : series)
        names.push_back(s.name);
    return names;
}

std::vector<std::string> RecordingTarget::Values(const std::string& name) const {
    const SERIES* s = Find(name);
    // An unknown series gives one telling text, while a series whose header came without values
    // gives an empty list, so the two cannot be confused.
    if (!s) return {"(no series " + name + ")"};
    std::vector<std::string> values;
    for (size_t i = 0; i < s->values.size(); ++i) {
        // Values should arrive for consecutive periods from firstPeriod. With firstPeriod 2 the
        // value at index 1 must be for period 3; had it come for period 4, the list would show
        // "(period 4)" in its place and the comparison would fail.
        long expected = firstPeriod + static_cast<long>(i);
        if (s->periods[i] != expected)
            values.push_back("(period " + std::to_string(s->periods[i]) + ")");
        else
            values.push_back(s->values[i]);
    }
    return values;
}

void VectorSource::SeriesInfo(long i, COPYINFO* info, DATAVARIABLE* header) {
    const SOURCESERIES& s = series[static_cast<size_t>(i)];
    LabelCopy(info->name, s.name.c_str());
    CopyBounded(header->name, sizeof header->name, s.name.c_str());
    info->dates = s.dates;
    info->first = s.first;
    // The last entry is inclusive: three values from entry 1 end at 3. A series without values
    // ends one before it starts.
    info->last = s.first + static_cast<long>(s.values.size()) - 1;
    info->userComments = static_cast<long>(s.comments.size());
    info->valid = s.valid ? 1 : 0;
    header->dates = s.dates;
    header->range = RANGEINFO{info->first, info->last};
}

void VectorSource::LoadValue(long i, COPYINFO* info, long entry) {
    const SOURCESERIES& s = series[static_cast<size_t>(i)];
    // entry is counted in the series' own calendar, so entry 3 of a series starting at entry 1 is
    // index 2. Entries on either side give the missing value, not a read outside the vector.
    long at = entry - s.first;
    info->value =
        at >= 0 && at < static_cast<long>(s.values.size()) ? s.values[static_cast<size_t>(at)] : missing;
}

LOGICAL VectorSource::LayoutOptions(SDATAINFO* options) {
    if (decline) return FALSE;
    options->layout = layout;
    options->options = dateColumn ? CopyDateOption : 0;
    return TRUE;
}

void VectorSource::UserComment(long i, long n, char* text) {
    // n must be below the count that SeriesInfo gave in userComments; it is not checked here.
    CopyBounded(text, SeriesCommentSize,
                series[static_cast<size_t>(i)].comments[static_cast<size_t>(n)].c_str());
}

DATEINFO Periodic(long periods, long year, long period) {
    DATEINFO dates;
    dates.Clear();
    dates.frequency = CalPeriodsPerYear;
    dates.periods = static_cast<int32_t>(periods);
    dates.baseYear = static_cast<int16_t>(year);
    dates.basePeriod = static_cast<int16_t>(period);
    ResetDateInfo(&dates, 1);
    return dates;
}

DATEINFO Daily(int16_t frequency, long periods, long year, long month, long day) {
    DATEINFO dates;
    dates.Clear();
    dates.frequency = frequency;
    dates.periods = static_cast<int32_t>(periods);
    dates.baseYear = static_cast<int16_t>(year);
    dates.basePeriod = static_cast<int16_t>(month);
    dates.baseDay = static_cast<int16_t>(day);
    // base is worked out from the three base fields, so they must be filled first. periods means n
    // for CalEveryNDays and days in a week for CalWorkingDays, so there 7 gives "Daily(7)".
    dates.base = static_cast<int32_t>(YMDToJulian(dates.baseYear, dates.basePeriod, dates.baseDay));
    return dates;
}

DATEINFO Undated() {
    DATEINFO dates;
    dates.Clear();
    return dates;
}

namespace {

SERIESRUN Run(long kind, UNIT* unit, EDataTarget& target, const std::function<void(EBaseRead&)>& prepare) {
    SERIESRUN run;
    run.reader.reset(GetReader(static_cast<int>(kind)));
    if (!run.reader) return run;
    run.reader->SetUnit(unit);
    if (prepare) prepare(*run.reader);
    // prepare runs before this, with the unit already set, so it can change the reader's settings.
    // answer keeps its -1 if an error leaves Process before it returns.
    run.raised = RaisedBy([&] { run.answer = run.reader->Process(&target); });
    // The caller's unit ends before the returned reader does, so the reader must not keep a
    // pointer to it.
    run.reader->SetUnit(nullptr);
    return run;
}

} // namespace

SERIESRUN ProcessBytes(long kind, const std::string& bytes, EDataTarget& target,
                       const std::function<void(EBaseRead&)>& prepare) {
    MemoryInput input(bytes);
    return Run(kind, input.Unit(), target, prepare);
}

SERIESRUN ProcessFile(long kind, const std::string& path, EDataTarget& target,
                      const std::function<void(EBaseRead&)>& prepare) {
    UNIT unit("Data Import");
    unit.SetFileName(path.c_str());
    EXPECT_GT(unit.OpenFile(FormatIsBinary(kind) ? UnitBinary : 0, kind), 0) << path;
    SERIESRUN run = Run(kind, &unit, target, prepare);
    unit.Close();
    return run;
}

std::string CopiedBytes(long kind, ECopySource& source, const std::function<void(EBaseCopy&)>& prepare) {
    std::unique_ptr<EBaseCopy> writer(GetWriter(static_cast<int>(kind)));
    EXPECT_NE(writer, nullptr) << kind;
    if (!writer) return "";
    TempFolder folder;
    UNIT unit("Data Export");
    unit.SetFileName(folder.File("copied").c_str());
    EXPECT_GT(unit.OpenFile(UnitWrite | UnitCreate | (FormatIsBinary(kind) ? UnitBinary : 0), kind), 0);
    writer->SetUnit(&unit);
    if (prepare) prepare(*writer);
    writer->Process(&source);
    // The file is closed before it is read back so that any output still buffered reaches it, and
    // the folder must outlive the read.
    unit.Close();
    return TempFolder::Read(folder.File("copied"));
}

std::string CalendarText(const DATEINFO& dates) {
    char text[DateLabelSize], first[DateLabelSize];
    frequencyName(&dates, text, FALSE);
    return std::string(text) + " from " + dateField(1, &dates, first, TRUE);
}
