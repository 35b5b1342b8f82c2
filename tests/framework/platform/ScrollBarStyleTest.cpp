// Scroll bars as a person reads them, offscreen under Qt's own style: the slider is the
// darkest stretch of the bar and sits where the view is, in text windows, lists and
// grids, and it darkens under the mouse and while it is held.
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "documents/ETextDocument.h"
#include "platform/ENSScrollView.h"
#include "views/StdDocZone.h"
#include "support/ApplicationArguments.h"
#include "support/ScriptedAlerts.h"
#include "support/views/TestGrid.h"
#include "support/views/TestList.h"
#include "framework/platform/ViewEvents.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// Greys that differ by no more than this read as one colour.
constexpr int LikeGreys = 6;
// The shortest stretch of one colour that reads as a part of the bar, in logical pixels.
constexpr int ShortestPart = 8;
// How much darker than its groove a slider must be to be told from it at a glance.
constexpr int PlainlyDarker = 24;

// A stretch of the middle column of a vertical scroll bar, in logical pixels.
struct BarStretch {
    int top = 0;
    int bottom = -1;
    int grey = 256;
};

int GreyAt(const QImage& image, int x, int y) {
    return qGray(PixelAt(image, x, y).rgb());
}

// The darkest long stretch of one colour down the middle of a vertical scroll bar as it
// is drawn: what a person takes for its slider.
BarStretch DarkestStretch(QScrollBar* bar) {
    QImage image = bar->grab().toImage();
    int x = bar->width() / 2;
    BarStretch darkest;
    int start = 0;
    for (int y = 1; y <= bar->height(); ++y) {
        int grey = GreyAt(image, x, start);
        if (y < bar->height() && std::abs(GreyAt(image, x, y) - grey) <= LikeGreys) continue;
        if (y - start >= ShortestPart && grey < darkest.grey) darkest = {start, y - 1, grey};
        start = y;
    }
    return darkest;
}

// The vertical scroll bar of a window, wherever in it the scroll area lies.
QScrollBar* VerticalBar(QWidget* window) {
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical && bar->isVisible()) return bar;
    return nullptr;
}

// A top-level window whose event zone view fills it.
class ZoneWindow : public QWidget {
  public:
    ZoneWindow() {
        setFont(PinnedFont());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        view = MakeZoneView(this);
        layout->addWidget(static_cast<ENSScrollView*>(view->Handle()));
        resize(360, 300);
    }

    std::unique_ptr<SpecificView> view;
};

class ListBarWindow : public ZoneWindow {
  public:
    ListBarWindow() {
        list = std::make_unique<TestList>(DragSelects, 400, true, std::move(view));
        show();
        QApplication::processEvents();
    }
    ~ListBarWindow() override { list.reset(); }

    std::unique_ptr<TestList> list;
};

class GridBarWindow : public ZoneWindow {
  public:
    GridBarWindow() {
        show();
        QApplication::processEvents();
        grid = std::make_unique<TestGrid>(400, 8, std::move(view));
        grid->Relayout();
    }
    ~GridBarWindow() override { grid.reset(); }

    std::unique_ptr<TestGrid> grid;
};

class ScrollBarStyleTest : public testing::Test {
  protected:
    void SetUp() override { app.Host().ShowFrame(); }
    void TearDown() override {
        while (EDocument* document = app.FirstDoc())
            document->DoGoAway();
    }

    // A text window of numbered lines, in its place in the frame.
    QWidget* TextWindow() {
        std::string text;
        for (int line = 1; line <= 400; ++line)
            text += "Line " + std::to_string(line) + "\n";
        auto* document = new ETextDocument;
        document->DoNew();
        document->InsertUnbufferedText(text.c_str());
        document->SetModifiedFlag(FALSE);
        document->Select();
        QApplication::processEvents();
        return static_cast<QMdiSubWindow*>(static_cast<QObject*>(document->PlatformWindow()));
    }

    EApplication app{"Test", applicationArgc, applicationArgv};
    ScriptedAlerts unexpected;
};

