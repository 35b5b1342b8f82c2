// The own home, config, data, cache and runtime folders of a test or benchmark binary.
#include "support/TestFolders.h"

#include "support/TempFolder.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// A folder inside the run's own, made private, and the variable that names it.
void PointAt(const char* variable, const std::string& folder) {
    mkdir(folder.c_str(), 0700);
    setenv(variable, folder.c_str(), 1);
}

} // namespace

void KeepOutOfTheUsersFolders() {
    // Removed when the binary ends.
    static TempFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    PointAt("XDG_CONFIG_HOME", home.File("config"));
    PointAt("XDG_DATA_HOME", home.File("data"));
    PointAt("XDG_CACHE_HOME", home.File("cache"));
    // Without a runtime folder Qt makes one in /tmp that outlives the run.
    PointAt("XDG_RUNTIME_DIR", home.File("runtime"));
}
