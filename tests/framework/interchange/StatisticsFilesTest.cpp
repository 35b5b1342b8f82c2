// The readers of statistics-package files: EViews workfiles (hand-built by the fixtures'
// script), Stata files written by pandas and built here for the older releases, and
// MATLAB files written by scipy.io (level 4, level 5 plain and compressed) and built
// here in both byte orders. Names, calendars, ranges and every value are compared;
// damaged files are refused with their message.
#include "framework/interchange/BinaryBytes.h"
#include "base/ByteOrder.h"
#include "interchange/DataMatlab.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Missing.h"
#include "framework/interchange/OutsideTools.h"
#include "framework/interchange/SeriesFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Grid = std::vector<std::vector<std::string>>;

// A file written by the outside tools' script; its path.
std::string MadeByPython(const TempFolder& folder, const std::string& name, const std::string& arguments) {
    std::string path = folder.File(name);
    std::string printed;
    int status =
        RunCommand(Python() + " " + Quoted(Tools + "series_outside.py") + " " +
                       arguments.substr(0, arguments.find(' ')) + " " + Quoted(path) +
                       arguments.substr(arguments.find(' ') == std::string::npos ? arguments.size()
                                                                                 : arguments.find(' ')),
                   &printed);
    EXPECT_EQ(status, 0) << "python3-pandas, python3-scipy and python3-numpy are needed: " << printed;
    return path;
}

std::string Be16(unsigned value) {
    return std::string{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

std::string Be32(uint32_t value) {
    return Be16(value >> 16) + Be16(value & 0xFFFF);
}

std::string BeDouble(double value) {
    char bytes[8];
    PackStruct8(bytes, UnpackLittle, value);
    return std::string(bytes, 8);
}

// A Stata file of an older release, little-endian, by the layout: variables of a type
// code each (as the release writes it), and rows of their fields.
std::string OldStata(int release, const std::vector<std::pair<std::string, int>>& variables,
                     const std::vector<std::string>& rows) {
    const size_t nameWidth = release <= 109 ? 9 : 33, formatWidth = release <= 113 ? 12 : 49;
    const size_t labelWidth = release <= 107 ? 32 : 81, labelAndStamp = release < 108 ? 50 : 99;
    std::string bytes{static_cast<char>(release), 2, 1, 0};
    bytes += Le16(static_cast<unsigned>(variables.size())) + Le32(static_cast<uint32_t>(rows.size()));
    bytes += std::string(labelAndStamp, '\0');
    for (const auto& v : variables)
        bytes += static_cast<char>(v.second);
    for (const auto& v : variables)
        bytes += v.first + std::string(nameWidth - v.first.size(), '\0');
    bytes += std::string((variables.size() + 1) * 2, '\0');
    bytes += std::string(variables.size() * (formatWidth + nameWidth + labelWidth), '\0');
    bytes += release < 110 ? std::string(3, '\0') : std::string(5, '\0');
    for (const std::string& row : rows)
        bytes += row;
    return bytes;
}

// A level-5 MAT-file of the matrices (name, rows, columns, column-major doubles) in a
// byte order.
std::string
Level5(const std::vector<std::tuple<std::string, uint32_t, uint32_t, std::vector<double>>>& matrices,
       bool big) {
    auto u32 = [big](uint32_t v) { return big ? Be32(v) : Le32(v); };
    auto f64 = [big](double v) { return big ? BeDouble(v) : LeDouble(v); };
    std::string header = "MATLAB 5.0 MAT-file, built by the test";
    header.resize(124, ' ');
    header += big ? std::string("\x01\x00", 2) : std::string("\x00\x01", 2);
    header += big ? "MI" : "IM";
    std::string bytes = header;
    for (const auto& [name, rows, columns, values] : matrices) {
        std::string body = u32(6) + u32(8) + u32(6) + u32(0);
        body += u32(5) + u32(8) + u32(rows) + u32(columns);
        if (name.size() <= 4) {
            body += big ? Be16(static_cast<unsigned>(name.size())) + Be16(1)
                        : Le16(1) + Le16(static_cast<unsigned>(name.size()));
            body += name + std::string(4 - name.size(), '\0');
        } else {
            body += u32(1) + u32(static_cast<uint32_t>(name.size())) + name +
                    std::string((8 - name.size() % 8) % 8, '\0');
        }
        body += u32(9) + u32(static_cast<uint32_t>(values.size() * 8));
        for (double v : values)
            body += f64(v);
        bytes += u32(14) + u32(static_cast<uint32_t>(body.size())) + body;
    }
    return bytes;
}

// A compressed level-5 element whose stream inflates to an element of another type (one
// the reader passes over) of `bytes` bytes in all, zeros after its tag. The stream is made
// a piece at a time, so that the inflated bytes are never held.
std::string CompressedFiller(size_t bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_SPEED), Z_OK);
    std::string packed;
    auto feed = [&](const char* piece, size_t size, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece));
        stream.avail_in = static_cast<uInt>(size);
        char out[1 << 16];
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            packed.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    const std::string tag = Le32(1) + Le32(static_cast<uint32_t>(bytes - 8));
    feed(tag.data(), tag.size(), Z_NO_FLUSH);
    const std::string zeros(1 << 20, '\0');
    for (size_t left = bytes - 8; left > 0;) {
        size_t piece = std::min(left, zeros.size());
        feed(zeros.data(), piece, Z_NO_FLUSH);
        left -= piece;
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return Le32(15) + Le32(static_cast<uint32_t>(packed.size())) + packed;
}

