// The service answers in XML, read line by line: the description is the line holding
// "<series ", each observation a line holding "<observation ". Attribute values lie
// between their quotes with the five standard entities. A frequency letter names the
// calendar; an unknown one gives no calendar.
#include "interchange/DataFRED.h"

#include "base/Calendar.h"
#include "interchange/EDataTarget.h"
#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "base/Missing.h"
#include "base/Utf8.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

char FREDHost[FREDSettingSize];
char FREDKey[FREDSettingSize];

namespace {

constexpr long FREDKind = 108;
constexpr long WarningNoSeries = 1830;
constexpr long SeriesLimit = 100000;
constexpr int LineSize = 511;
constexpr const char* DescriptionPath = "/fred/series";
constexpr const char* ObservationsPath = "/fred/series/observations";

// The value of an attribute (its name with the blank before and the "=" after) in a
// line, entities decoded; FALSE when the line has none.
LOGICAL Attribute(const char* line, const char* name, std::string& value) {
    // The blank in the name matters: " id=" does not match inside "series_id=".
    const char* at = std::strstr(line, name);
    if (!at) return FALSE;
    at += std::strlen(name);
    if (*at != '"' && *at != '\'') return FALSE;
    // The closing quote must be the same character as the opening one, so a double-quoted title
    // may hold an apostrophe. A line cut off before it gives FALSE.
    const char* end = std::strchr(at + 1, *at);
    if (!end) return FALSE;
    std::string raw(at + 1, static_cast<size_t>(end - at - 1));
    static const struct {
        const char* entity;
        char c;
    } entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    value.clear();
    // One pass, and decoded characters are not looked at again: "&amp;lt;" becomes "&lt;", not
    // "<". Any other entity is copied as it stands.
    for (size_t i = 0; i < raw.size();) {
        LOGICAL decoded = FALSE;
        for (const auto& e : entities) {
            size_t n = std::strlen(e.entity);
            if (raw.compare(i, n, e.entity) != 0) continue;
            value += e.c;
            i += n;
            decoded = TRUE;
            break;
        }
        if (!decoded) value += raw[i++];
    }
    return TRUE;
}

LOGICAL ReadDate(const std::string& text, YMDINFO& date) {
    int year = 0, month = 0, day = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d", &year, &month, &day) != 3) return FALSE;
    // The year limits also make the casts to 16 bits lossless.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return FALSE;
    date = YMDINFO{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 0};
    return TRUE;
}

// The calendar of a frequency letter whose entry 1 is the start date; FALSE for a
// letter that names none.
LOGICAL CalendarOf(char letter, const YMDINFO& start, DATEINFO& cal) {
    cal.Clear();
    cal.panelKind = CalNoPanel;
    switch (letter) {
    case 'A':
    case 'Q':
    case 'M':
        cal.frequency = CalPeriodsPerYear;
        cal.periods = letter == 'A' ? 1 : letter == 'Q' ? 4 : 12;
        cal.baseYear = start.year;
        // The base is moved back to the first day of the period holding the start. A quarterly
        // start in May gives (5 - 1) / 3 + 1 = 2, and the base becomes month (2 - 1) * 3 + 1 = 4,
        // the first of April.
        cal.basePeriod = static_cast<int16_t>((start.month - 1) / (12 / cal.periods) + 1);
        cal.base = static_cast<int32_t>(
            YMDToJulian(start.year, static_cast<short>((cal.basePeriod - 1) * (12 / cal.periods) + 1), 1));
        return TRUE;
    case 'W':
    case 'D':
    case 'B':
        // These calendars are based on the start date itself, with no move to the beginning of a
        // period.
        cal.frequency = letter == 'B' ? CalEveryNDays : CalWorkingDays;
        cal.periods = letter == 'W' ? 1 : letter == 'D' ? 5 : 14;
        cal.baseYear = start.year;
        cal.basePeriod = start.month;
        cal.baseDay = start.day;
        cal.base = static_cast<int32_t>(YMDToJulian(start.year, start.month, start.day));
        return TRUE;
    default:
        return FALSE;
    }
}

// The entry of a date in the calendar (a date of a periods-per-year calendar counts in
// its period).
long EntryOf(const DATEINFO& cal, YMDINFO date) {
    // The date is a copy, so converting it leaves the caller's date as it was.
    YMDConvert(&date, &cal);
    return DateToEntry(&cal, &date);
}

LOGICAL KeyUsable(const char* key) {
    size_t n = 0;
    for (; key[n]; ++n)
        if (!std::isxdigit(static_cast<unsigned char>(key[n])) ||
            std::isupper(static_cast<unsigned char>(key[n])))
            return FALSE;
    return n == 32 ? TRUE : FALSE;
}

} // namespace

const char* DataFRED::OptionName() {
    return ReaderNamesOf(FREDKind)->optionName;
}

const char* DataFRED::LongName() {
    return ReaderNamesOf(FREDKind)->longName;
}

// Starts the requests again from the first label. The address is tested before the key, so when
// both are unset the reason names the address.
LOGICAL DataFRED::Initialize() {
    request = 0;
    if (WebAddress(FREDHost, "").empty()) {
        reason = "the web service's address is not set (setting FREDHOST)";
        return FALSE;
    }
    if (!KeyUsable(FREDKey)) {
        reason =
            "the web service's access key is not set as 32 lower-case hexadecimal digits (setting FREDKEY)";
        return FALSE;
    }
    // This is only an upper limit; NextSeries ends the list when the target has no further label.
    seriesCount = SeriesLimit;
    return TRUE;
}

