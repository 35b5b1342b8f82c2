// A team event of six teams on four boards driven from the menu: the round paired, a
// match entered board by board in the team match dialog with the result keys, the
// match result and game points following from the boards, and Undo taking it back.
#include "GameList.h"
#include "SpecificDialog.h"
#include "TournamentDrive.h"

#include <QDialog>
#include <QDir>

#include <string>
#include <vector>

namespace {

class TeamEventDrive : public TournamentDrive {
  protected:
    short Team(Tournament* t, const char* name, short section, short rating) {
        short team = AddPlayer(t, name, section, rating);
        INDIVIDUAL record = Player(t, team);
        record.base.type = KindTeam;
        std::vector<BOARDORDER> order;
        for (int i = 0; i < 4; ++i) {
            std::string member = std::string(name) + " " + std::to_string(i + 1);
            short m = AddPlayer(t, member.c_str(), RosterOnlyMember, static_cast<short>(rating - 20 * i));
            order.push_back(BOARDORDER{m, i});
        }
        t->RosterPut(&record, order.data(), 4);
        t->PutIndividual(team, &record, PutsInformation);
        return team;
    }
};

} // namespace

TEST_F(TeamEventDrive, SixTeamsOnFourBoards) {
    SectionsWindow* t = NewTournament("Team Open", {{"Teams", "TEAM"}});
    ASSERT_NE(t, nullptr);
    SECTION s = Line(t, 0);
    s.sectionType = SectionTeamVTeam;
    s.maxBoards = 4;
    t->PutSection(t->SectionLines().GetItemInfo(0), &s);
    std::vector<short> teams;
    for (int i = 0; i < 6; i++)
        teams.push_back(Team(t, ("Club " + std::string(1, static_cast<char>('A' + i))).c_str(), s.id,
                             static_cast<short>(2000 - 60 * i)));
    Select(t, {0});
    dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
    Choose(10301);
    for (short team : teams)
        EXPECT_GE(Player(t, team).Game(1), 0);

    Choose(10309);
    GameList* list = CurrentGameList;
    ASSERT_NE(list, nullptr);
    application->ApplLoopTask();
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    ASSERT_EQ(rows, 3) << "three matches";
    short match = list->RowGame(0);
    GAME g;
    ASSERT_TRUE(t->GetGame(match, &g));
    ASSERT_TRUE(g.style & GameStyleTeamMatch);
    std::string before = Records(*t);

    // The result dialog opens the boards at once for a match without a result; the left
    // team (White's) wins boards 1 and 3, draws 2 and loses 4: 2.5 - 1.5.
    list->SelectAll(FALSE);
    list->SelectItem(0, TRUE);
    list->ChangeFocus(0, 0, FALSE);
    list->SetMenusChanged(TRUE);
    dialogs.Expect("TeamScoreDialog")
        .ClickRow(12, 0)
        .Key(12, 'w')
        .Key(12, 'd')
        .Key(12, 'w')
        .Key(12, 'l')
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(9), " 2.5");
            EXPECT_EQ(d.ItemText(11), " 1.5");
            QDialog* dialog = DialogWidget(d.Window());
            dialog->adjustSize();
            QDir().mkpath(QString::fromStdString(BuildPath("dialog-pngs")));
            EXPECT_TRUE(dialog->grab().save(
                QString::fromStdString(BuildPath("dialog-pngs/TeamScoreDialog-shown.png"))));
        })
        .Press(1);
    dialogs.Expect("ResultsDialog").Then([](EDialog& d) { EXPECT_TRUE(d.ButtonRead(4)); }).Press(1);
    Choose(10501);
    ASSERT_TRUE(t->GetGame(match, &g));
    EXPECT_EQ(g.result, g.white ? ResultWin : ResultLoss) << "White's team won the match";
    MATCH head;
    ASSERT_TRUE(t->GetMatchRecord(static_cast<short>(match + 1), &head));
    EXPECT_EQ(head.games, 4);
    int whitePoints = g.white ? head.points1 : head.points2;
    int blackPoints = g.white ? head.points2 : head.points1;
    EXPECT_EQ(whitePoints, 5);
    EXPECT_EQ(blackPoints, 3);
    for (int k = 0; k < 4; k++) {
        GAME board;
        ASSERT_TRUE(t->GetGame(head.game[k], &board)) << k;
        EXPECT_EQ(board.board, k + 1);
        EXPECT_NE(board.result, ResultNone) << k;
    }
    EXPECT_EQ(UndoName(t), "Game Result");
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*t), before) << "the match and its boards taken back";
}
