// E-mailed pairings through the running application, with a recorder in place of the
// mail application: rows of one address in one message, a team code naming several
// players, messages split at the row's limit, the bye, a name matched without regard to
// case, a row naming nobody by what it leaves empty, addresses that could be read as
// more than one refused, and the dialog's checks.
#include "windows/EMailPairings.h"
#include "windows/GameList.h"
#include "windows/LastAnswers.h"
#include "platform/MailHandOff.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/ZelvoData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<MAILMESSAGE> mailed;
LOGICAL Record(const MAILMESSAGE& message) {
    mailed.push_back(message);
    return TRUE;
}
// A mail application that takes the first message only.
LOGICAL TakeOne(const MAILMESSAGE& message) {
    if (!mailed.empty()) return FALSE;
    mailed.push_back(message);
    return TRUE;
}

class EMailPairingsTest : public TournamentDrive {
  protected:
    void SetUp() override {
        TournamentDrive::SetUp();
        mailed.clear();
        SetMailSender(Record);
        std::snprintf(LastAnswers().mailSender, sizeof LASTANSWERS::mailSender, "td@example.org");
    }
    void TearDown() override {
        SetMailSender(nullptr);
        TournamentDrive::TearDown();
    }

    // Players 1 to n with IDs 1001... and team codes (the first four "ROOK"), round 1
    // paired and listed.
    GameList* PairedRound(int players) {
        t = NewTournament("Spring Open", {{"Open Section", "OPEN"}});
        for (int i = 0; i < players; i++) {
            short record = AddPlayer(t, ("Player " + std::to_string(i + 1)).c_str(), Line(t, 0).id,
                                     static_cast<short>(2200 - 50 * i));
            INDIVIDUAL p = Player(t, record);
            p.base.SetID(std::to_string(1001 + i).c_str());
            p.base.SetTeam(i < 4 ? "ROOK" : "");
            t->PutIndividual(record, &p, PutsInformation);
        }
        return PairAndListRoundOne(t, {0});
    }
    // The e-mail list from CSV text, set as such; the game list active again.
    void EMailList(GameList* list, const std::string& csv) {
        panels.Choose(folder.Write("emails.csv", csv), 0);
        dialogs.Expect("DataImportDialog").Press(1);
        Choose(CmdOpenDataFile);
        Choose(CmdUseAsEMail);
        ASSERT_NE(CurrentEMails, nullptr);
        list->Select();
        application->ApplLoopTask();
    }
    // Command 10220 with the dialog accepted as it comes.
    void Send() {
        dialogs.Expect("EMailDialog").Press(1);
        Choose(CmdEMailPairings);
    }
    static int Entries(const MAILMESSAGE& m) {
        int n = 0;
        for (size_t at = 0; (at = m.body.find(" vs ", at)) != std::string::npos; ++at)
            ++n;
        return n;
    }

    SectionsWindow* t = nullptr;
};

TEST_F(EMailPairingsTest, RowsOfOneAddressShareAMessageAndATeamCodeNamesItsPlayers) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    EMailList(list, "EMail,ID,Name,Team\r\n"
                    "ann@example.org,1005,,\r\n"
                    "ann@example.org,1006,,\r\n"
                    "bob@example.org,,,rook\r\n"
                    "ann@example.org,,player 7,\r\n");
    dialogs.Expect("EMailDialog")
        .Then([](EDialog&) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->grab().save(QString::fromStdString(BuildPath("EMailDialog.png")));
        })
        .Press(1);
    Choose(CmdEMailPairings);
    ASSERT_EQ(mailed.size(), 3u);
    EXPECT_EQ(mailed[0].to, "ann@example.org");
    EXPECT_EQ(Entries(mailed[0]), 2) << "two consecutive rows, one message";
    EXPECT_NE(mailed[0].body.find("Player 5\n"), std::string::npos) << mailed[0].body;
    EXPECT_NE(mailed[0].body.find("Player 6\n"), std::string::npos) << mailed[0].body;
    EXPECT_EQ(mailed[1].to, "bob@example.org");
    EXPECT_EQ(Entries(mailed[1]), 4) << "the team code names four players, its case aside";
    EXPECT_EQ(mailed[2].to, "ann@example.org") << "the address again later: a message of its own";
    EXPECT_NE(mailed[2].body.find("Player 7\n"), std::string::npos) << "the name, its case aside";
    EXPECT_EQ(mailed[0].subject, "Pairings");
    EXPECT_EQ(mailed[0].from, "td@example.org");
    // An entry: the player, his board and colour in the listed game, and his opponent.
    GAME g{};
    short five = 4;
    ASSERT_TRUE(t->GetGame(Player(t, five).Game(1), &g));
    char board[16];
    g.BoardAssignment(five, board);
    short other = g.player1 == five ? g.player2 : g.player1;
    EXPECT_NE(
        mailed[0].body.find(std::string("Player 5\n") + board + " vs " + Player(t, other).base.name + "\n\n"),
        std::string::npos)
        << mailed[0].body;
}

