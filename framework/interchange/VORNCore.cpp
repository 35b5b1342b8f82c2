// The native series data file's records and their engine. Version 4 records are
// little-endian; version 3 files are images of an older layout in the byte order of the
// machine that wrote them, which is taken as the one in which the header's highest
// record fits the file. Every link read is checked against the highest record, every
// walk along a chain is bounded, a data record must point back at the one read before
// it, and a calendar, count or link that does not fit the file raises 1828 before
// anything is taken from it.
#include "interchange/VORNCore.h"

#include "base/ByteOrder.h"
#include "base/Errors.h"
#include "base/Label.h"
#include "base/Missing.h"
#include "base/Units.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Reads and writes a file of fixed-size records numbered from 1, with the header in record 1 and
// the others linked into chains: the directories, the data of each series, and the free records.
// The functions at the top translate between record bytes and structures; VORNCore follows and
// changes the links. It holds the header and one directory in memory and only flags their changes:
// a directory is written when another is selected or on a save, the header by BaseSave, which must
// therefore end any change. Values pass through a work area holding one data record at a time.
constexpr long ErrorWrite = 1808;
constexpr long ErrorPosition = 1811;
constexpr long ErrorBadRecord = 1828;
constexpr char Magic[] = "VRN";
constexpr char OldVersionCharacter = 'S';
constexpr size_t OldNameSize = 8;

// Field positions of version 4 records.
namespace v4 {
// Byte offsets, some of them not multiples of four (Series at 6, Highest at 22), so fields are
// packed and unpacked one by one instead of laying a structure over the bytes.
constexpr size_t Version = 3, Series = 6, Highest = 22, FirstDirectory = 30, FirstFree = 34,
                 LastDirectory = 38;
// Previous and Next stand at the same place in directory, data and free records, and DirectoryIn
// uses them for version 3 as well. This is what lets link code handle a record without knowing its
// kind.
constexpr size_t Previous = 0, Next = 4, FirstData = 12, Name = 16, Base = 32, PanelKind = 36,
                 PanelCount = 38, Frequency = 42, Periods = 44, PanelDigits = 48, BaseYear = 50,
                 BasePeriod = 52, BaseDay = 54, Points = 56, CommentCount = 68, Comment1 = 86, Comment2 = 166,
                 Values = 8;
} // namespace v4

// Field positions of version 3 records.
namespace v3 {
constexpr size_t Highest = 8, Series = 16, FirstDirectory = 32, FirstFree = 36, LastDirectory = 40;
constexpr size_t FirstData = 16, Name = 20, Code = 32, Count = 36, BaseYear = 40, BasePeriod = 44,
                 BaseDay = 48, Points = 64, CommentCount = 68, Comment1 = 80, Comment2 = 160;
} // namespace v3

// A view of one record's bytes, which belong to the caller. Reading follows order, but the Put
// functions write little-endian whatever order says.
struct Fields {
    unsigned char* bytes;
    CONVERTCODE order;
    long L(size_t at) const { return UnpackStruct4(bytes + at, order); }
    long S(size_t at) const { return UnpackStruct2(bytes + at, order); }
    double D(size_t at) const { return UnpackStruct8(bytes + at, order); }
    void PutL(size_t at, long value) { PackStruct4(bytes + at, PackLittle, static_cast<int>(value)); }
    void PutS(size_t at, long value) { PackStruct2(bytes + at, PackLittle, static_cast<short>(value)); }
    void PutD(size_t at, double value) { PackStruct8(bytes + at, PackLittle, value); }
};

// Counts whole records only, so a record cut off at the end of the file is not counted. An empty
// file or a failed length gives 0.
long FileRecords(FILE* file) {
    long long length = FileLength(file);
    return length > 0 ? static_cast<long>(length / VORNRecordSize) : 0;
}

// Record 1 starts at byte 0, so record 3 starts at 2 * VORNRecordSize.
void Seek(FILE* file, long record) {
    int result = std::fseek(file, (record - 1) * VORNRecordSize, SEEK_SET);
    if (result != 0) error(ErrorPosition, "Seek", result);
}

