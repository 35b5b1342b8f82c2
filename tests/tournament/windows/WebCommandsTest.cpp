// The commands that read the web, chosen from their menus against a server on 127.0.0.1
// inside the test: the news window with its links, the update of players from their
// member pages, and the FIDE ID page read into its table, each also from the place its
// page moved to. Each failure says why and leaves what was there; a slow page can be
// cancelled, and a quit asked for meanwhile is made once the command ends.
#include "documents/ENewsDocument.h"
#include "reports/FideIdPage.h"
#include "reports/USCFWeb.h"
#include "windows/ApplPreferences.h"
#include "tournament/windows/PlayerWindowsFixture.h"
#include "support/BrowserRecorder.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedProgress.h"

#include "documents/TextEditorHost.h"

#include "base/Utf8.h"

#include "platform/PlatformApplication.h"

#include <QApplication>
#include <QMdiArea>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

#include <map>
#include <string>
#include <vector>

namespace {

// Path the news command is expected to ask for by itself. SetUp gives it only the server's
// address, so a page served under any other path would not be found.
constexpr const char* NewsPage = "/news/zelvo.xml";

// Fixture that points the program's two web locations at a server of its own. A test scripts the
// server's answers, chooses the command, then checks the window, table or players it left, the
// alerts and the requests the server saw.
class WebCommandsTest : public PlayerWindowsTest {
  protected:
    // The base is set up first, then the two global address buffers are filled, each bounded by
    // its own size. The FIDE ID table is global as well and is emptied so that rows read by an
    // earlier test cannot be counted in this one.
    void SetUp() override {
        PlayerWindowsTest::SetUp();
        CopyBounded(NewsLocation, sizeof NewsLocation, server.Address().c_str());
        CopyBounded(FederationWebLocation, sizeof FederationWebLocation, server.Address().c_str());
        FideIdTable().clear();
    }
    // Undoes SetUp in reverse. The addresses are emptied because this test's server goes away with
    // the fixture, and a later test in the same process would otherwise be sent to a port nobody
    // answers.
    void TearDown() override {
        NewsLocation[0] = FederationWebLocation[0] = 0;
        FideIdTable().clear();
        PlayerWindowsTest::TearDown();
    }

    // The active document if it is a news window, otherwise null, also when no document is open.
    // Tests use the null to show that a command made no window or that the window has closed.
    ENewsDocument* NewsWindow() { return dynamic_cast<ENewsDocument*>(application->GetActiveDoc()); }
    std::string Address(const char* path) { return server.Address(path); }
    // The player whose member ID is id.
    long ByID(const char* id) {
        // The first match wins, so an empty id finds the first player who has no member ID; the
        // update test relies on this to choose such a player.
        for (long n = 0; n < tournament->PlayerCount(); ++n)
            if (std::string(Player(n).base.memberId) == id) return n;
        // No such player. The result is an index into the tournament's players, not a row of a
        // list window, so callers turn it into a row with PlayerRow.
        return -1;
    }

    // Made anew with each test's fixture, so Requests() starts empty and its size can be compared
    // with a plain number.
    LoopbackServer server;
};

// A member page cut down to the two labelled rows the tests need, each value in the input that
// follows its label. The values are put between single quotes as they are, so they must not hold
// an apostrophe.
std::string MemberPage(const char* expires, const char* rating) {
    return std::string("<table>\n<tr><td>Expires</td><td>\n<input value='") + expires +
           "'>\n<tr><td>Reg. Rating</td><td>\n<input value='" + rating + "'>\n</table>\n";
}

// The editors of the text windows made while it is installed, each message passed to the
// platform's own, those that put text in counted.
class CountingEditorHost : public TextEditorHost {
  public:
    // The host in force is remembered in the initializer, before the body installs this one; the
    // other way round platform would point at this object and MakeEditor would call itself without
    // end.
    CountingEditorHost() : platform(TheTextEditorHost()) { InstallTextEditorHost(this); }
    // Puts the remembered host back. Windows made meanwhile must be closed before this, since
    // their editors still hold a reference to insertions.
    ~CountingEditorHost() override { InstallTextEditorHost(platform); }
    // A copy would put the platform's host back when it was destroyed, while the first object
    // still meant to count.
    CountingEditorHost(const CountingEditorHost&) = delete;
    CountingEditorHost& operator=(const CountingEditorHost&) = delete;

