// Player import through the running application: players from a CSV file placed in the
// sections their tags name, with the half-point byes their byes cell lists, as one undo
// operation; rows naming no section skipped; a header that is no text refused; the byes
// cell read as the director writes it.
#include "windows/PlayerImport.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/ZelvoReport.h"
#include "support/CommandOutput.h"
#include "platform/ENSScrollView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class PlayerImportTest : public TournamentDrive {
  protected:
    // Open tagged "O", Reserve tagged "R".
    SectionsWindow* Event() {
        SectionsWindow* t = NewTournament("Spring Open", {{"Open", "OPEN"}, {"Reserve", "RES"}});
        if (!t) return nullptr;
        for (long line : {0L, 1L}) {
            long record = t->SectionLines().GetItemInfo(line);
            SECTION s;
            t->GetSection(record, &s);
            s.importTag = line == 0 ? 'O' : 'R';
            t->PutSection(record, &s);
        }
        return t;
    }
    // The record of the player with the name; -1 when none.
    static short Find(Tournament* t, const std::string& name) {
        for (short n = 0; n < t->PlayerCount(); ++n) {
            INDIVIDUAL p;
            if (t->GetIndividual(n, &p) && name == p.base.name) return n;
        }
        return -1;
    }
};

TEST_F(PlayerImportTest, PlayersGoToTheirTaggedSectionsWithTheirByes) {
    SectionsWindow* t = Event();
    ASSERT_NE(t, nullptr);
    std::string path = folder.Write("players.csv", "Name,ID,Rating,Sect,Byes,Pd\r\n"
                                                   "\"Lee, Ann\",12345678,1800,O,\"1,3\",Y\r\n"
                                                   "\"Bo, Ben\",,1500,R,,N\r\n"
                                                   "\"Cy, Cal\",,1400,X,2,Y\r\n"
                                                   "\"Di, Dee\",,1300,O,14,Y\r\n");
    std::string before = Records(*t);
    panels.Choose(path, 0);
    dialogs.Expect("PickFieldDialog")
        .Then([](EDialog&) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->grab().save(QString::fromStdString(BuildPath("PickFieldDialog.png")));
        })
        .Choose(PickFieldDialogClass::SectionItem, 4)
        .Choose(PickFieldDialogClass::ByesItem, 5)
        .Press(1);
    Choose(CmdImportPlayers);
    EXPECT_EQ(UndoName(t), "Conversion");

    short lee = Find(t, "Lee, Ann"), bo = Find(t, "Bo, Ben"), di = Find(t, "Di, Dee");
    ASSERT_GE(lee, 0);
    ASSERT_GE(bo, 0);
    ASSERT_GE(di, 0);
    EXPECT_EQ(Find(t, "Cy, Cal"), -1) << "no section is tagged X";
    INDIVIDUAL ann = Player(t, lee);
    EXPECT_EQ(ann.section, Line(t, 0).id);
    EXPECT_STREQ(ann.base.memberId, "12345678");
    EXPECT_EQ(RatingCodeOut(ann.base.mainRating), 1800);
    EXPECT_EQ(ann.feeNotPaid, 0);
    EXPECT_EQ(Player(t, bo).section, Line(t, 1).id);
    EXPECT_EQ(Player(t, bo).feeNotPaid, 1);
    // Half-point byes in rounds 1 and 3, none in round 2; a round past 12 gives none.
    for (long r = 1; r <= 3; ++r) {
        GAME g{};
        bool bye = r != 2;
        EXPECT_EQ(t->GetGame(ann.Game(r), &g) != 0, bye) << r;
        if (!bye) continue;
        EXPECT_EQ(g.player1, lee);
        EXPECT_LT(g.player2, 0);
        EXPECT_EQ(g.result, ResultDraw);
    }
    for (long r = 1; r <= MaxRounds; ++r)
        EXPECT_LT(Player(t, di).Game(r), 0) << r;

    // The report window came to the front: undo is the tournament's.
    t->Select();
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*t), before) << "one undo takes the whole import back";
}

