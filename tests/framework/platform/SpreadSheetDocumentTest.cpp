// The spreadsheet document in a document window, offscreen: the grid answered from its
// report table, paste of tab-delimited text, the number format dialog, import through
// the readers, export of the table or the selection through the writers, printing, the
// menus, the numeric find, and a rendered report window and dialog to look at.
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "platform/ENSScrollView.h"
#include "documents/ESpreadSheetDocument.h"
#include "documents/ExportPrinter.h"
#include "shell/InputKeys.h"
#include "documents/InterchangeExportWriter.h"
#include "shell/MenuItems.h"
#include "documents/ReportFormatDialog.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedFilePanels.h"
#include "platform/PlatformDialog.h"
#include "support/TempFolder.h"
#include "support/ApplicationArguments.h"
#include "framework/platform/ViewEvents.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A report window, or a data window, whose cells answer the numeric find.
class Sheet : public ESpreadSheetDocument {
  public:
    // One flag picks the display and the drag options together, so a sheet cannot mix those of a
    // report with those of a data window.
    explicit Sheet(bool report = true)
        : ESpreadSheetDocument(report ? ReportDisplayOptions : DataDisplayOptions,
                               report ? ReportDragOptions : DataDragOptions) {}

    // Gives the numeric find its values: an integer or real cell answers with its number and 1,
    // while a missing cell or any other kind is left to the base class.
    long CellValue(long row, long col, double& value) override {
        SPRDCELL cell;
        if (!RetrieveCell(row, col, &cell) || (cell.type != SprdInteger && cell.type != SprdReal))
            return ETwoDDisplayDocument::CellValue(row, col, value);
        value = cell.RValue();
        return 1;
    }

    // The texts of the table's cells as the grid shows them, row by row.
    std::vector<std::vector<std::string>> Shown() {
        // The flag Content returns is not looked at, so a position without a cell still gets its
        // place in the row; the tests expect an empty text there. Each row therefore has as many
        // entries as the grid has columns.
        long rows = 0, cols = 0;
        GetDimensions(rows, cols);
        std::vector<std::vector<std::string>> texts;
        for (long r = 0; r < rows; ++r) {
            texts.emplace_back();
            for (long c = 0; c < cols; ++c) {
                char text[TableTextSize];
                CELLFORMAT f;
                Content(r, c, text, f);
                texts.back().emplace_back(text);
            }
        }
        return texts;
    }
    // The table's cells by kind: "t:" a text flush left, "n:" a number flush right (as
    // %g), "?:" anything else.
    std::vector<std::vector<std::string>> Typed() {
        // Reads the stored cells instead of the texts the grid shows, so a number kept as text can
        // be told from a real number that looks the same.
        long rows = 0, cols = 0;
        GetContentBounds(rows, cols);
        std::vector<std::vector<std::string>> kinds(static_cast<size_t>(rows));
        for (long r = 0; r < rows; ++r) {
            for (long c = 0; c < cols; ++c) {
                SPRDCELL cell;
                RetrieveCell(r, c, &cell);
                char number[32];
                // %g keeps six significant digits and drops trailing zeros: 2.50 becomes 2.5 and
                // 100000 stays as it is, but 1000000 would become 1e+06. Expected values have to
                // be written the same way.
                std::snprintf(number, sizeof number, "%g", cell.RValue());
                bool text = cell.type == SprdText,
                     numeric = cell.type == SprdInteger || cell.type == SprdReal;
                // The alignment is masked out of the flags, so other flags on a cell do not
                // matter. A text that is not flush left, or a number not flush right, ends up as
                // "?:".
                if (text && (cell.flags & SprdAlignmentGroup) == SprdLeft)
                    kinds[r].push_back(std::string("t:") + cell.value.text);
                else if (numeric && (cell.flags & SprdAlignmentGroup) == SprdRight)
                    kinds[r].push_back(std::string("n:") + number);
                else
                    kinds[r].push_back("?:");
            }
        }
        return kinds;
    }
    // Selects a block from its first to its last cell, both included, within one selection
    // process. The name hides the document's own Select, which a test must call as
    // EDocument::Select.
    void Select(long firstRow, long firstCol, long lastRow, long lastCol) {
        SPREADPOSITION a{firstRow, firstCol}, b{lastRow, lastCol};
        BeginSelectionProcess();
        SelectRange(&a, &b, TRUE);
        EndSelectionProcess();
    }
};

// An editable table of results with the edit line and its Done button.
class ResultsTable : public ETwoDDisplayDocument {
  public:
    ResultsTable() : ETwoDDisplayDocument(TRUE, 14, 3) {}
    // Detaches the view while this class's overrides can still answer; once the base destructor
    // runs, virtual calls no longer reach them.
    ~ResultsTable() override { DetachView(); }
    void GetDimensions(long& rows, long& cols) override {
        rows = 12;
        cols = 6;
    }
    // Cell texts are computed from the position, so a test can work out any of them: a letter of
    // "WBD" picked by (row + col) % 3, then a number from 1 to 12.
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override {
        if (col == 0)
            std::snprintf(text, TableTextSize, "Player %ld", row + 1);
        else
            std::snprintf(text, TableTextSize, "%c%ld", "WBD"[(row + col) % 3], (row * 5 + col) % 12 + 1);
        // Set on each call, since the caller's format may still hold what another cell left in it.
        f.spanEnd = SpanOwnColumn;
        f.justification = col == 0 ? JustifyLeft : JustifyCentre;
        return col == 0 ? CellLabelColours : CellData;
    }
    double HBorder(long col, char* text, JSTATE& j) override {
        if (col == 0)
            std::snprintf(text, TableTextSize, "Name");
        else
            std::snprintf(text, TableTextSize, "Rd %ld", col);
        j = JustifyCentre;
        // The heading reports the same width as the column itself, so the two line up.
        return HColumnWidth(col);
    }
    double HColumnWidth(long col) override { return col == 0 ? 120 : 56; }
};

