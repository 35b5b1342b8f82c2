// The grid on the Qt bridge, offscreen: pixels of the focus cell, a selected rectangle
// and a spanning cell, nothing drawn outside the grid, scrolling by copying and by the
// scroll bars in whole rows and columns, keys and mouse through Qt events, autoscroll,
// and editing with the real text field.
#include "platform/CellEditor.h"
#include "platform/ENSScrollView.h"
#include "shell/InputKeys.h"
#include "views/StdDocZone.h"
#include "support/views/TestGrid.h"
#include "framework/platform/ViewEvents.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A window holding a grid that fills it.
class GridWindow : public QWidget {
  public:
    // Show and layout events are run before the grid is built, so the grid starts with a widget
    // that already has its place in the window. Relayout comes last because it needs the finished
    // grid.
    GridWindow(long rows, long cols, QSize size = QSize(360, 220)) {
        setFont(PinnedFont());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        std::unique_ptr<SpecificView> view = MakeZoneView(this);
        // The handle is taken while view still owns the object. Further down view is moved into
        // the grid and is empty from then on.
        widget = static_cast<ENSScrollView*>(view->Handle());
        layout->addWidget(widget);
        resize(size);
        show();
        QApplication::processEvents();
        grid = std::make_unique<TestGrid>(rows, cols, std::move(view));
        grid->Relayout();
    }
    // The grid is destroyed while the widget still exists: the child widgets go later, in the
    // destructor of the QWidget base.
    ~GridWindow() override { grid.reset(); }

    int RowHeight() const { return static_cast<int>(grid->RowHeight()); }
    // The middle of a cell, in viewport coordinates.
    QPoint CellPoint(long row, long col) const {
        // The grid answers in document coordinates. Taking away the origin of the visible
        // rectangle gives viewport coordinates, so a point at height 100 with the view scrolled to
        // 60 comes out at 40. The result is good only until the next scroll and must then be asked
        // for again.
        EPOINT p = grid->CellPoint(row, col);
        CGRect visible = grid->ScrollView()->DocumentVisibleRect();
        return QPoint(static_cast<int>(p.h - visible.x), static_cast<int>(p.v - visible.y));
    }
    // A cell's rectangle in viewport coordinates.
    QRect CellBox(long row, long col) const {
        ERECT cell = grid->VirtualCell(row, col);
        CGRect visible = grid->ScrollView()->DocumentVisibleRect();
        // Rounded to whole pixels, where CellPoint cuts the fraction off. In a QRect right() and
        // bottom() are the last pixels inside: a cell 60 wide that starts at 60 has right() 119,
        // which is why the tests can read a cell's edge there.
        return QRectF(cell.left - visible.x, cell.top - visible.y, cell.Width(), cell.Height()).toRect();
    }
    QImage Pixels() { return widget->BackingImage(); }
    QWidget* Viewport() const { return widget->viewport(); }

    ENSScrollView* widget;
    std::unique_ptr<TestGrid> grid;
};

// Types text as a person does, one character a key event, into the focused widget.
void TypeText(const QString& text) {
    // The focused widget is looked up for each character, so if a key moves the focus, the rest of
    // the text goes to the new widget. The key code is 0 and the character travels as the event's
    // text. A QChar is one UTF-16 unit, so a character outside the basic plane would arrive as two
    // events.
    for (QChar c : text)
        SendKey(QApplication::focusWidget(), 0, Qt::NoModifier, QString(c));
}

// Pixels of a logical rectangle in a colour.
int CountIn(const QImage& image, QRect box, QColor colour, int tolerance = 40) {
    // Both bounds are included, as bottom() and right() of a QRect still belong to it. An empty
    // rectangle runs no loop and counts 0.
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (Near(PixelAt(image, x, y), colour, tolerance)) ++n;
    return n;
}

// Pixels of a logical rectangle that differ from a colour.
int CountOther(const QImage& image, QRect box, QColor colour) {
    // The area less the matching pixels: a box of 10 by 4 with 38 matches gives 2. The tolerance
    // is 3 instead of the usual 40, so that even faint traces of drawing count as different.
    return box.width() * box.height() - CountIn(image, box, colour, 3);
}

} // namespace

