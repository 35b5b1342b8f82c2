// What other programs make of the binary formats: the readers give, cell by cell, what
// xlrd, openpyxl and dbfread give on the same files (made by LibreOffice, gnumeric,
// openpyxl, xlwt and python3-dbf, or built by hand), and the files the writers make
// read back in xlrd, openpyxl, dbfread, gnumeric and LibreOffice with the table's
// values. The programs are installed by setup.sh.
#include "base/Missing.h"
#include "framework/interchange/OutsideTools.h"
#include "interchange/TableExport.h"
#include "framework/interchange/WritersFixture.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A reference reader's view of a file: its visible sheets and its cells, each "." or a
// kind letter, a colon and the value (texts decoded).
struct REFERENCE {
    // Taken from the output's first line and decoded from hex, in the order printed there.
    std::vector<std::string> sheets;
    // One entry for each line after the sheets line. Rows can differ in length, so a caller has to
    // check the size before it indexes a cell.
    std::vector<std::vector<std::string>> rows;
};

// Each pair of hex digits makes one byte, so "4d61" gives "Ma"; an odd digit at the end is
// dropped.
std::string FromHex(const std::string& hex) {
    std::string text;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

// Runs the reader's script and parses what it prints. A failed run is recorded but does not stop
// the test: without a sheets line the result stays empty, and the callers notice that by their
// checks on the rows. A sheet of "-" stands for no sheet chosen by name.
REFERENCE Reference(const std::string& reader, const std::string& path, const std::string& sheet = "-",
                    const std::string& encoding = "") {
    std::string printed;
    int status = RunCommand(Python() + " " + Quoted(Tools + "sheet_cells.py") + " " + reader + " " +
                                Quoted(path) + " " + Quoted(sheet) + (encoding.empty() ? "" : " " + encoding),
                            &printed);
    EXPECT_EQ(status, 0) << reader << " (python3-" << reader << ") is needed: " << printed;
    REFERENCE reference;
    // Output ahead of the sheets line is skipped. The rfind from position 0 tests for the word at
    // the very start; the find accepts it at the start of a later line.
    size_t start = printed.rfind("sheets", 0) == 0 ? 0 : printed.find("\nsheets");
    if (start == std::string::npos) return reference;
    // The find stopped on the line break before the word, so step over it; at 0 the word itself is
    // already there.
    if (start > 0) ++start;
    bool first = true;
    // A line counts once its line break is found, so an unfinished last line would be dropped.
    for (size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> fields;
        std::string line = printed.substr(start, end - start);
        // The end of the line serves as a last blank: from then becomes size + 1 and the loop
        // stops. Blanks in a row give empty fields, which are not kept.
        for (size_t from = 0; from <= line.size();) {
            size_t blank = line.find(' ', from);
            if (blank == std::string::npos) blank = line.size();
            std::string field = line.substr(from, blank - from);
            // Texts and errors come in hex, because a blank or a line break in them would
            // otherwise split the field or the row. "s:4d61" becomes "s:Ma", while a bare "s:",
            // the empty text, stays as it is.
            if (field.size() > 2 && (field.rfind("s:", 0) == 0 || field.rfind("e:", 0) == 0))
                field = field.substr(0, 2) + FromHex(field.substr(2));
            if (!field.empty()) fields.push_back(field);
            from = blank + 1;
        }
        if (first) {
            // Field 0 is the word "sheets" itself, so the names start at 1.
            for (size_t i = 1; i < fields.size(); ++i)
                reference.sheets.push_back(FromHex(fields[i]));
            first = false;
            continue;
        }
        reference.rows.push_back(fields);
    }
    return reference;
}

// The match is exact, case included: "Na" is a spelling of a missing value here, "n/a" is a text.
bool IsNASpelling(const std::string& text) {
    for (const char* spelling : {"NA", "na", "Na", "N/A", "#N/A"})
        if (text == spelling) return true;
    return false;
}

// True when strtod uses up the whole text: "12.5" passes, "12a" leaves a rest and fails. strtod
// skips leading blanks by itself, so " 12" has to be refused by the search for blanks and tabs.
// The value is overwritten even when the answer is false.
bool WhollyNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == 0 && text.find_first_of(" \t") == std::string::npos;
}

