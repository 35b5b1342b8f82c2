// The native series data file: hand-built files of both versions (and both byte orders
// of version 3) read into a recording target with names, calendars, comments and every
// value; the writer's files read back; the record engine's chains, free records and
// reuse; damaged files refused with their message.
#include "framework/interchange/BinaryBytes.h"
#include "base/ByteOrder.h"
#include "interchange/DataVORN.h"
#include "base/Missing.h"
#include "framework/interchange/SeriesFixture.h"
#include "interchange/VORNCore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The expected texts of an even run of values, starting at from: Counting(40, 1.5) runs from 0 to
// 58.5 and Counting(6, 1, 1) from 1 to 6.
std::vector<std::string> Counting(long n, double step, double from = 0) {
    std::vector<std::string> values;
    for (long i = 0; i < n; ++i)
        values.push_back(ValueText(from + step * static_cast<double>(i)));
    return values;
}

// A 256-byte record of the file as bytes.
std::string RecordOf(const std::string& file, long record) {
    // Records are numbered from 1, as the links in the file number them, so record 2 is bytes 256
    // to 511.
    return file.substr(static_cast<size_t>((record - 1) * VORNRecordSize), VORNRecordSize);
}

// The offset counts from the start of the string passed in: the whole file for header fields, or
// one record cut out by RecordOf. Fields are read low byte first.
long FieldAt(const std::string& bytes, size_t at) {
    return UnpackStruct4(bytes.data() + at, UnpackLittle);
}

// Overwrites four bytes in place, so the file keeps its length and only the chosen field changes.
void PutField(std::string& bytes, size_t at, long value) {
    PackStruct4(bytes.data() + at, PackLittle, static_cast<int>(value));
}

} // namespace

TEST(NativeSeries, AVersionFourFileGivesItsSeriesWithCalendarsAndComments) {
    RecordingTarget target;
    SERIESRUN run = ProcessFile(101, SeriesFixtures + "native-v4.vrn", target);
    ASSERT_EQ(run.raised, 0);
    EXPECT_EQ(run.answer, 0);
    EXPECT_STREQ(run.reader->OptionName(), "VORN");
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"GDP", "RATE"}));
    EXPECT_EQ(target.Values("GDP"), Counting(40, 1.5)) << "31 values in one data record, 9 in the next";
    // The missing value keeps its place in the middle of the series instead of being dropped, so
    // the later values stay on their dates.
    EXPECT_EQ(target.Values("RATE"), (std::vector<std::string>{"4.25", "4.5", "m", "4.75", "5"}));
    const RecordingTarget::SERIES* gdp = target.Find("GDP");
    // Find can answer null, and the lines below follow the pointer, so the test stops here if GDP
    // was not delivered.
    ASSERT_NE(gdp, nullptr);
    EXPECT_EQ(CalendarText(gdp->dates), "Quarterly from 1990:01");
    EXPECT_EQ(gdp->header.commentCount, 2);
    EXPECT_STREQ(gdp->header.comment[0], "Gross domestic product");
    EXPECT_EQ(std::string(gdp->header.comment[1]), std::string(79, 'C') + "Z")
        << "a comment of 80 characters fills its field and reads back whole";
    EXPECT_EQ(CalendarText(target.Find("RATE")->dates), "Monthly from 2000:03");
}

TEST(NativeSeries, VersionThreeFilesReadTheSameInEitherByteOrder) {
    // One set of expectations serves both files, so a value or calendar field left unswapped in
    // either byte order fails under that file's name.
    for (const char* name : {"native-v3-le.vrn", "native-v3-be.vrn"}) {
        RecordingTarget target;
        SERIESRUN run = ProcessFile(101, SeriesFixtures + name, target);
        ASSERT_EQ(run.raised, 0) << name;
        EXPECT_EQ(target.Names(), (std::vector<std::string>{"OLDQ", "DAYS", "PANEL"})) << name;
        EXPECT_EQ(target.Values("OLDQ"), Counting(6, 1, 1)) << name;
        EXPECT_EQ(target.Values("DAYS"), (std::vector<std::string>{"10", "20", "30"})) << name;
        EXPECT_EQ(target.Values("PANEL"), (std::vector<std::string>{"7", "8"})) << name;
        EXPECT_EQ(CalendarText(target.Find("OLDQ")->dates), "Quarterly from 1985:02") << name;
        EXPECT_STREQ(target.Find("OLDQ")->header.comment[0], "old quarterly");
        EXPECT_EQ(CalendarText(target.Find("DAYS")->dates), "Daily(5) from 1999:01:04") << name;
        // A panel's shape is carried beside its frequency, so the kind, count and digits are
        // checked one by one rather than through CalendarText.
        const DATEINFO& panel = target.Find("PANEL")->dates;
        EXPECT_EQ(panel.panelKind, CalPanel);
        EXPECT_EQ(panel.panelCount, 12);
        EXPECT_EQ(panel.panelDigits, 2);
        EXPECT_EQ(panel.frequency, CalUndatedToo);
    }
}

