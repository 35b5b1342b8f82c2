// The economic-data web reader against a server on 127.0.0.1 inside the test (it lives
// with the platform tests because the pages are fetched by the platform): the series
// requested are read with their calendars and values, missing and unreadable values stay
// missing, and neither a failure nor a message ever shows the access key.
#include "interchange/DataFRED.h"
#include "base/Utf8.h"
#include "framework/interchange/SeriesFixture.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedAlerts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Has the form the reader insists on, 32 lower-case hexadecimal digits, so requests are made with
// it and the tests can search the messages for it.
constexpr const char* ServiceKey = "0123456789abcdef0123456789abcdef";

// Builds a description page. The title goes in unescaped, so a caller writes "&amp;" for an
// ampersand. The long frequency is just "x", so the calendar can come only from the short one.
std::string Description(const std::string& id, const std::string& title, const char* start, const char* end,
                        const char* frequency) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<seriess realtime_start=\"2024-01-01\">\n"
           "  <series id=\"" +
           id + "\" realtime_start=\"2024-01-01\" title=\"" + title + "\" observation_start=\"" + start +
           "\" observation_end=\"" + end + "\" frequency=\"x\" frequency_short=\"" + frequency +
           "\" units=\"Percent\"/>\n</seriess>\n";
}

// Builds the observations page in the order given. Its count is "x" and so of no use to a reader;
// a value of "." stands for a missing one.
std::string Observations(const std::vector<std::pair<const char*, const char*>>& points) {
    std::string page = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<observations count=\"x\">\n";
    for (const auto& [date, value] : points)
        page += std::string("  <observation realtime_start=\"2024-01-01\" date=\"") + date + "\" value=\"" +
                value + "\"/>\n";
    return page + "</observations>\n";
}

class WebSeriesTest : public testing::Test {
  protected:
    // The reader takes its address and key from these two globals, so they must be filled before a
    // run. CopyBounded is given each array's size.
    void SetUp() override {
        CopyBounded(FREDHost, sizeof FREDHost, server.Address().c_str());
        CopyBounded(FREDKey, sizeof FREDKey, ServiceKey);
    }
    // The globals outlive the test, so both are made empty and a later test does not find the
    // address of a server that is gone.
    void TearDown() override { FREDHost[0] = FREDKey[0] = 0; }

    // The served pages are stored under this query, so a request must have the same parameters in
    // the same order to find them.
    std::string Query(const char* id) const {
        return std::string("?series_id=") + id + "&api_key=" + ServiceKey;
    }
    // A series takes two pages: the description gives its range and frequency, the observations
    // its values.
    void Serve(const char* id, const std::string& description, const std::string& observations) {
        server.Serve(std::string("/fred/series") + Query(id), description);
        server.Serve(std::string("/fred/series/observations") + Query(id), observations);
    }

    LoopbackServer server;
    ScriptedAlerts alerts;
};

TEST_F(WebSeriesTest, RequestedSeriesComeWithTheirCalendarsAndValuesInTheirPlaces) {
    // The range has twelve months, so twelve values are expected. The points of 1999-12 and
    // 2001-01 lie outside it and are dropped. March is absent and April is ".", and both become
    // "m".
    Serve("UNRATE", Description("UNRATE", "Unemployment Rate &amp; More", "2000-01-01", "2000-12-01", "M"),
          Observations({{"1999-12-01", "9"},
                        {"2000-01-01", "4.0"},
                        {"2000-02-01", "4.1"},
                        {"2000-04-01", "."},
                        {"2000-05-01", "3.9"},
                        {"2000-12-01", "3.9"},
                        {"2001-01-01", "4.2"}}));
    Serve(
        "GDP", Description("GDP", "Gross Domestic Product", "2001-04-01", "2002-01-01", "Q"),
        Observations(
            {{"2001-04-01", "10.5"}, {"2001-07-01", "10.6"}, {"2001-10-01", "10.7"}, {"2002-01-01", "11"}}));
    // The 3rd and 4th of January are absent, so the value of the 5th must land in the fifth place
    // and not in the third.
    Serve("DAILY", Description("DAILY", "A daily rate", "2024-01-01", "2024-01-05", "D"),
          Observations({{"2024-01-01", "1"}, {"2024-01-02", "2"}, {"2024-01-05", "5"}}));
    RecordingTarget target;
    target.requests = {"UNRATE", "GDP", "DAILY"};
    SERIESRUN run = ProcessBytes(108, "", target);
    ASSERT_EQ(run.raised, 0);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"UNRATE", "GDP", "DAILY"}));
    EXPECT_EQ(target.Values("UNRATE"),
              (std::vector<std::string>{"4", "4.1", "m", "m", "3.9", "m", "m", "m", "m", "m", "m", "3.9"}));
    EXPECT_EQ(CalendarText(target.Find("UNRATE")->dates), "Monthly from 2000:01");
    EXPECT_STREQ(target.Find("UNRATE")->header.comment[0], "Unemployment Rate & More");
    EXPECT_EQ(target.Values("GDP"), (std::vector<std::string>{"10.5", "10.6", "10.7", "11"}));
    // The start, 2001-04-01, is the first day of the second quarter, hence 2001:02.
    EXPECT_EQ(CalendarText(target.Find("GDP")->dates), "Quarterly from 2001:02");
    EXPECT_EQ(target.Values("DAILY"), (std::vector<std::string>{"1", "2", "m", "m", "5"}));
    EXPECT_TRUE(alerts.Texts().empty());
}

