// Serial day numbers through the program's civil calendar, so that every century is
// right (2100 is no leap year), and the scan of number format codes.
#include "interchange/SpreadsheetDates.h"

#include "base/Calendar.h"
#include "base/FormatEngine.h"

#include <cctype>
#include <cmath>

namespace {

// 31 December 9999 in the 1900 system.
constexpr double LastSerialDay = 2958465;
constexpr long LeapDay1900 = 60;
constexpr double Days1900To1903 = 1462;

} // namespace

LOGICAL SerialToDate(double serial, int system, YMDINFO& date) {
    // In the 1904 system the years 1900 to 1903 lie below 0.
    double lowest = system == DateSystem1904 ? -Days1900To1903 : 0;
    if (!std::isfinite(serial) || serial < lowest || serial > LastSerialDay) return FALSE;
    auto s = static_cast<long>(std::floor(serial));
    if (system == DateSystem1904) {
        JulianToYMD(YMDToJulian(1904, 1, 1) + s, &date);
    } else if (s == LeapDay1900) {
        date = YMDINFO{1900, 2, 29, 0};
    } else {
        // Before the leap day that never was, day 1 is 1 January 1900; after it every
        // serial is one day ahead of the calendar.
        long origin = s < LeapDay1900 ? YMDToJulian(1899, 12, 31) : YMDToJulian(1899, 12, 30);
        JulianToYMD(origin + s, &date);
    }
    return date.year <= 9999 ? TRUE : FALSE;
}

void DateText(const YMDINFO& date, bool yearAndMonth, char* out, size_t size) {
    if (yearAndMonth)
        fmtString(out, size, "%04d:%02d", static_cast<int>(date.year), static_cast<int>(date.month));
    else
        fmtString(out, size, "%04d:%02d:%02d", static_cast<int>(date.year), static_cast<int>(date.month),
                  static_cast<int>(date.day));
}

DATELETTERS DateLettersOf(const char* code) {
    DATELETTERS letters;
    for (const char* at = code; at && *at; ++at) {
        char c = *at;
        if (c == '"') {
            while (at[1] && at[1] != '"')
                ++at;
            if (at[1]) ++at;
            continue;
        }
        if (c == '[') {
            while (at[1] && at[1] != ']')
                ++at;
            if (at[1]) ++at;
            continue;
        }
        if (c == '\\' || c == '_' || c == '*') {
            if (at[1]) ++at;
            continue;
        }
        switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'y':
            letters.year = true;
            break;
        case 'm':
            letters.month = true;
            break;
        case 'd':
            letters.day = true;
            break;
        default:
            break;
        }
    }
    return letters;
}
