// The supplement pick list in its dialog: positioned by the ID or name given, type-ahead
// in either order, the order kept for the next pick, a key above every entry, and the
// similar-names list when nobody resembles the name.
#include "tournament/reports/SupplementFiles.h"
#include "documents/EList.h"
#include "model/Settings.h"
#include "reports/DBFSupplement.h"
#include "windows/SupplementPickList.h"

#include "tournament/windows/TournamentDrive.h"
#include "windows/LastAnswers.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

const std::vector<MEMBERROW> PickMembers = {
    {"30000003", "SMITH, JOHN", "20991231", "NY", "1500"},
    {"10000001", "ADAMS, MARY", "20270131", "CA", "2100"},
    {"20000002", "SMALL, ANN", "20280101", "NY", "1800"},
    {"40000004", "ZUBER, KARL", "20280101", "TX", "1700"},
    {"25000005", "SMITHERS, BO", "20280101", "NY", "1650"},
};

// A run of the application, whose remembered order starts afresh, with the test's own
// supplement in place of the run's, which is given back. The supplement keeps its lists
// in the application's memory: it goes before the application.
class SupplementPickListTest : public TournamentDrive {
  protected:
    void SetUp() override {
        TournamentDrive::SetUp();
        members.Write(SupplementFileName, SupplementBytes(PickMembers));
        runSupplement = theSupplement;
        supplement = std::make_unique<DBFSupplement>(members.Path().c_str());
        theSupplement = supplement.get();
        std::memset(&player, 0, sizeof player);
    }
    void TearDown() override {
        theSupplement = runSupplement;
        supplement.reset();
        TournamentDrive::TearDown();
    }

    static void Render(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || !d->isVisible()) continue;
            EXPECT_TRUE(
                d->grab().save(QString::fromStdString(std::string(ZELVO_TEST_RESOURCES) + "/../" + name)));
        }
    }

    decltype(theSupplement) runSupplement = nullptr;
    TempFolder members;
    std::unique_ptr<DBFSupplement> supplement;
    PLAYERBASEINFO player;
};

TEST_F(SupplementPickListTest, OpenedByAnIDNotListedItStandsOnTheNextHigher) {
    dialogs.Expect("USCFPickDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ListBoxRead(4), 4) << "25000005 follows 21000000"; })
        .Press(1);
    ASSERT_TRUE(QuickRateSuppSelect(&player, RateSuppByID, "", "21000000"));
    EXPECT_STREQ(player.memberId, "25000005");
    EXPECT_EQ(LastAnswers().supplementOrder, RateSuppByID);
    // Order 2 opens in the order last accepted.
    dialogs.Expect("USCFPickDialog").Then([](EDialog& d) { EXPECT_EQ(d.ListBoxRead(4), 1); }).Press(1);
    ASSERT_TRUE(QuickRateSuppSelect(&player, RateSuppLastOrder, "SMITH", ""));
    EXPECT_STREQ(player.memberId, "10000001");
}

TEST_F(SupplementPickListTest, TypeAheadSearchesTheOrderShown) {
    struct Case {
        RATESUPPSORT order;
        const char* typed;
        const char* shown;
        const char* picked;
    };
    const Case cases[] = {
        {RateSuppByName, "smi", "SMI", "30000003"},
        {RateSuppByName, "smith,", "SMITH,", "30000003"},
        {RateSuppByName, "smithe", "SMITHE", "25000005"},
        {RateSuppByName, "zzz", "ZZZ", "40000004"}, // above every name: the last row
        {RateSuppByID, "2", "2", "20000002"},
        {RateSuppByID, "99", "99", "40000004"},
    };
    for (const Case& c : cases) {
        dialogs.Expect("USCFPickDialog")
            .TypeAhead(4, c.typed)
            .Then([&](EDialog& d) {
                EXPECT_EQ(d.ItemText(3), c.shown) << c.typed;
                if (std::strcmp(c.typed, "smi") == 0) Render("USCFPickDialog.png");
            })
            .Press(1);
        ASSERT_TRUE(QuickRateSuppSelect(&player, c.order, "", ""));
        EXPECT_STREQ(player.memberId, c.picked) << c.typed;
    }
}

TEST_F(SupplementPickListTest, OrderButtonsSwitchTheListAndCancelPicksNothing) {
    dialogs.Expect("USCFPickDialog")
        .Press(6)
        .Then([](EDialog& d) { EXPECT_EQ(d.ListBoxRead(4), 2); })
        .Press(2);
    EXPECT_FALSE(QuickRateSuppSelect(&player, RateSuppByName, "ZUBER", "20000002"));
    EXPECT_EQ(player.memberId[0], 0);
    EXPECT_EQ(LastAnswers().supplementOrder, RateSuppByName);
}

// A similar-names request that nobody meets leaves no row chosen: nothing is picked.
TEST_F(SupplementPickListTest, EmptySimilarNamesListPicksNothing) {
    ASSERT_TRUE(supplement->Setup(FALSE));
    SupplementSelectList list(*supplement, "", "", 3);
    list.SwitchIndex(RateSuppByName);
    list.ShowProximity("QWERTY, XYZZY", nullptr);
    EXPECT_EQ(list.Rows(), 0);
    PLAYERBASEINFO before = player;
    EXPECT_FALSE(list.GetPlayerInfo(&player));
    EXPECT_EQ(std::memcmp(&before, &player, sizeof player), 0);
    list.ShowProximity("SMITH, JON", nullptr);
    ASSERT_GT(list.Rows(), 0);
    ASSERT_TRUE(list.GetPlayerInfo(&player));
    EXPECT_STREQ(player.memberId, "30000003");
}

} // namespace