TEST(NativeSeries, WrittenSeriesReadBackWithEverything) {
    const double m = missing;
    std::vector<double> long40;
    // The values run from -3 to 6.75 in quarters, which binary holds exactly, so they can be
    // compared as text without rounding trouble.
    for (int i = 0; i < 40; ++i)
        long40.push_back(i * 0.25 - 3);
    // Each row tries something different: GDP starts at entry 3 and needs two data records, RATE
    // has a missing value and a comment beyond ASCII, broken is marked as impossible to copy, and
    // count has no dates.
    VectorSource source({
        SOURCESERIES{
            "gdp", Periodic(4, 1990, 1), 3, long40, {"Gross domestic product", std::string(80, 'x')}, true},
        SOURCESERIES{"rate", Periodic(12, 2000, 1), 1, {1.5, m, 2.5}, {"Łukasz Müller's rates"}, true},
        SOURCESERIES{"broken", Periodic(12, 2000, 1), 1, {}, {}, false},
        SOURCESERIES{"count", Undated(), 1, {7, 8, 9}, {}, true},
    });
    MessageRecorder messages;
    std::string file = CopiedBytes(101, source);
    // A native file is made of whole records, so a remainder would mean a record was left partly
    // written.
    ASSERT_EQ(file.size() % VORNRecordSize, 0u);
    // The failing series costs one message and nothing else: the copy goes on, and COUNT, which
    // comes after it, is still found in the file.
    EXPECT_EQ(messages.Messages().size(), 1u) << "the series that cannot be copied is named";
    RecordingTarget target;
    SERIESRUN run = ProcessBytes(101, file, target);
    ASSERT_EQ(run.raised, 0);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"GDP", "RATE", "COUNT"})) << "names upper-cased";
    std::vector<std::string> expected;
    for (double v : long40)
        expected.push_back(ValueText(v));
    EXPECT_EQ(target.Values("GDP"), expected);
    // The source calendar begins at 1990:01 and the series at its third entry, two quarters later,
    // so the file holds 1990:03 as the start.
    EXPECT_EQ(CalendarText(target.Find("GDP")->dates), "Quarterly from 1990:03")
        << "the calendar rebased at the series' first entry";
    EXPECT_STREQ(target.Find("GDP")->header.comment[0], "Gross domestic product");
    EXPECT_EQ(std::string(target.Find("GDP")->header.comment[1]), std::string(80, 'x'));
    EXPECT_EQ(target.Values("RATE"), (std::vector<std::string>{"1.5", "m", "2.5"}));
    EXPECT_STREQ(target.Find("RATE")->header.comment[0], "Łukasz Müller's rates");
    EXPECT_EQ(target.Values("COUNT"), (std::vector<std::string>{"7", "8", "9"}));
    EXPECT_EQ(target.Find("COUNT")->dates.frequency, CalUndated);
}

TEST(NativeSeries, ASeriesOfFortyValuesTakesFourRecords) {
    std::vector<double> values(40, 1.0);
    VectorSource source({SOURCESERIES{"S", Periodic(1, 1950, 1), 1, values, {}, true}});
    std::string file = CopiedBytes(101, source);
    // One header record, one directory record and two data records. A data record has two 4-byte
    // links and then 248 bytes, room for 31 values of 8 bytes, so 40 values split into 31 and 9.
    ASSERT_EQ(file.size(), 4u * VORNRecordSize);
    EXPECT_EQ(file.substr(0, 4), "VRN4");
    // Header fields are packed without alignment, which is why offsets such as 22 and 30 are not
    // multiples of four. They must be reached by unpacking bytes, not by laying a plain struct
    // over the record.
    EXPECT_EQ(FieldAt(file, 22), 4) << "highest record";
    EXPECT_EQ(FieldAt(file, 6), 1) << "series";
    EXPECT_EQ(FieldAt(file, 30), 2) << "first directory";
    EXPECT_EQ(FieldAt(file, 38), 2) << "last directory";
    std::string directory = RecordOf(file, 2);
    // In a directory record, offset 12 leads to the first data record and offset 56 holds the
    // number of values. The name takes 16 bytes at offset 16, filled out with blanks and with no
    // terminator.
    EXPECT_EQ(FieldAt(directory, 12), 3) << "first data record";
    EXPECT_EQ(FieldAt(directory, 56), 40);
    EXPECT_EQ(directory.substr(16, 16), "S               ");
    EXPECT_EQ(FieldAt(RecordOf(file, 3), 4), 4) << "the first data record links to the second";
    // Data records are linked both ways: offset 4 names the next record, with 0 at the end of the
    // chain, and offset 0 names the one before. Record 3 therefore points on to 4, and 4 points
    // back to 3.
    EXPECT_EQ(FieldAt(RecordOf(file, 4), 0), 3);
    EXPECT_EQ(FieldAt(RecordOf(file, 4), 4), 0);
}

