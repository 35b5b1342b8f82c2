// The master player file window in the running application: files opened from the
// menu, the recent files and the command line, refused files, the menu's commands with
// their undo, drops, local IDs, sorting and finding, and a tournament beside it.
#include "tournament/windows/TournamentDrive.h"
#include "tournament/reports/SupplementFiles.h"
#include "support/LoopbackServer.h"

#include "base/BoundedText.h"
#include "base/Files.h"
#include "model/Tournament.h"
#include "reports/DBFSupplement.h"
#include "reports/RatingSupplement.h"
#include "reports/USCFWeb.h"
#include "platform/PlatformApplication.h"
#include "windows/MasterPlayerList.h"
#include "windows/MasterSelectList.h"
#include "windows/PlayerDrops.h"
#include "windows/PlayerList.h"
#include "windows/SupplementCommands.h"
#include "shell/InputKeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QWidget>

#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

PLAYERFILEINFO Member(const char* name, const char* id, const char* team = "", const char* city = "") {
    PLAYERFILEINFO m{};
    InitializeMasterRecord(&m);
    m.base.SetName(name);
    m.base.SetID(id);
    m.base.SetTeam(team);
    std::strncpy(m.city, city, sizeof m.city - 1);
    return m;
}

std::string Bytes(const PLAYERFILEINFO& m) {
    return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

std::string Signature() {
    std::string header(MasterRecordSize, '\0');
    std::memcpy(header.data(), MasterSignature, sizeof MasterSignature);
    return header;
}

std::string MasterFile(const std::vector<PLAYERFILEINFO>& members) {
    std::string bytes = Signature();
    for (const PLAYERFILEINFO& m : members)
        bytes += Bytes(m);
    return bytes + std::string(MasterRecordSize, '\0');
}

const std::vector<PLAYERFILEINFO> Club = {
    Member("Zeller, Ann", "12345678", "ABC", "Ames"), Member("Baker, Bo", "", "XYZ", "Boise"),
    Member("Moss, Cy", "A0000007", "ABC", "Cody"),    Member("Day, Di", "B0000012", "", "Dover"),
    Member("Eames, Ed", "", "XYZ", "Erie"),
};

class MasterPlayerListTest : public TournamentDrive {
  protected:
    // Chooses a command through its item in the menu bar, as a user would: only an
    // enabled item runs.
    void Choose(long code) {
        application->RefreshMenus();
        auto* bar = static_cast<QMainWindow*>(FrameDocumentArea()->window())->menuBar();
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->isSeparator() || action->property("tag").toLongLong() != code) continue;
            ASSERT_TRUE(action->isEnabled()) << code << " is disabled";
            action->trigger();
            return;
        }
        FAIL() << code << " has no menu item";
    }

    MasterPlayerList* OpenClub(const std::string& name = "club.ppl") {
        path = folder.Write(name, MasterFile(Club));
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        return CurrentMasterList;
    }
    static std::vector<std::string> Listed(MasterPlayerList* window) {
        std::vector<std::string> names;
        for (long row = 0; row < window->Count(); ++row) {
            PLAYERFILEINFO m;
            EXPECT_TRUE(window->RowRecord(row, &m));
            names.push_back(std::string(m.base.name) + (m.base.memberId[0] ? "/" : "") + m.base.memberId);
        }
        return names;
    }
    static std::string Elements(MasterPlayerList* window) {
        std::string out;
        for (long i = 0; i < window->NumberOfMasters(); ++i)
            out += std::string(static_cast<char*>(window->GetMasterMember(i)),
                               static_cast<size_t>(window->ElementSize())) +
                   static_cast<char>(window->GetMasterTag(i));
        return out;
    }
    void Render(MasterPlayerList* window, const char* name) {
        auto* widget = static_cast<QWidget*>(window->PlatformWindow());
        widget->resize(760, 260);
        application->ApplLoopTask();
        EXPECT_TRUE(widget->grab().save(QString::fromStdString(BuildPath(name))));
    }

    std::string path;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(MasterPlayerListTest, AFileOpenedFromTheMenuIsListedByNameAndSavedBackByteForByte) {
    EXPECT_TRUE(Enabled(CmdNewMasterFile));
    EXPECT_FALSE(Enabled(CmdGenerateIDs)) << "no master window yet";
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(panels.Requests().back().prompt, "Open Player Master");
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                     "Zeller, Ann/12345678"}));
    char title[WindowTitleSize];
    window->GetTitle(title);
    EXPECT_STREQ(title, "club.ppl");
    MRUINFO recent;
    ASSERT_TRUE(application->MRURetrieve(0, &recent));
    EXPECT_EQ(recent.path, path);
    application->RefreshMenus();
    for (long code : {CmdGenerateIDs, CmdFind, CmdSave, CmdSaveAs, CmdExport})
        EXPECT_TRUE(Enabled(code)) << code;
    EXPECT_EQ(MenuText(CmdSave), "Save Master File");
    EXPECT_FALSE(Enabled(CmdAddToSection)) << "no tournament section chosen";
    EXPECT_FALSE(Enabled(CmdClear)) << "nothing selected";
    Render(window, "master_player_window.png");

    std::string before = TempFolder::Read(path);
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), before);
    EXPECT_FALSE(window->HasBeenModified());
}