READ ReadMatlab(const std::string& bytes, long organisation, const char* sheet = nullptr) {
    READ read;
    read.reader.reset(dynamic_cast<ETableRead*>(GetReader(144)));
    MemoryInput input(bytes);
    read.reader->SetUnit(input.Unit());
    read.reader->OnLayoutChange(organisation);
    read.reader->SetSheet(sheet);
    read.raised = RaisedBy([&] { read.accepted = read.reader->InputInit() != FALSE; });
    read.reader->SetUnit(nullptr);
    return read;
}

} // namespace

TEST(StatisticsFiles, ADatedEViewsWorkfileGivesDatesAndSeries) {
    READ read = ReadFileAs(133, SeriesFixtures + "eviews-dated.wf1");
    ASSERT_EQ(read.raised, 0);
    ASSERT_TRUE(read.accepted);
    EXPECT_STREQ(read.reader->OptionName(), "WF1");
    EXPECT_EQ(Shown(*read.reader->Table()), (Grid{{"-", "t:X", "t:Y"},
                                                  {"t:1990:03", "r:0.5", "-"},
                                                  {"t:1990:04", "r:1", "r:-1"},
                                                  {"t:1991:01", "r:1.5", "m"},
                                                  {"t:1991:02", "r:2", "r:3.25"},
                                                  {"t:1991:03", "r:2.5", "-"},
                                                  {"t:1991:04", "r:3", "-"}}))
        << "Y's second value, exactly 1e-37, is missing; the object that is no series is passed over";
    // As series: the date column gives the calendar.
    RecordingTarget target;
    SERIESRUN run = ProcessFile(133, SeriesFixtures + "eviews-dated.wf1", target);
    ASSERT_EQ(run.raised, 0);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(target.Values("X"), (std::vector<std::string>{"0.5", "1", "1.5", "2", "2.5", "3"}));
    EXPECT_EQ(target.Values("Y"), (std::vector<std::string>{"m", "-1", "m", "3.25", "m", "m"}))
        << "the rows outside Y's observations are missing";
    char name[DateLabelSize], first[DateLabelSize];
    frequencyName(&run.reader->SourceDates(), name, FALSE);
    EXPECT_STREQ(name, "Quarterly");
    EXPECT_STREQ(dateField(1, &run.reader->SourceDates(), first, TRUE), "1990:03");
}

