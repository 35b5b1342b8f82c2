// A team event of six teams on four boards driven from the menu: the round paired, a
// match entered board by board in the team match dialog with the result keys, the
// match result, game points and the teams' and members' points following from the
// boards at once, and Undo taking it back;
// the scoresheets of chosen matches printed.
#include "support/CommandOutput.h"
#include "windows/ApplCommandCodes.h"
#include "windows/LastAnswers.h"
#include "windows/GameList.h"
#include "platform/PlatformDialog.h"
#include "platform/PlatformPrinter.h"
#include "windows/TeamScoresheets.h"
#include "tournament/windows/GameListKeys.h"
#include "tournament/windows/TournamentDrive.h"

#include <QDialog>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

class TeamEventDrive : public TournamentDrive {
  protected:
    // A new tournament of one team section of the type, on four boards.
    SectionsWindow* TeamTournament(short type) {
        SectionsWindow* t = NewTournament("Team Open", {{"Teams", "TEAM"}});
        if (!t) return nullptr;
        SECTION s = Line(t, 0);
        s.sectionType = type;
        s.maxBoards = 4;
        t->PutSection(t->SectionLines().GetItemInfo(0), &s);
        return t;
    }
    short Team(Tournament* t, const char* name, short section, short rating, int members = 4) {
        short team = AddPlayer(t, name, section, rating);
        INDIVIDUAL record = Player(t, team);
        record.base.type = KindTeam;
        std::vector<BOARDORDER> order;
        for (int i = 0; i < members; ++i) {
            std::string member = std::string(name) + " " + std::to_string(i + 1);
            short m = AddPlayer(t, member.c_str(), RosterOnlyMember, static_cast<short>(rating - 20 * i));
            order.push_back(BOARDORDER{m, i});
        }
        t->RosterPut(&record, order.data(), members);
        t->PutIndividual(team, &record, PutsInformation);
        return team;
    }
    // Teams "Club A", "Club B"... of falling ratings in the section of the first line.
    std::vector<short> Clubs(SectionsWindow* t, int count) {
        SECTION s = Line(t, 0);
        std::vector<short> teams;
        for (int i = 0; i < count; i++)
            teams.push_back(Team(t, ("Club " + std::string(1, static_cast<char>('A' + i))).c_str(), s.id,
                                 static_cast<short>(2000 - 60 * i)));
        return teams;
    }
};

// The application started with its printers printing to a PDF file.
class TeamSheetDrive : public TeamEventDrive {
  protected:
    void SetUp() override {
        pdf = folder.File("sheets.pdf");
        PrintToPdf(pdf.c_str());
        TeamEventDrive::SetUp();
    }
    void TearDown() override {
        TeamEventDrive::TearDown();
        PrintToPdf(nullptr);
    }
    std::string pdf;
};

long Occurrences(const std::string& text, const std::string& part) {
    long n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The pages a test printed, from the PDF file printing goes to.
class PdfPrinting {
  public:
    explicit PdfPrinting(std::string file) : path(std::move(file)) {}
    // The text of the pages printed since the last call, laid out as on paper with
    // each run of blanks made one.
    std::string Take() {
        std::string text = CommandOutput("pdftotext -layout " + path + " -");
        std::remove(path.c_str());
        std::string out;
        for (char c : text)
            if (c != ' ' || out.empty() || out.back() != ' ') out += c;
        return out;
    }
    long Pages() { return Occurrences(CommandOutput("pdftotext " + path + " -"), "\f"); }

  private:
    std::string path;
};

} // namespace

TEST_F(TeamEventDrive, SixTeamsOnFourBoards) {
    SectionsWindow* t = TeamTournament(SectionTeamVTeam);
    ASSERT_NE(t, nullptr);
    std::vector<short> teams = Clubs(t, 6);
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
    PickGameRow(list, 0);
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
    EXPECT_EQ(Player(t, g.white ? g.player1 : g.player2).score, 2) << "the match point at once";
    const int memberPoints[] = {2, 1, 2, 0}; // White's team's boards: won, drawn, won, lost
    for (int k = 0; k < 4; k++) {
        GAME board;
        ASSERT_TRUE(t->GetGame(head.game[k], &board)) << k;
        EXPECT_EQ(board.board, k + 1);
        EXPECT_NE(board.result, ResultNone) << k;
        // The members' own points follow at once, as the board standings will count them.
        INDIVIDUAL white = Player(t, board.white ? board.player1 : board.player2);
        INDIVIDUAL black = Player(t, board.white ? board.player2 : board.player1);
        EXPECT_EQ(white.Game(1), head.game[k]) << k;
        EXPECT_EQ(white.score, memberPoints[k]) << k;
        EXPECT_EQ(black.score, 2 - memberPoints[k]) << k;
    }
    EXPECT_EQ(UndoName(t), "Game Result");
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*t), before) << "the match and its boards taken back";
}

