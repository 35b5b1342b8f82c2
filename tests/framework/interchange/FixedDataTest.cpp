// Free-format, binary and FORTRAN-format data: files made by numpy and Python read with
// the shape the data target gives; our writers' output read back by our readers and by
// numpy, Python and gfortran's own formatting; the direct reads and their errors; the
// FORMAT parser's refusals.
#include "framework/interchange/BinaryBytes.h"
#include "interchange/CopyBinary.h"
#include "interchange/ETableCopy.h"
#include "interchange/Fortran.h"
#include "interchange/FormatKinds.h"
#include "base/Missing.h"
#include "framework/interchange/OutsideTools.h"
#include "framework/interchange/SeriesFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Grid = std::vector<std::vector<std::string>>;

// A file written by the outside tools' script; its path.
std::string Outside(const TempFolder& folder, const std::string& command, const std::string& name) {
    // The script gets a command and the path to write to. If it fails, what it printed goes into
    // the failure, and the path is returned all the same.
    std::string path = folder.File(name);
    std::string printed;
    EXPECT_EQ(
        RunCommand(Python() + " " + Quoted(Tools + "series_outside.py") + " " + command + " " + Quoted(path),
                   &printed),
        0)
        << printed;
    return path;
}

// What the outside tools read from a file, a line per value.
std::vector<std::string> ReadOutside(const std::string& command, const std::string& path,
                                     const std::string& extra = "") {
    // The path is quoted for the shell, but extra is not, so blanks in it would split it into
    // several arguments.
    std::string printed;
    EXPECT_EQ(RunCommand(Python() + " " + Quoted(Tools + "series_outside.py") + " " + command + " " +
                             Quoted(path) + (extra.empty() ? "" : " " + extra),
                         &printed),
              0)
        << printed;
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A reader of a kind over a file imported into a table with a target's shape.
struct IMPORTED {
    std::unique_ptr<ETableRead> reader;
    Table table = NewTable();
    long raised = 0;
};
IMPORTED ImportWithTarget(long kind, const std::string& path, EDataTarget& target,
                          const char* format = nullptr, bool binary = false) {
    // The target and the format have to be set before Import runs. An error raised there is kept
    // in the result and not reported here, so callers check raised themselves.
    IMPORTED imported;
    imported.reader.reset(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(kind))));
    UNIT unit("Data Import");
    unit.SetFileName(path.c_str());
    EXPECT_GT(unit.OpenFile(binary ? UnitBinary : 0, kind), 0);
    imported.reader->SetUnit(&unit);
    imported.reader->SetTarget(&target);
    if (format) imported.reader->ExtraSpecs(const_cast<char*>(format));
    imported.raised = RaisedBy([&] { imported.reader->Import(imported.table.get()); });
    // The unit ends with this function while the reader is handed back, so the reader must let go
    // of it first.
    imported.reader->SetUnit(nullptr);
    return imported;
}

// A writer of a kind writing into a file; the bytes written.
template <typename Work> std::string WrittenToFile(long kind, Work work, const char* format = nullptr) {
    TempFolder folder;
    std::unique_ptr<ETableCopy> writer(dynamic_cast<ETableCopy*>(GetWriter(static_cast<int>(kind))));
    UNIT unit("Data Export");
    unit.SetFileName(folder.File("out").c_str());
    // Of the kinds written here only 142 is binary; the others are opened as text.
    EXPECT_GT(unit.OpenFile(UnitWrite | UnitCreate | (kind == 142 ? UnitBinary : 0), kind), 0);
    writer->SetUnit(&unit);
    if (format) writer->ExtraSpecs(const_cast<char*>(format));
    work(*writer);
    // The work only writes cells. Ending the writer, closing it and closing the unit come in this
    // order before the file is read back, so that nothing still buffered is missed.
    writer->End();
    writer->Close();
    unit.Close();
    return TempFolder::Read(folder.File("out"));
}

// A target that only gives a shape: the number of rows, the number of columns, and one request
// named S for each column. A count of -1 means that the shape is not given.
class ShapeTarget : public RecordingTarget {
  public:
    ShapeTarget(long rows, long columns) {
        observations = rows;
        requested = columns;
        // Without the check, -1 turned into a size_t would ask for an enormous vector.
        requests.assign(static_cast<size_t>(columns > 0 ? columns : 0), "S");
    }
};

} // namespace

