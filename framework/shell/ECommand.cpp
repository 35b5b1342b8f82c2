// Command-line arguments.
#include "shell/ECommand.h"

#include "base/Services.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// The empty name ends the table; CommandOptionSwitch stops there, so new rows go before it.
COMMANDOPTION CommandOptions[] = {{"", nullptr}};

void ECommand::CommandArgumentClear() {
    arguments.clear();
    cursor = 0;
}

void ECommand::CommandLineArguments(int argc, char** argv) {
    // Starts at 1 because argv[0] conventionally holds the program's name.
    for (int i = 1; i < argc; ++i)
        CommandCheckOption(argv[i]);
}

void ECommand::CommandCheckOption(const char* text) {
    if (!text || !*text) return;
    LOGICAL option = text[0] == '-' ? TRUE : FALSE;
    // Just one dash is removed: "-x" is kept as option "x", "--x" as option "-x", and a lone "-"
    // is dropped below.
    if (option) ++text;
    if (!*text) return;
    CommandArgumentInstall(text, option);
}

LOGICAL ECommand::CommandArgumentInstall(const char* text, LOGICAL option) {
    // At most 255 characters pass, which leaves room for the terminator in the 256-byte buffer of
    // CommandArgumentNext.
    if (std::strlen(text) >= CommandArgumentSize) return FALSE;
    arguments.push_back({text, option});
    return TRUE;
}

int ECommand::CommandArgumentNext(char* text) {
    if (cursor >= arguments.size()) return 0;
    const ARGUMENT& argument = arguments[cursor++];
    std::memcpy(text, argument.text.c_str(), argument.text.size() + 1);
    return argument.option ? 2 : 1;
}

void ECommand::CommandOptionsProcess() {
    // The rewind here covers arguments already read, and the one at the end lets the next reader
    // start from the first.
    CommandArgumentRewind();
    char text[CommandArgumentSize];
    int kind;
    while ((kind = CommandArgumentNext(text)) != 0) {
        if (kind != 2 || CommandOptionSwitch(text)) continue;
        char message[CommandArgumentSize + 32];
        std::snprintf(message, sizeof message, "Unrecognizable Option %s\n", text);
        ShowAlert(message);
    }
    CommandArgumentRewind();
}

LOGICAL ECommand::CommandOptionSwitch(const char* name) {
    for (COMMANDOPTION* row = CommandOptions; row->name && *row->name; ++row) {
        if (strcasecmp(row->name, name) != 0) continue;
        // A row without a flag still counts as recognised.
        if (row->set) *row->set = TRUE;
        return TRUE;
    }
    return FALSE;
}
