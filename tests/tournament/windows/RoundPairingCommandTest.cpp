// The pair command driven from the menu: the round dialog of every selected section, one
// "Pairings" operation that Undo takes back to the byte and Redo gives again, the backup
// written afterwards, the dialog's checks, the team limit it passes to the pairing, Cancel
// in the dialog and during the search, the remaining rounds of a round robin named when
// paired, one Undo for a pairing made with the lists and the pairing log open, the dialog
// as high as what it shows, and the pairing log shown in its window.
#include "base/Errors.h"
#include "pairing/PairWork.h"
#include "pairing/PairingLogWindow.h"
#include "platform/PlatformDialog.h"
#include "windows/GameList.h"
#include "windows/LastAnswers.h"
#include "windows/RoundPairing.h"
#include "pairing/SectionPairing.h"
#include "base/Services.h"
#include "model/Settings.h"
#include "tournament/windows/TournamentDrive.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

#include <filesystem>
#include <set>

namespace {

class RoundPairingCommand : public TournamentDrive {
  protected:
    // Open (8 players) and Reserve (6), both selected.
    SectionsWindow* TwoSections() {
        SectionsWindow* t = NewTournament("Spring Open", {{"Open Section", "OPEN"}, {"Reserve", "RES"}});
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        open = Line(t, 0).id;
        reserve = Line(t, 1).id;
        for (int i = 0; i < 8; i++)
            AddPlayer(t, ("Open " + std::to_string(i + 1)).c_str(), open, static_cast<short>(2200 - 50 * i));
        for (int i = 0; i < 6; i++)
            AddPlayer(t, ("Reserve " + std::to_string(i + 1)).c_str(), reserve,
                      static_cast<short>(1600 - 50 * i));
        Select(t, {0, 1});
        return t;
    }
    // Championship, a round robin of six members, selected.
    SectionsWindow* RoundRobin() {
        SectionsWindow* t = NewTournament("Club Championship", {{"Championship", "CH"}});
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        SECTION s = Line(t, 0);
        s.pairingStyle = StyleRoundRobin;
        t->PutSection(t->SectionLines().GetItemInfo(0), &s);
        for (int i = 0; i < 6; i++)
            AddPlayer(t, ("Member " + std::to_string(i + 1)).c_str(), s.id,
                      static_cast<short>(2000 - 40 * i));
        Select(t, {0});
        return t;
    }
    // The Open section paired for round 1 with every game but the first player's given a
    // result; that game, still unfinished.
    GAME OneGameUnfinished(SectionsWindow* t) {
        Select(t, {0});
        dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
        Choose(10301);
        short unfinished = Player(t, 0).Game(1);
        GAME g{};
        EXPECT_TRUE(t->GetGame(unfinished, &g));
        for (short n = 1; n < 8; n++) {
            GAME h;
            short number = Player(t, n).Game(1);
            if (number != unfinished && t->GetGame(number, &h) && h.result == ResultNone)
                t->ResetResult(number, 1);
        }
        application->ApplLoopTask();
        return g;
    }
    // Every player of the first count records has a game or bye in the round.
    static long Paired(Tournament* t, long round, long count) {
        long paired = 0;
        for (short n = 0; n < count; n++)
            if (Player(t, n).Game(round) >= 0) paired++;
        return paired;
    }

    short open = 0, reserve = 0;
};

// A progress bar whose Cancel is pressed as soon as the search reports.
void CancelledProgress(double) {
    error(1506);
}

} // namespace

