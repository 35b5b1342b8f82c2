// The SQLite rating supplement over a database the test makes with the member and
// regular-rating tables: look-ups, NULLs and short dates, a hostile ID, a missing file.
#include "reports/SQLSupplement.h"
#include "base/Services.h"

#include "support/ScriptedAlerts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks the supplement against a small SQLite file written anew for each test, holding one rated
// member, one without a rating row and one with NULLs and a zero rating. The look-up tests call
// Setup first and then ask by ID, either for the bare record or to update a player. The scripted
// alerts answer questions and keep their texts for comparison. The last test lists the file
// directly, without a SQLSupplement object.
class SQLSupplementTest : public testing::Test {
  protected:
    SQLSupplementTest() {
        sqlite3* db = nullptr;
        // A fatal ASSERT returns from its function, which a constructor does not allow, hence
        // EXPECT here.
        EXPECT_EQ(sqlite3_open(folder.File(SQLSupplementFileName).c_str(), &db), SQLITE_OK);
        const char* script =
            "CREATE TABLE MEMBERS (USCFID TEXT, NAME TEXT, EXPIRY TEXT, STATE TEXT, LASTUPD TEXT);"
            "CREATE TABLE REGRATE (USCFID TEXT, RATING INTEGER);"
            "CREATE INDEX BYID ON MEMBERS (USCFID);"
            "INSERT INTO MEMBERS VALUES ('12345678', 'SMITH, JOHN ALEXANDER THE THIRD', '20270630', 'NY', "
            "'20260101');"
            "INSERT INTO REGRATE VALUES ('12345678', 1834);"
            "INSERT INTO MEMBERS VALUES ('22222222', 'NO RATING ROW', '20991231', 'CA', NULL);"
            "INSERT INTO MEMBERS VALUES ('33333333', NULL, '2027', NULL, NULL);"
            "INSERT INTO REGRATE VALUES ('33333333', 0);";
        EXPECT_EQ(sqlite3_exec(db, script, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    TempFolder folder;
    ScriptedAlerts alerts;
};

TEST_F(SQLSupplementTest, MembersAreLookedUpByBoundID) {
    struct Case {
        const char* id;
        bool found;
        const char* name = "";
        const char* expiry = "";
        const char* state = "";
        short rating = Unrated;
    };
    // The 31-character name is cut to 29. Expiry 20270630 becomes 0627, month then year, 20991231
    // becomes 9999, and the bare year 2027 gives an empty text. A missing rating row and a rating
    // of 0 both read as Unrated. The IDs with quotes would match rows if pasted into the SQL text,
    // so finding nothing shows they are compared as plain values.
    const Case cases[] = {
        {"12345678", true, "SMITH, JOHN ALEXANDER THE THI", "0627", "NY", 1834},
        {"22222222", true, "NO RATING ROW", "9999", "CA", Unrated},
        {"33333333", true, "", "", "", Unrated},
        {"1' OR '1'='1", false},
        {"12345678' --", false},
        {"99999999", false},
    };
    SQLSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(TRUE));
    for (const Case& c : cases) {
        PLAYERBASEINFO out;
        // The filler exposes any checked field that FindID leaves unwritten; over zeros, a
        // forgotten text would pass as empty.
        std::memset(&out, 0x55, sizeof out);
        ASSERT_EQ(supplement.FindID(c.id, &out, RegularRatings), c.found) << c.id;
        if (!c.found) continue;
        EXPECT_STREQ(out.name, c.name) << c.id;
        EXPECT_STREQ(out.expiry, c.expiry) << c.id;
        char state[4];
        out.GetState(state);
        EXPECT_STREQ(state, c.state) << c.id;
        EXPECT_EQ(RatingCodeOut(out.mainRating), c.rating) << c.id;
        EXPECT_EQ(RatingCodeOut(out.localRating), Unrated) << c.id;
    }
}

TEST_F(SQLSupplementTest, MismatchQuestionShowsTheWholeName) {
    SQLSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(TRUE));
    PLAYERBASEINFO player;
    std::memset(&player, 0, sizeof player);
    player.SetName("Brown, Al");
    player.SetID("12345678");
    RatingCodeIn(Unrated, player.deviation);
    // The ID belongs to another name, so PullInfo asks before updating; the answer must be in
    // place before the call.
    alerts.Answer(TRUE);
    ASSERT_TRUE(supplement.PullInfo(&player, RegularRatings));
    EXPECT_EQ(alerts.Last(),
              "Possible Error with ID 12345678\nYour name Brown, Al doesn't match USCF name SMITH, "
              "JOHN ALEXANDER THE THI\nShould I update?");
    EXPECT_EQ(RatingCodeOut(player.mainRating), 1834);
}

// A missing database is reported at every set-up and never created.
TEST_F(SQLSupplementTest, MissingDatabaseIsNotCreated) {
    TempFolder empty;
    SQLSupplement supplement(empty.Path().c_str());
    for (int attempt = 0; attempt < 2; ++attempt) {
        alerts.ExpectAlert();
        EXPECT_FALSE(supplement.Setup(FALSE));
        EXPECT_EQ(alerts.Last(), "Can't open file " + empty.File(SQLSupplementFileName));
    }
    // SQLite's plain open creates a missing file, so the test also checks that none appeared.
    struct stat info;
    EXPECT_NE(stat(empty.File(SQLSupplementFileName).c_str(), &info), 0);
    PLAYERBASEINFO out;
    EXPECT_FALSE(supplement.FindID("12345678", &out, RegularRatings));
}

std::vector<std::string> shown;
void RecordWorking(const char* text) {
    shown.push_back(text);
}

TEST_F(SQLSupplementTest, SearchListsEveryMember) {
    shown.clear();
    // The hook is shared beyond this test, so it is saved and put back. EXPECT lets the restoring
    // line run even if the search fails.
    auto before = Services().alterWorking;
    Services().alterWorking = RecordWorking;
    EXPECT_TRUE(SearchUSCFDatabase(folder.File(SQLSupplementFileName).c_str()));
    Services().alterWorking = before;
    // The listing shows the name uncut, unlike FindID. A missing rating prints as 0, and a NULL
    // name leaves two spaces before the rating.
    EXPECT_EQ(shown, (std::vector<std::string>{"12345678 SMITH, JOHN ALEXANDER THE THIRD 1834",
                                               "22222222 NO RATING ROW 0", "33333333  0"}));
}

} // namespace
