// The tournament's sections window as a director drives it by command codes: a new
// tournament with its information and sections, the section dialog's checks, the
// section commands with their undo, the menus and context menu that follow the
// selection, the toolbar, drops from other windows, saving, and the window drawn.
#include "windows/ApplPreferences.h"
#include "shell/CommandCodes.h"
#include "documents/DialogSelectList.h"
#include "shell/EMenu.h"
#include "base/Files.h"
#include "shell/InputKeys.h"
#include "platform/ENSScrollView.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformApplication.h"
#include "windows/PlayerDrops.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedFilePanels.h"
#include "platform/PlatformDialog.h"
#include "windows/SectionsWindow.h"
#include "windows/TeamMembersDialog.h"
#include "support/TempFolder.h"
#include "support/views/TestList.h"
#include "model/TieBreakNames.h"
#include "tournament/windows/TournamentDrive.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A player window of another kind: its list's view names it as a drag source, and it
// answers the tournament handshake as it is told.
class FakePlayerList : public EDocument, public TestList {
  public:
    // A null owner makes the list one of another tournament. With members set, it poses as a list
    // of team members, whose rows may not be dropped on a section.
    FakePlayerList(Tournament* owner, bool members)
        : TestList(DragSelects, 3), tournament(owner), teamMembers(members) {
        SetTitle("Players", FALSE);
    }
    // One code carries two questions. With an argument it asks whether that is the list's own
    // tournament, which a null owner never matches; without one it asks whether this is a list of
    // players that may be dropped, to which a list of team members answers FALSE.
    LOGICAL DragDropHandshake(long code, void* argument) override {
        if (code != HandshakeTournament) return FALSE;
        if (argument) return argument == tournament ? TRUE : FALSE;
        return teamMembers ? FALSE : TRUE;
    }
    // The drag calls name their source by this pointer, so it must be the one the list itself
    // gives as its scroll view.
    void* View() const { return ScrollView(); }

  private:
    Tournament* tournament;
    bool teamMembers;
};

class SectionsWindowTest : public testing::Test {
  protected:
    // DefaultPath is set before the application starts, so that start-up already works with the
    // temporary folder.
    void SetUp() override {
        std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
        char program[] = "zelvo";
        char* argv[] = {program, nullptr};
        application = StartApplication(1, argv);
        ASSERT_NE(application, nullptr);
    }
    // FirstDoc is asked afresh each time round because closing a document changes the list, and
    // the loop ends only when none is left. Documents go before the application they belong to.
    // DefaultPath is global and outlives the fixture, so it is emptied rather than left naming
    // this test's folder.
    void TearDown() override {
        while (EDocument* document = application->FirstDoc())
            document->DoGoAway();
        application->PrepareToExit();
        delete application;
        DefaultPath[0] = 0;
    }

    // Chooses a command as the menu would: only an enabled item runs.
    void Choose(long code) {
        // Without this refresh the check below would read the menu state left by an earlier
        // selection.
        application->RefreshMenus();
        // A failed assertion leaves only this function: the command does not run, but the calling
        // test goes on with its next line.
        ASSERT_TRUE(Enabled(code)) << code << " is disabled";
        application->MenuRespond(code);
    }
    // Finds the item by the command code kept in its "tag" property. A code that no item carries
    // reads as disabled, so expecting false here does not prove that the item exists.
    static bool Enabled(long code) {
        for (QAction* action : FrameMenuBar()->findChildren<QAction*>())
            if (!action->isSeparator() && action->property("tag").toLongLong() == code)
                return action->isEnabled();
        return false;
    }
    // A code without an item gives an empty string, which fails a comparison with any real menu
    // text.
    static QString Text(long code) {
        for (QAction* action : FrameMenuBar()->findChildren<QAction*>())
            if (!action->isSeparator() && action->property("tag").toLongLong() == code) return action->text();
        return {};
    }
    // The cast relies on the document area standing inside the application's QMainWindow.
    static QMenuBar* FrameMenuBar() {
        return static_cast<QMainWindow*>(FrameDocumentArea()->window())->menuBar();
    }

    // File > New with the title and one section per (title, short title); answers the
    // new tournament's window.
    SectionsWindow* NewTournament(const char* title,
                                  std::vector<std::pair<const char*, const char*>> sections) {
        // The dialogs are scripted before the command because it runs through them before Choose
        // returns: first the information, then one section dialog after another.
        dialogs.Expect("NewTourneyDialog").Type(4, title).Type(6, "1-3 May").Press(1);
        for (auto [name, abbrev] : sections)
            dialogs.Expect("NewSectionDialog").Type(4, name).Type(6, abbrev).Press(1);
        // The command goes on asking for sections until one dialog is cancelled, so two sections
        // need three section dialogs, the last closed by item 2.
        dialogs.Expect("NewSectionDialog").Press(2);
        Choose(CmdNewTournament);
        // The cast gives null when no tournament is current, which is why callers check the result
        // before using it.
        return dynamic_cast<SectionsWindow*>(CurrentTourney);
    }
    // The columns of a line come separated by tabs, as the window draws them, so tests can compare
    // a whole line or its first characters.
    static std::vector<std::string> Rows(SectionsWindow* w) {
        std::vector<std::string> rows;
        char text[ListLineSize];
        LOGICAL selected;
        for (long row = 0; w->GetText(row, text, selected); ++row)
            rows.push_back(text);
        return rows;
    }
    // Takes a line of the window, not a record number: GetItemInfo turns one into the other, and
    // the two differ once sections have been moved. The result is a copy, so a change to it must
    // be stored with PutSection.
    static SECTION Line(Tournament* t, long line) {
        SECTION s{};
        t->GetSection(t->SectionLines().GetItemInfo(line), &s);
        return s;
    }
    // Replaces the selection, so an empty vector leaves nothing selected. The list is changed
    // directly rather than by a click, so the menus are marked as changed by hand.
    static void Select(Tournament* t, std::vector<long> lines) {
        t->SectionLines().SelectAll(FALSE);
        for (long line : lines)
            t->SectionLines().SelectItem(line, TRUE);
        t->SetMenusChanged(TRUE);
    }
    // An empty name means that there is no operation to undo.
    static std::string UndoName(Tournament* t) {
        char name[UndoNameSize];
        return t->GetUndoOperation(name) ? name : "";
    }
    // Takes a section's id, not its line, or RosterOnlyMember for a player who belongs only to a
    // team's roster. Answers the record number, which the tests use to read the player back.
    long AddPlayer(Tournament* t, const char* name, short section, uint8_t kind = KindMale) {
        INDIVIDUAL p{};
        InitializePlayerBase(&p.base);
        p.base.SetName(name);
        p.base.type = kind;
        p.section = section;
        return t->AddAPlayer(&p, TRUE);
    }
    // The middle of a line of the window, in the coordinates of its content.
    static EPOINT LinePoint(SectionsWindow* w, long line) {
        auto* view = static_cast<ENSScrollView*>(w->ScrollView()->Handle());
        double y = w->HeaderSpace() + (static_cast<double>(line) + 0.5) * w->ItemSize();
        // The sum above is in the coordinates of the scroll view's viewport, while a drag reports
        // its place in the window's content, so the point is mapped from one to the other.
        QPoint inContent =
            view->viewport()->mapTo(static_cast<QWidget*>(w->ContentView()), QPoint(30, int(y)));
        return EPOINT{double(inContent.x()), double(inContent.y())};
    }
    // Runs a command, then checks that Undo gives the records before it and Redo those
    // after it, under the operation's name.
    template <class Command> void ExpectUndoRedoExact(Tournament* t, const char* name, Command command) {
        // Work left for the application's loop is done before each snapshot, so that it is not
        // taken for an effect of the command or of its undo.
        application->ApplLoopTask();
        std::string before = Records(*t);
        command();
        application->ApplLoopTask();
        std::string after = Records(*t);
        // Undo and redo of a command that did nothing would pass the comparisons below, so a
        // change is required first.
        EXPECT_NE(before, after) << name << " changed nothing";
        EXPECT_EQ(UndoName(t), name);
        application->StandardAction(CmdUndo);
        EXPECT_EQ(Records(*t), before) << "undo of " << name;
        // The redo comes last, so the tournament is left as the command made it and the test can
        // build on the result.
        application->StandardAction(CmdRedo);
        EXPECT_EQ(Records(*t), after) << "redo of " << name;
    }

