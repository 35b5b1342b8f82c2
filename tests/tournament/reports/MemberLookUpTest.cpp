// The member look-up against a server on 127.0.0.1 inside the test: the expiry and the
// regular rating read from member pages, numbers checked before they are stored, only
// IDs of digits asked for, and every failure leaving the player as he was.
#include "reports/USCFWeb.h"
#include "base/Utf8.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedAlerts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A member page with the two rows the look-up reads (either value line may be given
// as it should read).
std::string MemberPage(const std::string& expiresLine, const std::string& ratingLine) {
    // Each value stands on the line after its label, and the Name row puts an input of its own
    // ahead of the Expires row, so taking the first input on the page would give the name instead
    // of the date.
    return "<html><body><table>\n<tr><td>Name</td><td>\n<input value='SMITH, JOHN'>\n"
           "  <tr><td>Expires</td><td>\n" +
           expiresLine +
           "\n</td></tr>\n"
           "<tr><td>Reg. Rating</td><td>\n" +
           ratingLine + "\n</td></tr>\n</table></body></html>\n";
}

PLAYERBASEINFO Member(const char* id, const char* expiry, short rating) {
    // Zero-filled first, so fields the tests never set hold known values when whole records are
    // compared.
    PLAYERBASEINFO member{};
    member.SetName("Smith, John");
    member.SetID(id);
    CopyBounded(member.expiry, sizeof member.expiry, expiry);
    RatingCodeIn(rating, member.mainRating);
    return member;
}

// SetUp points the global FederationWebLocation at this test's own server, which as a member is
// already built by then, so its address can be read.
class MemberLookUpTest : public testing::Test {
  protected:
    void SetUp() override {
        CopyBounded(FederationWebLocation, sizeof FederationWebLocation, server.Address().c_str());
    }
    // The global outlives the fixture; left set, it would give a later test the address of a
    // server that is gone.
    void TearDown() override { FederationWebLocation[0] = 0; }

    LoopbackServer server;
    ScriptedAlerts alerts;
};

// Each player starts with expiry 1230 and rating 1800, so those values in a row mean "unchanged".
// The expiry decides success: 2026-03-31 becomes 0326, month then year, and 2099 becomes 9999.
// With a good date, an unusable rating such as 99999 still counts as read and keeps 1800; with a
// bad date, even a readable 2000 is not stored.
TEST_F(MemberLookUpTest, ThePageGivesTheExpiryAndTheRatingWhereTheyRead) {
    struct Case {
        std::string page;
        bool read;
        const char* expiry;
        short rating;
    } cases[] = {
        {MemberPage("<input value='2099-12-31'>", "<input value='1523 (P)'>"), true, "9999", 1523},
        {MemberPage("<input value=\"2026-03-31\">", "<input value=\"Unrated\">"), true, "0326", Unrated},
        {MemberPage("<input value='2027-01-15'>", "<input value='Not yet'>"), true, "0127", 1800},
        {MemberPage("<input value='2027-01-15'>", "<input value='99999'>"), true, "0127", 1800},
        {MemberPage("<input value='2027-01-15'>", "no value here"), true, "0127", 1800},
        {"<tr><td>Expires</td><td>\n<input value='2027-01-15'>\n", true, "0127", 1800},
        {MemberPage("<input value=", "<input value='2000'>"), false, "1230", 1800},
        {MemberPage("<input>", "<input value='2000'>"), false, "1230", 1800},
        {MemberPage("<input value='2027-123-15'>", "<input value='2000'>"), false, "1230", 1800},
        {MemberPage("<input value='2027-00-15'>", "<input value='2000'>"), false, "1230", 1800},
        {MemberPage("<input value='27-01-15'>", "<input value='2000'>"), false, "1230", 1800},
        {"<html>No such member</html>\n", false, "1230", 1800},
    };
    for (const Case& c : cases) {
        server.Serve(MemberPagePath, c.page);
        PLAYERBASEINFO member = Member("12345678", "1230", 1800);
        // A new look-up for each case, so a reason left by one failure cannot show in the next.
        USCFWeb lookUp;
        EXPECT_EQ(lookUp.UpdateInfo(&member) != 0, c.read) << c.page;
        EXPECT_STREQ(member.expiry, c.expiry) << c.page;
        EXPECT_EQ(RatingCodeOut(member.mainRating), c.rating) << c.page;
        // A reason is given exactly when the update fails.
        EXPECT_EQ(lookUp.Why().empty(), c.read) << c.page;
    }
    EXPECT_EQ(server.Requests().back(), std::string(MemberPagePath) + "?12345678");
    EXPECT_TRUE(alerts.Texts().empty()) << "the look-up opens its pages quietly";
}

TEST_F(MemberLookUpTest, OnlyMemberIdsOfDigitsAreLookedUpAndFailuresChangeNothing) {
    // The path answers 404, so the one well-formed ID fails too, but only after asking the server.
    server.Serve(MemberPagePath, LoopbackServer::Answer{404, "<html>Not Found</html>"});
    struct Case {
        const char* id;
        const char* why;
    } cases[] = {
        {"X1234567", "no member ID"},
        {"", "no member ID"},
        {"1234&567", "the member ID is not a number"},
        {"12 45678", "the member ID is not a number"},
        {"12345678", "The server answered 404 Not Found."},
    };
    for (const Case& c : cases) {
        PLAYERBASEINFO member = Member(c.id, "1230", 1800);
        PLAYERBASEINFO before = member;
        USCFWeb lookUp;
        EXPECT_FALSE(lookUp.UpdateInfo(&member)) << c.id;
        EXPECT_EQ(lookUp.Why(), c.why) << c.id;
        // Compares every byte of the record, with the length given so that zero bytes inside it do
        // not end the comparison.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(&member), sizeof member),
                  std::string(reinterpret_cast<char*>(&before), sizeof before))
            << c.id;
    }
    // Five look-ups but one request: the four unusable IDs were refused before the server was
    // asked.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{std::string(MemberPagePath) + "?12345678"}));

    // The server still runs and the ID is good, so the empty address alone causes this failure.
    FederationWebLocation[0] = 0;
    PLAYERBASEINFO member = Member("12345678", "1230", 1800);
    USCFWeb lookUp;
    EXPECT_FALSE(lookUp.UpdateInfo(&member));
    EXPECT_EQ(lookUp.Why(), "the federation's web address is not set");
}

TEST_F(MemberLookUpTest, APageCutShortIsNotTrustedEvenWhereItsStartReads) {
    // Both value rows come before the 400 spaces, so using the incomplete answer would show below
    // as 0127 and 2000.
    std::string page =
        MemberPage("<input value='2027-01-15'>", "<input value='2000'>") + std::string(400, ' ');
    server.Serve(MemberPagePath, LoopbackServer::Answer{200, page, LoopbackServer::Manner::CutShort});
    PLAYERBASEINFO member = Member("12345678", "1230", 1800);
    USCFWeb lookUp;
    EXPECT_FALSE(lookUp.UpdateInfo(&member));
    EXPECT_STREQ(member.expiry, "1230");
    EXPECT_EQ(RatingCodeOut(member.mainRating), 1800);
    EXPECT_FALSE(lookUp.Why().empty());
}

} // namespace
