// Who a player is: member identifiers, codes, membership expiry dates and the
// similarity of two names, with the accessors of the identity records.
#pragma once

#include "model/TourneyRecords.h"

// Identifiers: unknown when empty or beginning with a letter (temporary).
LOGICAL IDIsUnknown(const PLAYERBASEINFO* player);
LOGICAL IDsDontConflict(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b);
LOGICAL IDsMatch(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b);
LOGICAL NamesMatch(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b);
LOGICAL TeamsMatch(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b);
LOGICAL CheckUSCFID(const char* id);      // exactly 8 digits
LOGICAL CheckAffiliateID(const char* id); // one of "AGHPT", then 7 digits

// Codes: empty for none or a first character that is the terminator, a blank or '?'.
LOGICAL EmptyCode(const char* code);
LOGICAL SameCode(const char* a, const char* b, long n);
LOGICAL SameTeam(const INDIVIDUAL* a, const INDIVIDUAL* b);
LOGICAL SameClub(const INDIVIDUAL* a, const INDIVIDUAL* b);
LOGICAL SameState(const INDIVIDUAL* a, const INDIVIDUAL* b);
// The entry fee is not paid, or the membership has expired.
LOGICAL IsOnHitList(const INDIVIDUAL* player);

// Expiry dates "MMYY"; "9999" never expires.
LOGICAL CheckExpiry(const char* text);
// Moves current (5 bytes) to offered when offered is later.
void UpdateExpiry(char* current, const char* offered);
// Gives a player without identifier the last affiliate's (or "H0000000") and extends
// the membership to this month of next year.
void UpdateMembership(PLAYERBASEINFO* player);
// Reads a date text into an expiry (out: 5 bytes); FALSE when it has no known form.
LOGICAL ParseDate(const char* text, char* out);

// Similarity of two names, 1 for the same name, towards 0 for unlike ones.
double PlayerNameDiff(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b);
double PackedNameDiff(const char* a, const char* b, LOGICAL trySwap);
