// Checked saves. A target that is not a regular file (a device such as /dev/full, a
// pipe) is written in place, since renaming over it would replace the device itself.
#include "base/CheckedSave.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ResolvedTarget(const char* path) {
    char resolved[PATH_MAX];
    if (realpath(path, resolved)) return resolved;
    return path;
}

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

CheckedSave::~CheckedSave() {
    Abandon();
}

void CheckedSave::Fail(const char* what) {
    if (failed) return;
    failed = true;
    reason = std::string(what) + ": " + std::strerror(errno ? errno : EIO);
}

LOGICAL CheckedSave::Open(const char* path, LOGICAL binary) {
    Abandon();
    failed = false;
    reason.clear();
    target = ResolvedTarget(path);
    struct stat info {};
    bool exists = stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        temporary.clear();
        file = std::fopen(target.c_str(), binary ? "wb" : "w");
        if (!file) Fail("cannot open");
        return file ? TRUE : FALSE;
    }
    temporary = target + ".zelvo-XXXXXX";
    int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        Fail("cannot create a file in the folder");
        temporary.clear();
        return FALSE;
    }
    // mkstemp makes the file private; a save keeps the file's mode, or the usual one.
    fchmod(descriptor, exists ? info.st_mode & 07777 : 0666 & ~CurrentUmask());
    file = fdopen(descriptor, binary ? "wb" : "w");
    if (!file) {
        Fail("cannot open");
        close(descriptor);
        unlink(temporary.c_str());
        temporary.clear();
        return FALSE;
    }
    return TRUE;
}

LOGICAL CheckedSave::Write(const void* bytes, size_t n) {
    if (!file || failed) return FALSE;
    if (n && std::fwrite(bytes, 1, n, file) != n) Fail("cannot write");
    return failed ? FALSE : TRUE;
}

LOGICAL CheckedSave::Commit() {
    if (!file) return FALSE;
    errno = 0;
    if (std::ferror(file)) Fail("cannot write");
    if (std::fflush(file) != 0) Fail("cannot write");
    if (!temporary.empty() && fsync(fileno(file)) != 0) Fail("cannot write");
    if (std::fclose(file) != 0) Fail("cannot write");
    file = nullptr;
    if (temporary.empty()) return failed ? FALSE : TRUE;
    if (!failed && std::rename(temporary.c_str(), target.c_str()) != 0) Fail("cannot replace the file");
    if (failed) unlink(temporary.c_str());
    temporary.clear();
    return failed ? FALSE : TRUE;
}

void CheckedSave::Abandon() {
    if (file) std::fclose(file);
    file = nullptr;
    if (!temporary.empty()) unlink(temporary.c_str());
    temporary.clear();
}