    // The fixture's members are destroyed after TearDown has run, so the folder and the scripts
    // are still there while the documents close.
    TempFolder folder;
    PairingsAppl* application = nullptr;
    ScriptedDialogs dialogs;
    ScriptedAlerts alerts;
    ScriptedFilePanels panels;
};

} // namespace

TEST(SectionTags, TheTagsOfALineFollowTypeRatingsPreferencesAndStyle) {
    // The tags read from left to right: a letter for the type, which pairs do not have, U for
    // rating flag 1, F for flag 2, t for teammate preferences of 4 or 999 but not -999, c for club
    // mates, then the style. Flags of 3 therefore give "UF" in the first case, and a standard
    // Swiss adds nothing at the end.
    struct Case {
        short type;
        short flags;
        short teammates;
        uint8_t club;
        short style;
        const char* tags;
    } cases[] = {
        {SectionTeamVTeam, 3, 999, 1, StyleRoundRobin, "TUFtcrr"},
        {SectionIndividual, 0, -999, 0, StyleSwiss, "I"},
        {SectionIndividualTeam, 2, -999, 0, StyleAcceleratedThirds, "CFa/6"},
        {SectionWeightedTeam, 1, 4, 0, StyleRoundRobinHybrid, "WUthrr"},
        {SectionPairs, 0, -999, 1, StyleScheveningen, "cSch"},
        {SectionIndividual, 0, -999, 0, StyleDecelerated, "Id"},
        {SectionIndividual, 0, -999, 0, StyleOneTwo, "I12"},
        {SectionIndividual, 0, -999, 0, StyleAccelerated, "Ia"},
        {SectionIndividual, 0, -999, 0, StyleLadder, "Ia"},
    };
    for (const Case& c : cases) {
        SECTION s{};
        s.sectionType = c.type;
        s.ratingFlags = c.flags;
        s.teammatePrefs = c.teammates;
        s.avoidClubMates = c.club;
        s.pairingStyle = c.style;
        char tags[SectionTagsSize];
        EXPECT_STREQ(SectionTagString(s, tags), c.tags);
    }
}

// Goes from the dialogs' answers to the stored information, the window's lines and the undo name,
// then makes a second tournament to show that board numbers start afresh, and last cancels a
// third.
TEST_F(SectionsWindowTest, ANewTournamentAsksForItsInformationAndItsSections) {
    SectionsWindow* t = NewTournament("County Open", {{"Open Section", "OPEN"}, {"Reserve", "RES"}});
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->BaseInfo().title, "County Open");
    EXPECT_STREQ(t->BaseInfo().dates, "1-3 May");
    char title[WindowTitleSize];
    t->GetTitle(title);
    EXPECT_STREQ(title, "County Open");
    EXPECT_TRUE(t->HasBeenModified());
    EXPECT_EQ(application->GetActiveDoc(), static_cast<EDocument*>(t));
    std::vector<std::string> rows = Rows(t);
    ASSERT_EQ(rows.size(), 2u);
    // The columns are short title, first board, rounds paired, tags and title, as the header
    // checked below names them.
    EXPECT_EQ(rows[0], "OPEN\t101\t0\tI\tOpen Section");
    EXPECT_EQ(rows[1], "RES\t201\t0\tI\tReserve") << "each new section 100 boards further on";
    char header[ListLineSize];
    t->GetHeader(header);
    EXPECT_STREQ(header, "Abbrev\tBoard\tRnd\tTags\tName");
    EXPECT_EQ(Line(t, 1).listPosition, 1);
    EXPECT_EQ(Line(t, 0).equalizeLimit, 200) << "the new section's defaults";
    // The sections are operations of their own, so the name to undo is that of the last section,
    // not one for the whole new tournament.
    EXPECT_EQ(UndoName(t), "Section Add");

    // The next new tournament starts at board 101 again.
    SectionsWindow* next = NewTournament("City Open", {{"Open Section", "OPEN"}});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Line(next, 0).firstBoard, 101);
    // With the flag cleared the window closes without a question about saving, which would be an
    // alert the test has not announced.
    next->SetModifiedFlag(FALSE);
    next->DoGoAway();
    // The first tournament is made the active one again, so that the cancelled command below has
    // it to leave in place.
    t->Select();

    // Cancelling the information asks nothing more and leaves the current tournament.
    dialogs.Expect("NewTourneyDialog").Press(2);
    Choose(CmdNewTournament);
    EXPECT_EQ(CurrentTourney, t);
    EXPECT_EQ(application->ActiveDocCount(), 1);
}

TEST_F(SectionsWindowTest, AddASectionProposesAFirstBoardThatNoSectionUses) {
    SectionsWindow* t = NewTournament("Boards", {{"Open Section", "OPEN"}});
    ASSERT_NE(t, nullptr);
    long proposed = 0;
    // Makes a script step that copies the first board, item 10, into the caller's variable. The
    // variable is held by reference and filled only when the dialog runs, so it must live until
    // the command has returned.
    auto board = [](long& out) { return [&out](EDialog& d) { out = std::stol(d.ItemText(10)); }; };
    // This dialog is opened and cancelled only to learn which board would be proposed; the test
    // then gives that board to the open section.
    dialogs.Expect("NewSectionDialog").Then(board(proposed)).Press(2);
    Choose(10313);
    // The open section stands on the board the next one would be given, as in a
    // tournament read from a file.
    SECTION open = Line(t, 0);
    open.firstBoard = static_cast<int16_t>(proposed);
    t->PutSection(t->SectionLines().GetItemInfo(0), &open);
    long first = 0, second = 0;
    dialogs.Expect("NewSectionDialog").Then(board(first)).Type(4, "Reserve").Type(6, "RES").Press(1);
    // As with a new tournament, accepting one section brings up the dialog for the next, so a
    // second script is needed to end the command.
    dialogs.Expect("NewSectionDialog").Then(board(second)).Press(2);
    Choose(10313);
    // If the first proposal were 301, the open section would now hold 301, the next dialog would
    // show 401 and the one after it 501.
    EXPECT_EQ(first, proposed + 100) << "the hundred in use is passed over";
    EXPECT_EQ(second, proposed + 200);
    // The first board was not typed, so the stored number is the one the dialog proposed.
    EXPECT_EQ(Line(t, 1).firstBoard, proposed + 100);
}

