// A list document in a real window, offscreen: its lines fill the window, clicks and a
// double click through Qt's events select and reach the document, the selected lines
// are copied to the clipboard, a narrow window scrolls its lines sideways, and the
// window is rendered for a person to look at.
#include "interchange/ClipboardTable.h"
#include "shell/EApplication.h"
#include "documents/EListDocument.h"
#include "platform/ENSScrollView.h"
#include "documents/ExportWriter.h"
#include "tables/SpreadReport.h"
#include "base/Units.h"
#include "support/ApplicationArguments.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a list document inside the running application: a fixed table of sections becomes the
// document's items, the document's overrides supply the screen text and the export cells, and each
// test acts on it by mouse events or direct calls and then reads its state back. Every test starts
// from the fixture, which shows the frame, activates a new window and lets pending events run, so
// sizes are settled before a point is computed. The copy test installs a factory of text writers
// before it copies and takes it out before it checks the clipboard. Two tests also save pictures
// in the current directory, of which only the saving is checked.
struct SECTIONROW {
    const char* name;
    long players;
    long rounds;
};

// The tests address these rows by index: rows 2 and 4 must stay "Under 1600" with 40 players and
// "Scholastic K-8" with 90, or the expected clipboard text changes. Rows added at the end are
// counted by SectionCount.
const SECTIONROW Sections[] = {{"Open", 64, 7},    {"Under 2000", 48, 7},     {"Under 1600", 40, 5},
                               {"Reserve", 36, 5}, {"Scholastic K-8", 90, 4}, {"Scholastic K-3", 28, 4},
                               {"Blitz", 24, 9},   {"Quads 1", 4, 3},         {"Quads 2", 4, 3},
                               {"Quads 3", 4, 3},  {"Team Open", 40, 6},      {"Senior", 22, 5}};
constexpr long SectionCount = static_cast<long>(std::size(Sections));

// A window of sections, one line each under a header.
class SectionsWindow : public EListDocument {
  public:
    SectionsWindow() : EListDocument(DragSelects | DragReportsDoubleClick) {
        SetTitle("Club Championship", FALSE);
        AddStop('M', 12, JustifyLeft);
        AddStop('0', 8, JustifyRight);
        AddStop('0', 7, JustifyRight);
        SetListSize(SectionCount, FALSE);
        // Each item carries its index in Sections. The text and export methods look the section up
        // through it, not through the row number.
        for (long i = 0; i < SectionCount; ++i)
            SetItemInfo(i, i);
    }

    // The range check comes before Sections is indexed, so a row outside the list answers FALSE
    // and leaves text and on untouched. The tabs split the line into three fields, one for each
    // stop added in the constructor.
    LOGICAL GetText(long row, char* text, LOGICAL& on) override {
        if (row < 0 || row >= Count()) return FALSE;
        const SECTIONROW& s = Sections[GetItemInfo(row)];
        std::snprintf(text, ListLineSize, "%s\t%ld\t%ld", s.name, s.players, s.rounds);
        on = IsSelected(row);
        return TRUE;
    }
    double HeaderSpace() override { return LineHeight(); }
    void GetHeader(char* text) override { std::snprintf(text, ListLineSize, "Section\tPlayers\tRounds"); }
    void DoDoubleClick(long row) override { doubleClicks.push_back(row); }

    // The window shows three columns but exports two: rounds are left out, which is why the copied
    // text ends at the players.
    long ExportCountFields(LOGICAL) override { return 2; }
    void ExportColumnHeader(long column, char* text, CELLFORMAT&) override {
        std::snprintf(text, ExportTextSize, "%s", column == 0 ? "Section" : "Players");
    }
    // A name goes out through text and a player count through value, with kind telling the caller
    // which to read. The row is not checked here, so it must lie within the list.
    void ExportCellContents(long row, long column, char* text, double& value, TEXPORTFIELD& kind,
                            CELLFORMAT&) override {
        const SECTIONROW& s = Sections[GetItemInfo(row)];
        if (column == 0) {
            std::snprintf(text, ExportTextSize, "%s", s.name);
            kind = ExportText;
        } else {
            value = static_cast<double>(s.players);
            kind = ExportInteger;
        }
    }

