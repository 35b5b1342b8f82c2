// The test binaries' own config and data folders.
#include "support/TestFolders.h"

#include "support/TempFolder.h"

#include <cstdlib>

void KeepTestsOutOfTheUsersFolders() {
    // Removed when the binary ends.
    static TempFolder home;
    setenv("XDG_CONFIG_HOME", (home.Path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
}