TEST(FixedData, AFreeFormatFileTakesItsShapeFromTheTarget) {
    TempFolder folder;
    std::string path = Outside(folder, "free", "free.txt");
    // Nine cells are asked for while the lines hold ten numbers, so taking them one after the
    // other without regard to lines would put 99 into the third row.
    ShapeTarget target(3, 3);
    IMPORTED read = ImportWithTarget(141, path, target);
    ASSERT_EQ(read.raised, 0);
    EXPECT_EQ(Shown(*read.table),
              (Grid{{"r:1", "r:2.5", "r:-3"}, {"r:4", "r:5", "r:6"}, {"r:70", "m", "r:9"}}))
        << "the fourth number of the second line is skipped: each row starts on a new line";
    // Without a shape the longest line sets the width, here four, and the shorter ones end in an
    // empty cell.
    ShapeTarget byLines(-1, -1);
    IMPORTED lines = ImportWithTarget(141, path, byLines);
    EXPECT_EQ(Shown(*lines.table),
              (Grid{{"r:1", "r:2.5", "r:-3", "-"}, {"r:4", "r:5", "r:6", "r:99"}, {"r:70", "m", "r:9", "-"}}))
        << "without a shape each line is a row";
}

TEST(FixedData, FreeFormatWrittenReadsBackHereAndInPython) {
    const double m = missing;
    VectorSource source({SOURCESERIES{"a", Periodic(1, 2000, 1), 1, {1.5, m, -2}, {}, true},
                         SOURCESERIES{"b", Periodic(1, 2000, 1), 1, {10, 20, 30}, {}, true}});
    // Without the date column a line holds just the values of a and b, under their names.
    source.dateColumn = false;
    std::string text = CopiedBytes(141, source);
    EXPECT_EQ(text, "a b\n1.500000 10.000000\nNA 20.000000\n-2.000000 30.000000\n");
    TempFolder folder;
    std::string path = folder.Write("free.txt", text);
    EXPECT_EQ(ReadOutside("read-free", path),
              (std::vector<std::string>{"a", "b", "1.5", "10.0", "NA", "20.0", "-2.0", "30.0"}));
    // Four rows for three observations: the line of names is read as a row too, and its cells stay
    // text.
    ShapeTarget target(4, 2);
    IMPORTED read = ImportWithTarget(141, path, target);
    EXPECT_EQ(Shown(*read.table), (Grid{{"t:a", "t:b"}, {"r:1.5", "r:10"}, {"m", "r:20"}, {"r:-2", "r:30"}}));
    std::string cells = WrittenToFile(141, [](ETableCopy& writer) {
        writer.StartRow(0);
        writer.InsertInteger(0, 0, 7);
        writer.InsertNA(0, 1);
        writer.InsertString(0, 2, "x y");
        writer.EndRow(0);
    });
    // NA leaves 13 of the 15 places free, 6 before it and 7 after. With the blank that separates
    // the cells on either side, this gives 7 and 8 blanks. The string is written without quotes.
    EXPECT_EQ(cells, "7       NA        x y\n") << "a missing cell is NA centred in fifteen places";
}

TEST(FixedData, FreeFormatDirectReadsSayWhatTheyFound) {
    // The reads below share one position in this text, so their order matters. They return 0 for a
    // value, -1 at the end of a line and -2 at the end of the text.
    MemoryInput input("7 2.5 NA x\nthe rest of a line\n(1 3 4\n");
    std::unique_ptr<ETableRead> reader(dynamic_cast<ETableRead*>(GetReader(141)));
    reader->SetUnit(input.Unit());
    ASSERT_TRUE(reader->InputInit());
    long integer = 0;
    double real = 0;
    // Room for 255 characters and the terminator.
    char text[256];
    EXPECT_EQ(reader->NextInteger(&integer), 0);
    EXPECT_EQ(integer, 7);
    MessageRecorder messages;
    // The token is used up although it is refused: the read after it finds NA and not 2.5 again.
    EXPECT_EQ(RaisedBy([&] { reader->NextInteger(&integer); }), 1840) << "2.5 is no integer";
    EXPECT_EQ(messages.Last(), "Expected integer but found 2.5.");
    // NA counts as a successful read that gives a missing value, so the return code alone does not
    // tell whether there is a number.
    EXPECT_EQ(reader->NextReal(&real), 0);
    EXPECT_FALSE(valid(real)) << "NA";
    EXPECT_EQ(RaisedBy([&] { reader->NextReal(&real); }), 1840);
    EXPECT_EQ(messages.Last(), "Expected real number but found x.");
    EXPECT_EQ(reader->NextReal(&real), -1) << "no token left on the line";
    // The reads above do not cross the end of the line on their own; this call moves to the next
    // one.
    reader->InputNextRow();
    // A string takes the whole line, blanks included, and not just one token.
    EXPECT_EQ(reader->NextString(text), 0);
    EXPECT_STREQ(text, "the rest of a line");
    COMPLEX complex{};
    // No InputNextRow is needed here: the string has used up its line, and this read goes on with
    // the third. The full stop in the message below belongs to the sentence and not to the token.
    EXPECT_EQ(RaisedBy([&] { reader->NextComplex(&complex); }), 1840);
    EXPECT_EQ(messages.Last(), "Expected real part but found (1.");
    // Only the token "(1" was used up by the failed read, so 3 and 4 are left for the two parts.
    EXPECT_EQ(reader->NextComplex(&complex), 0);
    EXPECT_EQ(complex.real, 3);
    EXPECT_EQ(complex.imaginary, 4);
    reader->InputNextRow();
    EXPECT_EQ(reader->NextReal(&real), -2) << "the end of the text";
}

