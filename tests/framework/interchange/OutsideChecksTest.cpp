// What other programs make of the files: Python's csv module splits delimited text as
// the delimited reader does, LibreOffice reads our CSV, DIF and XML spreadsheet back
// to the same cells, xmllint accepts the XML, pdflatex compiles the LaTeX, and an
// HTML5 parser finds every text as text. The programs are installed by setup.sh.
#include "interchange/CopyHTML.h"
#include "interchange/DataPRN.h"
#include "base/Missing.h"
#include "framework/interchange/OutsideTools.h"
#include "framework/interchange/WritersFixture.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The script's printed rows come back through ParseRows. The encoding and delimiter go to the
// shell unquoted, so they must be plain words: a tab is passed as "tab", not as the character. A
// failed run is recorded here but does not stop the test, so callers check the row count before
// they index into the result.
Rows PythonCsv(const std::string& path, const std::string& encoding, const std::string& delimiter) {
    std::string printed;
    int status = RunCommand(Python() + " " + Quoted(Tools + "csv_cells.py") + " " + Quoted(path) + " " +
                                encoding + " " + delimiter,
                            &printed);
    EXPECT_EQ(status, 0) << printed;
    return ParseRows(printed);
}

// A function that returns a value cannot use ASSERT, so a failed open or import is only recorded,
// and the table comes back in whatever state the reader left it. The unit must be open before the
// reader is given it and stay open until Import is done.
Table ReadFile(long kind, const std::string& path) {
    Table table = NewTable();
    UNIT unit("Data Import");
    unit.SetFileName(path.c_str());
    EXPECT_GT(unit.OpenFile(0, kind), 0) << path;
    DataPRN reader(kind);
    reader.SetUnit(&unit);
    EXPECT_TRUE(reader.Import(table.get())) << path;
    unit.Close();
    return table;
}

// Both "\r\n" and a lone "\r" become one "\n", so "a\r\nb\rc" gives "a\nb\nc".
std::string LineEndsAsLF(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Steps over the second half of a "\r\n" pair, which would otherwise be copied too and
            // make one line end into two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// As the writers trim a text: spaces, tabs and no-break spaces at its end.
std::string WithoutTrailingBlanks(std::string text) {
    // Each pass takes off one blank, so mixed kinds go in any order. The no-break space is two
    // bytes in UTF-8 and has to go as a pair, since removing only its last byte would leave a
    // broken character.
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        else if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\xC2\xA0") == 0)
            text.resize(text.size() - 2);
        else
            return text;
    }
}

// As tab-delimited text writes a tab inside a text: a blank.
std::string TabsAsBlanks(std::string text) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

// An empty field counts as blank, because the search finds nothing in it. A line end does not
// count as blank.
bool Blank(const std::string& field) {
    return field.find_first_not_of(" \t") == std::string::npos;
}

// Our cell against Python's field: the same text, the same number, a missing value
// for an NA spelling, nothing for an empty field.
void ExpectAgreement(const SPREADREPORT& table, const Rows& python, const std::string& file) {
    long rows = 0, cols = 0;
    // The bounds come back through the two references. The table may end before Python's rows do,
    // as it can when the last lines are blank, but it may not hold rows that Python never saw.
    table.GetContentBounds(rows, cols);
    EXPECT_LE(rows, static_cast<long>(python.size())) << file;
    for (size_t r = 0; r < python.size(); ++r) {
        // Runs to the longer of Python's row and the table's width, so a cell that only one side
        // has is still compared. Past the end of Python's row the field counts as empty.
        for (size_t c = 0; c < python[r].size() || c < static_cast<size_t>(cols); ++c) {
            std::string field = c < python[r].size() ? LineEndsAsLF(python[r][c]) : "";
            std::string ours = Shown(table, static_cast<long>(r), static_cast<long>(c));
            std::string where = file + " at " + std::to_string(r) + "," + std::to_string(c) + ": " + field;
            // The prefix that Shown puts before a cell's content selects the comparison: "t:" for
            // text, "r:" for a real and "m" for a missing value. Any other result passes only
            // where Python's field is blank.
            if (ours.rfind("t:", 0) == 0) {
                EXPECT_EQ(ours.substr(2), field) << where;
            } else if (ours.rfind("r:", 0) == 0) {
                SPRDCELL cell;
                table.RetrieveCell(static_cast<long>(r), static_cast<long>(c), &cell);
                // Compares the stored double itself, not the digits in ours, and without a
                // tolerance: the reader must arrive at exactly the value strtod gives for the same
                // field.
                EXPECT_EQ(cell.value.real, std::strtod(field.c_str(), nullptr)) << where;
            } else if (ours == "m") {
                EXPECT_EQ(field, "NA") << where;
            } else {
                EXPECT_TRUE(Blank(field)) << where << " read as " << ours;
            }
        }
    }
}

} // namespace