// A comment field of width bytes: the text up to a zero byte, or all of it.
void CommentFrom(char* line, const unsigned char* field, size_t width) {
    size_t n = 0;
    while (n < width && field[n])
        ++n;
    // A character of several bytes that the field's end cuts through is left out whole. line must
    // have room for width + 1 bytes.
    n = Utf8CompleteLength(reinterpret_cast<const char*>(field), n);
    std::memcpy(line, field, n);
    line[n] = 0;
}

// Text that fills the field has no zero byte after it, which CommentFrom allows for. Shorter text
// ends at the zeros the record was started with, so field must be zeroed beforehand.
void CommentTo(unsigned char* field, const char* line) {
    size_t n = Utf8CompleteLength(line, std::min(std::strlen(line), static_cast<size_t>(VORNCommentSize)));
    std::memcpy(field, line, n);
}

// A calendar read from a file, FALSE when it cannot be used.
bool UsableDates(DATEINFO& dates) {
    // Sends the calendar through save and recall so that the recall can reject values no calendar
    // may have. panelDigits is then set from the file's calendar, not from the recalled one.
    long saved[CalendarSaveLongs];
    CalendarSave(saved, &dates);
    DATEINFO checked;
    if (!CalendarRecall(saved, &checked)) return false;
    checked.panelDigits = dates.panelDigits;
    dates = checked;
    return true;
}

// The calendar of an old frequency code and its count.
bool OldDates(long code, long count, long year, long period, long day, DATEINFO& dates) {
    dates.Clear();
    dates.baseYear = static_cast<int16_t>(year);
    dates.basePeriod = static_cast<int16_t>(period);
    dates.baseDay = static_cast<int16_t>(day);
    switch (code) {
    case 1:
        dates.frequency = CalUndated;
        return true;
    case 2:
        dates.frequency = CalPeriodsPerYear;
        dates.periods = static_cast<int32_t>(count);
        return count >= 1;
    case 3:
        // count is the number of entries a week. 5 becomes the working-day calendar, the rest one
        // entry every 7 / count days in whole numbers: 7 gives 1, 2 gives 3, 1 gives 7. The range
        // check also keeps the division from meeting 0.
        if (count < 1 || count > 7) return false;
        dates.frequency = count == 5 ? CalWorkingDays : CalEveryNDays;
        dates.periods = static_cast<int32_t>(count == 5 ? 5 : 7 / count);
        // For this code the base period is read as the month of the starting date.
        dates.base = static_cast<int32_t>(YMDToJulian(dates.baseYear, dates.basePeriod, dates.baseDay));
        return true;
    case 4:
        if (count < 1) return false;
        dates.frequency = CalUndatedToo;
        dates.periods = 1;
        dates.panelKind = CalPanel;
        dates.panelCount = static_cast<int32_t>(count);
        // The number of digits in the panel count: 99 gives 2, 100 gives 3. The check for count <
        // 1 above keeps the logarithm defined.
        dates.panelDigits = static_cast<int16_t>(std::floor(std::log10(static_cast<double>(count))) + 1);
        return true;
    default:
        return false;
    }
}

void HeaderIn(const Fields& f, int version, VORNHEADER& h) {
    h.version = version;
    bool old = version == VORNOldVersion;
    h.series = f.L(old ? v3::Series : v4::Series);
    h.highest = f.L(old ? v3::Highest : v4::Highest);
    h.firstDirectory = f.L(old ? v3::FirstDirectory : v4::FirstDirectory);
    h.firstFree = f.L(old ? v3::FirstFree : v4::FirstFree);
    h.lastDirectory = f.L(old ? v3::LastDirectory : v4::LastDirectory);
}

