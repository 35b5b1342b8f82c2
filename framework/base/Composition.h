// Letters stored as a base letter followed by a combining accent (as some systems
// write names) composed into the single letters that the legacy code pages hold.
#pragma once

#include <string>
#include <string_view>

// The UTF-8 text with every Latin letter followed by a combining accent replaced by its
// precomposed letter, where Latin-1 or Latin Extended-A has one ("E" and U+0301 become
// "É"); everything else as it is.
std::string ComposedLatin(std::string_view text);