// Standings of a section: a title spanning the columns, then one row a player.
void FillStandings(Sheet& sheet) {
    // The second argument is the column's width in characters and the third the character it is
    // measured by. Printing passes the same widths on as its tab stops.
    sheet.SetBorder(0, 3, '0', "No.", SprdCentred);
    sheet.SetBorder(1, 22, 'n', "Name", SprdCentred);
    sheet.SetBorder(2, 6, '0', "Rating", SprdCentred);
    sheet.SetBorder(3, 5, '0', "Score", SprdCentred);
    sheet.SetBorder(4, 12, 'n', "Federation", SprdCentred);
    // The title covers columns 0 to 3 of row 0 and leaves column 4 without a cell, which gives the
    // tests a span, its placeholders and a gap in a single row.
    sheet.ReplaceCell(0, SPRDCOLRANGE{0, 3}, SprdLeft | SprdSpans, "Open section, standings after round 5");
    const char* names[] = {"Carlsen, Magnus",        "Caruana, Fabiano", "Ding, Liren", "Nakamura, Hikaru",
                           "Firouzja, Alireza",      "Gukesh D",         "So, Wesley",  "Giri, Anish",
                           "Abdusattorov, Nodirbek", "Pragg R"};
    const char* federations[] = {"NOR", "USA", "CHN", "USA", "FRA", "IND", "USA", "NED", "UZB", "IND"};
    for (long i = 0; i < 10; ++i) {
        long row = i + 1;
        sheet.ReplaceCell(row, 0, SprdRight, i + 1);
        sheet.ReplaceCell(row, 1, SprdLeft, names[i]);
        // Falls by 17 a row, so each rating occurs once: 2850 in row 1, 2833 in row 2, 2816 in row
        // 3.
        sheet.ReplaceCell(row, 2, SprdRight, 2850L - 17 * i);
        // The division is on whole numbers, so players share scores in pairs: rows 1 and 2 have
        // 5.0, rows 3 and 4 have 4.5. The numeric find relies on such a tie.
        sheet.ReplaceCell(row, 3, SprdDecimal, 5.0 - 0.5 * static_cast<double>(i / 2));
        sheet.ReplaceCell(row, 4, SprdCentred, federations[i]);
    }
    sheet.FloatingFormatColsSet(3, 3, "%.1lf");
    sheet.ColumnsAutowidth(SprdFirstIndex, SprdLastIndex);
    // The grid is told once, after the whole batch of cells, formats and widths is in place.
    sheet.TableChanged();
}

// A small table of texts "r,c".
void FillPlain(Sheet& sheet, long rows, long cols) {
    // A cell's text names the place where it was filled in, so after a paste or an export a test
    // can see where the cell came from.
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            sheet.ReplaceCell(r, c, SprdLeft, (std::to_string(r) + "," + std::to_string(c)).c_str());
    sheet.TableChanged();
}

// Stands in for a printer: it keeps the column stops and the printed lines as text, lets the job
// go ahead, and ignores fonts, margins and pages.
class ExportRecorder : public ExportPrinter {
  public:
    long SetupJob(int) override { return 1; }
    LOGICAL SelectionOnly() const override { return selectionOnly; }
    void ClearStops() override {}
    void AddStop(char, long n, JSTATE) override { stops.push_back(n); }
    void SetHeaderProc(PrintHeaderProc, void*) override {}
    void SetStandardFooter() override {}
    // Answers with the largest size allowed, as if the text always fitted, so no font has to be
    // measured.
    long FindFontSize(const char*, long&, long max) override { return max; }
    void StartDocument(const char*, long) override {}
    void SetFont(const char*, long) override {}
    void SetMargins(double, double) override {}
    void StartPrintPage() override {}
    void KeepTogetherNext(long) override {}
    // Cells of one line are joined with "|" until EndLine stores the line and starts a new one.
    void PrintCell(const char* text, CELLFORMAT&) override {
        line += (line.empty() ? "" : "|") + std::string(text);
    }
    void EndLine() override {
        lines.push_back(line);
        line.clear();
    }
    void EndPrintPage() override {}
    void EndDocument() override {}

    LOGICAL selectionOnly = FALSE;
    std::vector<long> stops;
    std::vector<std::string> lines;
    std::string line;
};

// Takes lines ended by LF or CR LF and a last line without an end. A line end at the very end of
// the text adds no empty line, so "a\r\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// How many of the process's open files are the file at path.
int OpenFilesNamed(const std::string& path) {
    // On Linux this folder has a link for each open descriptor, leading to its file. The links are
    // compared with path as plain paths, so path must be absolute and free of symbolic links.
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code failed;
        // A descriptor may be gone between listing and reading it; the error code lets such an
        // entry be skipped instead of throwing.
        auto target = std::filesystem::read_symlink(entry.path(), failed);
        if (!failed && target == std::filesystem::path(path)) ++n;
    }
    return n;
}

