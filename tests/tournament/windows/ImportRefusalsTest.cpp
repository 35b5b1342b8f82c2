// Every import of a file chosen in a panel, through the running application, refuses
// what is no file to read before reading it and says what it is: a folder, a pipe, a
// link to a device, a file the director may not read. Each command runs in a child
// process, so that an import that waits on the pipe or reads the device without end
// fails the test instead of hanging it.
#include "tournament/windows/TournamentDrive.h"

#include "support/ChildRun.h"
#include "windows/ApplCommandCodes.h"
#include "windows/MasterPlayerList.h"
#include "windows/TeamList.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ImportRefusals : public TournamentDrive {};

TEST_F(ImportRefusals, EveryImportRefusesWhatIsNoFileToReadAndSaysWhatItIs) {
    chmod(folder.Path().c_str(), 0755);
    SectionsWindow* t = NewTournament("Spring Open", {{"Open", "OPEN"}});
    ASSERT_NE(t, nullptr);
    Select(t, {0});
    panels.Choose(folder.File("club.ppl"));
    Choose(CmdNewMasterFile);
    MasterPlayerList* master = CurrentMasterList;
    ASSERT_NE(master, nullptr);
    panels.Choose(folder.File("teams.ptl"));
    Choose(CmdNewTeamFile);
    TeamList* teams = CurrentTeamWindow();
    ASSERT_NE(teams, nullptr);

    const std::string chosenFolder = folder.File("chosen"), pipe = folder.File("pipe.csv"),
                      zeros = folder.File("zeros.csv"),
                      locked = folder.Write("locked.csv", "Name\n\"Lee, Ann\"\n");
    ASSERT_EQ(mkdir(chosenFolder.c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", zeros.c_str()), 0);
    chmod(locked.c_str(), 0600);
    const std::string notRegular = "\" is not a regular file (a pipe or a device) and is not read";
    const struct {
        const char* what;
        std::string path;
        std::string message;
        bool asOrdinaryUser;
    } files[] = {
        {"a folder", chosenFolder, "\"" + chosenFolder + "\" is a folder, not a file", false},
        {"a pipe", pipe, "\"" + pipe + notRegular, false},
        {"a link to a device", zeros, "\"" + zeros + notRegular, false},
        {"a file without read permission", locked, "You do not have permission to read \"" + locked + "\"",
         true},
    };
    const struct {
        long command;
        EDocument* window; // the window the command works in
    } imports[] = {
        {CmdImportMasterRecords, master},
        {CmdImportSwisSysClub, master},
        {CmdImportTeams, teams},
        {CmdImportPlayers, t},
        {CmdImportSectionData, t},
        {CmdImportSwisSys, t},
        {CmdImportSections, t},
        {CmdImportSectionsFromList, t},
        {CmdOpenDataFile, t},
    };
    for (const auto& import : imports) {
        for (const auto& file : files) {
            std::string said = RunInChild(
                [&] {
                    ScriptedAlerts seen;
                    seen.AnswerEach([](const std::string&) { return 0; });
                    import.window->Select();
                    panels.Choose(file.path);
                    Choose(import.command);
                    std::string texts;
                    for (const std::string& text : seen.Texts())
                        texts += (texts.empty() ? "" : " | ") + text;
                    return texts;
                },
                file.asOrdinaryUser);
            if (said == ChildNoOrdinaryUser) continue; // root alone, in a user namespace
            EXPECT_EQ(said, file.message) << "command " << import.command << ", " << file.what;
        }
    }
}

} // namespace
