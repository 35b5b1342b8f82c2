// The team file window through the running application: files opened from the menu,
// the recent files and the command line, saved byte for byte, refused when they are no
// team files; teams added, edited, changed together, imported and found through the
// Teams and Edit menus, each one operation that undoes and redoes; the pick list of
// the player dialogs; a tournament and a team file worked side by side.
#include "windows/TeamList.h"

#include "base/CheckedSave.h"
#include "support/ScriptedAlerts.h"
#include "tournament/windows/ShownRows.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/ApplCommandCodes.h"
#include "windows/PlayerList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

TEAMINFO Team(const char* code, const char* name, const char* place = "", const char* contact = "") {
    TEAMINFO team{};
    SetTeamField(team, TeamCode, code);
    SetTeamField(team, TeamName, name);
    SetTeamField(team, TeamPlace, place);
    SetTeamField(team, TeamContact, contact);
    return team;
}

// A team file: the signature record, the teams, the closing record.
std::string TeamFileBytes(const std::vector<TEAMINFO>& teams) {
    char record[TeamRecordSize];
    SetTeamHeader(record);
    std::string bytes(record, sizeof record);
    for (const TEAMINFO& team : teams)
        bytes.append(reinterpret_cast<const char*>(&team), sizeof team);
    SetTeamTrailer(record);
    return bytes.append(record, sizeof record);
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TeamFileTest : public TournamentDrive {
  protected:
    // The fixture's teams in a file opened through Teams > Open.
    TeamList* OpenTeams(const char* name, const std::vector<TEAMINFO>& teams) {
        panels.Choose(folder.Write(name, TeamFileBytes(teams)));
        Choose(CmdOpenTeamFile);
        return CurrentTeamWindow();
    }
    TeamList* Standard() {
        TEAMINFO north = Team("NHS", "North High", "Troy, NY", "Pat Lee");
        north.tag1 = 'x';
        north.reserved[3] = 7; // kept as it was read
        return OpenTeams("teams.ptl", {north, Team("ACAD", "Academy", "Albany", "Ann Bo"),
                                       Team("WEST", "West High", "Utica", "Cy Dee")});
    }
    // A tournament of one section, chosen, and the standard team file open beside it; the
    // tournament active.
    void TournamentBesideTeams(SectionsWindow*& t, TeamList*& teams) {
        t = NewTournament("Open", {{"Open", "OPEN"}});
        ASSERT_NE(t, nullptr);
        teams = Standard();
        ASSERT_NE(teams, nullptr);
        t->Select();
        Select(t, {0});
    }
    // Each row's code, in the window's order.
    static std::string Codes(TeamList& teams) {
        std::string out;
        for (long row = 0; row < teams.Count(); ++row)
            out += std::string(teams.RowTeam(row).code) + " ";
        return out;
    }
    static std::string UndoName(TeamList& teams) {
        char name[UndoNameSize] = "";
        teams.GetUndoCode(name);
        return name;
    }
    // Undo and redo from the Edit menu, each leaving the rows as they were before and after.
    void UndoRedo(TeamList& teams, const std::string& before, const std::string& after) {
        Choose(CmdUndo);
        EXPECT_EQ(Codes(teams), before);
        Choose(CmdRedo);
        EXPECT_EQ(Codes(teams), after);
    }
    void Picture(TeamList& teams, const char* name) {
        auto* window = static_cast<QWidget*>(teams.PlatformWindow());
        window->resize(620, 220);
        application->ApplLoopTask();
        EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath(name))));
    }
};

TEST_F(TeamFileTest, AFileOpensListedByCodeAndSavesBackByteForByte) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    std::string path = folder.File("teams.ptl"), original = FileBytes(path);
    EXPECT_EQ(Codes(*teams), "ACAD NHS WEST ");
    char title[WindowTitleSize];
    teams->GetTitle(title);
    EXPECT_STREQ(title, "teams.ptl");
    EXPECT_EQ(teams->RowTeam(1).reserved[3], 7);
    Picture(*teams, "team_window.png");

    Choose(CmdSave);
    EXPECT_EQ(FileBytes(path), original);
    MRUINFO front;
    ASSERT_TRUE(application->MRURetrieve(0, &front));
    EXPECT_EQ(front.path, path);
    EXPECT_EQ(front.kind, TeamFileKind);

    // Closed, then reopened from the recent files and from the command line.
    teams->DoGoAway();
    EXPECT_EQ(CurrentTeamWindow(), nullptr);
    EXPECT_TRUE(application->MRUOpen(path.c_str(), TeamFileKind));
    ASSERT_NE(CurrentTeamWindow(), nullptr);
    EXPECT_EQ(Codes(*CurrentTeamWindow()), "ACAD NHS WEST ");
    CurrentTeamWindow()->DoGoAway();
    EXPECT_TRUE(application->InitialOpen(path.c_str(), TeamFileKind, TRUE));
    ASSERT_NE(CurrentTeamWindow(), nullptr);
    EXPECT_EQ(Codes(*CurrentTeamWindow()), "ACAD NHS WEST ");
}

