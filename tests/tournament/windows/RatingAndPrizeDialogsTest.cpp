// The rate-section, prize and upset dialogs on the screen, driven as a director would:
// what they show when they open, radio buttons and check boxes, refused entries with
// their messages, and what acceptance or Cancel leaves behind; a section rated through
// the real dialog; the answers a new run of the application offers. Each dialog is also
// rendered to the build folder ("dialog-pngs").
#include "windows/PrizeDialogs.h"
#include "windows/LastAnswers.h"
#include "windows/RateSectionDialog.h"
#include "windows/ApplCommandCodes.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "pairing/SectionRatings.h"
#include "platform/PlatformDialog.h"
#include "tournament/model/TournamentFixture.h"
#include "tournament/windows/TournamentDrive.h"

#include <QDialog>
#include <QDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// The macro must be a string literal, because it is joined with the rest of the path at compile
// time. The folder lies beside the test resources.
const QString PictureFolder = QStringLiteral(ZELVO_TEST_RESOURCES "/../dialog-pngs");

// Returns a step for a dialog script, which saves the dialog as it looks at that point. The step
// keeps the pointer to the name, not a copy, so pass a string literal or text that outlives the
// script.
std::function<void(EDialog&)> Picture(const char* name) {
    return [name](EDialog& d) {
        QDialog* dialog = DialogWidget(d.Window());
        ASSERT_NE(dialog, nullptr);
        // Brings the dialog to the size its layout asks for before it is drawn. The folder is then
        // created if needed, as saving would fail without it.
        dialog->adjustSize();
        QDir().mkpath(PictureFolder);
        EXPECT_TRUE(dialog->grab().save(PictureFolder + "/" + name + ".png"));
    };
}

// Makes a section record that belongs to no tournament, for the dialogs that take a section
// directly. Fields not given here are zero; bit 0x01 of the flags is what makes the prize dialog
// open with its tie-break box ticked.
SECTION Section(const char* title, short type = SectionIndividual, uint8_t flags = 0) {
    SECTION s{};
    SetTextField(s.title, sizeof s.title, title);
    s.sectionType = type;
    s.sectionFlags = flags;
    return s;
}

// A section of four rated players and one unrated, who beat A and lost to B: its prior
// is 3200 / 2 + (2 - 2) x -400 / 2 = 1600. C (150) loses to D (150).
struct RatedSection {
    RecordingTournament t;
    short id = 0;
    long a = 0, b = 0, c = 0, d = 0, u = 0;

    RatedSection() {
        SECTION s;
        t.GetSection(t.AddSection("Saturday Open"), &s);
        // The id must be known before the players are added, since Player puts them into this
        // section, and the players must exist before Game can refer to them.
        id = s.id;
        a = Player("A", 1700);
        b = Player("B", 1500);
        c = Player("C", 150);
        d = Player("D", 150);
        u = Player("U", Unrated);
        Game(1, u, a, ResultWin);
        Game(2, b, u, ResultWin);
        Game(1, d, c, ResultWin);
    }
    // Adds a player and returns his record number. The new record is read back first, so that
    // changing the rating and the deviation leaves its other fields as AddPlayer set them.
    long Player(const char* name, short rating) {
        long n = t.AddPlayer(name, id);
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        RatingCodeIn(rating, p.base.mainRating);
        RatingCodeIn(150, p.base.deviation);
        t.PutIndividual(n, &p, PutsQuiet);
        return n;
    }
    // Stores one game and enters it with both players. The result is seen from the first player,
    // who has white: Game(1, u, a, ResultWin) is U's win over A.
    void Game(short round, long white, long black, short result) {
        GAME g{};
        g.player1 = static_cast<int16_t>(white);
        g.player2 = static_cast<int16_t>(black);
        g.round1 = g.round2 = round;
        g.white = 1;
        g.result = result;
        long n = t.AddGameRecord(&g, nullptr, FALSE);
        // Each player's record also needs the number of the game in the slot of its round. Rounds
        // count from 1 and slots from 0, so U's games in rounds 1 and 2 go into slots 0 and 1.
        for (long p : {white, black}) {
            INDIVIDUAL record;
            t.GetIndividual(p, &record);
            record.games[round - 1] = static_cast<int16_t>(n);
            t.PutIndividual(p, &record, PutsQuiet);
        }
    }
    // Gives the rating after the section, which has a value worth checking once ApproximateRatings
    // has run.
    short Post(long player) {
        REPORTRATINGS r;
        t.ReportGetRatings(static_cast<short>(player), r);
        return r.post;
    }
};