// The first characters of a text, as many as a reader keeps.
std::string FirstCharacters(const std::string& text, size_t characters) {
    // Counts UTF-8 characters, not bytes: a byte of the form 10xxxxxx continues a character and is
    // passed over. For "Zo\xC3\xAB!" and 3, the count reaches 3 at the second byte of the last
    // letter, and the loop breaks at "!", giving 4 bytes. The cut therefore falls between
    // characters.
    size_t count = 0, at = 0;
    for (; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && count++ == characters) break;
    return text.substr(0, at);
}

// Spreadsheet texts stay texts, whatever they read as; dBase fields are texts that read
// as what they hold.
enum TEXTS { QuotedTexts, DBaseTexts };

// Our cell against the reference's: the same number, text, date, truth value, missing
// value or nothing. A missing value is a missing cell or a number cell holding it (an
// error cell of Excel, a blank number field of dBase).
void ExpectCell(const SPREADREPORT& table, long r, long c, const std::string& theirs, TEXTS texts,
                const std::string& where) {
    // The branches below are tried in order, and the order matters: nothing first, then the kinds
    // told by their letter, then texts that mean a missing value, then texts that read as numbers,
    // and plain texts last.
    std::string ours = Shown(table, r, c);
    SPRDCELL cell{};
    table.RetrieveCell(r, c, &cell);
    // A number cell that holds the missing value gets the same mark as a missing cell, so that the
    // branches need to know one form.
    if (cell.type == SprdReal && !valid(cell.value.real)) ours = "m";
    double number = 0;
    // A "." or a bare kind such as "s:" has no value after it, and substr must not start past the
    // end.
    std::string value = theirs.size() > 2 ? theirs.substr(2) : "";
    if (texts == DBaseTexts && ours == "t:" + value) return; // a date field that holds no date
    if (theirs == "." || theirs == "s:") {
        // An empty cell and an empty text both count as nothing. A missing value is accepted for
        // dBase alone, so in a spreadsheet a blank that we turned into a missing value still
        // fails.
        bool nothing = ours == "-" || ours == "e" || ours == "t:" || (texts == DBaseTexts && ours == "m");
        EXPECT_TRUE(nothing) << where << ": " << ours;
    } else if (theirs.rfind("n:", 0) == 0) {
        // Stops here when our cell is no number, because the next line reads the real member of
        // its value.
        ASSERT_EQ(ours.substr(0, 2), "r:") << where << ": " << ours;
        // The stored doubles are compared, exactly, since the shown text of a number is rounded:
        // 9007199254740992 is shown with 15 digits.
        EXPECT_EQ(cell.value.real, std::strtod(value.c_str(), nullptr)) << where;
    } else if (theirs.rfind("b:", 0) == 0) {
        // Truth values are numbers in our table, so the reference's "b:1" has to be our "r:1".
        EXPECT_EQ(ours, "r:" + value) << where;
    } else if (theirs.rfind("d:", 0) == 0) {
        // Our dates from dBase are texts with slashes, those from spreadsheets have colons:
        // "2000:01:01" is expected as "2000/01/01" here.
        if (texts == DBaseTexts) std::replace(value.begin(), value.end(), ':', '/');
        EXPECT_EQ(ours, "t:" + value) << where;
    } else if (theirs.rfind("e:", 0) == 0) {
        // Whatever the error is, we hold a missing value; which one it was goes into the message.
        EXPECT_EQ(ours, "m") << where << " holds the error " << value;
    } else if (IsNASpelling(value)) {
        EXPECT_EQ(ours, "m") << where;
    } else if (texts != QuotedTexts && WhollyNumber(value, number)) {
        // Texts that are numbers read as numbers where the format does not tell texts.
        ASSERT_EQ(ours.substr(0, 2), "r:") << where << ": " << ours;
        EXPECT_EQ(cell.value.real, number) << where;
    } else {
        // The cut is made on the reference's text alone, so ours must already have been shortened
        // to 250 characters. A longer dBase text that we hold whole has passed at the top, where
        // it equals the full value.
        EXPECT_EQ(ours, "t:" + FirstCharacters(value, 250)) << where;
    }
}

