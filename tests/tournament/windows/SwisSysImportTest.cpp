// SwisSys tournament files converted from the Pairings menu into a new section of the
// current tournament: every field of the player and game records, the section's
// options, one undo operation undone and redone to the same bytes, the next round paired
// and the standings printed; damaged files told and refused with nothing changed.
#include "support/SwisSysFiles.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/ApplCommandCodes.h"
#include "windows/ZelvoReport.h"
#include "pairing/PrizeOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

namespace {

constexpr long FirstRecord = 0; // the tournament of the tests has no players before

// Four players over three rounds. Adams beat Baker in round 1 and drew with Cole in
// round 2 (as Black); Baker's round 2 is a half-point bye, Cole's round 1 a full-point
// bye; in round 3 Adams won by forfeit against Dunn and Baker drew with Cole. Dunn did
// not play rounds 1 and 2, Cole withdrew after round 3.
SwisSysTournament Spring() {
    SwisSysTournament file;
    file.shift = 3;
    file.skipped = 2;
    file.flag = 1;
    file.firstBoard = 7;
    file.title = "Spring Open";
    SwisSysPlayer adams;
    adams.name = "Adams, Ann";
    adams.rating = 1800;
    adams.id = "12345678";
    adams.points = 5;
    adams.club = "KNGT";
    adams.team = "ROOK";
    adams.flag = 'N';
    adams.state = "CA";
    adams.group = "A1";
    adams.expiry = "12/31/2026";
    adams.rounds = {{2, 1, 'W'}, {3, 0, 'D'}, {4, 1, 'X'}};
    SwisSysPlayer baker;
    baker.name = "Baker, Bo";
    baker.rating = 65536 + 1450;
    baker.flag = 'C';
    baker.expiry = "12/31/26";
    baker.state = "NY";
    baker.rounds = {{1, 0, 'L'}, {0, 0, 'H'}, {3, 1, 'D'}};
    SwisSysPlayer cole;
    cole.name = "Cole, Cy";
    cole.rating = 0;
    cole.withdrawn = 'W';
    cole.expiry = "12/31/2099";
    cole.points = 3;
    cole.rounds = {{0, 0, 'B'}, {1, 1, 'D'}, {2, 0, 'D'}};
    SwisSysPlayer dunn;
    dunn.name = "Dunn, Di";
    dunn.rating = 1500;
    dunn.expiry = "0627";
    dunn.rounds = {{0, 0, 'U'}, {0, 0, 'U'}, {1, 0, 'F'}};
    file.entries = {adams, baker, cole, dunn};
    return file;
}

class SwisSysImportTest : public TournamentDrive {
  protected:
    SectionsWindow* Event() {
        t = NewTournament("Summer Festival", {{"Open", "OPEN"}});
        return t;
    }
    void Import(const std::string& bytes) {
        panels.Choose(folder.Write("spring.trn", bytes));
        Choose(CmdImportSwisSys);
    }
    // A sound file imported: what the command says at its end.
    std::string Convert(const std::string& bytes) {
        alerts.ExpectAlert();
        Import(bytes);
        return alerts.Last();
    }
    GAME Game(short player, long round) {
        GAME g{};
        EXPECT_TRUE(t->GetGame(Player(t, player).Game(round), &g)) << player << " round " << round;
        return g;
    }