TEST_F(MasterPlayerListTest, FilesThatAreNoMasterFilesAreRefusedOnEveryWayIn) {
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wrong signature", "PLAYERXY" + std::string(MasterRecordSize - 8, '\0') + Bytes(Club[0])},
        {"signature with a tail", "PLAYERXXX" + std::string(MasterRecordSize - 9, '\0')},
        {"a partial record", MasterFile(Club).substr(0, MasterRecordSize * 3 + 100)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = folder.Write("bad.ppl", c.bytes);
        alerts.ExpectAlert();
        panels.Choose(bad);
        Choose(CmdOpenMasterFile);
        EXPECT_EQ(alerts.Last(), NotMasterFileText);
        EXPECT_EQ(CurrentMasterList, nullptr);
        EXPECT_FALSE(application->AnyDocuments());
        alerts.ExpectAlert();
        EXPECT_FALSE(application->InitialOpen(bad.c_str(), MasterFileKind, TRUE)) << "the command line";
        EXPECT_FALSE(application->AnyDocuments());
        EXPECT_EQ(TempFolder::Read(bad), c.bytes) << "a refused file is left alone";
    }
    EXPECT_EQ(application->MRUCount(), 0) << "a refused file is not a recent file";

    std::string good = folder.Write("good.ppl", MasterFile(Club));
    ASSERT_TRUE(application->InitialOpen(good.c_str(), MasterFileKind, TRUE));
    ASSERT_NE(CurrentMasterList, nullptr);
    EXPECT_EQ(CurrentMasterList->Count(), 5);
    CurrentMasterList->DoGoAway();
    EXPECT_EQ(CurrentMasterList, nullptr);
    ASSERT_TRUE(application->MRUOpen(good.c_str(), MasterFileKind)) << "the recent files";
    ASSERT_NE(CurrentMasterList, nullptr);
    EXPECT_EQ(CurrentMasterList->Count(), 5);
}

TEST_F(MasterPlayerListTest, NewMakesAFileOfTheSignatureAloneAndCancelMakesNothing) {
    panels.Cancel();
    Choose(CmdNewMasterFile);
    EXPECT_FALSE(application->AnyDocuments());
    std::string file = folder.File("new.ppl");
    panels.Choose(file);
    Choose(CmdNewMasterFile);
    ASSERT_NE(CurrentMasterList, nullptr);
    EXPECT_EQ(panels.Requests().back().prompt, "New Master File");
    EXPECT_EQ(TempFolder::Read(file), Signature());
    EXPECT_EQ(CurrentMasterList->Count(), 0);
}

TEST_F(MasterPlayerListTest, DeleteCutAndPasteAreEachOneUndoStepByteForByte) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    window->SelectItem(1, TRUE); // Day
    window->SelectItem(3, TRUE); // Moss
    Choose(CmdClear);
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Eames, Ed", "Zeller, Ann/12345678"}));
    EXPECT_EQ(MenuText(CmdUndo), "Undo Deletion");
    std::string deleted = Elements(window);
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), deleted);

    window->SelectItem(0, TRUE); // Baker
    Choose(CmdCut);
    EXPECT_EQ(window->Count(), 2);
    // The copied members' addresses lie in a file that only the user may read and that
    // has no name to be found by, so nothing is left behind at exit.
    auto* scrap = dynamic_cast<ERandomAccessFile*>(window->ItsScrapFile(FALSE));
    ASSERT_NE(scrap, nullptr);
    struct stat info {};
    ASSERT_EQ(fstat(fileno(scrap->File()), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_nlink, 0u);
    std::string cut = Elements(window);
    Choose(CmdPaste);
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Eames, Ed", "Zeller, Ann/12345678"}));
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), cut);
    Choose(CmdRedo);
    EXPECT_EQ(window->Count(), 3);

    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), MasterFile({Club[0], Club[4], Club[1]}))
        << "the survivors in master order, the pasted one last";
    EXPECT_FALSE(Enabled(CmdUndo)) << "a save ends the undo history";
}