// The rate-section dialog in a running application, which keeps its answers for the run.
class RateSectionDialog : public TournamentDrive {};

// The prize and upset commands in a running application.
class PrizeCommands : public TournamentDrive {};

} // namespace

TEST_F(RateSectionDialog, OpensWithThePriorAndTheUSCFFloorAndKeepsTheChoicesOnOK) {
    LastAnswers().ratingSystem = RatingSystemUSCF;
    // A floor of 250 is remembered on purpose: the dialog must still open with 100, because the
    // USCF system puts its own floor in place of the last answer.
    LastAnswers().ratingFloor = 250;
    RatedSection s;
    // The steps show when the floor is rewritten. A typed 50 survives the change to FIDE, going
    // back to USCF replaces it with 100, and the two-parameter system is then accepted with no
    // floor.
    dialogs.Expect("RateSectionDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(RateTitleItem), "Saturday Open");
            EXPECT_TRUE(d.IsVisible(RatePriorItem));
            EXPECT_TRUE(d.IsVisible(RatePriorLabelItem));
            EXPECT_EQ(d.ItemText(RatePriorItem), "1600");
            EXPECT_EQ(d.FocusedItem(), RatePriorItem);
            EXPECT_EQ(d.ButtonRead(RateUSCFItem), 1);
            EXPECT_EQ(d.ButtonRead(RateFIDEItem), 0);
            EXPECT_EQ(d.ItemText(RateFloorItem), "100");
        })
        .Then(Picture("RateSectionDialog-prior"))
        .Type(RateFloorItem, "50")
        .Press(RateFIDEItem)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(RateFloorItem), "50") << "only USCF writes its floor"; })
        .Press(RateUSCFItem)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(RateFloorItem), "100"); })
        .Press(RateTwoParameterItem)
        .Type(RateFloorItem, "")
        .Type(RatePriorItem, "1450.9")
        .Press(1);
    ASSERT_TRUE(ApproximateRatings(s.t, s.id, RateSectionDialogSetup));
    EXPECT_EQ(dialogs.Runs(), std::vector<std::string>{"RateSectionDialog"});
    EXPECT_EQ(LastAnswers().ratingSystem, RatingSystemTwoParameter);
    // A floor left empty is kept as Unrated, the value that stands for no floor.
    EXPECT_EQ(LastAnswers().ratingFloor, Unrated);
    REPORTRATINGS r;
    s.t.ReportGetRatings(static_cast<short>(s.u), r);
    // Rating the section gives U a new rating but does not write the prior into his old one, which
    // still reads as unrated.
    EXPECT_EQ(r.pre, Unrated);
    EXPECT_NE(r.post, Unrated);
}

TEST_F(RateSectionDialog, HidesThePriorWithoutUnratedPlayersAndRefusesABadFloor) {
    LastAnswers().ratingSystem = RatingSystemFIDE;
    // With no floor remembered and FIDE chosen, the floor opens empty; FIDE has no floor of its
    // own to fill in.
    LastAnswers().ratingFloor = Unrated;
    dialogs.Expect("RateSectionDialog")
        .Then([](EDialog& d) {
            EXPECT_FALSE(d.IsVisible(RatePriorItem));
            EXPECT_FALSE(d.IsVisible(RatePriorLabelItem));
            EXPECT_EQ(d.ButtonRead(RateFIDEItem), 1);
            EXPECT_EQ(d.ItemText(RateFloorItem), "");
        })
        .Then(Picture("RateSectionDialog-no-prior"))
        .Type(RateFloorItem, "12 00")
        .Then([this](EDialog&) { alerts.ExpectAlert(); })
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "a refused floor keeps the dialog open"; })
        .Press(2);
    // The Unrated prior tells the dialog that there is nobody to estimate, so both prior items are
    // hidden. The floor of 7 and the two-parameter system differ from the remembered answers, so a
    // value written in spite of Cancel would show.
    double prior = Unrated, floor = 7;
    long system = RatingSystemTwoParameter;
    EXPECT_FALSE(RateSectionDialogSetup("Reserve", &prior, &floor, &system));
    // The blank inside "12 00" makes it no number, so it is refused rather than read as 12 or
    // 1200.
    EXPECT_EQ(alerts.Texts(), std::vector<std::string>{MsgIllFormattedNumber});
    EXPECT_EQ(floor, 7) << "Cancel sets nothing";
    EXPECT_EQ(system, RatingSystemTwoParameter);
    EXPECT_EQ(LastAnswers().ratingSystem, RatingSystemFIDE);
}

