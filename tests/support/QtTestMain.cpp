// Test entry for tests that need widgets: one offscreen Qt application for the whole
// binary, with the platform installed as the program installs it, except that settings
// stay in memory and no credential store is asked (the user's own are never touched).
#include "support/FreshPreferences.h"
#include "platform/PlatformApplication.h"
#include "base/Resources.h"
#include "support/SanitizerExit.h"
#include "support/TestFolders.h"
#include "platform/PlatformDialog.h"
#include "shell/EInternet.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>

namespace {

// The name the system knows a thread of Qt's pool by.
constexpr const char* PoolThreadName = "Thread (pooled)";

// Whether a thread of Qt's pool is still running in this process, as the system lists
// the process's threads.
bool PoolThreadRunning() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return false;
    bool running = false;
    while (dirent* task = running ? nullptr : readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string name;
        running = std::getline(comm, name) && name == PoolThreadName;
    }
    closedir(tasks);
    return running;
}

// Threads of Qt's pool, which large fills and image conversions use, do not survive a
// fork: each test starts with none, so that a death test's child that draws never waits
// for a thread that only its parent has. The pool lets its threads go before they have
// ended, and one still ending may hold the allocator's lock, which a fork would leave
// locked in the child for ever: the test starts once the system has ended them.
class NoPoolThreads : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        QThreadPool::globalInstance()->waitForDone();
        for (int waited = 0; PoolThreadRunning() && waited < 5000; ++waited)
            QThread::msleep(1);
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    KeepOutOfTheUsersFolders();
    // Tests draw offscreen, also when run by hand or listed at build time.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    SetResourceFolder(ZELVO_TEST_RESOURCES);
    InstallPlatform(argc, argv);
    // No test opens the desktop browser: the tests that browse record the addresses.
    SetPageBrowser(nullptr);
    // A dialog item used as a control it is not, or an interface file that does not
    // load, fails the test that ran into it.
    SetDialogMisuseHandler([](const char* text) { ADD_FAILURE() << text; });
    StartEachTestWithFreshPreferences();
    // GoogleTest owns and deletes the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new NoPoolThreads);
    int result = RUN_ALL_TESTS();
    RemovePlatform();
    return result;
}
