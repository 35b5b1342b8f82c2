// The line and list documents on a recording view: double clicks and Return reported
// once, every key kept, the sideways axis in points, the lines following their list,
// the selection moved as a block, the Edit menu from the selection, and printing and
// export of the selected lines through a recording printer and writer.
#include "shell/CommandCodes.h"
#include "documents/EListDocument.h"
#include "documents/ExportPrinter.h"
#include "documents/ExportWriter.h"
#include "shell/InputKeys.h"
#include "shell/MenuItems.h"
#include "support/views/RecordingView.h"
#include "base/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records 0 to 7 take their names from here; PlayerWindow::Name makes up the rest, so the lists in
// the tests can be longer than this table.
const char* const Names[] = {"Adams", "Baker", "Carlsen", "Ding", "Euwe", "Fischer", "Giri", "Karpov"};

// A window of players, one line each: name and rating on two stops, under a header.
class PlayerWindow : public EListDocument {
  public:
    // The stops and rows are set before the view is attached, so the first layout already knows
    // the width of a line and the length of the list. Without stops a line has no width of its
    // own, which one test relies on.
    PlayerWindow(unsigned short options, long rows, bool withStops = true, double width = 300)
        : EListDocument(options) {
        SetTitle("Players", FALSE);
        if (withStops) {
            AddStop('N', 10, JustifyLeft);
            AddStop('0', 5, JustifyRight);
        }
        SetRows(rows);
        // Eleven rows high: one for the header and ten for lines. The expected Top values follow
        // from this, such as 20 for the last line of 30.
        auto recording = std::make_unique<RecordingView>(CGRect{0, 0, width, Row * 11});
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards
        // and the tests still need to reach the view.
        view = recording.get();
        InitializeControls(std::move(recording));
        // As the window's realisation builds its zone: prepared, then laid out.
        EEventZone::WhenRealized();
    }
    // Detached here, while the overrides of this class can still be called; once this body ends,
    // virtual calls no longer reach them.
    ~PlayerWindow() override { DetachView(); }

    // Gives each row its own number as item info, so row and record agree until lines are moved.
    // Tests also call it to shorten a list that is already shown.
    void SetRows(long n) {
        SetListSize(static_cast<unsigned long>(n), TRUE);
        for (long i = 0; i < n; ++i)
            SetItemInfo(i, i);
    }
    // Name(7) is Karpov and Name(8) is "Player 8".
    static std::string Name(long record) {
        return record < 8 ? Names[record] : "Player " + std::to_string(record);
    }

    // A row outside the list answers FALSE and leaves both text and on alone. Row 1 of a fresh
    // list gives Baker, a tab and 2001.
    LOGICAL GetText(long row, char* text, LOGICAL& on) override {
        if (row < 0 || row >= Count()) return FALSE;
        // Text follows the record and not the row, so a line that is moved keeps its name and
        // rating.
        long record = GetItemInfo(row);
        std::snprintf(text, ListLineSize, "%s\t%ld", Name(record).c_str(), 2000 + record);
        on = IsSelected(row);
        return TRUE;
    }
    double HeaderSpace() override { return LineHeight(); }
    void GetHeader(char* text) override { std::snprintf(text, ListLineSize, "Name\tRating"); }
    // Every report is kept, so a double click delivered twice shows up as two entries.
    void DoDoubleClick(long row) override { doubleClicks.push_back(row); }