// Gives each test its own application, keeps the sheets it opened and closes them at the end. A
// test must not close a sheet from Open itself, or TearDown would call into it again.
class SpreadSheetDocumentTest : public testing::Test {
  protected:
    void SetUp() override {
        app.Host().ShowFrame();
        // The main window gets a fixed font, so that widths and rendered pictures do not hang on
        // the desktop's settings.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w)) w->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // Export and copying work through the installed writers, so they have to be in place
        // before a test runs.
        InstallExportWriters(InterchangeExportWriter);
    }
    void TearDown() override {
        for (Sheet* sheet : sheets)
            sheet->DoGoAway();
        InstallExportWriters(nullptr);
        // The setting may point at this fixture's own kind member, so the pointer is withdrawn
        // before the fixture goes.
        ESpreadSheetDocument::UseImportKindSetting(nullptr);
    }

    Sheet* Open(bool report = true, EFRAME frame = EFRAME{0, 0, 520, 300}) {
        auto* sheet = new Sheet(report);
        // Listed before the window is activated, so that TearDown closes the sheet however far the
        // test gets.
        sheets.push_back(sheet);
        sheet->EWindow::SetTitle("Standings", FALSE);
        sheet->DoActivate();
        sheet->ResetFrame(frame);
        // Lets the frame's new size reach the widgets before a test measures or clicks in them.
        QApplication::processEvents();
        return sheet;
    }
    static void PutText(const std::string& text) {
        theAppl->ClipboardOpen(1);
        // The length is handed over in bytes, without the closing zero; an empty text is put there
        // with length 0.
        theAppl->ClipboardPutText(text.c_str(), static_cast<long>(text.size()));
        theAppl->ClipboardClose();
    }

    EApplication app{"Test", applicationArgc, applicationArgv};
    std::vector<Sheet*> sheets;
    short kind = 122; // an import kind setting a test may install
};

using Grid = std::vector<std::vector<std::string>>;

} // namespace

TEST_F(SpreadSheetDocumentTest, TheGridShowsTheTable) {
    Sheet* sheet = Open();
    FillStandings(*sheet);
    long rows = 0, cols = 0;
    sheet->GetDimensions(rows, cols);
    // One title row and ten players.
    EXPECT_EQ(rows, 11);
    EXPECT_EQ(cols, 5);
    char text[TableTextSize];
    CELLFORMAT f;
    EXPECT_EQ(sheet->Content(0, 0, text, f), CellData);
    EXPECT_EQ(f.spanEnd, 3) << "the title spans the columns of its range";
    EXPECT_EQ(sheet->Content(0, 2, text, f), CellNotDrawn) << "a placeholder under the span";
    EXPECT_EQ(sheet->Content(0, 4, text, f), CellNotDrawn) << "a position without a cell";
    // This cell held a federation, so the test covers a cell emptied later as well as a position
    // that never had one.
    sheet->ReplaceCellZ(2, 4, SprdCentred, SprdEmpty);
    EXPECT_EQ(sheet->Content(2, 4, text, f), CellNotDrawn) << "an empty cell";
    EXPECT_EQ(sheet->Content(3, 3, text, f), CellData);
    // Row 3 is the third player, i = 2, whose score is 5.0 - 0.5 * 1.
    EXPECT_STREQ(text, "4.5");
    EXPECT_EQ(f.justification, JustifyDecimal);
    EXPECT_FALSE(f.selected);
    sheet->Select(3, 3, 4, 4);
    // The selection shows in the format only when the cell is asked for again, as f is filled by
    // the call and not kept up to date.
    sheet->Content(3, 3, text, f);
    EXPECT_TRUE(f.selected);
    JSTATE j = JustifyLeft;
    EXPECT_GT(sheet->HBorder(1, text, j), 0);
    EXPECT_STREQ(text, "Name");
    EXPECT_EQ(j, JustifyCentre);
    EXPECT_EQ(sheet->HColumnWidth(1), sheet->ComputeFieldWidth(22, 'n'))
        << "column widths are in the grid's points";
}

TEST_F(SpreadSheetDocumentTest, ColumnsAreMeasuredOnlyOnceTheWindowHasItsFont) {
    // Built by hand instead of through Open, which would activate the window before the table is
    // filled.
    auto* sheet = new Sheet;
    sheets.push_back(sheet);
    FillStandings(*sheet);
    EXPECT_EQ(sheet->HColumnWidth(1), 0) << "filled before its window exists";
    sheet->DoActivate();
    sheet->ResetFrame(EFRAME{0, 0, 400, 200});
    QApplication::processEvents();
    EXPECT_EQ(sheet->HColumnWidth(1), sheet->ComputeFieldWidth(22, 'n'));
    // The equality above would also hold between two zeros; this shows that a real width was
    // measured.
    EXPECT_GT(sheet->HColumnWidth(1), 100);
}