TEST_F(TeamFileTest, ExportAndPrintingGiveTheShownColumnsUnderTheirHeadings) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    std::string csv = folder.File("teams.csv");
    ASSERT_TRUE(teams->ExportToSelectedFile(csv.c_str(), 122, FALSE));
    // Every cell is a text, quoted as the delimited writer quotes texts.
    EXPECT_EQ(FileBytes(csv), "\"Code\",\"Name\",\"City/State\"\n\"ACAD\",\"Academy\",\"Albany\"\n"
                              "\"NHS\",\"North High\",\"Troy, NY\"\n\"WEST\",\"West High\",\"Utica\"\n");
    char text[ExportTextSize];
    teams->GetPrintTitle(text);
    EXPECT_STREQ(text, "Team List: teams.ptl");
    CELLFORMAT format;
    ASSERT_TRUE(teams->GetPrinterText(1, 2, text, format));
    EXPECT_STREQ(text, "Troy, NY");
    EXPECT_FALSE(teams->GetPrinterText(1, 3, text, format)) << "past the shown columns";
}

TEST_F(TeamFileTest, AFileThatIsNoTeamFileIsRefusedWithItsReasonAndChangesNothing) {
    TeamList* open = Standard();
    ASSERT_NE(open, nullptr);
    std::string whole = TeamFileBytes({Team("A", "Alpha")});
    std::string wrongSignature = whole;
    wrongSignature[4] = 'Y';
    struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {{"signature.ptl", wrongSignature, "right header"}, {"empty.ptl", "", "right header"}};
    for (const auto& c : cases) {
        std::string path = folder.Write(c.name, c.bytes);
        panels.Choose(path);
        alerts.ExpectAlert();
        Choose(CmdOpenTeamFile);
        EXPECT_NE(alerts.Last().find(c.reason), std::string::npos) << c.name << ": " << alerts.Last();
        EXPECT_EQ(CurrentTeamWindow(), open) << c.name;
        EXPECT_EQ(FileBytes(path), c.bytes) << c.name;
    }
    long documents = 0;
    for (EDocument* d = application->FirstDoc(); d; d = d->NextCreated())
        ++documents;
    EXPECT_EQ(documents, 1) << "no window stays behind";
}

TEST_F(TeamFileTest, ANewFileHoldsItsSignatureAndTheTeamsAddedToIt) {
    std::string path = folder.File("new.ptl");
    panels.Choose(path);
    Choose(CmdNewTeamFile);
    TeamList* teams = CurrentTeamWindow();
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(FileBytes(path), TeamFileBytes({}).substr(0, TeamRecordSize));
    dialogs.Expect("TeamDialog").Type(4, "b1").Type(6, "Bravo").Press(1);
    dialogs.Expect("TeamDialog").Press(2);
    Choose(CmdAddTeam);
    Choose(CmdSave);
    EXPECT_EQ(FileBytes(path), TeamFileBytes({Team("b1", "Bravo")}));
}

TEST_F(TeamFileTest, AddingTeamsIsOneOperationAndASameCodeReplacesItsTeam) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    dialogs.Expect("TeamDialog")
        .Then([](EDialog&) { ShownDialogPicture("TeamDialog"); })
        .Type(4, "zed")
        .Type(6, "Zed")
        .Press(1);
    dialogs.Expect("TeamDialog").Type(4, "BB").Type(6, "Bee").Press(1);
    dialogs.Expect("TeamDialog").Type(4, "nhs  ").Type(6, "Northern").Press(1);
    dialogs.Expect("TeamDialog").Press(2);
    Choose(CmdAddTeam);
    EXPECT_EQ(UndoName(*teams), "Add");
    // Codes sort exactly: lower case after upper case.
    EXPECT_EQ(Codes(*teams), "ACAD BB WEST nhs zed ");
    EXPECT_STREQ(teams->RowTeam(3).name, "Northern");
    EXPECT_STREQ(teams->RowTeam(3).code, "nhs") << "the code as typed last";
    EXPECT_TRUE(teams->HasBeenModified());
    UndoRedo(*teams, "ACAD NHS WEST ", "ACAD BB WEST nhs zed ");
    Choose(CmdUndo);
    EXPECT_STREQ(teams->RowTeam(1).name, "North High");
}

// A tab typed (pasted) into a team's name is a blank, as a name goes out in
// tab-delimited text and the clipboard's, where it would part the row; another field
// keeps its text as typed.
TEST_F(TeamFileTest, ATabInATeamsNameIsABlank) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    dialogs.Expect("TeamDialog").Type(4, "BB").Type(6, "Bee\tHive").Type(10, "Ann\tBo").Press(1);
    dialogs.Expect("TeamDialog").Press(2);
    Choose(CmdAddTeam);
    ASSERT_EQ(Codes(*teams), "ACAD BB NHS WEST ");
    EXPECT_STREQ(teams->RowTeam(1).name, "Bee Hive");
    EXPECT_STREQ(teams->RowTeam(1).contact, "Ann\tBo");
}

TEST_F(TeamFileTest, ADoubleClickEditsItsTeamAndBelowTheRowsAddsOne) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    dialogs.Expect("TeamDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(10), "Ann Bo"); })
        .Type(10, "Cal Dunn")
        .Press(1);
    teams->DoDoubleClick(0, 1);
    EXPECT_EQ(UndoName(*teams), "Edit");
    EXPECT_STREQ(teams->RowTeam(0).contact, "Cal Dunn");
    Choose(CmdUndo);
    EXPECT_STREQ(teams->RowTeam(0).contact, "Ann Bo");
    Choose(CmdRedo);
    EXPECT_STREQ(teams->RowTeam(0).contact, "Cal Dunn");

    dialogs.Expect("TeamDialog").Type(4, "NEW").Press(1);
    dialogs.Expect("TeamDialog").Press(2);
    teams->DoDoubleClick(teams->Count(), 0);
    EXPECT_EQ(Codes(*teams), "ACAD NEW NHS WEST ");
}

