// The command line that tests hand to the application objects they build: the application
// keeps a reference to it, so it lives as long as the test binary.
#pragma once

inline int applicationArgc = 1;
inline char applicationName[] = "zelvo-test";
inline char* applicationArgv[] = {applicationName, nullptr};