// A script makes the fixture files and LibreOffice adds two more from one of them. Each of the six
// is then split twice, by Python and by our reader, and the two results are compared cell for
// cell.
TEST(OutsideChecks, DelimitedTextSplitsAsPythonsCsvModule) {
    TempFolder folder;
    std::string printed;
    ASSERT_EQ(RunCommand(Python() + " " + Quoted(Tools + "csv_fixtures.py") + " " + Quoted(folder.Path()),
                         &printed),
              0)
        << printed;
    // The same file is converted twice, once with commas (44) and once with tabs (9) between the
    // fields. The results come back in the order of the jobs, which the two references below
    // depend on.
    std::vector<std::string> converted =
        LibreOfficeCsv(folder, {{folder.File("minimal.csv"), "CSV:44,34,76,1", 44},
                                {folder.File("minimal.csv"), "CSV:44,34,76,1", 9}});
    const std::string& commas = converted[0];
    const std::string& tabs = converted[1];
    struct Case {
        std::string path;
        long kind;
        // Only Python is told the encoding. ReadFile passes just the kind and the path, so our
        // reader has to recognise UTF-8, a byte order mark or Windows-1252 from the bytes.
        std::string encoding, delimiter;
    } cases[] = {
        {folder.File("minimal.csv"), 122, "utf-8", ","},
        {folder.File("all.csv"), 122, "utf-8-sig", ","},
        {folder.File("tabs.tsv"), 123, "utf-8", "tab"},
        {folder.File("windows.csv"), 122, "cp1252", ","},
        {commas, 122, "utf-8", ","},
        {tabs, 123, "utf-8", "tab"},
    };
    for (const Case& c : cases) {
        Rows python = PythonCsv(c.path, c.encoding, c.delimiter);
        // Without this an empty result from Python could pass unnoticed, because ExpectAgreement
        // walks Python's rows and would compare no cells at all.
        ASSERT_GE(python.size(), 10u) << c.path;
        Table table = ReadFile(c.kind, c.path);
        ExpectAgreement(*table, python, c.path);
    }
    Table windows = ReadFile(122, folder.File("windows.csv"));
    EXPECT_EQ(Shown(*windows, 5, 0), "t:Lukasz M\xC3\xBCller") << "Windows-1252 read as such";
    // The euro sign tells Windows-1252 from ISO-8859-1: its byte there, 0x80, is a control
    // character in the other. In UTF-8 it takes the three bytes expected here.
    EXPECT_EQ(Shown(*windows, 7, 2), "t:end \xE2\x82\xAC");
}

// Python's csv module splits what we write into the cells the table shows, rows longer
// than a line and line breaks inside cells included.
TEST(OutsideChecks, PythonsCsvModuleReadsOurDelimitedTextCellForCell) {
    TempFolder folder;
    Table table = DelimitedTable();
    struct Case {
        long kind;
        const char* name;
        const char* delimiter;
    } cases[] = {{122, "delimited.csv", ","}, {123, "delimited.tsv", "tab"}};
    for (const Case& c : cases) {
        Rows read = PythonCsv(folder.Write(c.name, Exported(*table, c.kind)), "utf-8", c.delimiter);
        // The first line of the file holds the column labels, hence one row more than the table
        // has.
        ASSERT_EQ(read.size(), static_cast<size_t>(table->Rows() + 1)) << c.name;
        // Row -1 stands for the label line, so table row r is found at read[r + 1] and the labels
        // go through the same comparison as the cells.
        for (long r = -1; r < table->Rows(); ++r) {
            const std::vector<std::string>& row = read[static_cast<size_t>(r + 1)];
            for (long col = 0; col < table->Cols(); ++col) {
                char text[SprdTextSize];
                if (r < 0)
                    table->GetColumnLabel(col, text);
                else
                    table->CellContents(r, col, text, nullptr, nullptr, nullptr);
                // A row may have fewer fields than the table has columns; the absent ones count as
                // empty.
                std::string got = static_cast<size_t>(col) < row.size() ? row[static_cast<size_t>(col)] : "";
                // Blanks at the end are trimmed before tabs are turned into blanks below, so a tab
                // that ends a text is expected to vanish and only an inner one to become a blank.
                std::string expected = LineEndsAsLF(WithoutTrailingBlanks(text));
                EXPECT_EQ(got, c.kind == 123 ? TabsAsBlanks(expected) : expected)
                    << c.name << " at " << r << "," << col;
            }
        }
    }
}