TEST_F(RoundPairingCommand, PairsEverySelectedSectionAsOneOperationThatUndoesToTheByte) {
    SectionsWindow* t = TwoSections();
    ASSERT_NE(t, nullptr);
    // White for the higher player, so that pairing again draws the same colours.
    dialogs.Expect("RoundToPairDialog")
        .Then([](EDialog& d) {
            char text[64];
            d.GetText(5, text, sizeof text - 1, TRUE);
            EXPECT_STREQ(text, "1");
        })
        .Press(17)
        .Press(1);
    dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
    application->ApplLoopTask();
    std::string before = Records(*t);
    std::filesystem::remove(Tournament::BackupPath());
    Choose(10301);
    EXPECT_EQ(dialogs.Pending(), 0u);
    std::string after = Records(*t);
    EXPECT_EQ(Paired(t, 1, 14), 14);
    EXPECT_EQ(Line(t, 0).roundsPaired, 1);
    EXPECT_EQ(Line(t, 1).roundsPaired, 1);
    EXPECT_EQ(Line(t, 0).colorSwitcher, 1);
    EXPECT_EQ(UndoName(t), PairingsOperation);
    EXPECT_TRUE(std::filesystem::exists(Tournament::BackupPath())) << "the backup follows the pairing";
    EXPECT_FALSE(t->ChangedSinceBackup());

    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*t), before) << "one Undo takes back both sections";
    EXPECT_EQ(Paired(t, 1, 14), 0);
    application->StandardAction(CmdRedo);
    EXPECT_EQ(Records(*t), after);

    // Taken back and paired again: the same pairing, since the draw depends only on the
    // players entered.
    application->StandardAction(CmdUndo);
    dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
    dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
    Choose(10301);
    EXPECT_EQ(Records(*t), after);
}

// Redo gives the tournament back as the pairing left it, to the byte: the working values
// that the pairing writes quietly (scores, colour needs) included, since the player list
// shows them and the file keeps them. Swiss, round-robin and team sections, three rounds
// each, each round's games decided before the next is paired.
TEST_F(RoundPairingCommand, RedoOfAPairingLeavesEveryByteAsThePairingDid) {
    struct Case {
        const char* name;
        short style, type;
        int entries;
    } cases[] = {{"Swiss", StyleSwiss, SectionIndividual, 63},
                 {"round robin", StyleRoundRobin, SectionIndividual, 6},
                 {"teams", StyleSwiss, SectionTeamVTeam, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionsWindow* t = NewTournament(c.name, {{"Open Section", "OPEN"}});
        ASSERT_NE(t, nullptr);
        SECTION s = Line(t, 0);
        s.pairingStyle = c.style;
        s.sectionType = c.type;
        s.maxBoards = 4;
        t->PutSection(t->SectionLines().GetItemInfo(0), &s);
        for (int i = 0; i < c.entries; i++) {
            std::string name = "Entry " + std::to_string(i + 1);
            short n = AddPlayer(t, name.c_str(), s.id, static_cast<short>(2400 - 13 * i));
            if (c.type != SectionTeamVTeam) continue;
            INDIVIDUAL team = Player(t, n);
            team.base.type = KindTeam;
            std::vector<BOARDORDER> order;
            for (int board = 0; board < 4; ++board) {
                std::string member = name + " " + std::to_string(board + 1);
                order.push_back(BOARDORDER{AddPlayer(t, member.c_str(), RosterOnlyMember,
                                                     static_cast<short>(2400 - 13 * i - 20 * board)),
                                           board});
            }
            t->RosterPut(&team, order.data(), 4);
            t->PutIndividual(n, &team, PutsInformation);
        }
        auto stores = [&] {
            std::string out;
            for (const EMemoryHandle* store :
                 {t->SectionStore(), t->PlayerStore(), t->GameStore(), t->MemoStore()})
                out += std::to_string(store->Count()) + ":" +
                       std::string(static_cast<const char*>(store->Data() ? store->Data() : ""),
                                   static_cast<size_t>(store->Count() * store->ElementSize()));
            return out;
        };
        auto colourNeeds = [&] {
            std::string out;
            for (short n = 0; n < t->PlayerCount(); n++)
                out += std::to_string(Player(t, n).colorNeed) + " ";
            return out;
        };
        for (long round = 1; round <= 3; round++) {
            SCOPED_TRACE(round);
            Select(t, {0});
            dialogs.Expect("RoundToPairDialog").Press(1);
            Choose(10301);
            ASSERT_EQ(Line(t, 0).roundsPaired, round);
            std::string paired = stores(), needs = colourNeeds();
            application->StandardAction(CmdUndo);
            ASSERT_EQ(Line(t, 0).roundsPaired, round - 1);
            application->StandardAction(CmdRedo);
            EXPECT_EQ(colourNeeds(), needs);
            EXPECT_TRUE(stores() == paired) << "a byte differs after redo";
            DecideRound(t, round);
        }
        t->DoGoAway();
    }
}

TEST_F(RoundPairingCommand, CancelInTheDialogStopsAtThatSection) {
    SectionsWindow* t = TwoSections();
    ASSERT_NE(t, nullptr);
    application->ApplLoopTask();
    std::string before = Records(*t);
    std::string undoBefore = UndoName(t);
    dialogs.Expect("RoundToPairDialog").Press(2);
    Choose(10301);
    EXPECT_EQ(Records(*t), before);
    EXPECT_EQ(UndoName(t), undoBefore) << "no section reached pairing: no operation is left";

    // Cancel at the second section: the first stays paired, one Undo takes it back.
    dialogs.Expect("RoundToPairDialog").Press(1);
    dialogs.Expect("RoundToPairDialog").Press(2);
    Choose(10301);
    EXPECT_EQ(Paired(t, 1, 8), 8);
    EXPECT_EQ(Paired(t, 1, 14) - 8, 0);
    EXPECT_EQ(UndoName(t), PairingsOperation);
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*t), before);
}