TEST(StatisticsFiles, AnUndatedEViewsWorkfileStartsWithItsFirstSeries) {
    READ read = ReadFileAs(133, SeriesFixtures + "eviews-undated.wf1");
    ASSERT_TRUE(read.accepted);
    Grid shown = Shown(*read.reader->Table());
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"t:X", "t:Y"}));
    EXPECT_EQ(shown[3], (std::vector<std::string>{"r:1.5", "m"}));
}

TEST(StatisticsFiles, DamagedEViewsWorkfilesAreRefused) {
    std::string good = FileBytes(SeriesFixtures + "eviews-dated.wf1");
    auto with = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        std::string field = Le32(value);
        bytes.replace(at, 4, field);
        return bytes;
    };
    MessageRecorder messages;
    EXPECT_EQ(ReadBytes(133, "Old MicroTSP Workfile" + good.substr(21)).raised, 1819);
    EXPECT_EQ(messages.Last(),
              "The file is not in the EViews WF1 format, or not in a form of it that this program can read.");
    EXPECT_EQ(ReadBytes(133, with(114, 0x7FFFFFFF)).raised, 1851) << "more objects than the file holds";
    EXPECT_EQ(ReadBytes(133, with(140, 0x40000000)).raised, 1851) << "more observations than the file holds";
    EXPECT_EQ(ReadBytes(133, with(160 + 16, 0x7FFFFF00)).raised, 1851) << "a data block past the end";
    EXPECT_EQ(ReadBytes(133, good.substr(0, good.size() - 12)).raised, 1851) << "values cut short";
    // The rows of the first series, in its data block: first at 4, last at 16.
    size_t block = UnpackStruct4(good.data() + 160 + 16, UnpackLittle);
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
    } rows[] = {
        {"a negative first row", block + 4, static_cast<uint32_t>(-5)},
        {"a first row of 0", block + 4, 0},
        {"a last row past the observations", block + 16, 7},
        {"a last row far below the first", block + 16, static_cast<uint32_t>(-3)},
        {"a last row two below the first", block + 16,
         static_cast<uint32_t>(UnpackStruct4(good.data() + block + 4, UnpackLittle) - 2)},
    };
    for (const auto& row : rows) {
        READ read = ReadBytes(133, with(row.at, row.value));
        EXPECT_EQ(read.raised, 1851) << row.what;
        EXPECT_NE(messages.Last().find("a series has rows"), std::string::npos) << row.what;
    }
}

// Each size of a workfile is refused one past what the file holds, and read at it: the
// objects its records fill, the observations its bytes hold, and a series' values cut by
// one byte.
TEST(StatisticsFiles, EViewsSizesOnePastTheFileAreRefused) {
    std::string good = FileBytes(SeriesFixtures + "eviews-dated.wf1");
    auto with = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        bytes.replace(at, 4, Le32(value));
        return bytes;
    };
    const size_t objectStart = static_cast<uint32_t>(UnpackStruct4(good.data() + 80, UnpackLittle)) + 24;
    const auto objects = static_cast<uint32_t>((good.size() - objectStart) / 70);
    const auto observations = static_cast<uint32_t>(good.size() / 8);
    const struct {
        const char* what;
        std::string bytes;
        const char* message; // empty: read
    } cases[] = {
        {"objects filling the file", with(114, objects), ""},
        {"one object more", with(114, objects + 1), "objects that the file does not hold"},
        {"observations filling the file", with(140, observations), ""},
        {"one observation more", with(140, observations + 1), "observations that the file does not hold"},
        {"values cut by one byte", good.substr(0, good.size() - 1), "run past the end of the file"},
    };
    MessageRecorder messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        READ read = ReadBytes(133, c.bytes);
        EXPECT_EQ(read.raised, *c.message ? 1851 : 0) << messages.Last();
        if (*c.message) {
            EXPECT_NE(messages.Last().find(c.message), std::string::npos) << messages.Last();
        }
    }
}

