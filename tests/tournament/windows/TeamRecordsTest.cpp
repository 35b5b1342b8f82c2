// Team records and what is read into them: sort keys, the show filter, code matching,
// the bytes a record keeps; teams imported from delimited and spreadsheet files with
// the headings naming the columns; the team dialog's checks and the common-info edit.
#include "windows/TeamDialogs.h"
#include "windows/TeamImport.h"
#include "windows/TeamRecords.h"

#include "base/EMemoryHandle.h"
#include "base/Units.h"
#include "interchange/ETableCopy.h"
#include "interchange/FormatKinds.h"
#include "model/ImportTable.h"
#include "support/CommandOutput.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a record for the tests. The record starts out all zero, so a field that is not passed
// stays empty, and a tag left at 0 counts as not set. Texts go through SetTeamField and are cut to
// their field just as in real use.
TEAMINFO TeamRecord(const char* code, const char* name = "", const char* place = "", char t1 = 0, char t2 = 0,
                    char t3 = 0, const char* teamClass = "") {
    TEAMINFO team{};
    SetTeamField(team, TeamCode, code);
    SetTeamField(team, TeamName, name);
    SetTeamField(team, TeamPlace, place);
    team.tag1 = t1;
    team.tag2 = t2;
    team.tag3 = t3;
    SetTeamField(team, TeamClass, teamClass);
    return team;
}

// The entry is not filled beforehand, so the byte comparisons below hold only if AbbreviateTeam
// writes each byte they look at.
TEAMABBREV Entry(const TEAMINFO& team) {
    TEAMABBREV entry;
    AbbreviateTeam(team, entry);
    return entry;
}

TEST(TeamRecords, TheKeptEntryIsTheFirstBytesThenTheTagsAndClass) {
    TEAMINFO team = TeamRecord("NHS", "North High", "Troy, NY", 'A', ' ', 'C', "K12");
    SetTeamField(team, TeamContact, "Pat Lee");
    TEAMABBREV entry = Entry(team);
    const auto* record = reinterpret_cast<const unsigned char*>(&team);
    const auto* kept = reinterpret_cast<const unsigned char*>(&entry);
    // Bytes 0 to 60 of the record are kept in place, and the nine bytes from 201 to 209 move up to
    // directly follow them. Bytes 61 to 200 are not carried over. Moving a field of the record
    // across these bounds changes what an entry holds.
    EXPECT_EQ(std::memcmp(kept, record, 61), 0);
    EXPECT_EQ(std::memcmp(kept + 61, record + 201, 9), 0);
}

TEST(TeamRecords, AFieldKeepsZerosBehindItsTextAndIsCutAtACharacter) {
    TEAMINFO team{};
    // With every byte set to 'x', a setter that wrote just the text and one closing zero would
    // leave old bytes behind, which the loop below would find.
    std::memset(&team, 'x', sizeof team);
    std::memset(team.reserved, 0, sizeof team.reserved);
    // The literal is split because a hex escape takes in all hex digits that follow: an "e"
    // directly behind \xA9 would be read as part of the number.
    SetTeamField(team, TeamName,
                 "Lyc\xC3\xA9"
                 "e");
    SetTeamField(team, TeamCode, "ABCDE\xC3\xA9"); // seven bytes: the two-byte letter does not fit
    EXPECT_EQ(std::string(team.name), "Lyc\xC3\xA9"
                                      "e");
    for (size_t i = std::strlen(team.name); i < sizeof team.name; ++i)
        EXPECT_EQ(team.name[i], 0) << i;
    // Five letters and the two-byte letter make seven bytes, but only six fit before the closing
    // zero. Cutting at six would leave half a letter, so the cut goes back to the whole character
    // before it.
    EXPECT_EQ(std::string(team.code), "ABCDE");
    EXPECT_EQ(team.code[6], 0);
    // Empty text stores 0 in a one-character tag, not a blank.
    SetTeamField(team, TeamTag2, "");
    EXPECT_EQ(team.tag2, 0);
    SetTeamField(team, TeamTag2, "Q");
    EXPECT_EQ(TeamFieldText(team, TeamTag2), "Q");
}

