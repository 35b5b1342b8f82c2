// Pages read from a server on 127.0.0.1 inside the test: lines as the page reader cuts
// them, and every failure (an error status, a page cut short, a silent server, a page
// longer than allowed, an address that is not http) named in the message and read as a
// failure, never as the page's end; the schemes a redirect may lead to.
#include "platform/WebPages.h"
#include "shell/EInternet.h"
#include "shell/Progress.h"
#include "support/BrowserRecorder.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedProgress.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Collects pieces until GetLine answers null. The end of a page and a failed read look alike here,
// so a caller tells them apart through Failure(). The buffer holds 600 characters and GetLine is
// told only max, so max must stay well below that; the cases pass 80 and 3.
std::vector<std::string> Lines(EInternet& page, int max) {
    std::vector<std::string> lines;
    char line[600];
    while (page.GetLine(line, max))
        lines.push_back(line);
    return lines;
}

// Reads the page to its end or failure; answers the bytes and the last read's result.
std::string Whole(EInternet& page, long& last) {
    std::string bytes;
    char buffer[100];
    // The bytes are appended by the count GetData answers, not as a string that ends at a zero.
    // The loop stops on 0 and on a negative result alike, and last tells the caller which it was:
    // the tests expect 0 at the page's end and -1 after a failure.
    while ((last = page.GetData(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(last));
    return bytes;
}

// Serves events until done answers true or a generous bound has passed; answers done().
bool ServeEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer bound;
    bound.start();
    // processEvents returns once nothing is pending or 50 ms have gone, so done is asked again
    // soon. The bound of 20000 ms keeps a condition that never comes true from hanging the test
    // run.
    while (!done() && bound.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more, so a condition that came true in the last round still counts, and running
    // out of time answers false.
    return done();
}

// googletest builds this fixture anew for each test, so the served pages, the request list and the
// alert texts start fresh. A test calls ExpectAlert before the step that shows an alert and reads
// the text afterwards through Last or Texts.
class WebPagesTest : public testing::Test {
  protected:
    // The wait limit belongs to EInternet as a whole, not to one page, so a test that shortens it
    // would pass its value on to later tests. TearDown also runs when an assertion has ended the
    // test early.
    void TearDown() override { EInternet::SetWaitLimit(WebWaitLimit); }

    LoopbackServer server;
    ScriptedAlerts alerts;
};

TEST_F(WebPagesTest, LinesKeepTheirLineFeedLoseCarriageReturnsAndALastLineWithoutOneIsRead) {
    // max is the most characters one piece may hold, and the line feed counts as one of them.
    // "abcdef\n" read with max 3 therefore gives "abc", "def" and then the line feed alone.
    struct Case {
        const char* body;
        int max;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\r\ntwo\r\n", 80, {"one\n", "two\n"}},
        {"one\ntwo", 80, {"one\n", "two"}},
        {"abcdef\n", 3, {"abc", "def", "\n"}},
        {"", 80, {}},
    };
    for (const Case& c : cases) {
        server.Serve("/page", c.body);
        EInternet page;
        ASSERT_TRUE(page.OpenPage(server.Address("/page").c_str(), FALSE)) << c.body;
        EXPECT_EQ(Lines(page, c.max), c.lines) << c.body;
        // The length counts the body as served, not the lines read. For "one\r\ntwo\r\n" it is 10,
        // while the two lines without their carriage returns hold 8 characters.
        EXPECT_EQ(page.PageLength(), static_cast<long>(std::string(c.body).size()));
        EXPECT_TRUE(page.Failure().empty()) << page.Failure();
    }
    EXPECT_TRUE(alerts.Texts().empty());
}

TEST_F(WebPagesTest, ScanForSkipsLeadingBlanksAndALongPageComesWholeInPieces) {
    std::string body = "<html>\n   \t<tr><td>Expires</td>\nrest\n";
    std::string big(50000, 'x');
    server.Serve("/scan", body);
    server.Serve("/big", big);
    EInternet page;
    ASSERT_TRUE(page.OpenPage(server.Address("/scan").c_str(), FALSE));
    char line[80];
    ASSERT_TRUE(page.ScanFor(line, 79, "<tr><td>Expires</td>"));
    // The blanks and the tab are passed over only for the comparison; the line comes back as it
    // stands in the page, with them and with its line feed.
    EXPECT_STREQ(line, "   \t<tr><td>Expires</td>\n");
    // A scan goes on behind the last line read. Only "rest" is left, so the row already found is
    // not found again and the scan ends with false.
    EXPECT_FALSE(page.ScanFor(line, 79, "<tr>"));

    // The same object opens a second page, so nothing of the first page or of its finished scan
    // may remain.
    ASSERT_TRUE(page.OpenPage(server.Address("/big").c_str(), FALSE));
    // Starts at 1, so the 0 expected below must come from GetData.
    long last = 1;
    // The buffer in Whole takes 100 bytes, so the 50000 bytes need at least 500 reads and must
    // join without a gap or a repeat.
    EXPECT_EQ(Whole(page, last), big);
    EXPECT_EQ(last, 0);
}

TEST_F(WebPagesTest, EachFailureSaysWhyAndIsNeverTheEndOfAPage) {
    // The silent page is given up only when the wait limit runs out, so a low limit keeps the test
    // short.
    EInternet::SetWaitLimit(600);
    std::string body(400, 'y');
    server.Serve("/cut", LoopbackServer::Answer{200, body, LoopbackServer::Manner::CutShort});
    server.Serve("/silent", LoopbackServer::Answer{200, body, LoopbackServer::Manner::Silent});
    server.Serve("/large", std::string(3000, 'z'));
    server.Serve("/error", LoopbackServer::Answer{500, "<html>broken</html>"});
    struct Case {
        std::string path;
        bool opens; // the failure comes with the first reads
        std::string message;
    } cases[] = {
        {"/missing", false,
         "Can't Open Page " + server.Address("/missing") + "\nThe server answered 404 Not Found."},
        {"/error", false, "Can't Open Page " + server.Address("/error") + "\nThe server answered 500"},
        {"/silent", false,
         "Can't Open Page " + server.Address("/silent") + "\nThe server did not answer in time."},
        {"/cut", true, "Can't Read Page " + server.Address("/cut") + "\n"},
        {"/large", true,
         "Can't Read Page " + server.Address("/large") + "\nIt is longer than the 2000 bytes allowed here."},
    };
    for (const Case& c : cases) {
        EInternet page;
        // The limit is set before the page is opened. The bodies of 400 bytes stay below it, so
        // only the 3000 bytes of /large exceed it.
        page.SetSizeLimit(2000);
        alerts.ExpectAlert();
        // A cut or overlong page opens, because its status is 200 and the trouble shows only while
        // the body is read. The others fail before there is a body to read.
        EXPECT_EQ(page.OpenPage(server.Address(c.path).c_str(), FALSE) != 0, c.opens) << c.path;
        long last = 0;
        if (c.opens) {
            std::string bytes = Whole(page, last);
            EXPECT_LT(bytes.size(), 2001u) << c.path;
        }
        // A page that did not open is not read here, so last keeps its 0. The two that opened must
        // end with -1: a 0 would pass off part of a page as the whole.
        EXPECT_EQ(last, c.opens ? -1 : 0) << c.path;
        char line[80];
        EXPECT_EQ(page.GetLine(line, 79), nullptr) << c.path;
        EXPECT_FALSE(page.Failure().empty()) << c.path;
        ASSERT_FALSE(alerts.Texts().empty()) << c.path;
        // Only the beginning is compared: the table leaves the reason for /cut open and stops
        // after the status number for /error.
        EXPECT_EQ(alerts.Last().substr(0, c.message.size()), c.message) << c.path;
    }
    // One alert for each case, although GetLine is called again after the failure: a page that has
    // failed does not show its failure twice.
    EXPECT_EQ(alerts.Texts().size(), std::size(cases));
}

TEST_F(WebPagesTest, RedirectsAreFollowedFiveTimesAtMostAndOnlyTheFinalAnswerCounts) {
    server.Serve("/page", "the page that moved");
    server.Redirect("/moved", "/again", 301);
    // This target is a full address while the one before is only a path, so both forms of a
    // redirect's place are followed.
    server.Redirect("/again", server.Address("/page"), 302);
    // /hop0 to /hop5 each lead one step further and /hop6 is a page. Starting at /hop1 takes five
    // redirects, starting at /hop0 takes six.
    for (int n = 0; n < 6; ++n)
        server.Redirect("/hop" + std::to_string(n), "/hop" + std::to_string(n + 1), 307);
    server.Serve("/hop6", "after five redirects");
    // Cutting the four letters "http" from the address and putting "https" in their place keeps
    // the host and port, so the connection still comes to this server.
    server.Redirect("/secure", "https" + server.Address("/page").substr(4));
    server.Serve("/nowhere", LoopbackServer::Answer{302, "", LoopbackServer::Manner::Whole});

    EInternet page;
    ASSERT_TRUE(page.OpenPage(server.Address("/moved").c_str(), FALSE)) << alerts.Last();
    long last = 1;
    EXPECT_EQ(Whole(page, last), "the page that moved");
    EXPECT_EQ(last, 0);
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/moved", "/again", "/page"}));

    ASSERT_TRUE(page.OpenPage(server.Address("/hop1").c_str(), FALSE)) << alerts.Last();
    EXPECT_EQ(Whole(page, last), "after five redirects");

    alerts.ExpectAlert();
    EXPECT_FALSE(page.OpenPage(server.Address("/hop0").c_str(), FALSE)) << "six redirects";
    // The five redirects allowed lead from /hop0 to /hop5. Its answer would be the sixth, so /hop6
    // is not asked for, and the message names the address first asked for, not the last one
    // reached.
    EXPECT_EQ(server.Requests().back(), "/hop5");
    EXPECT_EQ(alerts.Last(), "Can't Open Page " + server.Address("/hop0") + "\nToo many redirects");

    // The move to https is followed: what comes to this server is the opening of an
    // encrypted connection, which it cannot answer.
    alerts.ExpectAlert();
    EXPECT_FALSE(page.OpenPage(server.Address("/secure").c_str(), FALSE));
    EXPECT_EQ(server.Requests().back(), LoopbackServer::EncryptedRequest);
    // The word "answered" belongs to the messages that quote a status. Its absence shows that no
    // plain answer was taken from the server.
    EXPECT_EQ(alerts.Last().find("answered"), std::string::npos) << alerts.Last();

    // A redirect that names no place is the final answer.
    alerts.ExpectAlert();
    EXPECT_FALSE(page.OpenPage(server.Address("/nowhere").c_str(), FALSE));
    EXPECT_EQ(alerts.Last(),
              "Can't Open Page " + server.Address("/nowhere") + "\nThe server answered 302 Found.");

    // A page never leads to a file of this computer (the schemes' rule is checked whole
    // below: this server has no https to lead from).
    TempFolder folder;
    // The file really exists, so reading nothing from it below is due to the rule and not to a
    // missing file.
    std::string secret = folder.Write("secret.txt", "not for the web");
    server.Redirect("/local", "file://" + secret);
    alerts.ExpectAlert();
    EXPECT_FALSE(page.OpenPage(server.Address("/local").c_str(), FALSE));
    EXPECT_EQ(alerts.Last(), "Can't Open Page " + server.Address("/local") + "\nInsecure redirect");
    char line[80];
    EXPECT_EQ(page.GetLine(line, 79), nullptr) << "the file was read";
}

// The schemes a redirect may lead to: the web only, and from https only to https.
TEST(RedirectRule, ARedirectIsFollowedOnlyToTheWebAndNeverFromHttpsToHttp) {
    // Each row names the scheme of the page that redirects and the scheme it leads to, and the
    // rule is asked directly, without any server.
    const struct {
        const char* from;
        const char* to;
        bool followed;
    } cases[] = {
        {"http", "http", true},  {"http", "https", true},  {"https", "https", true}, {"https", "http", false},
        {"http", "file", false}, {"https", "file", false}, {"http", "ftp", false},   {"https", "data", false},
        {"http", "qrc", false},  {"http", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MayFollowRedirect(c.from, c.to), c.followed) << c.from << " to " << c.to;
}

// Whatever its status, a redirect that names its new place is followed and only the
// final page is read. A 3xx answer that is not followed (300, which offers choices, or
// a redirect that names no place) is a failure whose body is never read as the page.
TEST_F(WebPagesTest, OnlyTheFinalPageIsReadAndA3xxAnswerNotFollowedIsNoPage) {
    server.Serve("/page", "the final page");
    for (int status : {301, 302, 303, 305, 307, 308}) {
        SCOPED_TRACE(status);
        server.Redirect("/moved", "/page", status);
        EInternet page;
        ASSERT_TRUE(page.OpenPage(server.Address("/moved").c_str(), FALSE)) << alerts.Last();
        long last = 1;
        EXPECT_EQ(Whole(page, last), "the final page");
        EXPECT_EQ(last, 0);
        // "the final page" has 14 characters: the length is that of the last answer, not of the
        // redirect before it.
        EXPECT_EQ(page.PageLength(), 14);
    }
    // This answer does name a place in its Location line, so its status 300 alone keeps it from
    // being followed. /nowhere is the opposite case: a redirect status without a place.
    server.Serve("/choices", LoopbackServer::Answer{300, "<html>Choices</html>",
                                                    LoopbackServer::Manner::Whole, "Location: /page\r\n"});
    server.Serve("/nowhere", LoopbackServer::Answer{302, "<html>Moved</html>"});
    const struct {
        const char* path;
        const char* answer;
    } notFollowed[] = {{"/choices", "300 Multiple Choices"}, {"/nowhere", "302 Found"}};
    for (const auto& c : notFollowed) {
        SCOPED_TRACE(c.path);
        EInternet page;
        alerts.ExpectAlert();
        EXPECT_FALSE(page.OpenPage(server.Address(c.path).c_str(), FALSE));
        // Had the answer been followed, the last request would be /page.
        EXPECT_EQ(server.Requests().back(), c.path) << "the answer was followed";
        EXPECT_EQ(alerts.Last(),
                  "Can't Open Page " + server.Address(c.path) + "\nThe server answered " + c.answer + ".");
        // Starts at 0, the value of a normal end, so the -1 below must come from GetData. Reading
        // a page that did not open gives a failure and none of the body the server sent.
        long last = 0;
        EXPECT_EQ(Whole(page, last), "");
        EXPECT_EQ(last, -1);
        char line[80];
        EXPECT_EQ(page.GetLine(line, 79), nullptr);
    }
}

// The size limit is the longest page allowed: a page of exactly the limit is read whole,
// one byte more is refused.
TEST_F(WebPagesTest, APageOfExactlyItsLimitIsReadAndOneByteMoreIsRefused) {
    const long limit = 20000;
    const struct {
        // The sizes are 19999, 20000 and 20001, so a comparison that is off by one fails at one of
        // them.
        long size;
        bool whole;
    } cases[] = {{limit - 1, true}, {limit, true}, {limit + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string body(static_cast<size_t>(c.size), 'q');
        server.Serve("/sized", body);
        EInternet page;
        page.SetSizeLimit(limit);
        if (!c.whole) alerts.ExpectAlert();
        // The page one byte too long opens as well; its refusal comes with the reads. Only that
        // case announces an alert.
        ASSERT_TRUE(page.OpenPage(server.Address("/sized").c_str(), FALSE));
        long last = 1;
        std::string bytes = Whole(page, last);
        EXPECT_EQ(last, c.whole ? 0 : -1);
        EXPECT_EQ(bytes.size() == body.size(), c.whole);
        EXPECT_EQ(page.Failure().empty(), c.whole) << page.Failure();
    }
    // The count covers all three cases, so the two pages within the limit have shown nothing.
    EXPECT_EQ(alerts.Texts().size(), 1u);
    EXPECT_NE(alerts.Last().find("It is longer than the 20000 bytes allowed here."), std::string::npos)
        << alerts.Last();
}

// A page that outgrows its limit is given up with its connection, so the host answers
// the next request at once; a body without end is not read, nor kept, past the limit.
TEST_F(WebPagesTest, APageOverItsLimitEndsItsConnectionAndTheHostStillAnswers) {
    // Bounds the wait for /small below: if the host did not answer, the test would fail after this
    // limit.
    EInternet::SetWaitLimit(3000);
    // The header asks for the connection to be kept, so it does not end simply because one answer
    // is finished.
    server.Serve("/large",
                 LoopbackServer::Answer{200, std::string(300000, 'z'), LoopbackServer::Manner::Whole,
                                        "Connection: keep-alive\r\n"});
    // This body has no end, so the reader must stop by itself at the limit.
    server.Serve("/endless",
                 LoopbackServer::Answer{200, "<item>more</item>\n", LoopbackServer::Manner::Endless});
    server.Serve("/small", LoopbackServer::Answer{200, "small page", LoopbackServer::Manner::Whole,
                                                  "Connection: keep-alive\r\n"});
    for (const char* path : {"/large", "/endless"}) {
        EInternet page;
        page.SetSizeLimit(100000);
        alerts.ExpectAlert();
        ASSERT_TRUE(page.OpenPage(server.Address(path).c_str(), FALSE)) << path;
        long last = 0;
        std::string bytes = Whole(page, last);
        EXPECT_EQ(last, -1) << path;
        EXPECT_LE(bytes.size(), 100000u) << path;
        EXPECT_NE(alerts.Last().find("longer than the 100000 bytes"), std::string::npos) << alerts.Last();

        // The first page object still exists here, so its destruction cannot be what lets the host
        // answer this request.
        EInternet next;
        ASSERT_TRUE(next.OpenPage(server.Address("/small").c_str(), FALSE)) << path << ": " << alerts.Last();
        EXPECT_EQ(Whole(next, last), "small page") << path;
        EXPECT_EQ(server.Requests().back(), "/small") << path;
    }
    // The close need not have reached the server when the reads end, so events are served until it
    // has.
    EXPECT_TRUE(ServeEventsUntil([this] { return server.EndlessClosed(); })) << "the connection stayed open";
    // 32 shifted by 20 is 33554432 bytes. That is far above the limit of 100000, which leaves room
    // for bytes already sent into buffers when the reader stopped.
    EXPECT_LT(server.EndlessBytesSent(), 32LL << 20) << "the body was read on past the limit";
}

TEST_F(WebPagesTest, AClosedPortAndAddressesThatAreNotHttpFailAndQuietPagesShowNothing) {
    std::string closed;
    {
        // The server is gone at the end of this block, so the address kept in closed names a port
        // on which it no longer listens.
        LoopbackServer gone;
        closed = gone.Address("/page");
    }
    EInternet page;
    // With TRUE the failure is kept in Failure() but no alert is shown, which the empty alert list
    // below confirms for both addresses.
    EXPECT_FALSE(page.OpenPage(closed.c_str(), TRUE));
    EXPECT_FALSE(page.Failure().empty());
    EXPECT_FALSE(page.OpenPage("file:///etc/passwd", TRUE));
    EXPECT_EQ(page.Failure(), "Only http and https addresses are read.");
    EXPECT_TRUE(alerts.Texts().empty());

    alerts.ExpectAlert();
    // The third argument is the address to show in place of the real one, so the query with its
    // key does not appear in the alert.
    EXPECT_FALSE(page.OpenPage("ftp://127.0.0.1/x?key=secret", FALSE, "ftp://127.0.0.1/x"));
    EXPECT_EQ(alerts.Last(), "Can't Open Page ftp://127.0.0.1/x\nOnly http and https addresses are read.");
}

TEST_F(WebPagesTest, CancelInTheProgressDialogEndsAWaitWithTheCancelError) {
    // The wait limit is left as it is here: the cancel, not a short limit, is meant to end the
    // wait.
    server.Serve("/silent", LoopbackServer::Answer{200, "", LoopbackServer::Manner::Silent});
    ScriptedProgress progress;
    progress.cancelAt = 1;
    ProgressBeginWorking("Reading");
    EInternet page;
    // Stays 0 if OpenPage returns without throwing, and then the check for 1506 fails.
    int raised = 0;
    try {
        page.OpenPage(server.Address("/silent").c_str(), FALSE);
    } catch (int code) {
        raised = code;
    }
    // Stands behind the catch, so the progress state begun above is also ended when the cancel has
    // thrown.
    ProgressClearWorking();
    EXPECT_EQ(raised, 1506);
    EXPECT_TRUE(alerts.Texts().empty());
}

TEST_F(WebPagesTest, TheModificationDateIsReadFromTheHeaderAndMissingOneIsNoDate) {
    server.Serve("/dated", LoopbackServer::Answer{200, "x", LoopbackServer::Manner::Whole,
                                                  "Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT\r\n"});
    server.Serve("/plain", "x");
    EInternet page;
    ASSERT_TRUE(page.OpenPage(server.Address("/dated").c_str(), FALSE));
    struct tm time {};
    ASSERT_TRUE(page.ModificationTime(&time));
    // The fields follow struct tm: years count from 1900 and months from 0, so 1994 is 94 and
    // November is 10.
    EXPECT_EQ(time.tm_year, 94);
    EXPECT_EQ(time.tm_mon, 10);
    EXPECT_EQ(time.tm_mday, 6);
    // The hour is the 8 of the header: the time stays in GMT and is not turned into local time.
    EXPECT_EQ(time.tm_hour, 8);
    EXPECT_EQ(time.tm_min, 49);
    ASSERT_TRUE(page.OpenPage(server.Address("/plain").c_str(), FALSE));
    // The same object read /dated before, so this also shows that the earlier page's date is not
    // kept.
    EXPECT_FALSE(page.ModificationTime(&time));
}

TEST(WebAddresses, HostAndPathAreSplitOnlyFromHttpAddressesThatFit) {
    struct Case {
        const char* url;
        bool parsed;
        const char* host;
        const char* path;
    } cases[] = {
        {"http://www.example.org/msa/thin.php?1", true, "www.example.org", "/msa/thin.php?1"},
        {"HTTP://Example.org/", true, "Example.org", "/"},
        {"http://example.org", false, "", ""},
        {"https://example.org/a", false, "", ""},
        {"http://a-host-name-that-is-far-too-long.example.org/a", false, "", ""},
    };
    for (const Case& c : cases) {
        char host[20] = "", path[40] = "";
        EXPECT_EQ(EInternet::HTTPStringParse(c.url, host, sizeof host, path, sizeof path) != 0, c.parsed)
            << c.url;
        // After a refusal the contents of host and path are not checked, so nothing is promised
        // about them.
        if (!c.parsed) continue;
        EXPECT_STREQ(host, c.host);
        EXPECT_STREQ(path, c.path);
    }
}

TEST(WebAddresses, BrowsingPutsHttpBeforeABareAddressAndOpensNoOtherScheme) {
    BrowserRecorder browser;
    for (const char* url : {"www.example.org/news", "https://x.example.org/a", "HTTP://y.example.org",
                            "file:///etc/passwd", "mailto:ann@example.org?x", ""})
        EInternet::Browse(url);
    EXPECT_EQ(browser.Opened(),
              (std::vector<std::string>{"http://www.example.org/news", "https://x.example.org/a",
                                        "HTTP://y.example.org"}));
}

TEST(WebAddresses, QueryValuesArePercentEncodedAndAnAddressNeedsItsLocation) {
    EXPECT_EQ(QueryValue("12345678"), "12345678");
    // Encoded one by one: & becomes %26, the space %20, the slash %2F, # %23, and the percent sign
    // itself %25, so a value cannot end or extend the query it is put into.
    EXPECT_EQ(QueryValue("12&3 4/#%"), "12%263%204%2F%23%25");
    // The base ends with a slash and the path begins with one, but only one stands between them in
    // the result.
    EXPECT_EQ(WebAddress("https://example.org/", "/msa/thin.php"), "https://example.org/msa/thin.php");
    EXPECT_EQ(WebAddress("", "/msa/thin.php"), "");
}

} // namespace
