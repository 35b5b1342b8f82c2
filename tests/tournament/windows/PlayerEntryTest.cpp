// Players entered and moved: the add-players loop of the player dialog with its field
// checks and its size kept from entry to entry, re-entries and the choice of the entry
// that stays, cut, copy, paste and clear between sections, a table pasted from a
// spreadsheet, and drags between windows of one tournament and of two.
#include "platform/PlatformDialog.h"
#include "windows/ApplCommandCodes.h"
#include "windows/MasterPlayerList.h"
#include "windows/PlayerDialog.h"
#include "windows/PlayerDrops.h"
#include "windows/PlayerImport.h"
#include "windows/PlayerSelectList.h"
#include "windows/SectionSelectList.h"
#include "tournament/windows/PlayerWindowsFixture.h"
#include "tournament/windows/TournamentDrive.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Adds to the window fixture a search by name and a drag run without a mouse. The tests find
// record numbers by name once and then follow the players by number, since copies and re-entries
// share a name.
class PlayerEntryTest : public PlayerWindowsTest {
  protected:
    // Looks at the names the list shows rather than at the records, so it also tells whether a
    // window has caught up with a change.
    bool Shows(PlayerList* list, const std::string& name) {
        std::vector<std::string> names = Names(list);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The player record of a name among the tournament's players; -1 when none.
    long Find(SectionsWindow* t, const char* name) {
        // Walks the records from 0 until GetIndividual fails and returns the first match. When two
        // entries have the same name, the lower record number wins, so tests that look for a
        // second entry run their own loop.
        INDIVIDUAL p{};
        for (long n = 0; t->GetIndividual(n, &p); ++n)
            if (std::string(p.base.name) == name) return n;
        return -1;
    }
    // An internal drag of the source's chosen rows ending over the target, as the
    // source's list runs it; FALSE when the target refused it.
    bool Drag(PlayerList* source, PlayerList* target) {
        // The order is that of a real drag: the source names the kind of its data, the target
        // accepts or refuses, the drop is opened, one message goes out for each item, and the drop
        // is closed.
        long kind = 0;
        void* data = nullptr;
        void* view = source->ScrollView();
        if (!source->GetDropMessageInit(kind, data)) return false;
        // The target is asked before anything is sent, so a refusal here leaves both sides as they
        // were.
        if (!application->CheckInternalDragOver(kind, view, target, EPOINT{20, 40})) return false;
        if (!application->SendInternalDropInit(kind, view)) {
            // A drop refused at its start ends with a drag over no target, so that the application
            // does not go on treating the target as the one under the drag.
            application->CheckInternalDragOver(kind, view, nullptr, EPOINT{});
            return false;
        }
        void* item = nullptr;
        // The source hands out its items one at a time until it has no more. The target therefore
        // sees a run of messages, closed by a single done.
        while (source->GetDropMessage(kind, data, item))
            application->SendInternalDropMessage(kind, view, item);
        application->SendInternalDropDone(kind, view, data);
        return true;
    }
};

} // namespace

// The command opens the player dialog again after each accepted entry and stops at Cancel. All
// entries of one run form one undo step.
TEST_F(PlayerEntryTest, AddingPlayersChecksEachFieldAndCarriesTeamAndStateToTheNextEntry) {
    Fixture();
    PlayerList* reserve = OpenList({1});
    ASSERT_NE(reserve, nullptr);
    // The line selected in the sections window decides which section the new players join.
    SelectLines({1});
    // Makes a script step that fails with the given reason if the dialog has closed after a
    // refused OK.
    auto running = [](const char* why) { return [why](EDialog& d) { EXPECT_TRUE(d.Running()) << why; }; };
    ExpectUndoRedoExact(tournament, "Add Players", [&] {
        // One alert for each refused press: no name, month 13, a letter in the rating, a rating
        // too large, a negative deviation and board 0.
        for (int i = 0; i < 6; ++i)
            alerts.ExpectAlert();
        // Each wrong value is put right before the next one is typed, so a press of OK meets one
        // error at a time and the alerts come in a known order.
        dialogs.Expect("NewPlayerDialog")
            .Press(1)
            .Then(running("no name"))
            .Type(4, "Şahin, Barış")
            .Type(8, "1399")
            .Press(1)
            .Then(running("month 13"))
            .Then([](EDialog& d) { EXPECT_EQ(d.FocusedItem(), 8); })
            .Type(8, "0128")
            .Type(12, "21x0")
            .Press(1)
            .Then(running("a rating with a letter"))
            .Type(12, "70000")
            .Press(1)
            .Then(running("a rating past 16 bits"))
            .Type(12, "2010")
            .Type(20, "-5")
            .Press(1)
            .Then(running("a negative deviation"))
            .Type(20, "40")
            .Type(45, "0")
            .Press(1)
            .Then(running("board 0"))
            .Type(45, "3")
            .Type(22, "IST")
            .Type(10, "TR")
            .Press(1);
        // Only the team and the state are carried over. The empty name shows that the rest of the
        // first entry is not.
        dialogs.Expect("NewPlayerDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ItemText(4), "") << "a fresh entry";
                EXPECT_EQ(d.ItemText(22), "IST") << "the team typed last";
                EXPECT_EQ(d.ItemText(10), "TR") << "the state typed last";
            })
            .Type(4, "Öz, Ali")
            .Type(12, "0")
            .Press(1);
        // Cancel on the third dialog ends the loop and adds nobody.
        dialogs.Expect("NewPlayerDialog").Press(2);
        Choose(10401);
    });
    // The full list is compared in order, so a missing, extra or swapped alert fails.
    EXPECT_EQ(alerts.Texts(), (std::vector<std::string>{"Please provide a name",
                                                        "Expiration Data must be MMYY. Use 9999 for Life",
                                                        "Ill-Formatted Number", "Value is too Large",
                                                        "Value is too Small", "Value is too Small"}));
    EXPECT_EQ(dialogs.Pending(), 0u);
    long sahin = Find(tournament, "Şahin, Barış"), oz = Find(tournament, "Öz, Ali");
    ASSERT_GE(sahin, 0);
    ASSERT_GE(oz, 0);
    INDIVIDUAL p = Player(sahin);
    EXPECT_EQ(p.section, SectionID(1)) << "the section chosen in the sections window";
    EXPECT_STREQ(p.base.expiry, "0128");
    EXPECT_EQ(RatingCodeOut(p.base.mainRating), 2010);
    EXPECT_EQ(RatingCodeOut(p.base.deviation), 40);
    EXPECT_EQ(p.board, 3);
    EXPECT_STREQ(p.base.team, "IST");
    EXPECT_EQ(RatingCodeOut(p.base.localRating), Unrated) << "an empty field is unrated";
    // The field distinguishes an empty rating, stored as unrated, from a typed 0, stored as 0.
    EXPECT_EQ(RatingCodeOut(Player(oz).base.mainRating), 0) << "0 is a rating";
    EXPECT_STREQ(Player(oz).base.team, "IST");
    EXPECT_TRUE(Shows(reserve, "Şahin, Barış"));
    EXPECT_TRUE(Shows(reserve, "Öz, Ali"));
    // The four players of the section and the two entered, with the step applied again after the
    // helper's undo and redo.
    EXPECT_EQ(reserve->Count(), 6);

    application->StandardAction(CmdUndo);
    Idle();
    EXPECT_EQ(reserve->Count(), 4) << "one undo takes both entries away";
}