TEST_F(SectionsWindowTest, TheSectionDialogRefusesWhatCannotBeStoredAndStaysOpen) {
    SectionsWindow* t = NewTournament("Checks", {{"Open Section", "OPEN"}, {"Teams", "TEAM"}});
    ASSERT_NE(t, nullptr);
    // The open section has paired rounds; the team section is of type team v team.
    SECTION open = Line(t, 0);
    // Paired rounds are what make the dialog refuse a switch to round robin or Scheveningen in the
    // cases below.
    open.roundsPaired = 2;
    // The 0 is stored on purpose, for the check after the cases that it is read as one game.
    open.gamesPerMatch = 0;
    t->PutSection(t->SectionLines().GetItemInfo(0), &open);
    SECTION teams = Line(t, 1);
    teams.sectionType = SectionTeamVTeam;
    t->PutSection(t->SectionLines().GetItemInfo(1), &teams);
    // Each case makes one entry wrong and expects the message for it. The games a match in item 25
    // meet two checks: 17 breaks the upper limit, while 2 is in range but not allowed for a team v
    // team section.
    struct Case {
        long line;
        std::vector<std::pair<long, std::string>> typed;
        long press; // a radio to press first, 0 none
        const char* message;
    } cases[] = {
        {0, {{4, ""}}, 0, "Please provide title"},
        {0, {{6, ""}}, 0, "Please provide short title"},
        {0, {}, 29, "Can't Switch to Round Robin/Scheveningen After Round One"},
        {0, {}, 34, "Can't Switch to Round Robin/Scheveningen After Round One"},
        {0, {{10, "0"}}, 0, "Value is too Small"},
        {0, {{10, "40000"}}, 0, "Value is too Large"},
        {0, {{12, "101"}}, 0, "Value is too Large"},
        {0, {{12, ""}}, 0, "Value must be provided"},
        {0, {{59, "x1"}}, 0, "Ill-Formatted Number"},
        {1, {{25, "17"}}, 0, "Value is too Large"},
        {1, {{25, "2"}}, 0, "Can't Do Multiple Game Team Matches\nUse Multiple Trip Round Robin if Possible"},
        {1, {{23, "1"}}, 0, "Value is too Small"},
    };
    for (const Case& c : cases) {
        std::string before = Records(*t);
        // The steps are only queued here, through the reference; they run when the double click
        // below opens the dialog.
        ScriptedDialogs::Script& script = dialogs.Expect("NewSectionDialog");
        for (auto& [tag, text] : c.typed)
            script.Type(tag, text);
        if (c.press) script.Press(c.press);
        alerts.ExpectAlert();
        // Item 1 tries to store the dialog, the step after it makes sure that the refusal left it
        // open, and item 2 then cancels it.
        script.Press(1).Then(
            [](EDialog& d) { EXPECT_TRUE(d.Running()) << "a refusal keeps the dialog open"; });
        // A refused style must not stay chosen: item 28, the button of the section's present
        // style, is on again.
        if (c.press)
            script.Then([](EDialog& d) { EXPECT_TRUE(d.Window()->Button(28)) << "the style goes back"; });
        script.Press(2);
        t->DoDoubleClick(c.line);
        EXPECT_EQ(alerts.Last(), c.message);
        // Neither the refusal nor the Cancel after it may have written a part of the section.
        EXPECT_EQ(Records(*t), before) << c.message;
    }
    // A paired section keeps its games a match: the field is closed, and its 0 is read
    // as the 1 it means.
    dialogs.Expect("NewSectionDialog")
        .Then([](EDialog& d) {
            EXPECT_FALSE(d.IsEnabled(25));
            EXPECT_FALSE(d.IsEnabled(26));
            EXPECT_FALSE(d.IsEnabled(20)) << "an individual section cannot become a team one";
        })
        .Press(1);
    // Accepting the dialog without typing is enough to replace the stored 0 by 1.
    t->DoDoubleClick(0);
    EXPECT_EQ(Line(t, 0).gamesPerMatch, 1);
    // Switching it to the hybrid is allowed.
    dialogs.Expect("NewSectionDialog").Press(33).Press(1);
    t->DoDoubleClick(0);
    EXPECT_EQ(Line(t, 0).pairingStyle, StyleRoundRobinHybrid);
    EXPECT_EQ(UndoName(t), "Section Edit");
}

TEST_F(SectionsWindowTest, TheSectionDialogStoresWhatItShows) {
    SectionsWindow* t = NewTournament("Values", {{"Open Section", "OPEN"}});
    ASSERT_NE(t, nullptr);
    // The order of the steps matters. Item 23, the team size, is closed until item 20 makes the
    // section a team one, and item 37 is closed at first and open only once 22 and 31 have been
    // pressed, so what opens a field comes before its use.
    dialogs.Expect("NewSectionDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "Open Section");
            EXPECT_EQ(d.ItemText(59), "200");
            EXPECT_EQ(d.ItemText(25), "") << "one game a match shows nothing";
            EXPECT_FALSE(d.IsEnabled(23)) << "no team size for individuals";
            EXPECT_FALSE(d.IsEnabled(37)) << "no acceleration for a standard Swiss";
        })
        .Type(8, "A")
        .Type(12, "10")
        .Type(59, "")
        .Type(61, "40")
        .Type(25, "0")
        .Press(20)
        .Then([](EDialog& d) { EXPECT_TRUE(d.IsEnabled(23)); })
        .Type(23, "6")
        .Press(22)
        .Press(31)
        .Then([](EDialog& d) { EXPECT_TRUE(d.IsEnabled(37)); })
        .Press(37)
        .Press(42)
        .Press(48)
        .Press(54)
        .Press(14)
        .Press(1);
    t->DoDoubleClick(0);
    SECTION s = Line(t, 0);
    EXPECT_EQ(s.importTag, 'A');
    EXPECT_EQ(s.boardSkips, 10);
    // An emptied field is stored as 10000, a limit meant never to be reached, and not as 0.
    EXPECT_EQ(s.equalizeLimit, 10000) << "an empty limit is none";
    EXPECT_EQ(s.alternateLimit, 40);
    // The typed 0 and the empty field of a new section mean the same: one game a match.
    EXPECT_EQ(s.gamesPerMatch, 1) << "0 games a match is one";
    EXPECT_EQ(s.sectionType, SectionTeamVTeam);
    EXPECT_EQ(s.maxBoards, 6);
    // Only this bit is tested, so other section flags may change without failing the test; the
    // pairing flags below are tested in the same way.
    EXPECT_EQ(s.sectionFlags & 0x02, 0x02);
    EXPECT_EQ(s.pairingStyle, StyleAcceleratedThirds);
    EXPECT_EQ(s.pairingFlags & 0x01, 0x01);
    EXPECT_EQ(s.teammatePrefs, 4);
    EXPECT_EQ(s.ratingPriority, 1);
    // Here the whole value is compared: it must be 0x22, with no other rating flag set.
    EXPECT_EQ(s.ratingFlags, 0x02 | 0x20) << "rated by FIDE, FIDE primary";
    // Board skips of 10 survive the next edit.
    dialogs.Expect("NewSectionDialog").Then([](EDialog& d) { EXPECT_EQ(d.ItemText(12), "10"); }).Press(1);
    t->DoDoubleClick(0);
    EXPECT_EQ(Line(t, 0).boardSkips, 10);
}

