// Checked saves: the old file stays whole whenever the new one cannot be written (at
// any step, alone or with others), a file keeps its mode, and the temporary file of a
// killed save goes at the next save of that file.
#include "base/CheckedSave.h"
#include "support/ChildRun.h"
#include "support/FailingSaveStep.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int EntriesIn(const std::string& folder) {
    int n = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++n;
    closedir(dir);
    return n;
}

class CheckedSaveTest : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zelvo-save-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        path = folder + "/Club Open: round 5.pto";
        std::ofstream(path) << "old contents";
    }
    void TearDown() override {
        chmod(folder.c_str(), 0700);
        std::string command = "rm -rf '" + folder + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }
    std::string folder, path;
};

} // namespace

TEST_F(CheckedSaveTest, ACommittedSaveReplacesTheFileAndLeavesNothingElse) {
    CheckedSave save;
    ASSERT_TRUE(save.Open(path.c_str()));
    EXPECT_TRUE(save.Write("new", 3));
    EXPECT_EQ(Read(path), "old contents") << "the target changed before the commit";
    EXPECT_TRUE(save.Commit());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(EntriesIn(folder), 1);
}

TEST_F(CheckedSaveTest, AnAbandonedSaveLeavesTheOldFile) {
    {
        CheckedSave save;
        ASSERT_TRUE(save.Open(path.c_str()));
        save.Write("half", 4);
    }
    EXPECT_EQ(Read(path), "old contents");
    EXPECT_EQ(EntriesIn(folder), 1);
}

TEST_F(CheckedSaveTest, AFolderThatCannotBeWrittenFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) {
        // root writes anywhere: make the folder vanish instead
        CheckedSave save;
        EXPECT_FALSE(save.Open((folder + "/missing/x.pto").c_str()));
        EXPECT_FALSE(save.Reason().empty());
        return;
    }
    chmod(folder.c_str(), 0500);
    CheckedSave save;
    EXPECT_FALSE(save.Open(path.c_str()));
    EXPECT_EQ(Read(path), "old contents");
}

TEST_F(CheckedSaveTest, AFullDiskIsAFailureNeverASuccess) {
    CheckedSave save;
    ASSERT_TRUE(save.Open("/dev/full"));
    std::string block(70000, 'x');
    save.Write(block.data(), block.size());
    EXPECT_FALSE(save.Commit());
    EXPECT_FALSE(save.Reason().empty());
    struct stat info {};
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was replaced";
}

// A pipe that nobody reads fails the save at once instead of holding the program; the
// save runs in a child process, so that one that waits fails the test instead of hanging.
TEST_F(CheckedSaveTest, APipeNobodyReadsFailsTheSave) {
    std::string pipe = folder + "/index.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::string answer = RunInChild([&] {
        CheckedSave save;
        return save.Open(pipe.c_str()) ? std::string("opened") : save.Reason();
    });
    EXPECT_EQ(answer, "cannot open: No such device or address");
    struct stat info {};
    ASSERT_EQ(stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
}