TEST_F(RoundPairingCommand, TheDialogRefusesWhatCannotBePaired) {
    SectionsWindow* t = TwoSections();
    ASSERT_NE(t, nullptr);
    Select(t, {0});
    dialogs.Expect("RoundToPairDialog").Press(1);
    Choose(10301);
    ASSERT_EQ(Line(t, 0).roundsPaired, 1);

    struct Case {
        long tag;
        const char* text;
        const char* message; // the alert that keeps the dialog open
    } cases[] = {
        {5, "0", nullptr},     {5, "13", nullptr},   {5, "3", SkippingRoundText}, {10, "0", nullptr},
        {10, "1001", nullptr}, {12, "1.5", nullptr}, {12, "13", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + " " + c.text);
        std::string before = Records(*t);
        alerts.ExpectAlert();
        // Cancel after OK: the script fails when OK closed the dialog.
        dialogs.Expect("RoundToPairDialog").Type(c.tag, c.text).Press(1).Press(2);
        Choose(10301);
        if (c.message) {
            EXPECT_EQ(alerts.Last(), c.message);
        }
        EXPECT_EQ(Records(*t), before);
    }

    // Round 1 again asks first; Cancel there keeps the dialog, OK pairs it anew.
    alerts.Answer(0);
    dialogs.Expect("RoundToPairDialog").Type(5, "1").Press(1).Press(2);
    Choose(10301);
    EXPECT_EQ(alerts.Last(), AlreadyPairedText);
    // Its games have no result: they are paired again as forced pairs, boards kept.
    std::vector<short> first = Opponents(t, 1, 8);
    alerts.Answer(1);
    alerts.Answer(1);
    dialogs.Expect("RoundToPairDialog").Type(5, "1").Type(10, "20").Type(12, "2.5").Press(1);
    Choose(10301);
    EXPECT_EQ(alerts.Last(), KeepForcedBoardsText);
    EXPECT_EQ(Opponents(t, 1, 8), first);
    EXPECT_EQ(PairingEffort, 20);
    EXPECT_EQ(LastAnswers().dropLimit, 5);
    EXPECT_EQ(Line(t, 0).roundsPaired, 1);
    DecideRound(t, 1);
    dialogs.Expect("RoundToPairDialog").Type(12, "").Press(1);
    Choose(10301);
    EXPECT_EQ(LastAnswers().dropLimit, 9999) << "an empty drop limit is no limit";
    EXPECT_EQ(Line(t, 0).roundsPaired, 2);
}