namespace {

// The dated workfile of the fixtures (6 quarters, series X and Y) with another calendar
// and its first rows only: periods a year, base year and period, and rows.
std::string WorkfileWithCalendar(unsigned periods, unsigned year, uint32_t period, uint32_t rows) {
    std::string bytes = FileBytes(SeriesFixtures + "eviews-dated.wf1");
    bytes.replace(124, 2, Le16(periods));
    bytes.replace(126, 2, Le16(year));
    bytes.replace(128, 4, Le32(period));
    bytes.replace(140, 4, Le32(rows));
    const size_t objectStart = static_cast<uint32_t>(UnpackStruct4(bytes.data() + 80, UnpackLittle)) + 24;
    const size_t objects = static_cast<uint32_t>(UnpackStruct4(bytes.data() + 114, UnpackLittle));
    for (size_t i = 0; i < objects; ++i) {
        const char* record = bytes.data() + objectStart + i * 70;
        if (static_cast<uint16_t>(UnpackStruct2(record + 64, UnpackLittle)) != 44) continue;
        const size_t last = static_cast<uint32_t>(UnpackStruct4(record + 16, UnpackLittle)) + 16;
        const auto held = static_cast<uint32_t>(UnpackStruct4(bytes.data() + last, UnpackLittle));
        bytes.replace(last, 4, Le32(std::min(held, rows)));
    }
    return bytes;
}

} // namespace

// The rows of a dated workfile stay within the years a date holds (to 32767), and so
// does the period after the last, at which a series import looks: a calendar that passes
// them is refused at once, as a series import too. A file that keeps within them is read,
// and imported as series in its own calendar, not in one guessed from its date labels
// (one quarter taken for a year, weeks for months), which would run past them.
TEST(StatisticsFiles, EViewsDatesPastTheYearRangeAreRefused) {
    MessageRecorder messages;
    const struct {
        unsigned periods, year;
        uint32_t period, rows;
        const char* last; // the last row's date; null when refused
    } cases[] = {
        {4, 32766, 2, 6, "32767:03"},  {4, 32766, 3, 6, nullptr},    {4, 32767, 4, 1, nullptr},
        {4, 32767, 1, 1, "32767:01"},  {4, 32767, 2, 1, "32767:02"}, {4, 32767, 1, 2, "32767:02"},
        {1, 32767, 1, 1, nullptr},     {12, 32767, 12, 1, nullptr},  {12, 32767, 11, 1, "32767:11"},
        {12, 32767, 1, 4, "32767:04"}, {52, 32767, 47, 6, nullptr},  {52, 32767, 45, 6, "32767:50"},
        {4, 32767, 1, 6, nullptr},     {4, 40000, 1, 6, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.periods) + " a year from " + std::to_string(c.year) + ":" +
                     std::to_string(c.period) + ", " + std::to_string(c.rows) + " rows");
        const std::string bytes = WorkfileWithCalendar(c.periods, c.year, c.period, c.rows);
        READ read = ReadBytes(133, bytes);
        RecordingTarget target;
        SERIESRUN run = ProcessBytes(133, bytes, target);
        if (!c.last) {
            EXPECT_EQ(read.raised, 1851);
            EXPECT_NE(messages.Last().find("past the year 32767"), std::string::npos) << messages.Last();
            EXPECT_EQ(run.raised, 1851);
            EXPECT_TRUE(target.Names().empty());
            continue;
        }
        ASSERT_EQ(read.raised, 0);
        EXPECT_EQ(Shown(*read.reader->Table(), static_cast<long>(c.rows), 0), std::string("t:") + c.last);
        ASSERT_EQ(run.raised, 0);
        EXPECT_EQ(target.Values("X").size(), c.rows);
        const DATEINFO& dates = run.reader->SourceDates();
        EXPECT_EQ(dates.frequency, CalPeriodsPerYear);
        EXPECT_EQ(dates.periods, static_cast<int32_t>(c.periods));
        char last[DateLabelSize];
        EXPECT_STREQ(dateField(static_cast<long>(c.rows), &dates, last, TRUE), c.last);
    }
}

