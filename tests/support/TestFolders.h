// Every test binary runs with the user's config and data folders pointed at a folder of
// its own, so that no test reads or writes the settings, backups or files of the user
// who runs it.
#pragma once

void KeepTestsOutOfTheUsersFolders();