TEST_F(MasterPlayerListTest, SaveAsWritesTheChosenRowsAndTheWindowStaysOnItsFile) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    window->SelectItem(0, TRUE); // Baker
    window->SelectItem(4, TRUE); // Zeller
    std::string copy = folder.File("copy.ppl");
    panels.Choose(copy);
    alerts.Answer(1);
    Choose(CmdSaveAs);
    EXPECT_EQ(alerts.Last(), "Selection Only?");
    EXPECT_EQ(TempFolder::Read(copy), MasterFile({Club[1], Club[0]}));
    EXPECT_EQ(TempFolder::Read(path), MasterFile(Club));
    char title[WindowTitleSize];
    window->GetTitle(title);
    EXPECT_STREQ(title, "club.ppl");
}

TEST_F(MasterPlayerListTest, DroppedPlayersAreMergedOrAddedAsOneUndoableAddition) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->CanAcceptDropFrom(DropMasterRecord, window->ScrollView())) << "not onto itself";
    EXPECT_TRUE(window->CanAcceptDropFrom(DropMasterRecord, nullptr));
    EXPECT_TRUE(window->CanAcceptDropFrom(DropPlayer, window->ScrollView()));
    std::string opened = Elements(window);

    INDIVIDUAL known{}, fresh{}, conflicting{}, local{};
    InitializePlayerBase(&local.base);
    local.base.SetName("Moss, Cy"); // no ID: keeps the local ID the file gave him
    InitializePlayerBase(&known.base);
    known.base.SetName("Zeller, Ann"); // no ID: merged, and keeps the stored one
    InitializePlayerBase(&fresh.base);
    fresh.base.SetName("Fox, Fay");
    fresh.base.SetID("87654321");
    InitializePlayerBase(&conflicting.base);
    conflicting.base.SetName("Day, Di");
    conflicting.base.SetID("11111111"); // Day's B0000012 is no member ID: merged too
    ASSERT_TRUE(window->TakeDropMessageInit(DropPlayer));
    for (INDIVIDUAL* p : {&known, &fresh, &conflicting, &local})
        window->TakeDropMessage(DropPlayer, EPOINT{}, p);
    window->TakeDropMessageDone(DropPlayer, nullptr);
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/11111111", "Eames, Ed", "Fox, Fay/87654321",
                                     "Moss, Cy/A0000007", "Zeller, Ann/12345678"}));
    PLAYERFILEINFO zeller;
    ASSERT_TRUE(window->RowRecord(5, &zeller));
    EXPECT_STREQ(zeller.city, "") << "a tournament player brings no address";
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Additions");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
}

TEST_F(MasterPlayerListTest, GeneratedIDsContinueTheFilesNumberingForPlayersWithoutOne) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    char prefix = 0;
    long next = 0;
    ProposeLocalIDs(*window, prefix, next);
    EXPECT_EQ(prefix, 'B');
    EXPECT_EQ(next, 13);
    std::string opened = Elements(window);
    dialogs.Expect("GenerateIDDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "B");
            EXPECT_EQ(d.ItemText(6), "13");
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QDialog*>(w); shown && shown->isVisible())
                    shown->grab().save(QString::fromStdString(BuildPath("GenerateIDDialog.png")));
        })
        .Type(4, "")
        .Press(1)
        .Type(4, "7")
        .Press(1)
        .Type(4, "x")
        .Type(6, "5")
        .Press(1);
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    Choose(CmdGenerateIDs);
    EXPECT_EQ(alerts.Texts(),
              std::vector<std::string>({"Need to choose prefix", "Prefix needs to be alphabetic character"}));
    EXPECT_EQ(Listed(window), Names({"Baker, Bo/x0000005", "Day, Di/B0000012", "Eames, Ed/x0000006",
                                     "Moss, Cy/A0000007", "Zeller, Ann/12345678"}));
    EXPECT_EQ(MenuText(CmdUndo), "Undo ID Generation");
    std::string generated = Elements(window);
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), generated);

    dialogs.Expect("GenerateIDDialog").Press(2);
    Choose(CmdGenerateIDs);
    EXPECT_EQ(Elements(window), generated) << "Cancel changes nothing";
}

