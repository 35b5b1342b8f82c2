// Fuzzy string comparison: how alike two strings are, from the shortest edit script
// between them, for finding near matches among player names.
#pragma once

// A similarity from 0 (nothing in common) to 1 (equal), on bytes, case-sensitive.
// Uses one global work buffer: not re-entrant.
double fstrcmp(const char* a, const char* b);
