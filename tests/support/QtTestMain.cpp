// Test entry for tests that need widgets: one offscreen Qt application for the whole
// binary, with the platform installed as the program installs it, except that settings
// stay in memory and no credential store is asked (the user's own are never touched).
#include "EPrefers.h"
#include "PlatformApplication.h"
#include "Resources.h"
#include "SanitizerExit.h"
#include "TestFolders.h"
#include "PlatformDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    KeepOutOfTheUsersFolders();
    // Tests draw offscreen, also when run by hand or listed at build time.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    SetResourceFolder(ZELVO_TEST_RESOURCES);
    InstallPlatform(argc, argv);
    // A dialog item used as a control it is not, or an interface file that does not
    // load, fails the test that ran into it.
    SetDialogMisuseHandler([](const char* text) { ADD_FAILURE() << text; });
    MemoryPreferenceStore settings;
    SetPreferenceStore(&settings);
    SetCredentialStore(nullptr);
    int result = RUN_ALL_TESTS();
    SetPreferenceStore(nullptr);
    RemovePlatform();
    return result;
}