TEST_F(TeamFileTest, CommonInfoChangesTheChosenTeamsInOneOperation) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdCommonEdit)) << "nothing chosen";
    teams->BeginSelectionProcess();
    teams->SelectItem(0, TRUE);
    teams->SelectItem(2, TRUE);
    teams->EndSelectionProcess();
    dialogs.Expect("FixTeamDialog")
        .Then([](EDialog&) { ShownDialogPicture("FixTeamDialog"); })
        .Type(7, "Q")
        .Press(1);
    Choose(CmdCommonEdit);
    EXPECT_EQ(UndoName(*teams), "Change Common Team Info");
    std::string tags;
    for (long row = 0; row < teams->Count(); ++row)
        tags +=
            TeamFieldText(teams->RowTeam(row), TeamTag1) + TeamFieldText(teams->RowTeam(row), TeamTag2) + "|";
    EXPECT_EQ(tags, "Q|x|Q|");
    Choose(CmdUndo);
    EXPECT_EQ(teams->RowTeam(0).tag2, 0);
    EXPECT_EQ(teams->RowTeam(2).tag2, 0);
}

TEST_F(TeamFileTest, ImportedTeamsJoinTheFileInOneOperation) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    panels.Choose(folder.Write("more.csv", "Name,Code,Phone,Contact\r\n"
                                           "Northern High,nhs,555-1,Pat\r\n"
                                           "\"East\tHigh\",EAST,555-2,\r\n"
                                           "No Code,,555-3,\r\n"
                                           "Nor This,\" \",555-4,\r\n"),
                  0);
    alerts.ExpectAlert();
    Choose(CmdImportTeams);
    EXPECT_EQ(alerts.Last(), "1 team was added, 1 replaced the team of its code.\n"
                             "Columns not used (only Code, Name and City/State are read): Phone, Contact.\n"
                             "Rows skipped for want of a code: 4, 5.\n"
                             "Control characters were taken out of 1 field.");
    EXPECT_EQ(UndoName(*teams), "Conversion");
    EXPECT_EQ(Codes(*teams), "ACAD EAST WEST nhs ") << "a team without a code is left out";
    EXPECT_STREQ(teams->RowTeam(3).name, "Northern High");
    EXPECT_STREQ(teams->RowTeam(1).name, "East High");
    EXPECT_STREQ(teams->RowTeam(3).phone, "") << "phones are not imported";
    UndoRedo(*teams, "ACAD NHS WEST ", "ACAD EAST WEST nhs ");

    alerts.ExpectAlert();
    panels.Choose(folder.Write("bad.csv", "Name,,Code\r\nA,B,C\r\n"), 0);
    Choose(CmdImportTeams);
    EXPECT_EQ(alerts.Last(), "Column Header Missing in Column 2");
    EXPECT_EQ(UndoName(*teams), "Conversion") << "nothing was opened";
}

// The closing message counts the fields stored without their control characters: each
// field of a row added or replaced once, none of a row skipped or not added.
TEST_F(TeamFileTest, ImportedFieldsWithoutTheirControlCharactersAreCountedForTheRowsStored) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    panels.Choose(folder.Write("controls.csv", "Code,Name,City/State\r\n"
                                               "EAST,\"East\tHigh\",Troy\r\n"
                                               "nhs,\"Nor\x01thern\",\"Tr\x7Foy\"\r\n"
                                               ",\"No\tCode\",Utica\r\n"
                                               "SCHOOL1,\"First\tSchool\",Ames\r\n"
                                               "SCHOOL2,Second,Ames\r\n"
                                               "SOUTH,South,Reno\r\n"),
                  0);
    alerts.ExpectAlert();
    Choose(CmdImportTeams);
    EXPECT_EQ(alerts.Last(), "2 teams were added, 1 replaced the team of its code.\n"
                             "Rows skipped for want of a code: 4.\n"
                             "Row 5: Code \"SCHOOL1\" was cut to fit its field; not added: \"SCHOOL\" is the "
                             "code of another row too.\n"
                             "Row 6: Code \"SCHOOL2\" was cut to fit its field; not added: \"SCHOOL\" is the "
                             "code of another row too.\n"
                             "Control characters were taken out of 3 fields.");
    EXPECT_EQ(Codes(*teams), "ACAD EAST SOUTH WEST nhs ");
    EXPECT_STREQ(teams->RowTeam(4).name, "Northern");
    EXPECT_STREQ(teams->RowTeam(4).place, "Troy");
}