TEST_F(EMailPairingsTest, AMessageThatWouldPassTheRowsLimitIsSplit) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    EMailList(list, "EMail,Team,Max\r\nbob@example.org,ROOK,60\r\n");
    Send();
    // Each entry is about 30 characters: with the subject, two do not fit in 60.
    ASSERT_EQ(mailed.size(), 4u);
    for (const MAILMESSAGE& m : mailed) {
        EXPECT_EQ(m.to, "bob@example.org");
        EXPECT_EQ(Entries(m), 1) << m.body;
    }
}

TEST_F(EMailPairingsTest, TheOddPlayerHearsOfHisBye) {
    GameList* list = PairedRound(7);
    ASSERT_NE(list, nullptr);
    EMailList(list, "EMail,ID\r\nlast@example.org,1007\r\n");
    Send();
    ASSERT_EQ(mailed.size(), 1u);
    EXPECT_NE(mailed[0].body.find("Player 7\nBYE vs Bye\n\n"), std::string::npos) << mailed[0].body;
}

TEST_F(EMailPairingsTest, ARowNamesNobodyByWhatItLeavesEmptyAndOddAddressesAreRefused) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    // Players 5 to 8 have no team code: a row with an ID and no team names only its
    // player, not every player without a team.
    EMailList(list, "EMail,ID,Team\r\n"
                    "one@example.org,1005,\r\n"
                    "-x@example.org,1006,\r\n"
                    "\"a@example.org,b@example.org\",1006,\r\n"
                    "c@example.org?cc=d@example.org,1006,\r\n"
                    "mailto:e@example.org,1006,\r\n"
                    ",1006,\r\n");
    alerts.ExpectAlert();
    Send();
    ASSERT_EQ(mailed.size(), 1u);
    EXPECT_EQ(Entries(mailed[0]), 1);
    EXPECT_EQ(alerts.Last(), "These rows of the e-mail list have no usable address: 2, 3, 4, 5");
}

TEST_F(EMailPairingsTest, AMessageTheMailApplicationRefusesStopsTheSendingAndSaysSo) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    EMailList(list, "EMail,ID\r\nann@example.org,1001\r\nbob@example.org,1002\r\ncy@example.org,1003\r\n");
    SetMailSender(TakeOne);
    alerts.ExpectAlert();
    Send();
    ASSERT_EQ(mailed.size(), 1u);
    EXPECT_EQ(mailed[0].to, "ann@example.org");
    EXPECT_NE(alerts.Last().find("did not take the message to bob@example.org"), std::string::npos)
        << alerts.Last();
}

TEST_F(EMailPairingsTest, TheCommandNeedsAListAndTheDialogAllItsAnswers) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    alerts.ExpectAlert();
    Choose(CmdEMailPairings);
    EXPECT_EQ(alerts.Last(), NoEMailListText);

    EMailList(list, "EMail,Note\r\nann@example.org,x\r\n");
    struct Row {
        std::function<void(ScriptedDialogs::Script&)> act;
        const char* message;
    };
    const Row rows[] = {
        {[](ScriptedDialogs::Script& s) { s.Type(EMailDialogClass::SubjectItem, ""); },
         "Please provide subject"},
        {[](ScriptedDialogs::Script& s) {
             s.Type(EMailDialogClass::SubjectItem, "Pairings\nBcc: x@example.org");
         },
         "The subject must be one line"},
        {[](ScriptedDialogs::Script& s) { s.Type(EMailDialogClass::SenderItem, ""); },
         "Please provide sending e-mail"},
        {[](ScriptedDialogs::Script& s) { s.Choose(EMailDialogClass::AddressItem, 0); },
         "Please select field for recipient emails"},
        {[](ScriptedDialogs::Script&) {},
         "Need to select at least one field to determine\nplayers for whom pairings well be sent"},
    };
    for (const Row& row : rows) {
        alerts.ExpectAlert();
        auto& script = dialogs.Expect("EMailDialog");
        row.act(script);
        script.Press(1).Press(2);
        Choose(CmdEMailPairings);
        EXPECT_EQ(alerts.Last(), row.message);
    }
    EXPECT_TRUE(mailed.empty());
}

} // namespace
