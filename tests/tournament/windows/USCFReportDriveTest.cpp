// The rating report from the menu: its header dialog checked field by field, each
// section's dialog, the files written into the chosen folder and the summary window;
// pictures of both dialogs and the summary in the build folder.
#include "documents/ETextDocument.h"
#include "documents/TextEditorHost.h"
#include "platform/PlatformDialog.h"
#include "support/CommandOutput.h"
#include "reports/USCFReport.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/ApplCommandCodes.h"
#include "windows/LastAnswers.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace {

class USCFReportDriveTest : public TournamentDrive {
  protected:
    // One section of four players with round one decided, one of them with letters the
    // report's files cannot hold; the section is rated.
    Tournament* EventWithOneRound() {
        Tournament* t = NewTournament("Spring Open", {{"Open", "O"}});
        short open = Line(t, 0).id;
        AddPlayer(t, "Alpha, Al", open, 2000);
        AddPlayer(t, "Bravo, Bo", open, 1800);
        AddPlayer(t, "Charlie, Cy", open, 1600);
        AddPlayer(t, "\xC4\x90\xE1\xBA\xB7ng, Di", open, 1400);
        PairAndListRoundOne(t, {0});
        DecideRound(t, 1);
        t->Select();
        Select(t, {0});
        return t;
    }
    static void Picture(EDialog& d, const char* name) {
        QDialog* widget = DialogWidget(d.Window());
        widget->adjustSize();
        EXPECT_TRUE(widget->grab().save(QString::fromStdString(BuildPath(name))));
    }
    static std::string Text(ETextDocument& document) {
        auto length = document.EditorAsk(Sci::GetTextLength);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        document.EditorAsk(Sci::GetText, static_cast<uintptr_t>(length) + 1,
                           reinterpret_cast<intptr_t>(text.data()));
        text.resize(static_cast<size_t>(length));
        return text;
    }
};

TEST_F(USCFReportDriveTest, MenuItemAsksForTheEventAndSectionsAndShowsTheSummary) {
    EventWithOneRound();
    alerts.AnswerEach([](const std::string& text) { return text.rfind("Should section", 0) == 0 ? 1 : 0; });
    dialogs.Expect("THExportDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(3), "Spring Open");
            EXPECT_EQ(d.ItemText(5), d.ItemText(8)) << "both dates start today";
            EXPECT_TRUE(std::regex_match(
                d.ItemText(5), std::regex("[01][0-9]/[0-3][0-9]/20[0-9][0-9] \\([A-Z][a-z]+day\\)")))
                << d.ItemText(5);
        })
        .Step(9, 1)  // the beginning date never passes today
        .Step(6, -1) // the ending date moves back and takes the beginning with it
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(5), d.ItemText(8)); })
        .Press(1) // no city yet
        .Type(20, "Portland")
        .Type(22, "O")
        .Press(1)
        .Type(22, "OR")
        .Type(12, "B1234567")
        .Press(1)
        .Type(12, "A1234567")
        .Type(14, "")
        .Press(1)
        .Type(14, "12345678")
        .Type(17, "123")
        .Press(1)
        .Type(17, "")
        .Type(26, "\xC4\x8C"
                  "esko") // Česko, whose first letter the files cannot hold
        .Press(29)
        .Type(32, folder.Path())
        .Then([](EDialog& d) { Picture(d, "THExportDialog.png"); })
        .Press(1);
    dialogs.Expect("TSExportDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(3), "Open");
            EXPECT_EQ(d.PopupBoxCount(7), 3);
            EXPECT_EQ(d.PopupBoxCount(9), 4);
            Picture(d, "TSExportDialog.png");
        })
        .Press(1) // no time control
        .Type(5, "G/90;d5")
        .Choose(9, 2)
        .Press(1);
    Choose(CmdUSCFReport);
    application->ApplLoopTask();

    EXPECT_EQ(alerts.Texts(),
              (std::vector<std::string>{
                  "Should section Open be rated?", "Please Provide City",
                  "Please Provide Two Character State Code", "Should be A,G,H,P or T followed by 7 digits",
                  "Chief TD ID is needed", "USCF ID Must be 8 Digits", "USCF ID Must be 8 Digits",
                  std::string("Time Control Needed. Examples are\nG/5;d0 for 5 minute with no "
                              "delay\n40/90,SD/30;d5 for 40/90 primary, SD/30 secondary, 5 "
                              "second delay\nG/90+30 for G/90 with 30 second increment")}));

    std::string printed = CommandOutput(
        "/usr/bin/python3 -c \"import dbfread,sys; h=list(dbfread.DBF(sys.argv[1]+'/thexport.dbf'))[0]; "
        "s=list(dbfread.DBF(sys.argv[1]+'/tsexport.dbf'))[0]; d=dbfread.DBF(sys.argv[1]+'/tdexport.dbf'); "
        "print(h['H_CITY'], h['H_COUNTRY'], h['H_SENDCROS'], h['H_AFF_ID'], "
        "h['H_BEG_DATE']==h['H_END_DATE'], "
        "s['S_TIMECTL'], s['S_R_SYSTEM'], len(d), [f.name for f in d.fields][-1])\" '" +
        folder.Path() + "'");
    EXPECT_EQ(printed, "PORTLAND ?ESKO A A1234567 True G/90;D5 Q 4 D_RND01\n");

    auto* summary = dynamic_cast<ETextDocument*>(application->GetActiveDoc());
    ASSERT_NE(summary, nullptr);
    const std::string counts = "USCF Report, Spring Open\n\n"
                               "Number of Sections            1\n"
                               "Number of Players             4\n"
                               "Number of Games               2\n";
    EXPECT_EQ(Text(*summary).substr(0, counts.size()), counts);
    const std::string named = std::string(USCFLettersLostText) + "\n  \xC4\x8C" + "esko (" +
                              USCFEventCountryWhat + ")\n  \xC4\x90\xE1\xBA\xB7ng, Di\n";
    EXPECT_NE(Text(*summary).find(named), std::string::npos) << Text(*summary);
    auto* window = static_cast<QWidget*>(summary->PlatformWindow());
    window->resize(640, 360);
    application->ApplLoopTask();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("uscf_report_summary.png"))));
}