// A tab typed (pasted) into a player's name is a blank: a name goes out in tab-delimited
// text and the clipboard's, where a tab would part its row, and in the sheets and
// comma-delimited text, which keep a tab inside a cell.
TEST_F(PlayerEntryTest, ATabInAPlayersNameIsABlank) {
    Fixture();
    PlayerList* reserve = OpenList({1});
    ASSERT_NE(reserve, nullptr);
    SelectLines({1});
    dialogs.Expect("NewPlayerDialog").Type(4, "Lee,\tAnn").Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(10401);
    // The name with the tab must not be found, so the blank has replaced the tab and not been
    // added beside it.
    EXPECT_EQ(Find(tournament, "Lee,\tAnn"), -1);
    ASSERT_GE(Find(tournament, "Lee, Ann"), 0);
    EXPECT_TRUE(Shows(reserve, "Lee, Ann"));
}

TEST_F(PlayerEntryTest, ThePlayerDialogKeepsItsSizeFromOneEntryToTheNext) {
    Fixture();
    SelectLines({1});
    QSize given, second, third;
    // Makes a step that writes the dialog's size into the given variable. The step runs inside
    // Choose, while the three sizes above still exist.
    auto size = [](QSize& out) { return [&out](EDialog& d) { out = DialogWidget(d.Window())->size(); }; };
    dialogs.Expect("NewPlayerDialog")
        .Then([&](EDialog& d) {
            // Made larger, as a person drags its corner.
            QDialog* dialog = DialogWidget(d.Window());
            dialog->resize(dialog->size() + QSize(80, 40));
            // Read back after the resize, because the dialog may not get exactly the size asked
            // for.
            given = dialog->size();
        })
        .Type(4, "Smith, John")
        .Press(1);
    dialogs.Expect("NewPlayerDialog").Then(size(second)).Type(4, "Smith, Jane").Press(1);
    dialogs.Expect("NewPlayerDialog").Then(size(third)).Press(2);
    Choose(10401);
    EXPECT_EQ(second, given);
    EXPECT_EQ(third, given);
}

TEST_F(PlayerEntryTest, TextThatDoesNotFitItsFieldIsRefusedNamingTheField) {
    Fixture();
    SelectLines({1});
    // Letters beyond ASCII take two or more of a field's bytes: each is counted. After
    // each refusal the field gets a text that fits.
    struct Case {
        long tag;
        std::string text, message, fits;
    } cases[] = {
        {25, "\xC3\x9Cnion",
         "Club can hold at most 5 characters, and \"\xC3\x9Cnion\" needs 6 (a letter such as \xC3\xA9 takes "
         "the room of two). Please shorten it.",
         "\xC3\x9Cnio"},
        {4, "Ulrich-Hoffmann-Bergmann, Alex",
         "Name can hold at most 29 characters, and \"Ulrich-Hoffmann-Bergmann, Alex\" needs 30 (a letter "
         "such "
         "as \xC3\xA9 takes the room of two). Please shorten it.",
         "Ulrich-Hoffmann-Bergmann, A"},
        {27, "\xC3\xA9",
         "Special code can hold at most 1 characters, and \"\xC3\xA9\" needs 2 (a letter such as \xC3\xA9 "
         "takes "
         "the room of two). Please shorten it.",
         ""},
        {16, "GM",
         "Name beside the title can hold at most 26 characters, and \"Ulrich-Hoffmann-Bergmann, A\" needs 27 "
         "(a "
         "letter such as \xC3\xA9 takes the room of two). Please shorten it.",
         ""},
        {22, "\xC3\x96ZT\xC3\x9CRK",
         "Team can hold at most 6 characters, and \"\xC3\x96ZT\xC3\x9CRK\" needs 8 (a letter such as "
         "\xC3\xA9 "
         "takes the room of two). Please shorten it.",
         "\xC3\x96ZT"},
    };
    std::vector<std::string> expected;
    ScriptedDialogs::Script& script = dialogs.Expect("NewPlayerDialog");
    // This name is 27 bytes long, within the 29 of its field. It becomes too long only when a
    // title is typed, because the title leaves the name 26.
    script.Type(4, "Ulrich-Hoffmann-Bergmann, A");
    for (const Case& c : cases) {
        alerts.ExpectAlert();
        expected.push_back(c.message);
        // The item number is copied into the step, which runs later, when the loop over the cases
        // has ended.
        script.Type(c.tag, c.text).Press(1).Then([tag = c.tag](EDialog& d) {
            EXPECT_TRUE(d.Running());
            // For the title the focus goes to the name in item 4, since the name is the text that
            // no longer fits.
            EXPECT_EQ(d.FocusedItem(), tag == 16 ? 4 : tag) << "the field that is too long";
        });
        // Saves a picture of the refused dialog for a person to look at; nothing is checked here.
        if (c.tag == 16)
            script.Then([](EDialog&) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                        d->grab().save(QString::fromStdString(BuildPath("PlayerDialogTooLong.png")));
            });
        // Without a fitting text the old error would come up again at the next press and hide the
        // one under test. For the title the fitting text is empty, which gives the name its room
        // back.
        script.Type(c.tag, c.fits);
    }
    // With the errors put right, this press accepts the entry, and the dialog queued below ends
    // the loop.
    script.Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(10401);
    EXPECT_EQ(alerts.Texts(), expected);
    long added = Find(tournament, "Ulrich-Hoffmann-Bergmann, A");
    ASSERT_GE(added, 0);
    // The shortened club fills its 5 bytes exactly and keeps its two-byte letter whole.
    EXPECT_STREQ(Player(added).base.club, "\xC3\x9Cnio") << "kept whole";
    EXPECT_STREQ(Player(added).base.team, "\xC3\x96ZT");
}