TEST_F(MasterPlayerListTest, ASwisSysClubFileIsConvertedAsOneUndoStep) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    // Zeller is in the file already and is merged; the last record has no blank line
    // after it.
    panels.Choose(folder.Write("club.txt", "; exported from the club's program\r\n"
                                           "NAME=Zeller, Ann\r\nID#=12345678\r\nCITY=Boone\r\n\r\n"
                                           "NAME=Quinn, Quentin\r\nRATING=-1450\r\nEXP1=0627\r\n"
                                           "FLAG=C\r\n\r\n"
                                           "NAME=Ross, Rae\r\nRATING=1450\r\nSTATE=OH"));
    Choose(CmdImportSwisSysClub);
    const ScriptedFilePanels::Request& asked = panels.Requests().back();
    EXPECT_EQ(asked.prompt, "Club File To Convert");
    EXPECT_EQ(asked.types, std::vector<std::string>{"SwisSys Club Files"});
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                     "Quinn, Quentin", "Ross, Rae", "Zeller, Ann/12345678"}));
    std::map<std::string, PLAYERFILEINFO> rows;
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        rows[m.base.name] = m;
    }
    const PLAYERFILEINFO &quinn = rows["Quinn, Quentin"], &ross = rows["Ross, Rae"],
                         &zeller = rows["Zeller, Ann"];
    EXPECT_EQ(RatingCodeOut(quinn.base.localRating), 1450);
    EXPECT_EQ(RatingCodeOut(quinn.base.mainRating), Unrated);
    EXPECT_EQ(quinn.base.type, KindComputer);
    EXPECT_STREQ(quinn.base.expiry, "0627");
    EXPECT_EQ(RatingCodeOut(ross.base.mainRating), 1450);
    EXPECT_EQ(std::string(ross.state, 2), "OH");
    EXPECT_STREQ(zeller.city, "Boone") << "the matching member takes the file's record";
    Render(window, "master_swissys_club.png");

    EXPECT_EQ(MenuText(CmdUndo), "Undo Conversion");
    std::string converted = Elements(window);
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), converted);

    panels.Cancel();
    Choose(CmdImportSwisSysClub);
    EXPECT_EQ(Elements(window), converted) << "Cancel changes nothing";
    EXPECT_EQ(MenuText(CmdUndo), "Undo Conversion");
}

TEST_F(MasterPlayerListTest, ANameFillingItsWholeFieldIsListedCutAndSavedAsItWas) {
    PLAYERFILEINFO full = Club[0];
    std::memset(full.base.name, 'W', sizeof full.base.name); // no terminator
    std::string bytes = MasterFile({full, Club[1]});
    path = folder.Write("full.ppl", bytes);
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    MasterPlayerList* window = CurrentMasterList;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Listed(window),
              Names({"Baker, Bo", std::string(sizeof full.base.name - 1, 'W') + "/12345678"}));
    window->SelectItem(1, TRUE);
    Choose(CmdCopy);
    Choose(CmdPaste); // the same member comes back over itself
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), bytes);
}

TEST_F(MasterPlayerListTest, IDsThatWouldNeedAnEighthDigitAreRefused) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    dialogs.Expect("GenerateIDDialog").Type(6, "9999999").Press(1).Type(6, "9999998").Press(1);
    alerts.ExpectAlert();
    Choose(CmdGenerateIDs);
    EXPECT_EQ(alerts.Texts(), std::vector<std::string>({LocalIDsTooHighText})) << "two players have no ID";
    EXPECT_EQ(Listed(window)[0], "Baker, Bo/B9999998");
    EXPECT_EQ(Listed(window)[2], "Eames, Ed/B9999999");
}

TEST_F(MasterPlayerListTest, TypingAndFindFollowTheSortOfTheWindow) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SearchRows("MO"), 3);
    EXPECT_EQ(window->SearchRows("da"), 1);
    long byTeam[LayoutWords];
    std::copy(window->Layout(), window->Layout() + LayoutWords, byTeam);
    AlterSortType(byTeam, SortByTeam);
    window->ResetLayout(byTeam, TRUE);
    EXPECT_EQ(Listed(window), Names({"Day, Di/B0000012", "Moss, Cy/A0000007", "Zeller, Ann/12345678",
                                     "Baker, Bo", "Eames, Ed"}))
        << "by team code, then by name";
    EXPECT_EQ(window->SearchRows("xy"), 3);

    dialogs.Expect("FindPlayerDialog").Type(4, "am").Press(1);
    Choose(CmdFind);
    EXPECT_TRUE(Enabled(CmdFindNext));
    dialogs.Expect("FindPlayerDialog").Type(4, "nobody").Press(1);
    alerts.ExpectAlert();
    Choose(CmdFind);
    EXPECT_EQ(alerts.Last(), NotFoundText);
    EXPECT_FALSE(Enabled(CmdFindNext));
}