// A save killed halfway leaves its temporary file; the next save of that file removes
// it, but not the one of a save still running, nor another file's.
TEST_F(CheckedSaveTest, TheNextSaveRemovesWhatAKilledSaveLeftBehind) {
    std::string other = folder + "/Club Open: round 4.pto";
    for (const std::string& target : {path, other}) {
        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CheckedSave save;
            if (save.Open(target.c_str())) save.Write("half", 4);
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    std::ofstream(path + ".zelvo-Ab12Cd") << "half"; // as an earlier killed save left it
    ASSERT_EQ(EntriesIn(folder), 4) << "the old file and three temporary files";
    CheckedSave running;
    ASSERT_TRUE(running.Open(path.c_str()));
    CheckedSave next;
    ASSERT_TRUE(next.Open(path.c_str()));
    next.Write("new", 3);
    ASSERT_TRUE(next.Commit());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(EntriesIn(folder), 3) << "the file, the running save's and the other file's";
    running.Abandon();
    EXPECT_EQ(EntriesIn(folder), 2);
}

TEST_F(CheckedSaveTest, AWriteThatFailsOnAnOrdinaryFileKeepsTheOldFile) {
    std::string block(70000, 'x');
    CheckedSave save;
    LOGICAL opened, committed;
    {
        FileSizeLimit limit(16);
        ASSERT_TRUE(limit.Set());
        opened = save.Open(path.c_str());
        save.Write(block.data(), block.size());
        committed = save.Commit();
    }
    ASSERT_TRUE(opened);
    EXPECT_FALSE(committed);
    EXPECT_EQ(save.Reason(), std::string("cannot write: ") + std::strerror(EFBIG));
    EXPECT_EQ(Read(path), "old contents") << "a partial copy replaced the file";
    EXPECT_EQ(EntriesIn(folder), 1) << "the partial copy was left beside it";
}

// Every step after the temporary file is made can fail: the save is a failure that says
// why, the old file stays whole and nothing is left beside it, whether it is committed
// alone or together with another save, whose old file comes back as well.
TEST_F(CheckedSaveTest, AFailureAtAnyStepFailsTheSaveAndKeepsTheOldFiles) {
    const struct {
        SaveStep step;
        const char* name;
        const char* reason;
    } steps[] = {
        {SaveStep::Write, "write", "cannot write: "},
        {SaveStep::Flush, "flush", "cannot write: "},
        {SaveStep::Sync, "sync", "cannot write: "},
        {SaveStep::Close, "close", "cannot write: "},
        {SaveStep::Rename, "rename", "cannot replace the file: "},
    };
    std::string other = folder + "/Club Open: round 4.pto";
    std::ofstream(other) << "other contents";
    for (const auto& s : steps) {
        for (bool together : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (together ? ", committed together" : ", committed alone"));
            FailingSaveStep failing(s.step, "round 5.pto", ENOSPC);
            CheckedSave first, save;
            ASSERT_TRUE(first.Open(other.c_str()));
            ASSERT_TRUE(save.Open(path.c_str()));
            first.Write("new other", 9);
            save.Write("new", 3);
            LOGICAL committed = together ? CheckedSave::CommitTogether({&first, &save}) : save.Commit();
            EXPECT_FALSE(committed);
            EXPECT_EQ(failing.Failures(), 1);
            EXPECT_EQ(save.Reason(), std::string(s.reason) + std::strerror(ENOSPC));
            EXPECT_EQ(Read(path), "old contents");
            EXPECT_EQ(Read(other), "other contents");
            first.Abandon();
            EXPECT_EQ(EntriesIn(folder), 2);
        }
    }
}

