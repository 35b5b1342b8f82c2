// The export contract's drivers over a small table: the writer sees its calls in the
// fixed order, copies place their text and worksheet together, printing asks the job
// and prints the title and headings, and the select document enables the Edit menu
// from its selection.
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "documents/ESelectDocument.h"
#include "documents/ExportPrinter.h"
#include "shell/MenuItems.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFilePanels.h"
#include "support/TempFolder.h"
#include "base/Units.h"
#include "support/ApplicationArguments.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Shared by the writers rather than held in one, because the factory hands each writer away and a
// test has no pointer back to it. SetUp and Export clear it, so what a test compares comes from a
// single export.
std::vector<std::string> calls;

// Records every call; the tab-delimited kind also writes its rows as text and the
// worksheet kind a few bytes, so that copies have something to place.
class RecordingWriter : public ExportWriter {
  public:
    explicit RecordingWriter(long k) : kind(k) {}
    // Kinds 123 and 125 write through this pointer without a null check, so it must be set before
    // their first cell, row end or End. Kind 122 only logs and never touches it.
    void SetUnit(UNIT* u) override { unit = u; }
    void Begin(long rows, long columns) override { Log("Begin " + N(rows) + " " + N(columns)); }
    void StartColumnDescriptors() override { Log("Descriptors"); }
    void ColumnDescriptor(long column, CELLFORMAT& f) override {
        Log("Column " + N(column) + " w" + N(f.width));
    }
    void EndColumnDescriptors() override {}
    void StartRow(long row) override { Log("Row " + N(row)); }
    // The row break is a bare line feed. The copied text is expected with a carriage return added,
    // while the saved file keeps the line feed, so that conversion happens after the writer.
    void EndRow(long) override {
        if (kind == 123) Out("\n");
    }
    void Header(long column, const char* text, long code, long width, const void*) override {
        Log("Header " + N(column) + " " + text + " " + N(code) + " " + N(width));
        Cell(column, text);
    }
    void InsertString(long, long column, const char* text, JSTATE j, long style, long last) override {
        Log("String " + N(column) + " " + text + " j" + N(j) + " s" + N(style) + " e" + N(last));
        Cell(column, text);
    }
    void InsertReal(long, long column, double, const char* text, JSTATE, long) override {
        Log("Real " + N(column) + " " + text);
        Cell(column, text);
    }
    void InsertInteger(long, long column, long value, JSTATE, long) override {
        Log("Integer " + N(column) + " " + N(value));
        Cell(column, N(value).c_str());
    }
    // An empty cell still goes through Cell so that its tab is written. Without it, the second
    // player's row would have one field fewer than the heading row.
    void InsertBlank(long, long column, long) override {
        Log("Blank " + N(column));
        Cell(column, "");
    }
    // The worksheet bytes are written here and nowhere else, so finding them on the clipboard
    // shows that the export ran through to End.
    void End() override {
        Log("End");
        if (kind == 125) Out("XLS");
    }
    void Close() override { Log("Close"); }

  private:
    static std::string N(long v) { return std::to_string(v); }
    // Other kinds stay silent, so the worksheet half of a copy adds nothing to the log.
    void Log(const std::string& text) {
        if (kind == 123 || kind == 122) calls.push_back(text);
    }
    // The separator goes before each cell but the first, which leaves no trailing tab. This relies
    // on the column being the position in the output, counted from 0: columns 0, 1 and 2 give "a",
    // tab "b", tab "c".
    void Cell(long column, const char* text) {
        if (kind != 123) return;
        if (column > 0) Out("\t");
        Out(text);
    }
    void Out(const char* text) {
        if (kind == 123 || kind == 125) unit->OutputBinary(text, std::strlen(text));
    }
    long kind;
    UNIT* unit = nullptr;
};