// What the dialogs remember belongs to the application: a new run of it starts with
// nothing remembered, neither the last entry's team and state nor the last find.
TEST_F(PlayerEntryTest, ANewApplicationStartsWithNothingRemembered) {
    // The first pass leaves a team, a state and a find text behind; the second, after the restart,
    // must see none of them. Both passes make the same checks, so the first also shows that the
    // fields start empty.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the first run" : "the next run");
        // The restart comes before Fixture, because the tournament and its windows have to be
        // built in the new application.
        if (run == 1) RestartApplication();
        Fixture();
        PlayerList* reserve = OpenList({1});
        ASSERT_NE(reserve, nullptr);
        SelectLines({1});
        dialogs.Expect("NewPlayerDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ItemText(22), "") << "no team";
                EXPECT_EQ(d.ItemText(10), "") << "no state";
            })
            .Type(4, "Şahin, Barış")
            .Type(22, "IST")
            .Type(10, "TR")
            .Press(1);
        dialogs.Expect("NewPlayerDialog").Press(2);
        Choose(10401);
        reserve->Select();
        dialogs.Expect("FindPlayerDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "") << "no find text"; })
            .Type(4, "Şahin")
            .Press(1);
        Choose(CmdFind);
        // The search must succeed, so that the first run really leaves a find text that could be
        // remembered.
        EXPECT_GE(reserve->FoundRow(), 0);
    }
}

// Calls GetPlayerInfo directly, without the add command's loop, so the test holds both records and
// can compare what the dialog wrote into each.
TEST_F(PlayerEntryTest, AfterATeamTheNextEntryStartsAsATeam) {
    NewTournament({"Teams"});
    SetSectionType(0, SectionTeamVTeam);
    SectionSelectList sections(tournament, FALSE);
    INDIVIDUAL individual{};
    InitializePlayerBase(&individual.base);
    // A section that takes no teams hides the team button; one that does shows it.
    dialogs.Expect("NewPlayerDialog")
        .Then([](EDialog& d) { EXPECT_TRUE(d.IsVisible(30)); })
        .Type(4, "Knights")
        .Press(30)
        .Press(1);
    // An accepted dialog answers PutsInformation, and the kind chosen with the button is in the
    // masked bits of the type.
    EXPECT_EQ(GetPlayerInfo(&individual, &sections, AddTournamentPlayer, tournament, TRUE), PutsInformation);
    EXPECT_EQ(individual.base.type & PlayerKindMask, KindTeam);
    // A new record carries no kind of its own from the first entry. If the team button is on, the
    // dialog has remembered it.
    INDIVIDUAL next{};
    InitializePlayerBase(&next.base);
    dialogs.Expect("NewPlayerDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ButtonRead(30), 1) << "the team button is on";
            EXPECT_FALSE(d.IsVisible(16)) << "a team carries no title";
        })
        .Type(4, "Bishops")
        .Press(1);
    GetPlayerInfo(&next, &sections, AddTournamentPlayer, tournament, TRUE);
    // Item 30 was not pressed this time; the kind comes from the button as the dialog opened with
    // it.
    EXPECT_EQ(next.base.type & PlayerKindMask, KindTeam);
}

// Members added from a new team's Team Members start with the code, state and club typed
// for the team; Cancel in Team Members takes back the members it added.
TEST_F(PlayerEntryTest, MembersAddedToATeamTakeItsCodeAndCancelLeavesNoneBehind) {
    NewTournament({"Teams"});
    SetSectionType(0, SectionTeamVTeam);
    SelectLines({0});
    // Queues one member entry and the Cancel that ends the loop of member dialogs. The three
    // checks run before anything is typed, so the values must come from the team.
    auto member = [&](const char* name) {
        dialogs.Expect("NewPlayerDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ItemText(22), "ROOK") << "the team's code";
                EXPECT_EQ(d.ItemText(10), "NY") << "the team's state";
                EXPECT_EQ(d.ItemText(25), "CHC") << "the team's club";
            })
            .Type(4, name)
            .Press(1);
        dialogs.Expect("NewPlayerDialog").Press(2);
    };
    // This script stays open under the others: each press of 29 runs a whole Team Members dialog
    // before the next step of this script.
    dialogs.Expect("NewPlayerDialog")
        .Type(4, "Rooks")
        .Press(30)
        .Type(22, "ROOK")
        .Type(10, "NY")
        .Type(25, "CHC")
        .Press(29) // Team Members, cancelled after a member was added
        .Press(29) // and again, accepted
        .Press(1);
    // The scripts are queued in the order in which the dialogs open, so the member's dialogs,
    // opened by item 10, stand after this one. The check for one row runs once they have closed.
    dialogs.Expect("TeamSetDialog")
        .Press(10)
        .Then([](EDialog& d) { EXPECT_EQ(d.Item(4)->list->Rows(), 1); })
        .Press(2);
    member("Pawn, Pia");
    // No rows at the second opening: the earlier Cancel has taken the member back while the team
    // itself was still being entered.
    dialogs.Expect("TeamSetDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.Item(4)->list->Rows(), 0); })
        .Press(10)
        .Press(1);
    member("Knight, Kai");
    // Ends the outer loop that opened a fresh entry after the accepted team.
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(10401);
    EXPECT_EQ(dialogs.Pending(), 0u);
    ASSERT_EQ(tournament->PlayerCount(), 2) << "the team and the member kept, no other record";
    // The member is stored before the team that owns it, so it is record 0 and the team record 1.
    // The cancelled member has left no gap in the numbers.
    INDIVIDUAL team = Player(1), kept = Player(0);
    EXPECT_STREQ(team.base.name, "Rooks");
    EXPECT_STREQ(kept.base.name, "Knight, Kai");
    EXPECT_STREQ(kept.base.team, "ROOK");
    // Exactly two characters are taken from the state, without relying on an ending zero.
    EXPECT_EQ(std::string(kept.base.state, 2), "NY");
    EXPECT_STREQ(kept.base.club, "CHC");
    EXPECT_EQ(tournament->RosterCount(&team), 1);
    EXPECT_EQ(tournament->TeamMemberRecord(&team, 0), 0);
}