// Only blanks at the end are ignored. A blank inside, as in "N HS", makes a different code, and an
// empty code equals one made of blanks.
TEST(TeamRecords, CodesNameTheSameTeamWithoutRegardToCaseOrTrailingBlanks) {
    struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {{"nhs", "NHS", true}, {"NHS  ", "NHS", true}, {"NHS", "NHSA", false},
                 {"", "  ", true},     {"N HS", "NHS", false}, {"abc123", "ABC123", true}};
    for (const auto& c : cases) {
        TEAMINFO a = TeamRecord(c.a), b = TeamRecord(c.b);
        // Testing against zero first turns any nonzero answer into true, so the comparison with
        // the expected bool does not depend on the answer being exactly 1.
        EXPECT_EQ(TeamCodesMatch(a.code, b.code) != 0, c.same) << c.a << " / " << c.b;
    }
}

// Codes and classes compare byte by byte: "B" comes before "a", and "K9" after "K10" because '9'
// is greater than '1'. Unset tags are the exception: 0 and blank go last, although both bytes are
// smaller than 'x'. With equal names, Troy against Albany is settled by the second key, and when
// that is equal too, the code decides.
TEST(TeamRecords, RowsSortByPrimaryThenSecondaryKeyThenCode) {
    struct {
        TEAMINFO a, b;
        long primary, secondary;
        bool before;
    } cases[] = {
        {TeamRecord("B"), TeamRecord("a"), TeamByCode, TeamByCode, true}, // exact: upper case first
        {TeamRecord("A", "Zeta"), TeamRecord("B", "Alpha"), TeamByName, TeamByCode, false},
        {TeamRecord("A", "", "", 'x'), TeamRecord("B", "", "", ' '), TeamByTag1, TeamByCode, true},
        {TeamRecord("A", "", "", 0), TeamRecord("B", "", "", 'x'), TeamByTag1, TeamByCode,
         false}, // empty last
        {TeamRecord("A", "", "", 'b'), TeamRecord("B", "", "", 'a'), TeamByTag1, TeamByCode, false},
        {TeamRecord("A", "Same", "Troy"), TeamRecord("B", "Same", "Albany"), TeamByName, TeamByPlace, false},
        {TeamRecord("A", "Same", "Troy"), TeamRecord("B", "Same", "Troy"), TeamByName, TeamByPlace,
         true}, // code
        {TeamRecord("A", "", "", 0, 0, 0, "K9"), TeamRecord("B", "", "", 0, 0, 0, "K10"), TeamByClass,
         TeamByCode, false},
    };
    for (const auto& c : cases) {
        // The comparison is given the shortened entries, not the full records, so each sort key
        // must be among the bytes that AbbreviateTeam keeps.
        EXPECT_EQ(TeamSortsBefore(Entry(c.a), Entry(c.b), c.primary, c.secondary), c.before)
            << c.a.code << " " << c.b.code << " keys " << c.primary << "/" << c.secondary;
        // An entry must never sort before itself. Standard sorting needs a strict order, and a
        // comparison that answers true for equal items gives it undefined behaviour.
        EXPECT_FALSE(TeamSortsBefore(Entry(c.a), Entry(c.a), c.primary, c.secondary));
    }
}

TEST(TeamRecords, TheShowFilterListsTeamsWhoseTagIsNeitherZeroNorBlank) {
    TEAMINFO teams[] = {TeamRecord("A", "", "", 'x', 'x', ' '), TeamRecord("B", "", "", 0, 0, 'y'),
                        TeamRecord("C", "", "", ' ', 'x', 'z'), TeamRecord("D")};
    std::string shown[4];
    // Show 0 lists every team, while 1 to 3 test the tag of that number. Team D has no tags and so
    // appears under 0 alone; C drops out of show 1 because its first tag is a blank.
    for (long show = 0; show < 4; ++show)
        for (const TEAMINFO& team : teams)
            if (TeamShown(team, show)) shown[show] += team.code;
    EXPECT_EQ(shown[0], "ABCD");
    EXPECT_EQ(shown[1], "A");
    EXPECT_EQ(shown[2], "AC");
    EXPECT_EQ(shown[3], "BC");
}