    ENSScrollView* Widget() const { return static_cast<ENSScrollView*>(ScrollView()->Handle()); }
    // The middle of a line, in the viewport's coordinates.
    QPointF LinePoint(long row) {
        // The cell is in document coordinates, so the visible origin is taken off to reach the
        // viewport's. A band from 0 across and 40 to 56 down, seen from an origin of (0, 20),
        // gives (12, 28).
        ERECT band = VirtualCell(row);
        CGRect visible = ScrollView()->DocumentVisibleRect();
        return QPointF(band.left + 12 - visible.x, (band.top + band.bottom) / 2 - visible.y);
    }

    std::vector<long> doubleClicks;
};

// Writes the tab-delimited kind as text; every other kind writes nothing.
class TextWriter : public ExportWriter {
  public:
    explicit TextWriter(long k) : kind(k) {}
    // The unit is borrowed, not freed here, and must be set before the first output, because Out
    // writes through it.
    void SetUnit(UNIT* u) override { unit = u; }
    void Begin(long, long) override {}
    void StartColumnDescriptors() override {}
    void ColumnDescriptor(long, CELLFORMAT&) override {}
    void EndColumnDescriptors() override {}
    void StartRow(long) override {}
    // Rows end in a bare newline here, while the clipboard test expects "\r\n"; the line ending is
    // changed after the text leaves this writer.
    void EndRow(long) override { Out("\n"); }
    void Header(long column, const char* text, long, long, const void*) override { Cell(column, text); }
    void InsertString(long, long column, const char* text, JSTATE, long, long) override {
        Cell(column, text);
    }
    void InsertReal(long, long column, double, const char* text, JSTATE, long) override {
        Cell(column, text);
    }
    void InsertInteger(long, long column, long value, JSTATE, long) override {
        Cell(column, std::to_string(value).c_str());
    }
    // An empty cell still writes its tab, so the cells after it keep their columns.
    void InsertBlank(long, long column, long) override { Cell(column, ""); }
    void End() override {}
    void Close() override {}

  private:
    // The tab goes before every column but the first, so a row has no trailing tab: columns 0 and
    // 1 give "Under 1600\t40". This relies on columns counted from 0 and arriving in order.
    void Cell(long column, const char* text) {
        if (column > 0) Out("\t");
        Out(text);
    }
    void Out(const char* text) {
        if (kind == 123) unit->OutputBinary(text, std::strlen(text));
    }
    long kind;
    UNIT* unit = nullptr;
};

std::unique_ptr<ExportWriter> TextWriters(long kind) {
    return std::make_unique<TextWriter>(kind);
}

void SendMouseAt(QWidget* viewport, QEvent::Type type, QPointF at,
                 Qt::KeyboardModifiers held = Qt::NoModifier) {
    // Qt's button state for a release no longer includes the button let go, while a press or
    // double click includes it.
    Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, held);
    // sendEvent delivers at once, so the event may live on the stack and its effects can be
    // checked on return.
    QApplication::sendEvent(viewport, &event);
}

// Picks the main window that holds an MDI area and skips other top-level widgets. Callers use the
// result unchecked, so the frame must have been shown first.
QWidget* FrameWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->findChild<QMdiArea*>()) return w;
    return nullptr;
}

// The application is a member, so it exists before SetUp and outlives TearDown, where the window
// is sent away. The window is a plain pointer that the fixture never deletes itself.
class ListWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        app.Host().ShowFrame();
        FrameWindow()->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        window = new SectionsWindow;
        window->DoActivate();
        window->ResetFrame(EFRAME{0, 0, 360, 260});
        // Lets posted layout and paint events run, so the tests read the sizes that follow from
        // the new frame.
        QApplication::processEvents();
    }
    void TearDown() override { window->DoGoAway(); }

    EApplication app{"Test", applicationArgc, applicationArgv};
    SectionsWindow* window = nullptr;
};

} // namespace