// Members picked from the master file in a team's Team Members take the team's code, as
// members typed there do, whatever team the master file gives them.
TEST_F(PlayerEntryTest, MembersPickedFromTheMasterFileTakeTheTeamsCode) {
    NewTournament({"Teams"});
    SetSectionType(0, SectionTeamVTeam);
    // Builds a small master file in memory: a first record with the signature, the players'
    // records as raw bytes, and a zeroed record at the end.
    std::string bytes(MasterRecordSize, '\0');
    std::memcpy(bytes.data(), MasterSignature, sizeof MasterSignature);
    // One player has another team's code and one has none. Both must end up with the code of the
    // team they are picked for.
    for (auto [name, team] : {std::pair{"Baker, Bo", "XYZ"}, {"Day, Di", ""}}) {
        PLAYERFILEINFO member{};
        InitializeMasterRecord(&member);
        member.base.SetName(name);
        member.base.SetTeam(team);
        bytes.append(reinterpret_cast<const char*>(&member), sizeof member);
    }
    bytes.append(MasterRecordSize, '\0');
    // The file panel's answer is queued first, because the open command asks for the file while it
    // runs.
    panels.Choose(folder.Write("club.ppl", bytes));
    Choose(CmdOpenMasterFile);
    ASSERT_NE(CurrentMasterList, nullptr);
    // Opening the master file brought up its own list, so the tournament is selected again before
    // the add command.
    tournament->Select();
    SelectLines({0});
    // A double click on a row of list 67 fills the dialog from the master file. The team is
    // checked right after it, when the file's value could have replaced the team's code.
    auto picked = [&](long row, const char* name) {
        dialogs.Expect("NewPlayerDialog")
            .DoubleClickRow(67, row)
            .Then([name](EDialog& d) {
                EXPECT_EQ(d.ItemText(4), name);
                EXPECT_EQ(d.ItemText(22), "ROOK") << "the team's code";
            })
            .Press(1);
    };
    dialogs.Expect("NewPlayerDialog").Type(4, "Rooks").Press(30).Type(22, "ROOK").Press(29).Press(1);
    dialogs.Expect("TeamSetDialog").Press(10).Press(1);
    picked(0, "Baker, Bo");
    picked(1, "Day, Di");
    // The first Cancel ends the loop of members, the second the loop of teams around it.
    dialogs.Expect("NewPlayerDialog").Press(2);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddPlayers);
    EXPECT_EQ(dialogs.Pending(), 0u);
    // Two members and their team; the members were stored first, which is why the loop below reads
    // records 0 and 1.
    ASSERT_EQ(tournament->PlayerCount(), 3);
    for (long n : {0, 1}) {
        INDIVIDUAL member = Player(n);
        EXPECT_STREQ(member.base.team, "ROOK") << member.base.name;
    }
}

// Cancel of a team's player dialog takes back the members its Team Members accepted: a
// new team leaves no member record behind, an edited team keeps the roster it had.
TEST_F(PlayerEntryTest, CancelOfATeamsDialogTakesBackTheMembersItsTeamMembersAccepted) {
    NewTournament({"Teams"});
    SetSectionType(0, SectionTeamVTeam);
    SelectLines({0});
    auto member = [&](const char* name) {
        dialogs.Expect("NewPlayerDialog").Type(4, name).Press(1);
        dialogs.Expect("NewPlayerDialog").Press(2);
    };
    // The last press is Cancel, after Team Members was accepted. It also ends the add loop, so no
    // further player dialog is queued.
    dialogs.Expect("NewPlayerDialog").Type(4, "Rooks").Press(30).Type(22, "ROOK").Press(29).Press(2);
    dialogs.Expect("TeamSetDialog").Press(10).Press(1);
    member("Pawn, Pia");
    Choose(CmdAddPlayers);
    EXPECT_EQ(tournament->PlayerCount(), 0) << "no member is left without its team";

    // The same entry again, now accepted, leaves a team with one member as the starting point for
    // the edit.
    dialogs.Expect("NewPlayerDialog").Type(4, "Rooks").Press(30).Type(22, "ROOK").Press(29).Press(1);
    dialogs.Expect("TeamSetDialog").Press(10).Press(1);
    member("Pawn, Pia");
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddPlayers);
    ASSERT_EQ(tournament->PlayerCount(), 2);
    // The complete records are kept for comparison, since an equal count alone would not show a
    // changed roster.
    std::string kept = Records(*tournament);
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long team = Find(tournament, "Rooks");
    // A double click edits one player and does not loop, so one script is enough for the team's
    // dialog.
    dialogs.Expect("NewPlayerDialog").Press(29).Press(2);
    dialogs.Expect("TeamSetDialog").Press(10).Press(1);
    member("Knight, Kai");
    list->DoDoubleClick(list->PlayerRow(team), 1);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(tournament->PlayerCount(), 2);
    EXPECT_EQ(Records(*tournament), kept) << "the team and its roster as they were";
}

// A re-entry makes a second record in another section: the new one plays and the old one goes out,
// keeping its games. The cross-section command uses the same dialog but leaves the first entry in
// and adds the second as out.
TEST_F(PlayerEntryTest, AReentryLeavesTheOldEntryInactiveWithItsGames) {
    Fixture();
    PlayerList* open = OpenList({0});
    ASSERT_NE(open, nullptr);
    long muller = Find(tournament, "Müller, Jürgen");
    long garcia = Find(tournament, "García, José");
    long game = AddGame(muller, garcia, 1, ResultWin);
    INDIVIDUAL owing = Player(muller);
    // The old entry owes its fee, so the 0 found in the new entry shows that the fee is not
    // copied.
    owing.feeNotPaid = 1;
    tournament->PutIndividual(muller, &owing, PutsQuiet);
    tournament->DeleteUndo();
    ChooseRows(open, {open->PlayerRow(muller)});
    ExpectUndoRedoExact(tournament, "Player Reenter", [&] {
        // The first press meets the question, as the player's own section is still the chosen one.
        // The answer 0 returns to the dialog, where row 1 picks the reserve section.
        alerts.Answer(0); // No: not into the same section
        dialogs.Expect("ReenterPlayerDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ItemText(3), "Re-enter Player");
                EXPECT_EQ(d.ItemText(4), "Müller, Jürgen");
                EXPECT_EQ(d.ItemText(6), "Open");
            })
            .Press(1)
            .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "No keeps the dialog open"; })
            .ClickRow(8, 1)
            .Press(1);
        Choose(10410);
    });
    EXPECT_EQ(alerts.Last(), "Re-enter to same section?");
    INDIVIDUAL old = Player(muller);
    EXPECT_EQ(old.status, 1) << "the old entry is out";
    EXPECT_EQ(old.section, SectionID(0));
    EXPECT_EQ(old.games[0], game) << "and keeps its game";
    long fresh = -1;
    INDIVIDUAL p{};
    // Both entries have the same name, so the old record is passed over by its number.
    for (long n = 0; tournament->GetIndividual(n, &p); ++n)
        if (n != muller && std::string(p.base.name) == "Müller, Jürgen") fresh = n;
    ASSERT_GE(fresh, 0);
    p = Player(fresh);
    EXPECT_EQ(p.section, SectionID(1));
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.reentry, muller) << "linked to the entry it came from";
    EXPECT_EQ(p.games[0], NoRecord);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.feeNotPaid, 0);

    // A cross-section entry is added inactive and the first stays in.
    long zhou = Find(tournament, "Zhou, Wěi");
    // Here the statuses are the other way round from the re-entry above: the first entry stays 0
    // and the new one gets 1.
    ChooseRows(open, {open->PlayerRow(zhou)});
    dialogs.Expect("ReenterPlayerDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(3), "Cross Section Player"); })
        .ClickRow(8, 1)
        .Press(1);
    Choose(10420);
    EXPECT_EQ(UndoName(tournament), "Player Cross Section");
    EXPECT_EQ(Player(zhou).status, 0);
    long cross = -1;
    for (long n = 0; tournament->GetIndividual(n, &p); ++n)
        if (n != zhou && std::string(p.base.name) == "Zhou, Wěi") cross = n;
    ASSERT_GE(cross, 0);
    EXPECT_EQ(Player(cross).status, 1);
    EXPECT_EQ(Player(cross).section, SectionID(1));
}