namespace {

// Converts a file to UTF-8 CSV with gnumeric's ssconvert; the path of the result.
std::string GnumericCsv(const TempFolder& folder, const std::string& path, const std::string& name) {
    // The path is returned even when the conversion fails. The failure is recorded here, with what
    // the program printed.
    std::string csv = folder.File(name);
    std::string printed;
    EXPECT_EQ(RunCommand("ssconvert -T Gnumeric_stf:stf_csv " + Quoted(path) + " " + Quoted(csv), &printed),
              0)
        << "gnumeric is needed: " << printed;
    return csv;
}

} // namespace

TEST(OutsideChecks, LibreOfficeAndGnumericReadOurFilesBackToTheSameCells) {
    MessageRecorder messages;
    TempFolder folder;
    Table table = AwkwardTable();
    // One cell joins quotes, a comma and a letter beyond ASCII, so CSV must both quote the field
    // and double its quotes. Unlike "\xC5\x81", the "\xC3\xA9" exists in ISO-8859-1 and has to
    // survive DIF unchanged.
    table->ReplaceCell(4, 0, SprdLeft, "\"Doc\" Holliday, Jos\xC3\xA9");
    // DIF is read as each program reads it by default, in its single-byte code page.
    struct Case {
        long kind;
        const char* name;
        const char* inFilter;
        bool gnumeric;
    } cases[] = {{122, "awkward.csv", "CSV:44,34,76,1", false},
                 {124, "awkward.dif", "", false},
                 {124, "awkward.dif", "", true},
                 {131, "awkward.xml", "", false}};
    // LibreOffice converts all its files in one start.
    std::vector<LIBREOFFICEJOB> jobs;
    // The DIF file is written twice with the same name and content, once for each program that
    // reads it. Only the cases without gnumeric join the LibreOffice jobs.
    for (const Case& c : cases) {
        std::string path = folder.Write(c.name, Exported(*table, c.kind));
        if (!c.gnumeric) jobs.push_back({path, c.inFilter});
    }
    std::vector<std::string> converted = LibreOfficeCsv(folder, jobs);
    // Counts LibreOffice's results only, and relies on this loop visiting the cases in the order
    // the jobs were queued. The CSV takes converted[0] and the first DIF converted[1]; the
    // gnumeric case takes none, so the XML gets converted[2].
    size_t next = 0;
    for (const Case& c : cases) {
        std::string name = std::string(c.gnumeric ? "gnumeric-" : "lo-") + c.name;
        std::string csv =
            c.gnumeric ? GnumericCsv(folder, folder.File(c.name), name + ".csv") : converted[next++];
        Rows read = PythonCsv(csv, "utf-8", ",");
        ASSERT_EQ(read.size(), static_cast<size_t>(table->Rows() + 1)) << name;
        for (long col = 0; col < table->Cols(); ++col) {
            char label[SprdTextSize];
            EXPECT_EQ(read[0][static_cast<size_t>(col)], table->GetColumnLabel(col, label)) << name;
        }
        for (long r = 0; r < table->Rows(); ++r) {
            for (long col = 0; col < table->Cols(); ++col) {
                char text[SprdTextSize];
                double value = 0;
                TEXPORTFIELD exported;
                // Gives the text shown, the value behind it and the way the cell is exported,
                // which together decide what the other program should have read.
                table->CellContents(r, col, text, &value, nullptr, &exported);
                std::string expected = WithoutTrailingBlanks(text);
                // DIF and XML carry the value, not the text shown; an invalid value is
                // empty. ISO-8859-1, DIF's code page, has no "\xC5\x81".
                if (exported == ExportNumber && c.kind != 122) {
                    // Starts empty so that an invalid value is expected as an empty field. The
                    // format drops trailing zeros: a value of 12.5 is expected as "12.5", whatever
                    // decimals or marks the table shows with it.
                    char number[64] = "";
                    if (valid(value)) std::snprintf(number, sizeof number, "%.15g", value);
                    expected = number;
                }
                // The test looks only at the start of the text. The letter's two UTF-8 bytes give
                // way to a single "?", so "\xC5\x81ukasz" is expected as "?ukasz".
                if (c.kind == 124 && expected.rfind("\xC5\x81", 0) == 0) expected.replace(0, 2, "?");
                const std::vector<std::string>& row = read[static_cast<size_t>(r + 1)];
                std::string got = static_cast<size_t>(col) < row.size() ? row[static_cast<size_t>(col)] : "";
                EXPECT_EQ(got, expected) << name << " at " << r << "," << col;
            }
        }
    }
}

