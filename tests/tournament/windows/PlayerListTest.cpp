// The player list window over the fixture tournament: opening from the sections window,
// the columns of a layout, the sorts and show filters, the notices that keep it up to
// date with its selection and scroll, the toolbar, context menu and menus, find, export,
// and the window drawn.
#include "CommandCodes.h"
#include "ENSScrollView.h"
#include "PlayerWindowsFixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QToolBar>

#include <algorithm>

namespace {

class PlayerListTest : public PlayerWindowsTest {};

} // namespace

TEST_F(PlayerListTest, ListingSectionsOpensOneWindowEachOrOneForAll) {
    Fixture();
    PlayerList* open = OpenList({0});
    ASSERT_NE(open, nullptr);
    char title[WindowTitleSize];
    open->GetTitle(title);
    EXPECT_STREQ(title, "Players:Open");
    EXPECT_EQ(open->Count(), 10);
    std::vector<std::string> names = Names(open);
    EXPECT_EQ(names.front(), "Dubois, Renée") << "sorted by name, case ignored";
    EXPECT_EQ(names.back(), "Łukasiewicz, Zofia") << "other letters by their bytes, after the Latin ones";

    PlayerList* both = OpenList({0, 1});
    ASSERT_NE(both, open);
    both->GetTitle(title);
    EXPECT_STREQ(title, "List of Players");
    EXPECT_EQ(both->Count(), 14);

    long before = application->ActiveDocCount();
    SelectLines({0, 1});
    Choose(10307);
    EXPECT_EQ(application->ActiveDocCount(), before + 2) << "one window per section";

    SelectLines({});
    alerts.ExpectAlert();
    ListPlayers(*tournament, TRUE, nullptr);
    EXPECT_EQ(alerts.Last(), SelectSectionsText);
}

TEST_F(PlayerListTest, RendersThePlayerList) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    ChooseRows(list, {2, 3});
    list->ResetFrame(EFRAME{0, 0, 640, 300});
    list->InvalidateAll();
    QApplication::processEvents();
    auto* window = static_cast<QMdiSubWindow*>(list->PlatformWindow());
    EXPECT_TRUE(window->grab().save(QString::fromStdString(PlayerTestPath("player_list.png"))));
}