// The round dialogs' answers belong to the run: the next section is offered the limits
// and the top group entered last, a new run of the application offers none.
TEST_F(RoundPairingCommand, TheLimitsAndTheTopGroupAreOfferedAgainInTheRunOnly) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the first run" : "the next run");
        if (run == 1) RestartApplication();
        SectionsWindow* t = TwoSections();
        ASSERT_NE(t, nullptr);
        for (long line = 0; line < 2; ++line) {
            SECTION s = Line(t, line);
            s.pairingStyle = StyleAccelerated;
            s.pairingFlags = 0x02; // the top group's size asked
            s.teammatePrefs = 999; // the team limit shown
            t->PutSection(t->SectionLines().GetItemInfo(line), &s);
        }
        dialogs.Expect("RoundToPairDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ItemText(12), "") << "no drop limit";
                EXPECT_EQ(d.ItemText(14), "") << "no team limit";
            })
            .Type(12, "3")
            .Type(14, "2")
            .Press(17)
            .Press(1);
        dialogs.Expect("AccelerateBreakDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "4") << "half of the eight players"; })
            .Type(4, "2")
            .Press(1);
        dialogs.Expect("RoundToPairDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ItemText(12), "3.0");
                EXPECT_EQ(d.ItemText(14), "2.0");
            })
            .Press(17)
            .Press(1);
        dialogs.Expect("AccelerateBreakDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "2") << "the size entered last"; })
            .Press(1);
        Choose(10301);
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(Line(t, 1).roundsPaired, 1);
    }
}

// The team limit is a score in points: teammates below it are never paired, teammates at
// or above it only avoided, as a pair with any other fault. Two teammates who lead after
// round 1 meet in round 2 when the limit is at or below their point, 0 included, and
// are kept apart, each paired with a loser, when there is no limit or it lies above.
TEST_F(RoundPairingCommand, TheTeamLimitKeepsTeammatesApartOnlyBelowIt) {
    SectionsWindow* t = NewTournament("Club Night", {{"Open Section", "OPEN"}});
    ASSERT_NE(t, nullptr);
    SECTION s = Line(t, 0);
    s.teammatePrefs = 999; // teammates not paired, the team limit shown
    t->PutSection(t->SectionLines().GetItemInfo(0), &s);
    // The two highest rated are teammates.
    const char* teams[] = {"ROOK", "ROOK", "KING", "PAWN"};
    std::vector<short> records;
    for (int i = 0; i < 4; i++) {
        short record = AddPlayer(t, ("Member " + std::to_string(i + 1)).c_str(), s.id,
                                 static_cast<short>(2000 - 100 * i));
        INDIVIDUAL p = Player(t, record);
        p.base.SetTeam(teams[i]);
        t->PutIndividual(record, &p, PutsInformation);
        records.push_back(record);
    }
    Select(t, {0});
    dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
    Choose(10301);
    ASSERT_EQ(Opponents(t, 1, 4), (std::vector<short>{records[2], records[3], records[0], records[1]}));
    DecideRound(t, 1);
    for (short teammate : {records[0], records[1]}) {
        GAME g;
        ASSERT_TRUE(t->GetGame(Player(t, teammate).Game(1), &g));
        ASSERT_TRUE(g.player1 == teammate && g.result == ResultWin) << "each teammate won round 1";
    }

    struct Case {
        const char* limit; // as typed, in points
        long kept;         // the limit remembered, in half points
        bool meet;
    } cases[] = {{"", 9999, false}, {"0", 0, true}, {"1", 2, true}, {"1.5", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("team limit \"") + c.limit + "\"");
        dialogs.Expect("RoundToPairDialog").Type(14, c.limit).Press(1);
        Choose(10301);
        EXPECT_EQ(LastAnswers().teamLimit, c.kept);
        std::vector<short> opponents = Opponents(t, 2, 4);
        if (c.meet)
            EXPECT_EQ(opponents, (std::vector<short>{records[1], records[0], records[3], records[2]}));
        else
            EXPECT_EQ(opponents, (std::vector<short>{records[3], records[2], records[1], records[0]}));
        application->StandardAction(CmdUndo);
        ASSERT_EQ(Line(t, 0).roundsPaired, 1);
    }
}