// Every call makes a new writer that the caller owns. The null result for 130 is what the file
// export test uses to check that such a kind is left out of the offered list.
std::unique_ptr<ExportWriter> Writers(long kind) {
    if (kind == 130) return nullptr; // a kind without a writer
    return std::make_unique<RecordingWriter>(kind);
}

class RecordingPrinter : public ExportPrinter {
  public:
    // The options are logged so that a test can see the selection reach the job: 3 is expected
    // with a row selected and 2 without, a difference of the lowest bit.
    long SetupJob(int options) override {
        log.push_back("Setup " + std::to_string(options));
        return answer;
    }
    LOGICAL SelectionOnly() const override { return selectionOnly; }
    void ClearStops() override { log.push_back("ClearStops"); }
    // The character and the number are joined without a gap, so "Stop 010 j2" reads as character
    // '0', count 10, justification 2. These match the first column's widthChar and width.
    void AddStop(char c, long n, JSTATE j) override {
        log.push_back("Stop " + std::string(1, c) + std::to_string(n) + " j" + std::to_string(j));
    }
    void SetHeaderProc(PrintHeaderProc p, void* d) override {
        proc = p;
        data = d;
    }
    void SetStandardFooter() override {}
    // A fixed size is returned and the second argument is left as the caller set it, so the
    // expected log does not depend on the fonts installed.
    long FindFontSize(const char* font, long&, long max) override {
        log.push_back(std::string("Font ") + font + " " + std::to_string(max));
        return 10;
    }
    void StartDocument(const char*, long mode) override { log.push_back("Document " + std::to_string(mode)); }
    void SetFont(const char*, long) override {}
    void SetMargins(double top, double footer) override {
        log.push_back("Margins " + std::to_string(int(top)) + " " + std::to_string(int(footer)));
    }
    // "Page" is logged before the header procedure runs, so the cells it prints come after it in
    // the log. The procedure is called twice, with 0 and then 1 as its last argument; without
    // these calls the title would never reach PrintCell.
    void StartPrintPage() override {
        log.push_back("Page");
        if (proc) {
            proc(1, nullptr, data, "", 0);
            proc(1, nullptr, data, "", 1);
        }
    }
    void KeepTogetherNext(long n) override { log.push_back("Keep " + std::to_string(n)); }
    void PrintCell(const char* text, CELLFORMAT& f) override {
        log.push_back(std::string("Cell ") + text + " j" + std::to_string(f.justification));
    }
    void EndLine() override { log.push_back("Line"); }
    void EndPrintPage() override {}
    void EndDocument() override { log.push_back("End"); }

    std::vector<std::string> log;
    long answer = 1;
    // Stays FALSE even when a row is selected, which is why the printing test expects all three
    // rows in both of its cases.
    LOGICAL selectionOnly = FALSE;
    PrintHeaderProc proc = nullptr;
    void* data = nullptr;
};

