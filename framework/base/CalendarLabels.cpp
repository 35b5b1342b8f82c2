// Date labels, frequency names and the parsing of date texts for calendars.
#include "base/Calendar.h"

#include "base/FormatEngine.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One row of the frequency names.
struct FREQNAME {
    const char* code;
    const char* name;
    bool usesPeriods;
};

// Rows are indexed by seasonalTag, which answers 0 to 12, so a row moved here must be renumbered
// there too. The code "i" serves four rows and does not identify a frequency by itself.
constexpr FREQNAME freqnames[13] = {
    {"U", "Undated", false},   {"A", "Annual", false},   {"S", "Semi-Annual", false},
    {"Q", "Quarterly", false}, {"M", "Monthly", false},  {"i", "%ld/Year", true},
    {"D", "Daily(%ld)", true}, {"7", "Daily(7)", false}, {"W", "Weekly", false},
    {"B", "BiWeekly", false},  {"i", "%ld-Day", true},   {"i", "%ld-Year", true},
    {"i", "Irregular", false},
};

// The answer points into the caller's buffer, so a label returned this way lasts only as long as
// that buffer.
const char* FirstNonBlank(char* s) {
    while (*s == ' ')
        ++s;
    return s;
}

bool Undated(const DATEINFO* cal) {
    return cal->frequency < CalPeriodsPerYear;
}

// A whole decimal number, nothing else; FALSE otherwise.
bool ReadWhole(const char* s, long* value) {
    // strtol skips leading white space and takes a sign, so " 12" reads as 12. "12 " fails because
    // end stops before the blank, and a text without digits leaves end at s.
    char* end = nullptr;
    *value = std::strtol(s, &end, 10);
    return end != s && *end == 0;
}

} // namespace

long seasonalTag(const DATEINFO* cal) {
    switch (cal->frequency) {
    case CalUndated:
    case CalUndatedToo:
        return 0;
    case CalPeriodsPerYear:
        switch (cal->periods) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 4:
            return 3;
        case 12:
            return 4;
        default:
            return 5;
        }
    case CalWorkingDays:
        // One day per week amounts to weekly data and shares the tag of a 7-day step; five days
        // give tag 6, "Daily(5)".
        return cal->periods == 1 ? 8 : 6;
    case CalEveryNDays:
        // Steps of 1, 7 and 14 days have names of their own; a step of 10 gets tag 10 and reads
        // "10-Day".
        return cal->periods == 1 ? 7 : cal->periods == 7 ? 8 : cal->periods == 14 ? 9 : 10;
    case CalEveryNYears:
        return 11;
    default:
        return 12;
    }
}

char* basicDateField(long entry, const DATEINFO* cal, char* out, LOGICAL dated) {
    YMDINFO date;
    EntryToDate(entry, cal, &date);
    if (Undated(cal) || !dated) {
        long number = Undated(cal) ? static_cast<long>(date.first) : entry;
        fmtString(out, DateLabelSize, "%10ld", number);
    } else if (cal->frequency == CalWorkingDays || cal->frequency == CalEveryNDays) {
        fmtString(out, DateLabelSize, "%4lu:%02lu:%02lu", static_cast<unsigned long>(date.year),
                  static_cast<unsigned long>(date.month), static_cast<unsigned long>(date.day));
    } else {
        fmtString(out, DateLabelSize, "%4lu:%02lu", static_cast<unsigned long>(date.year),
                  static_cast<unsigned long>(date.month));
    }
    return const_cast<char*>(FirstNonBlank(out));
}

char* dateField(long entry, const DATEINFO* cal, char* out, LOGICAL dated) {
    if (cal->panelKind == CalNoPanel) return basicDateField(entry, cal, out, dated);
    const long count = cal->panelCount;
    long part, dateEntry;
    if (cal->panelKind == CalPanel) {
        // Entries count from 1, hence the shift by one before dividing. With 10 periods per
        // individual, entry 23 is individual 22 / 10 + 1 = 3 and period 22 % 10 + 1 = 3.
        // panelCount must not be zero.
        part = (entry - 1) / count + 1;
        dateEntry = (entry - 1) % count + 1;
    } else {
        // Here the observation runs fastest: with 4 per period, entry 10 is observation 9 % 4 + 1
        // = 2 of period 9 / 4 + 1 = 3.
        part = (entry - 1) % count + 1;
        dateEntry = (entry - 1) / count + 1;
    }
    char date[DateLabelSize];
    if (Undated(cal) || !dated) {
        YMDINFO d;
        EntryToDate(dateEntry, cal, &d);
        long number = Undated(cal) ? static_cast<long>(d.first) : dateEntry;
        fmtString(date, "%0*ld", static_cast<int>(cal->panelDigits), number);
    } else {
        char basic[DateLabelSize];
        // The result of basicDateField begins after its padding, so no blanks land next to the
        // slashes.
        CopyBounded(date, sizeof date, basicDateField(dateEntry, cal, basic, dated));
    }
    if (cal->panelKind == CalPanel)
        fmtString(out, DateLabelSize, "%6ld//%s", part, static_cast<const char*>(date));
    else
        fmtString(out, DateLabelSize, "%s//%0*ld", static_cast<const char*>(date),
                  static_cast<int>(cal->panelDigits), part);
    return const_cast<char*>(FirstNonBlank(out));
}