TEST(NativeSeries, ADeletedSeriesFreesItsRecordsForTheNextOne) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    VORNCore engine(TRUE);
    engine.NewFile(file, VORNVersion);
    const double ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const char* name : {"FIRST", "SECOND"}) {
        // Position 0 comes before each new name so that the save makes a new series. Without it
        // the second round would still stand on the series just saved.
        engine.DirectSetPosition(0);
        engine.DirectSetName(name);
        engine.DataSave(10, ten);
    }
    engine.BaseSave();
    // Ten values fit in one data record, so each series takes a directory and a data record: 1 + 2
    // + 2 = 5.
    EXPECT_EQ(engine.Highest(), 5);
    // The rewind and a single step put the engine on FIRST; DirectDelete works on the series it
    // stands on.
    engine.DirectRewind();
    ASSERT_TRUE(engine.DirectGetNext());
    engine.DirectDelete();
    engine.BaseSave();
    EXPECT_EQ(engine.NumberSeries(), 1);
    EXPECT_NE(engine.FirstFree(), 0) << "the directory and data records are free";
    engine.DirectSetPosition(0);
    engine.DirectSetName("THIRD");
    engine.DataSave(10, ten);
    engine.BaseSave();
    // THIRD needs two records and the deletion freed two, so the file stays at 5 records and the
    // free chain ends up empty.
    EXPECT_EQ(engine.Highest(), 5) << "reused before the file grows";
    EXPECT_EQ(engine.FirstFree(), 0);
    std::vector<std::string> names;
    engine.DirectRewind();
    while (engine.DirectGetNext()) {
        // One byte more than the stored name, for the terminator that the file does not keep.
        char name[VORNNameSize + 1];
        engine.DirectGetName(name);
        names.push_back(name);
        double values[10];
        engine.DataGet(10, values);
        EXPECT_EQ(values[9], 10);
    }
    // THIRD comes last although it sits in the records FIRST gave up, so the walk follows the
    // directory links and not the record numbers.
    EXPECT_EQ(names, (std::vector<std::string>{"SECOND", "THIRD"}));
}

TEST(NativeSeries, DamagedFilesAreRefusedWithTheirMessage) {
    std::string good = FileBytes(SeriesFixtures + "native-v4.vrn");
    // The offsets below depend on this layout: header in record 1, GDP's directory in 2 with its
    // values in 3 and 4, RATE's directory in 5 with its values in 6. A fixture of another size
    // would put the damage in the wrong fields.
    ASSERT_EQ(good.size(), 6u * VORNRecordSize);
    auto damaged = [&](auto change) {
        // Each change works on a fresh copy, so a case carries its own damage and none from the
        // cases before it.
        std::string bytes = good;
        change(bytes);
        return bytes;
    };
    // Damage to the signature, version or highest record gives 1827, damage found in directories
    // and chains gives 1828. Offsets are record starts plus a field: VORNRecordSize * 4 + 4 is
    // 1028, the link of record 5, which is set to 5 and so loops. VORNRecordSize * 2 + 4 is the
    // link of record 3; with 0 there the chain ends after 31 of GDP's 40 values. In the directory
    // at VORNRecordSize, offset 56 is the value count, 68 the two-byte comment count and 44 a
    // calendar field.
    struct Case {
        const char* what;
        std::string bytes;
        long error;
    } cases[] = {
        {"not a native file", "XRN4" + good.substr(4), 1827},
        {"a version this program has no layout for", damaged([](std::string& b) { b[3] = '5'; }), 1827},
        {"empty", "", 1827},
        {"a highest record past the file", damaged([](std::string& b) { PutField(b, 22, 99); }), 1827},
        {"a directory chain pointing at itself",
         damaged([](std::string& b) { PutField(b, VORNRecordSize * 4 + 4, 5); }), 1828},
        {"a link past the highest record",
         damaged([](std::string& b) { PutField(b, VORNRecordSize + 4, 77); }), 1828},
        {"more values than records",
         damaged([](std::string& b) { PutField(b, VORNRecordSize + 56, 2000000); }), 1828},
        {"a chain shorter than its values",
         damaged([](std::string& b) { PutField(b, VORNRecordSize * 2 + 4, 0); }), 1828},
        {"three comment lines",
         damaged([](std::string& b) { PackStruct2(b.data() + VORNRecordSize + 68, PackLittle, 3); }), 1828},
        {"a calendar of no periods", damaged([](std::string& b) { PutField(b, VORNRecordSize + 44, 0); }),
         1828},
    };
    for (const Case& c : cases) {
        // A new recorder for each case empties the list, so the message checked below cannot be
        // left over from the case before.
        MessageRecorder messages;
        RecordingTarget target;
        SERIESRUN run = ProcessBytes(101, c.bytes, target);
        EXPECT_EQ(run.raised, c.error) << c.what;
        EXPECT_FALSE(messages.Last().empty()) << c.what;
    }
}

