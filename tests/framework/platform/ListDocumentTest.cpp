// Lists in document windows: the window's content holds the list's view, and rows
// dragged from one window are dropped on another through the application's internal
// drag and drop, offscreen, with synthetic mouse events.
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "platform/ENSScrollView.h"
#include "shell/InputKeys.h"
#include "views/StdDocZone.h"
#include "support/views/TestList.h"
#include "support/ApplicationArguments.h"

#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The drag type, the offer and the acceptance all use this one number; a document that used
// another would be refused as a target.
constexpr long RowsMessage = 516;

// A document whose window body is a list; it hands over its selected rows' texts when
// dragged from and records what is dropped on it.
class ListDocument : public EDocument, public TestList {
  public:
    ListDocument(const char* name, unsigned short options) : TestList(options, 30, true, nullptr) {
        SetTitle(name, FALSE);
        SetDragType(RowsMessage);
    }

    // The window's own step comes first, because the list's container is made from the window's
    // platform window and content view. The list's content is created only once that container is
    // set, and the event zone's step closes the sequence.
    void WhenRealized() override {
        EWindow::WhenRealized();
        SetContainer(PlatformWindow(), ContentView());
        CreateContent();
        PostCreateChildren();
        EEventZone::WhenRealized();
    }
    void CheckMouseScroll(EPOINT p) override { EScrollList::CheckMouseScroll(p); }

    // The type must match in every case. The window's own rows are refused unless acceptsOwnRows
    // is set, and the source is recognised by comparing it with this list's drag view.
    LOGICAL CanAcceptDropFrom(long type, void* source) override {
        return type == RowsMessage && (source != DragView() || acceptsOwnRows) ? TRUE : FALSE;
    }
    // A point means the drag is over this window and null means the highlight goes. Each call is
    // recorded, so a repeated highlight would show in the events.
    void ShowDragTarget(EPOINT* p, EPOINT*) override { events.push_back(p ? "highlight" : "unhighlight"); }
    // The item is read as a C string, which is what GetDropMessage hands out. Its text is copied
    // into the event, so the record does not depend on the source's rows afterwards.
    LOGICAL TakeDropMessage(long, EPOINT, void* item) override {
        events.push_back(std::string("dropped ") + static_cast<const char*>(item) +
                         (theAppl->Busy() ? " while busy" : ""));
        return TRUE;
    }
    // Asked later than CanAcceptDropFrom, which ignores this flag, so a window can be highlighted
    // as a target and still refuse the rows.
    LOGICAL TakeDropMessageInit(long) override { return refusesDrops ? FALSE : TRUE; }
    LOGICAL TakeDropMessageDone(long, void*) override {
        events.push_back("done");
        return TRUE;
    }

    LOGICAL GetDropMessageInit(long& type, void*&) override {
        type = RowsMessage;
        // One before the first row, since GetDropMessage steps forward before it looks.
        walk = -1;
        return list.Selected() > 0 ? TRUE : FALSE;
    }
    // Each call goes on from the row handed out last. With rows 2 and 4 selected, the first call
    // gives row 2, the second row 4, and the third runs past the last row and answers FALSE.
    LOGICAL GetDropMessage(long&, void*&, void*& item) override {
        while (++walk < list.Count())
            if (list.IsSelected(walk)) {
                // The pointer leads into the list's own text and is not a copy, so the text must
                // stay unchanged until the target has read it.
                item = const_cast<char*>(texts[static_cast<size_t>(walk)].c_str());
                return TRUE;
            }
        return FALSE;
    }

    // The cast is unchecked and the scroll view is used at once, so call this only after the
    // list's content has been created.
    ENSScrollView* Widget() const { return static_cast<ENSScrollView*>(ScrollView()->Handle()); }
    QWidget* Viewport() const { return Widget()->viewport(); }
    // The middle of a row, in global coordinates.
    QPoint GlobalRowPoint(long row) const {
        // The row's point counts from the top of the whole list, so the scrolled distance is taken
        // off: with the list scrolled by 40, a point at 50 lies at 10 in the viewport. A row
        // scrolled out of sight gives a point outside it.
        EPOINT p = RowPoint(row);
        CGRect visible = ScrollView()->DocumentVisibleRect();
        return Viewport()->mapToGlobal(
            QPoint(static_cast<int>(p.h - visible.x), static_cast<int>(p.v - visible.y)));
    }

    std::vector<std::string> events;
    bool acceptsOwnRows = false;
    bool refusesDrops = false;
    long walk = -1;
};

