// The numbered-message reader on an arbitrary message file, with arguments of every kind.
#include "base/Errors.h"
#include "FuzzSetup.h"

#include <cstdint>
#include <cstdio>
#include <unistd.h>

// Puts the input in a temporary file, opens it as the message file and formats five codes with the
// same string, integer, real and character arguments. The file is removed on each path once it was
// created.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    char path[] = "/tmp/zelvo-fuzz-msg-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return 0;
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        unlink(path);
        return 0;
    }
    close(fd);
    errorOpenPath(path);
    char text[ErrorMessageSize];
    for (long code : {0L, 1L, 100L, 1506L, 99999L})
        ErrorMessageText(text, sizeof text, code, "name", 42, 2.5, 'c');
    errorCloseFile();
    unlink(path);
    return 0;
}
