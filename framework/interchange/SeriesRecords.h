// The records of series reading and writing: a series' header as readers give it and
// writers take it, and the working record of one series while its values are gathered
// into the periods of a target calendar.
#pragma once

#include "base/Calendar.h"

#include <cstddef>

inline constexpr size_t SeriesNameSize = 33;
inline constexpr size_t SeriesCommentSize = 81;
inline constexpr long SeriesCommentLines = 2;

// A series' header: its name, up to two comment lines, its calendar and the range of
// entries of that calendar its values cover.
struct DATAVARIABLE {
    char name[SeriesNameSize] = {};
    char comment[SeriesCommentLines][SeriesCommentSize] = {};
    long commentCount = 0;
    DATEINFO dates{};
    RANGEINFO range{1, 0};
};

// One series while its values are gathered: the running value and the weight gathered
// for the target period in hand (a negative count: no result for that period), whether
// the series is skipped, and the period being gathered.
struct VARIABLEINFO {
    double value = 0.0;
    double count = 0.0;
    int skip = 0;
    char name[SeriesNameSize] = {};
    long period = 0;
    int pending = 0;   // a source value (missing or not) reached the period in hand
    long position = 0; // the series' column (or row) in a table, its number in a file
};

// How a series is carried from its source calendar to the target calendar: the copy
// code. Compaction is replaced by the person's compaction choice.
enum : int {
    CopyBothUndated = -2,
    CopyWithoutDates = -1,
    CopyWithDates = 0,
    CopyCompact = 1,
    CompactAverage = 1,
    CompactGeometric = 2,
    CompactSum = 3,
    CompactMaximum = 4,
    CompactMinimum = 5,
    CompactFirst = 6,
    CompactLast = 7,
    CompactSelect = 8, // one chosen subperiod
    CopyExpand = 9,
};
inline constexpr int CompactionChoices = 7;
// The compaction choices as the import dialog lists them (choice = position + 1).
extern const char* const CompactionNames[CompactionChoices];

// 0 equal entries per year, 1 a more frequent source (compact), 9 a less frequent one
// (expand), when both calendars are periodic; else -2 both undated, -1 copy without dates.
int DatesExpandOrCompact(const DATEINFO& source, const DATEINFO& target);
// As DatesExpandOrCompact, but 0 for any two periodic calendars.
int NoCompactCode(const DATEINFO& source, const DATEINFO& target);