// Swaps which of two linked entries plays. The chosen entry comes in and takes the link to the
// other; the entry given up goes out and takes the link the chosen one had.
TEST_F(PlayerEntryTest, ChoosingTheEntryThatStaysSwapsTheChainAsOneStep) {
    Fixture();
    PlayerList* open = OpenList({0});
    ASSERT_NE(open, nullptr);
    // A (given up earlier) and B, its re-entry, both in the open section.
    long a = Find(tournament, "Kowalski, Jan");
    INDIVIDUAL b = Player(a);
    tournament->InitializeExtraFields(&b);
    // The link is set after InitializeExtraFields, so that the reset cannot take it away again.
    b.reentry = static_cast<int16_t>(a);
    long bn = tournament->AddAPlayer(&b, FALSE);
    INDIVIDUAL old = Player(a);
    old.status = 1;
    tournament->PutIndividual(a, &old, PutsQuiet);
    tournament->DeleteUndo();
    Idle();
    // The rows of the dialog's pick list: the section's players as the pick list orders them.
    PlayerSelectList picks(tournament, SectionID(0));
    long rowA = picks.List()->FindOne(a), rowB = picks.List()->FindOne(bn);
    ASSERT_GE(rowA, 0);
    ASSERT_GE(rowB, 0);
    // B and another player chosen: only the first accepted dialog acts.
    long nakamura = Find(tournament, "Nakamura, Hikaru");
    // The first accepted dialog ends the command, so the entry under test has to come before the
    // other chosen player.
    ASSERT_LT(open->PlayerRow(bn), open->PlayerRow(nakamura)) << "rows by name";
    ChooseRows(open, {open->PlayerRow(bn), open->PlayerRow(nakamura)});
    ExpectUndoRedoExact(tournament, "Player Choose Entry", [&] {
        // The alert answers the press with rowB, which is the entry being given up; the dialog
        // stays open and rowA is then accepted.
        alerts.ExpectAlert();
        dialogs.Expect("ChooseEntryDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "Kowalski, Jan-RE") << "the entry given up"; })
            .ClickRow(6, rowB)
            .Press(1)
            .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "the entry given up cannot stay"; })
            .ClickRow(6, rowA)
            .Press(1);
        Choose(10411);
    });
    EXPECT_EQ(alerts.Last(), "That's the same entry you're killing");
    EXPECT_EQ(dialogs.Pending(), 0u) << "no dialog after the accepted one";
    // Before the command B pointed to A, and A to nothing. Afterwards A points to B and B to
    // nothing, so the chain still has one start and one end.
    EXPECT_EQ(Player(a).status, 0) << "A stays";
    EXPECT_EQ(Player(a).reentry, bn) << "and is linked to B";
    EXPECT_EQ(Player(bn).status, 1) << "B is out";
    EXPECT_EQ(Player(bn).reentry, NoRecord) << "B takes A's old link";
}