TEST_F(SpreadSheetDocumentTest, RendersAReportWindowToLookAt) {
    Sheet* sheet = Open(true, EFRAME{0, 0, 560, 280});
    FillStandings(*sheet);
    sheet->ChangeFocus(3, 2, FALSE);
    sheet->CheckFocusSituation(FALSE);
    sheet->Select(2, 1, 4, 3);
    // Qualified because the sheet's own Select, which takes a block of cells, hides it. This one
    // makes the window the selected one, and the focus box depends on that.
    sheet->EDocument::Select();
    QApplication::processEvents();
    EXPECT_TRUE(sheet->FocusVisible()) << "the focus box of the window with the keys";
    auto* view = static_cast<ENSScrollView*>(sheet->ScrollView()->Handle());
    // Called for its effect: the grid is drawn before the window is grabbed.
    view->BackingImage();
    auto* window = static_cast<QWidget*>(sheet->PlatformWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->grab().save(QString::fromStdString(OutputPath("report_window.png"))));
}

TEST_F(SpreadSheetDocumentTest, RendersAnEditLineToLookAt) {
    // Not kept in the fixture's list, so the test closes it itself at the end.
    auto* table = new ResultsTable;
    table->EWindow::SetTitle("Results", FALSE);
    table->DoActivate();
    table->ResetFrame(EFRAME{0, 0, 480, 260});
    QApplication::processEvents();
    table->ChangeFocus(2, 1, FALSE);
    table->CheckFocusSituation(FALSE);
    QApplication::processEvents();
    // Moving the focus to an editable cell puts the edit line in charge of the keyboard, so the
    // field is found as the application's focus widget.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "the edit line has the keys";
    // Row 2, column 1: (2 + 1) % 3 is 0, which picks W, and (2 * 5 + 1) % 12 + 1 is 12.
    EXPECT_EQ(field->text(), QStringLiteral("W12"));
    EXPECT_GT(table->AboveTable(), 0);
    auto* window = static_cast<QWidget*>(table->PlatformWindow());
    EXPECT_TRUE(window->grab().save(QString::fromStdString(OutputPath("edit_line_window.png"))));
    table->DoGoAway();
}

TEST_F(SpreadSheetDocumentTest, PastedRowsAreInsertedAtTheFocusCell) {
    Sheet* sheet = Open(false);
    FillPlain(*sheet, 8, 5);
    sheet->ChangeFocus(5, 1, FALSE);
    // Two rows of three fields with CR LF ends. Pasted at (5, 1) they take columns 1 to 3 of two
    // new rows, so columns 0 and 4 of those rows stay empty and the table grows from 8 to 10.
    PutText("a\tb\tc\r\nd\te\tf\r\n");
    sheet->DoPaste();
    Grid shown = sheet->Shown();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[4], (std::vector<std::string>{"4,0", "4,1", "4,2", "4,3", "4,4"}));
    EXPECT_EQ(shown[5], (std::vector<std::string>{"", "a", "b", "c", ""}));
    EXPECT_EQ(shown[6], (std::vector<std::string>{"", "d", "e", "f", ""}));
    EXPECT_EQ(shown[7], (std::vector<std::string>{"5,0", "5,1", "5,2", "5,3", "5,4"}))
        << "the old row 5 moved down by two, with its cells right of the paste";
    EXPECT_EQ(shown[9], (std::vector<std::string>{"7,0", "7,1", "7,2", "7,3", "7,4"}));

    sheet->ChangeFocus(0, 0, FALSE);
    // Tabs alone part the fields, so the blank in the name does not split it, and 1500 arrives as
    // a number.
    PutText("Smith John\t1500\t2.5\n");
    sheet->DoPaste();
    shown = sheet->Shown();
    EXPECT_EQ(shown[0][0], "Smith John") << "blanks belong to the field";
    SPRDCELL cell;
    ASSERT_TRUE(sheet->RetrieveCell(0, 1, &cell));
    EXPECT_EQ(cell.RValue(), 1500);
    EXPECT_EQ(shown[1][0], "0,0");

    PutText("");
    // Counted just before the paste, so the check does not depend on how many rows the earlier
    // pastes added.
    long rows = 0, cols = 0;
    sheet->GetDimensions(rows, cols);
    sheet->DoPaste();
    long after = 0;
    sheet->GetDimensions(after, cols);
    EXPECT_EQ(after, rows) << "an empty clipboard pastes nothing";
}

// Cell for cell, but for a tab inside a text, which no writer keeps: it comes back a
// blank.
TEST_F(SpreadSheetDocumentTest, TheProgramsOwnCopyPastesBackCellForCell) {
    Sheet* from = Open(false);
    FillPlain(*from, 3, 3);
    // The texts are chosen for what can go wrong in tab-delimited form: quotation marks, the
    // delimiter itself, and letters outside ASCII.
    from->ReplaceCell(1, 1, SprdLeft, "Say \"hi\"");
    from->ReplaceCell(1, 2, SprdLeft, "tab\there");
    from->ReplaceCell(2, 0, SprdLeft, "Ærø, Ølsen");
    from->TableChanged();
    from->DoSelectAll();
    from->DoCopyToClip();
    Sheet* to = Open(false, EFRAME{40, 40, 400, 260});
    to->DoPaste();
    std::vector<std::vector<std::string>> copied = from->Shown();
    // The one difference the comparison allows is written into the expected table; the rest must
    // match as it is.
    copied[1][2] = "tab here";
    EXPECT_EQ(to->Shown(), copied);
}