    long ExportCountFields(LOGICAL) override { return 2; }
    void ExportColumnHeader(long column, char* text, CELLFORMAT& f) override {
        std::snprintf(text, 16, "%s", column == 0 ? "Name" : "Rating");
        f.width = column == 0 ? 10 : 5;
        f.widthChar = column == 0 ? 'N' : '0';
    }
    // Only one of text and value is filled: column 0 sets text, the other column sets value and
    // leaves text untouched. A caller has to look at kind before using either.
    void ExportCellContents(long row, long column, char* text, double& value, TEXPORTFIELD& kind,
                            CELLFORMAT&) override {
        long record = GetItemInfo(row);
        if (column == 0) {
            std::snprintf(text, ExportTextSize, "%s", Name(record).c_str());
            kind = ExportText;
        } else {
            value = 2000 + record;
            kind = ExportInteger;
        }
    }
    // Printed cells come from the export cells, so both show the same data. The integer column
    // brings no text, so its value is written out here: row 1, column 1 becomes "2001". FALSE from
    // column 2 on says that the line has no more cells.
    LOGICAL GetPrinterText(long row, long column, char* text, CELLFORMAT& f) override {
        if (column >= 2) return FALSE;
        double value = 0;
        TEXPORTFIELD kind = ExportText;
        ExportCellContents(row, column, text, value, kind, f);
        if (kind == ExportInteger) std::snprintf(text, ExportTextSize, "%ld", static_cast<long>(value));
        return TRUE;
    }

    // The middle of a line's band.
    EPOINT LinePoint(long row) {
        // The point lies 5 points in from the left edge and halfway down the band, away from the
        // borders to the neighbouring lines.
        ERECT band = VirtualCell(row);
        return EPOINT{band.left + 5, (band.top + band.bottom) / 2};
    }
    // Press and release happen at the same point with the same keys held, so the pair is a click
    // and not a drag.
    void Click(long row, unsigned long held = 0) {
        DoMouseActivity(MouseClickKind, held, LinePoint(row));
        DoMouseActivity(MouseUpKind, held, LinePoint(row));
    }
    std::vector<long> Selection() const {
        std::vector<long> rows;
        for (long i = 0; i < Count(); ++i)
            if (IsSelected(i)) rows.push_back(i);
        return rows;
    }

    // Not owned: InitializeControls has taken the view over, and this pointer only lets the tests
    // read what was recorded.
    RecordingView* view;
    std::vector<long> doubleClicks;
};

// These logs stand outside the classes because the document asks a factory for its writer and the
// test never holds that object. A test clears them before each run it checks.
std::vector<std::string> printed;
std::vector<std::string> written;

class RecordingPrinter : public ExportPrinter {
  public:
    // The options are logged, and after the answer 1 DoPrint goes on to the stops and the
    // document, as the expected log shows.
    long SetupJob(int options) override {
        printed.push_back("Setup " + std::to_string(options));
        return 1;
    }
    LOGICAL SelectionOnly() const override { return selectionOnly; }
    void ClearStops() override {}
    // The character and the count are joined without a space: 'N' with 10 logs "Stop N10", and '0'
    // with 5 logs "Stop 05".
    void AddStop(char c, long n, JSTATE) override {
        printed.push_back("Stop " + std::string(1, c) + std::to_string(n));
    }
    void SetHeaderProc(PrintHeaderProc, void*) override {}
    void SetStandardFooter() override {}
    long FindFontSize(const char*, long&, long) override { return 10; }
    void StartDocument(const char* title, long) override {
        printed.push_back(std::string("Document ") + title);
    }
    void SetFont(const char*, long) override {}
    void SetMargins(double, double) override {}
    void StartPrintPage() override {}
    void KeepTogetherNext(long) override {}
    void PrintCell(const char* text, CELLFORMAT&) override { printed.push_back(text); }
    // The bar marks the end of a line, so a cell printed on the wrong line changes the log.
    void EndLine() override { printed.push_back("|"); }
    void EndPrintPage() override {}
    void EndDocument() override { printed.push_back("End"); }
    LOGICAL selectionOnly = FALSE;
};

