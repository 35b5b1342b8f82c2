// The Qt application. Errors are ints thrown by our code; they never unwind through
// Qt: every entry point catches them, and notify() is the last net, which ends the
// run loop so that the entry routine's handler ends the busy state and enters it again.
#include "PlatformApplication.h"

#include "Alerts.h"
#include "Memory.h"
#include "Resources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QThread>
#include <QUiLoader>
#include <QUrl>

#include <clocale>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
}

void DefaultHelpOpener(const char* page, const char* anchor) {
    QUrl url = QUrl::fromLocalFile(QString::fromUtf8(page));
    if (anchor && *anchor) url.setFragment(QString::fromUtf8(anchor));
    QDesktopServices::openUrl(url);
}

HelpOpener helpOpener = DefaultHelpOpener;

// An application-defined event: the window it is for, a subtype and two data words.
class CustomWindowEvent : public QEvent {
  public:
    static QEvent::Type Kind() {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }
    CustomWindowEvent(void* target, int kind, long first, long second)
        : QEvent(Kind()), window(target), subtype(kind), data1(first), data2(second) {}
    void* window;
    int subtype;
    long data1, data2;
};

class ENSApplication : public QApplication {
  public:
    ENSApplication(int& argc, char** argv, SpecificApplication* application)
        : QApplication(argc, argv), owner(application) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            if (event->type() == CustomWindowEvent::Kind() && receiver == this) {
                auto* custom = static_cast<CustomWindowEvent*>(event);
                owner->CustomEvent(custom->window, custom->subtype, custom->data1, custom->data2);
                return true;
            }
            return QApplication::notify(receiver, event);
        } catch (int) {
            owner->PostLoopExit(TRUE);
            return false;
        }
    }

  private:
    SpecificApplication* owner;
};

// The frame window: its close box is a quit request.
class ZelvoFrame : public QMainWindow {
  public:
    explicit ZelvoFrame(SpecificApplication* application) : owner(application) {
        setWindowTitle(QStringLiteral("Zelvo"));
        auto* area = new QMdiArea(this);
        area->setObjectName(QStringLiteral("documents"));
        setCentralWidget(area);
        resize(1100, 760);
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        bool quit = false;
        try {
            quit = owner->ControlledQuit();
        } catch (int) {
        }
        if (quit)
            event->accept();
        else
            event->ignore();
    }

  private:
    SpecificApplication* owner;
};

QMenuBar* LoadMenuBar(const char* name) {
    char path[ResourcePathSize];
    std::string file = std::string(name) + ".ui";
    if (!GetDOSResource(file.c_str(), path, sizeof path)) return nullptr;
    QFile ui(QString::fromUtf8(path));
    if (!ui.open(QIODevice::ReadOnly)) return nullptr;
    QUiLoader loader;
    std::unique_ptr<QWidget> loaded(loader.load(&ui));
    auto* window = qobject_cast<QMainWindow*>(loaded.get());
    if (!window) return nullptr;
    QMenuBar* bar = window->menuBar();
    bar->setParent(nullptr);
    return bar;
}

} // namespace

struct SpecificApplication::Platform {
    int argc;
    std::unique_ptr<ENSApplication> application;
    std::unique_ptr<ZelvoFrame> frame;
    std::unique_ptr<QSocketNotifier> signalNotifier;
    bool menuLoaded = false;
    int running = 0;
    bool stopPending = false;
};