// Three players over four columns: name, rating (integer), score (number), club
// (empty for the second player).
class PlayerTable : public ESelectDocument {
  public:
    // The row count must match the names and ratings arrays in ExportCellContents, which are
    // indexed by row without a bounds check.
    PlayerTable() {
        SetTitle("Club Open", FALSE);
        ResizeList(3, FALSE);
    }
    // Must agree with ExportIncludeColumn: with onlyMiddle set, columns 1 and 2 pass there, so the
    // count here is 2.
    long ExportCountFields(LOGICAL) override { return onlyMiddle ? 2 : 4; }
    LOGICAL ExportIncludeColumn(LOGICAL, long column) override {
        return !onlyMiddle || column == 1 || column == 2 ? TRUE : FALSE;
    }
    LOGICAL ExportIncludeHeader() override { return header; }
    // The column is the table's own number, even when some columns are left out. Widths of 10 to
    // 13 differ for each column, so a descriptor paired with the wrong column shows up in the log.
    void ExportColumnHeader(long column, char* text, CELLFORMAT& f) override {
        const char* names[] = {"Name", "Rating", "Score", "Club"};
        std::strcpy(text, names[column]);
        f.width = 10 + column;
        f.widthChar = '0';
    }
    // Each case fills in just what its kind needs: the integer column leaves the text alone, and
    // the text columns leave the value alone. Format settings made for column 0 are not reset by
    // later columns; the expected log shows the club column still carrying style 5 and span end
    // -999.
    void ExportCellContents(long row, long column, char* text, double& value, TEXPORTFIELD& kind,
                            CELLFORMAT& f) override {
        const char* names[] = {"Smith John", "Lee Ann", "Kim Bo"};
        // The fractions tell truncation from other conversions. 1800.7, -12.7 and 12.7 must become
        // 1800, -12 and 12; rounding would give 1801, -13 and 13, and rounding down would turn
        // -12.7 into -13.
        const double ratings[] = {1800.7, -12.7, 12.7};
        switch (column) {
        case 0:
            std::strcpy(text, names[row]);
            kind = ExportText;
            f.justification = JustifyLeft;
            f.style = 5;
            f.spanEnd = SpanRightEdge;
            break;
        case 1:
            value = ratings[row];
            kind = ExportInteger;
            break;
        case 2:
            value = 2.5;
            std::strcpy(text, "2.5");
            kind = ExportNumber;
            break;
        default:
            kind = row == 1 ? ExportMissing : ExportText;
            std::strcpy(text, row == 1 ? "" : "Chess Club");
            break;
        }
    }
    // Reuses the export contents so that print and export agree. The value has no initial setting
    // and is read only for the integer kind, the case in which it is known to be filled; that
    // column also supplies no text, so the text is formatted here with the same truncation.
    // Columns from 4 on return FALSE before the arrays are reached.
    LOGICAL GetPrinterText(long row, long column, char* text, CELLFORMAT& f) override {
        if (column >= 4) return FALSE;
        double value;
        TEXPORTFIELD kind;
        ExportCellContents(row, column, text, value, kind, f);
        if (kind == ExportInteger) std::snprintf(text, ExportTextSize, "%ld", static_cast<long>(value));
        return TRUE;
    }
    void GetPrintTitle(char* out) override { std::strcpy(out, title.c_str()); }
    LOGICAL header = TRUE;
    bool onlyMiddle = false;
    // The tab divides the printed title: the part before it goes to the left cell, the part after
    // it to the right cell.
    std::string title = "Club Open\tRound 3";
};

class ExportDocumentTest : public testing::Test {
  protected:
    void SetUp() override {
        calls.clear();
        InstallExportWriters(Writers);
        InstallExportPrinter(&printer);
    }
    // The installed pointer refers to a member of this fixture, so it has to be withdrawn before
    // the fixture is destroyed, or it would dangle into the next test.
    void TearDown() override {
        InstallExportWriters(nullptr);
        InstallExportPrinter(nullptr);
    }
    EApplication app{"Test", applicationArgc, applicationArgv};
    RecordingPrinter printer;
};

// Runs one export of kind 122, which logs without producing output, and returns a copy of the log,
// so a later export cannot change an earlier result. The buffer is declared before the unit that
// uses it and therefore outlives it.
std::vector<std::string> Export(PlayerTable& table, LOGICAL selectionOnly) {
    calls.clear();
    ETempHandle buffer(1);
    MEMORYUNIT unit;
    unit.SetData(&buffer);
    EXPECT_TRUE(table.ExportProcessor(122, &unit, selectionOnly, FALSE));
    return calls;
}

} // namespace

