// The Qt application and the application host. Errors are ints and standard exceptions
// thrown by our code; they never unwind through Qt: every entry point runs in a command
// scope, and notify() is the last net, which ends the run loop so that the entry
// routine's handler ends the busy state and enters it again.
#include "platform/PlatformApplication.h"

#include "platform/Alerts.h"
#include "platform/CellEditor.h"
#include "shell/CommandCodes.h"
#include "shell/CommandScope.h"
#include "shell/DialogHost.h"
#include "shell/EApplication.h"
#include "shell/EClipboard.h"
#include "platform/ENSScrollView.h"
#include "platform/FileDialogs.h"
#include "platform/FontPanel.h"
#include "platform/HelpWindow.h"
#include "shell/Fonts.h"
#include "platform/PlatformClipboard.h"
#include "platform/PlatformWindow.h"
#include "platform/PlatformPrinter.h"
#include "platform/PreferenceStores.h"
#include "platform/ScreenPlacement.h"
#include "platform/ScrollBarStyle.h"
#include "platform/WebPages.h"
#include "documents/PrinterHost.h"
#include "shell/Progress.h"
#include "platform/ProgressDialog.h"
#include "documents/TextEditorHost.h"
#include "platform/TextEditorView.h"
#include "platform/TextFields.h"
#include "platform/PlatformDialog.h"
#include "base/Files.h"
#include "base/Resources.h"
#include "platform/UiLoader.h"

#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QThread>

#include <clocale>
#include <csignal>
#include <map>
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

HelpOpener helpOpener = ShowHelpWindow;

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