// The boards take the result keys of the game list: the score sheet's 1, = and 0 as W,
// D and L, from the left team's side, whichever team that is: the team with white stands
// on the left, team 2 in one of round 1's two matches.
TEST_F(TeamEventDrive, TheBoardsTakeOneEqualsAndZeroAsTheGameListDoes) {
    SectionsWindow* t = TeamTournament(SectionTeamVTeam);
    ASSERT_NE(t, nullptr);
    Clubs(t, 4);
    GameList* list = PairAndListRoundOne(t, {0});
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    bool team2Left = false;
    for (long row : {0L, 1L}) {
        GAME g;
        ASSERT_TRUE(t->GetGame(list->RowGame(row), &g));
        const bool leftIsTeam2 = !g.white;
        team2Left |= leftIsTeam2;
        SCOPED_TRACE(leftIsTeam2 ? "team 2 on the left" : "team 1 on the left");
        PickGameRow(list, row);
        dialogs.Expect("TeamScoreDialog")
            .ClickRow(12, 0)
            .Key(12, '1')
            .Key(12, '=')
            .Key(12, '0')
            .Key(12, '1')
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ItemText(9), " 2.5");
                EXPECT_EQ(d.ItemText(11), " 1.5");
            })
            .Press(1);
        dialogs.Expect("ResultsDialog").Press(1);
        Choose(10501);
        MATCH head;
        ASSERT_TRUE(t->GetMatchRecord(static_cast<short>(list->RowGame(row) + 1), &head));
        const int leftTeamPoints[] = {2, 1, 0, 2}; // won, drawn, lost, won
        for (int k = 0; k < 4; k++) {
            GAME board;
            ASSERT_TRUE(t->GetGame(head.game[k], &board)) << k;
            // A board's player 1 plays for team 1.
            short leftTeamMember = leftIsTeam2 ? board.player2 : board.player1;
            EXPECT_EQ(Player(t, leftTeamMember).score, leftTeamPoints[k]) << "board " << k + 1;
        }
        ASSERT_TRUE(t->GetGame(list->RowGame(row), &g));
        EXPECT_EQ(g.result, leftIsTeam2 ? ResultLoss : ResultWin) << "the left team won the match";
    }
    EXPECT_TRUE(team2Left) << "no match of the round has team 2 on the left";
}

// Undo and redo of a match's result leave the teams' and the members' points as a fresh
// Update Scores makes them.
TEST_F(TeamEventDrive, UndoAndRedoOfAMatchLeaveTheScoresAsUpdateScoresMakesThem) {
    SectionsWindow* t = TeamTournament(SectionTeamVTeam);
    ASSERT_NE(t, nullptr);
    Clubs(t, 4);
    GameList* list = PairAndListRoundOne(t, {0});
    ASSERT_NE(list, nullptr);
    auto scores = [&] {
        std::vector<int> out;
        for (long n = 0; n < t->PlayerCount(); n++)
            out.push_back(Player(t, static_cast<short>(n)).score);
        return out;
    };
    auto updated = [&] {
        Choose(CmdUpdateScores);
        return scores();
    };
    std::vector<int> before = scores();
    // Either match: the first entered over the boards, the second a result typed at once.
    PickGameRow(list, 0);
    dialogs.Expect("TeamScoreDialog")
        .ClickRow(12, 0)
        .Key(12, 'w')
        .Key(12, 'd')
        .Key(12, 'w')
        .Key(12, 'l')
        .Press(1);
    dialogs.Expect("ResultsDialog").Press(1);
    Choose(10501);
    PickGameRow(list, 1);
    TypeGameKey(list, 'l');
    for (int match = 0; match < 2; match++) {
        SCOPED_TRACE(match);
        std::vector<int> entered = scores();
        ASSERT_EQ(entered, updated());
        application->StandardAction(CmdUndo);
        application->ApplLoopTask();
        std::vector<int> undone = scores();
        EXPECT_NE(undone, entered) << "the match's points went back";
        EXPECT_EQ(undone, updated()) << "undone";
        application->StandardAction(CmdRedo);
        EXPECT_EQ(scores(), entered) << "redone";
        EXPECT_EQ(scores(), updated()) << "redone";
        application->StandardAction(CmdUndo);
    }
    EXPECT_EQ(scores(), before);
    EXPECT_EQ(scores(), updated());
}

