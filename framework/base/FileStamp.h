// What a document's file looked like when the program last read or wrote it: its size
// and its modification time. Save compares them with the file as it is now, as desktop
// editors do, so that what another program wrote meanwhile is not replaced unasked.
#pragma once

#include "base/BaseTypes.h"

#include <string>

// Asked after the file's quoted path when it changed since it was opened or saved.
inline constexpr const char* ChangedOutsideText =
    " was changed by another program since it was opened or last saved.\nSave anyway and replace it?";

struct FILESTAMP {
    bool known = false; // the file existed when the stamp was taken
    long long size = 0;
    long long seconds = 0; // modification time
    long nanoseconds = 0;
};

// The file at path as it is now; not known when there is none.
FILESTAMP FileStampOf(const std::string& path);
// TRUE when the file at path was changed or replaced since the stamp was taken. A file
// that is gone, or one never stamped, is no change: saving it replaces nothing.
LOGICAL FileChangedSince(const std::string& path, const FILESTAMP& stamp);
// TRUE when the two paths name one file.
LOGICAL SameFile(const std::string& a, const std::string& b);
// Asks before a save replaces a file that another program changed since it was stamped;
// TRUE when it is unchanged or the user answers Yes.
LOGICAL MayReplaceChangedFile(const std::string& path, const FILESTAMP& stamp);