// A code longer than its field is cut, and the closing message names each such row. A
// row whose cut code is also the code of a row that writes another code, or of a team the
// file held before the import, would make two teams one without a word: it is not added,
// and the message says why. Rows that write one long code, in any capitals, are one team
// as rows of one short code are: the later replaces the earlier. A team of the file is
// replaced only by a row that writes its very code.
TEST_F(TeamFileTest, ImportedCodesCutToFitAreToldAndNeverMergeTwoTeams) {
    struct {
        const char* what;
        const char* rows;
        const char* said;
        const char* teams; // code:name of each team, in the window's order
    } cases[] = {
        {"codes of their own",
         "SCHOOL1,First School\r\nSCHOOL2,Second School\r\nABCDEFGHIJ,Long Code\r\nCENTRAL,Central Two\r\n"
         "west,West Again\r\n\xC3\x96REBRO1,\xC3\x96rebro Club\r\n",
         "2 teams were added, 1 replaced the team of its code.\n"
         "Row 2: Code \"SCHOOL1\" was cut to fit its field; not added: \"SCHOOL\" is the code of another row "
         "too.\n"
         "Row 3: Code \"SCHOOL2\" was cut to fit its field; not added: \"SCHOOL\" is the code of another row "
         "too.\n"
         "Row 4: Code \"ABCDEFGHIJ\" was cut to fit its field.\n"
         "Row 5: Code \"CENTRAL\" was cut to fit its field; not added: \"CENTRA\" is the code of a team in "
         "the "
         "file.\n"
         "Row 7: Code \"\xC3\x96REBRO1\" was cut to fit its field.",
         "ABCDEF:Long Code CENTRA:Central High west:West Again \xC3\x96REBR:\xC3\x96rebro Club "},
        {"one long code twice", "DUP1234,Dup A\r\nDUP1234,Dup B\r\n",
         "1 team was added, 1 replaced the team of its code.\n"
         "Row 2: Code \"DUP1234\" was cut to fit its field.\n"
         "Row 3: Code \"DUP1234\" was cut to fit its field.",
         "CENTRA:Central High DUP123:Dup B WEST:West High "},
        {"one long code in other capitals, beside two codes of one cut",
         "Dup1234,Dup A\r\nLONGER1,Long A\r\nDUP1235,Dup C\r\nlonger1,Long B\r\nDUP1234,Dup B\r\n"
         "Longer1,Long C\r\n",
         "1 team was added, 2 replaced the teams of their code.\n"
         "Row 2: Code \"Dup1234\" was cut to fit its field; not added: \"Dup123\" is the code of another row "
         "too.\n"
         "Row 3: Code \"LONGER1\" was cut to fit its field.\n"
         "Row 4: Code \"DUP1235\" was cut to fit its field; not added: \"DUP123\" is the code of another row "
         "too.\n"
         "Row 5: Code \"longer1\" was cut to fit its field.\n"
         "Row 6: Code \"DUP1234\" was cut to fit its field; not added: \"DUP123\" is the code of another row "
         "too.\n"
         "Row 7: Code \"Longer1\" was cut to fit its field.",
         "CENTRA:Central High Longer:Long C WEST:West High "},
        {"a short code, then a long code twice that is cut to it",
         "DUP123,Short\r\nDUP1234,Long A\r\nDUP1234,Long B\r\n",
         "1 team was added.\n"
         "Row 3: Code \"DUP1234\" was cut to fit its field; not added: \"DUP123\" is the code of another row "
         "too.\n"
         "Row 4: Code \"DUP1234\" was cut to fit its field; not added: \"DUP123\" is the code of another row "
         "too.",
         "CENTRA:Central High DUP123:Short WEST:West High "},
        {"a long code twice that is cut to a team's of the file",
         "central,Central A\r\nCENTRAL,Central B\r\nNEW1234,New\r\n",
         "1 team was added.\n"
         "Row 2: Code \"central\" was cut to fit its field; not added: \"centra\" is the code of a team in "
         "the "
         "file.\n"
         "Row 3: Code \"CENTRAL\" was cut to fit its field; not added: \"CENTRA\" is the code of a team in "
         "the "
         "file.\n"
         "Row 4: Code \"NEW1234\" was cut to fit its field.",
         "CENTRA:Central High NEW123:New WEST:West High "},
    };
    long file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = "teams" + std::to_string(++file) + ".ptl";
        TeamList* teams =
            OpenTeams(name.c_str(), {Team("CENTRA", "Central High"), Team("WEST", "West High")});
        ASSERT_NE(teams, nullptr);
        panels.Choose(folder.Write("cut.csv", std::string("Code,Name\r\n") + c.rows), 0);
        alerts.ExpectAlert();
        Choose(CmdImportTeams);
        EXPECT_EQ(alerts.Last(), c.said);
        std::string listed;
        for (long row = 0; row < teams->Count(); ++row)
            listed += std::string(teams->RowTeam(row).code) + ":" + teams->RowTeam(row).name + " ";
        EXPECT_EQ(listed, c.teams);
        std::string codes = Codes(*teams);
        UndoRedo(*teams, "CENTRA WEST ", codes);
    }
}

// Without a column headed Code no row can be a team: the import says so and changes
// nothing.
// The copied teams belong to the run that copied them: they go with its application,
// whose memory holds them, so a later run has none to paste and makes its own.
TEST_F(TeamFileTest, CopiedTeamsEndWithTheRunThatCopiedThem) {
    ASSERT_NE(Standard(), nullptr);
    Choose(CmdSelectAll);
    Choose(CmdCopy);
    application->RefreshMenus();
    EXPECT_TRUE(Enabled(CmdPaste));

    RestartApplication();
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdPaste)) << "the teams an ended run copied are offered";
    Choose(CmdSelectAll);
    Choose(CmdCopy);
    teams->DoGoAway();
    teams = OpenTeams("empty.ptl", {});
    ASSERT_NE(teams, nullptr);
    Choose(CmdPaste);
    EXPECT_EQ(Codes(*teams), "ACAD NHS WEST ");
}