TEST_F(PlayerEntryTest, CutAndPasteMoveClearRemovesAndCopyAsksOnceBeforeMakingCopies) {
    Fixture();
    PlayerList* open = OpenList({0});
    PlayerList* reserve = OpenList({1});
    ASSERT_NE(open, nullptr);
    ASSERT_NE(reserve, nullptr);
    long zhou = Find(tournament, "Zhou, Wěi"), celik = Find(tournament, "Çelik, Ayşe");
    long ivanchuk = Find(tournament, "Ivanchuk, Vasyl"), dubois = Find(tournament, "Dubois, Renée");
    AddGame(ivanchuk, dubois, 1, ResultWin);
    tournament->DeleteUndo();
    Idle();

    // A player with a played game is not cut, and says so once.
    open->Select();
    // Both chosen players have the same played game. One alert for the two of them shows that the
    // refusal is told once per command.
    ChooseRows(open, {open->PlayerRow(ivanchuk), open->PlayerRow(dubois)});
    std::string before = Records(*tournament);
    alerts.ExpectAlert();
    Choose(CmdCut);
    EXPECT_EQ(alerts.Texts(),
              std::vector<std::string>{"Can't reassign players with games\nDelete games first to "
                                       "correct assignment\nUse Player-Reenter to make a new entry"});
    EXPECT_EQ(Records(*tournament), before);

    // Cut and paste move players.
    ChooseRows(open, {open->PlayerRow(zhou), open->PlayerRow(celik)});
    ExpectUndoRedoExact(tournament, "Cut", [&] { Choose(CmdCut); });
    Idle();
    // Cut leaves the record in place and moves it to DeletedSection, so its number still reads the
    // same player, and Paste can give that player a new section.
    EXPECT_EQ(Player(zhou).section, DeletedSection);
    // Ten players less the two that were cut.
    EXPECT_EQ(open->Count(), 8);
    EXPECT_FALSE(Shows(open, "Zhou, Wěi"));

    // Paste into the reserve section: the two that left arrive.
    reserve->Select();
    reserve->SetMenusChanged(TRUE);
    ExpectUndoRedoExact(tournament, "Paste", [&] { Choose(CmdPaste); });
    EXPECT_EQ(Player(zhou).section, SectionID(1));
    EXPECT_EQ(Player(celik).section, SectionID(1));
    Idle();
    // Four players and the two pasted. They are the same records as before, which is why zhou and
    // celik still find them.
    EXPECT_EQ(reserve->Count(), 6);
    EXPECT_TRUE(Shows(reserve, "Çelik, Ayşe"));

    // Copy from the reserve section and paste into the open one: one question, then
    // copies; the originals stay.
    long ng = Find(tournament, "Ng, Mei");
    ChooseRows(reserve, {reserve->PlayerRow(ng), reserve->PlayerRow(zhou)});
    Choose(CmdCopy);
    open->Select();
    open->SetMenusChanged(TRUE);
    // One answer serves both players; a second question would find no answer queued.
    alerts.Answer(1);
    ExpectUndoRedoExact(tournament, "Paste", [&] { Choose(CmdPaste); });
    EXPECT_EQ(alerts.Last(), "Paste will put players in more than one section. Continue?");
    Idle();
    // The copies are new records, so the old number still shows the original in its section. The
    // copies are looked for by name.
    EXPECT_EQ(Player(ng).section, SectionID(1));
    EXPECT_TRUE(Shows(open, "Ng, Mei"));
    EXPECT_TRUE(Shows(open, "Zhou, Wěi"));
    EXPECT_TRUE(Shows(reserve, "Ng, Mei"));
    // Eight were left after the cut, and two copies came in.
    EXPECT_EQ(open->Count(), 10);

    // Cancel stops a paste before anything changed.
    before = Records(*tournament);
    // A second window on the reserve section, used at the end to show that Clear reaches both
    // windows.
    PlayerList* third = OpenList({1});
    ASSERT_NE(third, nullptr);
    // The answer 0 is for the question about several sections. It must come before the first copy
    // is made, so the records stay equal.
    alerts.Answer(0);
    ChooseRows(open, {open->PlayerRow(Find(tournament, "Nakamura, Hikaru"))});
    open->Select();
    Choose(CmdCopy);
    reserve->Select();
    reserve->SetMenusChanged(TRUE);
    Choose(CmdPaste);
    EXPECT_EQ(Records(*tournament), before);

    // Clear takes the chosen players out of every section.
    ChooseRows(reserve, {reserve->PlayerRow(celik)});
    ExpectUndoRedoExact(tournament, "Clear", [&] { Choose(CmdClear); });
    Idle();
    // Clear uses DeletedSection just as Cut does.
    EXPECT_EQ(Player(celik).section, DeletedSection);
    EXPECT_FALSE(Shows(reserve, "Çelik, Ayşe"));
    EXPECT_FALSE(Shows(third, "Çelik, Ayşe")) << "every window of the section";
}

// Pasting text with a header row adds players by column name. A row without a name is skipped and
// reported, and the rows around it still go in.
TEST_F(PlayerEntryTest, ATablePastedFromASpreadsheetAddsItsPlayersToTheSection) {
    Fixture();
    PlayerList* reserve = OpenList({1});
    ASSERT_NE(reserve, nullptr);
    // Row numbers in the report count the header as row 1, so the blank row is number 3.
    std::string table = "Name\tID\tRate\tTeam\tPd\n"
                        "Nowak, Łucja\t44445555\t1834\tWAW\tYes\n"
                        "\t\t\t\t\n"
                        "Ibáñez, Iñigo\t\t\tBIL\tNo\n";
    theAppl->ClipboardOpen(1);
    theAppl->ClipboardPutText(table.c_str(), static_cast<long>(table.size()));
    theAppl->ClipboardClose();
    reserve->Select();
    reserve->SetMenusChanged(TRUE);
    ExpectUndoRedoExact(tournament, "Paste", [&] {
        Choose(CmdPaste);
        // The row without a name adds nobody and is told, as Import Players tells it.
        EXPECT_EQ(ReportLines(application),
                  (std::vector<std::string>{"2 players were added: 2 to Reserve.",
                                            "Rows skipped:", "3 | it has no name."}));
        // The paste brought up its report, so the list is selected again before the helper goes on
        // to undo and redo.
        reserve->Select();
    });
    EXPECT_EQ(reserve->Count(), 6);
    long nowak = Find(tournament, "Nowak, Łucja"), ibanez = Find(tournament, "Ibáñez, Iñigo");
    ASSERT_GE(nowak, 0);
    ASSERT_GE(ibanez, 0);
    EXPECT_EQ(Player(nowak).section, SectionID(1));
    EXPECT_STREQ(Player(nowak).base.memberId, "44445555");
    EXPECT_EQ(RatingCodeOut(Player(nowak).base.mainRating), 1834);
    EXPECT_STREQ(Player(nowak).base.team, "WAW");
    // The column says paid and the record says not paid, so Yes is stored as 0 and No as 1.
    EXPECT_EQ(Player(nowak).feeNotPaid, 0);
    EXPECT_EQ(Player(ibanez).feeNotPaid, 1);
    // An empty cell gives an unrated player, not a rating of 0.
    EXPECT_EQ(RatingCodeOut(Player(ibanez).base.mainRating), Unrated);

    // A table whose header row has a number in it is refused with the column named.
    std::string headless = "Name\t2024\nSmith, Al\t1500\n";
    theAppl->ClipboardOpen(1);
    theAppl->ClipboardPutText(headless.c_str(), static_cast<long>(headless.size()));
    theAppl->ClipboardClose();
    std::string before = Records(*tournament);
    alerts.ExpectAlert();
    Choose(CmdPaste);
    EXPECT_EQ(alerts.Last(), "Column Header Missing in Column 2");
    EXPECT_EQ(Records(*tournament), before);
}