// Two series of 40 values: A's directory is record 2 and its values records 3 and 4, B's
// directory record 5 and its values records 6 and 7. A data chain that leaves its series
// is refused as a damaged directory chain is, never read on into another record's values.
TEST(NativeSeries, ADataChainThatLeavesItsSeriesIsRefused) {
    // The two series have no value in common, 0 to 39 against 100 to 139, so values taken from the
    // wrong chain could not pass for the right ones.
    std::vector<double> a(40), b(40);
    for (int i = 0; i < 40; ++i) {
        a[static_cast<size_t>(i)] = i;
        b[static_cast<size_t>(i)] = 100 + i;
    }
    VectorSource source({SOURCESERIES{"A", Periodic(1, 1950, 1), 1, a, {}, true},
                         SOURCESERIES{"B", Periodic(1, 1950, 1), 1, b, {}, true}});
    const std::string good = CopiedBytes(101, source);
    // These asserts pin down the record numbers the cases use: 1 + 3 + 3 = 7 records, with the
    // first data records at 3 and 6.
    ASSERT_EQ(good.size(), 7u * VORNRecordSize);
    ASSERT_EQ(FieldAt(RecordOf(good, 2), 12), 3);
    ASSERT_EQ(FieldAt(RecordOf(good, 5), 12), 6);
    RecordingTarget read;
    // The undamaged file is read first, so a refusal below can only come from the changed link.
    ASSERT_EQ(ProcessBytes(101, good, read).raised, 0);
    ASSERT_EQ(read.Values("A"), Counting(40, 1));
    // The place of a data record's forward link in the whole file: for record 3 it is 2 * 256 + 4
    // = 516.
    auto nextOf = [](long record) { return static_cast<size_t>((record - 1) * VORNRecordSize + 4); };
    struct Case {
        const char* what;
        long record, next;
    } cases[] = {
        {"the first data record pointing at itself", 3, 3},
        {"a data record pointing into another series", 3, 6},
        {"a data record pointing into the middle of another series", 3, 7},
        {"the last data record pointing back at the first", 4, 3},
        {"a data record pointing at a directory record", 3, 5},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        PutField(bytes, nextOf(c.record), c.next);
        // The last record of A goes on only when it says so; there its count is raised.
        if (c.record == 4) PutField(bytes, VORNRecordSize + 56, 70);
        MessageRecorder messages;
        RecordingTarget target;
        SERIESRUN run = ProcessBytes(101, bytes, target);
        EXPECT_EQ(run.raised, 1828) << c.what;
        EXPECT_FALSE(messages.Last().empty()) << c.what;
    }
}

TEST(NativeSeries, AFileCopiedIntoAnotherKeepsEverySeries) {
    std::string bytes = FileBytes(SeriesFixtures + "native-v4.vrn");
    // The stream reads directly from the string's own buffer, so bytes must stay alive and
    // unchanged in size while the engine uses it.
    FILE* source = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_NE(source, nullptr);
    VORNCore from(TRUE);
    ASSERT_TRUE(from.OldFile(source));
    FILE* copy = std::tmpfile();
    VORNCore to(TRUE);
    // The target must be set up as a new file before CopyTo can add series to it. No BaseSave
    // follows, so the test relies on CopyTo to leave the header and links complete.
    to.NewFile(copy, VORNVersion);
    from.CopyTo(&to);
    EXPECT_EQ(to.NumberSeries(), 2);
    // As records count from 1, the highest record number is also the number of records, and times
    // the record size it gives the file's length.
    std::string copied(static_cast<size_t>(to.Highest() * VORNRecordSize), '\0');
    // C requires a repositioning call between writing a stream and reading it; the rewind does
    // this and also starts the read at the header.
    std::rewind(copy);
    ASSERT_EQ(std::fread(copied.data(), 1, copied.size(), copy), copied.size());
    RecordingTarget target;
    SERIESRUN run = ProcessBytes(101, copied, target);
    ASSERT_EQ(run.raised, 0);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"GDP", "RATE"}));
    EXPECT_EQ(target.Values("GDP"), Counting(40, 1.5));
    EXPECT_EQ(target.Values("RATE"), (std::vector<std::string>{"4.25", "4.5", "m", "4.75", "5"}));
    EXPECT_STREQ(target.Find("GDP")->header.comment[0], "Gross domestic product");
}
