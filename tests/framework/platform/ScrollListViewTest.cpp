// The scrolling list on the Qt bridge, offscreen: pixels of selected rows, the focus
// box and scrolling by copying; keys, mouse and wheel through Qt events; an internal
// drag from one document window to another; and a rendered list to look at.
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "platform/ENSScrollView.h"
#include "shell/InputKeys.h"
#include "views/StdDocZone.h"
#include "support/views/TestList.h"
#include "framework/platform/ViewEvents.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window holding a list that fills it.
class ListWindow : public QWidget {
  public:
    // The view's widget goes into this window's layout while the view itself moves into the list,
    // so widget is a borrowed pointer. Showing the window and processing events before the
    // constructor returns lets the layout settle, and tests can then ask for viewport sizes at
    // once.
    ListWindow(unsigned short options, long rows, bool header, QSize size = QSize(360, 200)) {
        setFont(PinnedFont());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        std::unique_ptr<SpecificView> view = MakeZoneView(this);
        widget = static_cast<ENSScrollView*>(view->Handle());
        layout->addWidget(widget);
        resize(size);
        list = std::make_unique<TestList>(options, rows, header, std::move(view));
        show();
        QApplication::processEvents();
    }
    // The list holds the view it was given, so it goes first, while the child widgets still exist;
    // QWidget's own destructor deletes those afterwards.
    ~ListWindow() override { list.reset(); }

    // Cuts the row height to whole points. Tests multiply it by row numbers and compare the
    // product with scroll bar values, so they count on rows of a whole height.
    int RowHeight() const { return static_cast<int>(list->ItemSize()); }
    // The middle of a row's band, in viewport coordinates.
    QPoint RowPoint(long row) const {
        // The list answers in document coordinates, so the origin of the visible part is taken
        // off: a row middle at 130 with the view scrolled to 100 comes out at 30. The result holds
        // until the next scroll, and a row out of view gives a point outside the viewport.
        EPOINT p = list->RowPoint(row);
        CGRect visible = list->ScrollView()->DocumentVisibleRect();
        return QPoint(static_cast<int>(p.h - visible.x), static_cast<int>(p.v - visible.y));
    }
    // Tests also call this for its effect alone: it brings the drawing up to date after an
    // invalidation, so that what follows starts from a finished image.
    QImage Pixels() { return widget->BackingImage(); }

    ENSScrollView* widget;
    std::unique_ptr<TestList> list;
};

// Pixels of a row's band (logical coordinates, the right margin excluded) in a colour.
int CountInRow(const QImage& image, int top, int height, int width, QColor colour) {
    // Positions are counted in logical points, one sample each, so the count does not grow with
    // the screen's density. The wide tolerance of 40 lets in the softened edges of letters.
    int n = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < width; ++x)
            if (Near(PixelAt(image, x, y), colour, 40)) ++n;
    return n;
}

// TRUE when a length of logical points covers whole device pixels; a move that does
// not is drawn again instead of copied.
bool WholePixels(double points, double ratio) {
    // A row of 18 points at a ratio of 1.5 gives 27 device pixels and passes; one of 17 gives 25.5
    // and fails. The small tolerance absorbs rounding in the product.
    double device = points * ratio;
    return std::abs(device - std::round(device)) < 1e-6;
}

} // namespace

TEST(ScrollListViewTest, ASelectedRowIsDrawnInTheSelectionColours) {
    ListWindow window(DragSelects, 30, true);
    // The selection is changed on the inner list object, and the explicit invalidation after it
    // makes certain that the image taken next shows the change.
    window.list->list.SelectItem(2, TRUE);
    window.list->InvalidateAll(TRUE);
    QImage image = window.Pixels();
    int h = window.RowHeight();
    QPalette palette = window.widget->palette();
    QPoint selected = window.RowPoint(2);
    QPoint plain = window.RowPoint(4);
    // Three points in from the right edge the samples miss the row's text and meet its background,
    // which is what tells a selected row from a plain one.
    int right = window.widget->viewport()->width() - 3;
    EXPECT_TRUE(Near(PixelAt(image, right, selected.y()), palette.color(QPalette::Highlight)));
    EXPECT_TRUE(Near(PixelAt(image, right, plain.y()), palette.color(QPalette::Base)));
    int top = selected.y() - 5;
    EXPECT_GT(CountInRow(image, top, h, right, palette.color(QPalette::HighlightedText)), 20)
        << "the row's text is drawn in the selected-text colour";
    EXPECT_TRUE(Near(PixelAt(image, right, 3), palette.color(QPalette::Button))) << "the header line";
}