TEST_F(PlayerImportTest, AHeaderThatIsNoTextIsRefusedAndCancelAddsNobody) {
    SectionsWindow* t = Event();
    ASSERT_NE(t, nullptr);
    std::string before = Records(*t);
    panels.Choose(folder.Write("numbers.csv", "Name,2024\r\n\"Lee, Ann\",1\r\n"), 0);
    alerts.ExpectAlert();
    Choose(CmdImportPlayers);
    EXPECT_EQ(alerts.Last(), "Column Header Missing in Column 2");
    panels.Choose(folder.Write("good.csv", "Name\r\n\"Lee, Ann\"\r\n"), 0);
    dialogs.Expect("PickFieldDialog").Press(2);
    Choose(CmdImportPlayers);
    panels.Cancel();
    Choose(CmdImportPlayers);
    EXPECT_EQ(Records(*t), before);
}

TEST_F(PlayerImportTest, TheReportSaysWhatWentWhereAndWhatWasLeftOutOrChanged) {
    SectionsWindow* t = Event();
    ASSERT_NE(t, nullptr);
    std::string path = folder.Write("roster.csv", "Name,Expires,State,Rating,ID,Sect,Byes\r\n"
                                                  "\"\"\"Doc\"\" Holliday, Jos\xC3\xA9\",0125,NV,1800,\"00123\",O,\r\n"
                                                  "\"Ulrich-Hoffmann-Bergmann, Alexander\",,,unr,12345678,O,13\r\n"
                                                  "\"Lee, Ann\",,,1500,,X,\r\n"
                                                  ",,,1400,,R,\r\n"
                                                  "\"\xC3\x9Cnal, Ece\",,,1300,,R,\r\n");
    panels.Choose(path, 0);
    dialogs.Expect("PickFieldDialog").Choose(PickFieldDialogClass::SectionItem, 6).Choose(PickFieldDialogClass::ByesItem, 7).Press(1);
    Choose(CmdImportPlayers);

    short doc = Find(t, "\"Doc\" Holliday, Jos\xC3\xA9"), cut = Find(t, "Ulrich-Hoffmann-Bergmann, Ale");
    ASSERT_GE(doc, 0) << "the quote the name begins with is kept";
    ASSERT_GE(cut, 0);
    EXPECT_STREQ(Player(t, doc).base.memberId, "00123") << "an ID written as text keeps its zeros";
    EXPECT_EQ(RatingCodeOut(Player(t, cut).base.mainRating), Unrated);

    auto* report = dynamic_cast<ZelvoReport*>(application->GetActiveDoc());
    ASSERT_NE(report, nullptr);
    std::string title;
    std::vector<std::string> lines = ReportLines(application, &title);
    EXPECT_EQ(title, "Player Import");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "3 players were added: 2 to Open, 1 to Reserve.",
                         "Columns not used (no player field has their heading): Expires, State.",
                         "Rows skipped:",
                         "4 | its section tag \"X\" names no section.",
                         "5 | it has no name.",
                         "Values changed:",
                         "3 | Name \"Ulrich-Hoffmann-Bergmann, Alexander\" was cut to fit its field.",
                         "3 | Rating \"unr\" was read as unrated.",
                         "3 | Byes \"13\" was not read: no byes were given.",
                     }));
    auto* window = static_cast<QWidget*>(report->PlatformWindow());
    window->resize(760, 300);
    application->ApplLoopTask();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("player_import_report.png"))));
}