SpecificApplication::SpecificApplication(const char* menuName, int argc, char** argv)
    : platform(std::make_unique<Platform>()) {
    platform->argc = argc;
    platform->application = std::make_unique<ENSApplication>(platform->argc, argv, this);
    // Files, exports and reports always use "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    QFont::insertSubstitution(QStringLiteral("Monaco"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("ArialMT"), QStringLiteral("DejaVu Sans"));

    platform->frame = std::make_unique<ZelvoFrame>(this);
    if (QMenuBar* bar = LoadMenuBar(menuName)) {
        platform->frame->setMenuBar(bar);
        platform->menuLoaded = true;
        for (QAction* action : bar->findChildren<QAction*>()) {
            QVariant tag = action->property("tag");
            if (tag.isValid())
                QObject::connect(action, &QAction::triggered,
                                 [this, code = tag.toLongLong()] { MenuRespond(code); });
            else if (action->objectName() == QStringLiteral("actionQuit"))
                QObject::connect(action, &QAction::triggered, [this] { platform->frame->close(); });
        }
        for (QMenu* menu : bar->findChildren<QMenu*>())
            QObject::connect(menu, &QMenu::aboutToShow, [this] {
                try {
                    AdjustMenus();
                } catch (int) {
                }
            });
    }

    MemInitialize(32768);

    if (signalPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        struct sigaction action = {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
    }
    if (signalPipe[0] >= 0) {
        platform->signalNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(platform->signalNotifier.get(), &QSocketNotifier::activated, [this] {
            char byte;
            [[maybe_unused]] ssize_t n = read(signalPipe[0], &byte, 1);
            TerminationRequested();
        });
    }
}

SpecificApplication::~SpecificApplication() {
    platform->signalNotifier.reset();
    platform->frame.reset();
    platform->application.reset();
    // The application's permanent memory ends with it, after every part of it is gone.
    MemTerminate();
}

void SpecificApplication::RunLoop() {
    if (platform->stopPending) {
        platform->stopPending = false;
        return;
    }
    ++platform->running;
    QApplication::exec();
    --platform->running;
}

void SpecificApplication::StopLoop() {
    if (platform->running)
        QApplication::exit(0);
    else
        platform->stopPending = true;
}

void* SpecificApplication::MainThread() const {
    return platform->application->thread();
}
void* SpecificApplication::CurrentPlatformThread() const {
    return QThread::currentThread();
}

void SpecificApplication::SetPlatformCursor(CURSORTYPE type) {
    Qt::CursorShape shape;
    switch (type) {
    case 0:
    case 1:
        shape = Qt::ArrowCursor;
        break;
    case 2:
        shape = Qt::ForbiddenCursor;
        break;
    case 3:
        shape = Qt::DragCopyCursor;
        break;
    case 4:
        shape = Qt::IBeamCursor;
        break;
    default:
        return;
    }
    platform->frame->setCursor(QCursor(shape));
}

void SpecificApplication::UpdateMenuBar() {
    if (QMenuBar* bar = platform->frame->menuBar()) bar->update();
}

void SpecificApplication::SetPlatformMenuItem(long code, const char* title, LOGICAL enabled, int checked) {
    QMenuBar* bar = platform->frame->menuBar();
    for (QAction* action : bar->findChildren<QAction*>()) {
        QVariant tag = action->property("tag");
        if (!tag.isValid() || tag.toLongLong() != code) continue;
        if (title) action->setText(CtoQString(title));
        action->setEnabled(enabled != FALSE);
        if (checked >= 0) {
            action->setCheckable(true);
            action->setChecked(checked != 0);
        }
    }
}

void SpecificApplication::SetRecentFilesMenu(const char* const* titles, long n, long firstCode) {
    QMenuBar* bar = platform->frame->menuBar();
    QMenu* recent = bar->findChild<QMenu*>(QStringLiteral("menuRecent"));
    if (!recent) return;
    QList<QAction*> items = recent->actions();
    for (long i = 0; i < n; ++i) {
        QAction* item = i < items.size() ? items[i] : nullptr;
        if (!item) {
            item = recent->addAction(QString());
            long code = firstCode + i;
            item->setProperty("tag", static_cast<qlonglong>(code));
            QObject::connect(item, &QAction::triggered, [this, code] { MenuRespond(code); });
        }
        item->setText(CtoQString(titles[i]));
    }
}

void SpecificApplication::PostCustomEvent(void* window, int subtype, long data1, long data2) {
    QCoreApplication::postEvent(platform->application.get(),
                                new CustomWindowEvent(window, subtype, data1, data2));
}

void SpecificApplication::ShowFrame() {
    platform->frame->show();
}
void* SpecificApplication::FrameWindow() const {
    return platform->frame.get();
}
LOGICAL SpecificApplication::MenuBarLoaded() const {
    return platform->menuLoaded ? TRUE : FALSE;
}

void SetHelpOpener(HelpOpener opener) {
    helpOpener = opener ? opener : DefaultHelpOpener;
}
void OpenHelpPage(const char* page, const char* anchor) {
    helpOpener(page, anchor);
}

QString CtoQString(const char* text) {
    if (!text) return QString();
    QByteArray bytes(text);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(bytes);
    if (!decoder.hasError()) return result;
    return QString::fromLatin1(bytes);
}
