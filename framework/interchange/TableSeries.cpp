// Series from a table file: the file is read into the reader's table, the dates of the
// range's first column (or row) give the calendar, and each other column (or row) is a
// series whose values are gathered into the data target's calendar.
#include "interchange/ETableRead.h"

#include "interchange/DateGuess.h"
#include "interchange/EDataTarget.h"
#include "base/Errors.h"
#include "base/Missing.h"
#include "base/Services.h"
#include "tables/SpreadReport.h"
#include "base/Utf8.h"

#include <strings.h>
#include <vector>

namespace {

// Turns a table file into series for a data target. Scan and Process both read the whole file into
// the table, then look for dates, and only then go through the series, because Grid depends on the
// content bounds and flags those steps set. Scan just reports names and lengths. Process first
// settles which series are taken, then goes through the entries in order and hands the value of
// each entry to every taken series, so all series are gathered in one pass. SERIESGRID turns
// series and value numbers into cells, which keeps the layout out of that loop.
constexpr long ErrorNoDate = 1813;
constexpr long WarningNotAValue = 1809;
// Bit of the options mask: labels may stand one cell left of their values.
constexpr uint16_t LabelsMayShift = 64;
constexpr long LayoutByColumns = 0;
constexpr long LayoutByRows = 1;

// Meant for kinds that IsDate accepts: any other kind would also give 3.
int DateParts(TOKENTYPES kind) {
    return kind == TokenDate1 ? 1 : kind == TokenDate2 ? 2 : 3;
}

bool IsDate(TOKENTYPES kind) {
    return kind == TokenDate1 || kind == TokenDate2 || kind == TokenDate3;
}

} // namespace

// ---- where the series lie

long ETableRead::SERIESGRID::Series() const {
    // A layout that is neither by columns nor by rows makes the whole range one series.
    if (layout != LayoutByColumns && layout != LayoutByRows) return 1;
    long across = layout == LayoutByColumns ? lastColumn - firstColumn + 1 : lastRow - firstRow + 1;
    return std::max(across - (dates ? 1 : 0), 0L);
}

long ETableRead::SERIESGRID::Values() const {
    long rows = lastRow - firstRow + 1, columns = lastColumn - firstColumn + 1;
    if (layout != LayoutByColumns && layout != LayoutByRows) return rows * columns;
    long down = layout == LayoutByColumns ? rows : columns;
    // By columns, rows 0 to 10 with a label row hold 11 - 1 = 10 values. A range with nothing but
    // the label, or nothing at all, gives 0.
    return std::max(down - (labels ? 1 : 0), 0L);
}

// s counts series after the date line and n counts values after the label line, both from 0. By
// columns, with dates and labels and a range from row 0, column 0, value 2 of series 1 is at row
// 3, column 2. In the remaining layout s plays no part and cells are taken row by row: with 4
// columns, value 6 is at row 1, column 2.
void ETableRead::SERIESGRID::Cell(long s, long n, long& row, long& column) const {
    long first = labels ? 1 : 0, skip = dates ? 1 : 0;
    if (layout == LayoutByColumns) {
        row = firstRow + first + n;
        column = firstColumn + skip + s;
    } else if (layout == LayoutByRows) {
        row = firstRow + skip + s;
        column = firstColumn + first + n;
    } else {
        long width = lastColumn - firstColumn + 1;
        row = firstRow + n / width;
        column = firstColumn + n % width;
    }
}

void ETableRead::SERIESGRID::Label(long s, long& row, long& column) const {
    // Cell finds the series' own column (or row); the other coordinate is then set back to the
    // heading line.
    Cell(s, 0, row, column);
    if (layout == LayoutByColumns) row = firstRow;
    if (layout == LayoutByRows) column = firstColumn;
}

void ETableRead::SERIESGRID::Date(long n, long& row, long& column) const {
    long first = labels ? 1 : 0;
    row = layout == LayoutByColumns ? firstRow + first + n : firstRow;
    column = layout == LayoutByColumns ? firstColumn : firstColumn + first + n;
}

// Built afresh by each caller and not kept, because ScanForDates and AdjustLabels change the flags
// and bounds it copies. An open end (SprdLastIndex) and an end past the content both stop at the
// last content row or column.
ETableRead::SERIESGRID ETableRead::Grid() const {
    SERIESGRID grid{};
    grid.firstRow = rangeFirstRow;
    grid.firstColumn = rangeFirstColumn;
    grid.lastRow = rangeLastRow == SprdLastIndex ? contentRows - 1 : std::min(rangeLastRow, contentRows - 1);
    grid.lastColumn =
        rangeLastColumn == SprdLastIndex ? contentColumns - 1 : std::min(rangeLastColumn, contentColumns - 1);
    grid.layout = info.layout;
    // Only the two line layouts have a place for dates and labels, so the flags are ignored in the
    // other one.
    grid.dates = datesFlag && (info.layout == LayoutByColumns || info.layout == LayoutByRows);
    grid.labels = labelsFlag && (info.layout == LayoutByColumns || info.layout == LayoutByRows);
    return grid;
}