TEST_F(SpreadSheetDocumentTest, ChangeLayoutSetsTheNumberFormatOfTheSelection) {
    ScriptedDialogs dialogs;
    Sheet* sheet = Open();
    sheet->ReplaceCell(0, 0, SprdRight, 3.14159);
    sheet->ReplaceCell(0, 1, SprdRight, 2.71828);
    sheet->ReplaceCell(1, 0, SprdRight, 1234.5);
    // Two different formats in the selection: widths 8 and 10, decimals 1 and 3. The dialog has to
    // offer the larger of each, 10 and 3.
    sheet->FloatingFormatCellSet(0, 0, "%8.1lf");
    sheet->FloatingFormatCellSet(0, 1, "%10.3lf");
    sheet->TableChanged();
    sheet->Select(0, 0, 0, 1);
    char format[SprdFormatSize];
    // The script is queued beforehand, because DoChangeLayout returns only once the dialog is
    // closed. Item 4 is the width, item 7 the decimals, button 1 accepts and button 2 cancels.
    dialogs.Expect("ReportFormatDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "10") << "the widest width";
            EXPECT_EQ(d.ItemText(7), "3") << "the most decimals";
        })
        .Type(4, "")
        .Type(7, "2")
        .Press(1);
    EXPECT_TRUE(sheet->DoChangeLayout());
    ASSERT_TRUE(sheet->RetrieveFormat(0, 1, format));
    // An empty width leaves the width out of the format and keeps just the decimals typed.
    EXPECT_STREQ(format, "%.2lf");
    ASSERT_TRUE(sheet->RetrieveFormat(1, 0, format));
    EXPECT_STREQ(format, "%lf") << "outside the selection";

    // A width without decimals leaves the choice of format to the table, so the test checks what
    // must hold for any choice: it differs from the last format and the text fits in 12
    // characters.
    dialogs.Expect("ReportFormatDialog").Type(4, "12").Type(7, "").Press(1);
    EXPECT_TRUE(sheet->DoChangeLayout());
    ASSERT_TRUE(sheet->RetrieveFormat(0, 0, format));
    EXPECT_EQ(format[0], '%');
    EXPECT_NE(std::string(format), "%.2lf") << "the table chose a format of width 12";
    char text[TableTextSize];
    CELLFORMAT f;
    sheet->Content(0, 0, text, f);
    EXPECT_LE(std::string(text).size(), 12u);

    sheet->BeginSelectionProcess();
    // FALSE clears the selection. Cell (1, 0) was outside the earlier one, so its new format shows
    // that the whole table was meant this time.
    sheet->SelectAll(FALSE);
    sheet->EndSelectionProcess();
    dialogs.Expect("ReportFormatDialog").Type(4, "14").Type(7, "1").Press(1);
    EXPECT_TRUE(sheet->DoChangeLayout());
    ASSERT_TRUE(sheet->RetrieveFormat(1, 0, format));
    EXPECT_STREQ(format, "%14.1lf") << "with nothing selected, every cell";

    dialogs.Expect("ReportFormatDialog").Press(2);
    EXPECT_FALSE(sheet->DoChangeLayout()) << "Cancel";
}

TEST_F(SpreadSheetDocumentTest, TheFormatDialogChecksItsFieldsAndSteps) {
    ScriptedDialogs dialogs;
    ScriptedAlerts alerts;
    // -1 stands for no value in both directions: the fields start out empty, and a field left
    // empty comes back as -1.
    long width = -1, decimals = -1;
    // One alert for each refused press of OK: both fields empty, the width 300, and 99 decimals.
    // The dialog stays open after each of them.
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    dialogs.Expect("ReportFormatDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "");
            EXPECT_EQ(d.ItemText(7), "");
        })
        .Press(1)
        .Then([&](EDialog&) { EXPECT_EQ(alerts.Last(), "Either Number Width or Decimal Width is Needed"); })
        .Type(4, "300")
        .Press(1)
        .Then([&](EDialog&) { EXPECT_EQ(alerts.Last(), "Value is too Large"); })
        .Type(4, "8")
        .Type(7, "99")
        .Press(1)
        .Then([&](EDialog&) { EXPECT_EQ(alerts.Last(), "Value is too Large"); })
        .Type(4, "")
        .Type(7, "")
        .Step(5, 1)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "4") << "an empty width stepped up"; })
        .Step(5, 1)
        .Step(5, -1)
        .Step(5, -1)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "") << "the lowest width stepped down"; })
        .Step(8, 1)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(7), "0") << "an empty decimals field stepped up"; })
        .Step(8, 1)
        .Step(8, 1)
        .Press(1);
    // Queued steps take the width from empty to 4, 5, 4 and back to empty, and the decimals from
    // empty to 0, 1 and 2. The dialog writes its results into the two variables.
    ReportFormatDialogClass dialog(width, decimals);
    EXPECT_EQ(dialog.Process(), 1);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(decimals, 2);
}

TEST_F(SpreadSheetDocumentTest, RendersTheFormatDialogToLookAt) {
    ScriptedDialogs dialogs;
    long width = 10, decimals = 2;
    dialogs.Expect("ReportFormatDialog")
        .Then([](EDialog& d) {
            QDialog* dialog = DialogWidget(d.Window());
            // Gives the dialog the size its contents ask for before it is grabbed.
            dialog->adjustSize();
            EXPECT_TRUE(dialog->grab().save(QString::fromStdString(OutputPath("ReportFormatDialog.png"))));
        })
        .Press(2);
    ReportFormatDialogClass dialog(width, decimals);
    EXPECT_EQ(dialog.Process(), 0);
    EXPECT_EQ(width, 10) << "Cancel leaves the values";
}