// The result dialog that opened the boards at once, left with Cancel or Escape, leaves
// the match scored as its boards say, its score shown beside them.
TEST_F(TeamEventDrive, LeavingTheResultDialogAfterTheBoardsKeepsTheMatchScoredFromThem) {
    SectionsWindow* t = TeamTournament(SectionTeamVTeam);
    ASSERT_NE(t, nullptr);
    Clubs(t, 4);
    GameList* list = PairAndListRoundOne(t, {0});
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    for (long row : {0L, 1L}) {
        SCOPED_TRACE(row);
        PickGameRow(list, row);
        dialogs.Expect("TeamScoreDialog")
            .ClickRow(12, 0)
            .Key(12, 'w')
            .Key(12, 'd')
            .Key(12, 'l')
            .Key(12, 'w')
            .Press(1);
        ScriptedDialogs::Script& results = dialogs.Expect("ResultsDialog");
        if (row == 0)
            results.Press(2);
        else
            results.Escape();
        Choose(10501);
        GAME match;
        ASSERT_TRUE(t->GetGame(list->RowGame(row), &match));
        EXPECT_EQ(match.result, match.white ? ResultWin : ResultLoss) << "2.5 - 1.5 on the boards";
        EXPECT_EQ(Player(t, match.white ? match.player1 : match.player2).score, 2) << "the match point";
        application->ApplLoopTask();
        char white[256];
        CELLFORMAT f{};
        list->Content(row, 2, white, f);
        EXPECT_STREQ(white, "1.0");
    }
}

TEST_F(TeamSheetDrive, ScoresheetsPrintTheChosenMatchesWithTheirBoardsAndWeights) {
    SectionsWindow* t = TeamTournament(SectionWeightedTeam);
    ASSERT_NE(t, nullptr);
    TOURNEYBASEINFO info = t->BaseInfo();
    const uint8_t weights[] = {3, 2, 1, 1};
    std::copy(std::begin(weights), std::end(weights), info.boardWeights);
    t->SetBaseInfo(info);
    Clubs(t, 4);
    GameList* list = PairAndListRoundOne(t, {0});
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    // The rows drawn, as the window draws them.
    for (long row = 0; row < 2; row++) {
        char cell[256];
        CELLFORMAT f{};
        list->Content(row, 0, cell, f);
    }
    list->SetMenusChanged(TRUE);
    application->RefreshMenus();
    EXPECT_TRUE(Enabled(10215)) << "the window has shown a team match";

    // The first match gets its board games from the team match dialog; the second has
    // none, so its sheet takes the rosters.
    PickGameRow(list, 0);
    dialogs.Expect("TeamScoreDialog")
        .ClickRow(12, 0)
        .Key(12, 'w')
        .Key(12, 'd')
        .Key(12, 'w')
        .Key(12, 'l')
        .Press(1);
    dialogs.Expect("ResultsDialog").Press(1);
    Choose(10501);
    GAME first, second;
    ASSERT_TRUE(t->GetGame(list->RowGame(0), &first));
    ASSERT_TRUE(t->GetGame(list->RowGame(1), &second));
    MATCH boards;
    ASSERT_TRUE(t->GetMatchRecord(static_cast<short>(list->RowGame(0) + 1), &boards));
    ASSERT_GE(boards.game[0], 0) << "board games made";
    auto left = [&](const GAME& m) { return Player(t, m.white ? m.player1 : m.player2); };
    auto right = [&](const GAME& m) { return Player(t, m.white ? m.player2 : m.player1); };

    PdfPrinting printed(pdf);
    struct CASE {
        std::vector<long> rows; // chosen before the command
        LOGICAL names;          // the names box as left
        long pages;
    } cases[] = {{{1}, TRUE, 1}, {{}, FALSE, 2}, {{0}, TRUE, 1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rows.empty() ? -1 : c.rows[0]);
        list->SelectAll(FALSE);
        for (long row : c.rows)
            list->SelectItem(row, TRUE);
        list->SetMenusChanged(TRUE);
        LOGICAL all = c.rows.empty() ? TRUE : FALSE;
        dialogs.Expect("TeamSheetDialog")
            .Then([&](EDialog& d) {
                EXPECT_EQ(d.ButtonRead(3), all) << "all matches preset without a selection";
                if (d.ButtonRead(4) != c.names) d.ButtonSet(4, c.names);
            })
            .Press(1);
        Choose(10215);
        EXPECT_EQ(LastAnswers().fillMemberNames, c.names) << "remembered";
        EXPECT_EQ(printed.Pages(), c.pages);
        std::string text = printed.Take();
        EXPECT_EQ(Occurrences(text, "Team Open"), c.pages) << "the title heads every page";
        EXPECT_EQ(Occurrences(text, "Captain's Signature"), 2 * c.pages);
        EXPECT_EQ(Occurrences(text, "3.0 1.5 0.0"), 2 * c.pages) << "board 1 weighs 3, twice a line";
        EXPECT_EQ(Occurrences(text, "2.0 1.0 0.0"), 2 * c.pages);
        EXPECT_EQ(Occurrences(text, "1.0 0.5 0.0"), 4 * c.pages);
        EXPECT_EQ(Occurrences(text, std::string(27, '_')), (c.names ? 2 : 10) * c.pages)
            << "the signature lines, and with names off every player line";
        if (!c.names) {
            EXPECT_EQ(text.find("Club A 1"), std::string::npos);
            continue;
        }
        const GAME& m = c.rows[0] == 0 ? first : second;
        char heading[64];
        std::snprintf(heading, sizeof heading, "Round 1, Board %d, Section Teams", m.board);
        EXPECT_NE(text.find(heading), std::string::npos) << text;
        for (long k = 0; k < 4; ++k) {
            // Roster member k of each team, White's team on the left.
            std::string line = std::to_string(k + 1) + ". " + left(m).base.name + " " + std::to_string(k + 1);
            size_t at = text.find(line);
            ASSERT_NE(at, std::string::npos) << line << "\n" << text;
            std::string rest = text.substr(at, text.find('\n', at) - at);
            EXPECT_NE(rest.find(std::string(right(m).base.name) + " " + std::to_string(k + 1)),
                      std::string::npos)
                << rest;
        }
    }

    // Cancelled: nothing printed.
    list->SelectAll(FALSE);
    dialogs.Expect("TeamSheetDialog").Press(2);
    Choose(10215);
    EXPECT_EQ(printed.Take(), "");
    EXPECT_FALSE(PrintTeamScoresheet(*t, NoRecord));
}