// A table pasted into a player list gives the players Import Players gives from the same
// table, row by row: an ID written "01234567" or "007" and a club of 123.9 come as
// written while the rating reads its number, a rating written "1,500" whole, a fee of
// numbers or words alike; and the paste tells what the import tells of the values it
// changed. (A worksheet or DIF on the clipboard would be read the same way, but the
// desktop's clipboard carries neither: a spreadsheet's copy arrives as text.)
TEST_F(PlayerEntryTest, APastedTableGivesThePlayersImportPlayersGivesFromIt) {
    Fixture();
    PlayerList* reserve = OpenList({1});
    ASSERT_NE(reserve, nullptr);
    const std::string table = "Name\tID\tClub\tRating\tPd\r\n"
                              "Nowak, \xC5\x81ucja\t01234567\t123.9\t1834\tYes\r\n"
                              "Ng, Al\t007\t12\t1850.0\tNo\r\n"
                              "Abcdefghijklmnopqrstuvwxyz, Abcdefghijklm\t\t\xC3\x9Cnion\tabc\t1\r\n"
                              "Orr, Di\t\t\t1,500\t0\r\n";
    // The players from record first on: name, ID, club, rating, fee not paid.
    auto playersFrom = [&](long first) {
        std::vector<std::string> players;
        INDIVIDUAL p{};
        for (long n = first; tournament->GetIndividual(n, &p); ++n)
            players.push_back(std::string(p.base.name) + "|" + p.base.memberId + "|" + p.base.club + "|" +
                              std::to_string(RatingCodeOut(p.base.mainRating)) + "|" +
                              std::to_string(p.feeNotPaid));
        return players;
    };
    const std::vector<std::string> changed = {
        "Values changed:",
        "4 | Name \"Abcdefghijklmnopqrstuvwxyz, Abcdefghijklm\" was cut to fit its field.",
        "4 | Club \"\xC3\x9Cnion\" was cut to fit its field.",
        "4 | Rating \"abc\" was read as unrated.",
    };
    // Records are numbered from 0, so the count before the paste is the number of the first player
    // it adds.
    long first = tournament->PlayerCount();
    theAppl->ClipboardOpen(1);
    theAppl->ClipboardPutText(table.c_str(), static_cast<long>(table.size()));
    theAppl->ClipboardClose();
    reserve->Select();
    reserve->SetMenusChanged(TRUE);
    Choose(CmdPaste);
    std::vector<std::string> pasted = playersFrom(first);
    // The third name is cut to 29 bytes and its club to 5. The rating abc becomes -9999, the
    // unrated value. In the last column Yes and 1 mean paid and give 0, No and 0 give 1.
    EXPECT_EQ(pasted, (std::vector<std::string>{
                          "Nowak, \xC5\x81ucja|01234567|123.9|1834|0", "Ng, Al|007|12|1850|1",
                          "Abcdefghijklmnopqrstuvwxyz, A||\xC3\x9Cnio|-9999|0", "Orr, Di|||1500|1"}));
    std::string title;
    std::vector<std::string> told = ReportLines(application, &title);
    EXPECT_EQ(title, PasteReportTitle);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "4 players were added: 4 to Reserve.");
    // The first line, with the count and the section, is checked by itself; the remaining lines
    // are what the import has to repeat.
    EXPECT_EQ(std::vector<std::string>(told.begin() + 1, told.end()), changed);

    long imported = tournament->PlayerCount();
    // The same text is written to a file, and the panel's answer is queued before the import asks
    // for it.
    panels.ChooseKind(folder.Write("players.txt", table), 123);
    dialogs.Expect("PickFieldDialog").Press(1);
    tournament->Select();
    Choose(CmdImportPlayers);
    EXPECT_EQ(playersFrom(imported), pasted) << "as Import Players reads the same table";
    told = ReportLines(application);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(std::vector<std::string>(told.begin() + 1, told.end()), changed)
        << "as Import Players tells of the same table";
}

// Inside one tournament a drag changes the section of the same records; between two it adds new
// records to the target and leaves the source as it was. The undo step belongs to the tournament
// that changed.
TEST_F(PlayerEntryTest, DraggingRowsMovesPlayersWithinATournamentAndCopiesThemIntoAnother) {
    Fixture();
    SectionsWindow* first = tournament;
    PlayerList* open = OpenList({0});
    PlayerList* reserve = OpenList({1});
    ASSERT_NE(open, nullptr);
    ASSERT_NE(reserve, nullptr);
    long garcia = Find(first, "García, José"), nakamura = Find(first, "Nakamura, Hikaru");
    long kowalski = Find(first, "Kowalski, Jan"), dubois = Find(first, "Dubois, Renée");
    AddGame(kowalski, dubois, 1, ResultDraw);
    first->DeleteUndo();
    Idle();

    EXPECT_FALSE(open->CanAcceptDropFrom(DropPlayer, open->ScrollView())) << "not onto itself";
    // Within the tournament: the section changes; a player with a game stays, once told.
    ChooseRows(open, {open->PlayerRow(garcia), open->PlayerRow(nakamura), open->PlayerRow(kowalski)});
    alerts.ExpectAlert();
    ExpectUndoRedoExact(first, "Player shift", [&] { EXPECT_TRUE(Drag(open, reserve)); });
    Idle();
    EXPECT_EQ(alerts.Texts().size(), 1u);
    EXPECT_EQ(Player(garcia).section, SectionID(1));
    EXPECT_EQ(Player(nakamura).section, SectionID(1));
    EXPECT_EQ(Player(kowalski).section, SectionID(0));
    EXPECT_TRUE(Shows(reserve, "García, José"));
    EXPECT_FALSE(Shows(open, "García, José"));
    EXPECT_EQ(open->Count(), 8);

    // Into another tournament: asked once; Cancel refuses the drop.
    SectionsWindow* second = NewTournament({"Blitz"});
    PlayerList* blitz = OpenList({0});
    ASSERT_NE(blitz, nullptr);
    second->DeleteUndo();
    // The new tournament has become the fixture's current one. The helpers that read players use
    // that variable, so it is set back while rows of the first tournament are chosen.
    tournament = first;
    ChooseRows(reserve, {reserve->PlayerRow(garcia), reserve->PlayerRow(Find(first, "Ng, Mei"))});
    std::string firstBefore = Records(*first), secondBefore = Records(*second);
    // The answer 0 makes the drag fail and the second tournament stay untouched. The same drag is
    // then repeated with the answer 1, so the question must return after a Cancel.
    alerts.Answer(0);
    EXPECT_FALSE(Drag(reserve, blitz));
    EXPECT_EQ(Records(*second), secondBefore);
    EXPECT_EQ(alerts.Last(), "You're dragging between tournaments. Is that correct?");
    alerts.Answer(1);
    ExpectUndoRedoExact(second, "Player add", [&] { EXPECT_TRUE(Drag(reserve, blitz)); });
    Idle();
    EXPECT_EQ(alerts.Texts().size(), 3u) << "the game, the question cancelled, the question answered";
    tournament = second;
    EXPECT_EQ(blitz->Count(), 2);
    EXPECT_TRUE(Shows(blitz, "García, José"));
    EXPECT_TRUE(Shows(blitz, "Ng, Mei"));
    EXPECT_EQ(Records(*first), firstBefore) << "the source keeps its players";
    // The question is asked once for the program's run.
    ChooseRows(reserve, {reserve->PlayerRow(nakamura)});
    EXPECT_TRUE(Drag(reserve, blitz));
    Idle();
    EXPECT_EQ(alerts.Texts().size(), 3u);
    EXPECT_EQ(blitz->Count(), 3);
}

