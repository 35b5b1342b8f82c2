// The rating supplement as the player windows and dialogs see it: the federation's member
// file looked up by member ID or by a name, whichever form it is kept in, with the
// process-wide choice of which rating a look-up fills in.
#pragma once

#include "model/TourneyRecords.h"

class EList;

// One member record of the supplement file, 56 bytes as the file holds them: characters
// only, blank-padded, never terminated.
struct RATESUPPSTRUCT {
    char deleted;
    char memberId[8];
    char memberName[17];
    char expired[8]; // year (4 digits), month, day
    char state[2];
    char supplementYear[4];
    char supplementNumber[2];
    char regularType;
    char regularRating[4];
    char regularCount[2];
    char quickType;
    char quickRating[4];
    char quickCount[2];
};
static_assert(sizeof(RATESUPPSTRUCT) == 56);

// The order of a pick list.
using RATESUPPSORT = int;
inline constexpr RATESUPPSORT RateSuppByName = 0;
inline constexpr RATESUPPSORT RateSuppByID = 1;
inline constexpr RATESUPPSORT RateSuppLastOrder = 2; // the order last chosen

// Which rating a look-up fills in, as the player update dialog chose: the quick rating
// (else the regular one), and when the regular rating stands in for a quick one.
struct RATINGCHOICE {
    LOGICAL quick = FALSE;
    LOGICAL regularIfNoQuick = TRUE;      // the member has no quick rating
    LOGICAL regularIfProvisional = FALSE; // the quick rating is provisional (or none)
    LOGICAL regularIfBigger = FALSE;      // the regular rating is well above the quick one
};
// The regular ratings.
inline constexpr RATINGCHOICE RegularRatings{};

inline constexpr double CloseMatchThreshold = 0.85;

// The member file as a look-up. Every caller calls Setup first and goes on only when it
// answers TRUE.
class RatingSupplement {
  public:
    virtual LOGICAL Setup(LOGICAL report) = 0;
    // Refreshes a player from the member with the player's ID; TRUE when it changed.
    virtual LOGICAL PullInfo(PLAYERBASEINFO* player, const RATINGCHOICE& choice) = 0;
    // Forgets the look-up lists, so that the next Setup reads the file again.
    virtual void ClearIndexes() {}
    virtual void Sample(long record, PLAYERBASEINFO* out, const RATINGCHOICE& choice) = 0;
    // Fills the proximity list with the members whose names are close to name, best first.
    virtual void BuildProximity(const char* name, const char* state, double threshold) = 0;
    // 1 when the record was read whole, else 0.
    virtual long ReadRecord(RATESUPPSTRUCT*, long) { return 0; }
    // The record numbers of the last proximity search; none where there is no such search.
    virtual const EList* ProximityList() const { return nullptr; }

    // Copies the supplement's part of a player record: ID, state, expiry, main rating and
    // the deviation where to has none.
    void Merge(PLAYERBASEINFO* to, const PLAYERBASEINFO* from);
    // TRUE, with out filled, when exactly one member is close enough to name.
    LOGICAL FindCloseMatch(const char* name, const char* state, PLAYERBASEINFO* out);

  protected:
    ~RatingSupplement() = default;
    // The refresh of PullInfo once the member was found: the name check (the question shows
    // nameWidth characters of the found name), rating, deviation, expiry and state.
    static LOGICAL TakeFound(PLAYERBASEINFO* player, const PLAYERBASEINFO& found, int nameWidth);
};

// The one supplement of the run, made at start-up and opened on first use.
extern RatingSupplement* theSupplement;

// The fields of a player record common to every form of the supplement: name, ID,
// state, the expiry "MMYY" from an eight-digit date ("9999" for the year 2099), and an
// otherwise empty identity.
void FillMemberIdentity(PLAYERBASEINFO* out, const char* name, long nameChars, const char* id,
                        const char* state, const char* expired);
// The main rating and its deviation from a record, by the rating choice above.
void FillMemberRatings(PLAYERBASEINFO* out, const RATESUPPSTRUCT& record, const RATINGCHOICE& choice);

// The ID scan of a record without a member ID (none, or a local one beginning with a
// letter): when exactly one member of the supplement is close to the record's name and
// state, that member's ID, state, expiry and ratings are merged into the record. TRUE when
// the record changed. The supplement must be set up.
LOGICAL ScanRecordForID(RatingSupplement& supplement, PLAYERBASEINFO* record);