// The header takes a city that begins with a letter of any script, not only of ASCII,
// and still refuses one that begins with anything else.
TEST_F(USCFReportDriveTest, TheCityMayBeginWithALetterOfAnyScript) {
    Tournament* t = EventWithOneRound();
    alerts.AnswerEach([](const std::string& text) { return text.rfind("Should section", 0) == 0 ? 1 : 0; });
    const struct {
        const char* city;
        bool taken;
    } cities[] = {
        {"\xC3\x96rebro", true},                // Örebro
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA", true}, // Łódź
        {"Z\xC3\xBCrich", true},
        {"\xF0\x90\x90\x80\xF0\x90\x91\x8A", true}, // Deseret letters, beyond U+FFFF
        {"1st Avenue", false},
    };
    for (const auto& c : cities) {
        SCOPED_TRACE(c.city);
        size_t before = alerts.Texts().size();
        auto& header = dialogs.Expect("THExportDialog")
                           .Type(20, c.city)
                           .Type(22, "OR")
                           .Type(12, "A1234567")
                           .Type(14, "12345678")
                           .Type(32, folder.Path())
                           .Press(1);
        if (c.taken)
            dialogs.Expect("TSExportDialog").Press(2);
        else
            header.Press(2);
        Choose(CmdUSCFReport);
        application->ApplLoopTask();
        std::vector<std::string> told(alerts.Texts().begin() + static_cast<long>(before),
                                      alerts.Texts().end());
        EXPECT_EQ(std::count(told.begin(), told.end(), "Please Provide City"), c.taken ? 0 : 1);
        EXPECT_EQ(told.empty() ? "" : told.back(), c.taken ? USCFAbortingText : "Please Provide City");
        t->Select();
        Select(t, {0});
    }
}

// The section dialog's answers are offered again by the next report of the run, and kept
// with the application's other remembered answers: a run that starts them afresh offers
// none.
TEST_F(USCFReportDriveTest, TheSectionAnswersAreOfferedAgainFromTheApplicationsAnswers) {
    Tournament* t = EventWithOneRound();
    alerts.AnswerEach([](const std::string& text) { return text.rfind("Should section", 0) == 0 ? 1 : 0; });
    dialogs.Expect("THExportDialog")
        .Type(20, "Portland")
        .Type(22, "OR")
        .Type(12, "A1234567")
        .Type(14, "12345678")
        .Type(32, folder.Path())
        .Press(1);
    dialogs.Expect("TSExportDialog").Type(5, "G/90;d5").Press(1);
    Choose(CmdUSCFReport);
    application->ApplLoopTask();
    ASSERT_NE(std::find(alerts.Texts().begin(), alerts.Texts().end(), "Should section Open be rated?"),
              alerts.Texts().end());
    for (const char* offered : {"G/90;d5", ""}) {
        SCOPED_TRACE(offered);
        if (!*offered) LastAnswers() = LASTANSWERS{};
        // Back from the summary window to the section.
        t->Select();
        Select(t, {0});
        dialogs.Expect("THExportDialog").Type(32, folder.Path()).Press(1);
        dialogs.Expect("TSExportDialog")
            .Then([offered](EDialog& d) { EXPECT_EQ(d.ItemText(5), offered); })
            .Press(2);
        Choose(CmdUSCFReport);
        application->ApplLoopTask();
        EXPECT_EQ(alerts.Last(), USCFAbortingText);
    }
}

} // namespace