TEST_F(ExportDocumentTest, TheWriterReceivesTheTableInItsFixedOrder) {
    auto* table = new PlayerTable;
    // "Begin 4 4" counts the heading as a row: three players plus one. The heading takes row 0, so
    // the players are rows 1 to 3.
    EXPECT_EQ(Export(*table, FALSE), (std::vector<std::string>{"Begin 4 4",
                                                               "Descriptors",
                                                               "Column 0 w10",
                                                               "Column 1 w11",
                                                               "Column 2 w12",
                                                               "Column 3 w13",
                                                               "Row 0",
                                                               "Header 0 Name 6 10",
                                                               "Header 1 Rating 6 11",
                                                               "Header 2 Score 6 12",
                                                               "Header 3 Club 6 13",
                                                               "Row 1",
                                                               "String 0 Smith John j0 s5 e-999",
                                                               "Integer 1 1800",
                                                               "Real 2 2.5",
                                                               "String 3 Chess Club j0 s5 e-999",
                                                               "Row 2",
                                                               "String 0 Lee Ann j0 s5 e-999",
                                                               "Integer 1 -12",
                                                               "Real 2 2.5",
                                                               "Blank 3",
                                                               "Row 3",
                                                               "String 0 Kim Bo j0 s5 e-999",
                                                               "Integer 1 12",
                                                               "Real 2 2.5",
                                                               "String 3 Chess Club j0 s5 e-999",
                                                               "End",
                                                               "Close"}));

    // Selection only, without a heading row, over the columns 1 and 2 of 4: the
    // descriptors name the included columns and the first data row is row 0.
    table->SelectItem(2, TRUE);
    table->header = FALSE;
    table->onlyMiddle = true;
    // Unlike the descriptors, the cells are numbered by output position: table column 1 arrives as
    // "Integer 0" and column 2 as "Real 1". The value 12 is the third player's 12.7 truncated.
    EXPECT_EQ(Export(*table, TRUE),
              (std::vector<std::string>{"Begin 1 2", "Descriptors", "Column 1 w11", "Column 2 w12", "Row 0",
                                        "Integer 0 12", "Real 1 2.5", "End", "Close"}));
    table->onlyMiddle = false;
    // The lookup returns the table's column number, matches case exactly, and gives -1 when no
    // heading fits.
    EXPECT_EQ(table->FindColumn("Score"), 2);
    EXPECT_EQ(table->FindColumn("score"), -1);
    table->DoGoAway();
}

TEST_F(ExportDocumentTest, ACopyPlacesTheSelectedRowsAsTextAndWorksheetTogether) {
    auto* table = new PlayerTable;
    table->SelectItem(0, TRUE);
    table->DoCopyToClip();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // One row is selected, yet the heading row is copied with it, and the other two players must
    // be absent.
    EXPECT_EQ(data->text(),
              QStringLiteral("Name\tRating\tScore\tClub\r\nSmith John\t1800\t2.5\tChess Club\r\n"));
    EXPECT_EQ(data->data(QStringLiteral("application/vnd.ms-excel")), QByteArray("XLS"));
    // Exactly two formats are expected, so a copy that leaves an extra one on the clipboard fails;
    // the message lists what was found.
    EXPECT_EQ(data->formats().size(), 2) << data->formats().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(app.Busy());
    table->DoGoAway();
}

TEST_F(ExportDocumentTest, PrintingAsksTheJobAndPrintsTitleHeadingsAndRows) {
    struct Case {
        bool selected;
        std::string title;
        std::string setup;
        std::string left, right;
    } cases[] = {{true, "Club Open\tRound 3", "Setup 3", "Cell Club Open j0", "Cell Round 3Page 1 j3"},
                 {false, "Club Open", "Setup 2", "Cell Club Open j0", "Cell Page 1 j3"}};
    for (const Case& c : cases) {
        auto* table = new PlayerTable;
        table->title = c.title;
        if (c.selected) table->SelectItem(1, TRUE);
        // Both cases share the fixture's printer, so the log must be emptied for the fixed indexes
        // below to hold on the second pass.
        printer.log.clear();
        table->DoPrint();
        const std::vector<std::string>& log = printer.log;
        // Stops the test before the indexing below, which reaches entry 11, can run past the end
        // of a short log.
        ASSERT_GE(log.size(), 12u);
        EXPECT_EQ(log[0], c.setup);
        EXPECT_EQ(log[1], "ClearStops");
        EXPECT_EQ(log[2], "Stop 010 j2");
        // Entry 6 follows from the order: setup, ClearStops, then one stop for each of the four
        // columns in entries 2 to 5.
        EXPECT_EQ(log[6], "Font Helvetica 12");
        EXPECT_EQ(log[7], "Document 3");
        EXPECT_EQ(log[8], "Margins 0 3");
        EXPECT_EQ(log[9], "Page");
        EXPECT_EQ(log[10], c.left);
        EXPECT_EQ(log[11], c.right);
        EXPECT_EQ(std::count(log.begin(), log.end(), "Keep 0"), 3) << "every row asks to be kept with none";
        EXPECT_EQ(log.back(), "End");
        table->DoGoAway();
    }
}

