// A full disk on an ordinary file, for tests of failed saves: while a FileSizeLimit lives,
// no file of the process may grow past its limit, and a write past it fails with EFBIG
// instead of ending the process. Output of the test that goes to a file may be lost
// meanwhile, so checks come after the limit is lifted.
#pragma once

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // FALSE when the limit could not be set.
    bool Set() const { return set; }

  private:
    rlimit kept{};
    void (*keptHandler)(int) = SIG_DFL;
    bool set = false;
};