// ---- dates

void ETableRead::ScanForDates() {
    // Stays FALSE unless the guess below succeeds, so the result of an earlier scan is not carried
    // over.
    datesFlag = FALSE;
    SERIESGRID grid = Grid();
    DateGuess guess;
    if (info.layout == LayoutByColumns || info.layout == LayoutByRows) {
        bool byColumns = info.layout == LayoutByColumns;
        long last = byColumns ? grid.lastRow : grid.lastColumn;
        // The walk includes the heading cell: a label there is no date token and is simply passed
        // over.
        for (long at = byColumns ? grid.firstRow : grid.firstColumn; at <= last; ++at) {
            TOKENTYPES kind = byColumns ? ReloadCell(at, grid.firstColumn) : ReloadCell(grid.firstRow, at);
            YMDINFO date;
            if (IsDate(kind) && YMDValue(&date)) guess.ProcessYMD(date, DateParts(kind));
        }
    }
    DATEINFO guessed;
    if (guess.Finish(info, &guessed)) {
        // A calendar fixed beforehand is kept, yet datesFlag is still set, so LoadDate places the
        // file's dates in that fixed calendar.
        if (!sourceFixed) sourceDates = guessed;
        datesFlag = TRUE;
        observations = guess.Count();
        verbose("Spreadsheet file contains dates.\n");
        return;
    }
    if (!sourceFixed) sourceDates.Clear();
    observations = Grid().Values();
}

// Builds a date format from the largest number seen in each part: above 31 it can only be a year,
// above 12 not a month, so a day. Largest values 12, 31 and 99 give no letter, d and y; the first
// part then takes the missing m, and with the delimiter / the text is m/d/y. Fewer than two parts
// give FALSE.
LOGICAL ETableRead::DateFormatFromScan(char* format, size_t size) const {
    char letters[3] = {};
    int parts = 0;
    for (int i = 0; i < 3 && info.part[i].largest >= 0; ++i, ++parts)
        letters[i] = info.part[i].largest > 31 ? 'y' : info.part[i].largest > 12 ? 'd' : 0;
    if (parts < 2) return FALSE;
    // The parts no value decides take the letters not yet given, months first.
    for (char letter : {'y', 'm', 'd'}) {
        bool given = false;
        for (int i = 0; i < parts; ++i)
            given = given || letters[i] == letter;
        // A year is not guessed for a two-part date: largest values 9 and 12 become m and d.
        for (int i = 0; i < parts && !given; ++i)
            if (!letters[i] && (letter != 'y' || parts == 3)) {
                letters[i] = letter;
                given = true;
            }
    }
    char text[8] = {};
    size_t n = 0;
    for (int i = 0; i < parts; ++i) {
        if (i > 0 && info.delimiter) text[n++] = info.delimiter;
        text[n++] = letters[i] ? letters[i] : 'p';
    }
    CopyBounded(format, size, text);
    return TRUE;
}

// Handles tables whose first label stands over the dates instead of over the first series. If the
// corner cell is blank or reads DATE, the labels are already in place. Otherwise the heading cells
// move one to the right, an empty cell fills the corner, and the bounds are taken again because
// the table may have grown by a column. It needs datesFlag, so it runs after ScanForDates.
void ETableRead::AdjustLabels() {
    if (!datesFlag || info.layout != LayoutByColumns || !(info.options & LabelsMayShift)) return;
    SERIESGRID grid = Grid();
    TOKENTYPES kind = ReloadCell(grid.firstRow, grid.firstColumn);
    if (kind == TokenBlanks || kind == TokenEmpty) return;
    TokenTrimQuotes();
    if (strcasecmp(token, "DATE") == 0) return;
    table->ShiftCellsRight(grid.firstRow, grid.firstColumn, contentColumns - 1, 1);
    table->ReplaceCellZ(grid.firstRow, grid.firstColumn, SprdCentred, SprdEmpty);
    RecordBounds();
}

// Sets sourceEntry and currentDate for value n. Without dates the entry is n + 1 and the date
// follows from it; with dates it is the other way round. A cell that gives no date raises an
// error, since the values beside it could not be placed in any period.
void ETableRead::LoadDate(const SERIESGRID& grid, long n) {
    if (!grid.dates) {
        sourceEntry = n + 1;
        EntryToDate(sourceEntry, &sourceDates, &currentDate);
        dateLoaded = FALSE;
        return;
    }
    long row = 0, column = 0;
    grid.Date(n, row, column);
    TOKENTYPES kind = ReloadCell(row, column);
    if (!IsDate(kind) || !YMDValue(&currentDate)) {
        const char* text = kind == TokenBlanks || kind == TokenEmpty ? "Empty Cell" : token;
        error(ErrorNoDate, text, n + 1);
    }
    if (kind == TokenDate3) YMDConvert(&currentDate, &sourceDates);
    sourceEntry = DateToEntry(&sourceDates, &currentDate);
    dateLoaded = TRUE;
}

