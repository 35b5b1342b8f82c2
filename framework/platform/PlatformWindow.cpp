// Document windows as sub-windows of the frame's MDI area. A document that deletes itself
// from inside its window's own event gets its sub-window deleted later, as Qt needs.
#include "platform/PlatformWindow.h"

#include "shell/CommandScope.h"
#include "platform/ContextMenus.h"
#include "shell/EPopupMenu.h"
#include "shell/EWindow.h"
#include "platform/PlatformApplication.h"
#include "platform/Toolbars.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The position of the mouse event being delivered, if any.
const QPoint* mouseEventPosition = nullptr;

// An MDI sub-window that hands the user's close, resize and context menu requests to the EWindow
// behind it. It does not own that EWindow, which must outlive the events delivered here.
class DocumentSubWindow : public QMdiSubWindow {
  public:
    explicit DocumentSubWindow(EWindow* window) : owner(window) {}

    EWindow* Owner() const { return owner; }
    // Number of event() calls of this window now on the stack. While it is above zero,
    // ~QtDocumentWindow puts off the deletion.
    int eventDepth = 0;

  protected:
    bool event(QEvent* e) override {
        ++eventDepth;
        // A handler may end with this window destroyed, so the count is lowered only if the object
        // still exists.
        QPointer<DocumentSubWindow> alive(this);
        bool result = QMdiSubWindow::event(e);
        if (alive) --eventDepth;
        return result;
    }

    // A request over the window's content asks its document for a menu; the title bar
    // keeps the sub-window's own.
    void contextMenuEvent(QContextMenuEvent* e) override {
        QWidget* content = widget();
        QPoint inContent = content ? content->mapFrom(this, e->pos()) : QPoint();
        if (!content || !content->rect().contains(inContent)) {
            QMdiSubWindow::contextMenuEvent(e);
            return;
        }
        // Stays null when the document returns no menu; the request then counts as handled and
        // nothing is shown. The menu runs after the entry that built it has ended.
        std::unique_ptr<EPopupMenu> menu;
        RunEntry(EntryKind::Callback, [&] {
            menu.reset(owner->PlatformContextMenu(EPOINT{double(inContent.x()), double(inContent.y())}));
        });
        e->accept();
        if (menu) RunContextMenu(*menu, e->globalPos());
    }

    // The document decides; when it closes, it deletes this window itself.
    void closeEvent(QCloseEvent* e) override {
        // Ignored before the owner is called, so Qt leaves the window open whatever the document
        // decides, and the event is not touched after a call that may dispose of the window.
        e->ignore();
        RunEntry(EntryKind::Command, [this] { owner->PlatformCloseRequested(); });
    }

    // A resize by the user ends when the mouse lets go of the window's frame. Moves,
    // zooms and the program's own placements change no size between press and release
    // of a window in its normal state.
    void mousePressEvent(QMouseEvent* e) override {
        // A press on a minimized, maximized or full-screen window stores an invalid size, which
        // makes the release report nothing.
        sizeAtPress = InNormalState() ? size() : QSize();
        QMdiSubWindow::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The base class finishes its own handling first, then the sizes are compared: 400x300 at
        // the press and 500x300 now is a resize, while an equal size was a move or a plain click.
        QMdiSubWindow::mouseReleaseEvent(e);
        bool resized = sizeAtPress.isValid() && InNormalState() && size() != sizeAtPress;
        sizeAtPress = QSize();
        if (resized) RunEntry(EntryKind::Callback, [this] { owner->PlatformResizeEnded(); });
    }

  private:
    bool InNormalState() const {
        return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }

    EWindow* owner;
    QSize sizeAtPress;
};

// The EWindow's handle on its sub-window. Qt may delete the sub-window along with the frame, which
// turns the QPointer null, so the methods test it before use.
class QtDocumentWindow : public SpecificWindow {
  public:
    QtDocumentWindow(EWindow* owner, QMdiArea* area) : window(new DocumentSubWindow(owner)) {
        // Closing must not delete the sub-window: its lifetime is ended by the destructor below.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The views of the document's zones fill the content.
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        window->setWidget(content);
        // The menu bar owns the window keys (Ctrl+W is Close): the sub-window's own menu
        // keeps its items without keys, or Qt finds each key twice and runs neither.
        if (QMenu* menu = window->systemMenu())
            for (QAction* action : menu->actions())
                action->setShortcut(QKeySequence());
        area->addSubWindow(window);
        window->hide();
    }

    ~QtDocumentWindow() override {
        if (!window) return; // gone with the frame
        window->hide();
        // Taken out of the area while it is still a live child of it; afterwards it has no parent
        // that would delete it.
        if (QMdiArea* area = window->mdiArea()) area->removeSubWindow(window);
        // Inside its own event the object must outlast the event() calls still on the stack, so
        // the event loop deletes it later. Until then the frame's main window is its parent and
        // would take it along if the frame went first.
        if (window->eventDepth > 0) {
            window->setParent(FrameDocumentArea() ? FrameDocumentArea()->window() : nullptr);
            window->deleteLater();
        } else {
            delete window.data();
        }
    }

    void SetFrame(EFRAME frame) override {
        if (!window) return;
        // Fractions are cut off, not rounded: 10.9 becomes 10.
        window->setGeometry(static_cast<int>(frame.x), static_cast<int>(frame.y),
                            static_cast<int>(frame.width), static_cast<int>(frame.height));
    }