TEST_F(TeamFileTest, AnImportWithoutACodeColumnSaysSoAndAddsNothing) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    alerts.ExpectAlert();
    panels.Choose(folder.Write("names.csv", "Name,City/State\r\nEast High,Troy\r\nWest High,Utica\r\n"), 0);
    Choose(CmdImportTeams);
    EXPECT_EQ(alerts.Texts(),
              std::vector<std::string>({"The file has no \"Code\" column: nothing was imported"}));
    EXPECT_EQ(Codes(*teams), "ACAD NHS WEST ");
    EXPECT_FALSE(teams->CanUndo());
    EXPECT_FALSE(teams->HasBeenModified());
}

// A team file cut before its closing record, at a record or inside one, opens with every
// whole team it holds and says what was left out; an empty record among the teams closes
// them, and the records after it are told of as not read. Save then writes every team
// listed. Bytes after the closing record are not read.
TEST_F(TeamFileTest, ADamagedFileOpensWithEveryWholeTeamSaysSoAndSaveKeepsThem) {
    std::string whole =
        TeamFileBytes({Team("NHS", "North High"), Team("ACAD", "Academy"), Team("WEST", "West")});
    std::vector<TEAMINFO> forty;
    for (int i = 1; i <= 40; ++i)
        forty.push_back(Team(("T" + std::to_string(100 + i)).c_str(), "Team"));
    std::string gap = TeamFileBytes(forty);
    std::memset(gap.data() + 20 * TeamRecordSize, 0, TeamRecordSize);
    struct {
        const char* name;
        std::string bytes;
        long teams;
        std::vector<std::string> said;
    } cases[] = {
        {"cut.ptl",
         whole.substr(0, 3 * TeamRecordSize),
         2,
         {"cut.ptl ended early, before its closing record: 2 members were read"}},
        {"inside.ptl",
         whole.substr(0, 3 * TeamRecordSize + 50),
         2,
         {"inside.ptl ended early, inside a record: 2 members were read and the rest of the last record was "
          "cut"}},
        {"short.ptl",
         whole.substr(0, whole.size() - 1),
         3,
         {"short.ptl ended early, inside a record: 3 members were read and the rest of the last record was "
          "cut"}},
        {"long.ptl", whole + "x", 3, {}},
        {"gap.ptl",
         gap,
         19,
         {"gap.ptl has 20 records after its closing record; they were not read. Save keeps only the members "
          "listed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.Write(c.name, c.bytes);
        for (size_t i = 0; i < c.said.size(); ++i)
            alerts.ExpectAlert();
        size_t before = alerts.Texts().size();
        panels.Choose(path);
        Choose(CmdOpenTeamFile);
        EXPECT_EQ(std::vector<std::string>(alerts.Texts().begin() + static_cast<long>(before),
                                           alerts.Texts().end()),
                  c.said);
        TeamList* teams = CurrentTeamWindow();
        ASSERT_NE(teams, nullptr);
        EXPECT_EQ(teams->Count(), c.teams);
        std::string codes = Codes(*teams);
        Choose(CmdSave);
        EXPECT_EQ(FileBytes(path).size(), static_cast<size_t>(c.teams + 2) * TeamRecordSize);
        teams->DoGoAway();
        panels.Choose(path);
        Choose(CmdOpenTeamFile);
        ASSERT_NE(CurrentTeamWindow(), nullptr);
        EXPECT_EQ(Codes(*CurrentTeamWindow()), codes) << "every team saved, and the file whole";
        CurrentTeamWindow()->DoGoAway();
    }
}

// Another program rewrote the open file in place, shorter and with another team: the
// window still holds its own teams, and Save As writes them. Save asks first: No keeps
// the other program's file, Yes writes the window's teams.
TEST_F(TeamFileTest, AFileChangedOnDiskWhileOpenIsSavedOnlyWhenTheDirectorSaysSo) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    std::string path = folder.File("teams.ptl"), original = FileBytes(path);
    {
        std::ofstream other(path, std::ios::binary | std::ios::in | std::ios::trunc);
        ASSERT_TRUE(other.good());
        other << TeamFileBytes({Team("ZZZ", "Other")}).substr(0, 2 * TeamRecordSize);
    }
    std::string copy = folder.File("copy.ptl");
    panels.Choose(copy);
    Choose(CmdSaveAs);
    EXPECT_EQ(Codes(*teams), "ACAD NHS WEST ");
    auto record = [&](size_t i) { return original.substr(i * TeamRecordSize, TeamRecordSize); };
    EXPECT_EQ(FileBytes(copy), record(0) + record(2) + record(1) + record(3) + record(4))
        << "in the list's order";
    std::string outside = FileBytes(path);
    alerts.Answer(0);
    Choose(CmdSave);
    EXPECT_EQ(alerts.Last(), "\"" + path + "\"" + ChangedOutsideText);
    EXPECT_EQ(FileBytes(path), outside);
    alerts.Answer(1);
    Choose(CmdSave);
    EXPECT_EQ(FileBytes(path), original);
    Choose(CmdSave);
    EXPECT_EQ(alerts.Texts().size(), 2u) << "the window's own save is no outside change";
}

// A save of a team file that fails is told as every other save failure is: that the
// disk could not be written, the file and why. A read-only team file is kept.
TEST_F(TeamFileTest, AFailedSaveIsToldAsEveryOtherSaveFailure) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    std::string path = folder.File("teams.ptl"), original = FileBytes(path);
    dialogs.Expect("TeamDialog").Type(4, "NEW").Type(6, "Newcomers").Press(1);
    dialogs.Expect("TeamDialog").Press(2);
    Choose(CmdAddTeam);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    alerts.ExpectAlert();
    Choose(CmdSave);
    EXPECT_EQ(alerts.Last(),
              std::string(UnableToWriteText) + "\n\"" + path + "\": " + WriteProtectedText + ".");
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_TRUE(teams->HasBeenModified());
}