TEST_F(ListWindowTest, ClicksSelectLinesAndADoubleClickReachesTheDocument) {
    ASSERT_NE(window->ScrollView(), nullptr);
    QWidget* content = static_cast<QWidget*>(window->ContentView());
    EXPECT_EQ(window->Widget()->size(), content->size()) << "the lines fill the window";
    EXPECT_TRUE(window->FocusEnabled()) << "the active window shows its focus box";
    QWidget* viewport = window->Widget()->viewport();
    SendMouseAt(viewport, QEvent::MouseButtonPress, window->LinePoint(1));
    SendMouseAt(viewport, QEvent::MouseButtonRelease, window->LinePoint(1));
    SendMouseAt(viewport, QEvent::MouseButtonPress, window->LinePoint(3), Qt::ShiftModifier);
    SendMouseAt(viewport, QEvent::MouseButtonRelease, window->LinePoint(3), Qt::ShiftModifier);
    EXPECT_EQ(window->Selected(), 3);
    EXPECT_TRUE(window->doubleClicks.empty());

    SendMouseAt(viewport, QEvent::MouseButtonPress, window->LinePoint(5));
    SendMouseAt(viewport, QEvent::MouseButtonRelease, window->LinePoint(5));
    SendMouseAt(viewport, QEvent::MouseButtonDblClick, window->LinePoint(5));
    SendMouseAt(viewport, QEvent::MouseButtonRelease, window->LinePoint(5));
    // The braces make a vector of one element of value 5, not five elements, so a second report or
    // another row would fail.
    EXPECT_EQ(window->doubleClicks, std::vector<long>{5});
}

TEST_F(ListWindowTest, TheSelectedLinesAreCopiedToTheClipboard) {
    InstallExportWriters(TextWriters);
    window->SelectItem(2, TRUE);
    window->SelectItem(4, TRUE);
    window->DoCopyToClip();
    // Taken out before the assertions, since a failed ASSERT leaves the test at once and would
    // otherwise leave the factory installed for later tests.
    InstallExportWriters(nullptr);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("Section\tPlayers\r\nUnder 1600\t40\r\nScholastic K-8\t90\r\n"));

    // Pasted back, the copy is the same table, "Scholastic K-8" one cell.
    std::unique_ptr<ETableRead> reader = ClipboardTableReader(app);
    ASSERT_NE(reader, nullptr);
    const SPREADREPORT* pasted = reader->Table();
    long rows = 0, columns = 0;
    pasted->GetContentBounds(rows, columns);
    // Three rows are the header and the two selected lines; counted from 0, "Scholastic K-8" is
    // therefore in row 2, column 0.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 2);
    SPRDCELL cell;
    ASSERT_TRUE(pasted->RetrieveCell(2, 0, &cell));
    EXPECT_STREQ(cell.value.text, "Scholastic K-8");
}

TEST_F(ListWindowTest, ANarrowWindowScrollsItsLinesSidewaysByWholePoints) {
    window->ResetFrame(EFRAME{0, 0, 130, 260});
    QApplication::processEvents();
    QScrollBar* bar = window->Widget()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the lines are wider than the window";
    EXPECT_EQ(bar->maximum() + window->Widget()->viewport()->width(), static_cast<int>(window->TextWidth()));
    // Moves the bar as a click on its arrow would, so the checks below show that the document's
    // own position and the visible rectangle both follow the bar.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(window->Horizontal().Top(), window->Horizontal().Step()) << "one step of the widest character";
    EXPECT_EQ(window->ScrollView()->DocumentVisibleRect().x, window->Horizontal().Step());
    QApplication::processEvents();
    QString path = QDir::current().absoluteFilePath(QStringLiteral("list_document_narrow.png"));
    EXPECT_TRUE(window->Widget()->grab().save(path));

    // The bar still stands one step in when the window widens, so this also covers the way back
    // from a scrolled state.
    window->ResetFrame(EFRAME{0, 0, 360, 260});
    QApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0) << "a window wider than its lines does not scroll sideways";
    EXPECT_EQ(window->Horizontal().ViewRect().right, window->Widget()->viewport()->width());
}

TEST_F(ListWindowTest, RendersAListWindow) {
    window->SelectItem(1, TRUE);
    window->SelectItem(2, TRUE);
    window->SetFocusItem(2, NoScrolling);
    window->CheckFocusSituation(TRUE);
    window->InvalidateAll(TRUE);
    QApplication::processEvents();
    QString path = QDir::current().absoluteFilePath(QStringLiteral("list_document.png"));
    EXPECT_TRUE(FrameWindow()->grab().save(path));
}