TEST(OutsideChecks, XmlLintAcceptsTheXmlSpreadsheet) {
    TempFolder folder;
    Table table = AwkwardTable();
    // XML 1.0 allows neither of these control characters, even as a reference, so leaving one in
    // would make the file ill-formed. The space after each escape matters: a hex digit there would
    // be taken as part of it.
    table->ReplaceCell(4, 0, SprdLeft, "bell\x07 and form feed\x0C are dropped");
    std::string path = folder.Write("awkward.xml", Exported(*table, 131));
    std::string printed;
    // Without a schema option xmllint checks that the file is well-formed, not that it follows the
    // spreadsheet's vocabulary.
    EXPECT_EQ(RunCommand("xmllint --noout " + Quoted(path), &printed), 0)
        << "libxml2-utils is needed: " << printed;
    // With --noout a sound file prints nothing, so this also catches warnings that leave the exit
    // status at 0.
    EXPECT_EQ(printed, "");
}

TEST(OutsideChecks, PdfLatexCompilesTheTabular) {
    TempFolder folder;
    Table table = AwkwardTable();
    table->ReplaceCell(4, 0, SprdLeft, "an escape\x1B[1m and a bell\x07 are dropped");
    // The export is only the tabular, so it needs a preamble and a document around it before it
    // can be compiled.
    std::string document = "\\documentclass{article}\n\\usepackage{dcolumn}\n\\begin{document}\n" +
                           Exported(*table, 130) + "\\end{document}\n";
    std::string path = folder.Write("awkward.tex", document);
    std::string printed;
    // pdflatex puts its output in the working directory, so the command first changes to the
    // temporary folder, where the PDF is looked for below. The two options make the first error
    // end the run with a failing status instead of a prompt that would wait for input.
    int status = RunCommand("cd " + Quoted(folder.Path()) +
                                " && pdflatex -halt-on-error -interaction=nonstopmode " + Quoted(path),
                            &printed);
    EXPECT_EQ(status, 0) << "texlive-latex-base is needed: " << printed;
    // A status of 0 alone does not prove there is a PDF, since LaTeX can end normally without any
    // page of output.
    EXPECT_EQ(access(folder.File("awkward.pdf").c_str(), R_OK), 0);
}

TEST(OutsideChecks, AnHtml5ParserAndGnumericFindEveryTextAsText) {
    TempFolder folder;
    Table table = AwkwardTable();
    // The page an exported file is: it declares UTF-8, which gnumeric follows.
    std::string page = HtmlPageStart("Standings <2024>") + Exported(*table, 129) + HtmlPageEnd;
    std::string path = folder.Write("awkward.html", page);
    // Gnumeric's reading of the page is turned into CSV and then into rows. Row 3 is the third
    // after the labels, the same row that cells[3] holds below.
    Rows gnumeric = PythonCsv(GnumericCsv(folder, path, "gnumeric-html.csv"), "utf-8", ",");
    ASSERT_GE(gnumeric.size(), 4u);
    EXPECT_EQ(gnumeric[3][0], "\xC5\x81ukasz M\xC3\xBCller");
    std::string printed;
    ASSERT_EQ(RunCommand(Python() + " " + Quoted(Tools + "html_cells.py") + " " + Quoted(path), &printed), 0)
        << "python3-html5lib is needed: " << printed;
    // Searched in the raw output, because ParseRows skips this line. The line ends on both sides
    // make the whole line match, so a longer number that begins with 0 would not pass.
    EXPECT_NE(printed.find("\nothers 0\n"), std::string::npos) << "no text became markup: " << printed;
    Rows cells = ParseRows(printed);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], (std::vector<std::string>{"Name", "Rating", "Score", "Note"}));
    // A cell that spans the columns is one cell to the parser, so this row has a single field and
    // not four.
    EXPECT_EQ(cells[1], (std::vector<std::string>{"Club Open 2024"})) << "the span covers the row";
    // The texts are expected with their plain characters: the parser has undone the escaping, and
    // "<b>" is still part of a text and not a tag.
    EXPECT_EQ(cells[2], (std::vector<std::string>{"<b>&\"x\"", "1500", "2.5", "50% & $5 {a_b} #1 ~^\\|<>"}));
    EXPECT_EQ(cells[3], (std::vector<std::string>{"\xC5\x81ukasz M\xC3\xBCller", "-12", "12.5**", ""}));
    EXPECT_EQ(cells[4], (std::vector<std::string>{"O\"Brien, Jr.", "", "NA", "$x^2$"}));
}