// Blank and NA cells become missing silently, other cells that are no number become missing with a
// warning. The warning shows sourceEntry, so LoadDate must have run for the same n.
double ETableRead::LoadData(const SERIESGRID& grid, long n, const VARIABLEINFO& record) {
    long row = 0, column = 0;
    grid.Cell(record.position, n, row, column);
    switch (ReloadCell(row, column)) {
    case TokenInteger:
    case TokenReal:
        return dataTarget->ValuePatch(currentNumber);
    case TokenNA:
    case TokenBlanks:
    case TokenEmpty:
        return missing;
    default: {
        char date[DateLabelSize];
        warn(WarningNotAValue, dateField(sourceEntry, &sourceDates, date, datesFlag), n + 1, record.name);
        return missing;
    }
    }
}

// ---- reading

LOGICAL ETableRead::ReadForSeries() {
    WorkingScope working("Processing Data");
    TableInit();
    if (!Header()) {
        Refuse();
        return FALSE;
    }
    AlterWorking("Importing to Table");
    try {
        ImportToTable(table);
    } catch (...) {
        // An import that breaks off leaves no half-filled table behind; the error still goes on to
        // the caller.
        ClearTable();
        throw;
    }
    RecordBounds();
    return TRUE;
}

LOGICAL ETableRead::SeriesName(const SERIESGRID& grid, long s, char* name) {
    if (grid.labels) {
        long row = 0, column = 0;
        grid.Label(s, row, column);
        ReloadCell(row, column);
        TokenTrimQuotes();
        CopyBounded(name, SeriesNameSize, token);
        if (name[0]) return TRUE;
    }
    // A series without a usable label gets a made-up name, SERIES1 for s = 0, and the target then
    // decides whether it is wanted.
    fmtString(name, SeriesNameSize, "SERIES%ld", s + 1);
    return dataTarget->SeriesNext(s);
}

// Returns 1 when the file cannot be read, 2 when the target turns down one of the checks, and 0
// when done. Process uses the same codes.
long ETableRead::Scan(EDataTarget* receiver) {
    dataTarget = receiver;
    if (!ReadForSeries()) return 1;
    receiver->SetReader(this);
    if (!receiver->VerifyOrg()) return 2;
    ScanForDates();
    if (!receiver->VerifyDates() || !receiver->VerifyHeader()) return 2;
    SERIESGRID grid = Grid();
    for (long s = 0; s < grid.Series(); ++s) {
        char name[SeriesNameSize];
        if (SeriesName(grid, s, name)) receiver->SeriesTest(name, grid.Values());
    }
    return 0;
}

long ETableRead::Process(EDataTarget* receiver) {
    dataTarget = receiver;
    if (!ReadForSeries()) return 1;
    receiver->SetReader(this);
    if (!receiver->VerifyOrg() || !receiver->DateFormatVerifyOrg()) return 2;
    ScanForDates();
    if (!receiver->VerifyDates()) return 2;
    DecideCopyCode();
    // Must come before the grid is taken below, which would otherwise hold the bounds from before
    // the labels moved.
    AdjustLabels();
    SERIESGRID grid = Grid();
    std::vector<VARIABLEINFO> taken;
    for (long s = 0; s < grid.Series(); ++s) {
        VARIABLEINFO record;
        record.position = s;
        char name[SeriesNameSize];
        if (!SeriesName(grid, s, name) || !receiver->SeriesCheck(&record, name)) continue;
        CopyBounded(record.name, sizeof record.name, name);
        verbose("Processing %s\n", record.name);
        receiver->HeaderCheck(&record);
        if (!receiver->SeriesSetRange(&record)) continue;
        receiver->GatherStart(&record);
        // The record is copied only after the target has prepared it; from here on the copies in
        // taken are the ones that gather values.
        taken.push_back(record);
    }
    // Reading goes on while at least one taken series has its period in range. With no series
    // taken, no value is read at all.
    auto open = [&] {
        for (const VARIABLEINFO& record : taken)
            if (receiver->RangeCheck(record.period)) return true;
        return false;
    };
    for (long n = 0; n < grid.Values() && open(); ++n) {
        LoadDate(grid, n);
        for (VARIABLEINFO& record : taken)
            receiver->ProcessDataForPeriod(record.period, &record, LoadData(grid, n, record));
    }
    for (VARIABLEINFO& record : taken) {
        receiver->GatherEnd(&record);
        DATAVARIABLE series;
        CopyBounded(series.name, sizeof series.name, record.name);
        series.dates = sourceDates;
        series.range = RANGEINFO{1, grid.Values()};
        receiver->SeriesFinish(&record, &sourceDates, &series);
    }
    Finish();
    receiver->PostProcess();
    return 0;
}
