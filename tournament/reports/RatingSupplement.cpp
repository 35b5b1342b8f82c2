// What every form of the rating supplement shares: the refresh of a player from a found
// member, the merge and the close-match search, and the filling of a player record from
// a member's fields.
#include "reports/RatingSupplement.h"
#include "base/CharString.h"
#include "base/Services.h"
#include "documents/EList.h"
#include "model/PlayerIdentity.h"
#include "model/PlayerSorters.h"
#include "pairing/RatingFormulas.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

RatingSupplement* theSupplement = nullptr;

namespace {

// A member's expiry year 2099 means the membership never ends.
constexpr const char* NeverEndingYear = "2099";
// A provisional rating's deviation shrinks with the games behind it.
constexpr double ProvisionalSpread = 347.44;
// The regular rating is used for quick chess only this far above the quick one.
constexpr short QuickRatingMargin = 200;

short RatingOf(const char* field) {
    long value = CodedValue(field, 4);
    return value == 0 ? Unrated : static_cast<short>(value);
}

short QuickMainRating(const RATINGCHOICE& choice, char type, short regular, short quick) {
    bool useRegular = (type == 'U' && (choice.regularIfProvisional || choice.regularIfNoQuick)) ||
                      (type == 'P' && choice.regularIfProvisional);
    if (useRegular) return regular != Unrated ? regular : quick;
    bool bothRated = regular != Unrated && quick != Unrated;
    if (bothRated && regular - QuickRatingMargin > quick && choice.regularIfBigger)
        return regular - QuickRatingMargin;
    return quick;
}

short DeviationOf(char type, long count, short main) {
    if (type == 'U') return Unrated;
    if (type == 'P') return count == 0 ? Unrated : static_cast<short>(ProvisionalSpread / std::sqrt(count));
    return static_cast<short>(1 / std::sqrt(PrecisionFromRating(main)));
}

// The found name is shown as far as the supplement's form keeps it.
std::string MismatchQuestion(const char* id, const char* name, int width, const char* found) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "Possible Error with ID %8.8s\nYour name %s doesn't match USCF name %.*s\nShould I update?",
                  id, name, width, found);
    return text;
}

} // namespace

void FillMemberIdentity(PLAYERBASEINFO* out, const char* name, long nameChars, const char* id,
                        const char* state, const char* expired) {
    std::memset(out, 0, sizeof *out);
    char text[sizeof out->name];
    CharStringTrim(text, sizeof text, name, nameChars);
    out->SetName(text);
    CharStringTrim(text, sizeof text, id, 8);
    out->SetID(text);
    CharStringTrim(text, sizeof text, state, 2);
    out->SetState(text);
    RatingCodeIn(Unrated, out->localRating);
    // A date without its digits (blank or cut short) leaves the expiry empty.
    for (int i = 2; i < 6; ++i)
        if (expired[i] < '0' || expired[i] > '9') return;
    bool never = std::strncmp(expired, NeverEndingYear, 4) == 0;
    out->expiry[0] = never ? '9' : expired[4];
    out->expiry[1] = never ? '9' : expired[5];
    out->expiry[2] = expired[2];
    out->expiry[3] = expired[3];
    out->expiry[4] = 0;
}

void FillMemberRatings(PLAYERBASEINFO* out, const RATESUPPSTRUCT& record, const RATINGCHOICE& choice) {
    short regular = RatingOf(record.regularRating), quickRating = RatingOf(record.quickRating);
    LOGICAL quick = choice.quick;
    char type = quick ? record.quickType : record.regularType;
    long count = CodedValue(quick ? record.quickCount : record.regularCount, 2);
    short main = quick ? QuickMainRating(choice, type, regular, quickRating) : regular;
    RatingCodeIn(main, out->mainRating);
    RatingCodeIn(DeviationOf(type, count, main), out->deviation);
}

LOGICAL RatingSupplement::TakeFound(PLAYERBASEINFO* player, const PLAYERBASEINFO& found, int nameWidth) {
    char name[sizeof player->name];
    player->GetName(name);
    bool sameStart = true;
    for (int i = 0; i < 2 && sameStart; ++i) {
        sameStart = std::toupper(static_cast<unsigned char>(name[i])) == found.name[i];
        if (name[i] == 0) break;
    }
    if (!sameStart && !YesNoBox(MismatchQuestion(found.memberId, name, nameWidth, found.name).c_str(), FALSE))
        return FALSE;
    std::memcpy(player->mainRating, found.mainRating, sizeof player->mainRating);
    if (RatingCodeOut(player->localRating) == Unrated || RatingCodeOut(player->deviation) == Unrated)
        std::memcpy(player->deviation, found.deviation, sizeof player->deviation);
    UpdateExpiry(player->expiry, found.expiry);
    char state[4], foundState[4];
    found.GetState(foundState);
    // "FR" marks a member abroad: a state the director entered says more.
    if (std::strcmp(foundState, "FR") != 0 || !player->GetState(state)) player->SetState(foundState);
    return TRUE;
}

void RatingSupplement::Merge(PLAYERBASEINFO* to, const PLAYERBASEINFO* from) {
    std::memcpy(to->memberId, from->memberId, sizeof to->memberId);
    char state[4];
    from->GetState(state);
    to->SetState(state);
    std::memcpy(to->expiry, from->expiry, sizeof to->expiry);
    std::memcpy(to->mainRating, from->mainRating, sizeof to->mainRating);
    if (RatingCodeOut(to->localRating) == Unrated || RatingCodeOut(to->deviation) == Unrated)
        std::memcpy(to->deviation, from->deviation, sizeof to->deviation);
}

LOGICAL RatingSupplement::FindCloseMatch(const char* name, const char* state, PLAYERBASEINFO* out) {
    BuildProximity(name, state, CloseMatchThreshold);
    const EList* list = ProximityList();
    if (!list || list->Count() != 1) return FALSE;
    Sample(list->GetItemInfo(0), out, RegularRatings);
    return TRUE;
}

LOGICAL ScanRecordForID(RatingSupplement& supplement, PLAYERBASEINFO* record) {
    // A local ID (one beginning with a letter) is no federation ID: it counts as missing.
    if (!record->IDIsTemporary()) return FALSE;
    char name[sizeof record->name], state[4];
    record->GetName(name);
    record->GetState(state);
    PLAYERBASEINFO found;
    if (!supplement.FindCloseMatch(name, state, &found)) return FALSE;
    supplement.Merge(record, &found);
    return TRUE;
}