TEST(TableViewTest, TheFocusCellIsFramedWhileTheGridHasTheKeyboard) {
    GridWindow window(40, 8);
    window.grid->ChangeFocus(2, 1, FALSE);
    // The view is told directly that it has the keyboard, so the frame does not depend on the
    // platform making the window active.
    window.grid->DocumentView()->FocusChanged(TRUE);
    QImage image = window.Pixels();
    QRect cell = window.CellBox(2, 1);
    QColor base = window.widget->palette().color(QPalette::Base);
    // The expected colour is the distance of each channel of the background from a fixed value. A
    // white background gives 25, 127, 229 and a black one 230, 128, 26, so the test follows the
    // palette in use.
    QColor frame(std::abs(base.red() - 230), std::abs(base.green() - 128), std::abs(base.blue() - 26));
    EXPECT_TRUE(Near(PixelAt(image, cell.left(), cell.center().y()), frame, 4)) << "the left edge";
    EXPECT_TRUE(Near(PixelAt(image, cell.right(), cell.center().y()), frame, 4)) << "the right edge";
    EXPECT_TRUE(Near(PixelAt(image, cell.center().x(), cell.top()), frame, 4)) << "the top edge";
    EXPECT_TRUE(Near(PixelAt(image, cell.center().x(), cell.top() - 2), base)) << "only the cell";
    QRect other = window.CellBox(4, 3);
    EXPECT_TRUE(Near(PixelAt(image, other.left(), other.center().y()), base)) << "no frame elsewhere";

    // The focus goes from column 1 to column 2. The checks take the old left edge and the new
    // right edge, since the two cells meet at the edge between them and a frame there could belong
    // to either.
    SendKey(window.widget, Qt::Key_Right);
    image = window.Pixels();
    EXPECT_TRUE(Near(PixelAt(image, cell.left(), cell.center().y()), base)) << "the old place is clean";
    QRect next = window.CellBox(2, 2);
    EXPECT_TRUE(Near(PixelAt(image, next.right(), next.center().y()), frame, 4)) << "the box moved";
    window.grid->DocumentView()->FocusChanged(FALSE);
    EXPECT_TRUE(Near(PixelAt(window.Pixels(), next.right(), next.center().y()), base))
        << "and goes with the keys";
}

TEST(TableViewTest, ASelectedRectangleIsDrawnInTheSelectionColours) {
    GridWindow window(40, 8);
    Click(window.Viewport(), window.CellPoint(1, 1));
    // The plain click sets one corner and the Shift click the opposite one, which makes rows 1 to
    // 3 and columns 1 to 2.
    Click(window.Viewport(), window.CellPoint(3, 2), Qt::ShiftModifier);
    QImage image = window.Pixels();
    QPalette palette = window.widget->palette();
    QColor highlight = palette.color(QPalette::Highlight);
    for (long row = 1; row <= 3; ++row)
        for (long col = 1; col <= 2; ++col) {
            QRect cell = window.CellBox(row, col);
            // The sample lies close to the lower right corner, where the background is expected
            // and not the text.
            EXPECT_TRUE(Near(PixelAt(image, cell.right() - 2, cell.bottom() - 1), highlight))
                << row << "," << col;
            EXPECT_GT(CountIn(image, cell, palette.color(QPalette::HighlightedText)), 5)
                << "the text in the selected-text colour";
        }
    // One cell just outside each side of the selection: above, below, left and right.
    for (auto [row, col] : {std::pair{0L, 1L}, std::pair{4L, 2L}, std::pair{2L, 0L}, std::pair{2L, 3L}}) {
        QRect cell = window.CellBox(row, col);
        EXPECT_TRUE(Near(PixelAt(image, cell.right() - 2, cell.bottom() - 1), palette.color(QPalette::Base)))
            << row << "," << col << " is not selected";
    }
    // With the grid scrolled to the top, the column labels lie one row height above row 0, so its
    // box is moved up by that much.
    QRect label = window.CellBox(0, 1).translated(0, -window.RowHeight());
    EXPECT_TRUE(Near(PixelAt(image, label.left() + 2, label.top() + 2), palette.color(QPalette::Button)))
        << "the column labels";
}