// A team window that counts how often two teams are compared.
class CountingTeamList : public TeamList {
  public:
    LOGICAL MembersMatch(void* record, void* member) override {
        ++compared;
        return TeamList::MembersMatch(record, member);
    }
    long compared = 0;
};

// An imported team is looked for among the teams of its code only, never through the
// whole file, so that an import's cost does not grow with the square of its rows: of
// 2,000 teams of their own codes and one more whose code is a known one in other
// capitals, only that one is compared, with the team it replaces.
TEST_F(TeamFileTest, AnImportedTeamIsComparedOnlyWithTheTeamsOfItsCode) {
    std::string rows = "Code,Name\r\n";
    for (long i = 0; i < 2000; ++i)
        rows += "C" + std::to_string(1000 + i) + ",Team " + std::to_string(i) + "\r\n";
    rows += "c1007,Seventh again\r\n";
    CountingTeamList teams;
    panels.Choose(folder.Write("many.csv", rows), 0);
    alerts.ExpectAlert();
    teams.ImportData();
    EXPECT_EQ(alerts.Last(), "2000 teams were added, 1 replaced the team of its code.");
    ASSERT_EQ(teams.Count(), 2000);
    EXPECT_EQ(teams.compared, 1);
    // The team took the row's code and name; in small letters its code sorts last.
    EXPECT_STREQ(teams.RowTeam(1999).code, "c1007");
    EXPECT_STREQ(teams.RowTeam(1999).name, "Seventh again");
}

TEST_F(TeamFileTest, FindLooksInTheChosenFieldAndFocusesItsColumnOrTheFirst) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdFindNext));
    dialogs.Expect("FindPlayerDialog").Type(4, "high").Choose(6, 0).Press(1);
    Choose(CmdFind);
    EXPECT_EQ(teams->FocusRow(), 1);
    EXPECT_EQ(teams->FocusColumn(), 1) << "the name column";
    Choose(CmdFindNext);
    EXPECT_EQ(teams->FocusRow(), 2);
    // The contact column is not shown: the focus goes to column 0.
    dialogs.Expect("FindPlayerDialog").Type(4, "cy").Choose(6, 2).Press(1);
    Choose(CmdFind);
    EXPECT_EQ(teams->FocusRow(), 2);
    EXPECT_EQ(teams->FocusColumn(), 0);
    alerts.ExpectAlert();
    dialogs.Expect("FindPlayerDialog").Type(4, "nowhere").Press(1);
    Choose(CmdFind);
    EXPECT_EQ(alerts.Last(), "Not found");
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdFindNext));
}

// Rows are each window's own: a find in one team file leaves Find Next of another off,
// and the first goes on from its own row.
TEST_F(TeamFileTest, EachTeamWindowFindsOnFromItsOwnLastRow) {
    TeamList* teams = Standard();
    TeamList* other = OpenTeams("other.ptl", {Team("EAST", "East High", "Troy, NY", "Al Ho")});
    ASSERT_NE(teams, nullptr);
    ASSERT_NE(other, nullptr);
    teams->Select();
    dialogs.Expect("FindPlayerDialog").Type(4, "high").Choose(6, 0).Press(1);
    Choose(CmdFind);
    EXPECT_EQ(teams->FocusRow(), 1);
    other->Select();
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdFindNext)) << "nothing found in this window yet";
    teams->Select();
    Choose(CmdFindNext);
    EXPECT_EQ(teams->FocusRow(), 2);
}

// Find and Find Next choose the team found alone, drawn so at once.
TEST_F(TeamFileTest, FindChoosesTheFoundTeamAloneAndShowsItAtOnce) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    ClickRow(*teams, 0);
    application->ApplLoopTask();
    ASSERT_EQ(RowsDrawnSelected(*teams), std::vector<long>{0});
    dialogs.Expect("FindPlayerDialog").Type(4, "high").Choose(6, 0).Press(1);
    Choose(CmdFind);
    EXPECT_EQ(RowsDrawnSelected(*teams), std::vector<long>{1});
    Choose(CmdFindNext);
    EXPECT_EQ(RowsDrawnSelected(*teams), std::vector<long>{2});
    EXPECT_EQ(teams->Selected(), 1);
    Choose(CmdFindNext);
    EXPECT_EQ(RowsDrawnSelected(*teams), std::vector<long>{2}) << "nothing further: the choice stays";
}

