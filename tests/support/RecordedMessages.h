// The texts that numbered errors and warnings showed, for library tests that install
// RecordMessage as the error output.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> shownMessages;
inline void RecordMessage(const char* text) {
    shownMessages.emplace_back(text);
}
