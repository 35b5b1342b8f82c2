// What the series tests share: a data target that takes the series it is offered and
// records every period's value, a series source made of plain vectors, and the runs of
// a reader over bytes or a file into a target.
#pragma once

#include "interchange/EDataTarget.h"
#include "interchange/ESeriesCopy.h"
#include "framework/interchange/InterchangeFixture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A data target that takes every series (but those named in declined) and records what
// it is given: the series in the order their headers came, each period's value as
// text ("m" for missing), the calendars at the end, and the series offered by a scan.
class RecordingTarget : public EDataTarget {
  public:
    struct SERIES {
        std::string name;
        std::vector<long> periods;
        std::vector<std::string> values;
        DATEINFO dates{};
        DATAVARIABLE header;
        bool finished = false;
    };

    long NumberObs() override { return observations; }
    long NumberRequested() override { return static_cast<long>(requests.size()) > 0 ? requested : -1; }
    const char* RequestLabel(long i) override;
    // Sorts the requests by name, as the Citibase reader needs them.
    void SortRequestList() override;
    LOGICAL VerifyOrg() override { return TRUE; }
    // The target calendar stays as the test set it; unset, it is the source's.
    LOGICAL VerifyDates() override;
    LOGICAL SeriesCheck(VARIABLEINFO*, char* name) override;
    void HeaderCheck(VARIABLEINFO* record) override;
    void Dispose(long period, VARIABLEINFO* record) override;
    void SeriesFinish(VARIABLEINFO* record, DATEINFO* dates, DATAVARIABLE* series) override;
    LOGICAL SeriesTest(char* name, long count) override;
    LOGICAL RangeCheck(long period) override { return lastPeriod < 0 || period <= lastPeriod ? TRUE : FALSE; }
    long RangeStart() override { return firstPeriod; }

    const SERIES* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    // The values of a series by period, from the first period given.
    std::vector<std::string> Values(const std::string& name) const;

    long observations = -1;
    long requested = -1;
    std::vector<std::string> requests;
    std::set<std::string> declined;
    bool targetSet = false;
    long firstPeriod = 1;
    long lastPeriod = -1;
    std::vector<std::pair<std::string, long>> offered;
    std::vector<SERIES> series;
};

// A value as the target records it: "%.10g", or "m" for missing.
std::string ValueText(double value);

// One series of a source: its name, calendar, first entry, values and comment lines.
struct SOURCESERIES {
    std::string name;
    DATEINFO dates{};
    long first = 1;
    std::vector<double> values;
    std::vector<std::string> comments;
    bool valid = true;
};

// A series source over plain vectors; layout and date column for table copies.
class VectorSource : public ECopySource {
  public:
    explicit VectorSource(std::vector<SOURCESERIES> list) : series(std::move(list)) {}
    long NumberSeries() override { return static_cast<long>(series.size()); }
    void SeriesInfo(long i, COPYINFO* info, DATAVARIABLE* header) override;
    void LoadValue(long i, COPYINFO* info, long entry) override;
    LOGICAL LayoutOptions(SDATAINFO* options) override;
    void UserComment(long i, long n, char* text) override;

    DATALAYOUT layout = 0;
    bool dateColumn = true;
    bool decline = false;

  private:
    std::vector<SOURCESERIES> series;
};

// Calendars: periods a year from a year and period; every n days or five-day weeks
// from a date; undated from 1.
DATEINFO Periodic(long periods, long year, long period);
DATEINFO Daily(int16_t frequency, long periods, long year, long month, long day);
DATEINFO Undated();

// A reader of a kind run over bytes (or a file) into a target; the error it raised.
struct SERIESRUN {
    std::unique_ptr<EBaseRead> reader;
    long answer = -1;
    long raised = 0;
};
SERIESRUN ProcessBytes(long kind, const std::string& bytes, EDataTarget& target,
                       const std::function<void(EBaseRead&)>& prepare = nullptr);
SERIESRUN ProcessFile(long kind, const std::string& path, EDataTarget& target,
                      const std::function<void(EBaseRead&)>& prepare = nullptr);
// What a writer of a kind writes for a source into a file.
std::string CopiedBytes(long kind, ECopySource& source,
                        const std::function<void(EBaseCopy&)>& prepare = nullptr);
// A series calendar as a reader of it says it: "Quarterly from 1970:01".
std::string CalendarText(const DATEINFO& dates);
// The folder of the series fixtures.
extern const std::string SeriesFixtures;
