// The Qt application and the application host. Errors are ints and standard exceptions
// thrown by our code; they never unwind through Qt: every entry point runs in a command
// scope, and notify() is the last net, which ends the run loop so that the entry
// routine's handler ends the busy state and enters it again.
#include "PlatformApplication.h"

#include "Alerts.h"
#include "CommandScope.h"
#include "EApplication.h"
#include "FileDialogs.h"
#include "PlatformWindow.h"
#include "PreferenceStores.h"
#include "Progress.h"
#include "ProgressDialog.h"
#include "TextEditorHost.h"
#include "TextEditorView.h"
#include "UiLoader.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFont>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QThread>
#include <QUrl>

#include <clocale>
#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
}

// SIGTERM only writes a byte to a pipe; the run loop reads it and ends the program.
void InstallTerminationSignal() {
    if (signalPipe[0] >= 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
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

// The frame window: its close box is a quit request.
class ZelvoFrame : public QMainWindow {
  public:
    explicit ZelvoFrame(EApplication* application) : owner(application) {
        setWindowTitle(QStringLiteral("Zelvo"));
        auto* area = new QMdiArea(this);
        area->setObjectName(QStringLiteral("documents"));
        setCentralWidget(area);
        resize(1100, 760);
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        LOGICAL quit = FALSE;
        RunEntry(EntryKind::Command, [&] { quit = owner->ControlledQuit(); });
        if (quit)
            event->accept();
        else
            event->ignore();
    }

  private:
    EApplication* owner;
};

class QtApplicationHost : public ApplicationHost {
  public:
    void Attach(EApplication* application, const char* menuName) override {
        Detach();
        owner = application;
        frame = std::make_unique<ZelvoFrame>(application);
        ConnectWindowActivation(qobject_cast<QMdiArea*>(frame->centralWidget()));
        LoadMenuBar(menuName);
        if (signalPipe[0] >= 0) {
            signalNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
            QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [this] {
                char byte;
                [[maybe_unused]] ssize_t n = read(signalPipe[0], &byte, 1);
                owner->TerminationRequested();
            });
        }
    }
    void Detach() override {
        signalNotifier.reset();
        frame.reset();
        owner = nullptr;
        menuLoaded = false;
        stopPending = false;
    }

    void RunLoop() override {
        if (stopPending) {
            stopPending = false;
            return;
        }
        ++running;
        QApplication::exec();
        --running;
    }
    void StopLoop() override {
        if (running)
            QApplication::exit(0);
        else
            stopPending = true;
    }

    void* MainThread() const override { return QCoreApplication::instance()->thread(); }
    void* CurrentThread() const override { return QThread::currentThread(); }

    void SetCursor(CURSORTYPE type) override {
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
        if (frame) frame->setCursor(QCursor(shape));
    }

    void ShowFrame() override {
        if (frame) frame->show();
    }
    LOGICAL MenuBarLoaded() const override { return menuLoaded ? TRUE : FALSE; }
    void UpdateMenuBar() override {
        if (frame && frame->menuBar()) frame->menuBar()->update();
    }

    void SetMenuItem(long code, const char* title, LOGICAL enabled, int checked) override {
        if (!frame) return;
        for (QAction* action : frame->menuBar()->findChildren<QAction*>()) {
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

    // Items are never removed, only retitled or added.
    void SetRecentFilesMenu(const char* const* titles, long n, long firstCode) override {
        if (!frame) return;
        QMenu* recent = frame->menuBar()->findChild<QMenu*>(QStringLiteral("menuRecent"));
        if (!recent) return;
        QList<QAction*> items = recent->actions();
        for (long i = 0; i < n; ++i) {
            QAction* item = i < items.size() ? items[i] : nullptr;
            if (!item) {
                item = recent->addAction(QString());
                ConnectCommand(item, firstCode + i);
            }
            item->setText(CtoQString(titles[i]));
        }
    }

    void PostCustomEvent(void* window, int subtype, long data1, long data2) override {
        QCoreApplication::postEvent(QCoreApplication::instance(),
                                    new CustomWindowEvent(window, subtype, data1, data2));
    }

    void OpenHelpPage(const char* page, const char* anchor) override { helpOpener(page, anchor); }

    EApplication* Owner() const { return owner; }
    QMdiArea* DocumentArea() const {
        return frame ? qobject_cast<QMdiArea*>(frame->centralWidget()) : nullptr;
    }

  private:
    void ConnectCommand(QAction* action, long code) {
        QObject::connect(action, &QAction::triggered, [this, code] {
            if (owner) owner->MenuRespond(code);
        });
    }

    void LoadMenuBar(const char* name) {
        std::unique_ptr<QWidget> loaded(LoadInterface(name));
        auto* window = qobject_cast<QMainWindow*>(loaded.get());
        if (!window) return;
        QMenuBar* bar = window->menuBar();
        // The file's actions belong to its window, which goes: they move with the bar.
        for (QAction* action : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            action->setParent(bar);
        bar->setParent(nullptr);
        frame->setMenuBar(bar);
        menuLoaded = true;
        for (QAction* action : bar->findChildren<QAction*>()) {
            QVariant tag = action->property("tag");
            if (tag.isValid()) ConnectCommand(action, static_cast<long>(tag.toLongLong()));
        }
        // Menus are brought up to date before they open.
        for (QMenu* menu : bar->findChildren<QMenu*>())
            QObject::connect(menu, &QMenu::aboutToShow, [this] {
                if (owner) RunEntry(EntryKind::Callback, [this] { owner->AdjustMenus(); });
            });
    }

    EApplication* owner = nullptr;
    std::unique_ptr<ZelvoFrame> frame;
    std::unique_ptr<QSocketNotifier> signalNotifier;
    bool menuLoaded = false;
    int running = 0;
    bool stopPending = false;
};

QtApplicationHost* applicationHost = nullptr;

class ENSApplication : public QApplication {
  public:
    ENSApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            if (event->type() == CustomWindowEvent::Kind() && receiver == this) {
                auto* custom = static_cast<CustomWindowEvent*>(event);
                if (EApplication* owner = applicationHost ? applicationHost->Owner() : nullptr)
                    RunEntry(EntryKind::Callback, [&] {
                        owner->CustomEvent(custom->window, custom->subtype, custom->data1, custom->data2);
                    });
                return true;
            }
            return QApplication::notify(receiver, event);
        } catch (int) {
        } catch (const std::exception& e) {
            CommandScope::ShowException(e);
        }
        if (EApplication* owner = applicationHost ? applicationHost->Owner() : nullptr)
            owner->PostLoopExit(TRUE);
        return false;
    }
};

struct Platform {
    int argc = 1;
    std::unique_ptr<ENSApplication> application; // none when the caller made its own
    QtApplicationHost host;
    QtWindowHost windows;
};

Platform* platform = nullptr;

} // namespace

void InstallPlatform(int argc, char** argv) {
    if (platform) return;
    platform = new Platform;
    platform->argc = argc;
    if (!QCoreApplication::instance())
        platform->application = std::make_unique<ENSApplication>(platform->argc, argv);
    // Qt sets the locale from the environment; files, exports and reports always use
    // "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    QFont::insertSubstitution(QStringLiteral("Monaco"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("ArialMT"), QStringLiteral("DejaVu Sans"));
    InstallTerminationSignal();

    applicationHost = &platform->host;
    InstallApplicationHost(&platform->host);
    InstallWindowHost(&platform->windows);
    InstallPlatformAlerts();
    InstallPlatformFileDialogs();
    InstallPlatformPreferenceStores();
    InstallProgressHandlers();
    SetProgressView(PlatformProgressView());
    InstallTextEditorHost(PlatformTextEditorHost());
}

void RemovePlatform() {
    if (!platform) return;
    ProgressClearWorking();
    InstallTextEditorHost(nullptr);
    SetProgressView(nullptr);
    PlatformProgressView()->Close();
    InstallWindowHost(nullptr);
    InstallApplicationHost(nullptr);
    applicationHost = nullptr;
    delete platform;
    platform = nullptr;
}

QMdiArea* FrameDocumentArea() {
    return applicationHost ? applicationHost->DocumentArea() : nullptr;
}

void SetHelpOpener(HelpOpener opener) {
    helpOpener = opener ? opener : DefaultHelpOpener;
}

QString CtoQString(const char* text) {
    if (!text) return QString();
    QByteArray bytes(text);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(bytes);
    if (!decoder.hasError()) return result;
    return QString::fromLatin1(bytes);
}
