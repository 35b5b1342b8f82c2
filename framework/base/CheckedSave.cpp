// Checked saves. A target that is not a regular file (a device such as /dev/full, a
// pipe) is written in place, since renaming over it would replace the device itself. A
// regular file whose mode forbids this user to write it is left alone: the rename would
// replace it whatever its mode says, and the superuser may write anything at all.
// A save holds a lock on its temporary file until it ends, so the temporary file of a
// save that was killed is known by its missing lock and removed at the next save.
#include "base/CheckedSave.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* TemporarySuffix = ".zelvo-";
// The old file of a group commit moved aside; not one of the temporary names, so that a
// save killed before the old file came back never has it removed as abandoned.
constexpr const char* AsideSuffix = ".zelvo-old";
constexpr size_t TemporaryTailLength = 6; // the letters mkstemp puts in place of XXXXXX

SaveFault fault = nullptr;

std::string ResolvedTarget(const char* path) {
    char resolved[PATH_MAX];
    if (realpath(path, resolved)) return resolved;
    return path;
}

// Whether name is one of target's temporary files: target's name, the suffix, six letters.
bool IsTemporaryOf(const std::string& name, const std::string& base) {
    std::string prefix = base + TemporarySuffix;
    return name.size() == prefix.size() + TemporaryTailLength && name.compare(0, prefix.size(), prefix) == 0;
}

// Removes the temporary files that saves of target left behind when they were killed:
// those no running save holds locked.
void RemoveAbandonedTemporaries(const std::string& target) {
    size_t slash = target.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, base)) continue;
        std::string path = folder + "/" + entry->d_name;
        int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat info {};
        if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
            flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(descriptor);
    }
    closedir(dir);
}

