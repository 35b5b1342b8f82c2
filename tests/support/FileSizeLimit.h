// A full disk on an ordinary file, for tests of failed saves: while a FileSizeLimit lives,
// no file of the process may grow past its limit, and a write past it fails with EFBIG,
// since the program ignores the signal of an exceeded file size from its start-up (the
// test mains start as it does). Output of the test that goes to a file may be lost
// meanwhile, so checks come after the limit is lifted.
#pragma once

#include <sys/resource.h>

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // FALSE when the limit was not set: it could not be, or a write past it would end
    // the process because its signal is not ignored.
    bool Set() const { return set; }

  private:
    rlimit kept{};
    bool set = false;
};