// Fills d from a directory record of either version and raises an error if its calendar or counts
// cannot be used. The links are taken as they stand; Checked judges them when they are followed.
void DirectoryIn(const Fields& f, int version, long record, VORNDIRECT& d) {
    d = VORNDIRECT{};
    d.previous = f.L(v4::Previous);
    d.next = f.L(v4::Next);
    bool usable = true;
    if (version == VORNOldVersion) {
        d.firstData = f.L(v3::FirstData);
        // An old name may fill all 8 bytes, so the copy has one more for the closing zero.
        char name[OldNameSize + 1] = {};
        std::memcpy(name, f.bytes + v3::Name, OldNameSize);
        LabelCopyUpper(d.name, name);
        usable = OldDates(f.L(v3::Code), f.L(v3::Count), f.L(v3::BaseYear), f.L(v3::BasePeriod),
                          f.L(v3::BaseDay), d.dates);
        d.points = f.L(v3::Points);
        d.commentCount = f.L(v3::CommentCount);
        CommentFrom(d.comment[0], f.bytes + v3::Comment1, VORNCommentSize);
        CommentFrom(d.comment[1], f.bytes + v3::Comment2, VORNCommentSize);
    } else {
        d.firstData = f.L(v4::FirstData);
        std::memcpy(d.name, f.bytes + v4::Name, VORNNameSize);
        d.dates.base = static_cast<int32_t>(f.L(v4::Base));
        d.dates.panelKind = static_cast<int16_t>(f.S(v4::PanelKind));
        d.dates.panelCount = static_cast<int32_t>(f.L(v4::PanelCount));
        d.dates.frequency = static_cast<int16_t>(f.S(v4::Frequency));
        d.dates.periods = static_cast<int32_t>(f.L(v4::Periods));
        d.dates.panelDigits = static_cast<int16_t>(f.S(v4::PanelDigits));
        d.dates.baseYear = static_cast<int16_t>(f.S(v4::BaseYear));
        d.dates.basePeriod = static_cast<int16_t>(f.S(v4::BasePeriod));
        d.dates.baseDay = static_cast<int16_t>(f.S(v4::BaseDay));
        if (d.dates.frequency == CalUndated) {
            // An undated series reads as one period a year from year 1.
            d.dates.periods = 1;
            d.dates.baseYear = 1;
            d.dates.basePeriod = d.dates.baseDay = 0;
        }
        d.points = f.L(v4::Points);
        d.commentCount = f.S(v4::CommentCount);
        CommentFrom(d.comment[0], f.bytes + v4::Comment1, VORNCommentSize);
        CommentFrom(d.comment[1], f.bytes + v4::Comment2, VORNCommentSize);
    }
    if (!usable || !UsableDates(d.dates) || d.points < 0 || d.commentCount < 0 ||
        d.commentCount > SeriesCommentLines)
        error(ErrorBadRecord, record);
}

void DataIn(const Fields& f, VORNDATA& d) {
    d.previous = f.L(v4::Previous);
    d.next = f.L(v4::Next);
    for (long i = 0; i < VORNValuesPerRecord; ++i)
        d.values[i] = f.D(v4::Values + static_cast<size_t>(i) * 8);
}

void HeaderOut(Fields& f, const VORNHEADER& h) {
    std::memcpy(f.bytes, Magic, 3);
    // The version goes out as a digit, so version 4 makes the file begin with VRN4, which
    // VORNDataCheckFormat turns back into 4.
    f.bytes[v4::Version] = static_cast<unsigned char>('0' + h.version);
    f.PutL(v4::Series, h.series);
    f.PutL(v4::Highest, h.highest);
    f.PutL(v4::FirstDirectory, h.firstDirectory);
    f.PutL(v4::FirstFree, h.firstFree);
    f.PutL(v4::LastDirectory, h.lastDirectory);
}

void DirectoryOut(Fields& f, const VORNDIRECT& d) {
    f.PutL(v4::Previous, d.previous);
    f.PutL(v4::Next, d.next);
    f.PutL(v4::FirstData, d.firstData);
    std::memcpy(f.bytes + v4::Name, d.name, VORNNameSize);
    f.PutL(v4::Base, d.dates.base);
    f.PutS(v4::PanelKind, d.dates.panelKind);
    f.PutL(v4::PanelCount, d.dates.panelCount);
    f.PutS(v4::Frequency, d.dates.frequency);
    f.PutL(v4::Periods, d.dates.periods);
    f.PutS(v4::PanelDigits, d.dates.panelDigits);
    f.PutS(v4::BaseYear, d.dates.baseYear);
    f.PutS(v4::BasePeriod, d.dates.basePeriod);
    f.PutS(v4::BaseDay, d.dates.baseDay);
    f.PutL(v4::Points, d.points);
    f.PutS(v4::CommentCount, d.commentCount);
    CommentTo(f.bytes + v4::Comment1, d.comment[0]);
    CommentTo(f.bytes + v4::Comment2, d.comment[1]);
}

