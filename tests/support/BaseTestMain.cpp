// Test entry for library tests: the memory manager and the answer to the file-size limit
// as the application starts them, and one registered thread whose arena serves temporary
// memory, without any window.
#include "base/EThread.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "support/FreshPreferences.h"
#include "base/Resources.h"
#include "support/SanitizerExit.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {
EThread* mainThread = nullptr;
ETempManager* MainArena() {
    return &mainThread->Arena();
}
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    KeepOutOfTheUsersFolders();
    MemInitialize(32768);
    IgnoreFileSizeSignal();
    mainThread = new EThread(nullptr);
    SetTempMemProvider(MainArena);
    SetResourceFolder(ZELVO_TEST_RESOURCES);
    StartEachTestWithFreshPreferences();
    int result = RUN_ALL_TESTS();
    delete mainThread;
    return result;
}