// A group commit killed between the two renames that put a file in place where names
// cannot be exchanged leaves the old file at the aside name. Without the target it is
// that old file, which goes back; beside a target it is stale, the new file being in.
void SettleAside(const std::string& target) {
    std::string aside = target + AsideSuffix;
    struct stat info {};
    if (lstat(aside.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (lstat(target.c_str(), &info) == 0)
        unlink(aside.c_str());
    else if (errno == ENOENT)
        std::rename(aside.c_str(), target.c_str());
}

// A device or a pipe, opened to be written in place. Without waiting: a pipe that
// nobody reads fails the open instead of holding the program.
FILE* OpenInPlace(const char* target, LOGICAL binary) {
    int descriptor = open(target, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    FILE* file = fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0
                     ? fdopen(descriptor, binary ? "wb" : "w")
                     : nullptr;
    if (!file) close(descriptor);
    return file;
}

bool InGroup(gid_t group) {
    if (getegid() == group) return true;
    int n = getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    n = getgroups(n, groups.data());
    for (int i = 0; i < n; ++i)
        if (groups[static_cast<size_t>(i)] == group) return true;
    return false;
}

// Whether the mode bits deny this user writing: the owner's bits for the owner (and for
// the superuser, whom the system would let write anyway), else the group's or the others'.
bool WriteProtected(const struct stat& info) {
    uid_t user = geteuid();
    if (user == 0 || user == info.st_uid) return (info.st_mode & S_IWUSR) == 0;
    if (InGroup(info.st_gid)) return (info.st_mode & S_IWGRP) == 0;
    return (info.st_mode & S_IWOTH) == 0;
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

void CheckedSave::SetFault(SaveFault newFault) {
    fault = newFault;
}

bool CheckedSave::StepFailed(SaveStep step, bool systemFailed) const {
    int error = systemFailed ? (errno ? errno : EIO) : 0;
    if (fault) error = fault(step, target, error);
    if (error) errno = error;
    return error != 0;
}

void CheckedSave::Fail(const char* what) {
    if (failed) return;
    failed = true;
    reason = std::string(what) + ": " + std::strerror(errno ? errno : EIO);
}

LOGICAL CheckedSave::Open(const char* path, LOGICAL binary) {
    Abandon();
    failed = false;
    finished = false;
    reason.clear();
    SettleAside(ResolvedTarget(path));
    target = ResolvedTarget(path);
    struct stat info {};
    bool exists = stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        temporary.clear();
        file = OpenInPlace(target.c_str(), binary);
        if (!file) Fail("cannot open");
        return file ? TRUE : FALSE;
    }
    if (exists && WriteProtected(info)) {
        failed = true;
        reason = WriteProtectedText;
        return FALSE;
    }
    RemoveAbandonedTemporaries(target);
    temporary = target + TemporarySuffix + std::string(TemporaryTailLength, 'X');
    int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        Fail("cannot create a file in the folder");
        temporary.clear();
        return FALSE;
    }
    // Held until the file is closed, by a commit, an abandon or the end of the process.
    flock(descriptor, LOCK_EX);
    if (exists) {
        // The file keeps its owner and group where this user may give them (the superuser
        // saving another's file); otherwise it becomes this user's, as any new file would.
        [[maybe_unused]] int kept = fchown(descriptor, info.st_uid, info.st_gid);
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
    if (n && StepFailed(SaveStep::Write, std::fwrite(bytes, 1, n, file) != n)) Fail("cannot write");
    return failed ? FALSE : TRUE;
}

LOGICAL CheckedSave::Finish() {
    if (!file) return FALSE;
    errno = 0;
    if (std::ferror(file)) Fail("cannot write");
    if (StepFailed(SaveStep::Flush, std::fflush(file) != 0)) Fail("cannot write");
    if (!temporary.empty() && StepFailed(SaveStep::Sync, fsync(fileno(file)) != 0)) Fail("cannot write");
    if (StepFailed(SaveStep::Close, std::fclose(file) != 0)) Fail("cannot write");
    file = nullptr;
    if (failed && !temporary.empty()) unlink(temporary.c_str());
    if (failed) temporary.clear();
    finished = !failed;
    return failed ? FALSE : TRUE;
}

LOGICAL CheckedSave::Commit() {
    if (file && !Finish()) return FALSE;
    if (!finished) return FALSE;
    finished = false;
    if (temporary.empty()) return TRUE;
    if (StepFailed(SaveStep::Rename, false) || std::rename(temporary.c_str(), target.c_str()) != 0)
        Fail("cannot replace the file");
    if (failed) unlink(temporary.c_str());
    temporary.clear();
    return failed ? FALSE : TRUE;
}

// Puts the new contents in place of the target: exchanged with an existing target, so
// that the old contents stay at the temporary name until the whole group is in place.
CheckedSave::Placed CheckedSave::Place() {
    if (temporary.empty()) return Placed::InPlace;
    if (StepFailed(SaveStep::Rename, false)) {
        Fail("cannot replace the file");
        return Placed::Failed;
    }
    if (!StepFailed(SaveStep::Exchange, false) &&
        renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
        return Placed::Exchanged;
    if (errno == ENOENT &&
        renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return Placed::Created;
    if (errno == EINVAL) return PlaceAside();
    Fail("cannot replace the file");
    return Placed::Failed;
}

// Between the two renames the target is missing; a save killed there leaves the old
// file at the aside name.
CheckedSave::Placed CheckedSave::PlaceAside() {
    aside = target + AsideSuffix;
    if (std::rename(target.c_str(), aside.c_str()) != 0) {
        bool none = errno == ENOENT;
        aside.clear();
        if (!none) {
            Fail("cannot replace the file");
            return Placed::Failed;
        }
    }
    if (!StepFailed(SaveStep::Rename, false) && std::rename(temporary.c_str(), target.c_str()) == 0)
        return Placed::Renamed;
    Fail("cannot replace the file");
    if (!aside.empty()) std::rename(aside.c_str(), target.c_str());
    aside.clear();
    return Placed::Failed;
}

// Gives the target back what it held before Place.
void CheckedSave::Unplace(Placed placed) {
    if (placed == Placed::Exchanged)
        renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
    else if (placed == Placed::Created)
        unlink(target.c_str());
    else if (placed == Placed::Renamed && !aside.empty())
        std::rename(aside.c_str(), target.c_str());
    else if (placed == Placed::Renamed)
        unlink(target.c_str());
    aside.clear();
}

LOGICAL CheckedSave::CommitTogether(const std::vector<CheckedSave*>& saves) {
    bool whole = true;
    for (CheckedSave* save : saves)
        if ((save->file && !save->Finish()) || !save->finished) whole = false;
    std::vector<Placed> placed;
    for (size_t i = 0; whole && i < saves.size(); ++i) {
        placed.push_back(saves[i]->Place());
        whole = placed.back() != Placed::Failed;
    }
    for (size_t i = placed.size(); !whole && i-- > 0;)
        saves[i]->Unplace(placed[i]);
    for (size_t i = 0; i < saves.size(); ++i) {
        // What stays at a temporary name is the new contents after a failure, the old after
        // an exchange that held; what was moved aside is the old.
        bool moved = whole && (placed[i] == Placed::Created || placed[i] == Placed::Renamed);
        if (!moved) saves[i]->Abandon();
        if (!saves[i]->aside.empty()) unlink(saves[i]->aside.c_str());
        saves[i]->aside.clear();
        saves[i]->temporary.clear();
        saves[i]->finished = false;
    }
    return whole ? TRUE : FALSE;
}

void CheckedSave::Abandon() {
    if (file) std::fclose(file);
    file = nullptr;
    if (!temporary.empty()) unlink(temporary.c_str());
    temporary.clear();
    finished = false;
}