void DataOut(Fields& f, const VORNDATA& d) {
    f.PutL(v4::Previous, d.previous);
    f.PutL(v4::Next, d.next);
    for (long i = 0; i < VORNValuesPerRecord; ++i)
        f.PutD(v4::Values + static_cast<size_t>(i) * 8, d.values[i]);
}

} // namespace

// ---- records

int VORNDataCheckFormat(FILE* file) {
    // Gives the version number, or 0 for a file that cannot be read, is shorter than one record or
    // lacks the opening letters. Any digit is passed on, so the caller decides which versions it
    // accepts.
    unsigned char bytes[VORNRecordSize];
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return 0;
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return 0;
    if (std::memcmp(bytes, Magic, 3) != 0) return 0;
    char version = static_cast<char>(bytes[v4::Version]);
    if (version == OldVersionCharacter) return VORNOldVersion;
    return version >= '0' && version <= '9' ? version - '0' : 0;
}

void VORNRecordIn(FILE* file, long record, unsigned char* buffer) {
    Seek(file, record);
    // A short read is an error here, including one at the end of the file, so buffer is full
    // whenever this returns.
    if (std::fread(buffer, 1, VORNRecordSize, file) != static_cast<size_t>(VORNRecordSize))
        error(ErrorPosition, "Read Record", static_cast<int>(record));
}

// image must point at the structure that fits kind, as nothing checks it: VORNHEADER for a header,
// VORNDIRECT for a directory, VORNDATA for both data and links.
void VORNRecordInput(RDRECORD kind, int version, bool big, FILE* file, long record, void* image) {
    unsigned char bytes[VORNRecordSize];
    VORNRecordIn(file, record, bytes);
    // Only version 3 files can be big-endian; for any other version big is ignored.
    Fields f{bytes, version == VORNOldVersion && big ? BothBig : UnpackLittle};
    switch (kind) {
    case RecordHeader:
        HeaderIn(f, version, *static_cast<VORNHEADER*>(image));
        return;
    case RecordDirectory:
        DirectoryIn(f, version, record, *static_cast<VORNDIRECT*>(image));
        return;
    case RecordData:
        DataIn(f, *static_cast<VORNDATA*>(image));
        return;
    case RecordLink: {
        auto& links = *static_cast<VORNDATA*>(image);
        // Just the two links are set; the values in image keep what they held.
        links.previous = f.L(v4::Previous);
        links.next = f.L(v4::Next);
        return;
    }
    }
}

void VORNRecordOutput(RDRECORD kind, FILE* file, long record, const void* image) {
    // Starts as zeros, so bytes that belong to no field are written as zeros. A RecordLink write
    // therefore wipes the rest of the record and suits only a record that is being freed.
    unsigned char bytes[VORNRecordSize] = {};
    Fields f{bytes, UnpackLittle};
    switch (kind) {
    case RecordHeader:
        HeaderOut(f, *static_cast<const VORNHEADER*>(image));
        break;
    case RecordDirectory:
        DirectoryOut(f, *static_cast<const VORNDIRECT*>(image));
        break;
    case RecordData:
        DataOut(f, *static_cast<const VORNDATA*>(image));
        break;
    case RecordLink: {
        const auto& links = *static_cast<const VORNDATA*>(image);
        f.PutL(v4::Previous, links.previous);
        f.PutL(v4::Next, links.next);
        break;
    }
    }
    Seek(file, record);
    // Flushing after each record lets a failure, such as a full disk, show at the record that met
    // it and not at some later write.
    if (std::fwrite(bytes, 1, sizeof bytes, file) != sizeof bytes || std::fflush(file) != 0)
        error(ErrorWrite);
}

// ---- the engine

VORNCore::VORNCore(LOGICAL owns) : ownsFile(owns) {}

VORNCore::~VORNCore() {
    // Changes still held in memory are not written here, so BaseSave has to be called before the
    // object goes.
    if (ownsFile && file) std::fclose(file);
}

