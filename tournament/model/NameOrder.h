// The alphabetical order of names as a director reads them: a letter with an accent or
// a stroke sorts with its base letter (Çelik with C, Šimůnek with S, Østergaard with O),
// not after Z by its UTF-8 bytes. The pairing order keeps the byte order of NameSorter.
#pragma once

#include <cstdint>

// Negative, zero or positive as a before b, alike or after. Names are first compared by
// their base letters, case ignored; names alike in those by CaseIgnoreCompare, so that
// only names CaseIgnoreCompare finds equal are equal.
int NameOrderCompare(const char* a, const char* b);

// The first eight keys of a name packed into a number, so that names whose numbers differ
// are in the order of those numbers, as NameOrderCompare has them; names whose numbers
// are equal must be compared in full. A sort of many names compares the numbers first,
// and reads the names only for the few alike at their start. NoNamePrefix when a key
// among the first eight lies outside the Latin letters (another script): such a name is
// always compared in full.
inline constexpr uint64_t NoNamePrefix = ~0ULL;
uint64_t NameOrderPrefix(const char* name);