// The section rated with OK pressed at once: the floor of 100 that the USCF system opens
// with lifts C, whom the two passes put at 98 (87, then against D's 213).
TEST_F(RateSectionDialog, OKAtOnceRatesWithTheValuesItOpensWith) {
    LastAnswers().ratingSystem = RatingSystemUSCF;
    LastAnswers().ratingFloor = Unrated;
    // The empty floor shows the rating that the floor of 100 otherwise hides: C comes out at 98
    // without it and is lifted to 100 with it.
    for (const char* floor : {"", "100"}) {
        SCOPED_TRACE(floor);
        // A fresh section for each pass keeps the second rating from starting with the results of
        // the first.
        RatedSection s;
        dialogs.Expect("RateSectionDialog").Type(RateFloorItem, floor).Press(1);
        ASSERT_TRUE(ApproximateRatings(s.t, s.id, RateSectionDialogSetup));
        EXPECT_EQ(s.Post(s.c), *floor ? 100 : 98);
    }
    // This is the answer of the second pass, which replaced the empty floor of the first.
    EXPECT_EQ(LastAnswers().ratingFloor, 100);
}

// The system and the floor are the run's answers: a new run of the application opens
// with the USCF system and its floor again.
TEST_F(RateSectionDialog, ANewApplicationOpensWithTheFirstSystemAndFloor) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the first run" : "the next run");
        // The first run ends with FIDE and 1000 as its answers. Without the restart the second run
        // would open with those and fail its first checks.
        if (run == 1) RestartApplication();
        RatedSection s;
        dialogs.Expect("RateSectionDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ButtonRead(RateUSCFItem), 1);
                EXPECT_EQ(d.ItemText(RateFloorItem), "100");
            })
            .Press(RateFIDEItem)
            .Type(RateFloorItem, "1000")
            .Press(1);
        ASSERT_TRUE(ApproximateRatings(s.t, s.id, RateSectionDialogSetup));
        // A second dialog in the same run shows that the answers were kept. It is cancelled, so
        // ApproximateRatings reports that nothing was rated.
        dialogs.Expect("RateSectionDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ButtonRead(RateFIDEItem), 1) << "the run's last answer";
                EXPECT_EQ(d.ItemText(RateFloorItem), "1000");
            })
            .Press(2);
        EXPECT_FALSE(ApproximateRatings(s.t, s.id, RateSectionDialogSetup));
    }
}

