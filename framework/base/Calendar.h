// Calendars of data sets: which date each numbered entry stands for, conversions
// between entries, dates and day numbers (1 January of year 1 is day 1, proleptic
// Gregorian), comparison of periods across calendars, date labels and holidays.
#pragma once

#include "base/BaseTypes.h"
#include "base/DataTokens.h"

#include <cstdint>

// Frequency kinds of a calendar.
inline constexpr int16_t CalUndated = 0;
inline constexpr int16_t CalUndatedToo = 1;
inline constexpr int16_t CalPeriodsPerYear = 2;
inline constexpr int16_t CalWorkingDays = 3;
inline constexpr int16_t CalEveryNDays = 4;
inline constexpr int16_t CalEveryNYears = 5;

// Panel kinds.
inline constexpr int16_t CalNoPanel = 0;
inline constexpr int16_t CalPanel = 1;    // entries run through the periods of each individual
inline constexpr int16_t CalIntraday = 2; // several observations per period

inline constexpr long CalendarTag = 52719;
inline constexpr int CalendarSaveLongs = 9;
// Room for any date label or frequency name written here, terminator included.
inline constexpr size_t DateLabelSize = 96;

// A calendar: the date of entry 1 and how later entries step (32 bytes).
struct DATEINFO {
    int32_t base;        // day number of entry 1 (for undated calendars its number)
    int16_t panelKind;   // CalNoPanel, CalPanel or CalIntraday
    int32_t panelCount;  // periods per individual, or observations per period
    int16_t frequency;   // frequency kind
    int32_t periods;     // periods per year, days per week, or the step in days or years
    int16_t panelDigits; // digits used to show panel numbers
    int16_t baseYear;
    int16_t basePeriod; // month for the daily kinds
    int16_t baseDay;
    int32_t reserved; // cleared and copied, otherwise unused

    void Clear();
};
static_assert(sizeof(DATEINFO) == 32);

// A range of entries of a calendar.
struct RANGEINFO {
    long start;
    long end;
};

// What fullDateString writes: 0 the two labels, 2 a sentence, others the code first.
using FDSREQUEST = int;

// Day numbers and the civil calendar.
long YMDToJulian(short y, short m, short d);
void JulianToYMD(long day, YMDINFO* date);
short DayOfTheWeek(short y, short m, short d);
void AdjustFebruary(short year);
short DaysInMonth(short month);
void DayOfYearToYMD(long dayOfYear, long year, long* month, long* day);

// Entries and dates.
void EntryToFullDate(long entry, const DATEINFO* cal, YMDINFO* date, long* part);
void EntryToDate(long entry, const DATEINFO* cal, YMDINFO* date);
long DateToEntry(const DATEINFO* cal, const YMDINFO* date);
long EntryToPERIOD(long entry, const DATEINFO* cal);
long DatePairToEntry(const DATEINFO* cal, long a, long b);
long DateDSlashToEntry(const DATEINFO* cal, long individual, long entry);
LOGICAL DatePanelTestEntries(long entry, long offset, const DATEINFO* cal);
long JulianToEntry(long day, const DATEINFO* cal);
void YMDConvert(YMDINFO* date, const DATEINFO* cal);
long Cal2Function(const DATEINFO* cal, short a, short b);
long Cal3Function(const DATEINFO* cal, short y, short m, short d);
void ResetDateInfo(DATEINFO* cal, long entry);
void DateBaseSetRelative(long entry, const DATEINFO* from, DATEINFO* to);
long DateEntriesPerYear(DATEINFO cal);
LOGICAL DateBaseInMonths(const DATEINFO* cal);
void DateAdjustPanelDigits(DATEINFO* cal);
void CalendarSave(long* out, const DATEINFO* cal);
// FALSE, leaving cal unchanged, unless the tag is right and the calendar usable.
LOGICAL CalendarRecall(const long* in, DATEINFO* cal);

// Periods and comparison.
void DateToJulianRange(const YMDINFO* date, const DATEINFO* cal, double* start, double* end);
long DayCount(long entry, const DATEINFO* cal);
long TradingDayCount(long entry, long weekday, const DATEINFO* cal);
double DateCompare(long a, const YMDINFO* dateA, const DATEINFO* calA, long b, const YMDINFO* dateB,
                   const DATEINFO* calB);
long EntryToEntry(long entry, const DATEINFO* from, const DATEINFO* to, LOGICAL roundUp);
void DateCommonFrame(long n, DATEINFO* frame, const DATEINFO* cal, RANGEINFO* range);
void DateCoarserFrequency(const DATEINFO* a, const DATEINFO* b, DATEINFO* out);

// Labels (out holds DateLabelSize bytes); the label functions answer the first
// non-blank character of what they wrote.
long seasonalTag(const DATEINFO* cal);
char* basicDateField(long entry, const DATEINFO* cal, char* out, LOGICAL dated);
char* dateField(long entry, const DATEINFO* cal, char* out, LOGICAL dated);
long dateFieldWidth(const DATEINFO* cal, LOGICAL dated);
void frequencyName(const DATEINFO* cal, char* out, LOGICAL code);
void fullDateString(const DATEINFO* cal, char* out, long first, long last, FDSREQUEST request);
// 1 on success, 0 for a text that is not a date of the calendar, -1 for an empty text.
int DateStringParse(const char* s, const DATEINFO* cal, YMDINFO* date, long* individual);

// Holidays (a year below 100 has 1900 added).
long EasterDate(short year);
long FloatingDate(short year, short month, long weekday, long n);
long ClosestDate(short year, short month, long day, long weekday);
long ClosestWeekday(short year, short month, long day);