TEST(FixedData, ABinaryFileTakesItsShapeFromTheTarget) {
    TempFolder folder;
    std::string path = Outside(folder, "binary", "values.bin");
    // The file is a plain run of numbers, from 1.5 to 15 in steps of 1.5. The target's five rows
    // and two columns alone decide how they are laid out, row after row.
    ShapeTarget target(5, 2);
    IMPORTED read = ImportWithTarget(142, path, target, nullptr, true);
    ASSERT_EQ(read.raised, 0);
    EXPECT_EQ(
        Shown(*read.table),
        (Grid{{"r:1.5", "r:3"}, {"r:4.5", "r:6"}, {"r:7.5", "r:9"}, {"r:10.5", "r:12"}, {"r:13.5", "r:15"}}));
}

TEST(FixedData, BinaryWrittenHoldsOnlyNumbersAndReadsBack) {
    std::string bytes = WrittenToFile(142, [](ETableCopy& writer) {
        writer.Begin(2, 3);
        writer.StartRow(0);
        for (long c = 0; c < 3; ++c)
            writer.Header(c, "title", CopyTextColumn, 10, nullptr);
        writer.EndRow(0);
        writer.StartRow(1);
        writer.InsertInteger(1, 0, 42);
        writer.InsertReal(1, 1, 2.5, "2.50");
        writer.InsertNA(1, 2);
        writer.InsertString(1, 3, "text");
        writer.EndRow(1);
    });
    // Three cells of eight bytes each are left: the integer 42, the real 2.5 and the missing
    // value. The text "2.50" given along with the real is not written either.
    ASSERT_EQ(bytes.size(), 24u) << "the header row and the text write nothing";
    TempFolder folder;
    std::string path = folder.Write("out.bin", bytes);
    std::vector<std::string> numpy = ReadOutside("read-binary", path);
    // The first value is not compared: the script reads doubles, and the first eight bytes are an
    // integer.
    ASSERT_EQ(numpy.size(), 3u);
    EXPECT_EQ(numpy[1], "2.5");
    EXPECT_EQ(numpy[2], "NA");
    std::unique_ptr<ETableRead> reader(dynamic_cast<ETableRead*>(GetReader(142)));
    MemoryInput input(bytes);
    reader->SetUnit(input.Unit());
    ASSERT_TRUE(reader->InputInit());
    // The file does not say what it holds, so the reads must ask for the types in the order in
    // which they were written.
    long integer = 0;
    double real = 0;
    EXPECT_EQ(reader->NextInteger(&integer), 0);
    EXPECT_EQ(integer, 42) << "an integer's eight bytes read back as that integer";
    EXPECT_EQ(reader->NextReal(&real), 0);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(reader->NextReal(&real), 0);
    EXPECT_FALSE(valid(real));
    // The 24 bytes are used up, and a further read reports the end of the data instead of raising
    // an error.
    EXPECT_EQ(reader->NextReal(&real), -2);
    // Read as a table, the integer's bytes are a double: the format carries no types.
    IMPORTED table = ImportWithTarget(142, path, *std::make_unique<ShapeTarget>(1, 3), nullptr, true);
    SPRDCELL cell;
    ASSERT_TRUE(table.table->RetrieveCell(0, 0, &cell));
    // The bits of the integer 42 taken as a double are a tiny number of about 2e-322.
    EXPECT_NE(cell.value.real, 42.0);
}