// A tournament and a master file open together: each command works on the window it
// was chosen in, and each undo list gives back its own document alone.
TEST_F(MasterPlayerListTest, ATournamentAndAMasterFileKeepTheirOwnState) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}});
    ASSERT_NE(t, nullptr);
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string masterOpened = Elements(window);
    std::string tournamentBefore = Records(*t);

    window->SelectItem(0, TRUE);
    Choose(CmdClear);
    t->Select();
    {
        UndoOperation add(*t, "Add Player");
        AddPlayer(t, "Quinn, Q", 0, 1500);
    }
    std::string tournamentAdded = Records(*t);
    window->Select();
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Deletion");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), masterOpened);
    EXPECT_EQ(Records(*t), tournamentAdded) << "the master's undo leaves the tournament";

    t->Select();
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Add Player");
    Choose(CmdUndo);
    EXPECT_EQ(Records(*t), tournamentBefore);
    EXPECT_EQ(Elements(window), masterOpened) << "the tournament's undo leaves the master file";

    window->Select();
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), MasterFile(Club));
    EXPECT_EQ(CurrentMasterList, window);
    EXPECT_EQ(CurrentTourney, t);
}

TEST_F(MasterPlayerListTest, ThePickListShowsTheMasterRowsAndFindsByNameOrTeam) {
    {
        MasterSelectList empty;
        char line[ListLineSize] = "";
        LOGICAL on = FALSE;
        EXPECT_FALSE(empty.GetText(0, line, on)) << "no master file open";
        EXPECT_EQ(empty.Search("A"), -1);
    }
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    long byTeam[LayoutWords];
    std::copy(window->Layout(), window->Layout() + LayoutWords, byTeam);
    AlterSortType(byTeam, SortByTeam);
    window->ResetLayout(byTeam, TRUE);

    MasterSelectList pick;
    char line[ListLineSize] = "";
    LOGICAL on = TRUE;
    ASSERT_TRUE(pick.GetText(1, line, on));
    EXPECT_STREQ(line, "Moss, Cy\tA0000007\tABC");
    EXPECT_FALSE(on);
    EXPECT_FALSE(pick.GetText(5, line, on));
    EXPECT_EQ(pick.Search("xy"), 3) << "team order: typing finds a team code";

    PLAYERBASEINFO player{};
    InitializePlayerBase(&player);
    player.SetName("Moss, Cy");
    pick.SetSortScheme(SortByName, SortByName, player);
    long primary = -1, secondary = -1;
    pick.GetSortScheme(primary, secondary);
    EXPECT_EQ(primary, SortByName);
    PLAYERBASEINFO chosen{};
    ASSERT_TRUE(pick.GetMasterData(&chosen));
    EXPECT_STREQ(chosen.name, "Moss, Cy");
    player.SetName("Ng, Al"); // where the name would stand
    pick.SetSortScheme(SortByName, SortByName, player);
    ASSERT_TRUE(pick.GetMasterData(&chosen));
    EXPECT_STREQ(chosen.name, "Zeller, Ann");
}

namespace {

PLAYERFILEINFO Graded(const char* name, const char* grade) {
    PLAYERFILEINFO m = Member(name, "");
    std::memcpy(m.base.prizeGroup, grade, std::min<size_t>(std::strlen(grade), sizeof m.base.prizeGroup));
    return m;
}

std::string Grade(const PLAYERFILEINFO& m) {
    return std::string(m.base.prizeGroup, strnlen(m.base.prizeGroup, sizeof m.base.prizeGroup));
}

// The master window with the supplement in a folder of its own.
class MasterUpdatesTest : public MasterPlayerListTest {
  protected:
    void SetUp() override {
        MasterPlayerListTest::SetUp();
        CopyBounded(saved, sizeof saved, RateSuppPrefix);
        CopyBounded(RateSuppPrefix, sizeof RateSuppPrefix, members.Path().c_str());
        theSupplement->ClearIndexes();
        MEMBERROW nakamura{"45678901", "NAKAMURA,HIKARU", "20991231", "FL", "2800"};
        MEMBERROW ivanchuk{"67890123", "IVANCHUK,VASYL", "20280630", "NY", "2700"};
        members.Write(SupplementFileName, SupplementBytes(std::vector<MEMBERROW>{nakamura, ivanchuk}));
    }
    void TearDown() override {
        CopyBounded(RateSuppPrefix, sizeof RateSuppPrefix, saved);
        theSupplement->ClearIndexes();
        FederationWebLocation[0] = 0;
        MasterPlayerListTest::TearDown();
    }
    MasterPlayerList* Open(const std::vector<PLAYERFILEINFO>& file) {
        path = folder.Write("club.ppl", MasterFile(file));
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        return CurrentMasterList;
    }
    PLAYERFILEINFO Row(MasterPlayerList* window, const char* name) {
        PLAYERFILEINFO m{};
        for (long row = 0; row < window->Count(); ++row)
            if (window->RowRecord(row, &m) && std::string(m.base.name) == name) return m;
        ADD_FAILURE() << name << " is not listed";
        return m;
    }
    // The command is one undo step named name that undo and redo take back and give again
    // byte for byte.
    void ExpectOneStep(MasterPlayerList* window, const std::string& before, const char* name) {
        EXPECT_EQ(MenuText(CmdUndo), std::string("Undo ") + name);
        std::string after = Elements(window);
        EXPECT_NE(after, before);
        Choose(CmdUndo);
        EXPECT_EQ(Elements(window), before);
        Choose(CmdRedo);
        EXPECT_EQ(Elements(window), after);
    }