TEST_F(SectionsWindowTest, SectionCommandsRunFromTheirCodesAsOneOperationEach) {
    SectionsWindow* t = NewTournament("Commands", {{"Open Section", "OPEN"}, {"Empty", "EMPTY"}});
    ASSERT_NE(t, nullptr);
    short open = Line(t, 0).id;
    for (int i = 0; i < 10; ++i) {
        long p = AddPlayer(t, ("Player, " + std::to_string(i)).c_str(), open);
        INDIVIDUAL player;
        // The rating is set on a copy read back from the tournament, so PutIndividual must store
        // it. The ratings fall from 2000 to 1910 in steps of 10, so no two players are equal.
        t->GetIndividual(p, &player);
        RatingCodeIn(static_cast<short>(2000 - 10 * i), player.base.mainRating);
        t->PutIndividual(p, &player, PutsInformation);
    }
    // Nothing has been selected in the new window yet, so commands that work on sections are
    // disabled while adding one, 10313, is not.
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(10314)) << "no line selected";
    EXPECT_FALSE(Enabled(10302));
    EXPECT_TRUE(Enabled(10313));

    Select(t, {0});
    ExpectUndoRedoExact(t, "Assign Pairing Numbers", [&] { Choose(10302); });
    // The selection is made anew before each command, because the undo and redo of the one before
    // have run in between.
    Select(t, {0});
    ExpectUndoRedoExact(t, "Section Board Numbers", [&] {
        // Ten players fill five boards, and from 201 these are 201 to 205, the last of which the
        // alert names.
        alerts.ExpectAlert();
        dialogs.Expect("BoardDialog").Type(4, "201").Type(6, "").Press(1);
        Choose(10317);
    });
    EXPECT_EQ(alerts.Last(), "Last Board Used: 205");
    EXPECT_EQ(Line(t, 0).firstBoard, 201);

    Select(t, {0});
    ExpectUndoRedoExact(t, "Divide Sections", [&] {
        dialogs.Expect("DivideDialog").Type(4, "4").Press(6).Press(1);
        Choose(10316);
    });
    std::vector<std::string> rows = Rows(t);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].substr(0, 6), "OPENA\t") << "the new section comes last, named with a letter";

    // The empty section goes; the others stay with a word each.
    Select(t, {0, 1, 2});
    ExpectUndoRedoExact(t, "Section Delete", [&] {
        // Two alerts are announced for three sections: the open section and the one divided from
        // it still have players and are kept, each with its own message, while the empty one goes
        // silently.
        alerts.ExpectAlert();
        alerts.ExpectAlert();
        Choose(10314);
    });
    EXPECT_EQ(Rows(t).size(), 2u);

    // Scores are brought up to date without an operation of their own.
    Select(t, {0});
    std::string before = UndoName(t);
    Choose(10303);
    // The name is still that of the operation before, so Undo after an update of scores takes back
    // that operation.
    EXPECT_EQ(UndoName(t), before);
}

TEST_F(SectionsWindowTest, MenusAndTheContextMenuFollowTheSelection) {
    SectionsWindow* t = NewTournament("Menus", {{"Open Section", "OPEN"}});
    ASSERT_NE(t, nullptr);
    Select(t, {});
    application->RefreshMenus();
    EXPECT_EQ(Text(CmdSave), QStringLiteral("Save Tournament"));
    EXPECT_EQ(Text(CmdSaveAs), QStringLiteral("Save Tournament As..."));
    EXPECT_EQ(Text(CmdExport), QStringLiteral("Save Tournament to XML..."));
    // These commands need no selected line. A code whose command is not built yet may be disabled,
    // so it is let through.
    for (long code : {10101L, 10102L, 10103L, 10105L, 10106L, 10313L, 10315L, 10318L, CmdSave, CmdProperties})
        EXPECT_TRUE(Enabled(code) || !PairingsAppl::CommandBuilt(code)) << code;
    // These need something selected or something to paste, so they are off in a window with no
    // line chosen.
    for (long code : {10104L, 10302L, 10303L, 10314L, 10316L, 10317L, CmdPrint, CmdPaste})
        EXPECT_FALSE(Enabled(code)) << code;
    // The caller owns the menu it is given, so it is held in a unique_ptr, and the reset below
    // frees the first menu.
    std::unique_ptr<EPopupMenu> menu(t->DoContextualMenu(EPOINT{10, 10}));
    // Six commands stand at 0 to 5, then the separator and Select All. The checks below go by
    // these places, so a command added to the menu shifts them.
    ASSERT_EQ(menu->Items().size(), 8u);
    EXPECT_EQ(menu->Items()[5].text, "Update Scores/Standings");
    EXPECT_FALSE(menu->Items()[5].enabled);
    EXPECT_TRUE(menu->Items()[6].separator);
    EXPECT_EQ(menu->Items()[7].code, CmdSelectAll);
    EXPECT_TRUE(menu->Items()[7].enabled);

    Select(t, {0});
    application->RefreshMenus();
    for (long code : {10104L, 10302L, 10303L, 10314L, 10316L, 10317L})
        EXPECT_TRUE(Enabled(code)) << code;
    // A menu already made does not follow the selection; a new one has to be asked for.
    menu.reset(t->DoContextualMenu(EPOINT{10, 10}));
    EXPECT_TRUE(menu->Items()[5].enabled);
    EXPECT_EQ(menu->Items()[0].enabled, PairingsAppl::CommandBuilt(10301))
        << "pairing comes with its own command";
}

TEST_F(SectionsWindowTest, TheToolbarSelectsAndMovesLines) {
    SectionsWindow* t = NewTournament("Moves", {{"A Section", "A"}, {"B Section", "B"}, {"C Section", "C"}});
    ASSERT_NE(t, nullptr);
    // The toolbar belongs to the tournament's own subwindow, not to the main window, so it is
    // searched for there.
    QToolBar* bar = static_cast<QMdiSubWindow*>(t->PlatformWindow())->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 8);
    EXPECT_EQ(bar->actions()[6]->toolTip(), QStringLiteral("Move Up"));
    Select(t, {0});
    std::string before = Records(*t);
    // DoToolBar takes the place of a button in the bar: 6 is Move Up, as its tool tip shows, and 1
    // selects all lines.
    t->DoToolBar(6);
    EXPECT_EQ(Records(*t), before) << "the top line stays where it is";
    // A move that cannot happen must not record an operation, or Undo would seem to do nothing.
    EXPECT_NE(UndoName(t), "Move Sections");
    Select(t, {2});
    t->DoToolBar(6);
    EXPECT_EQ(Rows(t)[1].substr(0, 2), "C\t");
    // The stored positions must again be 0, 1, 2 in window order, without a gap or a double, as
    // the order of the lines is kept in them.
    for (long line = 0; line < 3; ++line)
        EXPECT_EQ(Line(t, line).listPosition, line);
    t->DoToolBar(1);
    EXPECT_EQ(t->SectionLines().Selected(), 3);
    // Selecting all lines is not an operation, so Undo reaches past it to the move.
    application->StandardAction(CmdUndo);
    application->ApplLoopTask();
    EXPECT_EQ(Rows(t)[1].substr(0, 2), "B\t") << "a move undoes";
}