TEST(FixedData, BinaryStringsAreCountedAndBounded) {
    // A string is stored as a count in two bytes, followed by that many characters without a
    // terminator. The lengths stand around the border: 255 is the longest that fits the buffer
    // below, 256 the first that does not.
    std::string bytes =
        Le16(5) + "hello" + Le16(255) + std::string(255, 'x') + Le16(256) + std::string(256, 'y');
    std::unique_ptr<ETableRead> reader(dynamic_cast<ETableRead*>(GetReader(142)));
    MemoryInput input(bytes);
    reader->SetUnit(input.Unit());
    ASSERT_TRUE(reader->InputInit());
    char text[256];
    EXPECT_EQ(reader->NextString(text), 0);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(reader->NextString(text), 0);
    // The longest string fills the buffer to its last byte, with the terminator in the 256th
    // place.
    EXPECT_EQ(std::string(text), std::string(255, 'x'));
    MessageRecorder messages;
    EXPECT_EQ(RaisedBy([&] { reader->NextString(text); }), 1842) << "256 bytes and a terminator do not fit";
}

TEST(FixedData, FortranFormatsWriteAndReadTheirFields) {
    // In the second case the format is used up after two values, so the third starts a new line,
    // and a 1X with nothing after it leaves no blank at the end. E12.4 writes one digit before the
    // point and a small e, as printf does. A missing value is NA centred in its field, and the
    // blanks after it are not written at the end of the line.
    struct Case {
        const char* format;
        std::vector<double> values;
        const char* written;
    } cases[] = {
        {"(I5,F8.2)", {42, 3.14159}, "   42    3.14\n"},
        {"(2(F6.1,1X))", {1, 2, 3}, "   1.0    2.0\n   3.0\n"},
        {"(I3,2X,'|',F5.1/I3)", {7, 2.5, -12}, "  7  |  2.5\30-12\n"},
        {"(E12.4)", {12345.678}, "  1.2346e+04\n"},
        {"(i4, f6.2)", {-5, missing}, "  -5  NA\n"},
    };
    for (const Case& c : cases) {
        std::string text = WrittenToFile(
            143,
            [&](ETableCopy& writer) {
                writer.StartRow(1);
                for (size_t i = 0; i < c.values.size(); ++i)
                    writer.InsertReal(1, static_cast<long>(i), c.values[i], nullptr);
                writer.EndRow(1);
            },
            c.format);
        std::string expected = c.written;
        // The byte \30 in the table stands for the line end that the slash makes inside one row:
        // after "  7  |  2.5" the I3 field follows on a line of its own.
        for (char& ch : expected)
            if (ch == '\30') ch = '\n';
        EXPECT_EQ(text, expected) << c.format;
    }
}

// A whole number read as an integer must fit one: past a long's range it is refused as
// no integer, by the free-format and the FORTRAN direct reads alike, while the largest
// and the smallest long are read exactly.
TEST(FixedData, DirectReadsRefuseAnIntegerPastTheirRange) {
    // The borders are close: 9999999999999999999 has as many digits as the largest long,
    // 9223372036854775807, and the I20 cases are off by one at either end. In the E and F cases
    // the value is a whole number written as a real, which has to be checked as well.
    const struct {
        long kind;
        const char* format; // null for none
        const char* text;
    } cases[] = {
        {141, nullptr, "99999999999999999999999\n"},     {141, nullptr, "-99999999999999999999999\n"},
        {141, nullptr, "9999999999999999999\n"},         {143, "(E10.3)", " 1.000E+23\n"},
        {143, "(F25.0)", "-99999999999999999999999.\n"}, {143, "(I20)", " 9223372036854775808\n"},
        {143, "(I20)", "-9223372036854775809\n"},        {143, "(I20)", "+9223372036854775808\n"},
    };
    MessageRecorder messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryInput input(c.text);
        std::unique_ptr<ETableRead> reader(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(c.kind))));
        reader->SetUnit(input.Unit());
        // The format has to be known before InputInit; the free-format reader gets none.
        if (c.format) reader->ExtraSpecs(const_cast<char*>(c.format));
        ASSERT_TRUE(reader->InputInit());
        long integer = 0;
        EXPECT_EQ(RaisedBy([&] { reader->NextInteger(&integer); }), 1840);
        EXPECT_EQ(messages.Last().rfind("Expected integer but found ", 0), 0u) << messages.Last();
    }
    // A double cannot hold 9223372036854775807 and would round it up by one, so the I20 cases pass
    // only if the digits are not read through a double. BZ makes the blank inside "12 3" a zero,
    // which gives 1203. F7.2 without a point takes the last two digits as decimals, so 12300 is
    // 123.
    const struct {
        const char* format;
        const char* text;
        long value;
    } fitting[] = {
        {"(F20.0)", "1000000000000000000\n", 1000000000000000000L},
        {"(I20)", " 9223372036854775807\n", LONG_MAX},
        {"(I20)", "-9223372036854775808\n", LONG_MIN},
        {"(I20)", "+9223372036854775807\n", LONG_MAX},
        {"(BZ,I6)", "  12 3\n", 1203},
        // Implied decimals apply to a run of digits read as an integer too.
        {"(F7.2)", "  12300\n", 123},
        {"(F7.2)", " -12300\n", -123},
    };
    for (const auto& f : fitting) {
        SCOPED_TRACE(f.text);
        MemoryInput input(f.text);
        std::unique_ptr<ETableRead> reader(dynamic_cast<ETableRead*>(GetReader(143)));
        reader->SetUnit(input.Unit());
        reader->ExtraSpecs(const_cast<char*>(f.format));
        ASSERT_TRUE(reader->InputInit());
        long integer = 0;
        EXPECT_EQ(reader->NextInteger(&integer), 0);
        EXPECT_EQ(integer, f.value);
    }
}