TEST_F(RoundPairingCommand, CancelDuringTheSearchLeavesTheTournamentAsItWas) {
    SectionsWindow* t = TwoSections();
    ASSERT_NE(t, nullptr);
    dialogs.Expect("RoundToPairDialog").Press(1);
    dialogs.Expect("RoundToPairDialog").Press(1);
    Choose(10301);
    DecideRound(t, 1);
    application->ApplLoopTask();
    std::string before = Records(*t);
    std::string undoBefore = UndoName(t);

    ServiceHandlers saved = Services();
    Services().alterProgress = CancelledProgress;
    alerts.ExpectAlert();
    dialogs.Expect("RoundToPairDialog").Press(1);
    application->MenuRespond(10301);
    Services() = saved;
    EXPECT_EQ(Records(*t), before);
    EXPECT_EQ(Line(t, 0).roundsPaired, 1);
    EXPECT_EQ(UndoName(t), undoBefore) << "the cancelled command leaves no Undo";
    EXPECT_EQ(dialogs.Pending(), 0u) << "the second section is not visited";
}

TEST_F(RoundPairingCommand, PairAllRemainingRoundsOfARoundRobin) {
    SectionsWindow* t = RoundRobin();
    ASSERT_NE(t, nullptr);
    dialogs.Expect("RoundToPairDialog")
        .Then([](EDialog& d) {
            EXPECT_TRUE(d.IsVisible(6));
            EXPECT_FALSE(d.IsVisible(7));
            EXPECT_FALSE(d.IsVisible(10));
        })
        .Press(1);
    Choose(10301);
    ASSERT_EQ(Line(t, 0).roundsPaired, 1);
    dialogs.Expect("RoundToPairDialog").Press(6).Press(1);
    alerts.ExpectAlert();
    Choose(10301);
    EXPECT_EQ(alerts.Last(), "Rounds 2 to 5 of Championship are paired.");
    EXPECT_EQ(Line(t, 0).roundsPaired, 5);
    for (long round = 1; round <= 5; round++)
        EXPECT_EQ(Paired(t, round, 6), 6) << round;
    EXPECT_EQ(Paired(t, 6, 6), 0);
    // Every pair met once.
    std::set<std::pair<short, short>> met;
    for (long round = 1; round <= 5; round++) {
        std::vector<short> o = Opponents(t, round, 6);
        for (short n = 0; n < 6; n++)
            if (o[n] > n) met.insert({n, o[n]});
    }
    EXPECT_EQ(met.size(), 15u);
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Line(t, 0).roundsPaired, 1) << "rounds 2 to 5 are one operation";
}