// Walks the reference's rows and compares them cell by cell with the table. The assertions leave
// this function, not the test that called it, so the remaining files are still compared.
void ExpectSheetAgreement(const READ& read, const REFERENCE& reference, TEXTS texts,
                          const std::string& file) {
    ASSERT_TRUE(read.accepted) << file;
    const SPREADREPORT& table = *read.reader->Table();
    long rows = 0, columns = 0;
    table.GetContentBounds(rows, columns);
    ASSERT_FALSE(reference.rows.empty()) << file;
    // We may hold fewer rows than the reference, whose extra rows are then compared as empty cells
    // of ours. More rows would escape the loop below, so they fail here.
    EXPECT_LE(rows, static_cast<long>(reference.rows.size())) << file;
    for (size_t r = 0; r < reference.rows.size(); ++r) {
        const std::vector<std::string>& row = reference.rows[r];
        // The wider of the two sides sets the end: a cell that we have past the reference's row
        // meets "." and fails unless it is empty.
        for (size_t c = 0; c < std::max(row.size(), static_cast<size_t>(columns)); ++c) {
            std::string where = file + " at " + std::to_string(r) + "," + std::to_string(c);
            ExpectCell(table, static_cast<long>(r), static_cast<long>(c), c < row.size() ? row[c] : ".",
                       texts, where);
        }
    }
}

} // namespace

TEST(OutsideChecks, BinaryReadersAgreeWithTheReferenceReaders) {
    MessageRecorder messages;
    struct Case {
        const char* file;
        // 125 reads .xls, 126 .xlsx and 128 .dbf. Lotus files, kind 127, are compared through
        // gnumeric in the next test.
        long kind;
        const char* reader;
        const char* sheet; // null: the first
        // Goes to the reference's script alone, and an empty one leaves the argument off the
        // command.
        const char* encoding;
        TEXTS texts;
    } cases[] = {
        {"players.xlsx", 126, "openpyxl", nullptr, "", QuotedTexts},
        {"players.xlsx", 126, "openpyxl", "Teams", "", QuotedTexts},
        {"players-1904.xlsx", 126, "openpyxl", nullptr, "", QuotedTexts},
        {"players-lo.xlsx", 126, "openpyxl", nullptr, "", QuotedTexts},
        {"inline.xlsx", 126, "openpyxl", nullptr, "", QuotedTexts},
        {"players-lo.xls", 125, "xlrd", nullptr, "", QuotedTexts},
        {"players-lo.xls", 125, "xlrd", "teams", "", QuotedTexts},
        {"players-gnumeric.xls", 125, "xlrd", nullptr, "", QuotedTexts},
        {"players-xlwt.xls", 125, "xlrd", nullptr, "", QuotedTexts},
        {"players-xlwt-1904.xls", 125, "xlrd", nullptr, "", QuotedTexts},
        {"biff2.xls", 125, "xlrd", nullptr, "", QuotedTexts},
        {"biff3.xls", 125, "xlrd", nullptr, "", QuotedTexts},
        {"biff4.xls", 125, "xlrd", nullptr, "", QuotedTexts},
        {"players.dbf", 128, "dbfread", nullptr, "", DBaseTexts},
        {"players-850.dbf", 128, "dbfread", nullptr, "", DBaseTexts},
        {"dbase-850.dbf", 128, "dbfread", nullptr, "", DBaseTexts},
        {"foxpro.dbf", 128, "dbfread", nullptr, "", DBaseTexts},
    };
    for (const Case& c : cases) {
        std::string path = Fixtures + c.file;
        // The sheet is part of the name because a file can appear twice in the list, once for each
        // sheet compared.
        std::string name = std::string(c.file) + (c.sheet ? std::string(" ") + c.sheet : "");
        // Without a sheet the script gets "-" and our reader a null pointer; both then take the
        // first sheet.
        REFERENCE reference = Reference(c.reader, path, c.sheet ? c.sheet : "-", c.encoding);
        READ read = ReadFileAs(c.kind, path, c.sheet);
        ExpectSheetAgreement(read, reference, c.texts, name);
        // The sheets offered are the visible ones, in order.
        if (read.reader->HasSheets()) {
            std::vector<std::string> ours;
            for (long s = 0; s < read.reader->SheetCount(); ++s)
                ours.push_back(read.reader->SheetName(s));
            EXPECT_EQ(ours, reference.sheets) << name;
        }
    }
}