// A scroll bar window of its own, halfway down, and the mouse over it as a person moves
// and presses it; the pointer goes back where it was and the button is let go.
class MouseOnBar {
  public:
    MouseOnBar() : home(QCursor::pos()) {
        bar.setRange(0, 1000);
        bar.setPageStep(100);
        bar.setValue(500);
        bar.setGeometry(100, 100, bar.sizeHint().width(), 300);
        bar.show();
        QApplication::processEvents();
    }
    ~MouseOnBar() {
        if (held) Send(QEvent::MouseButtonRelease, Qt::NoButton);
        QCursor::setPos(home);
        QApplication::processEvents();
    }

    QPoint Slider() const { return QPoint(bar.width() / 2, bar.height() / 2); }
    QPoint Groove() const { return QPoint(bar.width() / 2, bar.height() / 4); }
    void MoveTo(QPoint at) {
        QCursor::setPos(bar.mapToGlobal(at));
        QApplication::processEvents();
    }
    void MoveAway() { MoveTo(QPoint(bar.width() / 2, bar.height() + 100)); }
    void Press() {
        Send(QEvent::MouseButtonPress, Qt::LeftButton);
        held = true;
    }
    int GreyAt(QPoint at) { return ::GreyAt(bar.grab().toImage(), at.x(), at.y()); }

  private:
    void Send(QEvent::Type type, Qt::MouseButtons buttons) {
        QPointF at = bar.mapFromGlobal(QCursor::pos());
        QMouseEvent event(type, at, bar.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    }

    QScrollBar bar{Qt::Vertical};
    QPoint home;
    bool held = false;
};

} // namespace

TEST_F(ScrollBarStyleTest, TheDarkestStretchOfAVerticalBarIsItsSliderAndFollowsTheView) {
    ListBarWindow list;
    GridBarWindow grid;
    struct Window {
        const char* what;
        std::function<QWidget*()> open;
    } windows[] = {
        {"text window", [this] { return TextWindow(); }},
        {"list", [&list] { return &list; }},
        {"grid", [&grid] { return &grid; }},
    };
    struct Place {
        const char* what;
        double share; // of the way from the top of the view to its end
    } places[] = {{"top", 0}, {"middle", 0.5}, {"end", 1}};
    for (const Window& w : windows) {
        QScrollBar* bar = VerticalBar(w.open());
        ASSERT_NE(bar, nullptr) << w.what;
        ASSERT_GT(bar->maximum(), 0) << w.what << " has something to scroll";
        for (const Place& p : places) {
            bar->setValue(static_cast<int>(bar->maximum() * p.share));
            QApplication::processEvents();
            BarStretch slider = DarkestStretch(bar);
            std::string where = std::string(w.what) + " at the " + p.what;
            ASSERT_LE(slider.top, slider.bottom) << where << ": no stretch long enough";
            EXPECT_LT(slider.bottom - slider.top, bar->height() / 2)
                << where << ": the slider, not the groove";
            // The slider's middle lies half its length and an arrow's from the bar's ends.
            double middle = (slider.top + slider.bottom) / 2.0 / bar->height();
            EXPECT_NEAR(middle, p.share, 0.2) << where;
        }
    }
}

TEST(ScrollBarStyleStates, TheSliderIsPlainlyDarkerThanItsGrooveAndDarkensUnderTheMouseAndHeld) {
    MouseOnBar mouse;
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"resting", [&] { mouse.MoveAway(); }},
        {"under the mouse", [&] { mouse.MoveTo(mouse.Slider()); }},
        {"held", [&] { mouse.Press(); }},
    };
    int before = 256; // lighter than any grey
    for (const Step& step : steps) {
        step.act();
        int slider = mouse.GreyAt(mouse.Slider());
        EXPECT_GE(mouse.GreyAt(mouse.Groove()) - slider, PlainlyDarker) << step.what;
        EXPECT_LT(slider, before) << step.what << " is darker than the step before";
        before = slider;
    }
}
