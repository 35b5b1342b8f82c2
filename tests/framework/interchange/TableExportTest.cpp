// A report table through the table writers: the writer of each kind driven from the
// headers and cells, and a failed export that leaves the old file whole.
#include "base/Errors.h"
#include "base/FormatEngine.h"
#include "base/Missing.h"
#include "support/FileSizeLimit.h"
#include "framework/interchange/InterchangeFixture.h"
#include "interchange/CopyDelimited.h"
#include "interchange/TableExport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

TEST(TableExport, DrivesTheWriterOfTheKind) {
    Table table = NewTable();
    table->SetBorder(0, 4, 'N', "Name", SprdCentred);
    table->SetBorder(2, 4, '0', "Rtg", SprdCentred);
    table->ReplaceCell(0, 0, SprdLeft | SprdNotExported, "Ann");
    table->ReplaceCell(0, 2, SprdRight, 1500L);
    table->ReplaceCell(1, 1, SprdRight, 2.5);
    table->FloatingFormatColsSet(1, 1, "%.1lf");
    CapturedOutput dif;
    ASSERT_TRUE(ExportTable(*table, 124, dif.Unit()));
    EXPECT_NE(dif.Text().find("VECTORS\n0,3\n"), std::string::npos);
    EXPECT_NE(dif.Text().find("TUPLES\n0,3\n"), std::string::npos) << "Begin(rows + 1, cols)";
    CapturedOutput csv;
    ASSERT_TRUE(ExportTable(*table, 122, csv.Unit()));
    EXPECT_EQ(csv.Text(), "\"Name\",\"\",\"Rtg\"\n\"Ann\",\"\",1500\n\"\",2.5,\"\"\n")
        << "the not-exported flag is not consulted here";
    CapturedOutput free;
    ASSERT_TRUE(ExportTable(*table, 141, free.Unit()));
    EXPECT_EQ(free.Text(), "Name\t\tRtg\nAnn\t\t1500\n\t2.5\n") << "free format is written as tab-delimited";
    CapturedOutput none;
    EXPECT_FALSE(ExportTable(*table, 132, none.Unit()));
    EXPECT_EQ(none.Text(), "");
}

namespace {

// A real through the engine's general formatting, as a report shows it: the text every
// number of a table is written with, trailing blanks left off.
std::string EngineText(const char* format, double value) {
    char text[SprdTextSize];
    FmtArgList<double> typed(value);
    fmtStringTemplateArgs(text, sizeof text, format, typed.list, 1);
    std::string shown = text;
    return shown.substr(0, shown.find_last_not_of(' ') + 1);
}

std::vector<std::string> CsvLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// Each real is written as the engine formats it with its cell's format, whatever path
// the writer takes to the digits: halves that round to even, values just below a half,
// negative zeros, widths, fixed point beyond the digits a double holds, other notations.
TEST(TableExport, WritesEveryRealAsTheEngineFormatsIt) {
    const char* formats[] = {"%lf",    "%.0lf", "%.1lf",  "%.2lf",   "%.3lf",   "%6.2lf", "%10.4lf",
                             "%8.0lf", "%12lf", "%.9lf",  "%.15lf",  "%.17lf",  "%lg",    "%7lg",
                             "%6.2lg", "%e",    "%+.2lf", "%08.3lf", "%-8.2lf", "%.2f",   "%3.1lf"};
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             0.125,
                             0.375,
                             2.675,
                             1.005,
                             -0.001,
                             -0.005,
                             -0.0049,
                             99.995,
                             123456.785,
                             1.0 / 3.0,
                             -2.0 / 3.0,
                             1e-7,
                             -12.345,
                             1234567.0,
                             4503599627370495.5,
                             1e14 + 0.5,
                             1e15,
                             -1e15,
                             1e20,
                             9007199254740993.0,
                             -40.0,
                             1e-300,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             missing};
    Table table = NewTable();
    std::vector<std::string> expected;
    long row = 0;
    for (const char* format : formats) {
        for (double value : values) {
            table->ReplaceCell(row, 0, SprdRight, value);
            table->FloatingFormatCellSet(row, 0, format);
            expected.push_back(EngineText(format, value));
            ++row;
        }
    }
    CapturedOutput csv;
    ASSERT_TRUE(ExportTable(*table, 122, csv.Unit()));
    std::vector<std::string> lines = CsvLines(csv.Text());
    ASSERT_EQ(lines.size(), expected.size() + 1) << "the heading row and one line per value";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i + 1], expected[i])
            << formats[i / std::size(values)] << " of " << values[i % std::size(values)];
}

