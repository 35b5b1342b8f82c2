// The one way every file is saved: the new contents go to a temporary file in the
// target's folder, every write is checked, the file is flushed and synced, and only
// then renamed over the target. On any failure the old file stays whole.
#pragma once

#include "base/BaseTypes.h"

#include <cstdio>
#include <string>
#include <vector>

// Why a save of a file whose mode forbids writing it is refused.
inline constexpr const char* WriteProtectedText = "the file is write-protected";

// The steps of a save that can fail once the temporary file is made. Exchange is the
// swap of the new contents with the old that a group commit tries first; a file system
// that cannot swap names fails it with EINVAL, and the group then renames in turn.
enum class SaveStep { Write, Flush, Sync, Close, Rename, Exchange };
// Test seam: the error (an errno value) with which a step of the save of target ends,
// given the system's (0 when its call succeeded); answering systemError lets the system
// decide. A write, flush, sync or close is made first and its result passes through the
// seam, so the save goes by the real result unless the seam replaces it. A rename or an
// exchange is asked of the seam before it is made (systemError 0), since a rename made
// cannot be faked away; where names cannot be exchanged, the rename is asked again
// between the old file's move aside and the new file's move in.
using SaveFault = int (*)(SaveStep step, const std::string& target, int systemError);

class CheckedSave {
  public:
    CheckedSave() = default;
    ~CheckedSave();
    CheckedSave(const CheckedSave&) = delete;
    CheckedSave& operator=(const CheckedSave&) = delete;

    // Starts a save to path; FALSE (with the reason in Reason()) when no file can be made.
    LOGICAL Open(const char* path, LOGICAL binary = TRUE);
    std::FILE* File() const { return file; }
    // Writes n bytes, remembering a failure for Commit.
    LOGICAL Write(const void* bytes, size_t n);
    // Flushes, syncs and closes the new contents without replacing the target yet, so
    // that several files can be made whole before any of them replaces its target.
    // FALSE when any write, the flush or the sync failed; the save is then dropped.
    LOGICAL Finish();
    // Finishes the save if that is still to do, then renames it over the target; FALSE
    // when anything failed, and then the target is as it was before.
    LOGICAL Commit();
    // Commits saves that belong together, all or none: each is finished, then each
    // target in turn changes places with its new contents; when a step fails, the targets
    // already changed get their old contents back. FALSE when anything failed (the
    // failed save says why); every target is then as it was and every save dropped. A
    // folder whose file system cannot exchange two names renames in turn, each old file
    // first moved aside under a name of its own, so that it too can come back; what a
    // commit killed there left aside is settled by the next Open of that target.
    static LOGICAL CommitTogether(const std::vector<CheckedSave*>& saves);
    // Drops the new contents; the target is left as it was.
    void Abandon();
    // Where the new contents are, once Finish succeeded and until Commit or Abandon: what
    // was written can be read back and checked before it replaces the target.
    const std::string& Written() const { return temporary.empty() ? target : temporary; }
    const std::string& Reason() const { return reason; }

    // Installs the test seam; none lets every step run as the system makes it.
    static void SetFault(SaveFault fault);

  private:
    enum class Placed { Failed, InPlace, Exchanged, Created, Renamed };
    void Fail(const char* what);
    // Whether the step failed, as the system answered (systemFailed, errno holding why) or
    // as the seam answers in its place; errno then holds the error.
    bool StepFailed(SaveStep step, bool systemFailed) const;
    Placed Place();
    // Place where names cannot be exchanged: the old file moves aside, the new one in.
    Placed PlaceAside();
    void Unplace(Placed placed);

    std::FILE* file = nullptr;
    std::string target;
    std::string temporary; // empty when writing straight to a device
    std::string aside;     // the old file moved aside by PlaceAside, empty when none
    std::string reason;
    bool failed = false;
    bool finished = false;
};