void VORNCore::Read(RDRECORD kind, long record, void* image) const {
    VORNRecordInput(kind, header.version, bigEndian, file, record, image);
}

void VORNCore::Write(RDRECORD kind, long record, const void* image) {
    VORNRecordOutput(kind, file, record, image);
}

// 0 is the end of a chain and passes. Record 1 is the header, so a real link lies between 2 and
// the highest record.
long VORNCore::Checked(long link) const {
    if (link == 0) return 0;
    if (link < 2 || link > header.highest) error(ErrorBadRecord, link);
    return link;
}

void VORNCore::NewFile(FILE* target, int version) {
    file = target;
    header = VORNHEADER{};
    header.version = version;
    bigEndian = false;
    std::rewind(file);
    current = 0;
    directory = VORNDIRECT{};
    directoryChanged = false;
    // Nothing has been written yet; the flag makes BaseSave write a header even when no series is
    // added.
    headerChanged = true;
}

LOGICAL VORNCore::OldFile(FILE* source) {
    int version = VORNDataCheckFormat(source);
    if (version != VORNVersion && version != VORNOldVersion) return FALSE;
    file = source;
    long records = FileRecords(file);
    bigEndian = false;
    header.version = version;
    Read(RecordHeader, 1, &header);
    // The wrong byte order shows in the size of the number: a highest record of 5 stored
    // big-endian reads as 83886080 little-endian, more than the file holds, and the header is read
    // again the other way.
    if (version == VORNOldVersion && (header.highest < 1 || header.highest > records)) {
        bigEndian = true;
        Read(RecordHeader, 1, &header);
    }
    if (header.highest < 1 || header.highest > records || header.series < 0 || header.series > records) {
        // A refused file is let go of, so the destructor will not close it and it stays with the
        // caller.
        file = nullptr;
        return FALSE;
    }
    current = 0;
    directory = VORNDIRECT{};
    headerChanged = directoryChanged = false;
    return TRUE;
}

// Gives the number of a record to write: the head of the free chain, or one past the highest when
// nothing is free. The file itself grows only when the caller writes that record.
long VORNCore::RecordOpen() {
    if (header.firstFree == 0) {
        headerChanged = true;
        return ++header.highest;
    }
    long record = Checked(header.firstFree);
    VORNDATA links;
    Read(RecordLink, record, &links);
    header.firstFree = Checked(links.next);
    headerChanged = true;
    return record;
}

void VORNCore::DirectSwitch(long record) {
    // The directory in hand is about to be overwritten, so its changes are saved first. Selecting
    // record 0 saves them too and leaves no directory in hand.
    if (current && directoryChanged) DirectSave();
    current = Checked(record);
    directoryChanged = false;
    if (current) {
        Read(RecordDirectory, current, &directory);
        // At most every record except the header could hold values. A larger count cannot be true
        // and is caught here before a loop relies on it.
        if (directory.points > (header.highest - 1) * VORNValuesPerRecord) error(ErrorBadRecord, current);
    } else {
        directory = VORNDIRECT{};
    }
}

void VORNCore::DirectSave() {
    if (!current) return;
    Write(RecordDirectory, current, &directory);
    directoryChanged = false;
}

// Until the header is written, the file still shows the old chain starts and highest record,
// whatever has been written to other records.
void VORNCore::BaseSave() {
    if (current && directoryChanged) DirectSave();
    if (headerChanged) Write(RecordHeader, 1, &header);
    headerChanged = false;
    if (std::fflush(file) != 0) error(ErrorWrite);
}

LOGICAL VORNCore::DirectGetNext() {
    // With no directory in hand the walk starts at the first one, so a series just deleted sends
    // the next call back to the start.
    long next = current ? directory.next : header.firstDirectory;
    if (!next) return FALSE;
    // A chain that comes back on itself is a damaged file: no chain is longer than the
    // file has records.
    if (++walked > header.highest) error(ErrorBadRecord, next);
    DirectSwitch(next);
    return TRUE;
}