// The frame window: its close box is a quit request, kept for later while a command runs.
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
        if (owner->QuitRequested())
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
        windowMenu = nullptr;
        listed = {};
        owner = nullptr;
        menuLoaded = false;
        stopPending = false;
        RetagItems();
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
        if (!frame) return;
        frame->show();
        // On a small screen (1280 by 720 with a panel) the frame is made to fit it.
        KeepOnScreen(frame.get());
    }
    LOGICAL MenuBarLoaded() const override { return menuLoaded ? TRUE : FALSE; }
    void UpdateMenuBar() override {
        if (frame && frame->menuBar()) frame->menuBar()->update();
    }

    LOGICAL TagMenuItem(long menuIndex, long position, long code) override {
        QMenu* menu = MenuAt(menuIndex);
        if (!menu || position < 1 || position > menu->actions().size()) return FALSE;
        QAction* item = menu->actions()[position - 1];
        if (item->isSeparator()) return FALSE;
        item->setProperty("tag", QVariant::fromValue<qlonglong>(code));
        if (QMenu* submenu = item->menu()) submenu->setProperty("tag", QVariant::fromValue<qlonglong>(code));
        RetagItems();
        return TRUE;
    }

    void EnableMenuItem(long code, LOGICAL enabled) override {
        for (QAction* action : ItemsTagged(code))
            action->setEnabled(enabled != FALSE);
    }
    void SetMenuItemTitle(long code, const char* title) override {
        for (QAction* action : ItemsTagged(code))
            action->setText(MenuItemText(title));
    }
    void CheckMenuItem(long code, LOGICAL checked) override {
        for (QAction* action : ItemsTagged(code)) {
            action->setCheckable(true);
            action->setChecked(checked != FALSE);
        }
    }
    LOGICAL MenuItemExists(long code) const override { return ItemsTagged(code).isEmpty() ? FALSE : TRUE; }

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
                item->setProperty("tag", QVariant::fromValue<qlonglong>(firstCode + i));
                RetagItems();
                ConnectItem(item);
            }
            item->setText(MenuItemText(titles[i]));
        }
    }

    void SetWindowMenu(long menuIndex, long offset) override {
        windowMenu = MenuAt(menuIndex);
        windowListOffset = static_cast<int>(offset);
        listed = {};
    }

    // The menus are brought up to date before every key, also the keys that move through
    // the open Window menu: its items are made again only when the list of windows
    // changed, and never while it is open (it is brought up to date before it opens).
    void SetWindowList(const char* const* titles, long n, long firstCode, long active) override {
        if (!windowMenu) return;
        WindowList list{{}, firstCode, active};
        for (long i = 0; i < n; ++i)
            list.titles.append(MenuItemText(titles[i]));
        if (list == listed || windowMenu->isVisible()) return;
        listed = list;
        QList<QAction*> items = windowMenu->actions();
        for (int i = windowListOffset; i < items.size(); ++i)
            delete items[i];
        for (long i = 0; i < n; ++i) {
            QAction* item = windowMenu->addAction(list.titles[static_cast<int>(i)]);
            item->setProperty("tag", QVariant::fromValue<qlonglong>(firstCode + i));
            RetagItems();
            // Only the active window shows a mark.
            item->setCheckable(i == active);
            item->setChecked(i == active);
            ConnectItem(item);
        }
    }

    void ValidateStandardItems() override {
        if (!frame || !owner) return;
        QWidget* field = FocusedTextField();
        for (QAction* action : frame->menuBar()->findChildren<QAction*>()) {
            long code = TagOf(action);
            if (!EMenu::OSHandles(code)) continue;
            action->setEnabled((field && code != CmdHelpItem ? TextFieldCan(field, code)
                                                             : owner->StandardActionEnabled(code)) != FALSE);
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
    static long TagOf(const QObject* item) {
        QVariant tag = item->property("tag");
        return tag.isValid() ? static_cast<long>(tag.toLongLong()) : 0;
    }

    QMenu* MenuAt(long index) const {
        if (!frame || index < 0) return nullptr;
        QList<QAction*> menus = frame->menuBar()->actions();
        return index < menus.size() ? menus[index]->menu() : nullptr;
    }

    // Menus are brought up to date after every command, each item looked up by its tag:
    // the bar's items are gathered by tag once, and again only after this host tagged,
    // added or replaced items.
    QList<QAction*> ItemsTagged(long code) const {
        QList<QAction*> found;
        if (!frame) return found;
        if (!taggedValid) {
            tagged.clear();
            for (QAction* action : frame->menuBar()->findChildren<QAction*>())
                if (!action->isSeparator()) tagged[TagOf(action)].append(QPointer<QAction>(action));
            taggedValid = true;
        }
        auto items = tagged.find(code);
        if (items == tagged.end()) return found;
        for (const QPointer<QAction>& action : items->second)
            if (action && !action->isSeparator() && TagOf(action) == code) found.append(action.data());
        return found;
    }
    void RetagItems() { taggedValid = false; }

    // An item runs the code it carries when chosen: the standard edit actions go to
    // the focused text field, or else to the active document; every other code to the
    // application's dispatcher.
    void ConnectItem(QAction* action) {
        QObject::connect(action, &QAction::triggered, [this, action] {
            long code = TagOf(action);
            if (!owner || !code) return;
            if (!EMenu::OSHandles(code)) {
                owner->MenuRespond(code);
                return;
            }
            QWidget* field = code != CmdHelpItem ? FocusedTextField() : nullptr;
            if (!field) {
                owner->StandardAction(code);
                return;
            }
            TextFieldDo(field, code);
            owner->RefreshMenus();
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
        RetagItems();
        menuLoaded = true;
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->isSeparator() || action->menu()) continue;
            if (action->objectName() == QLatin1String("actionHelpContents"))
                QObject::connect(action, &QAction::triggered, [this] {
                    if (owner) RunEntry(EntryKind::Command, [this] { owner->GetGenericHelp(); });
                });
            else
                ConnectItem(action);
        }
        // Menus are brought up to date before they open.
        for (QMenu* menu : bar->findChildren<QMenu*>())
            QObject::connect(menu, &QMenu::aboutToShow, [this] {
                if (owner) owner->RefreshMenus();
            });
    }

    EApplication* owner = nullptr;
    std::unique_ptr<ZelvoFrame> frame;
    // The windows the Window menu lists, in creation order, and which one is active.
    struct WindowList {
        QStringList titles;
        long firstCode = 0;
        long active = -1;
        bool operator==(const WindowList&) const = default;
    };

    QMenu* windowMenu = nullptr;
    int windowListOffset = 0;
    WindowList listed;
    std::unique_ptr<QSocketNotifier> signalNotifier;
    bool menuLoaded = false;
    mutable std::map<long, QList<QPointer<QAction>>> tagged;
    mutable bool taggedValid = false;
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
            // Shortcuts fire without a menu being opened: the menus are brought up to
            // date before a key is looked up among them.
            if (event->type() == QEvent::ShortcutOverride && applicationHost && applicationHost->Owner() &&
                !CommandScope::CommandRunning())
                applicationHost->Owner()->RefreshMenus();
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
    InstallScrollBarStyle();
    // The program's own icon on the frame and on every document window.
    char icon[ResourcePathSize];
    if (GetDOSResource("zelvo.svg", icon, sizeof icon))
        QApplication::setWindowIcon(QIcon(QString::fromUtf8(icon)));
    QFont::insertSubstitution(QStringLiteral("Monaco"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("ArialMT"), QStringLiteral("DejaVu Sans"));
    // Toolbar icons come from the desktop's theme; where the desktop names none (or the
    // bare hicolor theme), from Debian's Adwaita, looked up in the desktop's data folders
    // also where the platform names no folder (offscreen).
    QStringList iconFolders = QIcon::themeSearchPaths();
    QString dataFolders =
        qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& folder : dataFolders.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (!iconFolders.contains(folder + QStringLiteral("/icons")))
            iconFolders << folder + QStringLiteral("/icons");
    QIcon::setThemeSearchPaths(iconFolders);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    InstallTerminationSignal();
    IgnoreFileSizeSignal();

    applicationHost = &platform->host;
    InstallApplicationHost(&platform->host);
    InstallWindowHost(&platform->windows);
    InstallDialogHost(PlatformDialogHost());
    InstallViewHost(PlatformViewHost());
    InstallEditFieldHost(PlatformEditFieldHost());
    InstallPlatformAlerts();
    InstallPlatformFileDialogs();
    InstallPlatformPreferenceStores();
    InstallPlatformWebPages();
    InstallClipboardHost(PlatformClipboard());
    InstallFontPanelHost(PlatformFontPanel());
    InstallProgressHandlers();
    SetProgressView(PlatformProgressView());
    InstallTextEditorHost(PlatformTextEditorHost());
    InstallPrinterHost(PlatformPrinterHost());
}

void RemovePlatform() {
    if (!platform) return;
    CloseHelpWindow();
    ProgressClearWorking();
    InstallTextEditorHost(nullptr);
    InstallPrinterHost(nullptr);
    SetProgressView(nullptr);
    PlatformProgressView()->Close();
    InstallFontPanelHost(nullptr);
    RemoveFontPanel();
    InstallClipboardHost(nullptr);
    InstallDialogHost(nullptr);
    InstallViewHost(nullptr);
    InstallEditFieldHost(nullptr);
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
    helpOpener = opener ? opener : ShowHelpWindow;
}

QString CtoQString(const char* text) {
    if (!text) return QString();
    QByteArray bytes(text);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(bytes);
    if (!decoder.hasError()) return result;
    return QString::fromLatin1(bytes);
}

QString MenuItemText(const char* title) {
    return CtoQString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
