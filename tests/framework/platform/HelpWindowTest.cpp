// The help window: opened at the page of the book that defines an anchor, scrolled to
// it; links, back, forward and the contents page; usable beside a running dialog. The
// start page and a page of the program's book are drawn to pictures in the build
// folder.
#include "platform/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString FixtureBook = QStringLiteral(ZELVO_TEST_DATA "/framework/platform/fixtures/help");
const QString ProgramBook = QStringLiteral(ZELVO_TEST_RESOURCES "/help");
const QString HelpPictureFolder = QStringLiteral(ZELVO_TEST_RESOURCES "/..");

void Show(const QString& book, const char* anchor) {
    ShowHelpWindow((book + QStringLiteral("/index.html")).toUtf8().constData(), anchor);
    QApplication::processEvents();
}

QTextBrowser* Browser() {
    QWidget* window = ExistingHelpWindow();
    return window ? window->findChild<QTextBrowser*>() : nullptr;
}

// The page shown, by file name, with its anchor when there is one.
std::string Shown() {
    QUrl source = Browser()->source();
    std::string shown = source.fileName().toStdString();
    if (source.hasFragment()) shown += "#" + source.fragment().toStdString();
    return shown;
}

QAction* Tool(const char* text) {
    for (QAction* action : ExistingHelpWindow()->findChildren<QAction*>())
        if (action->text() == QLatin1String(text)) return action;
    return nullptr;
}

void Key(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class HelpWindowTest : public testing::Test {
  protected:
    void TearDown() override { CloseHelpWindow(); }
};

// Records whether a window is blocked by a running dialog, as Qt tells it.
class BlockWatch : public QObject {
  public:
    bool blocked = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) blocked = true;
        if (event->type() == QEvent::WindowUnblocked) blocked = false;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TEST_F(HelpWindowTest, OpensAtThePageThatDefinesTheAnchorScrolledToIt) {
    struct Case {
        const char* anchor;
        const char* shown;
        bool scrolled;
    } cases[] = {
        {"far", "topics.html#far", true},
        {nullptr, "index.html", false},
        {"nowhere", "index.html", false},
    };
    for (const Case& c : cases) {
        Show(FixtureBook, c.anchor);
        ASSERT_NE(Browser(), nullptr);
        EXPECT_TRUE(ExistingHelpWindow()->isVisible());
        EXPECT_EQ(Shown(), c.shown) << (c.anchor ? c.anchor : "no anchor");
        EXPECT_EQ(Browser()->verticalScrollBar()->value() > 0, c.scrolled)
            << (c.anchor ? c.anchor : "no anchor");
    }
}

TEST_F(HelpWindowTest, LinksBackForwardAndContentsWalkTheBook) {
    Show(FixtureBook, nullptr);
    EXPECT_FALSE(Tool("Back")->isEnabled());
    Key(Browser(), Qt::Key_Tab);
    Key(Browser(), Qt::Key_Return);
    EXPECT_EQ(Shown(), "topics.html#far") << "the link was not followed";
    EXPECT_EQ(ExistingHelpWindow()->windowTitle().toStdString(), "Topics \u2014 Zelvo Help");
    Tool("Back")->trigger();
    EXPECT_EQ(Shown(), "index.html");
    ASSERT_TRUE(Tool("Forward")->isEnabled());
    Tool("Forward")->trigger();
    EXPECT_EQ(Shown(), "topics.html#far");
    Tool("Contents")->trigger();
    EXPECT_EQ(Shown(), "index.html");
}

TEST_F(HelpWindowTest, HelpAskedForWhileADialogRunsCanBeReadBesideIt) {
    Show(FixtureBook, nullptr);
    BlockWatch watch;
    ExistingHelpWindow()->installEventFilter(&watch);
    QDialog dialog;
    bool blockedBefore = false, blockedAfter = true;
    QTimer::singleShot(0, [&] {
        blockedBefore = watch.blocked;
        Show(FixtureBook, "far");
        blockedAfter = watch.blocked;
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(blockedBefore) << "the running dialog did not block the other windows";
    EXPECT_FALSE(blockedAfter) << "the help window stays blocked by the dialog";
    EXPECT_EQ(Shown(), "topics.html#far");
}

// A page's title stands before the book's, except where the page is titled as the book
// (the program's start page), which is named once.
TEST_F(HelpWindowTest, TheWindowIsTitledWithThePageAndTheBookOnce) {
    struct Case {
        const QString& book;
        const char* anchor;
        const char* title;
    } cases[] = {{ProgramBook, nullptr, "Zelvo Help"},
                 {ProgramBook, "dialogboxgameresult", "Game lists and results \u2014 Zelvo Help"},
                 {FixtureBook, nullptr, "Fixture Book \u2014 Zelvo Help"}};
    for (const Case& c : cases) {
        Show(c.book, c.anchor);
        EXPECT_EQ(ExistingHelpWindow()->windowTitle().toStdString(), c.title);
    }
}

TEST_F(HelpWindowTest, RendersTheProgramsBookToLookAt) {
    struct Case {
        const char* anchor;
        const char* picture;
    } cases[] = {{nullptr, "help-window.png"}, {"dialogboxgameresult", "help-window-results.png"}};
    for (const Case& c : cases) {
        Show(ProgramBook, c.anchor);
        EXPECT_FALSE(Browser()->toPlainText().isEmpty());
        EXPECT_TRUE(ExistingHelpWindow()->grab().save(HelpPictureFolder + "/" + c.picture));
    }
}