TEST(TableViewTest, ASpanningCellIsDrawnOnceAcrossItsColumns) {
    GridWindow window(10, 5);
    TestGrid& grid = *window.grid;
    grid.SetText(1, 0, "Standings after round five of seven");
    // The last argument goes with the last column covered, not with a number of columns: here 2
    // with columns 1 and 2 flagged, in the scrolling test 4 for a span from column 2 with 3 and 4
    // flagged. The covered cells are flagged as not drawn so that their own texts do not land on
    // the spanning one.
    grid.SetSpan(1, 0, 2);
    grid.SetFlag(1, 1, CellNotDrawn);
    grid.SetFlag(1, 2, CellNotDrawn);
    grid.SetText(2, 0, "Standings after round five of seven");
    grid.InvalidateAll();
    QImage image = window.Pixels();
    QColor text = window.widget->palette().color(QPalette::Text);
    QRect spanned = window.CellBox(1, 1).united(window.CellBox(1, 2));
    QRect cut = window.CellBox(2, 1).united(window.CellBox(2, 2));
    EXPECT_GT(CountIn(image, spanned, text), 40) << "the text runs on over the covered columns";
    EXPECT_GT(CountIn(image, cut, text), 5) << "the columns of the next row draw their own texts";
    QRect ownColumn = window.CellBox(2, 0);
    // A strip four pixels wide just past the cell. A few matching pixels are allowed because the
    // strip belongs to column 1, which draws its own text.
    QRect edge(ownColumn.right() + 1, ownColumn.top(), 4, ownColumn.height());
    EXPECT_LT(CountIn(image, edge, text, 80), 4) << "a text that does not span stops at its cell";
}

TEST(TableViewTest, NothingIsDrawnOutsideTheGrid) {
    GridWindow window(3, 2, QSize(360, 220));
    TestGrid& grid = *window.grid;
    grid.rowLabelWidth = 40;
    grid.Relayout();
    std::string huge(5000, 'W');
    grid.SetText(0, 1, huge);
    grid.SetText(1, 0, huge);
    // The accented letter takes two bytes in UTF-8, so this text has 5002 bytes but 5001
    // characters, and cutting it by bytes or by characters gives different places.
    grid.SetText(2, 1, "\xC3\xA9" + huge);
    // An empty cell beside a very long text: whatever shows up inside it must have come from a
    // neighbour.
    grid.SetText(1, 1, "");
    grid.InvalidateAll();
    QImage image = window.Pixels();
    QPalette palette = window.widget->palette();
    int width = window.Viewport()->width();
    int gridRight = 40 + 2 * static_cast<int>(TestGrid::ColumnWidth);
    // The area right of the last column, beside the three data rows. It starts below the label row
    // and keeps a pixel away from the borders, which are allowed to be drawn.
    QRect right(gridRight + 1, window.RowHeight() + 1, width - gridRight - 2, 3 * window.RowHeight() - 2);
    EXPECT_EQ(CountOther(image, right, palette.color(QPalette::Base)), 0)
        << "long texts of the last column stop at its edge";
    // Four row heights are the label row and the three data rows.
    QRect below(0, 4 * window.RowHeight() + 1, width - 1,
                window.Viewport()->height() - 4 * window.RowHeight() - 2);
    // setLeft moves the left edge only and keeps the right one, which leaves out the strip under
    // the row labels, 40 pixels wide.
    below.setLeft(41);
    EXPECT_EQ(CountOther(image, below, palette.color(QPalette::Base)), 0) << "below the last row";
    QRect nextCell = window.CellBox(1, 1).adjusted(1, 1, -1, -1);
    EXPECT_EQ(CountOther(image, nextCell, palette.color(QPalette::Base)), 0)
        << "a long text does not run into the next cell";
}

