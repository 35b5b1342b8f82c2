// The command-line arguments as the application received them: plain arguments and
// options (a leading "-"), kept for whoever asks; this application recognises none.
#pragma once

#include "base/BaseTypes.h"

#include <string>
#include <vector>

inline constexpr size_t CommandArgumentSize = 256;

// One row of the option table: an option name and its set flag.
struct COMMANDOPTION {
    const char* name;
    LOGICAL* set;
};

class ECommand {
  public:
    void CommandArgumentClear();
    void CommandLineArguments(int argc, char** argv);
    void CommandCheckOption(const char* text);
    // Appends one argument; an argument that does not fit in 256 characters is refused.
    LOGICAL CommandArgumentInstall(const char* text, LOGICAL option);
    void CommandArgumentRewind() { cursor = 0; }
    // Copies the next argument into text (256 bytes): 1 plain, 2 option, 0 at the end.
    int CommandArgumentNext(char* text);
    void CommandOptionsProcess();
    LOGICAL CommandOptionSwitch(const char* name);

  private:
    struct ARGUMENT {
        std::string text;
        LOGICAL option;
    };
    std::vector<ARGUMENT> arguments;
    size_t cursor = 0;
};

// The option table of this system: no rows, ended by an empty name.
extern COMMANDOPTION CommandOptions[];