    TempFolder members;
    char saved[sizeof RateSuppPrefix] = "";
};

} // namespace

TEST_F(MasterUpdatesTest, GradesOfTheSelectedRowsGoUpOneYearInOneStep) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"Kay", "K", "1"}, {"Nine", "9", "10"}, {"Twelve", "12", "13"},
        {"Ninety", "99", "10"}, {"Letter", "A", "A"}, {"Blank", "", ""},
    };
    std::vector<PLAYERFILEINFO> file;
    for (const Case& c : cases)
        file.push_back(Graded(c.name, c.before));
    file.push_back(Graded("Unchosen", "5"));
    MasterPlayerList* window = Open(file);
    ASSERT_NE(window, nullptr);
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        if (std::string(m.base.name) != "Unchosen") window->SelectItem(row, TRUE);
    }
    window->NotifyOfSelectionStatus(); // as the grid does after a click
    std::string before = Elements(window);
    Choose(CmdUpdateGrades);
    for (const Case& c : cases)
        EXPECT_EQ(Grade(Row(window, c.name)), c.after) << c.name;
    EXPECT_EQ(Grade(Row(window, "Unchosen")), "5") << "only selected rows";
    ExpectOneStep(window, before, "Update Grades");
}

TEST_F(MasterUpdatesTest, TheSupplementUpdatesEveryRowItFindsInOneStep) {
    MasterPlayerList* window = Open({Member("Nakamura, Hikaru", "45678901"), Member("Zeller, Ann", "12345678")});
    ASSERT_NE(window, nullptr);
    PLAYERFILEINFO unknown = Row(window, "Zeller, Ann");
    std::string before = Elements(window);
    window->SelectItem(1, TRUE); // the update takes every row all the same
    Choose(CmdUpdateFromSupplement);
    EXPECT_EQ(RatingCodeOut(Row(window, "Nakamura, Hikaru").base.mainRating), 2800);
    EXPECT_EQ(Bytes(Row(window, "Zeller, Ann")), Bytes(unknown)) << "a member not found stays as it was";
    ExpectOneStep(window, before, "Update");
}

TEST_F(MasterUpdatesTest, TheIDScanAsksBeforeScanningAllAndFillsTheCloseMatch) {
    PLAYERFILEINFO ivanchuk = Member("Ivanchuk, Vasyl", "");
    ivanchuk.base.SetState("NY");
    MasterPlayerList* window = Open({ivanchuk, Member("Zeller, Ann", "")});
    ASSERT_NE(window, nullptr);
    std::string before = Elements(window);
    std::string nothingToUndo = MenuText(CmdUndo);

    alerts.Answer(FALSE);
    Choose(CmdScanForIDs);
    EXPECT_EQ(alerts.Last(), "No records selected. Scan all?");
    EXPECT_EQ(Elements(window), before);
    EXPECT_EQ(MenuText(CmdUndo), nothingToUndo) << "Cancel opens no undo operation";

    alerts.Answer(TRUE);
    Choose(CmdScanForIDs);
    EXPECT_STREQ(Row(window, "Ivanchuk, Vasyl").base.memberId, "67890123");
    EXPECT_STREQ(Row(window, "Zeller, Ann").base.memberId, "") << "no member close to her";
    ExpectOneStep(window, before, "ID Lookup");
}

