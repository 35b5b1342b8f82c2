// The list windows on paper: the player list, the master player file and the team file
// print in the printer font, as the reports, crosstables and pairing sheets do, in the
// style it was chosen with.
#include "support/CommandOutput.h"
#include "base/BoundedText.h"
#include "model/Settings.h"
#include "model/Tournament.h"
#include "platform/PlatformPrinter.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/ApplCommandCodes.h"
#include "windows/MasterPlayerList.h"
#include "windows/PlayerList.h"
#include "windows/TeamList.h"
#include "windows/TeamRecords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Holds the printer settings across a test and builds the three windows to print. Each opener
// returns its window, which the test checks for null before printing.
class ListPrintingTest : public TournamentDrive {
  protected:
    void SetUp() override {
        // The printer is made at start-up: the PDF is named first.
        pdf = folder.File("lists.pdf");
        PrintToPdf(pdf.c_str());
        TournamentDrive::SetUp();
        // PrinterFont and PrinterSize are globals that the test overwrites, so their values after
        // start-up are kept here for TearDown to put back.
        CopyBounded(font, sizeof font, PrinterFont);
        size = PrinterSize;
    }
    // Undoes SetUp in reverse: the settings go back while the application still stands, and the
    // PDF is let go only after the base class has finished.
    void TearDown() override {
        CopyBounded(PrinterFont, sizeof PrinterFont, font);
        PrinterSize = size;
        TournamentDrive::TearDown();
        PrintToPdf(nullptr);
    }

    EExportDocument* PlayerListWindow() {
        SectionsWindow* t = NewTournament("Spring Open", {{"Open", "OPEN"}});
        if (!t) return nullptr;
        AddPlayer(t, "Able, Al", Line(t, 0).id, 1800);
        Select(t, {0});
        ListPlayers(*t, TRUE, nullptr);
        return CurrentPlayerList;
    }
    EExportDocument* MasterWindow() {
        // The file is built in memory as a zeroed first record that starts with the signature, one
        // member, and a zeroed last record.
        std::string bytes(MasterRecordSize, '\0');
        std::memcpy(bytes.data(), MasterSignature, sizeof MasterSignature);
        PLAYERFILEINFO member{};
        InitializeMasterRecord(&member);
        member.base.SetName("Baker, Bo");
        bytes.append(reinterpret_cast<const char*>(&member), sizeof member);
        bytes.append(MasterRecordSize, '\0');
        panels.Choose(folder.Write("club.ppl", bytes));
        Choose(CmdOpenMasterFile);
        return CurrentMasterList;
    }
    EExportDocument* TeamWindow() {
        char record[TeamRecordSize];
        SetTeamHeader(record);
        // The header is copied out here because the same buffer is filled again for the trailer
        // below.
        std::string bytes(record, sizeof record);
        TEAMINFO team{};
        SetTeamField(team, TeamCode, "NHS");
        SetTeamField(team, TeamName, "North High");
        bytes.append(reinterpret_cast<const char*>(&team), sizeof team);
        SetTeamTrailer(record);
        bytes.append(record, sizeof record);
        panels.Choose(folder.Write("teams.ptl", bytes));
        Choose(CmdOpenTeamFile);
        return CurrentTeamWindow();
    }

    std::string pdf;
    char font[PrinterFontSize] = "";
    long size = 0;
};

TEST_F(ListPrintingTest, PlayerMasterAndTeamListsPrintInThePrinterFont) {
    PrinterSize = 10;
    struct Case {
        const char* window;
        std::function<EExportDocument*()> open;
        const char* font;
        // The space at the end matters: "DejaVuSerif " does not match "DejaVuSerif-Bold", so a
        // plain case cannot pass on the bold font alone.
        const char* printed; // the font's name in the PDF, bold among the plain
    } cases[] = {
        {"player list", [this] { return PlayerListWindow(); }, "DejaVu Serif", "DejaVuSerif "},
        {"master file", [this] { return MasterWindow(); }, "DejaVu Serif:style=Bold", "DejaVuSerif-Bold "},
        {"team file", [this] { return TeamWindow(); }, "DejaVu Serif", "DejaVuSerif "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Set before the window is opened, so that both opening and printing see this case's font.
        CopyBounded(PrinterFont, sizeof PrinterFont, c.font);
        EExportDocument* window = c.open();
        ASSERT_NE(window, nullptr);
        // All cases print to the same path. Without the removal, a print that wrote nothing would
        // be judged by the PDF of the case before.
        std::remove(pdf.c_str());
        window->DoPrint();
        std::string fonts = CommandOutput("pdffonts '" + pdf + "'");
        EXPECT_NE(fonts.find(c.printed), std::string::npos) << fonts;
        // Finding the serif font is not enough: text left in a sans font would stand beside it in
        // the list. The bare prefix also catches names such as DejaVuSans-Bold and DejaVuSansMono.
        EXPECT_EQ(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    }
}

} // namespace