// With the tournament's game and player lists open, their rebuilds write working values
// into the records; with the pairing log on, its window comes to the front after each
// round, and the lists are rebuilt there, while the pairing runs. One Undo must still
// take the whole pairing back.
TEST_F(RoundPairingCommand, OneUndoTakesBackAPairingWhateverWindowsAreOpen) {
    struct Case {
        const char* name;
        bool roundRobin; // a round robin paired to its end at once, else a Swiss round 2
        bool listsOpen;
        bool log;
    } cases[] = {
        {"Swiss", false, false, false},
        {"Swiss with lists", false, true, false},
        {"Swiss with lists and log", false, true, true},
        {"round robin", true, false, false},
        {"round robin with lists", true, true, false},
        {"round robin with lists and log", true, true, true},
    };
    long kept = settings[SettingPairingLog];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionsWindow* t = c.roundRobin ? RoundRobin() : TwoSections();
        ASSERT_NE(t, nullptr);
        if (!c.roundRobin) {
            dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
            dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
            Choose(10301);
            DecideRound(t, 1);
        }
        if (c.listsOpen) {
            Choose(10307);
            t->Select();
            Choose(c.roundRobin ? 10309 : 10310);
            t->Select();
        }
        application->ApplLoopTask();
        std::string before = Records(*t);
        std::string undoBefore = UndoName(t);

        settings[SettingPairingLog] = c.log ? 1 : 0;
        if (c.roundRobin) {
            dialogs.Expect("RoundToPairDialog").Then([](EDialog& d) { d.ButtonSet(6, TRUE); }).Press(1);
            alerts.ExpectAlert();
        } else {
            dialogs.Expect("RoundToPairDialog").Press(1);
            dialogs.Expect("RoundToPairDialog").Press(1);
        }
        Choose(10301);
        settings[SettingPairingLog] = kept;
        application->ApplLoopTask();
        EXPECT_EQ(Line(t, 0).roundsPaired, c.roundRobin ? 5 : 2);
        EXPECT_EQ(UndoName(t), PairingsOperation);

        t->Select();
        application->StandardAction(CmdUndo);
        application->ApplLoopTask();
        EXPECT_TRUE(Records(*t) == before) << "one Undo takes back the whole pairing";
        EXPECT_EQ(UndoName(t), undoBefore);
    }
}

TEST_F(RoundPairingCommand, ThePairDialogHasNoRoomForTheItemsItHides) {
    SectionsWindow* t =
        NewTournament("Club Championship", {{"Championship", "CH"}, {"Open Section", "OPEN"}});
    ASSERT_NE(t, nullptr);
    SECTION s = Line(t, 0);
    s.pairingStyle = StyleRoundRobin;
    t->PutSection(t->SectionLines().GetItemInfo(0), &s);
    QDir().mkpath(QString::fromStdString(BuildPath("dialog-pngs")));
    // The dialog as the director sees it, filled in: as high as the items it shows.
    auto shown = [](const char* name) {
        return [name](EDialog& d) {
            QDialog* dialog = DialogWidget(d.Window());
            QApplication::processEvents();
            EXPECT_EQ(dialog->height(), dialog->sizeHint().height()) << name;
            std::string path = BuildPath("dialog-pngs/") + name + ".png";
            EXPECT_TRUE(dialog->grab().save(QString::fromStdString(path)));
        };
    };
    Select(t, {0});
    dialogs.Expect("RoundToPairDialog")
        .Then([](EDialog& d) { d.ButtonSet(6, TRUE); })
        .Then(shown("RoundToPairDialog-roundrobin-shown"))
        .Press(2);
    Choose(10301);
    Select(t, {1});
    dialogs.Expect("RoundToPairDialog")
        .Type(10, "300")
        .Type(12, "2.5")
        .Press(17)
        .Then(shown("RoundToPairDialog-shown"))
        .Press(2);
    Choose(10301);
}