TEST_F(SectionsWindowTest, PlayersDroppedOnALineJoinItsSection) {
    SectionsWindow* t = NewTournament("Drops", {{"Open Section", "OPEN"}, {"Teams", "TEAM"}});
    ASSERT_NE(t, nullptr);
    SECTION teams = Line(t, 1);
    teams.sectionType = SectionTeamVTeam;
    t->PutSection(t->SectionLines().GetItemInfo(1), &teams);
    short open = Line(t, 0).id;
    // The player is an individual placed in a team section without belonging to a team.
    long ours = AddPlayer(t, "Ours, Oz", teams.id);
    // Three sources differ only in their handshake: players of this tournament, players of another
    // one, and team members of this one.
    auto* same = new FakePlayerList(t, false);
    auto* other = new FakePlayerList(nullptr, false);
    auto* members = new FakePlayerList(t, true);
    // The new lists came up on top, so the tournament is made active again, and the events are
    // processed so that the window is laid out before LinePoint measures it.
    t->Select();
    QApplication::processEvents();

    // The calls of an internal drag ending over the line, as the source's list makes them.
    auto drop = [&](long kind, FakePlayerList* source, long line,
                    std::vector<std::pair<long, INDIVIDUAL>> items) {
        // The drag first passes over the target, which fixes the line, then asks whether the drop
        // may begin, sends the records one by one and closes the drop. The kind of the drag and
        // that of each record are separate, as a team sends its members under a kind of their own.
        EXPECT_TRUE(application->CheckInternalDragOver(kind, source->View(), t, LinePoint(t, line)));
        if (!application->SendInternalDropInit(kind, source->View())) {
            // A refused drop still has to end the drag, which is done by reporting it over no
            // window at all.
            application->CheckInternalDragOver(kind, source->View(), nullptr, EPOINT{});
            return false;
        }
        for (auto& [itemKind, record] : items)
            application->SendInternalDropMessage(itemKind, source->View(), &record);
        application->SendInternalDropDone(kind, source->View(), nullptr);
        // True says only that the drop was begun; a single record may still have been refused, so
        // the callers check the records.
        return true;
    };
    // The record is made in memory and belongs to no tournament, as one arriving from elsewhere
    // does.
    auto stranger = [](const char* name, uint8_t kind = KindMale) {
        INDIVIDUAL p{};
        InitializePlayerBase(&p.base);
        InitializeExtraFields(&p);
        p.base.SetName(name);
        p.base.type = kind;
        return p;
    };

    EXPECT_FALSE(t->CanAcceptDropFrom(DropPlayer, members->View())) << "a list of team members";
    EXPECT_TRUE(t->CanAcceptDropFrom(DropMasterRecord, nullptr));
    // The source alone does not decide: the list whose players are welcome is refused for kind
    // 520.
    EXPECT_FALSE(t->CanAcceptDropFrom(520, same->View()));

    // One of ours onto the open section: only its section changes (it is an
    // individual in a team section, which may leave).
    INDIVIDUAL mine;
    t->GetIndividual(ours, &mine);
    ExpectUndoRedoExact(t, "Player switches", [&] { drop(DropPlayer, same, 0, {{DropPlayer, mine}}); });
    // The player is read again so that the next drop carries the new section and is a drop onto
    // the section already held.
    t->GetIndividual(ours, &mine);
    EXPECT_EQ(mine.section, open);
    // Onto its own section again: nothing.
    std::string before = Records(*t);
    drop(DropPlayer, same, 0, {{DropPlayer, mine}});
    EXPECT_EQ(Records(*t), before);

    // From another tournament: asked once; Cancel refuses the drop.
    alerts.Answer(0);
    EXPECT_FALSE(drop(DropPlayer, other, 0, {{DropPlayer, stranger("Guest, Gil")}}));
    EXPECT_EQ(Records(*t), before);
    alerts.Answer(1);
    drop(DropPlayer, other, 0, {{DropPlayer, stranger("Guest, Gil")}});
    drop(DropPlayer, other, 0, {{DropPlayer, stranger("Guest, Gus")}});
    EXPECT_EQ(alerts.Texts().size(), 2u) << "the question is asked once in a run";
    // The three are the player already here and the two guests; the refused drop added nobody.
    EXPECT_EQ(t->PlayerCount(), 3);

    // A team arrives as its members, then its record: the members become its roster.
    long count = t->PlayerCount();
    // The members must come before the team's record, since that record gathers those sent before
    // it into its roster.
    drop(DropPlayer, other, 1,
         {{DropTeamMember, stranger("Low, Lu")},
          {DropTeamMember, stranger("High, Hy")},
          {DropPlayer, stranger("Knights", KindTeam)}});
    ASSERT_EQ(t->PlayerCount(), count + 3);
    INDIVIDUAL team;
    // The records are added in the order sent: with 3 players before, the members get 3 and 4 and
    // the team 5, which is count + 2.
    t->GetIndividual(count + 2, &team);
    EXPECT_STREQ(team.base.name, "Knights");
    EXPECT_EQ(team.section, teams.id);
    EXPECT_EQ(t->RosterCount(&team), 2);
    INDIVIDUAL member;
    t->GetIndividual(count, &member);
    // The members are not players of the section themselves; only the team is, and they are
    // reached through its roster.
    EXPECT_EQ(member.section, RosterOnlyMember);

    // An individual alone onto a team section is refused with a word.
    alerts.ExpectAlert();
    drop(DropPlayer, other, 1, {{DropPlayer, stranger("Solo, Sy")}});
    EXPECT_EQ(alerts.Last(), "Can't drop individuals onto team section");
    EXPECT_EQ(t->PlayerCount(), count + 3);

    // From a master file: whether they paid is asked, and a player arrives unpaid.
    dialogs.Expect("DragPaidDialog").Press(1);
    drop(DropMasterRecord, other, 0, {{DropMasterRecord, stranger("Master, Mo")}});
    INDIVIDUAL fromMaster;
    t->GetIndividual(t->PlayerCount() - 1, &fromMaster);
    EXPECT_TRUE(fromMaster.OwesMoney());
    EXPECT_EQ(UndoName(t), "Player adds");

    // A record whose name runs past its field is not taken.
    INDIVIDUAL broken = stranger("Broken, Bo");
    // The whole field is filled, so no terminator is left in it and reading the name as a string
    // would run past its end.
    std::memset(broken.base.name, 'x', sizeof broken.base.name);
    count = t->PlayerCount();
    drop(DropPlayer, other, 0, {{DropPlayer, broken}});
    EXPECT_EQ(t->PlayerCount(), count);

    // The sources keep a plain pointer to the tournament, so they are closed while it is still
    // open.
    same->DoGoAway();
    other->DoGoAway();
    members->DoGoAway();
}

// The first save of a new tournament, by Save or Save As, leaves nothing unsaved: no
// mark, no backup, no question at Close; the file is a recent file at once.
TEST_F(SectionsWindowTest, ANewTournamentsFirstSaveLeavesNothingUnsaved) {
    // Each round makes and closes its own tournament, and the file is named after the command's
    // code, so the second round does not write over the first round's file.
    for (long code : {CmdSave, CmdSaveAs}) {
        SCOPED_TRACE(code);
        SectionsWindow* t = NewTournament("Files", {{"Open Section", "OPEN"}});
        ASSERT_NE(t, nullptr);
        application->ApplLoopTask(); // the backup of the new tournament
        // The backup must be there before the save, or its absence afterwards would prove nothing.
        ASSERT_TRUE(std::filesystem::exists(Tournament::BackupPath()));
        std::string path = folder.File(std::to_string(code) + ".pto");
        // The panel's answer is queued first, because the command asks for a name as soon as it
        // runs.
        panels.Choose(path);
        Choose(code);
        EXPECT_EQ(t->FileName(), path);
        EXPECT_FALSE(t->HasBeenModified());
        EXPECT_FALSE(std::filesystem::exists(Tournament::BackupPath()));
        QMenu* recent = FrameMenuBar()->findChild<QMenu*>(QStringLiteral("menuRecent"));
        ASSERT_NE(recent, nullptr);
        EXPECT_EQ(recent->actions().value(0)->text().toStdString(), path);
        Choose(CmdClose); // a save question would be an unexpected alert
        EXPECT_FALSE(application->AnyDocuments());
    }
}