TEST(StatisticsFiles, StataFilesFromPandasReadInEitherByteOrder) {
    TempFolder folder;
    for (const char* order : {">", "<"}) {
        std::string path =
            MadeByPython(folder, std::string("p") + (order[0] == '>' ? "big" : "little") + ".dta",
                         std::string("stata 114 ") + Quoted(order));
        READ read = ReadFileAs(134, path);
        ASSERT_EQ(read.raised, 0) << order;
        EXPECT_EQ(Shown(*read.reader->Table()),
                  (Grid{{"t:id", "t:small", "t:big", "t:ratio", "t:rating", "t:name"},
                        {"r:1", "r:-100", "r:2147483620", "r:0.5", "r:1500.5", "t:Smith"},
                        {"r:2", "r:0", "r:-1", "r:-1.25", "m", "t:Müller"},
                        {"r:32740", "r:100", "r:0", "m", "r:2100.25", "t:"},
                        {"r:-5", "r:7", "r:42", "r:3", "r:0", "t:O'Brien"}}))
            << order;
    }
}

TEST(StatisticsFiles, LaterStataReleasesAreRefused) {
    TempFolder folder;
    std::string path = MadeByPython(folder, "p117.dta", "stata 117 '<'");
    MessageRecorder messages;
    READ read = ReadFileAs(134, path);
    EXPECT_EQ(read.raised, 1819);
    EXPECT_NE(messages.Last().find("Stata .dta"), std::string::npos) << messages.Last();
    EXPECT_EQ(ReadBytes(134, std::string("\x72\x02\x00", 3)).raised, 1819) << "shorter than its header";
}

TEST(StatisticsFiles, OlderStataReleasesUseTheirFieldWidthsAndLetters) {
    struct Case {
        int release;
        int intCode, doubleCode, stringCode; // string: 8 bytes
    } cases[] = {{105, 'i', 'd', 0x7F + 8},
                 {112, 'i', 'd', 0x7F + 8},
                 {113, 252, 255, 8},
                 {114, 252, 255, 8},
                 {115, 252, 255, 8}};
    for (const Case& c : cases) {
        std::string row1 = Le16(32740) + LeDouble(2.5) + std::string("Ann\0\0\0\0\0", 8);
        std::string row2 = Le16(32741) + LeDouble(1e307) + std::string("Bartholo", 8);
        std::string bytes =
            OldStata(c.release, {{"n", c.intCode}, {"x", c.doubleCode}, {"s", c.stringCode}}, {row1, row2});
        READ read = ReadBytes(134, bytes);
        ASSERT_EQ(read.raised, 0) << c.release;
        EXPECT_EQ(Shown(*read.reader->Table()),
                  (Grid{{"t:n", "t:x", "t:s"}, {"r:32740", "r:2.5", "t:Ann"}, {"m", "m", "t:Bartholo"}}))
            << "release " << c.release << ": an int of 32741 and a double of 1e307 are missing";
    }
    std::string claims = OldStata(114, {{"n", 252}}, {Le16(1)});
    claims.replace(6, 4, Le32(1000000));
    EXPECT_EQ(ReadBytes(134, claims).raised, 1851) << "more observations than the file holds";
    std::string variables = OldStata(114, {{"n", 252}}, {Le16(1)});
    variables.replace(4, 2, Le16(60000));
    EXPECT_EQ(ReadBytes(134, variables).raised, 1851) << "more variables than the file describes";
}