// The whole heading has to match: "T3" is known but "Tag 3" is not, and "Team" does not pass as
// the start of a longer name. An unknown heading gives -1.
TEST(TeamRecords, HeadingsFindTheirColumnWithoutRegardToCase) {
    EXPECT_EQ(TeamFieldLookup("city/state"), TeamPlace);
    EXPECT_EQ(TeamFieldLookup("E-MAIL"), TeamEMail);
    EXPECT_EQ(TeamFieldLookup("t3"), TeamTag3);
    EXPECT_EQ(TeamFieldLookup("Tag 3"), -1);
    EXPECT_EQ(TeamFieldLookup("Team"), -1);
}

// ---------------------------------------------------------------- import

class TeamImportTest : public testing::Test {
  protected:
    // The teams of every row of the file, as the import reads them; none when the
    // headings are refused.
    std::vector<TEAMINFO> Read(const std::string& path, long kind) {
        TABLEFILE file;
        std::vector<TEAMINFO> teams;
        // A file that cannot be opened gives the same empty list as refused headings, so a test
        // that expects a refusal must also check the alert.
        if (!file.Open(path.c_str(), kind)) return teams;
        std::vector<long> fields;
        if (!TeamImportColumns(file, fields)) return teams;
        // Row 0 holds the headings that TeamImportColumns has turned into field numbers, so the
        // teams start at row 1.
        for (long row = 1; row < file.rows; ++row)
            teams.push_back(TeamFromImportRow(file, row, fields));
        return teams;
    }
    // Writes the fields in the order of their numbers, each closed by a bar, empty ones included.
    // A value that lands in the wrong field therefore shifts the text and fails the comparison.
    static std::string Texts(const TEAMINFO& team) {
        std::string out;
        for (long field = 0; field < TeamFieldCount; ++field)
            out += TeamFieldText(team, field) + "|";
        return out;
    }

    TempFolder folder;
    ScriptedAlerts alerts;
};

TEST_F(TeamImportTest, CodeNameAndPlaceAreTakenFromTheirColumnsAndNothingElse) {
    // Both files hold the same rows, with 122 read as comma-separated and 123 as tab-separated.
    // The name stands before the code, so columns must be found by heading and not by position.
    // "Troy, NY" needs quotes only where the comma separates.
    struct {
        const char* file;
        long kind;
        const char* contents;
    } files[] = {
        {"teams.csv", 122,
         "Name,CODE,Phone,City/State,Contact,T1,Class\r\n"
         "\"  North High \",nhs,555-1234,\"Troy, NY\",Pat,X,K12\r\n"
         "\"\"\"Saints\"\" Academy\",007,,Albany,,,\r\n"
         "Very Long Name Of A School That Goes On And On,TOOLONG9,,A City Whose Name Is Long,,,\r\n"},
        {"teams.txt", 123,
         "Name\tCODE\tPhone\tCity/State\tContact\tT1\tClass\r\n"
         "  North High \tnhs\t555-1234\tTroy, NY\tPat\tX\tK12\r\n"
         "\"\"\"Saints\"\" Academy\"\t007\t\tAlbany\t\t\t\r\n"
         "Very Long Name Of A School That Goes On And On\tTOOLONG9\t\tA City Whose Name Is Long\t\t\t\r\n"},
    };
    for (const auto& f : files) {
        std::vector<TEAMINFO> teams = Read(folder.Write(f.file, f.contents), f.kind);
        ASSERT_EQ(teams.size(), 3u) << f.file;
        // Blanks around the name are dropped, even inside quotes, while the code keeps its lower
        // case. Phone, contact, tag and class have values in the file but stay empty in the
        // record.
        EXPECT_EQ(Texts(teams[0]), "nhs|North High|Troy, NY||||||||||") << f.file;
        // "007" keeps its zeros because the code is taken as text, and each doubled quote inside a
        // quoted cell becomes a single one.
        EXPECT_EQ(Texts(teams[1]), "007|\"Saints\" Academy|Albany||||||||||")
            << f.file << ": the code as written";
        // The texts are cut to 6, 32 and 20 bytes. With a closing zero for each that makes 7 + 33
        // + 21 = 61, the length of the first part a shortened entry keeps. The blank at the end of
        // the cut name stays, since it was inside the text before the cut.
        EXPECT_EQ(Texts(teams[2]), "TOOLON|Very Long Name Of A School That |A City Whose Name Is||||||||||")
            << f.file;
        TEAMINFO zero{};
        // Texts stops at the first zero of a field, so this also compares the bytes behind it,
        // from the contact to the end of the record.
        EXPECT_EQ(std::memcmp(teams[0].contact, zero.contact, TeamRecordSize - offsetof(TEAMINFO, contact)),
                  0);
    }
}

