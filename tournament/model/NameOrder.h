// The alphabetical order of names as a director reads them: a letter with an accent or
// a stroke sorts with its base letter (Çelik with C, Šimůnek with S, Østergaard with O),
// not after Z by its UTF-8 bytes. The pairing order keeps the byte order of NameSorter.
#pragma once

#include <cstdint>

// Negative, zero or positive as a before b, alike or after. Names are first compared by
// their base letters, case ignored; names alike in those by CaseIgnoreCompare, so that
// only names CaseIgnoreCompare finds equal are equal.
int NameOrderCompare(const char* a, const char* b);

// The start of a name's keys packed into sixteen bytes, highest first: a key below 0xFF
// is one byte, another script's letter 0xFF and three bytes, the end zeros. Names whose
// prefixes differ are in the order of their prefixes, as NameOrderCompare has them;
// names whose prefixes are equal must be compared in full. A sort of many names compares
// the prefixes first, and reads the names only for the few alike at their start.
struct NAMEPREFIX {
    uint64_t high, low;
    bool operator==(const NAMEPREFIX&) const = default;
    bool operator<(const NAMEPREFIX& other) const {
        return high != other.high ? high < other.high : low < other.low;
    }
};
NAMEPREFIX NameOrderPrefix(const char* name);