class RecordingWriter : public ExportWriter {
  public:
    void SetUnit(UNIT*) override {}
    void Begin(long rows, long columns) override {
        written.push_back("Begin " + std::to_string(rows) + " " + std::to_string(columns));
    }
    void StartColumnDescriptors() override {}
    void ColumnDescriptor(long, CELLFORMAT&) override {}
    void EndColumnDescriptors() override {}
    void StartRow(long) override {}
    void EndRow(long) override { written.push_back("|"); }
    void Header(long, const char* text, long, long, const void*) override { written.push_back(text); }
    void InsertString(long, long, const char* text, JSTATE, long, long) override { written.push_back(text); }
    void InsertReal(long, long, double, const char* text, JSTATE, long) override { written.push_back(text); }
    // Integers are logged as digits, so they can stand in one list of strings with the text cells.
    void InsertInteger(long, long, long value, JSTATE, long) override {
        written.push_back(std::to_string(value));
    }
    void InsertBlank(long, long, long) override { written.push_back(""); }
    void End() override {}
    void Close() override {}
};

// Hands out a new recording writer whatever kind is asked for, and the caller owns it; the results
// are read from the shared log.
std::unique_ptr<ExportWriter> Writers(long) {
    return std::make_unique<RecordingWriter>();
}

} // namespace

