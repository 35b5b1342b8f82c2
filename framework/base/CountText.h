// A count with its noun, as the program's reports and messages say it: "1 player",
// "12 players".
#pragma once

#include <string>

// The noun takes an "s" for any count but one.
inline std::string CountText(long count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