TEST_F(RoundPairingCommand, ThePairingLogShowsInItsWindow) {
    SectionsWindow* t = TwoSections();
    ASSERT_NE(t, nullptr);
    Select(t, {0});
    long kept = settings[SettingPairingLog];
    settings[SettingPairingLog] = 1;
    dialogs.Expect("RoundToPairDialog").Press(1);
    Choose(10301);
    settings[SettingPairingLog] = kept;
    ASSERT_NE(PairingLogWindow, nullptr);
    std::string text = PairingLogWindow->Text();
    EXPECT_NE(text.find("Final Pairings"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("Open 1"), std::string::npos);
}

TEST_F(RoundPairingCommand, UnfinishedGamesAreSettledForThePairingOnly) {
    SectionsWindow* t = TwoSections();
    ASSERT_NE(t, nullptr);
    GAME g = OneGameUnfinished(t);
    short unfinished = Player(t, 0).Game(1);
    short white = g.white ? g.player1 : g.player2;
    short black = g.white ? g.player2 : g.player1;
    std::string before = Records(*t);

    // Cancel there: the section is not paired.
    dialogs.Expect("RoundToPairDialog").Press(1);
    dialogs.Expect("AdjournedDialog").Press(2);
    Choose(10301);
    EXPECT_EQ(Records(*t), before);
    EXPECT_EQ(Line(t, 0).roundsPaired, 1);

    // White is taken to have won; Black keeps the preset draw.
    std::string label;
    dialogs.Expect("RoundToPairDialog").Press(1);
    dialogs.Expect("AdjournedDialog")
        .Then([&](EDialog& d) {
            label = d.ItemText(4);
            EXPECT_TRUE(d.ButtonRead(9)) << "a draw preset";
            EXPECT_TRUE(d.ButtonRead(13));
        })
        .Press(10)
        .Press(1);
    Choose(10301);
    EXPECT_EQ(label.rfind("Round 01 " + std::to_string(g.board) + ".", 0), 0u) << label;
    EXPECT_NE(label.find(Player(t, white).base.name), std::string::npos) << label;
    EXPECT_EQ(Line(t, 0).roundsPaired, 2);
    EXPECT_EQ(Player(t, white).score, 2) << "the assumed win counts for this pairing";
    EXPECT_EQ(Player(t, black).score, 1);
    ASSERT_TRUE(t->GetGame(unfinished, &g));
    EXPECT_EQ(g.result, ResultNone) << "the game itself keeps no result";
}

// Redo of a pairing gives back the points it assumed for an unfinished game, and the
// game list shows the scores the pairing showed; Undo scores from the games alone.
TEST_F(RoundPairingCommand, RedoOfAPairingGivesBackThePointsItAssumed) {
    SectionsWindow* t = TwoSections();
    ASSERT_NE(t, nullptr);
    GAME g = OneGameUnfinished(t);
    short white = g.white ? g.player1 : g.player2;
    short black = g.white ? g.player2 : g.player1;
    // White is taken to have won, Black to have lost.
    dialogs.Expect("RoundToPairDialog").Press(1);
    dialogs.Expect("AdjournedDialog").Press(10).Press(12).Press(1);
    Choose(10301);
    ASSERT_EQ(Line(t, 0).roundsPaired, 2);

    long kept = settings[SettingSheetScore];
    settings[SettingSheetScore] = 1; // names show their players' scores
    // White's round-2 game as a listing of the round shows it.
    auto listed = [&] {
        Select(t, {0});
        Choose(10309);
        GameList* list = CurrentGameList;
        std::string row;
        if (!list) return row;
        application->ApplLoopTask();
        long rows = 0, cols = 0;
        list->GetDimensions(rows, cols);
        for (long col = 0; col < cols; col++) {
            char text[256] = "";
            CELLFORMAT format{};
            list->Content(list->GameRow(Player(t, white).Game(2)), col, text, format);
            row += std::string(text) + "|";
        }
        list->DoGoAway();
        return row;
    };
    std::string paired = listed();
    EXPECT_NE(paired.find("1.0"), std::string::npos) << paired;
    EXPECT_EQ(Player(t, white).score, 2);
    EXPECT_EQ(Player(t, black).score, 0);

    t->Select();
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Line(t, 0).roundsPaired, 1);
    EXPECT_EQ(Player(t, white).score, 0) << "undone, the unfinished game counts nothing";
    application->StandardAction(CmdRedo);
    ASSERT_EQ(Line(t, 0).roundsPaired, 2);
    EXPECT_EQ(Player(t, white).score, 2);
    EXPECT_EQ(Player(t, black).score, 0);
    EXPECT_EQ(listed(), paired);
    settings[SettingSheetScore] = kept;
}
