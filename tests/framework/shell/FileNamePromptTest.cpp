// The file-name prompt that units and other lower layers use: a save panel titled for
// what is asked, whose chosen path comes back whole.
#include "shell/EApplication.h"
#include "base/Files.h"
#include "support/ScriptedFilePanels.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

TEST(FileNamePromptTest, TheChosenPathComesBackWholeWithAColonInTheName) {
    TempFolder folder;
    ScriptedFilePanels panels;
    std::string chosen = folder.File("Round 5: final.txt");
    panels.Choose(chosen);
    char name[FilePathSize] = "";
    int result = FileNameGetDialog("OUTPUT", name, sizeof name, FileModeWrite | FileModeCreate, 2);
    EXPECT_GE(result, 1);
    EXPECT_EQ(std::string(name), chosen);
    ASSERT_EQ(panels.Requests().size(), 1u);
    EXPECT_EQ(panels.Requests()[0].prompt, "File for OUTPUT");
}

TEST(FileNamePromptTest, ACancelledPanelOrAPathThatDoesNotFitLeavesTheNameAlone) {
    TempFolder folder;
    ScriptedFilePanels panels;
    panels.Cancel();
    panels.Choose(folder.File("a much longer file name than the buffer.txt"));
    char name[16] = "unchanged";
    EXPECT_LT(FileNameGetDialog("OUTPUT", name, sizeof name, FileModeWrite | FileModeCreate, 2), 1);
    EXPECT_STREQ(name, "unchanged");
    EXPECT_LT(FileNameGetDialog("OUTPUT", name, sizeof name, FileModeWrite | FileModeCreate, 2), 1);
    EXPECT_STREQ(name, "unchanged");
}

// A file to write is only named: an existing one keeps its contents until the checked save
// replaces it whole, so that a save that then fails leaves it as it was; nothing is made
// for a name that names no file yet.
TEST(FileNamePromptTest, AFileToWriteIsNamedNeitherEmptiedNorMade) {
    TempFolder folder;
    ScriptedFilePanels panels;
    const std::string existing = folder.Write("standings.txt", "last round's standings");
    const std::string fresh = folder.File("pairings.txt");
    for (const std::string& chosen : {existing, fresh}) {
        panels.Choose(chosen);
        char name[FilePathSize] = "";
        EXPECT_GE(FileNameGetDialog("OUTPUT", name, sizeof name, FileModeWrite | FileModeCreate, 2), 1);
        EXPECT_EQ(std::string(name), chosen);
    }
    EXPECT_EQ(TempFolder::Read(existing), "last round's standings");
    EXPECT_NE(access(fresh.c_str(), F_OK), 0);
}