TEST_F(TeamEventDrive, TeamStandingsOfATeamSectionNamesTheMenuItemThatGivesTeamPlacements) {
    SectionsWindow* t = TeamTournament(SectionTeamVTeam);
    ASSERT_NE(t, nullptr);
    Select(t, {0});
    alerts.ExpectAlert();
    Choose(10211);
    std::string prizes = MenuText(10210);
    ASSERT_FALSE(prizes.empty());
    EXPECT_NE(alerts.Last().find("Reports > " + prizes), std::string::npos) << alerts.Last();
}

TEST_F(TeamEventDrive, QuickEntryTakesTheBoardShownChosenAfterTheBoardsAreSetAgain) {
    SectionsWindow* t = TeamTournament(SectionTeamVTeam);
    ASSERT_NE(t, nullptr);
    SECTION s = Line(t, 0);
    Team(t, "Club A", s.id, 2000);
    Team(t, "Club B", s.id, 1940, 3);
    GameList* list = PairAndListRoundOne(t, {0});
    ASSERT_NE(list, nullptr);
    short match = list->RowGame(0);

    // Board 4 has a player of one team only: its bye result is kept when its result
    // dialog is cancelled; then the boards are set again and board 1 drawn by its key.
    PickGameRow(list, 0);
    dialogs.Expect("TeamScoreDialog")
        .ClickRow(12, 3)
        .Key(12, 'd')
        .Press(7)
        .ClickRow(12, 0)
        .Key(12, 'd')
        .Press(1);
    dialogs.Expect("ResultsDialog").Press(2);
    dialogs.Expect("ResultsDialog").Press(1);
    Choose(10501);
    MATCH boards;
    ASSERT_TRUE(t->GetMatchRecord(static_cast<short>(match + 1), &boards));
    GAME first;
    ASSERT_TRUE(t->GetGame(boards.game[0], &first));
    EXPECT_EQ(first.result, ResultDraw);
}