// The typed text is matched against the supplement without regard to capitals or the blank after
// the comma, and what is missing is added. "smith, jo" with "SMITH,JOHN A" keeps the typed part
// and gains "hn A".
TEST(MergeName, TheTypedPartStaysAndTheRestIsCopiedWithNamesCapitals) {
    // The flag agreed is the expected answer. When it is false, the merged name keeps the typed
    // letters up to the first difference: "smyth" against "SMITH,JOHN" keeps "sm" and goes on with
    // "ith, John".
    struct Case {
        const char* typed;
        const char* supplement;
        const char* merged;
        bool agreed;
    } cases[] = {
        {"smith, jo", "SMITH,JOHN A", "smith, john A", true},
        {"", "SMITH,JOHN", "Smith, John", true},
        {"o'neil", "O'NEIL,MARY-KATE", "o'neil, Mary-Kate", true},
        // Only the first 17 characters of the supplement's name are read.
        {"", "WOLFESCHLEGELSTEIN,HUBERT", "Wolfeschlegelstei", true},
        // A disagreement copies the supplement's name from that point on.
        {"smyth", "SMITH,JOHN", "smith, John", false},
        {"Smith, John", "SMITH,JOHN", "Smith, John", true},
    };
    for (const Case& c : cases) {
        // New alerts for each case, so an alert from one cannot be counted in the next.
        ScriptedAlerts alerts;
        if (!c.agreed) alerts.ExpectAlert();
        char out[sizeof(PLAYERBASEINFO::name)];
        EXPECT_EQ(MergeName(c.typed, c.supplement, out) != FALSE, c.agreed)
            << c.typed << " + " << c.supplement;
        EXPECT_STREQ(out, c.merged) << c.typed << " + " << c.supplement;
        if (!c.agreed) {
            EXPECT_EQ(alerts.Last(), "Double-check entry. Names don't match");
        }
    }
}

// A team's members are separate records that the lists do not show. A drag of the team has to
// create them in the other tournament and build a roster from their new record numbers.
TEST_F(PlayerEntryTest, ATeamDraggedIntoAnotherTournamentArrivesWithItsRoster) {
    NewTournament({"Teams"});
    SetSectionType(0, SectionTeamVTeam);
    SectionsWindow* first = tournament;
    long knights = AddPlayer("Knights", SectionID(0), Unrated, "KNI", KindTeam);
    std::vector<BOARDORDER> roster;
    for (const char* name : {"Łukasiewicz, Zofia", "Müller, Jürgen"}) {
        // The section RosterOnlyMember keeps a member out of the section's list; only the team's
        // roster leads to it.
        long member = AddPlayer(name, RosterOnlyMember, 2000, "KNI");
        // The size before the push is the board order, so the first member gets 0 and the second
        // 1.
        roster.push_back(BOARDORDER{static_cast<short>(member), static_cast<long>(roster.size())});
    }
    INDIVIDUAL team = Player(knights);
    first->RosterPut(&team, roster.data(), static_cast<long>(roster.size()));
    // RosterPut works on the copy in team, so the copy is written back for the tournament to keep
    // the roster.
    first->PutIndividual(knights, &team, PutsInformation);
    first->DeleteUndo();
    PlayerList* source = OpenList({0});
    ASSERT_NE(source, nullptr);

    SectionsWindow* second = NewTournament({"League"});
    SetSectionType(0, SectionTeamVTeam);
    second->DeleteUndo();
    PlayerList* league = OpenList({0});
    ASSERT_NE(league, nullptr);
    ChooseRows(source, {source->PlayerRow(knights)});
    alerts.Answer(1);
    ExpectUndoRedoExact(second, "Player add", [&] { EXPECT_TRUE(Drag(source, league)); });
    Idle();
    ASSERT_EQ(league->Count(), 1) << "the team is listed, its members are not";
    // The fixture's current tournament is the second one now, so this reads the record that
    // arrived and not the one that was dragged.
    INDIVIDUAL arrived = Player(league->RowPlayer(0));
    EXPECT_STREQ(arrived.base.name, "Knights");
    EXPECT_EQ(second->RosterCount(&arrived), 2);
    std::vector<std::string> members;
    for (long i = 0; i < 2; ++i) {
        // The roster gives record numbers of the second tournament; reading each member through it
        // shows that the numbers were not carried over unchanged in meaning.
        INDIVIDUAL m = Player(second->TeamMemberRecord(&arrived, i));
        EXPECT_EQ(m.section, RosterOnlyMember);
        members.emplace_back(m.base.name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"Łukasiewicz, Zofia", "Müller, Jürgen"}));
}

// A pairs section holds two people in one entry, so dragged individuals are joined in twos. Of
// three, the first two make one pair and the third is left over.
TEST_F(PlayerEntryTest, IndividualsDraggedIntoAPairsSectionTravelTwoByTwo) {
    Fixture();
    SectionsWindow* first = tournament;
    PlayerList* open = OpenList({0});
    ASSERT_NE(open, nullptr);
    SectionsWindow* second = NewTournament({"Pairs"});
    SetSectionType(0, SectionPairs);
    second->DeleteUndo();
    PlayerList* pairs = OpenList({0});
    ASSERT_NE(pairs, nullptr);
    // Rows are chosen in the first tournament's list, so the helpers are pointed back to it, and
    // to the second again before the pair is read.
    tournament = first;
    ChooseRows(open, {0, 1, 2});
    std::string sourceBefore = Records(*first);
    alerts.Answer(1);
    EXPECT_TRUE(Drag(open, pairs));
    Idle();
    tournament = second;
    ASSERT_EQ(pairs->Count(), 1) << "the third individual is not sent";
    // The one record that arrived is of the pair kind, although the dragged players were
    // individuals.
    EXPECT_EQ(Player(pairs->RowPlayer(0)).base.type & PlayerKindMask, PairKind);
    EXPECT_EQ(Records(*first), sourceBefore) << "another tournament's players stay as they were";
}