TEST_F(WebSeriesTest, ASeriesThatCannotBeReadIsNamedAndTheKeyIsNeverShown) {
    // This page arrives without a failure but holds an error element instead of a series, so it
    // leads to a message and not to an alert.
    Serve("EMPTY", "<?xml version=\"1.0\"?>\n<error code=\"400\" message=\"Bad Request.\"/>\n", "");
    server.Serve(
        "/fred/series/observations" + Query("CUT"),
        LoopbackServer::Answer{200, Observations({{"2000-01-01", "1"}}), LoopbackServer::Manner::CutShort});
    // The description of CUT is whole, so only its observations fail. GONE is not served at all
    // and gets a 404.
    server.Serve("/fred/series" + Query("CUT"), Description("CUT", "Cut", "2000-01-01", "2000-03-01", "M"));
    RecordingTarget target;
    target.requests = {"EMPTY", "GONE", "CUT"};
    MessageRecorder messages;
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    SERIESRUN run = ProcessBytes(108, "", target);
    // The run ends normally: a series that cannot be read does not keep the following ones from
    // being tried.
    EXPECT_EQ(run.raised, 0);
    EXPECT_EQ(target.Find("EMPTY"), nullptr);
    EXPECT_EQ(target.Find("GONE"), nullptr);
    EXPECT_TRUE(target.Values("CUT").empty()) << "a page cut short gives no values";
    EXPECT_EQ(messages.Messages(),
              (std::vector<std::string>{"The series EMPTY cannot be read from the data files."}));
    ASSERT_EQ(alerts.Texts().size(), 2u);
    // The address is shown without its api_key part, although the request carried it.
    EXPECT_EQ(alerts.Texts()[0], "Can't Open Page " + server.Address("/fred/series?series_id=GONE") +
                                     "\nThe server answered 404 Not Found.");
    // rfind with position 0 matches only at the start, so the reason after the line break is left
    // open.
    EXPECT_EQ(alerts.Texts()[1].rfind(
                  "Can't Read Page " + server.Address("/fred/series/observations?series_id=CUT") + "\n", 0),
              0u);
    for (const std::string& text : alerts.Texts())
        EXPECT_EQ(text.find(ServiceKey), std::string::npos) << text;
    for (const std::string& text : messages.Messages())
        EXPECT_EQ(text.find(ServiceKey), std::string::npos) << text;
}

TEST_F(WebSeriesTest, WithoutItsSettingsTheReaderAsksForNothing) {
    struct Case {
        const char* host;
        const char* key;
        const char* reason;
    } cases[] = {
        {"", ServiceKey, "the web service's address is not set (setting FREDHOST)"},
        {nullptr, "", "not set as 32 lower-case hexadecimal digits"},
        {nullptr, "0123456789ABCDEF0123456789ABCDEF", "not set as 32 lower-case hexadecimal digits"},
        {nullptr, "0123456789abcdef", "not set as 32 lower-case hexadecimal digits"},
    };
    for (const Case& c : cases) {
        // A null host stands for the running server, so in those rows only the key is at fault:
        // upper-case digits, or 16 instead of 32.
        CopyBounded(FREDHost, sizeof FREDHost, c.host ? c.host : server.Address().c_str());
        CopyBounded(FREDKey, sizeof FREDKey, c.key);
        DataFRED reader;
        EXPECT_FALSE(reader.Initialize()) << c.reason;
        EXPECT_NE(std::string(reader.RejectReason()).find(c.reason), std::string::npos)
            << reader.RejectReason();
    }
    // The settings are checked before anything is fetched, so not even the rows with a good
    // address reach the server.
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