// Sends a mouse event to a view at a point given in global coordinates.
void SendMouseAtGlobal(QWidget* viewport, QEvent::Type type, QPoint global) {
    // As in Qt's own events, a move names no button but reports the left one as held, while a
    // release names the left button and reports none held.
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The local point may lie outside the viewport. A drag keeps sending its events to the view
    // where it began, even over another window.
    QPoint local = viewport->mapFromGlobal(global);
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

class ListDocumentTest : public testing::Test {
  protected:
    void SetUp() override {
        app.Host().ShowFrame();
        QWidget* frame = FrameWindow();
        // A fixed font, set before the documents open, keeps row heights and so the page sizes and
        // positions from following the desktop's default.
        frame->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // Only this list is opened with the options for dragging items. The frames stand side by
        // side with a gap of 20, so a point over one window is never over the other.
        source = Open("Players", DragSelects | DragItems | DragTracks, EFRAME{0, 0, 330, 280});
        target = Open("Team", DragSelects, EFRAME{350, 0, 330, 280});
        QApplication::processEvents();
    }
    // The windows close while the application still exists; it is a member of the fixture and goes
    // only after this.
    void TearDown() override {
        source->DoGoAway();
        target->DoGoAway();
    }

    ListDocument* Open(const char* name, unsigned short options, EFRAME frame) {
        auto* document = new ListDocument(name, options);
        document->DoActivate();
        document->ResetFrame(frame);
        QApplication::processEvents();
        return document;
    }
    static QWidget* FrameWindow() {
        // Of the top-level windows, the frame is the main window that holds an MDI area; null when
        // there is none.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->findChild<QMdiArea*>()) return w;
        return nullptr;
    }

    EApplication app{"Test", applicationArgc, applicationArgv};
    ListDocument* source = nullptr;
    ListDocument* target = nullptr;
};

} // namespace

TEST_F(ListDocumentTest, TheWindowContentHoldsTheListAndItFillsTheWindow) {
    // Checked before anything else, because Widget and Viewport go through the scroll view.
    ASSERT_NE(source->ScrollView(), nullptr);
    QWidget* content = static_cast<QWidget*>(source->ContentView());
    EXPECT_EQ(source->Widget()->parentWidget(), content);
    EXPECT_EQ(source->Widget()->size(), content->size());
    ERECT usable;
    source->UsableRect(&usable);
    // The viewport leaves out the scroll bars, so the usable width must end where they begin.
    EXPECT_EQ(usable.right, source->Viewport()->width());
    EXPECT_GT(source->PageSize(), 5) << "the list was placed in the window's body";
    source->ResetFrame(EFRAME{0, 0, 330, 400});
    QApplication::processEvents();
    EXPECT_EQ(source->Widget()->size(), content->size()) << "and follows its size";
    EXPECT_GT(source->PageSize(), 12);
}

TEST_F(ListDocumentTest, AnActivatedWindowGivesItsListTheKeys) {
    source->Select();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), source->Widget());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The key goes to whichever widget has the focus, so the list gets it only if activation
    // really moved the focus there.
    QApplication::sendEvent(QApplication::focusWidget(), &down);
    EXPECT_EQ(source->FocusItem(), 1);
    EXPECT_TRUE(source->FocusEnabled()) << "the focus box shows while the list has the keys";
    target->Select();
    QApplication::processEvents();
    EXPECT_FALSE(source->FocusEnabled());
    EXPECT_TRUE(target->FocusEnabled());
}

TEST_F(ListDocumentTest, RowsDraggedToAnotherWindowAreDroppedThereOneByOne) {
    QWidget* from = source->Viewport();
    // Select two rows, then press on one of them and drag it to the other window.
    SendMouseAtGlobal(from, QEvent::MouseButtonPress, source->GlobalRowPoint(2));
    SendMouseAtGlobal(from, QEvent::MouseButtonRelease, source->GlobalRowPoint(2));
    // The second row is added by calling the list directly, because SendMouseAtGlobal sends no
    // modifier and a plain click would not keep row 2 selected.
    source->DoMouseActivity(MouseClickKind, CommandKeyFlag, source->RowPoint(4));
    source->DoMouseActivity(MouseUpKind, CommandKeyFlag, source->RowPoint(4));
    ASSERT_EQ(source->Selection(), (std::vector<long>{2, 4}));

    // If this press selected at once, row 2 would fall out of the selection before the drag began;
    // the list therefore waits to see whether a move follows.
    SendMouseAtGlobal(from, QEvent::MouseButtonPress, source->GlobalRowPoint(4));
    EXPECT_TRUE(source->DelayedSelection()) << "a press on a selected row waits for the release";
    SendMouseAtGlobal(from, QEvent::MouseMove, target->GlobalRowPoint(1));
    EXPECT_TRUE(source->Dragging());
    EXPECT_EQ(target->events, (std::vector<std::string>{"highlight"}));
    EXPECT_EQ(app.CursorType(), 0) << "the application shows the drag over its target";
    SendMouseAtGlobal(from, QEvent::MouseButtonRelease, target->GlobalRowPoint(1));

    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(target->events,
              (std::vector<std::string>{"highlight", "dropped Carlsen\t2002\t2.5 while busy",
                                        "dropped Ding\t2004\t4.5 while busy", "unhighlight", "done"}))
        << "the rows of the selection, in order, inside the busy state";
    EXPECT_FALSE(app.Busy());
    EXPECT_EQ(app.CursorType(), 0);
    // Had the postponed selection run on release, only row 4 would be left.
    EXPECT_EQ(source->Selection(), (std::vector<long>{2, 4})) << "the postponed selection did not run";
    EXPECT_EQ(source->dragStarts.size(), 1u);
    EXPECT_TRUE(source->events.empty());
}

