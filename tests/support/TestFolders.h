// Every test and benchmark binary runs with the user's home, config, data, cache and
// runtime folders pointed at a folder of its own, removed when it ends, so that no run
// reads or writes the settings, backups or files of the user who runs it, or leaves
// anything in /tmp.
#pragma once

void KeepOutOfTheUsersFolders();