long dateFieldWidth(const DATEINFO* cal, LOGICAL dated) {
    if (Undated(cal) || !dated) return 7;
    char label[DateLabelSize];
    // Entry 999 is the sample. The length is taken from the start of label, not from the pointer
    // dateField answers, so the padding of a panel number counts too.
    dateField(999, cal, label, dated);
    return static_cast<long>(std::strlen(label)) + 1;
}

void frequencyName(const DATEINFO* cal, char* out, LOGICAL code) {
    const FREQNAME& row = freqnames[seasonalTag(cal)];
    char name[DateLabelSize];
    if (code)
        CopyBounded(name, sizeof name, row.code);
    else if (row.usesPeriods)
        fmtString(name, sizeof name, FmtRuntime{row.name}, static_cast<long>(cal->periods));
    else
        CopyBounded(name, sizeof name, row.name);
    if (cal->panelKind == CalIntraday)
        fmtString(out, DateLabelSize, "%ld/Day of %s", static_cast<long>(cal->panelCount),
                  static_cast<const char*>(name));
    else if (cal->panelKind == CalPanel)
        fmtString(out, DateLabelSize, "Panel(%ld) of %s", static_cast<long>(cal->panelCount),
                  static_cast<const char*>(name));
    else
        CopyBounded(out, DateLabelSize, name);
}

void fullDateString(const DATEINFO* cal, char* out, long first, long last, FDSREQUEST request) {
    char firstBuffer[DateLabelSize], lastBuffer[DateLabelSize];
    const char* firstLabel = dateField(first, cal, firstBuffer, TRUE);
    const char* lastLabel = dateField(last, cal, lastBuffer, TRUE);
    // The gap handed to both %*T is 2 for a first label of up to 7 characters (2 * 7 + 3 = 17) and
    // 1 from 8 on (19); the length of the last label plays no part.
    const int gap = 2 * std::strlen(firstLabel) + 3 < 19 ? 2 : 1;
    char name[DateLabelSize];
    if (request == 2) {
        frequencyName(cal, name, FALSE);
        fmtString(out, DateLabelSize, "%s Data From %s To %s", static_cast<const char*>(name), firstLabel,
                  lastLabel);
    } else if (request != 0) {
        frequencyName(cal, name, TRUE);
        fmtString(out, DateLabelSize, "%s%*T%s%*T%s", static_cast<const char*>(name), gap, firstLabel, gap,
                  lastLabel);
    } else {
        fmtString(out, DateLabelSize, "%s%*T%s", firstLabel, gap, lastLabel);
    }
}

int DateStringParse(const char* s, const DATEINFO* cal, YMDINFO* date, long* individual) {
    while (*s == ' ' || *s == '\t')
        ++s;
    if (!*s) return -1;
    char text[DateLabelSize];
    // A copy is needed because the split at "//" writes a terminator into the text.
    CopyBounded(text, sizeof text, s);
    char* datePart = text;
    *individual = 1;
    if (char* slashes = std::strstr(text, "//")) {
        *slashes = 0;
        char* a = text;
        char* b = slashes + 2;
        const char* number;
        // The order mirrors dateField: "3//1985:2" in a panel is individual 3, while "1985:2//3"
        // in an intraday calendar is observation 3.
        if (cal->panelKind == CalPanel) {
            number = a;
            datePart = b;
        } else if (cal->panelKind == CalIntraday) {
            number = b;
            datePart = a;
        } else {
            return 0;
        }
        if (!ReadWhole(number, individual)) return 0;
    }
    long v[3] = {0, 0, 0};
    char c[3];
    // The separators are not checked, only the count: it is odd when the text ends on a number.
    // "1985:2" gives 3, while "1985:" gives 2 and "1985:2:1x" gives 6, and both are refused.
    // Numbers not given stay 0.
    int n = std::sscanf(datePart, "%ld%c%ld%c%ld%c", &v[0], &c[0], &v[1], &c[1], &v[2], &c[2]);
    if (n != 1 && n != 3 && n != 5) return 0;
    date->year = static_cast<int16_t>(v[0]);
    date->month = static_cast<int16_t>(v[1]);
    date->day = static_cast<int16_t>(v[2]);
    date->first = v[0];
    return 1;
}