// The real result of each step decides the save: a flush past the file-size limit, a
// descriptor closed under the save (its sync and its close fail, each alone deciding
// while the seam lets the other pass) and a rename onto a folder that took the target's
// place each fail it with the system's reason, and the target and its folder are as they
// were.
TEST_F(CheckedSaveTest, ARealFailureOfAStepFailsTheSave) {
    auto closeUnder = [](CheckedSave& save, const std::string&) {
        std::fflush(save.File());
        close(fileno(save.File()));
    };
    const struct {
        const char* what;
        void (*before)(CheckedSave& save, const std::string& path); // after the write
        rlim_t sizeLimit;                                           // 0 for none
        std::optional<SaveStep> passed;                             // a step the seam lets succeed
        const char* reason;
        const char* left; // what the target holds after, null for a folder
    } cases[] = {
        {"a flush past the file-size limit", [](CheckedSave&, const std::string&) {}, 2, std::nullopt,
         "cannot write: File too large", "old contents"},
        {"a descriptor closed under the save", closeUnder, 0, std::nullopt,
         "cannot write: Bad file descriptor", "old contents"},
        {"a descriptor closed under the save, its sync let pass", closeUnder, 0, SaveStep::Sync,
         "cannot write: Bad file descriptor", "old contents"},
        {"a descriptor closed under the save, its close let pass", closeUnder, 0, SaveStep::Close,
         "cannot write: Bad file descriptor", "old contents"},
        {"a rename onto a folder",
         [](CheckedSave& save, const std::string& target) {
             ASSERT_TRUE(save.Finish());
             ASSERT_EQ(std::remove(target.c_str()), 0);
             ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
             std::ofstream(target + "/inside") << "kept";
         },
         0, std::nullopt, "cannot replace the file: Is a directory", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckedSave save;
        LOGICAL committed = TRUE;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (c.sizeLimit) limit = std::make_unique<FileSizeLimit>(c.sizeLimit);
            std::unique_ptr<FailingSaveStep> passing;
            if (c.passed) passing = std::make_unique<FailingSaveStep>(*c.passed, "round 5.pto", 0);
            ASSERT_TRUE(save.Open(path.c_str()));
            EXPECT_TRUE(save.Write("new contents", 12)) << "the bytes wait in the buffer";
            c.before(save, path);
            committed = save.Commit();
        }
        EXPECT_FALSE(committed);
        EXPECT_EQ(save.Reason(), c.reason);
        EXPECT_EQ(Read(c.left ? path : path + "/inside"), c.left ? c.left : "kept");
        EXPECT_EQ(EntriesIn(folder), 1) << "the new contents were left beside the target";
        ASSERT_EQ(system(("rm -rf '" + path + "'").c_str()), 0);
        std::ofstream(path) << "old contents";
    }
}

// When a later save of a set fails (by the seam's rename, or because its new contents
// are gone when they are to take their place), each earlier target is as it was: an
// existing file gets its old contents back, and a file the set created goes.
TEST_F(CheckedSaveTest, AFailedSetLeavesEachEarlierTargetAsItWas) {
    const std::string other = folder + "/Club Open: round 4.pto";
    for (bool exists : {true, false}) {
        for (bool seam : {true, false}) {
            SCOPED_TRACE(std::string(exists ? "an existing file" : "a new file") +
                         (seam ? ", the seam fails the rename" : ", the new contents are gone"));
            std::remove(other.c_str());
            if (exists) std::ofstream(other) << "other contents";
            std::unique_ptr<FailingSaveStep> failing;
            if (seam) failing = std::make_unique<FailingSaveStep>(SaveStep::Rename, "round 5.pto", ENOSPC);
            CheckedSave first, save;
            ASSERT_TRUE(first.Open(other.c_str()));
            ASSERT_TRUE(save.Open(path.c_str()));
            first.Write("new other", 9);
            save.Write("new", 3);
            ASSERT_TRUE(save.Finish());
            if (!seam) {
                ASSERT_EQ(unlink(save.Written().c_str()), 0);
            }
            EXPECT_FALSE(CheckedSave::CommitTogether({&first, &save}));
            EXPECT_EQ(save.Reason(),
                      std::string("cannot replace the file: ") + std::strerror(seam ? ENOSPC : ENOENT));
            EXPECT_EQ(Read(path), "old contents");
            struct stat info {};
            EXPECT_EQ(stat(other.c_str(), &info) == 0, exists) << "a file the set created was kept";
            if (exists) {
                EXPECT_EQ(Read(other), "other contents");
            }
            EXPECT_EQ(EntriesIn(folder), exists ? 2 : 1);
        }
    }
}