    // Wraps the platform's editor instead of replacing it, so the window works as usual. Every
    // editor made here shares the one counter.
    std::unique_ptr<SpecificTextEditor> MakeEditor(ETextDocument* document) override {
        return std::make_unique<Editor>(platform->MakeEditor(document), insertions);
    }
    // Messages that put text in, summed over all editors this host has made.
    int insertions = 0;

  private:
    class Editor : public SpecificTextEditor {
      public:
        Editor(std::unique_ptr<SpecificTextEditor> made, int& count)
            : real(std::move(made)), counted(count) {}
        // Counts first and then hands back the real editor's answer unchanged, so the document
        // cannot tell that it is being watched.
        intptr_t Ask(int message, uintptr_t wParam, intptr_t lParam) override {
            Count(message);
            return real->Ask(message, wParam, lParam);
        }
        void Post(int message, uintptr_t wParam, intptr_t lParam) override {
            Count(message);
            real->Post(message, wParam, lParam);
        }
        void ShowEnd() override { real->ShowEnd(); }
        void Focus() override { real->Focus(); }

      private:
        // Adds one for a message in this list, whatever the length of its text. A message outside
        // the list passes uncounted, so another way of inserting has to be added here to be seen.
        void Count(int message) {
            for (int inserting : {Sci::ReplaceSel, Sci::InsertText, Sci::AddText, Sci::AppendText})
                if (message == inserting) ++counted;
        }
        std::unique_ptr<SpecificTextEditor> real;
        // Refers to the host's insertions, so an editor must not outlive its host.
        int& counted;
    };