// A Stata file one byte short of what its header claims is refused where it falls short:
// inside its last row, at the end of its descriptors, or inside the end of its expansion
// fields. Whole, it is read.
TEST(StatisticsFiles, StataFilesCutOneByteShortAreRefused) {
    std::string whole =
        OldStata(114, {{"n", 252}, {"x", 255}}, {Le16(7) + LeDouble(2.5), Le16(8) + LeDouble(3.5)});
    const size_t rows = whole.size() - 2 * 10;
    const size_t descriptors = rows - 5; // the expansion fields' end: a type and a length of 0
    READ read = ReadBytes(134, whole);
    ASSERT_EQ(read.raised, 0);
    EXPECT_EQ(Shown(*read.reader->Table()), (Grid{{"t:n", "t:x"}, {"r:7", "r:2.5"}, {"r:8", "r:3.5"}}));
    const struct {
        const char* what;
        size_t size;
        const char* message;
    } cases[] = {
        {"cut inside its last row", whole.size() - 1, "it claims 2 observations that the file does not hold"},
        {"without its last row", whole.size() - 10, "it claims 2 observations that the file does not hold"},
        {"cut inside the end of its expansion fields", rows - 1, "its expansion fields run past the end"},
        {"cut at the end of its descriptors", descriptors, "its expansion fields run past the end"},
        {"cut inside its descriptors", descriptors - 1,
         "it claims 2 variables that the file does not describe"},
    };
    MessageRecorder messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadBytes(134, whole.substr(0, c.size)).raised, 1851);
        EXPECT_NE(messages.Last().find(c.message), std::string::npos) << messages.Last();
    }
}

TEST(StatisticsFiles, MatlabFilesFromScipyGiveTheirMatrices) {
    TempFolder folder;
    for (const char* compress : {"plain", "compressed"}) {
        std::string path =
            MadeByPython(folder, std::string(compress) + ".mat", std::string("matlab 5 ") + compress);
        READ read = ReadFileAs(144, path);
        ASSERT_EQ(read.raised, 0) << compress;
        ASSERT_EQ(read.reader->SheetCount(), 3) << "every matrix is a sheet, " << compress;
        EXPECT_STREQ(read.reader->SheetName(0), "prices");
        EXPECT_STREQ(read.reader->SheetName(1), "counts");
        EXPECT_STREQ(read.reader->SheetName(2), "temperature9") << "a name of 9 to 12 characters";
        EXPECT_EQ(Shown(*read.reader->Table()), (Grid{{"r:1.5", "r:2"}, {"r:2.5", "r:3"}, {"r:3.5", "r:4"}}))
            << "the first matrix's columns, " << compress;
        READ counts = ReadFileAs(144, path, "COUNTS");
        ASSERT_EQ(counts.raised, 0);
        EXPECT_EQ(Shown(*counts.reader->Table()), (Grid{{"r:1"}, {"r:2"}, {"r:3"}}));
        // One series from each matrix: its first column under its name.
        READ each;
        each.reader.reset(dynamic_cast<ETableRead*>(GetReader(144)));
        UNIT unit("Data Import");
        unit.SetFileName(path.c_str());
        ASSERT_GT(unit.OpenFile(UnitBinary, 144), 0);
        each.reader->SetUnit(&unit);
        each.reader->OnLayoutChange(1);
        ASSERT_TRUE(each.reader->InputInit());
        EXPECT_EQ(Shown(*each.reader->Table()), (Grid{{"t:prices", "t:counts", "t:temperature9"},
                                                      {"r:1.5", "r:1", "r:-0.5"},
                                                      {"r:2.5", "r:2", "r:0.25"},
                                                      {"r:3.5", "r:3", "-"}}));
        each.reader->SetUnit(nullptr);
    }
    std::string level4 = MadeByPython(folder, "level4.mat", "matlab 4 plain");
    READ read = ReadFileAs(144, level4);
    ASSERT_EQ(read.raised, 0);
    EXPECT_FALSE(read.reader->HasSheets()) << "a level-4 file has no sheet list";
    EXPECT_EQ(Shown(*read.reader->Table()), (Grid{{"r:1.5", "r:2"}, {"r:2.5", "r:3"}, {"r:3.5", "r:4"}}));
    MessageRecorder messages;
    EXPECT_EQ(ReadFileAs(144, level4, "prices").raised, 1819) << "a level-4 file has no named matrices";
    EXPECT_EQ(messages.Last(),
              "The file is not in the Matlab format, or not in a form of it that this program "
              "can read.");
}