TEST(TableViewTest, EmptyAndShrinkingGridsDrawOnlyWhatTheyHave) {
    GridWindow window(60, 6);
    TestGrid& grid = *window.grid;
    // The focus is put on a cell that the later grid of 4 by 2 does not have, so the shrinking has
    // to cope with a focus outside the grid.
    grid.ChangeFocus(50, 5, FALSE);
    grid.DocumentView()->FocusChanged(TRUE);
    window.Pixels();
    grid.Resize(4, 2);
    QImage image = window.Pixels();
    QColor base = window.widget->palette().color(QPalette::Base);
    QRect after = window.CellBox(5, 3);
    EXPECT_TRUE(Near(PixelAt(image, after.center().x(), after.center().y()), base));
    EXPECT_EQ(grid.TopRow(), 0);
    // No cells at all, columns without rows, and rows without columns. In each case the keys and
    // the click find no cell to go to.
    for (auto [rows, cols] : {std::pair{0L, 0L}, std::pair{0L, 3L}, std::pair{5L, 0L}}) {
        grid.Resize(rows, cols);
        SendKey(window.widget, Qt::Key_End);
        SendKey(window.widget, Qt::Key_PageDown);
        Click(window.Viewport(), QPoint(100, 60));
        image = window.Pixels();
        QRect data(1, window.RowHeight() + 1, window.Viewport()->width() - 2, 40);
        EXPECT_EQ(CountOther(image, data, base), 0) << rows << " x " << cols;
    }
}

TEST(TableViewTest, ScrollingByCopyingGivesTheSameImageAsAFullRedraw) {
    GridWindow window(200, 30);
    TestGrid& grid = *window.grid;
    grid.rowLabelWidth = 36;
    grid.widths[3] = 95;
    grid.Relayout();
    grid.SetSpan(6, 2, 4);
    grid.SetFlag(6, 3, CellNotDrawn);
    grid.SetFlag(6, 4, CellNotDrawn);
    SPREADPOSITION a{5, 1}, b{8, 3};
    grid.SelectRange(&a, &b, TRUE);
    grid.ChangeFocus(6, 2, FALSE);
    grid.DocumentView()->FocusChanged(TRUE);
    grid.InvalidateAll();
    // Draws the starting picture in full, so that the first move has valid pixels to copy.
    window.Pixels();
    // Each move starts where the last one ended: the top row goes 3, 4, 2, 11, 10 and the left
    // column 1, 3, 2, 1. At left column 3 the spanning cell of row 6 begins outside the view, and
    // at top row 11 the selection and the focus are gone from it.
    struct Move {
        long rows;
        long cols;
    } moves[] = {{3, 0}, {1, 0}, {0, 1}, {0, 2}, {-2, 0}, {0, -1}, {9, 0}, {-1, -1}};
    for (const Move& m : moves) {
        if (m.rows) grid.VAxis().ScrollTo(grid.TopRow() + m.rows);
        if (m.cols) grid.HAxis().ScrollTo(grid.LeftColumn() + m.cols);
        // This image must be taken before InvalidateAll, or both would be full redraws and the
        // comparison would prove nothing. The images have to match exactly, with no tolerance.
        QImage copied = window.Pixels();
        grid.InvalidateAll();
        QImage redrawn = window.Pixels();
        EXPECT_TRUE(copied == redrawn)
            << "after a move of " << m.rows << " rows and " << m.cols << " columns";
    }
}

TEST(TableViewTest, TheScrollBarsMoveByWholeRowsAndColumns) {
    GridWindow window(200, 30);
    TestGrid& grid = *window.grid;
    grid.widths[0] = 80;
    grid.Relayout();
    QScrollBar* down = window.widget->verticalScrollBar();
    QScrollBar* across = window.widget->horizontalScrollBar();
    int h = window.RowHeight();
    // Half a row past row 3, as a drag would leave it; the value falls back to the start of row 3.
    // With rows of 20 pixels, 70 becomes 60.
    down->setSliderPosition(3 * h + h / 2);
    EXPECT_EQ(down->value(), 3 * h);
    EXPECT_EQ(grid.TopRow(), 3);
    // Column 0 is 80 wide and column 1 runs from 80 to 140, so 100 lies within column 1 and falls
    // back to 80. One step further is 140.
    across->setSliderPosition(100);
    EXPECT_EQ(across->value(), 80) << "the left edge of column 1";
    EXPECT_EQ(grid.LeftColumn(), 1);
    across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.LeftColumn(), 2);
    EXPECT_EQ(across->value(), 140);
    across->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(grid.LeftColumn(), 1);
    across->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid.LeftColumn(), grid.HAxis().LastTop());
    down->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid.TopRow(), grid.VAxis().LastTop());
    // Rows and columns count from 0, so this is the very last cell of 200 by 30. With both bars at
    // their maximum it must fit wholly into the viewport.
    QRect last = window.CellBox(199, 29);
    EXPECT_LE(last.bottom(), window.Viewport()->height()) << "the last row can be reached";
    EXPECT_LE(last.right(), window.Viewport()->width()) << "and the last column";
}