TEST_F(MasterUpdatesTest, TheWebUpdateReadsTheMembersWithIDsAndSaysWhatItCouldNotRead) {
    LoopbackServer server;
    CopyBounded(FederationWebLocation, sizeof FederationWebLocation, server.Address().c_str());
    server.Serve(std::string(MemberPagePath) + "?12345678",
                 "<table>\n<tr><td>Expires</td><td>\n<input value='2027-03-31'>\n"
                 "<tr><td>Reg. Rating</td><td>\n<input value='2150'>\n</table>\n");
    server.Serve(std::string(MemberPagePath) + "?23456789", LoopbackServer::Answer{404, ""});
    MasterPlayerList* window =
        Open({Member("Zeller, Ann", "12345678"), Member("Baker, Bo", "23456789"), Member("Moss, Cy", "A0000007")});
    ASSERT_NE(window, nullptr);
    PLAYERFILEINFO baker = Row(window, "Baker, Bo");
    PLAYERFILEINFO moss = Row(window, "Moss, Cy");
    std::string before = Elements(window);
    alerts.ExpectAlert();
    Choose(CmdUpdateFromWebSite);
    EXPECT_EQ(alerts.Last().rfind("1 player updated from the federation's web site.\nNot read:\nBaker, Bo: ", 0), 0u)
        << alerts.Last();
    EXPECT_EQ(RatingCodeOut(Row(window, "Zeller, Ann").base.mainRating), 2150);
    EXPECT_EQ(Bytes(Row(window, "Baker, Bo")), Bytes(baker));
    EXPECT_EQ(Bytes(Row(window, "Moss, Cy")), Bytes(moss)) << "a local ID is not looked up";
    EXPECT_EQ(server.Requests().size(), 2u);
    ExpectOneStep(window, before, "Update");
}

// The player dialog's master page: the rows in the window's order, positioned at the
// typed name or, in team order, at the typed team; a double click fills the entry.
TEST_F(MasterPlayerListTest, ThePlayerDialogFillsANewEntryFromTheMasterFile) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}});
    ASSERT_NE(t, nullptr);
    std::vector<PLAYERFILEINFO> members = Club;
    PLAYERBASEINFO& moss = members[2].base;
    RatingCodeIn(1750, moss.mainRating);
    RatingCodeIn(1700, moss.localRating);
    std::memcpy(moss.expiry, "0127", 4);
    std::memcpy(moss.prizeGroup, "12", 2);
    moss.SetState("IA");
    moss.SetClub("CHC");
    path = folder.Write("rated.ppl", MasterFile(members));
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    ASSERT_NE(CurrentMasterList, nullptr);
    t->Select();
    Select(t, {0});
    dialogs.Expect("NewPlayerDialog")
        .Choose(37, 1) // the pages shown: tournament details and the master file
        .Type(4, "moss")
        .Press(68)
        .Then([](EDialog& d) {
            // The list answers the chosen member's place in the file.
            EXPECT_EQ(d.ListBoxRead(67), 2) << "name order, at the typed name";
            EXPECT_EQ(d.ItemText(4), "moss") << "nothing filled before a choice";
            ShownDialogPicture("NewPlayerDialog");
        })
        .DoubleClickRow(67, 3)
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "Moss, Cy");
            EXPECT_EQ(d.ItemText(6), "A0000007");
            EXPECT_EQ(d.ItemText(8), "0127");
            EXPECT_EQ(d.ItemText(10), "IA");
            EXPECT_EQ(d.ItemText(12), "1750");
            EXPECT_EQ(d.ItemText(18), "1700");
            EXPECT_EQ(d.ItemText(20), "") << "an unset deviation is not written";
            EXPECT_EQ(d.ItemText(22), "ABC");
            EXPECT_EQ(d.ItemText(14), "12");
            EXPECT_EQ(d.ItemText(25), "CHC");
        })
        .Press(1);
    dialogs.Expect("NewPlayerDialog")
        .Type(22, "XYZ")
        .Press(69)
        .Then([](EDialog& d) { EXPECT_EQ(d.ListBoxRead(67), 1) << "team order, at Baker of XYZ"; })
        .TypeAhead(67, "ab")
        .Key(67, KeyReturn)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "Moss, Cy") << "the first at ABC"; })
        .Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddPlayers);
    EXPECT_EQ(dialogs.Pending(), 0u);
    INDIVIDUAL first = Player(t, 0);
    EXPECT_STREQ(first.base.name, "Moss, Cy");
    EXPECT_EQ(RatingCodeOut(first.base.mainRating), 1750);
    EXPECT_EQ(Player(t, 1).base.memberId, std::string("A0000007"));
    EXPECT_EQ(UndoName(t), "Add Players");
}