// The counts of the prize and upset dialogs are the run's answers: the next section is
// offered them, a new run of the application offers the first ones again.
TEST_F(PrizeCommands, ANewApplicationOffersTheFirstCountsAgain) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the first run" : "the next run");
        if (run == 1) RestartApplication();
        SectionsWindow* t = NewTournament("Spring", {{"Open", "OPEN"}, {"Reserve", "RES"}});
        ASSERT_NE(t, nullptr);
        // Both sections are selected, so one command opens its dialog twice. The count accepted
        // for the first section is what the second is offered: 3 for the prizes, 2 for the upsets.
        Select(t, {0, 1});
        dialogs.Expect("PrizeDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(OverallPrizesItem), "All"); })
            .Type(OverallPrizesItem, "3")
            .Press(1);
        dialogs.Expect("PrizeDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(OverallPrizesItem), "3"); })
            .Press(1);
        Choose(CmdStandingsAndPrizes);
        dialogs.Expect("UpsetDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(UpsetCountItem), "0"); })
            .Type(UpsetCountItem, "2")
            .Press(1);
        dialogs.Expect("UpsetDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(UpsetCountItem), "2"); })
            .Press(1);
        Choose(CmdUpsets);
        // A dialog that was scripted but did not open would leave its checks unrun; this makes
        // sure that all four were used.
        EXPECT_EQ(dialogs.Pending(), 0u);
        t->Select();
    }
}

TEST(PrizeDialog, OpensWithTheOptionsAndTheSectionsTieBreakFlag) {
    PRIZEOPTIONS kept;
    ScriptedDialogs dialogs;
    dialogs.Expect("PrizeDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(PrizeSectionItem), "Section Saturday Open");
            EXPECT_EQ(d.ItemText(OverallPrizesItem), "All");
            // The five other counts open at None, and the item number in the message tells which
            // one failed.
            for (long item :
                 {OverallTiesItem, ClassPrizesItem, ClassTiesItem, RatingPrizesItem, RatingTiesItem})
                EXPECT_EQ(d.ItemText(item), "None") << item;
            EXPECT_EQ(d.PopupBoxCount(OverallPrizesItem), 2);
            EXPECT_EQ(d.ButtonRead(UseTieBreaksItem), 1);
            EXPECT_FALSE(d.IsVisible(TeamPrizesItem));
            EXPECT_FALSE(d.IsVisible(BoardPrizesItem));
            EXPECT_EQ(d.FocusedItem(), OverallPrizesItem);
        })
        .Then(Picture("PrizeDialog-individual"))
        .Press(2);
    // The tie-break box follows the flag of the section: 0x01 ticks it here, and the team section
    // below, with no flags, opens with it clear although the same options are passed.
    EXPECT_FALSE(PrePrizeDialog(Section("Saturday Open", SectionIndividual, 0x01), kept));

    dialogs.Expect("PrizeDialog")
        .Then([](EDialog& d) {
            EXPECT_TRUE(d.IsVisible(TeamPrizesItem));
            EXPECT_TRUE(d.IsVisible(BoardPrizesItem));
            EXPECT_EQ(d.ButtonRead(UseTieBreaksItem), 0);
        })
        .Then(Picture("PrizeDialog-team"))
        .Press(2);
    EXPECT_FALSE(PrePrizeDialog(Section("Team Championship", SectionTeamVTeam), kept));
}

// The first dialog is refused twice before it is accepted. A lower-case "all" is neither a number
// nor the choice "All", and an empty group limit is refused because rating prizes were asked for.
TEST(PrizeDialog, RefusesWhatIsNoCountAndKeepsOnlyWhatIsAccepted) {
    PRIZEOPTIONS kept;
    ScriptedAlerts alerts;
    ScriptedDialogs dialogs;
    dialogs.Expect("PrizeDialog")
        .Type(OverallPrizesItem, "all")
        .Then([&alerts](EDialog&) { alerts.ExpectAlert(); })
        .Press(1)
        .Type(OverallPrizesItem, "5")
        .Choose(ClassTiesItem, 0)    // "Ties"
        .Choose(RatingPrizesItem, 1) // "All": the group limits are needed now
        .Type(LowestGroupItem, "")
        .Then([&alerts](EDialog&) { alerts.ExpectAlert(); })
        .Press(1)
        .Type(LowestGroupItem, "1200")
        .Type(HighestGroupItem, "2000")
        .Type(GroupWidthItem, "200")
        .Press(OpenEndedItem)
        .Press(UseTieBreaksItem)
        .Press(1);
    ASSERT_TRUE(PrePrizeDialog(Section("Open"), kept));
    // The order of the messages shows which entry was refused first: the ill-formed count, then
    // the missing lower limit.
    EXPECT_EQ(alerts.Texts(), (std::vector<std::string>{MsgIllFormattedNumber, MsgValueRequired}));
    EXPECT_EQ(kept.overallPrizes, 5);
    EXPECT_EQ(kept.classTies, CountTies);
    EXPECT_EQ(kept.ratingPrizes, CountAll);
    EXPECT_EQ(kept.lowestGroup, 1200);
    EXPECT_EQ(kept.highestGroup, 2000);
    EXPECT_EQ(kept.groupWidth, 200);
    EXPECT_EQ(kept.openEndedGroups, 1);
    // The section has no flags, so the box opened clear and one press ticked it.
    EXPECT_EQ(kept.useTieBreaks, 1);
    EXPECT_EQ(kept.allRatingsGroup, 0);

    // The copy is taken after the accepted dialog, so the comparison below shows whether the 9 or
    // the newly ticked box got through Cancel.
    PRIZEOPTIONS accepted = kept;
    dialogs.Expect("PrizeDialog").Type(OverallPrizesItem, "9").Press(AllRatingsItem).Press(2);
    EXPECT_FALSE(PrePrizeDialog(Section("Open"), kept));
    EXPECT_EQ(kept.overallPrizes, accepted.overallPrizes);
    EXPECT_EQ(kept.allRatingsGroup, accepted.allRatingsGroup);
}

TEST(UpsetDialog, CountAndBoxes) {
    PRIZEOPTIONS kept;
    ScriptedAlerts alerts;
    ScriptedDialogs dialogs;
    // The boards box is shown for team sections and hidden here. A count of -1 is a proper number
    // but below the smallest allowed, so its message differs from the one for ill-formed text.
    dialogs.Expect("UpsetDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(UpsetSectionItem), "Section Open");
            EXPECT_EQ(d.ItemText(UpsetCountItem), "0");
            EXPECT_EQ(d.FocusedItem(), UpsetCountItem);
            EXPECT_FALSE(d.IsVisible(UpsetBoardsItem));
        })
        .Then(Picture("UpsetDialog-individual"))
        .Type(UpsetCountItem, "-1")
        .Then([&alerts](EDialog&) { alerts.ExpectAlert(); })
        .Press(1)
        .Type(UpsetCountItem, "4")
        .Press(UpsetOptionItem)
        .Press(1);
    ASSERT_TRUE(PreUpsetDialog(Section("Open"), kept));
    EXPECT_EQ(alerts.Texts(), std::vector<std::string>{MsgValueTooSmall});
    EXPECT_EQ(kept.upsetPrizes, 4);
    EXPECT_EQ(kept.upsetOption, 1);
    EXPECT_EQ(kept.upsetBoards, 0);

    // The same options are passed on, so the accepted count of 4 and the ticked box are what the
    // team section opens with.
    dialogs.Expect("UpsetDialog")
        .Then([](EDialog& d) {
            EXPECT_TRUE(d.IsVisible(UpsetBoardsItem));
            EXPECT_EQ(d.ItemText(UpsetCountItem), "4");
            EXPECT_EQ(d.ButtonRead(UpsetOptionItem), 1);
        })
        .Then(Picture("UpsetDialog-team"))
        .Type(UpsetCountItem, "")
        .Press(UpsetBoardsItem)
        .Press(1);
    ASSERT_TRUE(PreUpsetDialog(Section("Teams", SectionTeamVTeam), kept));
    // An emptied count is accepted and read as 0, unlike the group limit in the prize dialog,
    // which may not be left empty once rating prizes are asked for.
    EXPECT_EQ(kept.upsetPrizes, 0);
    EXPECT_EQ(kept.upsetBoards, 1);
}

// Return as the dialog opens, its first count chosen whole, prints the prizes.
TEST(PrizeDialog, ReturnAcceptsTheOptionsAsTheyOpen) {
    PRIZEOPTIONS kept;
    ScriptedDialogs dialogs;
    dialogs.Expect("PrizeDialog").Return();
    EXPECT_TRUE(PrePrizeDialog(Section("Open"), kept));
    // The text "All" in the first field is read back as CountAll, so accepting the dialog
    // untouched leaves this option as it was.
    EXPECT_EQ(kept.overallPrizes, CountAll);
}