TEST(LineDocumentTest, DoubleClicksAndReturnReachTheDocumentOnce) {
    struct Case {
        const char* what;
        unsigned short options;
        std::function<void(PlayerWindow&)> act;
        // The whole list of reported rows is compared, so a missing report, a second one and one
        // for the wrong row all fail.
        std::vector<long> reported;
    } cases[] = {
        {"Return",
         DragReportsDoubleClick,
         [](PlayerWindow& w) {
             w.SetFocusItem(2, JustInView);
             EXPECT_TRUE(w.DoKeyActivity(KeyDownKind, KeyReturn, 0));
         },
         {2}},
        {"a double click with its release",
         DragReportsDoubleClick,
         [](PlayerWindow& w) {
             // The events of a real double click in order: press, release, double click, release.
             // Only the third may be reported, and the last release must not repeat it.
             w.Click(3);
             w.DoMouseActivity(MouseDoubleClickKind, 0, w.LinePoint(3));
             w.DoMouseActivity(MouseUpKind, 0, w.LinePoint(3));
         },
         {3}},
        {"Return, then Space and Escape in a multiple-selection list",
         DragSelects | DragReportsDoubleClick,
         [](PlayerWindow& w) {
             w.SetFocusItem(4, JustInView);
             w.DoKeyActivity(KeyDownKind, KeyReturn, 0);
             // Neither Space nor Escape may add to the one report from Return, and after Escape no
             // line may be left selected.
             w.DoKeyActivity(KeyDownKind, KeySpace, 0);
             w.DoKeyActivity(KeyDownKind, KeyEscape, 0);
             EXPECT_TRUE(w.Selection().empty());
         },
         {4}},
        {"Return in a list that does not report double clicks",
         0,
         [](PlayerWindow& w) { EXPECT_TRUE(w.DoKeyActivity(KeyDownKind, KeyReturn, 0)); },
         {}},
        {"keys the list does not use",
         DragReportsDoubleClick,
         [](PlayerWindow& w) {
             EXPECT_TRUE(w.DoKeyActivity(KeyDownKind, 'x', 0)) << "every key ends in a line document";
             EXPECT_TRUE(w.DoKeyActivity(KeyDownKind, KeyRightArrow, 0));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a window of its own, so reports, focus and selection cannot carry over
        // from the case before.
        PlayerWindow window(c.options, 20);
        c.act(window);
        EXPECT_EQ(window.doubleClicks, c.reported);
    }
}

TEST(LineDocumentTest, LinesScrollSidewaysByPointsInStepsOfTheWidestCharacter) {
    // The stops: 10 'N' and 5 '0' at 7 points a character, each with a gap of 10.
    constexpr double Line = 70 + 10 + 35 + 10;
    PlayerWindow wide(0, 5);
    EXPECT_EQ(wide.Horizontal().Step(), RecordingView::Widest);
    EXPECT_EQ(wide.Horizontal().ViewRect().right, 300) << "a window wider than its lines";
    EXPECT_EQ(wide.TextWidth(), 300) << "the rows are drawn across the window";
    EXPECT_EQ(wide.VirtualFieldCell(0).right, 300);

    PlayerWindow narrow(0, 30, true, 80);
    EXPECT_GE(narrow.TextWidth(), Line) << "lines wider than the window";
    // The two stops need 125 points. The width may exceed that by less than one scroll step, so
    // there is never a whole empty step at the right end.
    EXPECT_LT(narrow.TextWidth(), Line + RecordingView::Widest);
    EXPECT_EQ(narrow.Horizontal().ViewRect().right, narrow.TextWidth());
    EXPECT_EQ(narrow.view->extent[HorizontalDirection], narrow.TextWidth());
    narrow.DoHScroll(2, 0);
    EXPECT_EQ(narrow.Horizontal().Top(), RecordingView::Widest) << "a line to the right is one step";
    EXPECT_EQ(narrow.view->visible.x, RecordingView::Widest);
    narrow.DoHScroll(7, 0);
    // The window is 80 points wide, so at the last position its left edge plus 80 has to equal the
    // width of the text.
    EXPECT_EQ(narrow.view->visible.x + 80, narrow.TextWidth()) << "the last step shows the line's end";

    // Scrolling snaps to whole points sideways and to the top of a line.
    CGPoint snapped = narrow.ConstrainScroll(CGPoint{12.7, 30});
    // The fraction is dropped and not rounded: 12.7 becomes 12, not 13.
    EXPECT_EQ(snapped.x, 12);
    EXPECT_EQ(snapped.y, 2 * Row);

    PlayerWindow plain(0, 5, false);
    EXPECT_EQ(plain.TextWidth(), 300) << "without stops a line is as wide as the window";
}

TEST(LineDocumentTest, AListOfNoLinesDrawsOnlyItsHeader) {
    PlayerWindow window(DragSelects, 12);
    window.OnActivation();
    EXPECT_TRUE(window.FocusEnabled());
    window.EList::SelectRange(2, 4, TRUE);
    window.SetListSize(0, FALSE);
    window.ResetAfterListChange();
    EXPECT_EQ(window.Rows(), 0);
    EXPECT_EQ(window.Selected(), 0);
    EXPECT_FALSE(window.FocusEnabled()) << "no focus box without lines";
    // Clears what was recorded while the list still had lines, so the texts compared below come
    // from the redraw alone.
    window.view->Clear();
    window.view->RedrawAll();
    EXPECT_EQ(window.view->Texts(), (std::vector<std::string>{"Name", "Rating"}));
}

TEST(LineDocumentTest, AfterTheLinesChangedTheFocusStaysAmongThem) {
    PlayerWindow window(0, 30);
    // The rest depends on a window whose zone is fully built, so the test stops here if it is not.
    ASSERT_EQ(window.BuildPhase(), ZoneBuilt);
    window.SetFocusItem(25, JustInView);
    window.SetRows(10);
    window.ResetAfterListChange();
    // Row 25 no longer exists in a list of ten, so the focus falls back to the last row, 9. All
    // ten lines fit in the window, hence Top 0.
    EXPECT_EQ(window.FocusItem(), 9);
    EXPECT_EQ(window.Top(), 0);
}

TEST(LineDocumentTest, ShiftingTheSelectionShowsItsFirstLine) {
    PlayerWindow window(DragSelects, 30);
    EXPECT_FALSE(window.ShiftSelectionsUp()) << "nothing selected";
    EXPECT_EQ(window.Top(), 0) << "and nothing to show";

    window.SelectItem(29, TRUE);
    EXPECT_FALSE(window.ShiftSelectionsDown()) << "the last line cannot move down";
    EXPECT_EQ(window.Top(), 20) << "but it is brought into view";

    window.SelectItem(29, FALSE);
    window.ScrollTo(0);
    window.SelectItem(12, TRUE);
    window.SelectItem(15, TRUE);
    EXPECT_TRUE(window.ShiftSelectionsUp());
    // The selected lines close up into a block. The first goes from 12 to 11, and the one from 15
    // is placed right behind it at 12, which is why record 15 is then found in row 12.
    EXPECT_EQ(window.Selection(), (std::vector<long>{11, 12}));
    EXPECT_EQ(window.GetItemInfo(12), 15);
    // The list moves only as far as needed: with ten lines in view, Top 2 shows rows 2 to 11, and
    // 11 is the first selected line.
    EXPECT_EQ(window.Top(), 2);
}

TEST(LineDocumentTest, TheSelectionEnablesTheEditMenu) {
    PlayerWindow window(DragSelects, 10);
    MENUITEMSTATE state;
    // The menu items are brought up to date by this call, so it is repeated after the selection
    // changes and before the items are read again.
    window.AdjustStandardMenus();
    ASSERT_TRUE(GetMenuItem(CmdCopy, state));
    EXPECT_FALSE(state.enabled);

    // The flag is cleared first, so that finding it set later can only come from the clicks.
    window.SetToolbarChanged(FALSE);
    window.Click(2);
    // Shift extends the selection from 2 to 5, giving 2, 3, 4 and 5; the Command click then takes
    // 3 out and leaves the others.
    window.Click(5, ShiftKeyFlag);
    window.Click(3, CommandKeyFlag);
    EXPECT_EQ(window.Selection(), (std::vector<long>{2, 4, 5}));
    EXPECT_TRUE(window.ToolbarChanged()) << "a selection where there was none redraws the toolbar";
    window.AdjustStandardMenus();
    for (long code : {CmdCut, CmdCopy, CmdClear, CmdSelectAll}) {
        ASSERT_TRUE(GetMenuItem(code, state));
        EXPECT_TRUE(state.enabled) << code;
    }
    ASSERT_TRUE(GetMenuItem(CmdCopySpecial, state));
    EXPECT_FALSE(state.enabled);
    window.DoSelectAll();
    EXPECT_EQ(window.Selected(), 10);
}

TEST(LineDocumentTest, PrintingAndExportTakeTheSelectedLines) {
    RecordingPrinter printer;
    InstallExportPrinter(&printer);
    InstallExportWriters(Writers);
    PlayerWindow window(DragSelects, 6);
    window.Click(1);
    window.Click(3, CommandKeyFlag);

    printed.clear();
    printer.selectionOnly = TRUE;
    window.DoPrint();
    // The header line does not appear because the recorder ignores SetHeaderProc. The selected
    // rows 1 and 3 print as Baker 2001 and Ding 2003, each closed by a bar.
    EXPECT_EQ(printed, (std::vector<std::string>{"Setup 3", "Stop N10", "Stop 05", "Document ", "Baker",
                                                 "2001", "|", "Ding", "2003", "|", "End"}));

    written.clear();
    ETempHandle buffer(1);
    MEMORYUNIT unit;
    unit.SetData(&buffer);
    EXPECT_TRUE(window.ExportProcessor(123, &unit, TRUE, FALSE));
    // Begin counts the header as a row: two selected lines and the header make 3, with 2 columns.
    EXPECT_EQ(written, (std::vector<std::string>{"Begin 3 2", "Name", "Rating", "|", "Baker", "2001", "|",
                                                 "Ding", "2003", "|"}));
    written.clear();
    EXPECT_TRUE(window.ExportProcessor(123, &unit, FALSE, FALSE));
    // Six lines and the header make 7, although rows 1 and 3 are still selected.
    EXPECT_EQ(written.front(), "Begin 7 2") << "the whole list without a selection";
    // Both are installed for the whole program, and the printer is a local of this test, so they
    // are taken out before it goes out of scope.
    InstallExportWriters(nullptr);
    InstallExportPrinter(nullptr);
}