// The chosen members join the section chosen in the tournament, paid and with fresh
// tournament fields, as one step of the tournament's undo; the master file keeps them.
TEST_F(MasterPlayerListTest, AddToSectionEntersTheChosenMembersInTheTournamentsSection) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}, {"Reserve", "RES"}});
    ASSERT_NE(t, nullptr);
    Select(t, {1});
    std::string tournamentBefore = Records(*t);
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string masterBefore = Elements(window);
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdAddToSection), "Add to RES");
    window->SelectItem(0, TRUE); // Baker
    window->SelectItem(3, TRUE); // Moss
    Choose(CmdAddToSection);

    ASSERT_EQ(t->NumberOfPlayers(), 2);
    const char* names[] = {"Baker, Bo", "Moss, Cy"};
    for (short n = 0; n < 2; ++n) {
        INDIVIDUAL p = Player(t, n);
        EXPECT_STREQ(p.base.name, names[n]);
        EXPECT_EQ(p.section, Line(t, 1).id);
        EXPECT_FALSE(p.OwesMoney());
        EXPECT_EQ(p.pairingNumber, 0);
    }
    EXPECT_STREQ(Player(t, 1).base.memberId, "A0000007");
    EXPECT_EQ(UndoName(t), "Add Players");
    EXPECT_EQ(Elements(window), masterBefore);
    EXPECT_FALSE(window->HasBeenModified());
    t->Select();
    Choose(CmdUndo);
    EXPECT_EQ(Records(*t), tournamentBefore);
}

// Members entered in the player dialog: a new name is added with its address, a known
// name replaces its member and keeps the member's ID; all of it is one undo step.
TEST_F(MasterPlayerListTest, AddAPlayerEntersMembersUntilCancelAsOneUndoStep) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    dialogs.Expect("NewPlayerDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), ""); })
        .Choose(37, 0) // the pages shown: the address and the master file
        .Type(4, "Ng, Al")
        .Type(51, "Reno")
        .Press(1);
    dialogs.Expect("NewPlayerDialog").Type(4, "Zeller, Ann").Type(12, "1800").Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddMasterPlayer);
    EXPECT_EQ(dialogs.Pending(), 0u);

    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                     "Ng, Al", "Zeller, Ann/12345678"}));
    PLAYERFILEINFO m;
    ASSERT_TRUE(window->RowRecord(5, &m));
    EXPECT_EQ(RatingCodeOut(m.base.mainRating), 1800);
    ASSERT_TRUE(window->RowRecord(4, &m));
    EXPECT_STREQ(m.city, "Reno");
    EXPECT_TRUE(window->HasBeenModified());
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Add Players");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
}

// Rating the tournament against the master file writes the new ratings of the members
// who played into their records, as one step of the file's undo; the tournament and
// the members who did not play stay as they were.
TEST_F(MasterPlayerListTest, UpdateMasterRatingsWritesThePlayersNewRatingsAsOneUndoStep) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}});
    ASSERT_NE(t, nullptr);
    const char* names[] = {"Able, Al", "Bell, Bo", "Cole, Cy", "Dunn, Di"};
    for (short i = 0; i < 4; ++i)
        AddPlayer(t, names[i], Line(t, 0).id, static_cast<short>(1800 - 200 * i));
    PairAndListRoundOne(t, {0});
    DecideRound(t, 1);
    std::string tournamentRated = Records(*t);
    std::string tournamentUndo = UndoName(t);

    std::vector<PLAYERFILEINFO> members = {Member("Able, Al", ""), Member("Ng, Al", "12121212")};
    RatingCodeIn(1800, members[0].base.mainRating);
    RatingCodeIn(1850, members[0].base.localRating);
    RatingCodeIn(1500, members[1].base.localRating);
    path = folder.Write("rated.ppl", MasterFile(members));
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    MasterPlayerList* window = CurrentMasterList;
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);

    dialogs.Expect("RateSectionDialog").Press(1);
    Choose(CmdUpdateMasterRatings);
    EXPECT_EQ(dialogs.Pending(), 0u);
    PLAYERFILEINFO able, ng;
    ASSERT_GE(window->GetRecordFromMaster(0, &able), 0);
    ASSERT_GE(window->GetRecordFromMaster(1, &ng), 0);
    EXPECT_NE(RatingCodeOut(able.base.localRating), 1850) << "rated from its game";
    EXPECT_NE(RatingCodeOut(able.base.deviation), Unrated);
    EXPECT_EQ(RatingCodeOut(able.base.mainRating), 1800) << "the main rating stays";
    EXPECT_EQ(Bytes(ng), Bytes(members[1])) << "not in the tournament";
    EXPECT_TRUE(window->HasBeenModified());
    EXPECT_EQ(Records(*t), tournamentRated);
    EXPECT_EQ(UndoName(t), tournamentUndo) << "nothing of the tournament to undo";

    std::string updated = Elements(window);
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Update");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), updated);
}
