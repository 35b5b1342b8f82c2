// Texts about a section that the federation reports share: its long title, and a
// message naming it in the place of its "%s".
#pragma once

#include "model/TourneyRecords.h"

#include <string>

inline std::string LongTitle(const SECTION& s) {
    char title[sizeof s.title + 1];
    return s.GetLongTitle(title);
}

inline std::string Formatted(const char* message, const std::string& title) {
    std::string out = message;
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, title);
    return out;
}