TEST(ScrollListViewTest, TheFocusBoxIsDrawnOnTheFocusRowWhileTheListHasTheKeyboard) {
    ListWindow window(DragSelects, 30, false);
    window.list->SetFocusItem(3, JustInView);
    // The focus change is told to the view directly, so the result does not depend on whether the
    // offscreen window really holds the keyboard.
    window.list->DocumentView()->FocusChanged(TRUE);
    QImage image = window.Pixels();
    QPoint row = window.RowPoint(3);
    QColor base = window.widget->palette().color(QPalette::Base);
    // The frame is drawn by difference: on the base colour it shows base minus the box colour.
    QColor expected(std::abs(base.red() - 230), std::abs(base.green() - 128), std::abs(base.blue() - 26));
    // On a white base the expected colour is (25, 127, 229): 255 less 230, 128 and 26. The sample
    // is taken in the outermost column, where the frame's edge lies.
    EXPECT_TRUE(Near(PixelAt(image, 0, row.y()), expected, 4)) << "the frame's left edge";
    double ratio = image.devicePixelRatio();
    // The right edge is read as the last device column, not through logical coordinates, so the
    // row's y has to be scaled by the ratio by hand.
    EXPECT_TRUE(Near(image.pixelColor(image.width() - 1, static_cast<int>(row.y() * ratio)), expected, 4));
    EXPECT_TRUE(Near(PixelAt(image, 0, window.RowPoint(4).y()), base)) << "no frame on the next row";

    // Taking the focus away must restore the base colour at the same point. A frame drawn by
    // difference disappears only if it is drawn again over itself or the row is redrawn.
    window.list->DocumentView()->FocusChanged(FALSE);
    image = window.Pixels();
    EXPECT_TRUE(Near(PixelAt(image, 0, row.y()), base)) << "the box goes with the keyboard focus";
}

TEST(ScrollListViewTest, ScrollingByCopyingGivesTheSameImageAsAFullRedraw) {
    ListWindow window(DragSelects, 200, true);
    window.list->list.SelectRange(5, 7, TRUE);
    window.list->SetFocusItem(6, NoScrolling);
    window.list->DocumentView()->FocusChanged(TRUE);
    window.list->InvalidateAll(TRUE);
    // Draws everything that is pending, so the first scroll has a complete image to copy from.
    window.Pixels();
    QScrollBar* bar = window.widget->verticalScrollBar();
    // From row 0 the top row goes through 3, 4, 13, 15, 11 and 10. The selected rows 5 to 7 and
    // the focus row 6 thus move while in view and then leave past the top, in steps both small and
    // large, down and up.
    const int moves[] = {3, 1, 9, 2, -4, -1};
    for (int rows : moves) {
        // Emptied before the scroll, so that it holds just the rows drawn on account of this move.
        window.list->asked.clear();
        window.list->ScrollTo(window.list->Top() + rows);
        QImage copied = window.Pixels();
        EXPECT_EQ(bar->value(), window.list->Top() * window.RowHeight()) << "the scroller shows the top row";
        // The limit on drawn rows applies to single-row moves where both the row and the header
        // cover whole device pixels. Otherwise the move is drawn again instead of copied, and more
        // rows are rightly asked for.
        if (std::abs(rows) == 1 && WholePixels(window.RowHeight(), copied.devicePixelRatio()) &&
            WholePixels(window.list->HeaderSpace(), copied.devicePixelRatio())) {
            EXPECT_LE(window.list->asked.size(), 3u) << "only the uncovered rows and the focus row are drawn";
        }
        // The full redraw is the reference for the copied image and also the starting point of the
        // next move, so an error in one step cannot carry over into the next. The comparison is
        // exact, pixel for pixel.
        window.list->InvalidateAll(TRUE);
        QImage redrawn = window.Pixels();
        EXPECT_TRUE(copied == redrawn) << "after a move of " << rows << " rows";
    }
}