// A number cell comes in as the sheet shows it, a fraction with its decimals.
TEST_F(TeamImportTest, ASpreadsheetGivesNumbersAsTheSheetShowsThem) {
    std::string path = folder.File("teams.xlsx");
    // The script prints "made" only after the book is saved, and 2>&1 adds error output to the
    // result. If Python or openpyxl is missing, the failed check below shows the reason.
    std::string made = CommandOutput(
        "/usr/bin/python3 -c \"import sys, openpyxl\n"
        "book = openpyxl.Workbook(); sheet = book.active\n"
        "for row in [['Code', 'Name', 'City/State', 'E-mail'], [42.7, 'Lincoln', 'Omaha', 'x@y.org'],\n"
        "            ['WHS', 'West High', None, None], [-3, None, 'Reno', None]]:\n"
        "    sheet.append(row)\n"
        "book.save(sys.argv[1]); print('made')\" '" +
        path + "' 2>&1");
    ASSERT_EQ(made, "made\n");
    std::vector<TEAMINFO> teams = Read(path, 126);
    ASSERT_EQ(teams.size(), 3u);
    // The E-mail column has a value here, yet it is not imported.
    EXPECT_EQ(Texts(teams[0]), "42.7|Lincoln|Omaha||||||||||");
    EXPECT_EQ(Texts(teams[1]), "WHS|West High|||||||||||");
    // A numeric cell can serve as the code, sign included, and a cell without a value gives an
    // empty field.
    EXPECT_EQ(Texts(teams[2]), "-3||Reno||||||||||");
}

TEST_F(TeamImportTest, ALotusSheetWrittenByOurOwnWriterReadsTheSame) {
    std::unique_ptr<EBaseCopy> made(GetWriter(127));
    // GetWriter hands back the general base type, while rows and cells need the table interface.
    // The plain pointer only borrows the writer, which stays owned by made.
    auto* writer = dynamic_cast<ETableCopy*>(made.get());
    ASSERT_NE(writer, nullptr);
    ELockedHandle bytes(1);
    MEMORYUNIT unit;
    unit.SetData(&bytes);
    writer->SetUnit(&unit);
    // The target must be set before Begin, every cell is written between StartRow and EndRow of
    // its row, and the bytes are taken only after End.
    writer->Begin(3, 3);
    const char* rows[3][3] = {{"class", "code", "name"}, {"K12", "NHS", "North High"}, {"", "", ""}};
    for (long row = 0; row < 3; ++row) {
        writer->StartRow(row);
        for (long col = 0; col < 3; ++col)
            if (row < 2) writer->InsertString(row, col, rows[row][col]);
        // The last row gets no text cells at all, just a number in the code column, which must
        // come back as "77" with an empty name.
        if (row == 2) writer->InsertInteger(row, 1, 77);
        writer->EndRow(row);
    }
    writer->End();
    std::string path = folder.Write(
        "teams.wk1", std::string(static_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count())));
    std::vector<TEAMINFO> teams = Read(path, 127);
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(Texts(teams[0]), "NHS|North High|||||||||||") << "the class is read and left out";
    EXPECT_EQ(Texts(teams[1]), "77||||||||||||");
}