    // Not owned: only remembered, to make the real editors and to be installed again at the end.
    TextEditorHost* platform;
};

TEST_F(WebCommandsTest, TheNewsWindowShowsEachItemWithItsLeadAsALink) {
    // The three entries differ on purpose: the second is a note instead of an item, has its parts
    // in another order, a Latin-1 byte for é and an address without a scheme; the third has
    // nothing but a lead.
    server.Serve(NewsPage,
                 "<?xml version=\"1.0\"?>\n<news>\n"
                 "<item><date>2025-03-01</date><lead>Version 0.9 is out</lead>"
                 "<url>https://zelvo.example.org/0.9</url><details>Faster pairings.</details></item>\n"
                 "<note><lead>Caf\xe9 open</lead><url>zelvo.example.org/cafe</url>"
                 "<date>2025-03-02</date><details>At the venue &amp; online.</details></note>\n"
                 "<item><lead>No address</lead></item>\n</news>\n");
    BrowserRecorder browser;
    application->RefreshMenus();
    ASSERT_TRUE(Enabled(CmdNews));
    Choose(CmdNews);
    ENewsDocument* news = NewsWindow();
    ASSERT_NE(news, nullptr);
    char title[WindowTitleSize];
    news->GetTitle(title);
    EXPECT_STREQ(title, NewsWindowTitle);
    // Each entry becomes its lead, a line with date and details joined by " - ", and an empty
    // line. Missing parts leave the joining text alone, as the third entry shows, and é comes out
    // as two bytes of UTF-8.
    EXPECT_EQ(news->Text(), "Version 0.9 is out\n2025-03-01 - Faster pairings.\n\n"
                            "Caf\xc3\xa9 open\n2025-03-02 - At the venue & online.\n\n"
                            "No address\n - \n\n");
    // The entry without an address has a spot too, so spots and entries keep the same index.
    ASSERT_EQ(news->Spots().size(), 3u);
    // Spots count bytes, not characters. The first entry takes 19 bytes for its lead line and 31
    // for the rest, so the second starts at 50; "Café open" is 9 characters but 10 bytes and ends
    // at 60.
    EXPECT_EQ(news->Spots()[1].start, 50);
    EXPECT_EQ(news->Spots()[1].end, 60);
    EXPECT_TRUE(news->IsReadOnly());
    // Filling the window must not count as a change by the user, or closing it below would ask
    // about saving.
    EXPECT_FALSE(news->HasBeenModified());

    // Position 52 lies inside the second lead.
    news->OnHotSpotClick(news->Spots()[1].start + 2);
    news->OnHotSpotClick(news->Spots()[1].end + 3); // its date
    news->OnHotSpotClick(news->Spots()[2].start);   // no address
    // Position 18, just past the last letter of the first lead, still counts as a click on it.
    news->OnHotSpotClick(news->Spots()[0].end);
    EXPECT_EQ(browser.Opened(),
              (std::vector<std::string>{"http://zelvo.example.org/cafe", "https://zelvo.example.org/0.9"}));

    auto* window = static_cast<QMdiSubWindow*>(static_cast<QObject*>(news->PlatformWindow()));
    window->resize(560, 320);
    // Lets the resize reach the window's contents before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(PlayerTestPath("news_window.png"))));
    news->DoGoAway();
    EXPECT_EQ(NewsWindow(), nullptr) << "closing asks nothing";
}

// However long the news, its window opens at the first item, as the page is read.
TEST_F(WebCommandsTest, TheNewsWindowOpensAtItsFirstItem) {
    constexpr int FirstVisibleLine = 2152; // the component's message
    // Nine items make 27 lines of text, enough to overfill the low window set below; nine thousand
    // show that the length of the page does not move the starting place.
    for (int items : {9, 9000}) {
        SCOPED_TRACE(std::to_string(items) + " items");
        std::string page = "<?xml version=\"1.0\"?>\n<news>\n";
        for (int n = 1; n <= items; ++n)
            page += "<item><date>2025-03-01</date><lead>Item " + std::to_string(n) +
                    "</lead><details>What changed.</details></item>\n";
        server.Serve(NewsPage, page + "</news>\n");
        Choose(CmdNews);
        ENewsDocument* news = NewsWindow();
        ASSERT_NE(news, nullptr);
        auto* window = static_cast<QMdiSubWindow*>(static_cast<QObject*>(news->PlatformWindow()));
        window->resize(560, 320);
        QApplication::processEvents();
        // Selection and first visible line are checked apart, since the caret can be at the start
        // while the view is scrolled elsewhere.
        EXPECT_EQ(news->SelectStart(), 0);
        EXPECT_EQ(news->SelectEnd(), 0);
        EXPECT_EQ(news->EditorAsk(FirstVisibleLine), 0);
        // The scroll bar shows it: its slider stands at the top of a track it does not fill.
        QScrollBar* bar = nullptr;
        // The window may hold several scroll bars; only a visible vertical one tells where the
        // text stands.
        for (QScrollBar* each : window->findChildren<QScrollBar*>())
            if (each->orientation() == Qt::Vertical && each->isVisible()) bar = each;
        ASSERT_NE(bar, nullptr);
        // Without a range to scroll, the two checks below would hold for any window whose text
        // simply fits.
        EXPECT_GT(bar->maximum(), bar->minimum());
        EXPECT_EQ(bar->value(), bar->minimum());
        EXPECT_EQ(bar->sliderPosition(), bar->minimum());
        if (items == 9) {
            EXPECT_TRUE(window->grab().save(QString::fromStdString(PlayerTestPath("news_window_first.png"))));
        }
        news->DoGoAway();
    }
}

// The news cannot be changed: Cut and Paste are off in its toolbar, also with its text
// chosen and text on the clipboard; Copy stays.
TEST_F(WebCommandsTest, TheNewsWindowOffersNoCutOrPaste) {
    server.Serve(NewsPage, "<?xml version=\"1.0\"?>\n<news><item><lead>Pairings 4.20</lead></item></news>\n");
    // With text to paste and, further down, text selected, neither Paste nor Cut can be off merely
    // for want of something to work on.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    Choose(CmdNews);
    ENewsDocument* news = NewsWindow();
    ASSERT_NE(news, nullptr);
    news->DoSelectAll();
    news->SetMenusChanged(TRUE);
    application->RefreshMenus();
    QToolBar* bar = static_cast<QMdiSubWindow*>(news->PlatformWindow())->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    std::map<std::string, bool> live;
    // Keyed by tooltip, so actions that share one fall into a single entry; the empty key gathers
    // those without a tooltip, as separators are. Comparing the whole map also catches a button
    // that is added or missing.
    for (QAction* action : bar->actions())
        live[action->toolTip().toStdString()] = action->isEnabled();
    EXPECT_EQ(live, (std::map<std::string, bool>{{"", true},
                                                 {"Save", true},
                                                 {"Print", true},
                                                 {"Select All", true},
                                                 {"Cut", false},
                                                 {"Copy", true},
                                                 {"Paste", false},
                                                 {"Find", true}}));
    news->DoGoAway();
}

TEST_F(WebCommandsTest, NewsThatCannotBeShownSaysWhyAndMakesNoWindow) {
    // The cases in order: a refusal by the server, XML whose tags do not match, well-formed XML
    // with another root element, and a news page with no items, which is no failure and opens an
    // empty window.
    struct Case {
        LoopbackServer::Answer answer;
        std::string message; // empty: the window is shown
    } cases[] = {
        {{404, ""}, "Can't Open Page " + Address(NewsPage) + "\nThe server answered 404 Not Found."},
        {{200, "<news><item><lead>Half</news>"}, "The news page could not be read: "},
        {{200, "<?xml version=\"1.0\"?>\n<updates><item/></updates>\n"}, NoNewsText},
        {{200, "<news></news>"}, ""},
    };
    for (const Case& c : cases) {
        server.Serve(NewsPage, c.answer);
        if (!c.message.empty()) alerts.ExpectAlert();
        Choose(CmdNews);
        ENewsDocument* news = NewsWindow();
        if (c.message.empty()) {
            ASSERT_NE(news, nullptr);
            EXPECT_EQ(news->Text(), "");
            EXPECT_TRUE(news->IsReadOnly());
            // Closed before going on, because NewsWindow() would otherwise find this window after
            // a later command that made none.
            news->DoGoAway();
            continue;
        }
        EXPECT_EQ(news, nullptr) << c.answer.body;
        // Only the beginning is compared: for the page that cannot be parsed, the reason follows
        // the fixed words.
        EXPECT_EQ(alerts.Last().substr(0, c.message.size()), c.message) << c.answer.body;
    }
    // The server still has a page to give, so the alert can only come from the missing address.
    NewsLocation[0] = 0;
    alerts.ExpectAlert();
    Choose(CmdNews);
    EXPECT_EQ(alerts.Last(), NoNewsAddressText);
}

TEST_F(WebCommandsTest, NoOtherCommandStartsWhileAPageIsAwaited) {
    // Shortened so that the test does not sit out the usual wait, yet it has to last beyond the
    // timer below, which must fire while the page is still awaited.
    EInternet::SetWaitLimit(800);
    server.Serve(NewsPage, LoopbackServer::Answer{200, "", LoopbackServer::Manner::Silent});
    bool tried = false;
    // Runs inside Choose(CmdNews) further down, whose wait lets timers fire. It calls MenuRespond
    // directly, as a user's menu choice during the wait would arrive.
    QTimer::singleShot(200, [&] {
        tried = true;
        application->MenuRespond(CmdNews);
        application->MenuRespond(CmdNewTournament);
    });
    alerts.ExpectAlert();
    Choose(CmdNews);
    // The limit belongs to the class and not to this test, so it is put back for the tests that
    // follow.
    EInternet::SetWaitLimit(WebWaitLimit);
    // Had the timer not fired, the next two checks would pass without showing anything.
    EXPECT_TRUE(tried);
    EXPECT_EQ(server.Requests().size(), 1u) << "the second news command did not start";
    EXPECT_EQ(application->FirstDoc(), nullptr) << "no tournament was made";
    EXPECT_EQ(alerts.Last(), "Can't Open Page " + Address(NewsPage) + "\nThe server did not answer in time.");
}

TEST_F(WebCommandsTest, ANewsPageThatComesSlowlyShowsProgressAndCancelEndsIt) {
    const std::string page = "<news><item><lead>Slow</lead><date>2025-03-01</date></item></news>";
    server.Serve(NewsPage, LoopbackServer::Answer{200, page, LoopbackServer::Manner::Trickle});
    {
        // Lives only in this block, so that the second run below gets a fresh one that does not
        // cancel.
        ScriptedProgress progress;
        progress.cancelAt = 3;
        alerts.ExpectAlert();
        Choose(CmdNews);
        EXPECT_EQ(progress.opened, std::vector<std::string>{NewsWorkingTitle});
        EXPECT_EQ(alerts.Last(), "Operation Cancelled");
        EXPECT_EQ(NewsWindow(), nullptr);
    }
    // The same slow page again, with cancelAt left alone. That it is read whole shows that Cancel,
    // not the slowness, ended the first run.
    ScriptedProgress progress;
    Choose(CmdNews);
    ASSERT_NE(NewsWindow(), nullptr) << "read whole without Cancel";
    EXPECT_EQ(NewsWindow()->Text(), "Slow\n2025-03-01 - \n\n");
}

// Quit, from the menu or the frame's close box, while a page is awaited is not lost: the
// program quits once the command has ended.
TEST_F(WebCommandsTest, AQuitAskedForWhileThePageComesIsMadeWhenTheCommandEnds) {
    server.Serve(NewsPage, LoopbackServer::Answer{200, "<news><item><lead>Last</lead></item></news>",
                                                  LoopbackServer::Manner::Trickle});
    // Both ways to quit are tried against the same slow page, which the server keeps giving.
    for (bool closeBox : {false, true}) {
        bool asked = false;
        // The page trickles in for longer than these 30 ms, so the request to quit falls in the
        // middle of the command.
        QTimer::singleShot(30, [&] {
            asked = true;
            if (closeBox)
                FrameDocumentArea()->window()->close();
            else
                application->MenuRespond(CmdQuit);
        });
        Choose(CmdNews);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(quitting) << closeBox;
        EXPECT_EQ(application->FirstDoc(), nullptr) << "the news window was closed as the program quit";
        // Cleared so that the close box round has to set it itself; left set, the check above
        // would pass without any quit.
        quitting = FALSE;
    }
}

// A page of many items fills its window in one pass; each lead keeps its link.
TEST_F(WebCommandsTest, ANewsPageOfNineThousandItemsIsShownWholeInOneInsertion) {
    std::string page = "<news>";
    std::string expected;
    for (int n = 0; n < 9000; ++n) {
        std::string number = std::to_string(n);
        page += "<item><lead>Item " + number + "</lead><url>http://z.org/" + number +
                "</url><date>2025-03-01</date><details>About " + number + "</details></item>";
        // The expected text is built beside the page, so the comparison covers every item and not
        // just a sample.
        expected += "Item " + number + "\n2025-03-01 - About " + number + "\n\n";
    }
    page += "</news>";
    // Guards the test itself: a page over the limit would fail for its size and say nothing about
    // insertions.
    ASSERT_LT(page.size(), static_cast<size_t>(NewsSizeLimit));
    server.Serve(NewsPage, page);
    // Installed before the command, because only editors made from now on are counted.
    CountingEditorHost editors;
    Choose(CmdNews);
    ENewsDocument* news = NewsWindow();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(editors.insertions, 1);
    EXPECT_EQ(news->Text(), expected);
    ASSERT_EQ(news->Spots().size(), 9000u);
    // An error in counting offsets would add up from item to item and be largest here. The items
    // before take 312,745 bytes, so this spot should run from 312745 to 312754.
    const NewsURLSpot& last = news->Spots().back();
    EXPECT_EQ(
        news->Text().substr(static_cast<size_t>(last.start), static_cast<size_t>(last.end - last.start)),
        "Item 8999");
    EXPECT_EQ(last.address, "http://z.org/8999");
    news->DoGoAway(); // before its editor's counter goes
}

TEST_F(WebCommandsTest, EveryWebCommandReadsItsPageFromWhereItMoved) {
    // The three commands meet three kinds of redirect: 301 to a path, 302 to a full address for
    // the FIDE ID page, and 307 to a path for a member page whose own address carries a query.
    server.Redirect(NewsPage, "/moved/news.xml", 301);
    server.Serve("/moved/news.xml", "<news><item><lead>Moved</lead></item></news>");
    Choose(CmdNews);
    ASSERT_NE(NewsWindow(), nullptr) << alerts.Last();
    EXPECT_EQ(NewsWindow()->Text(), "Moved\n - \n\n");
    NewsWindow()->DoGoAway();

    server.Redirect(FideIdPagePath, server.Address("/fide/ids.html"), 302);
    server.Serve("/fide/ids.html",
                 "<tr><th>Name</th><th align=\"center\">USCF</th></tr>\n"
                 "<tr valign=\"top\"><td >12345678</td><td >Smith, John</td><td >2001234</td>"
                 "<td >USA</td><td >M</td><td >GM</td></tr>\n");
    // Sent straight to the application instead of through Choose, since nothing enables this menu
    // item.
    application->DoMenuCommand(CmdReadFIDEConversion);
    ASSERT_EQ(FideIdTable().size(), 1u) << alerts.Last();
    EXPECT_STREQ(FideIdTable()[0].fideId, "2001234");

    Fixture();
    server.Redirect(std::string(MemberPagePath) + "?12345678", "/members/12345678", 307);
    server.Serve("/members/12345678", MemberPage("2027-03-31", "2150"));
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long member = ByID("12345678");
    // ByID gives a player's index, while the list has its own order, so PlayerRow has to
    // translate.
    ChooseRows(list, {list->PlayerRow(member)});
    alerts.Answer(TRUE); // selected players only
    alerts.ExpectAlert();
    Choose(CmdUpdateFromWebSite);
    EXPECT_EQ(alerts.Last(), "1 player updated from the federation's web site.");
    // The page's 2027-03-31 is kept as month and two-digit year, 0327; the day is dropped.
    EXPECT_STREQ(Player(member).base.expiry, "0327");
    EXPECT_EQ(RatingCodeOut(Player(member).base.mainRating), 2150);
}

TEST_F(WebCommandsTest, UpdateFromTheWebSiteTakesWhatMemberPagesGiveAsOneUndoableStep) {
    Fixture();
    server.Serve(std::string(MemberPagePath) + "?12345678", MemberPage("2027-03-31", "2150"));
    // The special values: a membership ending in 2099 is stored as 9999, not as 1299, and the word
    // Unrated becomes the Unrated code.
    server.Serve(std::string(MemberPagePath) + "?34567890", MemberPage("2099-12-31", "Unrated"));
    // This page holds a rating of 2800 but breaks off before its announced end, so nothing of it
    // may be taken over.
    server.Serve(std::string(MemberPagePath) + "?45678901",
                 LoopbackServer::Answer{200, MemberPage("2028-01-31", "2800") + std::string(300, ' '),
                                        LoopbackServer::Manner::CutShort});
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    std::vector<long> rows;
    // Five kinds of row: updated, not served and so answered 404, updated with special values, cut
    // short, and the player without an ID, found by the empty string.
    for (const char* id : {"12345678", "23456789", "34567890", "45678901", ""})
        rows.push_back(list->PlayerRow(ByID(id)));
    ChooseRows(list, rows);
    long updatedOne = ByID("12345678"), updatedTwo = ByID("34567890");
    // Copies taken before the command, for comparison afterwards. The first two players are chosen
    // but their pages fail; the third is not chosen at all.
    INDIVIDUAL missing = Player(ByID("23456789")), cut = Player(ByID("45678901"));
    INDIVIDUAL other = Player(ByID("56789012"));
    application->RefreshMenus();
    ASSERT_TRUE(Enabled(CmdUpdateFromWebSite));
    // Both updates must undo and redo together as one step. The players are left updated
    // afterwards, which the checks below need.
    ExpectUndoRedoExact(tournament, "Update", [&] {
        alerts.Answer(TRUE); // selected players only
        alerts.ExpectAlert();
        Choose(CmdUpdateFromWebSite);
    });
    EXPECT_EQ(alerts.Texts()[0], "Selected Players Only?");
    const std::string summary = alerts.Last();
    EXPECT_EQ(summary.rfind("2 players updated from the federation's web site.\nNot read:\n", 0), 0u)
        << summary;
    // The leading line break makes the name start a line of its own in the list of pages not read.
    EXPECT_NE(summary.find("\n\xC5\x81ukasiewicz, Zofia: The server answered 404 Not Found."),
              std::string::npos);
    EXPECT_NE(summary.find("\nNakamura, Hikaru: "), std::string::npos) << "the page cut short";
    EXPECT_EQ(summary.find("Zhou"), std::string::npos) << "a player without an ID is not looked up";
    EXPECT_STREQ(Player(updatedOne).base.expiry, "0327");
    EXPECT_EQ(RatingCodeOut(Player(updatedOne).base.mainRating), 2150);
    EXPECT_STREQ(Player(updatedTwo).base.expiry, "9999");
    EXPECT_EQ(RatingCodeOut(Player(updatedTwo).base.mainRating), Unrated);
    for (const INDIVIDUAL& before : {missing, cut, other}) {
        INDIVIDUAL after = Player(ByID(before.base.memberId));
        // Compared byte for byte, so a change in whichever field of base is noticed, not only in
        // expiry and rating.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&after.base), sizeof after.base),
                  std::string(reinterpret_cast<const char*>(&before.base), sizeof before.base))
            << before.base.name;
    }
    // Five rows were chosen, but the player without an ID causes no request.
    EXPECT_EQ(server.Requests().size(), 4u);
}