// Decorations go around the text the value is shown with; texts are written as stored.
TEST(TableExport, WritesDecoratedNumbersAndTextsAsTheTableShowsThem) {
    struct Case {
        long flags;
        double real;
        const char* text; // a text cell when set
        const char* written;
    } cases[] = {
        {SprdRight | SprdParentheses, 2.5, nullptr, "(2.50)"},
        {SprdRight | SprdBrackets | SprdTwoStars, -0.004, nullptr, "[-0.00]**"},
        {SprdDecimal | SprdOneStar, 1234.5678, nullptr, "1234.57*"},
        {SprdRight | SprdThreeStars, 0.0, nullptr, "0.00***"},
        {SprdLeft, 0.0, "Smith, John", "\"Smith, John\""},
        {SprdLeft | SprdParentheses, 0.0, "bye", "\"(bye)\""},
        {SprdDecimal, 0.0, "say \"draw\"  ", "\"say \"\"draw\"\"\""},
        {SprdLeft | SprdOneStar, 0.0, "", "\"\""},
    };
    Table table = NewTable();
    long row = 0;
    for (const Case& c : cases) {
        if (c.text)
            table->ReplaceCell(row, 0, c.flags, c.text);
        else
            table->ReplaceCell(row, 0, c.flags, c.real);
        ++row;
    }
    table->FloatingFormatColsSet(0, 0, "%.2lf");
    CapturedOutput csv;
    ASSERT_TRUE(ExportTable(*table, 122, csv.Unit()));
    std::vector<std::string> lines = CsvLines(csv.Text());
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[i + 1], cases[i].written) << i;
}

// Rows go out in the order the table shows them after a sort and an inserted row, each
// row's cells in column order, and an integer beyond a double's 53 bits keeps its digits.
TEST(TableExport, WritesRowsInTheOrderTheTableShowsThem) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, SprdLeft, "Ann");
    table->ReplaceCell(0, 1, SprdRight, 1.5);
    table->ReplaceCell(1, 0, SprdLeft, "Bob");
    table->ReplaceCell(1, 1, SprdRight, 3.0);
    table->ReplaceCell(1, 2, SprdRight, 9007199254740993L);
    table->ReplaceCell(2, 0, SprdLeft, "Cid");
    table->ReplaceCell(2, 1, SprdRight, 2.0);
    table->FloatingFormatColsSet(1, 1, "%.1lf");
    table->SortOn(1, -1, SprdLastIndex);
    table->InsertRows(1, 1);
    CapturedOutput csv;
    ASSERT_TRUE(ExportTable(*table, 122, csv.Unit()));
    EXPECT_EQ(csv.Text(), "\"\",\"\",\"\"\n\"Ann\",1.5,\"\"\n\"\",\"\",\"\"\n"
                          "\"Cid\",2.0,\"\"\n\"Bob\",3.0,9007199254740993\n");
}

namespace {

// Hands each cell on to a comma-delimited writer one insert at a time, so that an
// export through it takes the cell-by-cell path where the writer alone takes rows.
class CellByCell : public ETableCopy {
  public:
    explicit CellByCell(CopyCSV& csv) : inner(csv) {}
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void StartRow(long row) override { inner.StartRow(row); }
    void EndRow(long row) override { inner.EndRow(row); }
    void End() override { inner.End(); }
    void InsertString(long row, long column, const char* text) override {
        inner.InsertString(row, column, text);
    }
    void InsertReal(long row, long column, double value, const char* text) override {
        inner.InsertReal(row, column, value, text);
    }
    void InsertInteger(long row, long column, long value) override {
        inner.InsertInteger(row, column, value);
    }
    void InsertBlank(long row, long column) override { inner.InsertBlank(row, column); }