TEST(ScrollListViewTest, TheScrollBarAndTheWheelScrollByWholeRows) {
    ListWindow window(DragSelects, 200, true);
    QScrollBar* bar = window.widget->verticalScrollBar();
    int h = window.RowHeight();
    // Half a row past row 3 is no valid resting place: with rows of 18 points the slider is put at
    // 63 and must come to rest at 54.
    bar->setSliderPosition(3 * h + h / 2);
    EXPECT_EQ(bar->value(), 3 * h) << "a dragged thumb snaps to the top of a row";
    EXPECT_EQ(window.list->Top(), 3);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(window.list->Top(), 4);
    // How far a page goes depends on the viewport's height, so the test asks just for a whole
    // number of rows and some progress.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value() % h, 0);
    EXPECT_GT(window.list->Top(), 4);

    // Back to the top first, so that the top row after the wheel event equals the distance it
    // scrolled.
    bar->setValue(0);
    QPoint at(20, 40);
    // Qt reports wheel turns in eighths of a degree and a usual notch is 15 degrees, hence 120;
    // the minus sign scrolls towards the end of the list.
    QWheelEvent wheel(QPointF(at), QPointF(window.widget->viewport()->mapToGlobal(at)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.widget->viewport(), &wheel);
    EXPECT_EQ(bar->value() % h, 0);
    // Compared with the application's own setting, since the number of lines a notch scrolls can
    // be configured.
    EXPECT_EQ(window.list->Top(), QApplication::wheelScrollLines()) << "one notch, three rows";
}

TEST(ScrollListViewTest, KeysReachTheListAndUnusedOnesGoOnToTheWindow) {
    class KeyRecorder : public QWidget {
      public:
        std::vector<int> keys;

      protected:
        // Qt offers a key press that a child widget ignores to its parent, so whatever lands here
        // was turned down by the list.
        void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
    } parent;
    parent.setFont(PinnedFont());
    auto* layout = new QVBoxLayout(&parent);
    std::unique_ptr<SpecificView> view = MakeZoneView(&parent);
    auto* widget = static_cast<ENSScrollView*>(view->Handle());
    layout->addWidget(widget);
    parent.resize(300, 200);
    TestList list(DragSelects, 30, false, std::move(view));
    parent.show();

    // The first Down goes from row 0 to row 1 and selects it; the two with Shift stretch the
    // selection to rows 2 and 3 and take the focus along.
    SendKey(widget, Qt::Key_Down);
    SendKey(widget, Qt::Key_Down, Qt::ShiftModifier);
    SendKey(widget, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list.FocusItem(), 3);
    EXPECT_EQ(list.Selection(), (std::vector<long>{1, 2, 3}));
    // Control with the space bar toggles the focus row, so row 3 drops out of the selection while
    // 1 and 2 stay.
    SendKey(widget, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    EXPECT_EQ(list.Selection(), (std::vector<long>{1, 2}));
    SendKey(widget, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_EQ(list.FocusItem(), 2) << "type-ahead";
    EXPECT_TRUE(parent.keys.empty());

    SendKey(widget, Qt::Key_Return);
    SendKey(widget, Qt::Key_Left);
    EXPECT_EQ(parent.keys, (std::vector<int>{Qt::Key_Return, Qt::Key_Left})) << "keys the list does not use";

    // Qt sends this event ahead of a shortcut, and a widget that accepts it claims the key for
    // itself. Events start out accepted, so it is ignored first; otherwise the check below would
    // say nothing about the list.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    shortcut.ignore();
    QApplication::sendEvent(widget, &shortcut);
    EXPECT_FALSE(shortcut.isAccepted()) << "menu shortcuts keep working";
    // Detached while the list and the window both still stand. The locals then go in reverse
    // order, the list before its parent window.
    list.DetachView();
}

TEST(ScrollListViewTest, ClicksSelectAndADoubleClickReachesTheList) {
    ListWindow window(DragSelects | DragReportsDoubleClick, 30, true);
    QWidget* viewport = window.widget->viewport();
    // Row 3 becomes the anchor, Shift extends the selection from it to row 6, and Control then
    // takes row 4 out of the middle.
    Click(viewport, window.RowPoint(3));
    Click(viewport, window.RowPoint(6), Qt::ShiftModifier);
    EXPECT_EQ(window.list->Selection(), (std::vector<long>{3, 4, 5, 6}));
    Click(viewport, window.RowPoint(4), Qt::ControlModifier);
    EXPECT_EQ(window.list->Selection(), (std::vector<long>{3, 5, 6}));
    Click(viewport, window.RowPoint(8));
    // Qt delivers the second press of a double click as this event in place of an ordinary press,
    // so the list has to treat it as one.
    SendMouse(viewport, QEvent::MouseButtonDblClick, window.RowPoint(8));
    EXPECT_EQ(window.list->DoubleClickState(), 2);
    SendMouse(viewport, QEvent::MouseButtonRelease, window.RowPoint(8));
    EXPECT_EQ(window.list->Selection(), (std::vector<long>{8}));
    // Qt sends the third press as an ordinary one again, so the list has to keep count of quick
    // clicks by itself.
    SendMouse(viewport, QEvent::MouseButtonPress, window.RowPoint(8));
    EXPECT_EQ(window.list->DoubleClickState(), 2) << "a third quick click still counts as more than one";
    SendMouse(viewport, QEvent::MouseButtonRelease, window.RowPoint(8));
}

TEST(ScrollListViewTest, DraggingBelowTheListScrollsIt) {
    ListWindow window(DragSelects, 60, true);
    QWidget* viewport = window.widget->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, window.RowPoint(2));
    QPoint below(30, viewport->height() + 4);
    // Each move event below the list takes the focus one row on: 12 moves from row 2 end at row
    // 14. No events are processed in between, so no timer adds steps of its own.
    for (int i = 0; i < 12; ++i)
        SendMouse(viewport, QEvent::MouseMove, below);
    EXPECT_GT(window.list->Top(), 0);
    EXPECT_EQ(window.list->FocusItem(), 14);
    CGRect box;
    EXPECT_TRUE(window.list->GetFocusBox(box)) << "the focus row stays in view";
    SendMouse(viewport, QEvent::MouseButtonRelease, below);
    // A plain drag moves the selection along with the focus instead of extending it, so row 2 is
    // no longer selected.
    EXPECT_EQ(window.list->Selection(), (std::vector<long>{14}));
}

TEST(ScrollListViewTest, AMouseRestingBelowTheListKeepsItScrolling) {
    ListWindow window(DragSelects, 200, true);
    QWidget* viewport = window.widget->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, window.RowPoint(2));
    SendMouse(viewport, QEvent::MouseMove, QPoint(30, viewport->height() + 4));
    long top = window.list->Top();
    QElapsedTimer waited;
    waited.start();
    // Processing events lets the list's repeated scrolling run with no new mouse event. The limit
    // of five seconds makes a list that stands still fail the test instead of hanging it.
    while (window.list->Top() < top + 3 && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(window.list->Top(), top + 3) << "without any further movement";
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(30, viewport->height() + 4));
    // Noted after the release, since the list may have gone past top + 3 by then; 150 milliseconds
    // of event processing must leave it unchanged.
    top = window.list->Top();
    waited.restart();
    while (waited.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(window.list->Top(), top) << "the release stops it";
}

TEST(ScrollListViewTest, AfterAScrollClicksLandOnTheRowUnderThemAndTheHeaderIsNotTouched) {
    ListWindow window(DragSelects, 200, true);
    QImage before = window.Pixels();
    int header = static_cast<int>(window.list->HeaderSpace());
    // Reset after the first image, which had to draw the header, so that the count covers the
    // scroll alone.
    window.list->headersAsked = 0;
    window.list->ScrollTo(10);
    QImage after = window.Pixels();
    double ratio = before.devicePixelRatio();
    if (WholePixels(header, ratio) && WholePixels(window.RowHeight(), ratio)) {
        EXPECT_EQ(window.list->headersAsked, 0) << "the pinned header is neither moved nor drawn again";
    }
    // QImage copies in device pixels, so the header's height is scaled by the ratio before the two
    // bands are compared.
    QRect band(0, 0, before.width(), static_cast<int>(header * ratio));
    EXPECT_TRUE(before.copy(band) == after.copy(band));

    // Four points into the third row below the header: with row 10 at the top, that is row 12.
    Click(window.widget->viewport(), QPoint(20, header + 2 * window.RowHeight() + 4));
    EXPECT_EQ(window.list->FocusItem(), 12);
    EXPECT_EQ(window.list->Selection(), (std::vector<long>{12}));
}

TEST(ScrollListViewTest, ListsShrinkingUnderTheFocusDrawOnlyTheirRows) {
    ListWindow window(DragSelects, 120, true);
    window.list->SetFocusItem(110, OneItemMargin);
    window.list->list.SelectRange(100, 119, TRUE);
    window.Pixels();
    // Both the focus at 110 and the selection from 100 to 119 now lie past the end. Drawing must
    // neither ask for such rows nor leave the view scrolled beyond the five that remain.
    window.list->Resize(5);
    window.list->InvalidateAll(TRUE);
    window.list->asked.clear();
    QImage image = window.Pixels();
    for (long row : window.list->asked)
        EXPECT_LT(row, 5);
    EXPECT_EQ(window.list->Top(), 0);
    QColor base = window.widget->palette().color(QPalette::Base);
    int right = window.widget->viewport()->width() - 3;
    EXPECT_TRUE(Near(PixelAt(image, right, window.RowPoint(7).y()), base)) << "no row there any more";
    // With no rows at all, a key and a click must pass without effect, and the place where row 1
    // would be keeps the base colour.
    window.list->Resize(0);
    window.list->InvalidateAll(TRUE);
    SendKey(window.widget, Qt::Key_Down);
    Click(window.widget->viewport(), window.RowPoint(1));
    image = window.Pixels();
    EXPECT_TRUE(Near(PixelAt(image, right, window.RowPoint(1).y()), base));
}

TEST(ScrollListViewTest, InvertingMovingAndOutliningWorkOutsideARedraw) {
    ListWindow window(DragSelects, 30, true);
    QImage start = window.Pixels();
    int h = window.RowHeight();
    int header = static_cast<int>(window.list->HeaderSpace());
    // The box covers x from 10 up to 70 and the first two rows. The sample at x 68 is just inside
    // its right edge.
    CGRect box{10, double(header), 60, double(2 * h)};
    window.list->InvertBox(box, 1);
    QImage inverted = window.widget->BackingImage();
    QColor base = window.widget->palette().color(QPalette::Base);
    QColor flipped(255 - base.red(), 255 - base.green(), 255 - base.blue());
    EXPECT_TRUE(Near(PixelAt(inverted, 68, header + 1), flipped)) << "inverted at once";
    // Inverting takes v to 255 - v, so doing it a second time gives v back, and the image must
    // equal the first one exactly.
    window.list->InvertBox(box, 1);
    EXPECT_TRUE(window.widget->BackingImage() == start) << "inverting twice restores the pixels";

    // Rows 2 to 5 move up one row: what row 3 showed is where row 2 was.
    ERECT rows = window.list->VirtualCell(2);
    rows.bottom = window.list->VirtualCell(5).bottom;
    window.list->ScrollRect(rows, -h);
    QImage moved = window.widget->BackingImage();
    double ratio = start.devicePixelRatio();
    if (WholePixels(h, ratio) && WholePixels(header, ratio)) {
        // The row's rectangle is built in device pixels. Moved up by one row height, it marks
        // where the same pixels must be after the scroll.
        QRect row3(0, int((header + 3 * h) * ratio), start.width(), int(h * ratio));
        EXPECT_TRUE(moved.copy(row3.translated(0, int(-h * ratio))) == start.copy(row3));
    }

    // Moving the pixels left the image out of step with the list's rows, so all is drawn afresh
    // before the outline is tried and compared with the start.
    window.list->InvalidateAll(TRUE);
    window.list->ShowDragBox(6, TRUE, nullptr);
    QImage outlined = window.Pixels();
    // Drawn by difference as the focus box is, but in another colour: on white it shows (229, 127,
    // 25).
    QColor outline(std::abs(base.red() - 26), std::abs(base.green() - 128), std::abs(base.blue() - 230));
    EXPECT_TRUE(Near(PixelAt(outlined, 0, window.RowPoint(6).y()), outline, 4)) << "the drop position";
    window.list->ShowDragBox(6, FALSE, nullptr);
    EXPECT_TRUE(window.Pixels() == start) << "and gone again";
}

TEST(ScrollListViewTest, HighDensityScreensDrawSharp) {
    ListWindow window(DragSelects, 30, true);
    QImage image = window.Pixels();
    EXPECT_EQ(image.devicePixelRatio(), window.widget->devicePixelRatioF());
    // The image is as wide as the viewport in device pixels: 340 points at a ratio of 1.5 make
    // 510.
    EXPECT_EQ(image.width(), std::lround(window.widget->viewport()->width() * image.devicePixelRatio()));
}

TEST(ScrollListViewTest, RendersAListWithAHeaderAndTabbedColumns) {
    ListWindow window(DragSelects, 40, true, QSize(320, 240));
    const char* rows[] = {"Adams, Michael\t2698\t6.5",  "Baker, Amy\t1510\t2",
                          "Carlsen, Magnus\t2830\t7.5", "Caruana, Fabiano\t2805\t7",
                          "Ding, Liren\t2780\t5.5",     "Euwe, Max\t2530\t4",
                          "Fischer, Bobby\t2785\t6",    "Gelfand, Boris\t2700\t4.5"};
    for (long i = 0; i < 8; ++i)
        window.list->SetRowText(i, rows[i]);
    window.list->list.SelectRange(2, 3, TRUE);
    window.list->SetFocusItem(3, NoScrolling);
    window.list->DocumentView()->FocusChanged(TRUE);
    window.list->InvalidateAll(TRUE);
    // Drawn before the grab, so that the saved picture shows the new texts, the selection and the
    // focus box.
    window.Pixels();
    EXPECT_TRUE(window.grab().save(QString::fromStdString(OutputPath("scroll_list.png"))));
}