TEST_F(SectionsWindowTest, TournamentsSaveTemplatesCopiesAndSectionsBetweenFiles) {
    SectionsWindow* t = NewTournament("Files", {{"Open Section", "OPEN"}, {"Reserve", "RES"}});
    ASSERT_NE(t, nullptr);
    AddPlayer(t, "Ames, Al", Line(t, 0).id);
    AddPlayer(t, "Bell, Bo", Line(t, 1).id);
    // An untitled tournament is saved as a new file, which it is named after.
    std::string path = folder.File("files.pto");
    panels.Choose(path);
    Choose(CmdSave);
    EXPECT_EQ(t->FileName(), path);
    // The file must hold exactly the bytes of the tournament's image, so the save neither adds nor
    // leaves out anything.
    EXPECT_EQ(TempFolder::Read(path), t->FileImage(FALSE));
    EXPECT_FALSE(t->HasBeenModified());
    dialogs.Expect("PropertiesDialog")
        .Then([&](EDialog& d) {
            std::string shown;
            // Item tags start at 1, so the last one is included. The texts are joined to search
            // them without relying on which item shows what, and to print them all if a search
            // fails.
            for (long tag = 1; tag <= d.ItemCount(); ++tag)
                shown += d.ItemText(tag) + "|";
            EXPECT_NE(shown.find("files.pto"), std::string::npos) << shown;
            EXPECT_NE(shown.find("Data File"), std::string::npos) << shown;
            EXPECT_NE(shown.find(path), std::string::npos) << shown;
        })
        .Press(1);
    Choose(CmdProperties);

    panels.Choose(folder.File("template.pto"));
    Choose(10102);
    // A template is the image made with TRUE, while the save and the copy both match the one made
    // with FALSE.
    EXPECT_EQ(TempFolder::Read(folder.File("template.pto")), t->FileImage(TRUE));
    panels.Choose(folder.File("copy.pto"));
    Choose(10103);
    EXPECT_EQ(TempFolder::Read(folder.File("copy.pto")), t->FileImage(FALSE));
    EXPECT_EQ(t->FileName(), path) << "a copy does not rename the tournament";

    // The information is edited; the tournament then has changes.
    dialogs.Expect("NewTourneyDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "Files"); })
        .Type(4, "Files Renamed")
        .Press(1);
    Choose(10101);
    EXPECT_STREQ(t->BaseInfo().title, "Files Renamed");
    EXPECT_TRUE(t->HasBeenModified());

    // The reserve section goes to a file of its own, and comes back as a third section.
    Select(t, {1});
    panels.Choose(folder.File("reserve.pto"));
    Choose(10104);
    // The same name is chosen twice, once for writing the section out and once here for reading it
    // back.
    panels.Choose(folder.File("reserve.pto"));
    Select(t, {});
    alerts.Answer(1); // the section has no round paired: take it
    Choose(10105);
    std::vector<std::string> rows = Rows(t);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].substr(0, 4), "RES\t");
    // Bell, Bo comes back as a second record beside the one that never left, so two players become
    // three.
    EXPECT_EQ(t->PlayerCount(), 3);

    // Players and results from a delimited file into the selected section.
    Select(t, {0});
    // The last column is headed with its round number, and a result names the opponent by line: W2
    // is a win against the second player, L1 that player's loss to the first.
    panels.Choose(folder.Write("more.csv", "Name,Rating,1\nCole,1500,W2\nDunn,1400,L1\n"));
    ExpectUndoRedoExact(t, "Conversion", [&] { Choose(10318); });
    EXPECT_EQ(t->PlayerCount(), 5);
    EXPECT_EQ(Line(t, 0).roundsPaired, 1);
    std::string row = Rows(t)[0];
    // The search finds the second tab. In "OPEN\t101\t1\t..." that is at index 8, and the three
    // characters from there are the rounds column with the tab on each side.
    EXPECT_EQ(row.substr(row.find('\t', row.find('\t') + 1), 3), "\t1\t") << "the line shows the round";
}

TEST_F(SectionsWindowTest, RendersTheSectionsWindow) {
    SectionsWindow* t =
        NewTournament("Spring Open 2025", {{"Open Section", "OPEN"}, {"Under 1800", "U1800"}});
    ASSERT_NE(t, nullptr);
    // This section is built directly because its type and flags give a line with more tags than
    // the two made by dialog.
    SECTION teams{};
    SetTextField(teams.title, sizeof teams.title, "Scholastic Teams");
    teams.SetAbbrev("TEAMS");
    teams.sectionType = SectionTeamVTeam;
    teams.teammatePrefs = 999;
    teams.pairingStyle = StyleRoundRobin;
    teams.ratingFlags = 0x11;
    teams.listPosition = NewSectionPosition;
    {
        // The operation lasts as long as this object, so the inner block ends it before the window
        // is drawn.
        UndoOperation add(*t, "Section Add");
        t->AppendSection(&teams);
        t->ResetSectionList();
    }
    Select(t, {1});
    // A fixed frame keeps the size of the picture the same from run to run.
    t->ResetFrame(EFRAME{0, 0, 560, 220});
    t->InvalidateAll(TRUE);
    QApplication::processEvents();
    auto* window = static_cast<QMdiSubWindow*>(t->PlatformWindow());
    // The check is that the picture can be drawn and stored; nothing compares how it looks.
    EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("sections_window.png"))));
}

TEST_F(SectionsWindowTest, SectionsMergeIntoTheOneChosenInTheMergeDialog) {
    SectionsWindow* t = NewTournament("Merge", {{"A Section", "A"}, {"B Section", "B"}, {"C Section", "C"}});
    ASSERT_NE(t, nullptr);
    // The ids are noted before the merge, as the players are later counted by section id and not
    // by window line.
    short a = Line(t, 0).id, b = Line(t, 1).id, c = Line(t, 2).id;
    AddPlayer(t, "Ames, Al", a);
    AddPlayer(t, "Bell, Bo", b);
    AddPlayer(t, "Cole, Cy", c);
    AddPlayer(t, "Dunn, Di", c);
    ExpectUndoRedoExact(t, "Merge Sections", [&] {
        // Item 4 lists the sections to merge and item 6 the targets. The second click carries the
        // command key so that C joins B in the choice, and the click on row 0 of item 6 makes A
        // the target.
        dialogs.Expect("MergeDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.Item(4)->list->Rows(), 3);
                EXPECT_EQ(d.Item(6)->list->List()->Selected(), 1) << "the first target is chosen";
            })
            .ClickRow(4, 1)
            .ClickRow(4, 2, CommandKeyFlag)
            .ClickRow(6, 0)
            .Press(1);
        Choose(10315);
    });
    long inA = 0;
    for (long n = 0; n < t->PlayerCount(); ++n) {
        INDIVIDUAL p;
        t->GetIndividual(n, &p);
        inA += p.section == a;
    }
    // One player was in A already; one comes from B and two from C.
    EXPECT_EQ(inA, 4);
    EXPECT_EQ(Rows(t).size(), 3u) << "the emptied sections stay";

    // Cancel merges nothing and leaves no operation.
    dialogs.Expect("MergeDialog").ClickRow(4, 0).Press(2);
    std::string before = Records(*t);
    Choose(10315);
    EXPECT_EQ(Records(*t), before);
}