TEST(OutsideChecks, GnumericReadsTheLotusFixtureAsWeDo) {
    TempFolder folder;
    std::string printed;
    std::string csv = folder.File("sample.csv");
    // gnumeric turns the worksheet into CSV, and the script below then splits the CSV into cells,
    // so no CSV reader of ours takes part in the check.
    ASSERT_EQ(RunCommand("ssconvert " + Quoted(Fixtures + "sample.wk1") + " " + Quoted(csv), &printed), 0)
        << "gnumeric is needed: " << printed;
    Rows theirs = ParseRows([&] {
        std::string cells;
        RunCommand(Python() + " " + Quoted(Tools + "csv_cells.py") + " " + Quoted(csv) + " utf-8 ,", &cells);
        return cells;
    }());
    READ read = ReadFileAs(127, Fixtures + "sample.wk1");
    ASSERT_TRUE(read.accepted);
    const SPREADREPORT& table = *read.reader->Table();
    EXPECT_EQ(theirs[0], (std::vector<std::string>{"Name", "Rating", "Born", "Right"}));
    EXPECT_EQ(Shown(table, 1, 0), "t:" + theirs[1][0]) << "a DOS code page label";
    EXPECT_EQ(Shown(table, 1, 1), "r:" + theirs[1][1]);
    // gnumeric writes the date with slashes and our reader gives it with colons, so each is
    // checked against its own literal instead of against the other.
    EXPECT_EQ(theirs[1][2], "2000/01/01");
    EXPECT_EQ(Shown(table, 1, 2), "t:2000:01:01");
    EXPECT_EQ(Shown(table, 1, 3), "r:" + theirs[1][3]) << "a number without a date format";
    EXPECT_EQ(Shown(table, 2, 1), "r:" + theirs[2][1]) << "a formula's result";
}

namespace {

// The table the writers' outside checks export: texts the legacy code pages hold, one
// they do not, a long text, whole and real numbers, a missing value and blanks.
Table ExportTable() {
    // The arguments of SetBorder start with the column and its width. The widths matter to the
    // dBase checks, where a field is at least as wide as its column and grows for longer values.
    Table table = NewTable();
    table->SetBorder(0, 24, 'N', "Name", SprdLeft);
    table->SetBorder(1, 6, '0', "Rating", SprdRight);
    table->SetBorder(2, 12, '0', "Score", SprdRight);
    table->SetBorder(3, 10, 'N', "Club", SprdLeft);
    table->ReplaceCell(0, 0, SprdLeft, "M\xC3\xBCller, Zo\xC3\xAB");
    table->ReplaceCell(0, 1, SprdRight, 2150L);
    table->ReplaceCell(0, 2, SprdRight, 2.5);
    table->ReplaceCell(0, 3, SprdLeft, "O\"Brien & <Rooks>");
    // The first letter is in neither Windows-1252 nor the DOS code page. It is the one text that
    // makes the XLS and Lotus exports warn, hence the count of 1 in their messages. The row's Club
    // cell is left unset on purpose of the blank-cell checks.
    table->ReplaceCell(1, 0, SprdLeft, "\xC5\x81ukasz");
    table->ReplaceCell(1, 1, SprdRight, -12L);
    table->ReplaceCell(1, 2, SprdRight, missing);
    table->ReplaceCell(2, 0, SprdLeft, std::string(300, 'x').c_str());
    // Above 32767, the largest signed 16-bit number, so the Lotus writer has to use a real record
    // for it.
    table->ReplaceCell(2, 1, SprdRight, 40000L);
    table->ReplaceCell(2, 2, SprdRight, 1234567.891);
    table->ReplaceCell(2, 3, SprdLeft, "end");
    // Three decimals for the Score column; the dBase file holds the formatted text, so 2.5 comes
    // back from it as "2.500".
    table->FloatingFormatColsSet(2, 2, "%.3lf");
    return table;
}

std::string ExportedBytes(SPREADREPORT& table, long kind) {
    // The unit writes into the handle, which lives in this function, so the bytes are copied out
    // before the return. The length comes from Count because the formats contain zero bytes. An
    // error raised by the export passes through to the caller, which the dBase check relies on.
    ELockedHandle bytes(1);
    MEMORYUNIT unit;
    unit.SetData(&bytes);
    EXPECT_TRUE(ExportTable(table, kind, &unit)) << kind;
    return std::string(static_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count()));
}

} // namespace