TEST_F(ListDocumentTest, AWindowThatRefusesItsOwnRowsGetsNothing) {
    QWidget* from = source->Viewport();
    SendMouseAtGlobal(from, QEvent::MouseButtonPress, source->GlobalRowPoint(3));
    SendMouseAtGlobal(from, QEvent::MouseButtonRelease, source->GlobalRowPoint(3));
    // Row 3 is selected by the click before, so this press lands on a selected row and the move
    // that follows drags it.
    SendMouseAtGlobal(from, QEvent::MouseButtonPress, source->GlobalRowPoint(3));
    QPoint nudged = source->GlobalRowPoint(5);
    SendMouseAtGlobal(from, QEvent::MouseMove, nudged);
    EXPECT_TRUE(source->Dragging()) << "any movement starts a drag";
    SendMouseAtGlobal(from, QEvent::MouseButtonRelease, nudged);
    EXPECT_TRUE(source->events.empty()) << "no drop on the window the rows came from";
    EXPECT_EQ(source->Selection(), (std::vector<long>{3}));
    EXPECT_EQ(app.CursorType(), 0);

    // No event has been recorded up to here, so the count below belongs to this drag alone.
    source->acceptsOwnRows = true;
    SendMouseAtGlobal(from, QEvent::MouseButtonPress, source->GlobalRowPoint(3));
    SendMouseAtGlobal(from, QEvent::MouseMove, nudged);
    SendMouseAtGlobal(from, QEvent::MouseButtonRelease, nudged);
    EXPECT_EQ(source->events.size(), 4u) << "highlight, the row, unhighlight, done";
}

TEST_F(ListDocumentTest, ATargetThatRefusesTheDropLosesItsHighlightAndGetsNothing) {
    target->refusesDrops = true;
    QWidget* from = source->Viewport();
    SendMouseAtGlobal(from, QEvent::MouseButtonPress, source->GlobalRowPoint(1));
    SendMouseAtGlobal(from, QEvent::MouseMove, target->GlobalRowPoint(2));
    SendMouseAtGlobal(from, QEvent::MouseButtonRelease, target->GlobalRowPoint(2));
    // Neither a row nor "done" arrives: the refusal ends the drop before the first row is asked
    // for.
    EXPECT_EQ(target->events, (std::vector<std::string>{"highlight", "unhighlight"}));
    EXPECT_FALSE(app.Busy());
    EXPECT_EQ(app.CursorType(), 0);
}

TEST_F(ListDocumentTest, ADragOverNoTargetKeepsScrollingTheList) {
    QWidget* from = source->Viewport();
    SendMouseAtGlobal(from, QEvent::MouseButtonPress, source->GlobalRowPoint(3));
    SendMouseAtGlobal(from, QEvent::MouseButtonRelease, source->GlobalRowPoint(3));
    SendMouseAtGlobal(from, QEvent::MouseButtonPress, source->GlobalRowPoint(3));
    // This point is 30 pixels under the viewport and well left of the other window, so no list
    // lies beneath it.
    QPoint below = from->mapToGlobal(QPoint(40, from->height() + 30));
    for (int i = 0; i < 5; ++i)
        SendMouseAtGlobal(from, QEvent::MouseMove, below);
    // The moves all go to the same point, so the list scrolls for each event and not for the
    // distance covered.
    EXPECT_EQ(source->Top(), 5) << "one row for every movement below the list";
    EXPECT_EQ(app.CursorType(), 2) << "nothing there takes the rows";
    SendMouseAtGlobal(from, QEvent::MouseButtonRelease, below);
    EXPECT_EQ(app.CursorType(), 0);
    EXPECT_TRUE(target->events.empty());
}

TEST_F(ListDocumentTest, RendersTwoListWindows) {
    source->list.SelectRange(2, 4, TRUE);
    source->SetFocusItem(3, NoScrolling);
    // The other window was opened last and is the active one, so this list is told by hand that it
    // has the focus, to show its focus box in the picture.
    source->DocumentView()->FocusChanged(TRUE);
    source->InvalidateAll(TRUE);
    QApplication::processEvents();
    std::string path = QDir::current().absoluteFilePath(QStringLiteral("list_windows.png")).toStdString();
    EXPECT_TRUE(FrameWindow()->grab().save(QString::fromStdString(path)));
}