TEST_F(SectionsWindowTest, PairingNumbersFollowTheOrderPutInTheDialog) {
    SectionsWindow* t = NewTournament("Numbers", {{"Open Section", "OPEN"}});
    ASSERT_NE(t, nullptr);
    short open = Line(t, 0).id;
    // The players are added out of name order, so that the order of the records cannot pass for
    // that of the dialog.
    long cole = AddPlayer(t, "Cole, Cy", open);
    long ames = AddPlayer(t, "Ames, Al", open);
    long bell = AddPlayer(t, "Bell, Bo", open);
    Select(t, {0});
    ExpectUndoRedoExact(t, "Set Pairing Numbers", [&] {
        // The list starts as Ames, Bell, Cole. Row 2 is Cole, and item 5 moves it up one place,
        // which gives Ames, Cole, Bell and so the numbers 1, 2 and 3 checked below.
        dialogs.Expect("FixOrderDialog")
            .Then([](EDialog& d) {
                char text[ListLineSize];
                LOGICAL selected;
                ASSERT_TRUE(d.Item(4)->list->GetText(0, text, selected));
                EXPECT_STREQ(text, "  1. Ames, Al") << "the list starts in name order";
            })
            .ClickRow(4, 2)
            .Press(5)
            .Then([](EDialog& d) {
                char text[ListLineSize];
                LOGICAL selected;
                d.Item(4)->list->GetText(1, text, selected);
                EXPECT_STREQ(text, "  2. Cole, Cy");
            })
            .Press(1);
        Choose(10305);
    });
    INDIVIDUAL p;
    EXPECT_EQ(t->GetIndividual(ames, &p)->pairingNumber, 1);
    EXPECT_EQ(t->GetIndividual(cole, &p)->pairingNumber, 2);
    EXPECT_EQ(t->GetIndividual(bell, &p)->pairingNumber, 3);

    // Cancel changes nothing.
    std::string before = Records(*t);
    dialogs.Expect("FixOrderDialog").ClickRow(4, 0).Press(6).Press(2);
    Choose(10305);
    EXPECT_EQ(Records(*t), before);
}