TEST(StatisticsFiles, ABigEndianMatlabFileReadsAsItsLittleEndianTwin) {
    std::vector<std::tuple<std::string, uint32_t, uint32_t, std::vector<double>>> matrices = {
        {"ab", 2, 2, {1, 2, 3, 4}}, {"longer1", 3, 1, {-1.5, 0, 7e10}}};
    for (bool big : {false, true}) {
        READ read = ReadMatlab(Level5(matrices, big), 1);
        ASSERT_EQ(read.raised, 0) << big;
        EXPECT_EQ(Shown(*read.reader->Table()),
                  (Grid{{"t:ab", "t:longer1"}, {"r:1", "r:-1.5"}, {"r:2", "r:0"}, {"-", "r:70000000000"}}))
            << (big ? "big-endian" : "little-endian");
        READ second = ReadMatlab(Level5(matrices, big), 0, "ab");
        EXPECT_EQ(Shown(*second.reader->Table()), (Grid{{"r:1", "r:3"}, {"r:2", "r:4"}}));
    }
}

TEST(StatisticsFiles, AMatrixNameLongerThanItsFieldIsCut) {
    const std::string name(300, 'n');
    READ read =
        ReadMatlab(Level5({{"ab", 1, 1, {1}}, {name, 2, 1, {5, 6}}}, false), 0, name.substr(0, 255).c_str());
    ASSERT_EQ(read.raised, 0);
    EXPECT_EQ(std::string(read.reader->SheetName(1)), name.substr(0, 255));
    EXPECT_EQ(Shown(*read.reader->Table()), (Grid{{"r:5"}, {"r:6"}}));
}

TEST(StatisticsFiles, DamagedMatlabFilesAreRefused) {
    std::vector<std::tuple<std::string, uint32_t, uint32_t, std::vector<double>>> one = {{"m", 2, 1, {1, 2}}};
    std::string good = Level5(one, false);
    MessageRecorder messages;
    std::string claims = good;
    claims.replace(128 + 8 + 16 + 8, 4, Le32(100000));
    EXPECT_EQ(ReadMatlab(claims, 0).raised, 1851) << "more rows than values";
    std::string past = good;
    past.replace(128 + 4, 4, Le32(0x7FFFFFF0));
    EXPECT_EQ(ReadMatlab(past, 0).raised, 1851) << "an element past the end";
    // Compressed elements: one whose stream is no zlib stream, one whose inflated
    // matrix announces two gigabytes that are not there.
    std::string header = good.substr(0, 128);
    EXPECT_EQ(ReadMatlab(header + Le32(15) + Le32(12) + "not zlib....", 0).raised, 1851);
    std::string announcing = Le32(14) + Le32(0x7FFFFFF0) + std::string(64, '\x01');
    uLongf packedSize = compressBound(announcing.size());
    std::string packed(packedSize, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                       reinterpret_cast<const Bytef*>(announcing.data()), announcing.size()),
              Z_OK);
    packed.resize(packedSize);
    EXPECT_EQ(ReadMatlab(header + Le32(15) + Le32(static_cast<uint32_t>(packed.size())) + packed, 0).raised,
              1851);
    EXPECT_EQ(ReadMatlab(good, 0, "missing").raised, 1819);
    EXPECT_EQ(ReadMatlab(std::string("\x10\x27\x00\x00", 4) + std::string(40, '\0'), 0).raised, 1819)
        << "a level-4 type outside the range";
}

// The cap on what compressed elements inflate to holds for all of them together: an
// element of 16 MB and one that brings the two a byte past the cap (each under the cap of
// a file, and half a megabyte in the file) are refused together, while two of 16 MB are read.
TEST(StatisticsFiles, MatlabCompressedElementsAreCappedTogether) {
    const std::string good = Level5({{"m", 2, 1, {1, 2}}}, false);
    const size_t small = size_t(16) << 20;
    const std::string filler = CompressedFiller(small);
    READ read = ReadMatlab(good + filler + filler, 0);
    ASSERT_EQ(read.raised, 0);
    EXPECT_EQ(Shown(*read.reader->Table()), (Grid{{"r:1"}, {"r:2"}}));
    MessageRecorder messages;
    EXPECT_EQ(ReadMatlab(good + filler + CompressedFiller(InputByteLimit - small + 1), 0).raised, 1851);
    EXPECT_NE(messages.Last().find("its compressed elements inflate past the size a file may have"),
              std::string::npos)
        << messages.Last();
}