// A record number selects that directory; 0 adds a new series at the end of the directory chain
// and makes it the one in hand.
void VORNCore::DirectSetPosition(long record) {
    if (record) {
        DirectSwitch(record);
        return;
    }
    long last = header.lastDirectory;
    long fresh = RecordOpen();
    if (last) {
        DirectSwitch(last);
        // The old last directory gets its link to the new one here, and DirectSwitch(0) below
        // writes it out before directory is reused for the new series.
        directory.next = fresh;
        directoryChanged = true;
    }
    DirectSwitch(0);
    current = fresh;
    directory = VORNDIRECT{};
    directory.previous = last;
    LabelCopyUpper(directory.name, "");
    directory.dates.Clear();
    directoryChanged = true;
    if (!header.firstDirectory) header.firstDirectory = fresh;
    header.lastDirectory = fresh;
    ++header.series;
    headerChanged = true;
    // Saved at once, so that the record number already linked from the directory before it has a
    // directory behind it in the file.
    DirectSave();
}

void VORNCore::DirectGetName(char* name) const {
    LabelToString(name, directory.name);
}

void VORNCore::DirectSetName(const char* name) {
    LabelCopyUpper(directory.name, name);
    directoryChanged = true;
}

void VORNCore::DirectSetDate(const DATEINFO& dates) {
    directory.dates = dates;
    directoryChanged = true;
}

long VORNCore::DirectGetComments(char lines[SeriesCommentLines][SeriesCommentSize]) const {
    for (long i = 0; i < SeriesCommentLines; ++i)
        DirectGetCommentLine(i, lines[i]);
    return directory.commentCount;
}

void VORNCore::DirectSetComments(long count, const char lines[SeriesCommentLines][SeriesCommentSize]) {
    directory.commentCount = std::clamp(count, 0L, SeriesCommentLines);
    // Lines past the count are emptied, so a second comment from before does not stay in the
    // record.
    for (long i = 0; i < SeriesCommentLines; ++i)
        DirectSetCommentLine(i, i < directory.commentCount ? lines[i] : "");
    directoryChanged = true;
}

void VORNCore::DirectGetCommentLine(long i, char* text) const {
    text[0] = 0;
    if (i >= 0 && i < directory.commentCount) CopyBounded(text, SeriesCommentSize, directory.comment[i]);
}

void VORNCore::DirectSetCommentLine(long i, const char* text) {
    if (i < 0 || i >= SeriesCommentLines) return;
    // Cleared first, so nothing of a longer old text stays behind the new one. For the same reason
    // text must not point at this very line. The comment count is left alone.
    std::memset(directory.comment[i], 0, SeriesCommentSize);
    CopyBounded(directory.comment[i], SeriesCommentSize, text);
    directoryChanged = true;
}

void VORNCore::DirectSetPoints(long points) {
    directory.points = points;
    directoryChanged = true;
}

// Puts the record at the head of the free chain. Its old content, links included, is overwritten,
// so whatever is still needed must be read beforehand.
void VORNCore::FreeRecord(long record) {
    VORNDATA links;
    links.next = header.firstFree;
    Write(RecordLink, record, &links);
    header.firstFree = record;
    headerChanged = true;
}

void VORNCore::FreeChain(long first) {
    long record = Checked(first);
    for (long step = 0; record; ++step) {
        // Stops a chain that runs in a circle, since no chain can have more records than the file.
        if (step > header.highest) error(ErrorBadRecord, record);
        VORNDATA links;
        Read(RecordLink, record, &links);
        // Read before FreeRecord replaces this link with one into the free chain.
        long next = Checked(links.next);
        FreeRecord(record);
        record = next;
    }
}

void VORNCore::DirectDelete() {
    if (!current) return;
    FreeChain(directory.firstData);
    // Copied out now because the DirectSwitch calls below load the neighbours into directory and
    // change current.
    long previous = Checked(directory.previous), next = Checked(directory.next), gone = current;
    if (previous) {
        DirectSwitch(previous);
        directory.next = next;
        directoryChanged = true;
    } else {
        header.firstDirectory = next;
    }
    if (next) {
        DirectSwitch(next);
        directory.previous = previous;
        directoryChanged = true;
    } else {
        header.lastDirectory = previous;
    }
    // Saves the last neighbour changed and leaves no directory in hand. Only then may gone be
    // freed: a switch made after freeing could still write a changed directory over the new free
    // link.
    DirectSwitch(0);
    FreeRecord(gone);
    --header.series;
    headerChanged = true;
}

