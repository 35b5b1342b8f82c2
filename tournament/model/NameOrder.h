// The alphabetical order of names as a director reads them: a letter with an accent or
// a stroke sorts with its base letter (Çelik with C, Šimůnek with S, Østergaard with O),
// not after Z by its UTF-8 bytes. The pairing order keeps the byte order of NameSorter.
#pragma once

// Negative, zero or positive as a before b, alike or after. Names are first compared by
// their base letters, case ignored; names alike in those by CaseIgnoreCompare, so that
// only names CaseIgnoreCompare finds equal are equal.
int NameOrderCompare(const char* a, const char* b);