// The team that type-ahead on the codes frames is the one Clear deletes: the row clicked
// before is no longer chosen.
TEST_F(TeamFileTest, TypeAheadChoosesTheTeamFoundAloneForTheCommands) {
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    ClickRow(*teams, 0);
    application->ApplLoopTask();
    ASSERT_EQ(RowsDrawnSelected(*teams), std::vector<long>{0});
    auto interval = static_cast<ulong>(QApplication::keyboardInputInterval());
    ulong at = 10 * interval;
    for (char c : std::string("we")) {
        TypeIntoView(*teams, std::string(1, c), at, 0);
        application->ApplLoopTask();
        at += interval / 4;
    }
    EXPECT_EQ(teams->FocusRow(), 2);
    EXPECT_EQ(RowsDrawnSelected(*teams), std::vector<long>{2});
    EXPECT_EQ(teams->Selected(), 1);
    Choose(CmdClear);
    EXPECT_EQ(Codes(*teams), "ACAD NHS ");
}

TEST_F(TeamFileTest, TheTeamsMenuFollowsTheActiveWindow) {
    application->RefreshMenus();
    for (long code : {CmdNewTeamFile, CmdOpenTeamFile})
        EXPECT_TRUE(Enabled(code)) << code;
    for (long code : {CmdAddTeam, CmdImportTeams})
        EXPECT_FALSE(Enabled(code)) << code;
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    application->RefreshMenus();
    for (long code : {CmdNewTeamFile, CmdOpenTeamFile, CmdAddTeam, CmdImportTeams, CmdSave, CmdSaveAs})
        EXPECT_TRUE(Enabled(code)) << code;
    EXPECT_EQ(MenuText(CmdSave), "Save Team List");
    teams->DoGoAway();
    application->RefreshMenus();
    for (long code : {CmdAddTeam, CmdImportTeams})
        EXPECT_FALSE(Enabled(code)) << code;
}

TEST_F(TeamFileTest, ALayoutMadeStandardChangesEveryTeamWindow) {
    TeamList* first = Standard();
    ASSERT_NE(first, nullptr);
    TeamList* second = OpenTeams("other.ptl", {Team("B", "Bee", "", "")});
    ASSERT_NE(second, nullptr);
    // The standard layout outlives the windows: it is put back for the tests that follow.
    std::vector<long> standard(std::begin(TLStandardLayout), std::end(TLStandardLayout));
    // Name and contact, sorted by name, only teams with tag 1.
    long layout[] = {TeamName, TeamContact, -1, TeamByName, 1, TeamByCode, 0};
    second->HandleNewFormat(layout, TRUE);
    for (TeamList* teams : {first, second}) {
        long rows = 0, cols = 0;
        teams->GetDimensions(rows, cols);
        EXPECT_EQ(cols, 2);
    }
    EXPECT_EQ(Codes(*first), "NHS ");
    EXPECT_EQ(Codes(*second), "");
    long back[] = {TeamCode, TeamName, TeamPlace, -1, TeamByName, 0, TeamByCode, 0};
    first->HandleNewFormat(back, FALSE);
    EXPECT_EQ(Codes(*first), "ACAD NHS WEST ");
    EXPECT_EQ(Codes(*second), "") << "only the one window";
    std::copy(standard.begin(), standard.end(), TLStandardLayout);
}

TEST_F(TeamFileTest, TeamsDraggedToAnotherTeamWindowJoinItInOneOperation) {
    TeamList* source = Standard();
    ASSERT_NE(source, nullptr);
    TEAMINFO other = Team("NHS", "Old North");
    TeamList* target = OpenTeams("other.ptl", {Team("B", "Bee"), other});
    ASSERT_NE(target, nullptr);
    source->BeginSelectionProcess();
    source->SelectItem(1, TRUE);
    source->SelectItem(2, TRUE);
    source->EndSelectionProcess();
    void* view = source->ScrollView();
    EPOINT point{10, 10};
    EXPECT_FALSE(application->CheckInternalDragOver(TeamDragKind, view, source, point)) << "not onto itself";
    application->CheckInternalDragOver(TeamDragKind, view, nullptr, EPOINT{});
    long kind = 0;
    void* data = nullptr;
    ASSERT_TRUE(source->GetDropMessageInit(kind, data));
    EXPECT_EQ(kind, TeamDragKind);
    ASSERT_TRUE(application->CheckInternalDragOver(kind, view, target, point));
    ASSERT_TRUE(application->SendInternalDropInit(kind, view));
    void* item = nullptr;
    while (source->GetDropMessage(kind, data, item))
        application->SendInternalDropMessage(kind, view, item);
    application->SendInternalDropDone(kind, view, data);
    source->GetDropMessageDone(kind, data);

    EXPECT_EQ(Codes(*target), "B NHS WEST ");
    EXPECT_STREQ(target->RowTeam(1).name, "North High") << "the dragged team replaces its code's";
    EXPECT_EQ(UndoName(*target), "Additions");
    EXPECT_EQ(Codes(*source), "ACAD NHS WEST ") << "the source keeps its teams";
    target->Select();
    UndoRedo(*target, "B NHS ", "B NHS WEST ");
}