TEST(TableViewTest, KeysAndClicksThroughQt) {
    GridWindow window(50, 8);
    TestGrid& grid = *window.grid;
    // Down goes to row 1, column 0, which becomes the fixed corner. The two Shift keys then take
    // the focus to row 2, column 1, and the rectangle stretches between them.
    SendKey(window.widget, Qt::Key_Down);
    SendKey(window.widget, Qt::Key_Right, Qt::ShiftModifier);
    SendKey(window.widget, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.FocusRow(), 2);
    EXPECT_EQ(grid.FocusColumn(), 1);
    ERectSelect::CELLRECT r = grid.Current();
    EXPECT_EQ((std::vector<long>{r.firstRow, r.firstColumn, r.lastRow, r.lastColumn}),
              (std::vector<long>{1, 0, 2, 1}));
    Click(window.Viewport(), window.CellPoint(4, 3), Qt::ControlModifier);
    r = grid.Current();
    EXPECT_EQ((std::vector<long>{r.firstRow, r.firstColumn, r.lastRow, r.lastColumn}),
              (std::vector<long>{4, 3, 4, 3}));
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    // A new key event counts as accepted. It is ignored first, so that isAccepted afterwards tells
    // whether a widget took it. Accepting a ShortcutOverride would claim the key as ordinary input
    // and keep the menu from getting it.
    shortcut.ignore();
    QApplication::sendEvent(window.widget, &shortcut);
    EXPECT_FALSE(shortcut.isAccepted()) << "menu shortcuts keep working";
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    tab.ignore();
    QApplication::sendEvent(window.widget, &tab);
    EXPECT_FALSE(tab.isAccepted()) << "a typing key is not the grid's";
}

TEST(TableViewTest, AMouseRestingPastTheRightEdgeKeepsTheColumnsScrolling) {
    GridWindow window(20, 40);
    QWidget* viewport = window.Viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, window.CellPoint(2, 1));
    // Six pixels beyond the edge but still at the height of row 2, so only the columns have a
    // reason to scroll.
    QPoint right(viewport->width() + 6, window.CellPoint(2, 1).y());
    SendMouse(viewport, QEvent::MouseMove, right);
    QElapsedTimer waited;
    waited.start();
    // No more mouse events are sent, so the scrolling has to go on by itself while the event loop
    // runs. The loop ends once column 3 is reached; after five seconds it gives up and the check
    // below fails, instead of the test hanging.
    while (window.grid->LeftColumn() < 3 && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(window.grid->LeftColumn(), 3) << "without any further movement";
    SendMouse(viewport, QEvent::MouseButtonRelease, right);
    CGRect box;
    EXPECT_TRUE(window.grid->GetFocusBox(box)) << "the focus stays in view";
}

