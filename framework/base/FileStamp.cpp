// File stamps and the question before a changed file is replaced.
#include "base/FileStamp.h"

#include "base/Services.h"

#include <sys/stat.h>

FILESTAMP FileStampOf(const std::string& path) {
    struct stat info {};
    // Any failure of stat, not just a missing file, gives a stamp that is not known.
    if (stat(path.c_str(), &info) != 0) return {};
    return {true, static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
            info.st_mtim.tv_nsec};
}

LOGICAL FileChangedSince(const std::string& path, const FILESTAMP& stamp) {
    FILESTAMP now = FileStampOf(path);
    if (!stamp.known || !now.known) return FALSE;
    // Tests for difference rather than a later time, so a file replaced by an older copy also
    // counts as changed.
    return now.size != stamp.size || now.seconds != stamp.seconds || now.nanoseconds != stamp.nanoseconds
               ? TRUE
               : FALSE;
}

LOGICAL SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return FALSE;
    // Device and inode together identify a file, so links to one file compare as the same; both
    // paths must exist.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino ? TRUE : FALSE;
}

LOGICAL MayReplaceChangedFile(const std::string& path, const FILESTAMP& stamp) {
    // Without a detected change no question is asked, which includes a file that was never
    // stamped.
    if (!FileChangedSince(path, stamp)) return TRUE;
    std::string question = "\"" + path + "\"" + ChangedOutsideText;
    return YesNoBox(question.c_str(), FALSE);
}