  private:
    CopyCSV& inner;
};

// A table of random cells of every kind: texts made of the bytes quoting turns on
// (quotes, line ends, commas, blanks at the end, no-break spaces) at every position
// of an eight-byte word, integers to both ends of their range, reals in fixed-point
// and other formats, missing, empty, decorated cells.
Table RandomCells(unsigned seed) {
    std::mt19937 random(seed);
    const char* pieces[] = {"a", "Zz", "\"", "\r",       "\n",       "\r\n",
                            ",", " ",  "\t", "\xC2\xA0", "\xC5\x81", "12345678"};
    const char* formats[] = {"%.1lf", "%.2lf", "%lf", "%8.2lf", "%lg", "%+.2lf", "%.0lf", "%e"};
    const long decorations[] = {0, 0, 0, SprdParentheses, SprdBrackets | SprdTwoStars, SprdOneStar};
    const long integers[] = {0, -1, 7, 1500, 12000345, LONG_MAX, LONG_MIN, 9007199254740993L};
    Table table = NewTable();
    for (long r = 0; r < 300; ++r) {
        for (long c = 0; c < 7; ++c) {
            long flags = SprdLeft | decorations[random() % std::size(decorations)];
            switch (random() % 6) {
            case 0: {
                std::string text;
                for (auto n = random() % 40; n > 0; --n)
                    text += pieces[random() % std::size(pieces)];
                table->ReplaceCell(r, c, flags, text.substr(0, SprdTextSize - 1).c_str());
                break;
            }
            case 1:
                table->ReplaceCell(r, c, flags,
                                   integers[random() % std::size(integers)] / (1L << (random() % 40)));
                break;
            case 2:
            case 3:
                table->ReplaceCell(r, c, flags,
                                   (static_cast<double>(random() % 2000001) - 1e6) /
                                       static_cast<double>(1 + random() % 1000));
                table->FloatingFormatCellSet(r, c, formats[random() % std::size(formats)]);
                break;
            case 4:
                table->ReplaceCell(r, c, flags, random() % 2 ? missing : 0.5);
                break;
            default:
                if (random() % 2) table->ReplaceCellZ(r, c, flags, SprdEmpty);
                break;
            }
        }
    }
    return table;
}

} // namespace

// The comma-delimited writer takes a table's rows whole, straight from the stored cells;
// what it writes is what the same cells inserted one at a time write, for a whole table
// and for a block that starts inside it.
TEST(TableExport, ARowAtATimeWritesWhatCellByCellWrites) {
    struct Block {
        long firstRow, rows, firstColumn, columns;
    } blocks[] = {{0, 300, 0, 7}, {17, 40, 2, 3}, {290, 20, 5, 4}};
    for (unsigned seed : {1u, 2u, 3u}) {
        Table table = RandomCells(seed);
        for (const Block& b : blocks) {
            CopyCSV rows, cells;
            CellByCell oneByOne(cells);
            CapturedOutput byRow, byCell;
            rows.SetUnit(byRow.Unit());
            cells.SetUnit(byCell.Unit());
            ExportTableRows(*table, rows, b.firstRow, b.rows, b.firstColumn, b.columns, 1, 0);
            rows.End();
            ExportTableRows(*table, oneByOne, b.firstRow, b.rows, b.firstColumn, b.columns, 1, 0);
            oneByOne.End();
            EXPECT_FALSE(byRow.Text().empty());
            EXPECT_EQ(byRow.Text(), byCell.Text()) << "seed " << seed << ", block from row " << b.firstRow;
        }
    }
}

namespace {

// Line procedure that writes the lines it is given and then refuses them, as an output
// cancelled part way does.
LOGICAL WriteThenRefuse(long message, void* info, char* text) {
    StandardFileOutput(message, info, text);
    return message == OutputLine ? FALSE : TRUE;
}

std::vector<std::string> shown;
void Record(const char* text) {
    shown.emplace_back(text);
}

} // namespace

TEST(TableExport, AFailedExportKeepsTheOldFile) {
    errorOpenFile(ErrorMessageFileName);
    errorSetFunction(Record);
    TempFolder folder;
    std::string path = folder.Write("standings.csv", "old standings\n");
    Table table = NewTable();
    for (long r = 0; r < 20; ++r)
        table->ReplaceCell(r, 0, 0, r);

    UNIT unit("EXPORT");
    unit.SetFileName(path.c_str());
    ASSERT_EQ(unit.OpenFile(UnitWrite | UnitCreate, 122), 3);
    unit.SetIOProc(IOTextOutput, WriteThenRefuse, nullptr);
    long raised = 0;
    try {
        ExportTable(*table, 122, &unit);
    } catch (int code) {
        raised = code;
    }
    EXPECT_EQ(raised, 1506);
    unit.Close();
    EXPECT_EQ(TempFolder::Read(path), "old standings\n");

    // A disk that fills up: the write fails, the old file stays and the user is told.
    UNIT full("EXPORT2");
    full.SetFileName(path.c_str());
    full.OpenFile(UnitWrite | UnitCreate, 122);
    raised = 0;
    shown.clear();
    {
        FileSizeLimit limit(64);
        try {
            for (long r = 20; r < 2000; ++r)
                table->ReplaceCell(r, 0, 0, r);
            ExportTable(*table, 122, &full);
        } catch (int code) {
            raised = code;
        }
    }
    EXPECT_EQ(raised, 1808);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("could not be written"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(path), "old standings\n");
    errorSetFunction(nullptr);
}
