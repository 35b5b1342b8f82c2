// The file-name prompt that units and other lower layers use: a save panel titled for
// what is asked, whose chosen path comes back whole.
#include "shell/EApplication.h"
#include "base/Files.h"
#include "support/ScriptedFilePanels.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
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

// A path fits the caller's buffer only with its terminator: one exactly as long as the
// buffer is refused, and nothing is written past the buffer's end.
TEST(FileNamePromptTest, APathFitsTheBufferOnlyWithItsTerminator) {
    TempFolder folder;
    ScriptedFilePanels panels;
    const std::string chosen = folder.File("pairings.txt");
    const struct {
        size_t room;
        bool taken;
    } cases[] = {{chosen.size() + 1, true}, {chosen.size(), false}, {chosen.size() - 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        // The caller's buffer of c.room bytes, and bytes after it that are not its own.
        std::vector<char> bytes(chosen.size() + 8, '#');
        std::memcpy(bytes.data(), "unchanged", 10);
        const std::vector<char> before = bytes;
        panels.Choose(chosen);
        int result = FileNameGetDialog("OUTPUT", bytes.data(), static_cast<int>(c.room),
                                       FileModeWrite | FileModeCreate, 2);
        EXPECT_EQ(result >= 1, c.taken);
        EXPECT_EQ(std::string(bytes.data()), c.taken ? chosen : "unchanged");
        EXPECT_TRUE(std::equal(bytes.begin() + static_cast<long>(c.room), bytes.end(),
                               before.begin() + static_cast<long>(c.room)))
            << "written past the buffer";
    }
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