// Escape cancels a dialog also from a list of several choices that has the keyboard.
TEST_F(SectionsWindowTest, EscapeCancelsTheDialogsOfSectionsAndPlayers) {
    SectionsWindow* t = NewTournament("Escape", {{"A Section", "A"}, {"B Section", "B"}});
    ASSERT_NE(t, nullptr);
    AddPlayer(t, "Ames, Al", Line(t, 0).id);
    AddPlayer(t, "Bell, Bo", Line(t, 0).id);
    const struct {
        long code;
        const char* dialog;
    } cases[] = {{10305, "FixOrderDialog"}, {10315, "MergeDialog"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The pairing number command works on the selected line and would be disabled without it.
        Select(t, {0});
        std::string before = Records(*t);
        std::string undoBefore = UndoName(t);
        // A row chosen gives the list the keyboard; a dialog still open fails the script.
        dialogs.Expect(c.dialog).ClickRow(4, 1).Escape();
        Choose(c.code);
        EXPECT_EQ(Records(*t), before);
        // A cancelled dialog must not leave an empty operation behind, so the undo name is
        // compared as well as the records.
        EXPECT_EQ(UndoName(t), undoBefore);
    }
}

TEST_F(SectionsWindowTest, TheInformationDialogOrdersTheTieBreaksAndKeepsTheOrderForTheNext) {
    // The order is kept in a global that outlives the test, so it is saved here and put back at
    // the end.
    short kept[5];
    std::memcpy(kept, oldBreakers, sizeof kept);
    const short defaults[5] = {1, 10, 2, 5, 3};
    // A known order is set first, because an earlier test or stored preferences could have left
    // another.
    std::memcpy(oldBreakers, defaults, sizeof oldBreakers);
    dialogs.Expect("NewTourneyDialog")
        .Then([](EDialog& d) {
            EList* codes = d.Item(8)->list->List();
            std::vector<long> shown;
            for (long i = 0; i < codes->Count(); ++i)
                shown.push_back(codes->GetItemInfo(i));
            // The five codes of the kept order come first, and those left over follow in rising
            // order, so 4 comes directly after 3.
            EXPECT_EQ(shown, (std::vector<long>{1, 10, 2, 5, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15}));
            char text[ListLineSize];
            LOGICAL selected;
            d.Item(8)->list->GetText(0, text, selected);
            EXPECT_STREQ(text, BreakerInfo[1].longName);
        })
        .Type(4, "Breaks")
        .ClickRow(8, 2)
        .Press(9)
        .Press(11)
        .Press(1);
    // The section dialog is cancelled at once, so the new tournament has its information but no
    // sections.
    dialogs.Expect("NewSectionDialog").Press(2);
    Choose(CmdNewTournament);
    ASSERT_NE(CurrentTourney, nullptr);
    const TOURNEYBASEINFO& info = CurrentTourney->BaseInfo();
    // Row 2 held code 2, which has moved up past 10: 1, 10, 2, 5, 3 has become 1, 2, 10, 5, 3.
    EXPECT_EQ(std::vector<short>(info.tieBreaks, info.tieBreaks + 5), (std::vector<short>{1, 2, 10, 5, 3}));
    EXPECT_EQ(std::vector<short>(oldBreakers, oldBreakers + 5), (std::vector<short>{1, 2, 10, 5, 3}))
        << "the next new tournament starts from this order";
    EXPECT_EQ(info.flags, 1);
    std::memcpy(oldBreakers, kept, sizeof oldBreakers);
}

TEST_F(SectionsWindowTest, BoardWeightsMustBeWholeNumbersFromOneToAHundred) {
    SectionsWindow* t = NewTournament("Weights", {{"Teams", "TEAMS"}});
    ASSERT_NE(t, nullptr);
    double kept[12];
    // The application's weights are a global too, so all twelve are saved and put back at the end.
    std::memcpy(kept, BoardWeights, sizeof kept);
    // This script is queued before that of the information dialog, although it is item 12 there
    // that opens the weights.
    ScriptedDialogs::Script& weights = dialogs.Expect("BoardWeightDialog");
    // Each of these fails a different check: 2.5 is not whole, 0 is below the range and 101 above
    // it. The dialog must stay open each time, so that the next value can be typed in the same
    // run.
    for (const char* refused : {"2.5", "0", "101"}) {
        alerts.ExpectAlert();
        weights.Type(6, refused).Press(1).Then([](EDialog& d) { EXPECT_TRUE(d.Running()); });
    }
    weights.Type(6, "3").Type(26, "100").Press(1);
    dialogs.Expect("NewTourneyDialog").Press(12).Press(2);
    Choose(10101);
    EXPECT_EQ(alerts.Texts(), (std::vector<std::string>{"Weights must be integer", "Value is too Small",
                                                        "Value is too Large"}));
    // The information dialog was closed by Cancel, yet the weights are stored: accepting the
    // weights dialog is what keeps them. Its fields are two tags apart, so item 6 is weight 1 and
    // item 26 weight 11.
    EXPECT_EQ(t->BaseInfo().boardWeights[1], 3);
    EXPECT_EQ(t->BaseInfo().boardWeights[11], 100);
    EXPECT_EQ(BoardWeights[1], 3.0) << "the application's weights follow";
    std::memcpy(BoardWeights, kept, sizeof kept);
}

TEST_F(SectionsWindowTest, TeamMembersAreOrderedWithdrawnAndRemovedInTheirDialog) {
    SectionsWindow* t = NewTournament("Teams", {{"Teams", "TEAMS"}});
    ASSERT_NE(t, nullptr);
    SECTION s = Line(t, 0);
    s.sectionType = SectionTeamVTeam;
    // Four boards for three members leave one board empty, which the average in the dialog has to
    // allow for.
    s.maxBoards = 4;
    t->PutSection(t->SectionLines().GetItemInfo(0), &s);
    long team = AddPlayer(t, "Rooks", s.id, KindTeam);
    std::vector<BOARDORDER> order;
    for (auto [name, rating] : {std::pair{"First, Fi", 2000}, {"Second, Se", 1800}, {"Third, Th", 1900}}) {
        long m = AddPlayer(t, name, RosterOnlyMember);
        INDIVIDUAL member;
        t->GetIndividual(m, &member);
        RatingCodeIn(static_cast<short>(rating), member.base.mainRating);
        t->PutIndividual(m, &member, PutsInformation);
        // The position is the size of the vector before the push, so the members get 0, 1 and 2.
        order.push_back(BOARDORDER{static_cast<short>(m), static_cast<long>(order.size())});
    }
    INDIVIDUAL rooks;
    t->GetIndividual(team, &rooks);
    // The roster is put into the copy of the team's record, and the copy is then stored, as the
    // dialog is later opened from a fresh read.
    t->RosterPut(&rooks, order.data(), static_cast<long>(order.size()));
    t->PutIndividual(team, &rooks, PutsInformation);
    // The second member played a game: it may not leave.
    GAME g{};
    g.player1 = order[1].member;
    g.player2 = order[2].member;
    g.result = ResultNone;
    long game = t->NewGameRecord();
    t->PutGame(static_cast<short>(game), &g, GamePutNew);
    INDIVIDUAL second;
    t->GetIndividual(order[1].member, &second);
    // The game is entered only in the second member's own record, so of the three only that member
    // is held back from removal.
    second.games[0] = static_cast<int16_t>(game);
    t->PutIndividual(order[1].member, &second, PutsGames);

    // One alert is announced, for the member with a game; the removal of the first member needs no
    // word.
    alerts.ExpectAlert();
    dialogs.Expect("TeamSetDialog")
        .Then([](EDialog& d) {
            char text[ListLineSize];
            LOGICAL selected;
            d.Item(4)->list->GetText(0, text, selected);
            EXPECT_STREQ(text, " 1\tFirst, Fi (2000)\tIn");
            // The empty board counts 1900 - 1000 = 900, from the last member's rating, so the
            // average is (2000 + 1800 + 1900 + 900) / 4 = 1650.
            EXPECT_EQ(d.ItemText(12), "Average: 1650")
                << "the missing fourth board counts 1000 below the last";
        })
        .ClickRow(4, 2)
        .Press(5)
        .Press(9)
        .Then([](EDialog& d) {
            char text[ListLineSize];
            LOGICAL selected;
            d.Item(4)->list->GetText(1, text, selected);
            // Item 5 has moved the third member up to row 1 and item 9 has marked it Out. The
            // second member is now in row 2, which is the row the next click tries to remove.
            EXPECT_STREQ(text, " 2\tThird, Th (1900)\tOut");
        })
        .ClickRow(4, 2)
        .Press(7)
        .Then([](EDialog& d) { EXPECT_EQ(d.Item(4)->list->Rows(), 3) << "a member with games stays"; })
        .ClickRow(4, 0)
        .Press(7)
        .Press(1);
    // The team is read again so that the dialog starts from the stored record; the checks below
    // then read the roster through the same copy.
    t->GetIndividual(team, &rooks);
    EXPECT_TRUE(EditTeamMembers(*t, &rooks));
    EXPECT_EQ(alerts.Last(), "Can't delete players with games");
    EXPECT_EQ(t->RosterCount(&rooks), 2);
    // With the first member gone, the third leads and the second follows, in the order set in the
    // dialog.
    EXPECT_EQ(t->TeamMemberRecord(&rooks, 0), order[2].member);
    EXPECT_EQ(t->TeamMemberRecord(&rooks, 1), order[1].member);
    INDIVIDUAL third;
    t->GetIndividual(order[2].member, &third);
    // The Out shown in the dialog is stored as status 1 in the member's own record, not in the
    // team's.
    EXPECT_EQ(third.status, 1);
}

TEST_F(SectionsWindowTest, RendersTheDialogsAsTheyAreShown) {
    // The folder is made first, since saving a picture does not create it.
    QDir().mkpath(QString::fromStdString(BuildPath("dialog-pngs")));
    // Answers a script step that draws the open dialog into a file of the given name. The size is
    // adjusted and the events are processed before the grab, so that the picture shows the
    // finished layout. The step keeps only the pointer to the name, which the string literals used
    // here allow.
    auto picture = [](const char* name) {
        return [name](EDialog& d) {
            QDialog* dialog = DialogWidget(d.Window());
            dialog->adjustSize();
            QApplication::processEvents();
            std::string path = BuildPath("dialog-pngs/") + name + ".png";
            EXPECT_TRUE(dialog->grab().save(QString::fromStdString(path)));
        };
    };
    SectionsWindow* t = NewTournament("Spring Open 2025", {{"Open Section", "OPEN"},
                                                           {"Under 1800", "U1800"},
                                                           {"Under 1400", "U1400"},
                                                           {"Scholastic", "SCHOL"}});
    ASSERT_NE(t, nullptr);
    for (const char* name :
         {"Nakamura, Hikaru", "Caruana, Fabiano", "So, Wesley", "Aronian, Levon", "Dominguez, Leinier"})
        AddPlayer(t, name, Line(t, 0).id);
    // Each dialog is closed by item 2 after its picture, so none of them changes the tournament
    // that the next one shows.
    dialogs.Expect("NewTourneyDialog").ClickRow(8, 1).Then(picture("NewTourneyDialog-shown")).Press(2);
    Choose(10101);
    dialogs.Expect("NewSectionDialog").Then(picture("NewSectionDialog-shown")).Press(2);
    t->DoDoubleClick(0);
    dialogs.Expect("MergeDialog")
        .ClickRow(4, 2)
        .ClickRow(4, 3, CommandKeyFlag)
        .Then(picture("MergeDialog-shown"))
        .Press(2);
    Choose(10315);
    // The three commands that follow work on a selected section, while the merge above needs none.
    Select(t, {0});
    dialogs.Expect("FixOrderDialog").ClickRow(4, 1).Then(picture("FixOrderDialog-shown")).Press(2);
    Choose(10305);
    dialogs.Expect("DivideDialog").Then(picture("DivideDialog-shown")).Press(2);
    Choose(10316);
    dialogs.Expect("BoardDialog").Then(picture("BoardDialog-shown")).Press(2);
    Choose(10317);

    // The last section becomes a team one, to hold the team whose members the dialog shows.
    SECTION s = Line(t, 3);
    s.sectionType = SectionTeamVTeam;
    t->PutSection(t->SectionLines().GetItemInfo(3), &s);
    long team = AddPlayer(t, "Lincoln High", s.id, KindTeam);
    std::vector<BOARDORDER> order;
    for (const char* name : {"Park, Jamie", "Ortiz, Lena", "Nguyen, Tom", "Khan, Ayesha"}) {
        long m = AddPlayer(t, name, RosterOnlyMember);
        INDIVIDUAL member;
        t->GetIndividual(m, &member);
        // The ratings rise by 37 with each member, 1400, 1437, 1474 and 1511, so the lines in the
        // picture differ.
        RatingCodeIn(static_cast<short>(1400 + 37 * static_cast<long>(order.size())), member.base.mainRating);
        t->PutIndividual(m, &member, PutsInformation);
        order.push_back(BOARDORDER{static_cast<short>(m), static_cast<long>(order.size())});
    }
    INDIVIDUAL lincoln;
    t->GetIndividual(team, &lincoln);
    t->RosterPut(&lincoln, order.data(), static_cast<long>(order.size()));
    dialogs.Expect("TeamSetDialog").ClickRow(4, 1).Then(picture("TeamSetDialog-shown")).Press(2);
    // The dialog is given the copy that RosterPut has just filled, and its answer is not needed,
    // as the script cancels it.
    EditTeamMembers(*t, &lincoln);
    dialogs.Expect("DragPaidDialog").Then(picture("DragPaidDialog-shown")).Press(2);
    // Called directly, this brings up the question about payment without a drop from a master
    // file.
    DragShowNotPaid();
}