// Without a selection, or with "Selected Players Only?" answered No, every listed player
// with a member ID is looked up.
TEST_F(WebCommandsTest, UpdateOfAllRowsLooksEveryPlayerUp) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    std::vector<std::string> everyone;
    for (long row = 0; row < list->Count(); ++row) {
        INDIVIDUAL p = Player(list->RowPlayer(row));
        if (!p.base.memberId[0]) continue;
        // Path and query in the form the server records them, so this list can be compared with
        // Requests() directly.
        everyone.push_back(std::string(MemberPagePath) + "?" + p.base.memberId);
        server.Serve(everyone.back(), MemberPage("2031-01-31", "1999"));
    }
    // Ties the fixture's players to the "9 players" expected in the message below.
    ASSERT_EQ(everyone.size(), 9u);
    // Both sides are sorted, as the order of the lookups is not part of the rule.
    std::sort(everyone.begin(), everyone.end());
    struct CASE {
        const char* what;
        std::vector<long> rows; // chosen before the command
    } cases[] = {{"no row chosen", {}}, {"selected only? No", {0, 1}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseRows(list, c.rows);
        // The server keeps the requests of both cases, so only those after this mark belong to the
        // present one.
        size_t asked = server.Requests().size();
        ExpectUndoRedoExact(tournament, "Update", [&] {
            // With no row chosen the question about selected players is not put, so an answer is
            // prepared only for the other case.
            if (!c.rows.empty()) alerts.Answer(FALSE);
            alerts.ExpectAlert();
            Choose(CmdUpdateFromWebSite);
        });
        EXPECT_EQ(alerts.Last(), "9 players updated from the federation's web site.");
        std::vector<std::string> requests(server.Requests().begin() + static_cast<long>(asked),
                                          server.Requests().end());
        std::sort(requests.begin(), requests.end());
        // Equal sorted lists mean that each player with an ID was looked up exactly once and
        // nothing else was asked for.
        EXPECT_EQ(requests, everyone);
        for (long row = 0; row < list->Count(); ++row) {
            INDIVIDUAL p = Player(list->RowPlayer(row));
            if (p.base.memberId[0]) {
                EXPECT_EQ(RatingCodeOut(p.base.mainRating), 1999) << p.base.name;
            }
        }
        // Takes the ratings of 1999 back; otherwise the second case would find them there already
        // and pass without updating.
        application->StandardAction(CmdUndo);
    }
}