// An expiry keeps its leading zero: written as a number in a delimited file, held as a
// number or as text in a workbook; "9999" stays. Nothing is said about them.
TEST_F(PlayerImportTest, ExpiriesKeepTheirLeadingZero) {
    std::string csv = folder.Write("expiries.csv", "Name,Exp,Sect\r\n\"Ng, Al\",0328,O\r\n"
                                                   "\"Orr, Di\",\"0627\",O\r\n\"Poe, Ed\",9999,O\r\n");
    std::string xlsx = folder.File("expiries.xlsx");
    ASSERT_EQ(
        CommandOutput("/usr/bin/python3 -c \"import sys, openpyxl\n"
                      "book = openpyxl.Workbook(); sheet = book.active\n"
                      "for row in [['Name', 'Exp', 'Sect'], ['Ng, Al', '0328', 'O'], ['Orr, Di', 627, 'O'],"
                      " ['Poe, Ed', '9999', 'O']]:\n"
                      "    sheet.append(row)\n"
                      "book.save(sys.argv[1]); print('made')\" '" +
                      xlsx + "' 2>&1"),
        "made\n");
    // Comma-delimited last: the kind chosen last is offered first to the next import.
    for (auto [path, kind] : {std::pair{xlsx, 126L}, {csv, 122L}}) {
        SCOPED_TRACE(path);
        SectionsWindow* t = Event();
        ASSERT_NE(t, nullptr);
        panels.ChooseKind(path, kind);
        dialogs.Expect("PickFieldDialog").Choose(PickFieldDialogClass::SectionItem, 3).Press(1);
        Choose(CmdImportPlayers);
        for (auto [name, expiry] : {std::pair{"Ng, Al", "0328"}, {"Orr, Di", "0627"}, {"Poe, Ed", "9999"}}) {
            short record = Find(t, name);
            ASSERT_GE(record, 0) << name;
            EXPECT_STREQ(Player(t, record).base.expiry, expiry) << name;
        }
        EXPECT_EQ(ReportLines(application), std::vector<std::string>({"3 players were added: 3 to Open."}));
    }
}

// A text field takes the cell as it is written in a delimited file, its zeros with it and
// without the blanks around it, a whole number written with a zero fraction or an
// exponent as its digits, while a number field reads the number; nothing is said about
// either.
TEST_F(PlayerImportTest, TextFieldsKeepTheirCellsAsWritten) {
    const struct {
        const char* file;
        long kind;
        const char* contents;
    } files[] = {
        {"text.txt", 123,
         "Name\tID\tClub\tRating\tSect\r\nNg, Al\t01234567\t0042\t01800\tO\r\n"
         "Orr, Di\t 1.2345679E7 \t7.0\t1850 \tO\r\n"},
        // Comma-delimited last: the kind chosen last is offered first to the next import.
        {"text.csv", 122,
         "Name,ID,Club,Rating,Sect\r\n\"Ng, Al\",01234567,0042,01800,O\r\n"
         "\"Orr, Di\", 1.2345679E7 ,7.0,1850 ,O\r\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        SectionsWindow* t = Event();
        ASSERT_NE(t, nullptr);
        panels.ChooseKind(folder.Write(f.file, f.contents), f.kind);
        dialogs.Expect("PickFieldDialog").Choose(PickFieldDialogClass::SectionItem, 5).Press(1);
        Choose(CmdImportPlayers);
        short ng = Find(t, "Ng, Al");
        ASSERT_GE(ng, 0);
        EXPECT_STREQ(Player(t, ng).base.memberId, "01234567");
        EXPECT_STREQ(Player(t, ng).base.club, "0042");
        EXPECT_EQ(RatingCodeOut(Player(t, ng).base.mainRating), 1800);
        short orr = Find(t, "Orr, Di");
        ASSERT_GE(orr, 0);
        EXPECT_STREQ(Player(t, orr).base.memberId, "12345679");
        EXPECT_STREQ(Player(t, orr).base.club, "7");
        EXPECT_EQ(RatingCodeOut(Player(t, orr).base.mainRating), 1850);
        EXPECT_EQ(ReportLines(application), std::vector<std::string>({"2 players were added: 2 to Open."}));
    }
}

// Control characters read from the file (a tab, a line break, an escape, a bell) and
// direction overrides do not reach the players, in a delimited file as in a workbook;
// the report says how many fields lost them.
TEST_F(PlayerImportTest, ControlCharactersAreTakenOutAndCounted) {
    std::string csv = folder.Write("controls.csv", "Name,ID,Club,Sect\r\n"
                                                   "\"Lee,\tAnn\",1234\x1B"
                                                   "5678,Cl\x07ub,O\r\n"
                                                   "\"\xE2\x80\xAEnnA ,eeL\",,,O\r\n"
                                                   "\"Ng,\r\nAl\",,,O\r\n"
                                                   "\"Orr, Di\",,,O\r\n");
    std::string xlsx = folder.File("controls.xlsx");
    ASSERT_EQ(
        CommandOutput("/usr/bin/python3 -c \"import sys, openpyxl\n"
                      "book = openpyxl.Workbook(); sheet = book.active\n"
                      "for row in [['Name', 'ID', 'Club', 'Sect'], ['Lee,\\tAnn', '12345678', 'Club', 'O'],"
                      " ['\\u202ennA ,eeL', None, None, 'O'], ['Ng,\\r\\nAl', None, None, 'O'],"
                      " ['Orr, Di', None, None, 'O']]:\n"
                      "    sheet.append(row)\n"
                      "book.save(sys.argv[1]); print('made')\" '" +
                      xlsx + "' 2>&1"),
        "made\n");
    const struct {
        std::string path;
        long kind;
        const char* cleaned;
    } files[] = {
        // Comma-delimited last: the kind chosen last is offered first to the next import.
        {xlsx, 126, "Control characters were taken out of 3 fields."},
        {csv, 122, "Control characters were taken out of 5 fields."},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        SectionsWindow* t = Event();
        ASSERT_NE(t, nullptr);
        panels.ChooseKind(f.path, f.kind);
        dialogs.Expect("PickFieldDialog").Choose(PickFieldDialogClass::SectionItem, 4).Press(1);
        Choose(CmdImportPlayers);
        for (const char* name : {"Lee, Ann", "nnA ,eeL", "Ng, Al", "Orr, Di"})
            EXPECT_GE(Find(t, name), 0) << name;
        short lee = Find(t, "Lee, Ann");
        ASSERT_GE(lee, 0);
        EXPECT_STREQ(Player(t, lee).base.memberId, "12345678");
        EXPECT_STREQ(Player(t, lee).base.club, "Club");
        EXPECT_EQ(ReportLines(application),
                  std::vector<std::string>({"4 players were added: 4 to Open.", f.cleaned}));
    }
    auto* window = static_cast<QWidget*>(application->GetActiveDoc()->PlatformWindow());
    window->resize(760, 200);
    application->ApplLoopTask();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("player_import_report_cleaned.png"))));
}