    EFRAME FrameForContent(double width, double height) const override {
        if (!window) return EFRAME{0, 0, width, height};
        // The margins come from the style, so it must be applied before they are read. Content of
        // 400x300 with margins of 4 left, right and below and 24 above gives 408x328; the origin
        // stays 0,0.
        window->ensurePolished();
        QMargins decorations = window->contentsMargins();
        return EFRAME{0, 0, width + decorations.left() + decorations.right(),
                      height + decorations.top() + decorations.bottom()};
    }

    EFRAME Frame() const override {
        if (!window) return EFRAME{};
        QRect r = window->geometry();
        return EFRAME{double(r.x()), double(r.y()), double(r.width()), double(r.height())};
    }

    void SetDisplayTitle(const char* title) override {
        // Qt replaces "[*]" with its modified mark when SetModified sets the flag, and with
        // nothing otherwise.
        if (window) window->setWindowTitle(CtoQString(title) + QStringLiteral("[*]"));
    }
    void SetModified(LOGICAL modified) override {
        if (window) window->setWindowModified(modified != FALSE);
    }
    void Show() override {
        if (!window) return;
        window->show();
        window->raise();
    }
    void Hide() override {
        if (window) window->hide();
    }
    void Focus() override {
        if (!window) return;
        if (QMdiArea* area = window->mdiArea()) {
            // The area does not activate a hidden sub-window, so it is shown first.
            window->show();
            area->setActiveSubWindow(window);
        }
        window->widget()->setFocus();
    }
    // Zoom goes back and forth between the full document area and the window's own size.
    void Zoom(LOGICAL zoom) override {
        if (!window) return;
        // Asking for a zoom of a window already maximized restores it, as does FALSE.
        if (zoom && !window->isMaximized())
            window->showMaximized();
        else
            window->showNormal();
    }
    void Minimize() override {
        if (window) window->showMinimized();
    }
    LOGICAL IsVisible() const override { return window && window->isVisible() ? TRUE : FALSE; }
    std::unique_ptr<SpecificToolbar> MakeToolbar(EToolBarStrip* strip) override {
        return MakePlatformToolbar(strip, window);
    }
    void* Handle() const override { return window.data(); }
    void* ContentView() const override { return window ? window->widget() : nullptr; }

  private:
    QPointer<DocumentSubWindow> window;
};

} // namespace

void ConnectWindowActivation(QMdiArea* area) {
    if (!area) return;
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* window) {
        // Qt sends null when no sub-window is active any more; the cast then yields null too and
        // nobody is told.
        auto* document = dynamic_cast<DocumentSubWindow*>(window);
        if (!document) return;
        RunEntry(EntryKind::Callback, [document] { document->Owner()->PlatformActivated(); });
    });
}

std::unique_ptr<SpecificWindow> QtWindowHost::MakeWindow(EWindow* owner) {
    QMdiArea* area = FrameDocumentArea();
    if (!area) return nullptr;
    return std::make_unique<QtDocumentWindow>(owner, area);
}

EFRAME QtWindowHost::WorkZone() const {
    QMdiArea* area = FrameDocumentArea();
    if (!area) return EFRAME{0, 0, 0, 0};
    // Applies any pending layout of the frame first, or the viewport could still have its old
    // size.
    if (QLayout* layout = area->window()->layout()) layout->activate();
    QSize size = area->viewport()->size();
    return EFRAME{0, 0, double(size.width()), double(size.height())};
}

double QtWindowHost::PixelsPerInch() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96;
    QSizeF millimetres = screen->physicalSize();
    // Measured across the width only: 1920 pixels over 480 mm, or 18.9 inches, give 101.6.
    if (millimetres.width() > 0) return screen->size().width() / (millimetres.width() / 25.4);
    double logical = screen->logicalDotsPerInchX();
    return logical > 0 ? logical : 96;
}

void* QtWindowHost::WindowUnderMouse(EPOINT* point) const {
    QMdiArea* area = FrameDocumentArea();
    if (!area) return nullptr;
    QPoint inZone =
        area->viewport()->mapFromGlobal(mouseEventPosition ? *mouseEventPosition : QCursor::pos());
    return WindowAt(EPOINT{double(inZone.x()), double(inZone.y())}, point);
}

void* QtWindowHost::WindowAt(EPOINT zonePoint, EPOINT* point) const {
    QMdiArea* area = FrameDocumentArea();
    if (!area) return nullptr;
    QPoint p(static_cast<int>(zonePoint.h), static_cast<int>(zonePoint.v));
    // The stacking order runs from bottom to top, so it is walked backwards to find the frontmost
    // window at the point.
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QMdiSubWindow* window = *it;
        if (!window->isVisible() || !window->geometry().contains(p)) continue;
        // Relative to the content, not the frame: 10 pixels below the top edge of a window whose
        // content starts at 24, v is -14. Without a hit, point is left as it was.
        QPoint local = window->widget()->mapFrom(area->viewport(), p);
        if (point) *point = EPOINT{double(local.x()), double(local.y())};
        return window;
    }
    return nullptr;
}

MouseEventPosition::MouseEventPosition(QPoint globalPosition)
    : outer(mouseEventPosition), position(globalPosition) {
    // Points into this object, so it must stay in place while it is current. The outer position is
    // kept for nested events, and these objects must end in reverse order of their creation.
    mouseEventPosition = &position;
}

MouseEventPosition::~MouseEventPosition() {
    mouseEventPosition = outer;
}