// Starts reading at the first value of the series in hand. No data record is read yet; the first
// ValueRead does that.
void VORNCore::ValueInit() {
    *work = VORNWORK{};
    work->first = Checked(directory.firstData);
}

double VORNCore::ValueRead() {
    // Asking for more values than the series has gives missing, so DataGet can fill an array
    // longer than the series.
    if (work->count >= directory.points) return missing;
    // number 0 means no record has been read yet, and a full index means the one in hand is used
    // up; both cases fetch the next record.
    if (work->number == 0 || work->index >= VORNValuesPerRecord) {
        long next = work->number ? Checked(work->record.next) : work->first;
        // The chain ended before the count of values in the directory was reached.
        if (!next) error(ErrorBadRecord, current);
        Read(RecordData, next, &work->record);
        // Each data record points back at the one before it, the first at none: a link to
        // itself, back along the chain or into another series would give another
        // record's values.
        if (work->record.previous != work->number) error(ErrorBadRecord, next);
        work->number = next;
        work->index = 0;
    }
    ++work->count;
    return work->record.values[work->index++];
}

void VORNCore::DataGet(long n, double* values) {
    ValueInit();
    for (long i = 0; i < n; ++i)
        values[i] = ValueRead();
}

// A full record cannot be written until the number of the one after it is known. It therefore
// waits in the work area until the next value opens a fresh record, and SeriesDone writes the last
// one.
void VORNCore::ValuePut(double value) {
    if (work->number == 0 || work->index >= VORNValuesPerRecord) {
        long fresh = RecordOpen();
        if (work->number) {
            work->record.next = fresh;
            Write(RecordData, work->number, &work->record);
        } else {
            work->first = fresh;
        }
        long previous = work->number;
        work->record = VORNDATA{};
        work->record.previous = previous;
        work->number = fresh;
        work->index = 0;
    }
    work->record.values[work->index++] = value;
    ++work->count;
}

// Closes the chain by writing the last record, perhaps only partly filled, with no next link. With
// no values put, no data record is written. The directory is only changed in memory, so DirectSave
// or a switch must follow.
void VORNCore::SeriesDone() {
    if (work->number) {
        work->record.next = 0;
        Write(RecordData, work->number, &work->record);
    }
    directory.points = work->count;
    directory.firstData = work->first;
    directoryChanged = true;
}

void VORNCore::DataSave(long n, const double* values) {
    // Freed first, so the new values reuse the old records. A chain 5, 6, 7 is handed back in the
    // order 7, 6, 5, because the record freed last is taken first.
    FreeChain(directory.firstData);
    directory.firstData = 0;
    *work = VORNWORK{};
    for (long i = 0; i < n; ++i)
        ValuePut(values[i]);
    SeriesDone();
    DirectSave();
}

void VORNCore::CopySeriesTo(VORNCore* other) {
    if (!current) return;
    // Adds a new series at the end of the other file and makes it current there, so a series of
    // the same name already in it is not replaced.
    other->DirectSetPosition(0);
    std::memcpy(other->directory.name, directory.name, VORNNameSize);
    other->DirectSetDate(directory.dates);
    other->DirectSetComments(directory.commentCount, directory.comment);
    // Reading here and writing there take turns value by value, so each side needs a work area of
    // its own.
    VORNWORK reading, writing;
    VORNWORK* saved = work;
    work = &reading;
    other->SetWork(&writing);
    ValueInit();
    for (long i = 0; i < directory.points; ++i)
        other->ValuePut(ValueRead());
    other->SeriesDone();
    other->DirectSave();
    other->SetWork(nullptr);
    work = saved;
}

// Follows the directory chain, so the series keep their order and free records are not carried
// over.
void VORNCore::CopyTo(VORNCore* other) {
    DirectRewind();
    while (DirectGetNext())
        CopySeriesTo(other);
    // The other file's header has so far changed only in memory; without this the copied series
    // could not be found in the file.
    other->BaseSave();
}