TEST(TableViewTest, EditingTypesUtf8IntoACellAndCommitsIt) {
    GridWindow window(20, 5);
    TestGrid& grid = *window.grid;
    grid.accepts = [](const std::string&) { return true; };
    grid.SetEditBehavior(EditInCell);
    grid.Relayout();
    grid.FinishSetup();
    window.Pixels();
    // The field is found through the keyboard focus, which also proves that editing began without
    // a click. The test stops here if there is none, as everything below uses the pointer.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "the field has the keys";
    EXPECT_EQ(field->text(), QStringLiteral("r0c0"));
    // The whole text is selected, so the first character typed replaces it.
    EXPECT_EQ(field->selectedText(), field->text());
    EXPECT_EQ(field->geometry(), window.CellBox(0, 0)) << "over the cell";
    EXPECT_TRUE(grid.FocusEnabled()) << "the grid keeps the keyboard while its field has it";

    TypeText(QStringLiteral("Zürich – Ærø 7"));
    EXPECT_EQ(field->text(), QStringLiteral("Zürich – Ærø 7")) << "the first key replaced the text";
    SendKey(field, Qt::Key_Return);
    EXPECT_EQ(grid.posted, (std::vector<std::string>{"Zürich – Ærø 7"}));
    EXPECT_EQ(grid.Text(0, 0), "Zürich – Ærø 7") << "read back from the model";
    EXPECT_EQ(field->text(), QStringLiteral("Zürich – Ærø 7")) << "the same cell is edited again";

    TypeText(QStringLiteral("nope"));
    // The text typed before Escape never reaches posted, as the count of commits further down
    // shows.
    SendKey(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), QStringLiteral("Zürich – Ærø 7")) << "Escape reloads";
    TypeText(QStringLiteral("42"));
    SendKey(field, Qt::Key_Tab);
    EXPECT_EQ(grid.FocusColumn(), 1) << "Tab commits and moves right";
    EXPECT_EQ(grid.Text(0, 0), "42");
    EXPECT_EQ(QApplication::focusWidget(), field) << "the field stays with the keys";
    EXPECT_EQ(field->geometry(), window.CellBox(0, 1));
    TypeText(QStringLiteral("x"));
    SendKey(field, Qt::Key_Down);
    EXPECT_EQ(grid.FocusRow(), 1);
    EXPECT_EQ(grid.Text(0, 1), "x");
    // This leaves row 1, where nothing was typed. The three commits so far are the name, 42 and x.
    SendKey(field, Qt::Key_Down);
    EXPECT_EQ(grid.posted.size(), 3u) << "leaving an unchanged cell commits nothing";

    window.Pixels();
    Click(window.Viewport(), window.CellPoint(4, 3));
    EXPECT_EQ(grid.FocusRow(), 4);
    EXPECT_EQ(field->geometry(), window.CellBox(4, 3)) << "a click moves the edit";
    EXPECT_EQ(QApplication::focusWidget(), field);
    // Typed but not committed. Scrolling row 4 out of view hides the field without losing this
    // text, which must still be there when the row comes back.
    TypeText(QStringLiteral("55"));
    grid.VAxis().ScrollTo(10);
    window.Pixels();
    EXPECT_FALSE(field->isVisible()) << "the edited cell scrolled away";
    EXPECT_EQ(QApplication::focusWidget(), window.widget) << "the grid has the keys meanwhile";
    grid.VAxis().ScrollTo(0);
    window.Pixels();
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field) << "and gives them back to the edit";
    EXPECT_EQ(field->text(), QStringLiteral("55"));
}

// Makes a picture for the eye. Its only check is that the file could be written, so an output
// folder that can't be written to fails the test.
TEST(TableViewTest, RendersAGridToLookAt) {
    GridWindow window(60, 12, QSize(420, 240));
    TestGrid& grid = *window.grid;
    grid.rowLabelWidth = 30;
    grid.rowLabelJustification = JustifyRight;
    grid.widths[0] = 120;
    grid.Relayout();
    grid.SetText(0, 0, "Open section, after round 5");
    grid.SetSpan(0, 0, 3);
    for (long c = 1; c <= 3; ++c)
        grid.SetFlag(0, c, CellNotDrawn);
    const char* names[] = {"Carlsen, Magnus",   "Caruana, Fabiano", "Ding, Liren",     "Nakamura, Hikaru",
                           "Firouzja, Alireza", "Gukesh D",         "Abdusattorov, N."};
    // Row 0 holds the spanning heading, so the names start at row 1 and the loop must match their
    // number. The division is between whole numbers: rows 1 and 2 show 5.5, rows 3 to 5 show 4.5,
    // rows 6 and 7 show 3.5. The column before falls from 2835 to 2745.
    for (long r = 1; r <= 7; ++r) {
        grid.SetText(r, 0, names[r - 1]);
        grid.SetText(r, 1, std::to_string(2850 - 15 * r));
        grid.SetText(r, 2, std::to_string(5 - r / 3) + ".5");
    }
    SPREADPOSITION a{2, 1}, b{4, 2};
    grid.SelectRange(&a, &b, TRUE);
    // The focus lies inside the selected rectangle, so the picture shows the frame on top of the
    // selection colours.
    grid.ChangeFocus(3, 2, FALSE);
    grid.DocumentView()->FocusChanged(TRUE);
    grid.InvalidateAll();
    window.Pixels();
    EXPECT_TRUE(window.grab().save(QString::fromStdString(OutputPath("table_grid.png"))));
}