// Each size of a MAT-file is refused one past the bytes that hold it: an element one byte
// longer than the file, a matrix of one row more than its values, a matrix's values one
// byte longer than the matrix (in the normal and the small form, and with a second matrix
// behind it, so that the bytes are in the file), and in a level-4 file a name one byte past
// the end and one row more than its values.
TEST(StatisticsFiles, MatlabSizesOnePastTheirBytesAreRefused) {
    const std::string level5 = Level5({{"m", 2, 1, {1, 2}}}, false);
    const std::string level4 =
        Le32(0) + Le32(2) + Le32(1) + Le32(0) + Le32(2) + std::string("m\0", 2) + LeDouble(1) + LeDouble(2);
    // A 1 x 1 matrix whose one int32 value sits in the small form of its tag, which tells
    // its size (4) in its upper half.
    std::string small = Level5({{"s", 1, 1, {0}}}, false);
    small.replace(small.size() - 16, 16, Le16(5) + Le16(4) + Le32(7));
    small.replace(128 + 4, 4, Le32(static_cast<uint32_t>(small.size() - 136)));
    const std::string twoMatrices = level5 + Level5({{"n", 1, 1, {3}}}, false).substr(128);
    const struct {
        const std::string* bytes;
        Grid table;
    } goods[] = {{&level5, {{"r:1"}, {"r:2"}}},
                 {&level4, {{"r:1"}, {"r:2"}}},
                 {&small, {{"r:7"}}},
                 {&twoMatrices, {{"r:1"}, {"r:2"}}}};
    for (const auto& good : goods) {
        READ read = ReadMatlab(*good.bytes, 0);
        ASSERT_EQ(read.raised, 0);
        EXPECT_EQ(Shown(*read.reader->Table()), good.table);
    }
    auto with = [](std::string bytes, size_t at, size_t value) {
        bytes.replace(at, 4, Le32(static_cast<uint32_t>(value)));
        return bytes;
    };
    // The values' tag follows the matrix's tag (8 bytes), flags (16), dimensions (16) and
    // name (8); its size is its second half.
    const size_t valuesSize = 128 + 8 + 16 + 16 + 8 + 4;
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"an element one byte longer than the file", with(level5, 128 + 4, level5.size() - 136 + 1),
         "an element runs past the end of the file"},
        {"a matrix of one row more than its values", with(level5, 128 + 8 + 16 + 8, 3),
         "a matrix claims more values than its element holds"},
        {"a matrix's values one byte longer than the matrix", with(level5, valuesSize, 17),
         "a part of a matrix runs past the matrix"},
        {"the first of two matrices with values one byte longer than it", with(twoMatrices, valuesSize, 17),
         "a part of a matrix runs past the matrix"},
        {"a matrix's small values one byte longer than their tag", with(small, valuesSize - 4, 5 | (5 << 16)),
         "a part of a matrix runs past the matrix"},
        {"a matrix whose values' tag is cut by the matrix's end", with(level5, 128 + 4, 40 + 8 + 4),
         "a part of a matrix runs past the matrix"},
        {"a level-4 name one byte past the end", with(level4, 16, level4.size() - 20 + 1),
         "its name runs past the end"},
        {"a level-4 matrix of one row more than its values", with(level4, 4, 3),
         "a matrix claims more values than its element holds"},
    };
    MessageRecorder messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadMatlab(c.bytes, 0).raised, 1851);
        EXPECT_NE(messages.Last().find(c.message), std::string::npos) << messages.Last();
    }
}