TEST_F(TeamFileTest, ThePlayerDialogPicksATeamAndNamesComeFromTheOpenFile) {
    SectionsWindow* t = nullptr;
    TeamList* teams = nullptr;
    TournamentBesideTeams(t, teams);
    ASSERT_NE(teams, nullptr);
    dialogs.Expect("NewPlayerDialog")
        .Type(4, "Lee, Ann")
        .Press(23)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(22), "WEST"); })
        .Press(1);
    dialogs.Expect("TeamPickDialog")
        .Then([](EDialog&) { ShownDialogPicture("TeamPickDialog"); })
        .DoubleClickRow(4, 2);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddPlayers);
    INDIVIDUAL lee = Player(t, 0);
    EXPECT_STREQ(lee.base.team, "WEST");
    char name[LongTeamNameSize];
    EXPECT_TRUE(GetLongTeamName(lee.base.team, name));
    EXPECT_STREQ(name, "West High, Utica");

    // Cancel leaves the code; the list opens on its first row, which OK takes.
    char code[7] = "KEEP";
    dialogs.Expect("TeamPickDialog").Press(2);
    EXPECT_FALSE(TeamList::QuickSelect(code, sizeof code));
    EXPECT_STREQ(code, "KEEP");
    dialogs.Expect("TeamPickDialog").Press(1);
    EXPECT_TRUE(TeamList::QuickSelect(code, sizeof code));
    EXPECT_STREQ(code, "ACAD");

    // Typing finds a code in the pick list.
    dialogs.Expect("TeamPickDialog").TypeAhead(4, "w").Press(1);
    EXPECT_TRUE(TeamList::QuickSelect(code, sizeof code));
    EXPECT_STREQ(code, "WEST");
}

// With a team file open the player dialog's team page lists its teams by code, starts at
// the code the entry shows, gives the entry the code of a team double-clicked, and adds
// teams to the file, which the list then shows.
TEST_F(TeamFileTest, ThePlayerDialogsTeamPageListsPicksAndAddsTeams) {
    SectionsWindow* t = nullptr;
    TeamList* teams = nullptr;
    TournamentBesideTeams(t, teams);
    ASSERT_NE(teams, nullptr);
    dialogs.Expect("NewPlayerDialog")
        .Type(4, "Lee, Ann")
        .Choose(37, 1) // the pages shown: tournament details and the team file
        .DoubleClickRow(65, 2)
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(22), "WEST");
            ShownDialogPicture("NewPlayerDialog");
        })
        .Type(22, "NHS")
        .Press(1);
    dialogs.Expect("NewPlayerDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(22), "NHS") << "the team of the last entry";
            EXPECT_EQ(d.ListBoxRead(65), 0) << "the list at that team, the file's first";
        })
        .Type(4, "Ng, Bo")
        .Press(66)
        .DoubleClickRow(65, 1)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(22), "EAST") << "the team added"; })
        .Press(1);
    dialogs.Expect("TeamDialog").Type(4, "EAST").Type(6, "East High").Press(1);
    dialogs.Expect("TeamDialog").Press(2);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddPlayers);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_STREQ(Player(t, 0).base.team, "NHS");
    EXPECT_STREQ(Player(t, 1).base.team, "EAST");
    EXPECT_EQ(Codes(*teams), "ACAD EAST NHS WEST ");
    EXPECT_EQ(UndoName(*teams), "Add");
}

// The folder of an opened team file goes to the front of the recent folders.
TEST_F(TeamFileTest, AnOpenedFilesFolderGoesToTheFrontOfTheRecentFolders) {
    ASSERT_TRUE(application->MRUInsertDirectory("/home/td/events", -1));
    ASSERT_NE(Standard(), nullptr);
    MRUINFO entry;
    ASSERT_TRUE(application->MRURetrieveDirectory(0, &entry));
    EXPECT_EQ(std::string(entry.path), folder.Path());
    ASSERT_TRUE(application->MRURetrieveDirectory(1, &entry));
    EXPECT_STREQ(entry.path, "/home/td/events");
}

TEST_F(TeamFileTest, ATournamentAndATeamFileWorkedInTurnEachKeepTheirOwnResult) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OPEN"}});
    ASSERT_NE(t, nullptr);
    TeamList* teams = Standard();
    ASSERT_NE(teams, nullptr);
    std::string tournamentBefore = Records(*t);

    dialogs.Expect("TeamDialog").Type(4, "ONE").Press(1);
    dialogs.Expect("TeamDialog").Press(2);
    Choose(CmdAddTeam);
    t->Select();
    Select(t, {0});
    dialogs.Expect("NewPlayerDialog").Type(4, "Lee, Ann").Type(22, "ONE").Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddPlayers);
    std::string tournamentAfter = Records(*t);
    EXPECT_EQ(t->PlayerCount(), 1);
    EXPECT_EQ(Codes(*teams), "ACAD NHS ONE WEST ");

    teams->Select();
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdSave), "Save Team List");
    Choose(CmdUndo);
    EXPECT_EQ(Codes(*teams), "ACAD NHS WEST ");
    EXPECT_EQ(Records(*t), tournamentAfter) << "the team file's undo leaves the tournament alone";
    t->Select();
    Choose(CmdUndo);
    EXPECT_EQ(Records(*t), tournamentBefore);
    EXPECT_EQ(Codes(*teams), "ACAD NHS WEST ") << "the tournament's undo leaves the team file alone";
    Choose(CmdRedo);
    teams->Select();
    Choose(CmdRedo);
    EXPECT_EQ(Codes(*teams), "ACAD NHS ONE WEST ");
    EXPECT_EQ(Records(*t), tournamentAfter);
}

} // namespace