// Both forms are built here so that they differ in the key alone. A new parameter that messages
// should show belongs before the condition.
std::string DataFRED::Request(const char* path, const char* id, LOGICAL shown) const {
    return WebAddress(FREDHost, path) + "?series_id=" + QueryValue(id) +
           (shown ? std::string() : "&api_key=" + QueryValue(FREDKey));
}

LOGICAL DataFRED::NextSeries(DATAVARIABLE* header) {
    const char* id = dataTarget->RequestLabel(request++);
    if (!id) return FALSE;
    CopyBounded(header->name, sizeof header->name, id);
    return TRUE;
}

// Returns FALSE when the page cannot be opened or has no series line, but TRUE with an empty range
// when only the dates or the frequency are unusable. It must run before SeriesLoadData, which uses
// the calendar and range set here.
LOGICAL DataFRED::SeriesHeader(DATAVARIABLE* header) {
    std::string id = header->name;
    if (!page.Connect() || !page.OpenPage(Request(DescriptionPath, id.c_str(), FALSE).c_str(), FALSE,
                                          Request(DescriptionPath, id.c_str(), TRUE).c_str()))
        return FALSE;
    char line[LineSize + 1];
    LOGICAL found = FALSE;
    // Testing found first stops the loop before another GetLine can overwrite the matching line,
    // which is parsed below.
    while (!found && page.GetLine(line, LineSize))
        found = std::strstr(line, "<series ") ? TRUE : FALSE;
    page.ClosePage();
    if (!found) {
        // After a failed read the absence of the line proves nothing about the series, so there is
        // no warning then.
        if (page.Failure().empty()) warn(WarningNoSeries, id.c_str());
        return FALSE;
    }
    std::string value;
    // The identifier the service gives replaces the requested one, and SeriesLoadData asks for the
    // observations under it.
    if (Attribute(line, " id=", value)) CopyBounded(header->name, sizeof header->name, value.c_str());
    header->commentCount = 0;
    if (Attribute(line, " title=", value)) {
        CopyBounded(header->comment[0], sizeof header->comment[0], value.c_str());
        header->commentCount = 1;
    }
    YMDINFO start{}, end{};
    std::string frequency;
    header->dates.Clear();
    // An end below the start is the empty range, set first so that the early return below leaves
    // it in place.
    header->range = RANGEINFO{1, 0};
    if (!Attribute(line, " observation_start=", value) || !ReadDate(value, start) ||
        !Attribute(line, " observation_end=", value) || !ReadDate(value, end) ||
        !Attribute(line, " frequency_short=", frequency) || frequency.empty() ||
        !CalendarOf(frequency[0], start, header->dates))
        return TRUE;
    // Entry 1 is the start, so the entry of the end date is also the length: monthly data from
    // January to December of one year ends at 12.
    header->range.end = std::max(0L, EntryOf(header->dates, end));
    calendar = header->dates;
    return TRUE;
}

// With null values the series goes into the reader's own buffer, sized by the header's range, for
// NextColumn to hand out. Otherwise the caller's n places are filled and that buffer is left
// alone.
LOGICAL DataFRED::SeriesLoadData(DATAVARIABLE* header, double* values, long n) {
    std::string id = header->name;
    if (!values) {
        n = header->range.end;
        series.assign(static_cast<size_t>(std::max(n, 0L)), missing);
        values = series.data();
    }
    // Filling first means that dates the page omits, and values that are no number, stay missing.
    for (long i = 0; i < n; ++i)
        values[i] = missing;
    next = 0;
    if (!page.Connect() || !page.OpenPage(Request(ObservationsPath, id.c_str(), FALSE).c_str(), FALSE,
                                          Request(ObservationsPath, id.c_str(), TRUE).c_str()))
        return FALSE;
    char line[LineSize + 1];
    while (page.GetLine(line, LineSize)) {
        std::string value, date;
        YMDINFO when{};
        if (!std::strstr(line, "<observation ") || !Attribute(line, " value=", value) ||
            !Attribute(line, " date=", date) || !ReadDate(date, when))
            continue;
        char* end = nullptr;
        double number = std::strtod(value.c_str(), &end);
        // A value such as "." has nothing to convert, and its entry keeps the missing value.
        if (end == value.c_str()) continue;
        // Values are placed by date, not by their order on the page: in a monthly series starting
        // in January, a March date goes to entry 3, values[2]. Dates outside the n entries are
        // dropped, and a repeated entry keeps the last value.
        long entry = EntryOf(calendar, when);
        if (entry >= 1 && entry <= n) values[entry - 1] = number;
    }
    page.ClosePage();
    // GetLine ends the loop in either case, so Failure tells a finished page from a broken one.
    // After a failure the values read so far remain.
    return page.Failure().empty() ? TRUE : FALSE;
}

LOGICAL DataFRED::NextColumn() {
    // FALSE means the end of the buffer only; a missing value is handed out like any other.
    if (next >= series.size()) return FALSE;
    currentNumber = series[next++];
    return TRUE;
}