    SectionsWindow* t = nullptr;
};

TEST_F(SwisSysImportTest, EveryFieldOfTheFileReachesItsRecord) {
    ASSERT_NE(Event(), nullptr);
    std::string said = Convert(Spring().Bytes());
    const ScriptedFilePanels::Request& asked = panels.Requests().back();
    EXPECT_EQ(asked.prompt, "SwisSys File to Convert");
    EXPECT_EQ(asked.types, std::vector<std::string>{"SwisSys Tournament Files"});
    EXPECT_EQ(UndoName(t), "Conversion");

    ASSERT_EQ(t->SectionLines().Count(), 2);
    SECTION s = Line(t, 1);
    EXPECT_STREQ(s.title, "Spring Open");
    char abbreviation[10];
    EXPECT_STREQ(s.GetAbbrev(abbreviation), ("Section " + std::to_string(s.id)).c_str());
    EXPECT_EQ(said, "SwisSys section \"Spring Open\" added as Section " + std::to_string(s.id) +
                        ": 4 players, 3 rounds.");
    EXPECT_EQ(s.roundsPaired, 3);
    EXPECT_EQ(s.finalRound, 0);
    EXPECT_EQ(s.colorSwitcher, 0);
    EXPECT_EQ(s.firstBoard, 7);
    EXPECT_EQ(s.pairingStyle, StyleSwiss);
    EXPECT_EQ(s.sectionType, SectionIndividual);
    EXPECT_EQ(s.teammatePrefs, -999);
    EXPECT_EQ(s.minBoards, 2);
    EXPECT_EQ(s.maxBoards, 4);
    EXPECT_EQ(s.ratingFlags, 0x10);
    EXPECT_EQ(s.equalizeLimit, 200);
    EXPECT_EQ(s.alternateLimit, 80);
    EXPECT_EQ(s.gamesPerMatch, 0);
    EXPECT_EQ(s.avoidClubMates, 0);
    EXPECT_EQ(s.ratingPriority, 0);
    EXPECT_EQ(s.boardSkips, 1);
    EXPECT_EQ(s.importTag, 0);

    ASSERT_EQ(t->PlayerCount(), 4);
    INDIVIDUAL adams = Player(t, 0), baker = Player(t, 1), cole = Player(t, 2), dunn = Player(t, 3);
    EXPECT_STREQ(adams.base.name, "Adams, Ann");
    EXPECT_STREQ(adams.base.memberId, "12345678");
    EXPECT_STREQ(adams.base.club, "KNGT");
    EXPECT_STREQ(adams.base.team, "ROOK");
    EXPECT_EQ(std::string(adams.base.state, 2), "CA");
    EXPECT_EQ(std::string(adams.base.prizeGroup, 2), "A1");
    EXPECT_EQ(adams.base.pairingFlags, 1);
    EXPECT_EQ(adams.base.type, KindMale);
    EXPECT_EQ(RatingCodeOut(adams.base.mainRating), 1800);
    EXPECT_EQ(RatingCodeOut(adams.base.localRating), Unrated);
    EXPECT_EQ(RatingCodeOut(adams.base.deviation), Unrated);
    EXPECT_EQ(baker.base.type, KindComputer);
    EXPECT_EQ(RatingCodeOut(baker.base.mainRating), Unrated);
    EXPECT_EQ(RatingCodeOut(baker.base.localRating), 1450);
    EXPECT_EQ(RatingCodeOut(cole.base.mainRating), Unrated) << "0 is unrated";
    EXPECT_STREQ(adams.base.expiry, "1226");
    EXPECT_STREQ(baker.base.expiry, "1226");
    EXPECT_STREQ(cole.base.expiry, "9999");
    EXPECT_STREQ(dunn.base.expiry, "0627");
    for (short n = 0; n < 4; ++n) {
        INDIVIDUAL p = Player(t, n);
        EXPECT_EQ(p.recordNumber, n);
        EXPECT_EQ(p.section, s.id);
        EXPECT_EQ(p.pairingNumber, n + 1);
        EXPECT_EQ(p.teamLink, NoRecord);
        EXPECT_EQ(p.reentry, NoRecord);
        EXPECT_EQ(p.feeNotPaid, 0);
        EXPECT_EQ(p.status, n == 2 ? 1 : 0) << "only Cole withdrew";
        for (long r = 4; r <= MaxRounds; ++r)
            EXPECT_EQ(p.Game(r), NoRecord);
    }
    EXPECT_EQ(Player(t, 2).score, 3) << "the points as the file gives them";

    // Both sides of a pairing have a game record of their own, naming the other.
    GAME won = Game(0, 1), lost = Game(1, 1);
    EXPECT_NE(adams.Game(1), baker.Game(1));
    EXPECT_EQ(won.player1, FirstRecord);
    EXPECT_EQ(won.player2, FirstRecord + 1);
    EXPECT_EQ(lost.player1, FirstRecord + 1);
    EXPECT_EQ(lost.player2, FirstRecord);
    EXPECT_EQ(won.round1, 1);
    EXPECT_EQ(won.round2, 1);
    EXPECT_EQ(won.board, 1);
    EXPECT_EQ(won.result, ResultWin);
    EXPECT_EQ(lost.result, ResultLoss);
    EXPECT_EQ(won.white, 1);
    EXPECT_EQ(won.split, 255);
    EXPECT_EQ(lost.white, 0);
    EXPECT_EQ(lost.split, 1);
    EXPECT_EQ(won.style, 0);
    EXPECT_EQ(won.flags, 0);
    GAME drawnAsBlack = Game(0, 2), drawnAsWhite = Game(2, 2);
    EXPECT_EQ(drawnAsBlack.player2, 2);
    EXPECT_EQ(drawnAsBlack.result, ResultDraw);
    EXPECT_EQ(drawnAsBlack.white, 0);
    EXPECT_EQ(drawnAsWhite.player2, 0);
    EXPECT_EQ(drawnAsWhite.white, 1);
    EXPECT_EQ(drawnAsWhite.round1, 2);
    GAME forfeitWon = Game(0, 3), forfeitLost = Game(3, 3);
    EXPECT_EQ(forfeitWon.result, ResultForfeitWin);
    EXPECT_EQ(forfeitLost.result, ResultForfeitLoss);
    EXPECT_EQ(forfeitLost.player2, 0);
    // Byes: no opponent, White, no split; H a half point, B a whole one.
    GAME half = Game(1, 2), full = Game(2, 1);
    EXPECT_EQ(half.player2, NoRecord);
    EXPECT_EQ(half.result, ResultDraw);
    EXPECT_EQ(half.white, 1);
    EXPECT_EQ(half.split, 0);
    EXPECT_EQ(full.player2, NoRecord);
    EXPECT_EQ(full.result, ResultWin);
    // U leaves the round's slot empty.
    EXPECT_EQ(dunn.Game(1), NoRecord);
    EXPECT_EQ(dunn.Game(2), NoRecord);
    EXPECT_EQ(t->GameCount(), 10);
}

// Into a tournament whose first section already holds players: the new players are
// numbered after them, and every opponent of the new section is one of its own players,
// the one the file names, never a player of the other section.
// Control characters and direction overrides in the file's texts do not reach the
// section or its players, and the command says how many texts lost them.
TEST_F(SwisSysImportTest, ControlCharactersAreTakenOutAndCounted) {
    ASSERT_NE(Event(), nullptr);
    SwisSysTournament file = Spring();
    file.title = "Spring\x1B Open";
    file.entries[0].name = "Adams,\tAnn";
    file.entries[1].club = "\xE2\x80\xAE"
                           "KNG";
    std::string said = Convert(file.Bytes());
    SECTION s = Line(t, 1);
    EXPECT_STREQ(s.title, "Spring Open");
    EXPECT_STREQ(Player(t, 0).base.name, "Adams, Ann");
    EXPECT_STREQ(Player(t, 1).base.club, "KNG");
    EXPECT_EQ(said, "SwisSys section \"Spring Open\" added as Section " + std::to_string(s.id) +
                        ": 4 players, 3 rounds.\nControl characters were taken out of 3 fields.");
}

TEST_F(SwisSysImportTest, BesideOtherPlayersEachOpponentIsANewPlayerOfTheFile) {
    ASSERT_NE(Event(), nullptr);
    short open = Line(t, 0).id;
    for (const char* name : {"Early, Eve", "Frost, Fay", "Grant, Gus"})
        AddPlayer(t, name, open, 1600);
    ASSERT_EQ(t->PlayerCount(), 3);
    // What the command may say when it is done is another test's concern.
    alerts.AnswerEach([](const std::string&) { return 0; });
    Import(Spring().Bytes());
    EXPECT_EQ(UndoName(t), "Conversion") << alerts.Last();
    ASSERT_EQ(t->PlayerCount(), 7);
    short spring = Line(t, 1).id;
    ASSERT_NE(spring, open);
    std::vector<std::string> pairings;
    for (short n = 3; n < 7; ++n) {
        INDIVIDUAL p = Player(t, n);
        EXPECT_EQ(p.section, spring) << p.base.name;
        std::string line = std::to_string(p.pairingNumber) + " " + p.base.name + ":";
        for (long r = 1; r <= 3; ++r) {
            GAME g{};
            if (!t->GetGame(p.Game(r), &g)) {
                line += " -";
                continue;
            }
            EXPECT_EQ(g.player1, n);
            if (g.player2 == NoRecord) {
                line += " bye";
                continue;
            }
            INDIVIDUAL opponent = Player(t, g.player2);
            EXPECT_EQ(opponent.section, spring) << p.base.name << " round " << r;
            line += " " + std::to_string(opponent.pairingNumber) + " " + opponent.base.name;
        }
        pairings.push_back(line);
    }
    EXPECT_EQ(pairings, (std::vector<std::string>{"1 Adams, Ann: 2 Baker, Bo 3 Cole, Cy 4 Dunn, Di",
                                                  "2 Baker, Bo: 1 Adams, Ann bye 3 Cole, Cy",
                                                  "3 Cole, Cy: bye 1 Adams, Ann 2 Baker, Bo",
                                                  "4 Dunn, Di: - - 1 Adams, Ann"}));
    for (short n = 0; n < 3; ++n)
        EXPECT_EQ(Player(t, n).Game(1), NoRecord) << "a player of the first section was given a game";
}

TEST_F(SwisSysImportTest, EveryResultLetterHasItsCode) {
    ASSERT_NE(Event(), nullptr);
    SwisSysTournament file;
    file.title = "Letters";
    SwisSysPlayer alone;
    alone.name = "Alone, Al";
    for (char letter : std::string("WLDXFZHBQU"))
        alone.rounds.push_back({0, 1, letter});
    file.entries = {alone};
    EXPECT_EQ(Convert(file.Bytes()).substr(0, 26), "SwisSys section \"Letters\" ");
    const short codes[] = {ResultWin,      ResultLoss, ResultDraw, ResultForfeitWin, ResultForfeitLoss,
                           ResultHalfEach, ResultDraw, ResultWin,  ResultNone};
    for (long r = 1; r <= 9; ++r)
        EXPECT_EQ(Game(0, r).result, codes[r - 1]) << "round " << r;
    EXPECT_EQ(Player(t, 0).Game(10), NoRecord);
}

TEST_F(SwisSysImportTest, TheConversionIsOneUndoStepAndTheSectionPlaysOn) {
    ASSERT_NE(Event(), nullptr);
    t->HandleNotice(NoticeIdle, nullptr);
    std::string before = Records(*t);
    Convert(Spring().Bytes());
    std::string after = Records(*t);
    EXPECT_EQ(MenuText(CmdUndo), "Undo Conversion");
    Choose(CmdUndo);
    EXPECT_EQ(Records(*t), before);
    Choose(CmdRedo);
    EXPECT_EQ(Records(*t), after);

    // Round 4 of the new section from the menu: Cole has withdrawn, so of Adams, Baker
    // and Dunn one has the bye; nobody meets a player he played before.
    t->HandleNotice(NoticeIdle, nullptr);
    ASSERT_EQ(t->SectionLines().Count(), 2);
    t->Select();
    Select(t, {1});
    t->ResetFrame(EFRAME{0, 0, 560, 200});
    t->InvalidateAll(TRUE);
    QApplication::processEvents();
    EXPECT_TRUE(static_cast<QWidget*>(t->PlatformWindow())
                    ->grab()
                    .save(QString::fromStdString(BuildPath("swissys_sections_window.png"))));
    // Adams (2.5 points) can only meet Dunn (none), whose forfeit was no game: the
    // engine says so.
    dialogs.Expect("RoundToPairDialog").Press(1);
    alerts.ExpectAlert();
    Choose(10301);
    EXPECT_EQ(alerts.Last(), "Check pairings.  2.5 gap on board 7");
    EXPECT_EQ(Line(t, 1).roundsPaired, 4);
    EXPECT_EQ(Player(t, 2).Game(4), NoRecord) << "the withdrawn player is not paired";
    int byes = 0;
    for (short n : {0, 1, 3}) {
        GAME g = Game(n, 4);
        short opponent = g.player1 == n ? g.player2 : g.player1;
        if (opponent < 0) {
            ++byes;
            continue;
        }
        for (long r = 1; r <= 3; ++r) {
            GAME earlier{};
            if (!t->GetGame(Player(t, n).Game(r), &earlier) || !earlier.IsPlayed()) continue;
            EXPECT_NE(earlier.player2, opponent) << n << " meets " << opponent << " again";
        }
    }
    EXPECT_EQ(byes, 1);

    // The standings of the section in a report window.
    DecideRound(t, 4);
    dialogs.Expect("PrizeDialog").Press(1);
    Choose(10210);
    auto* report = dynamic_cast<ZelvoReport*>(application->GetActiveDoc());
    ASSERT_NE(report, nullptr);
    char title[WindowTitleSize];
    report->GetTitle(title);
    EXPECT_EQ(std::string(title), "Standings:Section " + std::to_string(Line(t, 1).id));
    std::string cells;
    for (long r = 0; r < report->Rows(); ++r)
        for (long c = 0; c < 4; ++c) {
            SPRDCELL cell{};
            report->RetrieveCell(r, c, &cell);
            if (cell.type == SprdText) cells += std::string(cell.value.text) + "|";
        }
    for (const char* name : {"Adams, Ann", "Baker, Bo", "Dunn, Di"})
        EXPECT_NE(cells.find(name), std::string::npos) << name << " in " << cells;
}

TEST_F(SwisSysImportTest, DamagedFilesAreToldAndChangeNothing) {
    ASSERT_NE(Event(), nullptr);
    const std::string prefix = "This SwisSys file cannot be converted: ";
    std::string whole = Spring().Bytes();
    SwisSysTournament manyPlayers = Spring(), thirteen = Spring(), farOpponent = Spring(),
                      ownOpponent = Spring(), longName = Spring(), longTitle = Spring();
    manyPlayers.players = 50;
    std::string negative = whole;
    negative[6] = negative[7] = '\xFF';
    thirteen.rounds = 13;
    farOpponent.entries[1].rounds[0].opponent = 5;
    ownOpponent.entries[3].rounds[2].opponent = 4;
    longName.entries[2].nameLength = 40;
    longTitle.title = std::string(40, 'T');
    std::string tooLongTitle = longTitle.Bytes();
    tooLongTitle[tooLongTitle.size() - 41] = 41;
    // 614 + 2 * 3 + 6 * 2 + 8 bytes before the entries, each of 328 + 3 * 14, and 41 after.
    struct Case {
        std::string bytes;
        std::string message;
    } cases[] = {
        {whole.substr(0, 30), "it ends inside its header"},
        {manyPlayers.Bytes(), "it has 2161 bytes, and its 50 players of 3 rounds need 19181"},
        {whole.substr(0, whole.size() - 41 - 100),
         "it has 2020 bytes, and its 4 players of 3 rounds need 2161"},
        {negative, "its header holds a negative count"},
        {thirteen.Bytes(), "it has 13 rounds; a player plays at most 12"},
        {farOpponent.Bytes(), "player 2, round 1: the opponent 5 is not among the 4 players of the file"},
        {ownOpponent.Bytes(), "player 4, round 3: the player is paired with itself"},
        {longName.Bytes(), "the name of player 3 is longer than its field"},
        {tooLongTitle, "its section title is longer than its field"},
    };
    t->HandleNotice(NoticeIdle, nullptr);
    std::string before = t->FileImage(FALSE);
    std::string undo = UndoName(t);
    for (const Case& c : cases) {
        alerts.ExpectAlert();
        Import(c.bytes);
        EXPECT_EQ(alerts.Last(), prefix + c.message);
        EXPECT_EQ(t->FileImage(FALSE), before) << c.message;
        EXPECT_EQ(UndoName(t), undo) << c.message;
    }
    // A title of forty characters fills its field and is read.
    Convert(longTitle.Bytes());
    EXPECT_STREQ(Line(t, 1).title, std::string(40, 'T').c_str());
}

TEST_F(SwisSysImportTest, CancelAndAFileThatCannotBeReadChangeNothing) {
    ASSERT_NE(Event(), nullptr);
    std::string before = t->FileImage(FALSE);
    panels.Cancel();
    Choose(CmdImportSwisSys);
    alerts.ExpectAlert();
    panels.Choose(folder.Path());
    Choose(CmdImportSwisSys);
    EXPECT_NE(alerts.Last().find("is a folder"), std::string::npos) << alerts.Last();
    EXPECT_EQ(t->FileImage(FALSE), before);
}

} // namespace
