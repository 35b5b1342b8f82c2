// EViews workfiles, little-endian. The header gives the calendar (periods a year, base
// year and period; year 0 undated), the number of observations and the object records
// (70 bytes each); a series record (kind 44) points at its data block: 22 bytes with the
// series' first and last row, then its values as doubles, 1e-37 standing for missing.
// The object walk and every block are checked against the file, and the calendar against
// the years a date holds: a series import steps one period past the last row.
#include "interchange/DataWF1.h"

#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Missing.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr long WF1Kind = 133;
constexpr const char* FormatName = "EViews WF1";
constexpr char Signature[] = "New MicroTSP Workfile"; // and its terminating zero
constexpr size_t ObjectSize = 70;
constexpr size_t ObjectOffsetBias = 24;
constexpr size_t BlockHeadSize = 22;
constexpr uint16_t SeriesObject = 44;
constexpr double MissingMark = 1e-37;
constexpr size_t NameAt = 24;
constexpr size_t NameSpace = 64 - NameAt; // up to the kind field
constexpr long LastYear = INT16_MAX;

} // namespace

struct DataWF1::CONTENT {
    std::string bytes;
    ByteCursor in;
    DATEINFO dates{};
    bool dated = false;
    long observations = 0;
    size_t objects = 0;
    size_t objectStart = 0;
    size_t nextObject = 0; // the next object record to look at
    long column = 0;       // the column being read
    long row = 0;          // the next row of the date column, or of the series
    long lastRow = 0;
    size_t valueAt = 0; // of the series' next value
    bool inSeries = false;
};

DataWF1::DataWF1() : content(std::make_unique<CONTENT>()) {}

DataWF1::~DataWF1() = default;

const char* DataWF1::OptionName() {
    return ReaderNamesOf(WF1Kind)->optionName;
}

const char* DataWF1::LongName() {
    return ReaderNamesOf(WF1Kind)->longName;
}

LOGICAL DataWF1::Header() {
    info.options = 51;
    labelsFlag = TRUE;
    datesFlag = FALSE;
    content = std::make_unique<CONTENT>();
    CONTENT& c = *content;
    c.bytes = UnitContents(input, LongName());
    c.in = ByteCursor(c.bytes);
    if (c.bytes.size() < sizeof Signature || std::memcmp(c.bytes.data(), Signature, sizeof Signature) != 0)
        NotThisFormat(FormatName);
    c.in.Seek(80);
    c.objectStart = static_cast<size_t>(c.in.U32()) + ObjectOffsetBias;
    c.in.Seek(114);
    c.objects = c.in.U32();
    c.in.Seek(124);
    long periods = c.in.U16();
    long year = c.in.U16();
    long period = static_cast<long>(c.in.U32());
    c.in.Seek(140);
    uint32_t claimed = c.in.U32();
    if (c.in.Overrun()) Damaged("its header is cut short");
    if (c.objectStart > c.bytes.size() || c.objects > (c.bytes.size() - c.objectStart) / ObjectSize)
        Damaged("it claims %lu objects that the file does not hold", static_cast<unsigned long>(c.objects));
    // Every observation of a series takes eight bytes of the file.
    if (claimed >= static_cast<uint32_t>(ImportRowLimit) || claimed > c.bytes.size() / 8)
        Damaged("it claims %lu observations that the file does not hold",
                static_cast<unsigned long>(claimed));
    c.observations = static_cast<long>(claimed);
    c.dated = year != 0;
    if (c.dated) {
        if (periods < 1 || period < 1 || period > periods) Damaged("its calendar is not one");
        // A date holds its year in 16 bits, and a series import looks at the period after
        // the last row: that one must not pass them either.
        long yearAfter = year + (period - 1 + std::max(c.observations, 1L)) / periods;
        if (yearAfter > LastYear) Damaged("its dates run past the year %ld", LastYear);
        c.dates.Clear();
        c.dates.frequency = CalPeriodsPerYear;
        c.dates.periods = static_cast<int32_t>(periods);
        c.dates.baseYear = static_cast<int16_t>(year);
        c.dates.basePeriod = static_cast<int16_t>(period);
        ResetDateInfo(&c.dates, 1);
    }
    c.nextObject = 0;
    c.column = c.dated ? 0 : -1;
    c.row = 1;
    c.inSeries = false;
    SetBounds(c.observations + 1, 0);
    return TRUE;
}

void DataWF1::ScanForDates() {
    ETableRead::ScanForDates();
    // The date labels ("1990:03") leave the calendar to a guess, which takes one quarter
    // for a year and 52 weeks for months, and then runs the rows past the years a date
    // holds; the workfile names its calendar.
    if (datesFlag && content->dated && !sourceFixed) sourceDates = content->dates;
}

LOGICAL DataWF1::NextColumn() {
    CONTENT& c = *content;
    c.in.Seek(c.valueAt);
    double value = c.in.F64();
    c.valueAt += 8;
    if (c.in.Overrun()) return FALSE;
    NumberItem(value == MissingMark ? missing : value);
    return TRUE;
}

TOKENTYPES DataWF1::NextData(long* row, long* column) {
    CONTENT& c = *content;
    // The date column: a date label for each observation.
    if (c.column == 0 && c.dated && c.row <= c.observations && !c.inSeries) {
        *row = c.row;
        *column = 0;
        YMDINFO date;
        EntryToDate(c.row++, &c.dates, &date);
        DateItem(date, true);
        return TokenDate2;
    }
    if (c.inSeries && c.row <= c.lastRow) {
        *row = c.row++;
        *column = c.column;
        if (!NextColumn()) Damaged("the values of a series run past the end of the file");
        return valid(currentNumber) ? TokenReal : TokenNA;
    }
    // The next series record: its name in row 0.
    c.inSeries = false;
    for (; c.nextObject < c.objects; ++c.nextObject) {
        const char* record = c.bytes.data() + c.objectStart + c.nextObject * ObjectSize;
        ByteCursor object(record, ObjectSize);
        object.Seek(64);
        if (object.U16() != SeriesObject) continue;
        object.Seek(16);
        size_t block = object.U32();
        const char* name = record + NameAt;
        size_t nameLength = strnlen(name, NameSpace);
        ++c.nextObject;
        ByteCursor head(c.bytes);
        head.Seek(block);
        head.Skip(4);
        // Signed: a negative row is a damaged block, not a series without values.
        long first = static_cast<int32_t>(head.U32());
        head.Skip(8);
        long last = static_cast<int32_t>(head.U32());
        head.Skip(2);
        if (head.Overrun()) Damaged("a series' data block lies past the end of the file");
        if (first < 1 || last > c.observations || last < first - 1)
            Damaged("a series has rows %ld to %ld of %ld observations", first, last, c.observations);
        c.valueAt = block + BlockHeadSize;
        c.row = first;
        c.lastRow = last;
        c.inSeries = true;
        ++c.column;
        *row = 0;
        *column = c.column;
        TextItem(name, nameLength, SprdTextSize, true);
        return TokenLiteral;
    }
    return TokenEndOfData;
}