// A save keeps the mode of the file it replaces, whatever the umask; a new file gets
// the mode the umask leaves of 0666.
TEST_F(CheckedSaveTest, ASaveKeepsTheFilesModeAndANewFileTakesTheUmasks) {
    const struct {
        const char* what;
        bool exists;
        mode_t mode, umask, expected;
    } cases[] = {
        {"a private file", true, 0600, 022, 0600},       {"a file the group reads", true, 0640, 077, 0640},
        {"a file all may write", true, 0666, 022, 0666}, {"a new file, umask 022", false, 0, 022, 0644},
        {"a new file, umask 027", false, 0, 027, 0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string target = folder + "/modes.pto";
        std::remove(target.c_str());
        if (c.exists) {
            std::ofstream(target) << "old contents";
            ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
        }
        mode_t kept = umask(c.umask);
        CheckedSave save;
        bool opened = save.Open(target.c_str());
        save.Write("new", 3);
        bool committed = save.Commit();
        umask(kept);
        ASSERT_TRUE(opened && committed) << save.Reason();
        struct stat info {};
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected);
    }
}

// A file whose mode forbids the saving user to write it is kept, and the save says why:
// the rename would replace it whatever its mode says. The superuser, whom the system
// lets write anything, is held to the owner's bits. Each save runs in a child process,
// as an ordinary user where the case says so and the test runs as root.
TEST_F(CheckedSaveTest, AFileTheUserMayNotWriteIsKeptAndTheSaveSaysWhy) {
    constexpr uid_t Nobody = 65534;
    const bool root = geteuid() == 0;
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const struct {
        const char* what;
        mode_t mode;
        bool rootsFile; // made by root for another user to save
        bool asOrdinaryUser;
        bool saved;
    } cases[] = {
        {"a read-only file, the superuser saving", 0444, false, false, false},
        {"a read-only file, its owner saving", 0444, false, true, false},
        {"a file its owner may write, its owner saving", 0644, false, true, true},
        {"another's file the user may not write", 0644, true, true, false},
        {"another's file everyone may write", 0666, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootsFile && !root) continue; // no other user's file can be made
        const std::string& target = path;
        std::remove(target.c_str());
        std::ofstream(target) << "old contents";
        ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
        if (root && c.asOrdinaryUser && !c.rootsFile) {
            ASSERT_EQ(chown(target.c_str(), Nobody, Nobody), 0);
        }
        std::string answer = RunInChild(
            [&] {
                CheckedSave save;
                if (!save.Open(target.c_str())) return save.Reason();
                save.Write("new", 3);
                return save.Commit() ? std::string("saved") : save.Reason();
            },
            c.asOrdinaryUser);
        if (answer == ChildNoOrdinaryUser) continue; // root alone, in a user namespace
        EXPECT_EQ(answer, c.saved ? "saved" : WriteProtectedText);
        EXPECT_EQ(Read(target), c.saved ? "new" : "old contents");
        EXPECT_EQ(EntriesIn(folder), 1);
    }
}

// The superuser saving another user's file leaves it that user's: the new file takes
// the old one's owner and group, not the saver's. The owner and the group differ, so
// that each is seen to go to its own place.
TEST_F(CheckedSaveTest, TheSuperuserSavingAnothersFileLeavesItTheirs) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file away";
    constexpr uid_t Owner = 65534;
    constexpr gid_t Group = 100;
    ASSERT_EQ(chown(path.c_str(), Owner, Group), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    CheckedSave save;
    ASSERT_TRUE(save.Open(path.c_str()));
    save.Write("new", 3);
    ASSERT_TRUE(save.Commit()) << save.Reason();
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, Owner);
    EXPECT_EQ(info.st_gid, Group);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(path), "new");
}

// A file with a second name (a hard link) is saved as a new file under the name saved;
// the other name keeps the old contents. The old file is never written over in place, so
// that a save that fails halfway cannot damage it.
TEST_F(CheckedSaveTest, AHardLinkedFileIsSavedUnderItsNameAndTheOtherNameKeepsTheOldContents) {
    std::string other = folder + "/second name.pto";
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    CheckedSave save;
    ASSERT_TRUE(save.Open(path.c_str()));
    save.Write("new", 3);
    ASSERT_TRUE(save.Commit()) << save.Reason();
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Read(other), "old contents");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_nlink, 1u);
}