TEST_F(ExportDocumentTest, TheSelectionEnablesTheEditMenu) {
    auto* table = new PlayerTable;
    table->AdjustStandardMenus();
    MENUITEMSTATE state;
    // Nothing is selected yet, so the commands that act on a selection must be disabled, while
    // Select All has rows to work on and is enabled.
    for (long code : {CmdCut, CmdCopy, CmdClear, CmdCopySpecial}) {
        ASSERT_TRUE(GetMenuItem(code, state));
        EXPECT_FALSE(state.enabled) << code;
    }
    ASSERT_TRUE(GetMenuItem(CmdSelectAll, state));
    EXPECT_TRUE(state.enabled);
    table->DoSelectAll();
    EXPECT_EQ(table->ExportCountRows(TRUE), 3);
    EXPECT_TRUE(table->ToolbarChanged()) << "a new selection redraws the toolbar";
    table->AdjustStandardMenus();
    ASSERT_TRUE(GetMenuItem(CmdCopy, state));
    EXPECT_TRUE(state.enabled);
    // ToggleItem takes a pointer, hence the variables. With three rows the valid indexes are 0 to
    // 2, so -1 and 3 test the nearest value beyond each end.
    long outside = -1, past = 3;
    EXPECT_FALSE(table->ToggleItem(&outside));
    EXPECT_FALSE(table->ToggleItem(&past));
    EXPECT_EQ(table->ExportCountRows(FALSE), 3);
    table->DoGoAway();
}

TEST_F(ExportDocumentTest, ExportWritesTheChosenFileWholeOrNotAtAll) {
    TempFolder folder;
    std::string target = folder.Path() + "/players.txt";
    auto* table = new PlayerTable;
    ScriptedAlerts alerts;
    ScriptedFilePanels panels;
    // The cancelled panel comes first, while the target does not yet exist, so the check that no
    // file was created means something.
    panels.Cancel();
    EXPECT_FALSE(table->Export("Export Players"));
    EXPECT_FALSE(std::ifstream(target).good());

    long kinds[ExportKindCount + 1];
    EExportDocument::ExportKinds(kinds);
    EXPECT_EQ(kinds[0], 122);
    // Getting the end pointer back from the search means that 130 is not in the list.
    EXPECT_EQ(std::find(kinds, kinds + ExportKindCount, 130), kinds + ExportKindCount)
        << "no writer, not offered";
    panels.Choose(target, 1); // tab-delimited, second in the list
    EXPECT_TRUE(table->Export("Export Players"));
    std::stringstream written;
    written << std::ifstream(target).rdbuf();
    // The heading line is 23 characters long: 4, 6, 5 and 4 letters, three tabs and the line feed.
    EXPECT_EQ(written.str().substr(0, 23), "Name\tRating\tScore\tClub\n");
    // The kind picked in the panel is remembered after the export: index 1, counted from 0, stands
    // for 123.
    EXPECT_EQ(EExportDocument::LastExportKind(), 123);
    table->DoGoAway();
}
