// The file-size limit of a test.
#include "support/FileSizeLimit.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &kept);
    rlimit lower = kept;
    lower.rlim_cur = bytes;
    keptHandler = std::signal(SIGXFSZ, SIG_IGN);
    set = setrlimit(RLIMIT_FSIZE, &lower) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, keptHandler);
}