// One heading that is a number or empty refuses the whole file, even when Code and Name are both
// present. The message counts columns from 1, so "2024" in the third place is reported as Column
// 3.
TEST_F(TeamImportTest, AHeadingThatIsNoTextEndsTheImportNamingItsColumn) {
    struct {
        const char* contents;
        const char* message;
    } cases[] = {{"Code,Name,2024\r\nA,B,C\r\n", "Column Header Missing in Column 3"},
                 {"17,Name\r\nA,B\r\n", "Column Header Missing in Column 1"},
                 {"Code,,Name\r\nA,B,C\r\n", "Column Header Missing in Column 2"}};
    for (const auto& c : cases) {
        alerts.ExpectAlert();
        EXPECT_TRUE(Read(folder.Write("bad.csv", c.contents), 122).empty()) << c.contents;
        EXPECT_EQ(alerts.Last(), c.message);
    }
}

// ---------------------------------------------------------------- dialogs

// The code's alerts speak of an abbreviation: its label says that the code is one.
// The closing message names the first ten rows whose code was cut, and counts the others
// by what became of them, so that an import of many long codes still fits on the screen.
TEST(TeamImportMessage, CutCodesPastTheTenthAreCountedByWhatBecameOfThem) {
    TEAMSIMPORTED done;
    done.added = 2;
    for (long line = 2; line < 15; ++line)
        done.cutCodes.push_back({line, "LONGCODE" + std::to_string(line), "LONGCO",
                                 line == 13 ? CUTCODE::Added : CUTCODE::SameAsRow});
    std::string text = TeamsImportedText(done);
    // Eleven line breaks part twelve lines: an opening line, ten named rows and the closing count,
    // which has no break behind it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << text;
    EXPECT_NE(
        text.find("\nRow 11: Code \"LONGCODE11\" was cut to fit its field; not added: \"LONGCO\" is the code "
                  "of another row too.\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.rfind('\n') + 1),
              "3 more codes were cut to fit the field; 1 of their rows was added, 2 not.");
}

TEST(TeamDialogs, TheCodesLabelNamesTheWordOfItsAlerts) {
    ScriptedAlerts alerts;
    ScriptedDialogs dialogs;
    TEAMINFO team{};
    alerts.ExpectAlert();
    // The steps are laid down before the dialog exists and are played while Process runs. Item 1
    // accepts and item 2 cancels; here the empty code is refused, so the dialog is still open when
    // its label is read.
    dialogs.Expect("TeamDialog")
        .Press(1)
        .Then([&](EDialog& d) {
            std::string label = d.ItemText(3);
            std::transform(label.begin(), label.end(), label.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            EXPECT_NE(label.find("code"), std::string::npos) << label;
            EXPECT_NE(alerts.Last().find("abbreviation"), std::string::npos) << alerts.Last();
            EXPECT_NE(label.find("abbreviation"), std::string::npos) << label << " / " << alerts.Last();
        })
        .Press(2);
    TeamDialogClass dialog(&team, FALSE);
    EXPECT_EQ(dialog.Process(), 0);
}

TEST(TeamDialogs, TheCodeMustBeGivenAndFitSixCharacters) {
    ScriptedAlerts alerts;
    ScriptedDialogs dialogs;
    TEAMINFO team{};
    // One alert for each of the two refused presses: the missing code, then the seven-character
    // one.
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    // A refused press keeps the dialog open with what was typed: the name entered before the first
    // press is still there when the third one succeeds. After the missing code the focus goes to
    // item 4, the code itself.
    dialogs.Expect("TeamDialog")
        .Type(6, "North High")
        .Press(1)
        .Then([&](EDialog& d) {
            EXPECT_EQ(alerts.Last(), NoAbbreviationText);
            EXPECT_EQ(d.FocusedItem(), 4);
        })
        .Type(4, "NORTHHS")
        .Press(1)
        .Then([&](EDialog& d) {
            EXPECT_EQ(alerts.Last(), LongAbbreviationText);
            EXPECT_TRUE(d.Running());
        })
        .Type(4, " NHS ")
        .Type(8, "Troy, NY")
        .Type(16, "555-0100")
        .Type(20, "K12")
        .Type(23, "b")
        .Press(1);
    TeamDialogClass dialog(&team, FALSE);
    EXPECT_EQ(dialog.Process(), 1);
    // The blanks around " NHS " are dropped before the code is stored.
    EXPECT_EQ(std::string(team.code), "NHS");
    EXPECT_EQ(std::string(team.name), "North High");
    EXPECT_EQ(std::string(team.place), "Troy, NY");
    EXPECT_EQ(std::string(team.phone), "555-0100");
    EXPECT_EQ(std::string(team.teamClass), "K12");
    // Each tag has an item of its own, so typing in item 23 sets the second tag and leaves the
    // first at 0.
    EXPECT_EQ(team.tag1, 0);
    EXPECT_EQ(team.tag2, 'b');
    TEAMINFO zero{};
    EXPECT_EQ(std::memcmp(team.reserved, zero.reserved, sizeof zero.reserved), 0);
}

TEST(TeamDialogs, AnExistingTeamFillsTheDialog) {
    ScriptedDialogs dialogs;
    TEAMINFO team = TeamRecord("NHS", "North High", "Troy", 'x', 0, 'z', "K12");
    SetTeamField(team, TeamEMail, "coach@nhs.org");
    dialogs.Expect("TeamDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "NHS");
            EXPECT_EQ(d.ItemText(18), "coach@nhs.org");
            EXPECT_EQ(d.ItemText(22), "x");
            // A tag of 0 is shown as an empty item, not as a character.
            EXPECT_EQ(d.ItemText(23), "");
            EXPECT_EQ(d.ItemText(24), "z");
        })
        .Press(2);
    TeamDialogClass dialog(&team, TRUE);
    EXPECT_EQ(dialog.Process(), 0);
}

TEST(TeamDialogs, CommonInfoChangesOnlyWhatIsGiven) {
    ScriptedDialogs dialogs;
    // An empty item means "leave as it is", not "clear". In the first case only Q replaces the old
    // 'b', and the third tag stays 0, which reads as empty text.
    struct {
        const char* teamClass;
        const char* tag1;
        const char* tag2;
        const char* tag3;
        const char* expected; // class, then the three tags
    } cases[] = {
        {"", "", "Q", "", "K12|a|Q|"}, {"HS", "", "", "", "HS|a|b|"}, {"", "z", "y", "x", "K12|z|y|x"}};
    for (const auto& c : cases) {
        dialogs.Expect("FixTeamDialog")
            .Type(4, c.teamClass)
            .Type(6, c.tag1)
            .Type(7, c.tag2)
            .Type(8, c.tag3)
            .Press(1);
        FixTeamDialogClass dialog;
        ASSERT_EQ(dialog.Process(), 1);
        TEAMINFO team = TeamRecord("NHS", "North High", "Troy", 'a', 'b', 0, "K12");
        TEAMINFO before = team;
        // The accepted values stay in the dialog after Process, and FixTeam applies them to
        // whichever record it is given.
        dialog.FixTeam(team);
        EXPECT_EQ(TeamFieldText(team, TeamClass) + "|" + TeamFieldText(team, TeamTag1) + "|" +
                      TeamFieldText(team, TeamTag2) + "|" + TeamFieldText(team, TeamTag3),
                  c.expected);
        // Compares everything in front of the first tag byte by byte, so a change to the code,
        // name or place would show even if the class and tags came out right.
        EXPECT_EQ(std::memcmp(&team, &before, offsetof(TEAMINFO, tag1)), 0) << "other fields stay";
    }
}

} // namespace
