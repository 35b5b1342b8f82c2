// The native series data file: 256-byte records holding a header, a doubly linked chain
// of directory records (one per series) and, per series, a chain of data records of 31
// values. The engine reads and writes those records through an open file; every link
// and count read from a file is checked against the file before it is followed.
#pragma once

#include "base/BaseTypes.h"
#include "base/Calendar.h"
#include "interchange/SeriesRecords.h"

#include <cstdint>
#include <cstdio>

inline constexpr long VORNRecordSize = 256;
inline constexpr long VORNValuesPerRecord = 31;
inline constexpr long VORNNameSize = 16;
inline constexpr long VORNCommentSize = 80;
inline constexpr int VORNVersion = 4;
inline constexpr int VORNOldVersion = 3;

// The record kinds of the file.
enum RDRECORD { RecordHeader = 1, RecordDirectory = 2, RecordData = 3, RecordLink = 4 };

// The header record: the counts and the heads of the chains.
struct VORNHEADER {
    int version = VORNVersion;
    long series = 0;
    long highest = 1; // the highest record number in use
    long firstDirectory = 0;
    long firstFree = 0;
    long lastDirectory = 0;
};

// A directory record: one series' links, name, calendar, count of values and comments.
struct VORNDIRECT {
    long previous = 0;
    long next = 0;
    long firstData = 0;
    char name[VORNNameSize] = {}; // upper case, blank-padded
    DATEINFO dates{};
    long points = 0;
    long commentCount = 0;
    char comment[SeriesCommentLines][SeriesCommentSize] = {};
};

// A data record, and the link-only view of any record.
struct VORNDATA {
    long previous = 0;
    long next = 0;
    double values[VORNValuesPerRecord] = {};
};

// Where reading or writing a series' values stands.
struct VORNWORK {
    VORNDATA record;
    long number = 0; // the record's number, 0 for none yet
    long first = 0;  // the series' first data record
    long count = 0;  // values read or written
    long index = 0;  // within the record
};

// The version of a native file (3 or the version digit), 0 when record 1 cannot be read
// or does not begin with "VRN".
int VORNDataCheckFormat(FILE* file);
// One record's bytes (VORNRecordSize); errors 1811 when it cannot be reached or read.
void VORNRecordIn(FILE* file, long record, unsigned char* buffer);
// One record of a kind converted between the file's form and an image (a VORNHEADER,
// VORNDIRECT or VORNDATA); version 3 records are native images read in the byte order
// big tells. Output seeks, writes and flushes (1808 when it fails).
void VORNRecordInput(RDRECORD kind, int version, bool big, FILE* file, long record, void* image);
void VORNRecordOutput(RDRECORD kind, FILE* file, long record, const void* image);

class VORNCore {
  public:
    explicit VORNCore(LOGICAL ownsFile);
    ~VORNCore();
    VORNCore(const VORNCore&) = delete;
    VORNCore& operator=(const VORNCore&) = delete;

    void NewFile(FILE* file, int version);
    // FALSE for a file that is not a native data file this engine can read.
    LOGICAL OldFile(FILE* file);
    long RecordOpen();
    void DirectSwitch(long record);
    void DirectSave();
    void BaseSave();
    int Version() const { return header.version; }
    long NumberSeries() const { return header.series; }
    long Highest() const { return header.highest; }
    long FirstFree() const { return header.firstFree; }

    void DirectRewind() {
        DirectSwitch(0);
        walked = 0;
    }
    LOGICAL DirectGetNext();
    void DirectSetPosition(long record);
    void DirectGetName(char* name) const; // name holds VORNNameSize + 1 bytes
    void DirectSetName(const char* name);
    DATEINFO DirectGetDate() const { return directory.dates; }
    void DirectSetDate(const DATEINFO& dates);
    long DirectGetComments(char lines[SeriesCommentLines][SeriesCommentSize]) const;
    void DirectSetComments(long count, const char lines[SeriesCommentLines][SeriesCommentSize]);
    void DirectGetCommentLine(long i, char* text) const;
    void DirectSetCommentLine(long i, const char* text);
    long DirectGetPoints() const { return directory.points; }
    void DirectSetPoints(long points);
    long DirectGetPosition() const { return current; }
    long GetFirst() const { return directory.firstData; }
    void DirectDelete();

    void SetWork(VORNWORK* area) { work = area ? area : &ownWork; }
    void ValueInit();
    double ValueRead();
    void DataGet(long n, double* values);
    void ValuePut(double value);
    void SeriesDone();
    void DataSave(long n, const double* values);
    void CopyTo(VORNCore* other);
    void CopySeriesTo(VORNCore* other);

  private:
    void Read(RDRECORD kind, long record, void* image) const;
    void Write(RDRECORD kind, long record, const void* image);
    // A link read from the file: 0, or a record after the header within the file.
    long Checked(long link) const;
    void FreeRecord(long record);
    void FreeChain(long first);

    VORNHEADER header;
    VORNDIRECT directory;
    long current = 0;
    long walked = 0; // directory records passed since the rewind
    bool headerChanged = false;
    bool directoryChanged = false;
    FILE* file = nullptr;
    bool ownsFile;
    bool bigEndian = false; // of a version 3 file
    VORNWORK ownWork;
    VORNWORK* work = &ownWork;
};
