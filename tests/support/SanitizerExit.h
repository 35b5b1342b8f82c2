// Included once per test binary, by its main. A sanitizer report ends the process with
// a code of its own: the default, 1, is also the code of the program's own ending on a
// termination signal, which death tests expect, so a report there would pass unseen.
#pragma once

extern "C" const char* __asan_default_options() {
    return "exitcode=86";
}