TEST(OutsideChecks, TheWritersFilesReadBackWithTheTablesValues) {
    MessageRecorder messages;
    TempFolder folder;
    Table table = ExportTable();
    std::string xls = folder.Write("out.xls", ExportedBytes(*table, 125));
    std::string xlsx = folder.Write("out.xlsx", ExportedBytes(*table, 126));
    std::string wk1 = folder.Write("out.wk1", ExportedBytes(*table, 127));
    std::string longText(255, 'x'); // what the table holds of the 300 characters
    // The XLSX export adds no message, as it holds every letter. This check has to come before the
    // dBase exports, which would add messages of their own.
    EXPECT_EQ(
        messages.Messages(),
        (std::vector<std::string>{
            "Excel (.xls) files cannot hold every letter: 1 texts were written with \"?\" in place of "
            "letters, among them \xC5\x81ukasz. Export as an Excel 2007 Workbook (XLSX) to keep them.",
            "Lotus files cannot hold every letter: 1 texts were written with \"?\" in place of letters, "
            "among them \xC5\x81ukasz. Export as an Excel 2007 Workbook (XLSX) to keep them."}));
    // A dBase field holds 254 characters: the table's longest text is refused there.
    EXPECT_EQ(RaisedBy([&] { ExportedBytes(*table, 128); }), 1856);
    // One character shorter and the dBase export goes through. The other three files were written
    // before this and still hold 255.
    table->ReplaceCell(2, 0, SprdLeft, longText.substr(0, 254).c_str());
    std::string dbf = folder.Write("out.dbf", ExportedBytes(*table, 128));

    // xlrd reads the BIFF3 worksheet in the code page it declares.
    REFERENCE biff = Reference("xlrd", xls);
    ASSERT_EQ(biff.rows.size(), 4u);
    EXPECT_EQ(biff.rows[0], (std::vector<std::string>{"s:Name", "s:Rating", "s:Score", "s:Club"}));
    EXPECT_EQ(biff.rows[1], (std::vector<std::string>{"s:M\xC3\xBCller, Zo\xC3\xAB", "n:2150.0", "n:2.5",
                                                      "s:O\"Brien & <Rooks>"}));
    EXPECT_EQ(biff.rows[2][0], "s:?ukasz") << "a letter Windows-1252 lacks";
    EXPECT_EQ(biff.rows[2][1], "n:-12.0");
    // In XLS the missing score is a cell with the error #N/A; in XLSX, below, it has no value.
    EXPECT_EQ(biff.rows[2][2], "e:#N/A");
    EXPECT_EQ(biff.rows[3][0], "s:" + longText);
    EXPECT_EQ(biff.rows[3][2], "n:1234567.891");

    REFERENCE open = Reference("openpyxl", xlsx);
    ASSERT_EQ(open.rows.size(), 4u);
    EXPECT_EQ(open.sheets, (std::vector<std::string>{"Sheet1"}));
    EXPECT_EQ(open.rows[1], (std::vector<std::string>{"s:M\xC3\xBCller, Zo\xC3\xAB", "n:2150.0", "n:2.5",
                                                      "s:O\"Brien & <Rooks>"}));
    // The two dots have different origins: the score is the missing value, the club was never set.
    // They cannot be told apart in the file.
    EXPECT_EQ(open.rows[2], (std::vector<std::string>{"s:\xC5\x81ukasz", "n:-12.0", ".", "."}));
    EXPECT_EQ(open.rows[3],
              (std::vector<std::string>{"s:" + longText, "n:40000.0", "n:1234567.891", "s:end"}));

    REFERENCE base = Reference("dbfread", dbf);
    ASSERT_EQ(base.rows.size(), 4u);
    EXPECT_EQ(base.rows[0], (std::vector<std::string>{"s:NAME", "s:RATING", "s:SCORE", "s:CLUB"}));
    EXPECT_EQ(base.rows[1][0], "s:M\xC3\xBCller, Zo\xC3\xAB")
        << "converted to the code page the file declares";
    // The fields are character fields, so numbers come back as texts: 2150 stands at the right of
    // a field six wide, hence two blanks.
    EXPECT_EQ(base.rows[1][1], "s:  2150");
    EXPECT_EQ(base.rows[1][2], "s:2.500");
    EXPECT_EQ(base.rows[1][3], "s:O\"Brien & <Rooks>") << "widened to the longest value";
    EXPECT_EQ(base.rows[2][0], "s:?ukasz");
    EXPECT_EQ(base.rows[3][0], "s:" + longText.substr(0, 254)) << "widened to the longest value";
    EXPECT_EQ(base.rows[3][2], "s:1234567.891");

    // Scores in a narrow column come out whole, and a value far wider than its column
    // is never cut into another number.
    Table scores = NewTable();
    scores->SetBorder(0, 3, '0', "Pts", SprdRight);
    // Rows() is the first row past the end, so each score is added below the one before.
    for (double score : {4.5, 10.5, -1e20, 0.0})
        scores->ReplaceCell(scores->Rows(), 0, SprdRight, score);
    scores->FloatingFormatColsSet(0, 0, "%.1lf");
    // With one decimal, -1e20 takes 24 characters, far more than the column's width of 3, and the
    // field must grow to hold them.
    REFERENCE points = Reference("dbfread", folder.Write("scores.dbf", ExportedBytes(*scores, 128)));
    EXPECT_EQ(points.rows, (std::vector<std::vector<std::string>>{
                               {"s:PTS"}, {"s:4.5"}, {"s:10.5"}, {"s:-100000000000000000000.0"}, {"s:0.0"}}));

    // gnumeric and LibreOffice read the Lotus worksheet's labels in the DOS code page.
    std::string printed;
    std::string csv = folder.File("wk1.csv");
    ASSERT_EQ(RunCommand("ssconvert " + Quoted(wk1) + " " + Quoted(csv), &printed), 0) << printed;
    // The same checks run on the CSV of both programs, and path in the messages tells which one
    // failed.
    for (const std::string& path : {csv, LibreOfficeCsv(folder, {{wk1, ""}})[0]}) {
        std::string cells;
        RunCommand(Python() + " " + Quoted(Tools + "csv_cells.py") + " " + Quoted(path) + " utf-8 ,", &cells);
        Rows lotus = ParseRows(cells);
        // At least four rows, so that a program may add empty ones at the end.
        ASSERT_GE(lotus.size(), 4u) << path;
        EXPECT_EQ(lotus[0], (std::vector<std::string>{"Name", "Rating", "Score", "Club"})) << path;
        EXPECT_EQ(lotus[1][0], "M\xC3\xBCller, Zo\xC3\xAB") << path;
        // Numbers are compared by value, since the programs need not write them with the same
        // decimals.
        EXPECT_EQ(std::strtod(lotus[1][1].c_str(), nullptr), 2150) << path;
        EXPECT_EQ(std::strtod(lotus[1][2].c_str(), nullptr), 2.5) << path;
        EXPECT_EQ(lotus[2][0], "?ukasz") << path;
        // A Lotus label keeps 240 characters of the table's 255.
        EXPECT_EQ(lotus[3][0], longText.substr(0, 240)) << path;
        EXPECT_EQ(std::strtod(lotus[3][1].c_str(), nullptr), 40000)
            << path << ": too large for an integer record";
    }
}

TEST(OutsideChecks, XmlLintAcceptsEveryPartOfTheWorkbook) {
    TempFolder folder;
    Table table = AwkwardTable();
    // XML 1.0 does not allow these two characters, not even as character references, so xmllint
    // would refuse the part if the writer let them through.
    table->ReplaceCell(4, 0, SprdLeft, "bell\x07 and form feed\x0C");
    std::string xlsx = folder.Write("awkward.xlsx", ExportedBytes(*table, 126));
    std::string printed;
    // Python's zipfile unpacks the workbook, which also checks that the archive is readable by
    // something other than our own code.
    ASSERT_EQ(
        RunCommand(Python() + " -c " +
                       Quoted("import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])") +
                       " " + Quoted(xlsx) + " " + Quoted(folder.File("parts")),
                   &printed),
        0)
        << printed;
    for (const char* part : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml",
                             "xl/sharedStrings.xml", "xl/styles.xml"}) {
        EXPECT_EQ(
            RunCommand("xmllint --noout " + Quoted(folder.File(std::string("parts/") + part)), &printed), 0)
            << part << ": " << printed;
        // With --noout xmllint is silent about a good file; a warning would leave the exit status
        // at 0 but show up here.
        EXPECT_EQ(printed, "") << part;
    }
}