TEST_F(SpreadSheetDocumentTest, ImportReadsAFileThroughTheReaders) {
    TempFolder folder;
    std::string csv = folder.Write("players.csv", "Name,Rating\n\"Lee, Ann\",1800\nBo,1650\n");
    std::string tsv = folder.Write("players.tsv", "Name\tRating\nSmith John\t1500\n");
    ScriptedFilePanels panels;
    ScriptedDialogs dialogs;
    // Two dialogs are queued for the two imports that get that far; the cancelled file panel at
    // the end must open none.
    dialogs.Expect("DataImportDialog").Press(1);
    dialogs.Expect("DataImportDialog").Press(1);
    EXPECT_EQ(ESpreadSheetDocument::ImportKindSetting(), 122) << "a new run offers comma-delimited text first";
    Sheet* sheet = Open(false);
    // The second argument is the position in the panel's list of file types: 0 leads to kind 122
    // and 1 to kind 123.
    panels.Choose(csv, 0);
    EXPECT_TRUE(sheet->DoImport());
    // The comma inside quotation marks belongs to the name, so the row keeps two fields.
    EXPECT_EQ(sheet->Shown(), (Grid{{"Name", "Rating"}, {"Lee, Ann", "1800"}, {"Bo", "1650"}}));
    SPRDCELL cell;
    sheet->RetrieveCell(1, 1, &cell);
    EXPECT_EQ(cell.type, SprdInteger) << "integers stay integers";
    ASSERT_EQ(panels.Requests().size(), 1u);
    EXPECT_EQ(panels.Requests()[0].prompt, "Import Data");
    EXPECT_EQ(panels.Requests()[0].types.size(), 6u);

    Sheet* other = Open(false);
    panels.Choose(tsv, 1);
    EXPECT_TRUE(other->DoImport());
    EXPECT_EQ(other->Shown(), (Grid{{"Name", "Rating"}, {"Smith John", "1500"}}));
    EXPECT_EQ(ESpreadSheetDocument::ImportKindSetting(), 123) << "the kind chosen is remembered";

    panels.Cancel();
    EXPECT_FALSE(other->DoImport());
}

TEST_F(SpreadSheetDocumentTest, AnImportTakesTheRangeChosenAndACancelChangesNothing) {
    TempFolder folder;
    std::string csv =
        folder.Write("players.csv", "Name,Rating,Club\nLee,1800,Rooks\nBo,1650,Pawns\nAl,1500,Kings\n");
    ScriptedFilePanels panels;
    ScriptedDialogs dialogs;
    // Comma-delimited first, whatever an earlier import chose.
    ESpreadSheetDocument::UseImportKindSetting(&kind);
    Sheet* sheet = Open(false);
    FillPlain(*sheet, 1, 4);
    panels.Choose(csv, 0);
    // The file is chosen but its dialog is cancelled, so the table must still hold its one row
    // unchanged.
    dialogs.Expect("DataImportDialog").Press(2);
    EXPECT_FALSE(sheet->DoImport());
    EXPECT_EQ(sheet->Shown(), (Grid{{"0,0", "0,1", "0,2", "0,3"}})) << "nothing changed before OK";
    panels.Choose(csv, 0);
    // Rows count from 0, so starting at 1 leaves out the line of headings, and the limit of two
    // columns leaves out the clubs.
    dialogs.Expect("DataImportDialog").Type(3, "1").Type(12, "2").Press(1);
    EXPECT_TRUE(sheet->DoImport());
    EXPECT_EQ(sheet->Shown(),
              (Grid{{"Lee", "1800", "0,2", "0,3"}, {"Bo", "1650", "", ""}, {"Al", "1500", "", ""}}))
        << "rows 1 to 3 of the first two columns, over the table's own cells";

    // A file with nothing in it opens no dialog.
    ScriptedAlerts alerts;
    // No dialog is scripted for the empty file; the alert is all that is expected.
    alerts.ExpectAlert();
    panels.Choose(folder.Write("empty.csv", ""), 0);
    EXPECT_FALSE(sheet->DoImport());
    EXPECT_EQ(alerts.Last(), "The file holds nothing to import.");
}