TEST_F(WebCommandsTest, WithoutTheFederationsAddressTheUpdateSaysSoAndChangesNothing) {
    Fixture();
    FederationWebLocation[0] = 0;
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // Taken after the list is open, so that only what the command does can make a difference.
    std::string before = Records(*tournament);
    alerts.ExpectAlert();
    Choose(CmdUpdateFromWebSite);
    EXPECT_EQ(alerts.Last(), NoFederationWebText);
    EXPECT_EQ(Records(*tournament), before);
    // The missing address is noticed before anything is asked of the network.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebCommandsTest, TheFideIdPageFillsItsTableAndAFailureKeepsTheOldOne) {
    // The first row has an attribute in a cell, the second bold text in the name, an &nbsp; cell
    // that must read as empty, and WFMX, which its field cuts to WFM. The row without valign is
    // passed over.
    const std::string page =
        "<html><table>\n<tr><th>Name</th><th align=\"center\">USCF</th></tr>\n"
        "<tr valign=\"top\"><td class=\"x\">12345678</td><td >Smith, John</td><td >2001234</td>"
        "<td >USA</td><td >M</td><td >GM</td></tr>\n"
        "<tr valign=\"top\"><td >23456789</td><td >Lee, <b>Ann</b></td><td >2009876</td>"
        "<td >USA</td><td >&nbsp;</td><td >WFMX</td></tr>\n"
        "<tr><td>not a row</td></tr>\n</table></html>\n";
    server.Serve(FideIdPagePath, page);
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdReadFIDEConversion)) << "nothing enables the item";
    application->DoMenuCommand(CmdReadFIDEConversion);
    ASSERT_EQ(FideIdTable().size(), 2u);
    EXPECT_STREQ(FideIdTable()[0].memberId, "12345678");
    EXPECT_STREQ(FideIdTable()[0].fideId, "2001234");
    EXPECT_STREQ(FideIdTable()[0].fifth, "M");
    EXPECT_STREQ(FideIdTable()[0].sixth, "GM");
    EXPECT_STREQ(FideIdTable()[1].fideId, "2009876");
    EXPECT_STREQ(FideIdTable()[1].fifth, "");
    EXPECT_STREQ(FideIdTable()[1].sixth, "WFM");

    // The same rows again, but broken off. The table must keep its two rows, neither emptied
    // before the read succeeds nor filled a second time.
    server.Serve(FideIdPagePath, LoopbackServer::Answer{200, page, LoopbackServer::Manner::CutShort});
    alerts.ExpectAlert();
    application->DoMenuCommand(CmdReadFIDEConversion);
    // The wording tells the failures apart: a page that breaks off can't be read, one answered
    // with 404 can't be opened.
    EXPECT_EQ(alerts.Last().rfind("Can't Read Page " + Address(FideIdPagePath) + "\n", 0), 0u)
        << alerts.Last();
    EXPECT_EQ(FideIdTable().size(), 2u);
    server.Serve(FideIdPagePath, LoopbackServer::Answer{404, ""});
    alerts.ExpectAlert();
    application->DoMenuCommand(CmdReadFIDEConversion);
    EXPECT_EQ(alerts.Last(),
              "Can't Open Page " + Address(FideIdPagePath) + "\nThe server answered 404 Not Found.");
    EXPECT_EQ(FideIdTable().size(), 2u);
}