// The report's column of texts is as wide as its longest line, so that no line is cut
// at the column's edge; a picture of it is kept.
TEST_F(PlayerImportTest, TheReportsLinesAreShownWhole) {
    SectionsWindow* t = Event();
    ASSERT_NE(t, nullptr);
    std::string name = "WOLFESCHLEGELSTEINHAUSENBERGERDORFF-MAXIMILIANOVICH, HUBERT";
    panels.Choose(folder.Write("long.csv", "Name,Sect\r\n\"" + name + "\",O\r\n"), 0);
    dialogs.Expect("PickFieldDialog").Choose(PickFieldDialogClass::SectionItem, 2).Press(1);
    Choose(CmdImportPlayers);
    auto* report = dynamic_cast<ZelvoReport*>(application->GetActiveDoc());
    ASSERT_NE(report, nullptr);
    auto* view = dynamic_cast<ENSScrollView*>(static_cast<QWidget*>(report->ScrollView()->Handle()));
    ASSERT_NE(view, nullptr);
    std::string longest;
    for (long r = 0; r < report->Rows(); ++r) {
        SPRDCELL text{};
        if (report->RetrieveCell(r, 1, &text) && text.type == SprdText &&
            std::strlen(text.value.text) > longest.size())
            longest = text.value.text;
    }
    ASSERT_NE(longest.find(name.substr(0, 20)), std::string::npos) << "the line of the cut name: " << longest;
    EXPECT_GE(report->HColumnWidth(1), view->StringWidth(longest.c_str(), longest.size())) << longest;
    auto* window = static_cast<QWidget*>(report->PlatformWindow());
    window->resize(1000, 200);
    application->ApplLoopTask();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("player_import_report_long.png"))));
}

TEST(PlayerImportByes, TheByesCellIsReadAsWritten) {
    struct Case {
        const char* text;
        bool well;
        std::vector<long> rounds;
    } cases[] = {
        {"2, 5 7", true, {2, 5, 7}}, {"", true, {}},      {"12", true, {12}},
        {"13", false, {}},           {"1,,2", false, {}}, {"3 x 4", true, {3, 4}},
        {"12,13", false, {}},        {" 4 ", true, {4}},  {"99999999999999", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<long> rounds{99};
        EXPECT_EQ(ReadByeList(c.text, rounds) != 0, c.well) << c.text;
        EXPECT_EQ(rounds, c.rounds) << c.text;
    }
}

} // namespace