TEST(FixedData, FortranFieldsReadByTheirWidthsAndBlankRules) {
    // A point in the field goes before the decimals of the format: "123" in F5.2 is 1.23, while
    // "1.5 " in F4.1 stays 1.5. BZ reads the blanks after and between digits as zeros, so "1 2  "
    // is 10200; under BN the same field is no number. A field of blanks is 0.
    struct Case {
        const char* format;
        const char* text;
        long columns;
        Grid expected;
    } cases[] = {
        {"(I5,F8.2)", "   42    3.14\n", 2, {{"r:42", "r:3.14"}}},
        {"(F5.2)", "  123\n", 1, {{"r:1.23"}}},
        {"(BZ,I5)", "1 2  \n", 1, {{"r:10200"}}},
        {"(BN,I5)", "1 2  \n", 1, {{"t:1 2"}}},
        {"(F5.1)", "     \n", 1, {{"r:0"}}},
        {"(I2,3X,I2)", "12abc34\n56xyz78\n", 2, {{"r:12", "r:34"}, {"r:56", "r:78"}}},
        {"(A4,I3)", "name 12\nlongname\n", 2, {{"t:name", "r:12"}, {"t:long", "t:nam"}}},
        {"(2F4.1)", "1.5 2.5 \n3.5 4.5 \n", 2, {{"r:1.5", "r:2.5"}, {"r:3.5", "r:4.5"}}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::string path = folder.Write("fixed.txt", c.text);
        // Only the columns are given; the number of rows comes from the lines of the file.
        ShapeTarget target(-1, c.columns);
        IMPORTED read = ImportWithTarget(143, path, target, c.format);
        ASSERT_EQ(read.raised, 0) << c.format;
        // A field that is no number becomes a text cell and raises nothing, as "nam" in an I3
        // field, whereas the direct reads above raise 1840.
        EXPECT_EQ(Shown(*read.table), c.expected) << c.format;
    }
}

TEST(FixedData, AFortranFileFromPythonAndOurOutputInPython) {
    TempFolder folder;
    std::string path = Outside(folder, "fortran", "fixed.txt");
    ShapeTarget target(3, 2);
    IMPORTED read = ImportWithTarget(143, path, target, "(I5,F8.2)");
    EXPECT_EQ(Shown(*read.table), (Grid{{"r:42", "r:3.14"}, {"r:-7", "r:0.5"}, {"r:12345", "r:-99.99"}}));
    std::string text = WrittenToFile(
        143,
        [](ETableCopy& writer) {
            // The value 3.14159 is rounded by F8.2, so the file can match Python's, which reads
            // back as 3.14.
            const double rows[3][2] = {{42, 3.14159}, {-7, 0.5}, {12345, -99.99}};
            for (long r = 0; r < 3; ++r) {
                writer.StartRow(r);
                writer.InsertInteger(r, 0, static_cast<long>(rows[r][0]));
                writer.InsertReal(r, 1, rows[r][1], nullptr);
                writer.EndRow(r);
            }
        },
        "(I5,F8.2)");
    std::string ours = folder.Write("ours.txt", text);
    // The widths 5 and 8 are those of I5 and F8.2, given to the script so that it can cut the
    // lines.
    EXPECT_EQ(ReadOutside("read-fixed", ours, "5,8"),
              (std::vector<std::string>{"42.0", "3.14", "-7.0", "0.5", "12345.0", "-99.99"}));
    EXPECT_EQ(text, TempFolder::Read(path)) << "the same bytes as Python's %5d%8.2f";
}

TEST(FixedData, GfortranWritesTheSameBytes) {
    // The text 2HOK takes the two characters after the H as they are, and the slash starts a
    // second line, so one row of five values fills two lines. The format is pasted between
    // apostrophes in the program below, so it must not hold one itself.
    const char* format = "(I5,F8.2,1X,A4,2HOK/I3,3X,F6.3)";
    TempFolder folder;
    std::string program = folder.Write("p.f90", std::string("program p\n  write (*, '") + format +
                                                    "') 42, 3.14159, 'name', -7, 0.125\nend program p\n");
    std::string printed;
    // The compiler puts its program into the current folder, hence the change into the temporary
    // one. Without gfortran there is nothing to compare with, so the test stops here.
    ASSERT_EQ(RunCommand("cd " + Quoted(folder.Path()) + " && gfortran -o p p.f90 && ./p", &printed), 0)
        << "gfortran is needed: " << printed;
    std::string ours = WrittenToFile(
        143,
        [](ETableCopy& writer) {
            writer.StartRow(0);
            writer.InsertInteger(0, 0, 42);
            writer.InsertReal(0, 1, 3.14159, nullptr);
            writer.InsertString(0, 2, "name");
            writer.InsertInteger(0, 3, -7);
            writer.InsertReal(0, 4, 0.125, nullptr);
            writer.EndRow(0);
        },
        format);
    EXPECT_EQ(ours, printed);
}

TEST(FixedData, FortranFormatsThatAreNoneAreRefused) {
    // The numbers sort the faults: 1826 for parentheses, 1822 for a format without a data field,
    // 1824 for a counted text longer than what is left, 102 for an open quote and 1825 for what
    // cannot be read as a field, such as a missing or too large width or more decimals than
    // places. In "(5Habc)" only four characters follow the H.
    struct Case {
        const char* format;
        long error;
        const char* message; // or null
    } cases[] = {
        {"(A3", 1826, "The FORTRAN format does not end with its closing parenthesis."},
        {"(I3))", 1826, nullptr},
        {"(I3)I2", 1826, nullptr},
        {"(3X)", 1822, "The FORTRAN format has no field for data (E, D, F, G, I or A)."},
        {"()", 1822, nullptr},
        {"(5Habc)", 1824,
         "A text field of the FORTRAN format is 5 characters long, which does not fit the format."},
        {"('abc)", 102, "The text has no closing '."},
        {"(I)", 1825, "The FORTRAN format cannot be read from here on: I)"},
        {"(F5)", 1825, nullptr},
        {"(F3.5)", 1825, nullptr},
        {"(I300)", 1825, nullptr},
        {"(BQ,I2)", 1825, nullptr},
        {"(I2,Q5)", 1825, nullptr},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the message of one case from being taken for that of
        // the next.
        MessageRecorder messages;
        Fortran fortran;
        EXPECT_EQ(RaisedBy([&] { fortran.ParseFormat(c.format); }), c.error) << c.format;
        if (c.message) {
            EXPECT_EQ(messages.Last(), c.message) << c.format;
        }
    }
    // A format whose reverted part holds no field, and one that repeats endlessly.
    for (const char* endless : {"(I2,2(1X))", "(I2,9999(9999(1X)))"}) {
        MessageRecorder messages;
        long raised = RaisedBy([&] {
            WrittenToFile(
                143,
                [](ETableCopy& writer) {
                    writer.StartRow(0);
                    // Two values are needed, because one would be satisfied by I2 and the group
                    // would never be asked for a field.
                    writer.InsertInteger(0, 0, 1);
                    writer.InsertInteger(0, 1, 2);
                    writer.EndRow(0);
                },
                endless);
        });
        EXPECT_TRUE(raised == 1822 || raised == 1825) << endless << " raised " << raised;
    }
    MessageRecorder messages;
    // A number field refuses a string as soon as it is inserted, so the row is not ended here.
    EXPECT_EQ(RaisedBy([] {
                  WrittenToFile(
                      143,
                      [](ETableCopy& writer) {
                          writer.StartRow(0);
                          writer.InsertString(0, 0, "text");
                      },
                      "(I3)");
              }),
              1823);
    EXPECT_EQ(messages.Last(), "The FORTRAN field I cannot hold a STRING.");
}