// Feeds single lines to ReadFideIdRow without server or application. The first, third, fifth and
// sixth cells go into the record; the second and fourth are skipped but still counted.
TEST(FideIdRows, CellsAreReadWithinTheirLineAndBoundedToTheirFields) {
    // The lines cover a plain row, cells that begin with a tag or are absent, over-long cells cut
    // to 8, 10 and 3 characters with a lone entity read as empty, a cell without an end, a cell
    // tag left open, and a line that is no row.
    struct Case {
        const char* line;
        bool row;
        const char* memberId;
        const char* fideId;
        const char* fifth;
        const char* sixth;
    } cases[] = {
        {"<tr valign=\"top\"><td >1</td><td >n</td><td >2</td><td >c</td><td >5th</td><td >6th</td></tr>",
         true, "1", "2", "5th", "6th"},
        {"<tr valign=\"top\"><td >1</td><td><b>2</b></td><td ><b>3</b></td>", true, "1", "", "", ""},
        {"  <tr valign=\"top\"><td >123456789012</td><td >n</td><td >12345678901234</td><td >c</td>"
         "<td >ABCD</td><td >&amp;</td>",
         true, "12345678", "1234567890", "ABC", ""},
        {"<tr valign=\"top\"><td >123</td><td >no end", true, "123", "", "", ""},
        {"<tr valign=\"top\"><td 5</td>", true, "", "", "", ""},
        {"<tr><td>1</td>", false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Zeroed for each line, so a field the reader leaves alone compares as an empty string,
        // also when the line is refused.
        FIDEIDRECORD record{};
        EXPECT_EQ(ReadFideIdRow(c.line, record) != 0, c.row) << c.line;
        EXPECT_STREQ(record.memberId, c.memberId) << c.line;
        EXPECT_STREQ(record.fideId, c.fideId) << c.line;
        EXPECT_STREQ(record.fifth, c.fifth) << c.line;
        EXPECT_STREQ(record.sixth, c.sixth) << c.line;
    }
}

} // namespace
