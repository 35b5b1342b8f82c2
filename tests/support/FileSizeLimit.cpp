// The file-size limit of a test.
#include "support/FileSizeLimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &kept);
    struct sigaction now {};
    if (sigaction(SIGXFSZ, nullptr, &now) != 0 || now.sa_handler != SIG_IGN) return;
    rlimit lower = kept;
    // Only the soft limit drops; the hard one stays, so the destructor may raise the soft limit
    // back without privileges.
    lower.rlim_cur = bytes;
    set = setrlimit(RLIMIT_FSIZE, &lower) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (set) setrlimit(RLIMIT_FSIZE, &kept);
}