// Read without a question, as a recent file opens in a data window: a number written as
// an identifier (with zeros before its digits, or a run of digits longer than an amount)
// comes as the text it was written, so that saving writes it back; "0", "0.5", "-007",
// "2.50" and a sheet's "12,345" or "1.50" stay numbers. A dBase character field is read
// by what it holds.
TEST_F(SpreadSheetDocumentTest, AFileKeepsItsIdentifiersAsWrittenAndItsAmountsAsNumbers) {
    TempFolder folder;
    const std::string fixtures = std::string(ZELVO_TEST_DATA) + "/framework/interchange/fixtures/";
    const struct {
        long kind;
        std::string path;
        // Written in the notation of Typed, so kind and alignment are compared along with the
        // value.
        Grid cells;
    } files[] = {
        {122,
         folder.Write("ids.csv", "007,0,0.5,-007,2.50,1850,1234567890\n"),
         {{"t:007", "n:0", "n:0.5", "n:-7", "n:2.5", "n:1850", "t:1234567890"}}},
        {125,
         fixtures + "written-lo.xls",
         {{"t:Name", "t:ID", "t:Zip", "t:Club", "t:Line 1", "t:Rating"},
          {"t:Ng, Al", "t:01234567", "t:00501", "n:123.9", "t:1234567890123456", "n:1800"},
          {"t:Orr, Di", "t:007", "t:02134", "n:1.5", "t:10000000000000000000", "t:1850"},
          {"t:Poe, Ed", "n:12345", "t:02134", "n:-42", "t:00501.5", "n:1900"}}},
        {128,
         fixtures + "written.dbf",
         {{"t:NAME", "t:ID", "t:ZIP", "t:CLUB", "t:RATING", "t:SCORE"},
          {"t:Ng, Al", "t:01234567", "t:02134", "n:123.9", "n:1800", "n:2.5"},
          {"t:Orr, Di", "t:007", "t:00501", "n:100000", "n:1850", "n:3"}}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        Sheet* sheet = Open(false);
        // Goes straight to the reader, with no file panel and no dialog in between, into a new
        // sheet for each file.
        ASSERT_TRUE(sheet->ImportFromFile(f.path.c_str(), f.kind));
        EXPECT_EQ(sheet->Typed(), f.cells);
    }
}

TEST_F(SpreadSheetDocumentTest, AnImportTheReaderRefusesLeavesNoFileOpen) {
    TempFolder folder;
    // 210 control bytes, which the reader must turn down as text. The refusal comes after the file
    // has been opened, so the path that gives up has to close it too.
    std::string junk = folder.Write("junk.csv", std::string("\x01\x02\x03\x04\x05\x06\x07\x0e\x0f\x10", 10) +
                                                    std::string(200, '\x01'));
    ScriptedFilePanels panels;
    Sheet* sheet = Open(false);
    panels.Choose(junk, 0);
    EXPECT_FALSE(sheet->DoImport());
    EXPECT_EQ(OpenFilesNamed(junk), 0) << "the channel is closed";
    long rows = 0, cols = 0;
    sheet->GetDimensions(rows, cols);
    EXPECT_EQ(rows, 0);
    // The same sheet then takes a good file, which shows that the refusal left nothing behind that
    // blocks the next import.
    EXPECT_TRUE(sheet->ImportFromFile(folder.Write("ok.csv", "a,b\n").c_str(), 122));
    EXPECT_EQ(sheet->Shown(), (Grid{{"a", "b"}}));
    EXPECT_EQ(OpenFilesNamed(folder.File("ok.csv")), 0);
}

TEST_F(SpreadSheetDocumentTest, ExportWritesTheTableOrOnlyTheSelection) {
    TempFolder folder;
    Sheet* sheet = Open();
    FillPlain(*sheet, 6, 4);
    std::string all = folder.File("all.csv");
    // The last argument asks for the selection only. With nothing selected it falls back to the
    // whole table, so all six rows are written.
    sheet->ExportToSelectedFile(all.c_str(), 122, TRUE);
    EXPECT_EQ(Lines(TempFolder::Read(all)).size(), 6u)
        << "selection only without a selection: the whole table";
    sheet->Select(2, 1, 4, 2);
    std::string part = folder.File("part.tsv");
    sheet->ExportToSelectedFile(part.c_str(), 123, TRUE);
    EXPECT_EQ(Lines(TempFolder::Read(part)), (std::vector<std::string>{"2,1\t2,2", "3,1\t3,2", "4,1\t4,2"}))
        << "three rows of two fields";
    std::string tex = folder.File("part.tex");
    sheet->ExportToSelectedFile(tex.c_str(), 130, TRUE);
    std::string latex = TempFolder::Read(tex);
    // The columns of the LaTeX table are counted from the selection, two here, and not from the
    // four of the sheet.
    EXPECT_NE(latex.find("\\begin{tabular}{r r }"), std::string::npos) << "two column descriptors: " << latex;
    std::string whole = folder.File("whole.tsv");
    // The selection still stands, but FALSE sets it aside, and the last row comes out with all
    // four fields.
    sheet->ExportToSelectedFile(whole.c_str(), 123, FALSE);
    EXPECT_EQ(Lines(TempFolder::Read(whole))[5], "5,0\t5,1\t5,2\t5,3");
}

// A comma-delimited export takes the selected block from the table's cells: its first
// column is the file's first field, a number keeps every digit, a decorated number
// and a quoted text are written as the window shows them.
TEST_F(SpreadSheetDocumentTest, ACommaDelimitedExportOfASelectionWritesTheBlockAsShown) {
    TempFolder folder;
    Sheet* sheet = Open();
    FillPlain(*sheet, 4, 5);
    // This is 2^53 + 1, which a double cannot hold: a writer that went by way of one would put out
    // 9007199254740992.
    sheet->ReplaceCell(1, 2, SprdRight, 9007199254740993L);
    sheet->ReplaceCell(1, 3, SprdDecimal, 2.5);
    sheet->ReplaceCell(2, 2, SprdLeft, "O\"Brien, Jr.");
    sheet->ReplaceCell(2, 3, SprdRight | SprdParentheses, -1.3);
    sheet->FloatingFormatColsSet(3, 3, "%.1lf");
    sheet->TableChanged();
    // With headings included, the file would begin with a line the expected text does not have.
    ASSERT_FALSE(sheet->IncludeHeader());
    sheet->Select(1, 2, 2, 3);
    std::string part = folder.File("part.csv");
    sheet->ExportToSelectedFile(part.c_str(), 122, TRUE);
    // The quotation mark is doubled and the field quoted for its comma, while the parentheses come
    // from the cell's flag and the single decimal from its column's format.
    EXPECT_EQ(TempFolder::Read(part), "9007199254740993,2.5\n\"O\"\"Brien, Jr.\",(-1.3)\n");
}

TEST_F(SpreadSheetDocumentTest, PrintingPrintsTheCellsAsShown) {
    ExportRecorder printer;
    // The printer is a local variable, so it is uninstalled straight after printing, before any
    // check can end the test.
    InstallExportPrinter(&printer);
    Sheet* sheet = Open();
    FillStandings(*sheet);
    sheet->DoPrint();
    InstallExportPrinter(nullptr);
    ASSERT_EQ(printer.lines.size(), 11u);
    EXPECT_EQ(printer.lines[1], "1|Carlsen, Magnus|2850|5.0|NOR");
    // The title is checked by its beginning alone, so the test does not settle what a span's
    // placeholders print.
    EXPECT_EQ(printer.lines[0].substr(0, 13), "Open section,");
    // The character widths given to SetBorder by FillStandings, in column order.
    EXPECT_EQ(printer.stops, (std::vector<long>{3, 22, 6, 5, 12}));
}

TEST_F(SpreadSheetDocumentTest, TheMenusOfAReportWindow) {
    Sheet* sheet = Open();
    // The menu states are set by this call, so they are read after it and describe a sheet that is
    // still empty.
    sheet->AdjustStandardMenus();
    MENUITEMSTATE state;
    ASSERT_TRUE(GetMenuItem(CmdCopySpecial, state));
    EXPECT_EQ(state.title, "Copy as TeX");
    EXPECT_TRUE(state.enabled);
    for (long code : {CmdClose, CmdCut, CmdCopy, CmdPaste, CmdSelectAll}) {
        GetMenuItem(code, state);
        EXPECT_TRUE(state.enabled) << code;
    }
    for (long code : {CmdClear, CmdFind, CmdFindNext, CmdReplace}) {
        GetMenuItem(code, state);
        EXPECT_FALSE(state.enabled) << code;
    }
    // Cleared first, so that a TRUE below comes from the steps after it.
    sheet->SetMenusChanged(FALSE);
    FillPlain(*sheet, 3, 3);
    sheet->DoSelectAll();
    EXPECT_TRUE(sheet->MenusChanged()) << "the menus follow the selection";
}

TEST_F(SpreadSheetDocumentTest, ClicksInReportAndDataWindows) {
    Sheet* report = Open(true);
    FillPlain(*report, 10, 4);
    auto* view = static_cast<ENSScrollView*>(report->ScrollView()->Handle());
    view->BackingImage();
    // The middle of cell (2, 1), in the grid's virtual coordinates, which DoMouseActivity takes
    // directly.
    EPOINT cell = EPOINT{(report->VirtualCell(2, 1).left + report->VirtualCell(2, 1).right) / 2,
                         (report->VirtualCell(2, 1).top + report->VirtualCell(2, 1).bottom) / 2};
    report->DoMouseActivity(MouseClickKind, 0, cell);
    EXPECT_EQ(report->FocusRow(), 2);
    EXPECT_FALSE(report->HasSelection()) << "a click in a report moves the focus only";
    EPOINT other{(report->VirtualCell(4, 2).left + 5), (report->VirtualCell(4, 2).top + 5)};
    // Shift extends from the focus cell that the plain click left at (2, 1) to (4, 2): three rows
    // and two columns.
    report->DoMouseActivity(MouseClickKind, ShiftKeyFlag, other);
    EXPECT_EQ(report->SelectionCountRows(), 3);
    EXPECT_EQ(report->SelectionCountCols(), 2);

    Sheet* data = Open(false, EFRAME{30, 30, 500, 280});
    FillPlain(*data, 10, 4);
    // The point from the report is used again. The check is whether a selection exists at all, so
    // it does not matter which cell the point meets here.
    data->DoMouseActivity(MouseClickKind, 0, cell);
    EXPECT_TRUE(data->HasSelection()) << "a click in a data window selects the cell";
    EXPECT_EQ(data->EditingOff(), TRUE) << "neither window has an edit line";
    EXPECT_EQ(data->AboveTable(), 0);
}

TEST_F(SpreadSheetDocumentTest, TheNumericFindMovesTheFocusToTheFirstMatch) {
    ScriptedDialogs dialogs;
    ScriptedAlerts alerts;
    Sheet* sheet = Open();
    FillStandings(*sheet);
    dialogs.Expect("ValueFindDialog").Type(4, "2816").Press(1);
    sheet->DoFind();
    // 2816 is 2850 - 17 * 2, the rating of the third player, who stands in row 3 below the title.
    EXPECT_EQ(sheet->FocusRow(), 3);
    EXPECT_EQ(sheet->FocusColumn(), 2);
    // Rows 3 and 4 both hold 4.5, so the result shows the order in which the cells are searched.
    dialogs.Expect("ValueFindDialog").Type(4, "4.5").Press(1);
    sheet->DoFind();
    EXPECT_EQ(sheet->FocusRow(), 3) << "row by row: (3, 3) comes before (4, 3)";
    EXPECT_EQ(sheet->FocusColumn(), 3);
    alerts.ExpectAlert();
    dialogs.Expect("ValueFindDialog").Type(4, "NA").Press(1);
    sheet->DoFind();
    EXPECT_EQ(alerts.Last(), "Not found") << "the missing value matches nothing";
}
