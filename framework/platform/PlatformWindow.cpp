// Document windows are sub-windows of the frame window's MDI area. Their close box asks
// the document; activating one activates its document. A document that deletes itself
// from inside its window's own event gets its sub-window deleted later, as Qt needs.
#include "PlatformWindow.h"

#include "EApplication.h"
#include "EDocument.h"
#include "Errors.h"
#include "Services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>

namespace {

QMdiArea* DocumentArea() {
    if (!theAppl) return nullptr;
    auto* frame = static_cast<QMainWindow*>(theAppl->FrameWindow());
    return frame ? qobject_cast<QMdiArea*>(frame->centralWidget()) : nullptr;
}

// Runs a document operation from a Qt event under the command error handling.
template <class Action> void AsCommand(Action action) {
    ErrorFunction oldFunction = errorSetFunction(ShowAlert);
    ERRORHANDLING oldMode = ErrorHandling(1);
    try {
        action();
    } catch (int) {
        if (theAppl) theAppl->EndWaiting();
    }
    errorSetFunction(oldFunction);
    ErrorHandling(oldMode);
}

class DocumentSubWindow : public QMdiSubWindow {
  public:
    int eventDepth = 0;

  protected:
    bool event(QEvent* e) override {
        ++eventDepth;
        QPointer<DocumentSubWindow> alive(this);
        bool result = QMdiSubWindow::event(e);
        if (alive) --eventDepth;
        return result;
    }

    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        EDocument* document = theAppl ? theAppl->DocumentFromWindow(this) : nullptr;
        if (!document) {
            e->accept();
            return;
        }
        AsCommand([document] { document->DoClose(); });
    }
};

bool activationConnected = false;

void ConnectActivation(QMdiArea* area) {
    if (activationConnected) return;
    activationConnected = true;
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* window) {
        if (!theAppl || !window) return;
        EDocument* document = theAppl->DocumentFromWindow(window);
        if (!document || document == theAppl->GetActiveDoc()) return;
        AsCommand([document] {
            theAppl->QueueActivate(document);
            theAppl->ApplLoopTask();
        });
    });
    QObject::connect(area, &QObject::destroyed, [] { activationConnected = false; });
}

} // namespace

struct SpecificWindow::Bridge {
    DocumentSubWindow* window = nullptr;
};

SpecificWindow::SpecificWindow(EWindow*) : bridge(std::make_unique<Bridge>()) {
    // Without a Qt application (the model's own tests) a document has no window.
    if (!QApplication::instance()) return;
    bridge->window = new DocumentSubWindow;
    bridge->window->setAttribute(Qt::WA_DeleteOnClose, false);
    bridge->window->setWidget(new QWidget);
    if (QMdiArea* area = DocumentArea()) {
        ConnectActivation(area);
        area->addSubWindow(bridge->window);
    }
    bridge->window->hide();
}

SpecificWindow::~SpecificWindow() {
    DocumentSubWindow* window = bridge->window;
    if (!window) return;
    window->hide();
    if (QMdiArea* area = DocumentArea()) area->removeSubWindow(window);
    if (window->eventDepth > 0) {
        window->setParent(static_cast<QMainWindow*>(theAppl ? theAppl->FrameWindow() : nullptr));
        window->deleteLater();
    } else {
        delete window;
    }
}

void SpecificWindow::SetFrame(EFRAME frame) {
    if (!bridge->window) return;
    bridge->window->setGeometry(static_cast<int>(frame.x), static_cast<int>(frame.y),
                                static_cast<int>(frame.width), static_cast<int>(frame.height));
}

EFRAME SpecificWindow::FrameForContent(double width, double height) const {
    if (!bridge->window) return EFRAME{0, 0, width, height};
    bridge->window->ensurePolished();
    QMargins decorations = bridge->window->contentsMargins();
    return EFRAME{0, 0, width + decorations.left() + decorations.right(),
                  height + decorations.top() + decorations.bottom()};
}

EFRAME SpecificWindow::Frame() const {
    if (!bridge->window) return EFRAME{};
    QRect r = bridge->window->geometry();
    return EFRAME{double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

EFRAME SpecificWindow::WorkZone() {
    QMdiArea* area = DocumentArea();
    if (!area) return EFRAME{0, 0, 0, 0};
    auto* frame = static_cast<QMainWindow*>(theAppl->FrameWindow());
    if (frame->layout()) frame->layout()->activate();
    QSize size = area->viewport()->size();
    return EFRAME{0, 0, double(size.width()), double(size.height())};
}

double SpecificWindow::PixelsPerInch() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96;
    QSizeF millimetres = screen->physicalSize();
    if (millimetres.width() > 0) return screen->size().width() / (millimetres.width() / 25.4);
    double logical = screen->logicalDotsPerInchX();
    return logical > 0 ? logical : 96;
}

void* SpecificWindow::WindowUnderMouse(EPOINT* point) {
    QMdiArea* area = DocumentArea();
    if (!area) return nullptr;
    QPoint inZone = area->viewport()->mapFromGlobal(QCursor::pos());
    return WindowAt(EPOINT{double(inZone.x()), double(inZone.y())}, point);
}

void* SpecificWindow::WindowAt(EPOINT zonePoint, EPOINT* point) {
    QMdiArea* area = DocumentArea();
    if (!area) return nullptr;
    QPoint p(static_cast<int>(zonePoint.h), static_cast<int>(zonePoint.v));
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QMdiSubWindow* window = *it;
        if (!window->isVisible() || !window->geometry().contains(p)) continue;
        QPoint local = window->widget()->mapFrom(area->viewport(), p);
        if (point) *point = EPOINT{double(local.x()), double(local.y())};
        return window;
    }
    return nullptr;
}

void SpecificWindow::SetDisplayTitle(const char* title) {
    if (!bridge->window) return;
    bridge->window->setWindowTitle(QString::fromUtf8(title) + QStringLiteral("[*]"));
}

void SpecificWindow::SetModified(LOGICAL modified) {
    if (bridge->window) bridge->window->setWindowModified(modified != FALSE);
}

void SpecificWindow::Show() {
    if (!bridge->window) return;
    bridge->window->show();
    bridge->window->raise();
}

void SpecificWindow::Hide() {
    if (bridge->window) bridge->window->hide();
}

void SpecificWindow::Focus() {
    if (!bridge->window) return;
    if (QMdiArea* area = DocumentArea()) {
        bridge->window->show();
        area->setActiveSubWindow(bridge->window);
    }
    bridge->window->widget()->setFocus();
}

void SpecificWindow::Zoom(LOGICAL zoom) {
    if (!bridge->window) return;
    if (zoom)
        bridge->window->showMaximized();
    else
        bridge->window->showNormal();
}

void SpecificWindow::Minimize() {
    if (bridge->window) bridge->window->showMinimized();
}

LOGICAL SpecificWindow::IsVisible() const {
    return bridge->window && bridge->window->isVisible() ? TRUE : FALSE;
}

void* SpecificWindow::Handle() const {
    return bridge->window;
}
