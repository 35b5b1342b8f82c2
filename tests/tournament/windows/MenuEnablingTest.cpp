// The application's base state of the menus, which every tournament window starts
// from: each command follows whether there is a tournament (T), whether its sections
// window lists a section (N) and whether one is selected (S), and stays disabled while
// its handler is not built. Each window kind's own items are tested with its window.
#include "tournament/windows/PlayerWindowsFixture.h"

#include "platform/PlatformApplication.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

enum CONDITION { On, Off, T, S, N };

struct BASESTATE {
    std::vector<long> codes;
    CONDITION condition;
};

// The codes the sections window leaves as the base state set them.
const BASESTATE BaseStates[] = {
    {{10101, 10102, 10103, 10313, 10315, 10318, 10319, 10320}, T},
    {{10301, 10302, 10303, 10304, 10305, 10306, 10307, 10308, 10309, 10310, 10311, 10312, 10314, 10316,
      10317},
     S},
    {{10208, 10209, 10211, 10210, 10212, 10213, 10219}, S},
    {{10401}, N},
    {{10601, 10603, 10602, 10203, 10111, 10202, 10802, 10801, 10902, 10901, 11001}, On},
    {{10809, 10035, 10040, 10207, 10206, 10215, 10214, 10220, 10501, 10502, 10503, 10504, 10505,
      10506, 10507, 10508, 10509, 10510, 10511, 10512, 10403, 10404, 10406, 10407, 10408, 10409,
      10402, 10410, 10411, 10420, 10405, 10412, 10417, 10418, 10604, 10605, 10607, 10606, 10701,
      10803, 10804, 10807, 10811, 10812, 10813, 10814, 10903, 10905, 11006, 11005, 11011, 11012},
     Off},
    // Close Player Lists, Close Game Lists and Close Report Windows: no such window is open.
    {{11101, 11102, 11103}, Off},
};

struct SITUATION {
    const char* name;
    bool tournament;
    std::vector<const char*> sections;
    std::vector<long> selected;
};

class MenuEnablingTest : public PlayerWindowsTest {
  protected:
    static QAction* Item(long code) {
        auto* frame = static_cast<QMainWindow*>(FrameDocumentArea()->window());
        for (QAction* action : frame->menuBar()->findChildren<QAction*>())
            if (!action->isSeparator() && action->property("tag").toLongLong() == code) return action;
        return nullptr;
    }

    // Checks every code of the base state against the conditions of the situation.
    void ExpectBaseState(bool t, bool n, bool s, const char* situation) {
        application->RefreshMenus();
        for (const BASESTATE& state : BaseStates)
            for (long code : state.codes) {
                bool wanted = state.condition == On  ? true
                              : state.condition == T ? t
                              : state.condition == S ? s
                              : state.condition == N ? n
                                                     : false;
                wanted = wanted && PairingsAppl::CommandBuilt(code);
                // Some commands are reached without a menu item (10202 by its dialog).
                if (!Item(code)) continue;
                EXPECT_EQ(Item(code)->isEnabled(), wanted) << situation << ": command " << code;
            }
    }
};

TEST_F(MenuEnablingTest, EveryCommandFollowsTheTournamentItsSectionsAndTheSelection) {
    const SITUATION situations[] = {
        {"no document", false, {}, {}},
        {"a tournament without sections", true, {}, {}},
        {"sections listed, none selected", true, {"Open", "Reserve"}, {}},
        {"a section selected", true, {"Open", "Reserve"}, {1}},
        {"both sections selected", true, {"Open", "Reserve"}, {0, 1}},
    };
    for (const SITUATION& situation : situations) {
        while (EDocument* document = application->FirstDoc())
            document->DoGoAway();
        if (situation.tournament) {
            tournament = NewTournament(situation.sections);
            ASSERT_NE(tournament, nullptr);
            tournament->SetModifiedFlag(FALSE);
            SelectLines(situation.selected);
        }
        ExpectBaseState(situation.tournament, !situation.sections.empty(), !situation.selected.empty(),
                        situation.name);
    }
}

} // namespace
