// Identity accessors of player records, identifiers, codes and membership expiry.
#include "model/PlayerIdentity.h"

#include "base/CharString.h"
#include "base/Clock.h"
#include "base/FuzzyCompare.h"
#include "model/PlayerSorters.h"
#include "model/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr const char* NeverExpires = "9999";
constexpr const char* UnknownAffiliate = "H0000000";
// Only the month digits are compared with this, so ExpiryDate, and UpdateExpiry for an offered
// date, take a leading 99 as never expiring whatever the year digits hold.
constexpr long ExpiryMonthNever = 99;

// The cast matters here and in IsDigit: the character functions are undefined for negative values,
// which a plain char can hold for accented letters or UTF-8 bytes.
LOGICAL IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
LOGICAL IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Trailing blanks dropped from the first n bytes of field; TRUE when something is left.
LOGICAL Trimmed(char* out, size_t size, const char* field, long n) {
    CharStringTrim(out, size, field, n);
    return out[0] != 0;
}

// Stops at the first character that is no digit, the terminator included, so a text shorter than n
// answers FALSE and is not read past its end.
LOGICAL AllDigits(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!IsDigit(text[i])) return FALSE;
    return TRUE;
}

// The value of the digits in [begin, end); saturates instead of overflowing.
long DigitsValue(const char* begin, const char* end) {
    // Characters that are not digits are skipped rather than ending the number: "1a2" gives 12,
    // and a range without digits gives 0. Digits are dropped once the value reaches 1000000, so
    // the result stays at or below 9999999.
    long value = 0;
    for (const char* p = begin; p < end; ++p)
        if (IsDigit(*p) && value < 1000000) value = value * 10 + (*p - '0');
    return value;
}

// Two-digit years below 70 are 20xx.
long FullYear(long twoDigits) {
    // The split falls between 69 and 70: 69 becomes 2069, 70 becomes 1970.
    return twoDigits + (twoDigits < 70 ? 2000 : 1900);
}

struct Today {
    long year, month;
};

// Uses local time, and turns the library's years since 1900 and months from 0 into a full year and
// a month of 1 to 12.
Today Now() {
    std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    return Today{local.tm_year + 1900L, local.tm_mon + 1L};
}

// "%02d%02d" of month and year into an expiry.
void WriteExpiry(char* out, long month, long year) {
    // The remainders hold each part to two digits, so the text is four characters and a
    // terminator: month 3 of 2026 gives "0326".
    std::snprintf(out, sizeof(PLAYERBASEINFO::expiry), "%02u%02u", static_cast<unsigned>(month) % 100u,
                  static_cast<unsigned>(year) % 100u);
}

} // namespace

// ---------------------------------------------------------------- identity records

void PLAYERBASEINFO::SetName(const char* text) {
    SetNameField(name, sizeof name, text);
}
void PLAYERBASEINFO::SetID(const char* text) {
    SetTextField(memberId, sizeof memberId, text);
}
void PLAYERBASEINFO::SetTeam(const char* text) {
    SetTextField(team, sizeof team, text);
}
void PLAYERBASEINFO::SetClub(const char* text) {
    SetTextField(club, sizeof club, text);
}
void PLAYERBASEINFO::SetState(const char* text) {
    SetPackedField(state, sizeof state, text);
}

LOGICAL PLAYERBASEINFO::GetName(char* out) const {
    return Trimmed(out, sizeof name, name, sizeof name - 1);
}
LOGICAL PLAYERBASEINFO::GetID(char* out) const {
    return Trimmed(out, sizeof memberId, memberId, sizeof memberId - 1);
}
LOGICAL PLAYERBASEINFO::GetTeam(char* out) const {
    return Trimmed(out, sizeof team, team, sizeof team - 1);
}
LOGICAL PLAYERBASEINFO::GetClub(char* out) const {
    return Trimmed(out, sizeof club, club, sizeof club - 1);
}
LOGICAL PLAYERBASEINFO::GetState(char* out) const {
    // The code may fill every byte of state, leaving no terminator there, hence the extra byte.
    // The caller's buffer needs sizeof state + 1 bytes as well.
    char unpacked[sizeof state + 1];
    GetPackedField(unpacked, state, sizeof state);
    return Trimmed(out, sizeof unpacked, unpacked, 0);
}

LOGICAL PLAYERBASEINFO::IDIsEmpty() const {
    char id[sizeof memberId];
    return !GetID(id);
}

// "H0000000", which UpdateMembership hands out, begins with a letter and so still counts as
// temporary; such a player neither conflicts with nor matches anyone by identifier.
LOGICAL PLAYERBASEINFO::IDIsTemporary() const {
    return IDIsEmpty() || IsLetter(memberId[0]);
}

// The title lies in the name field itself, behind the name's terminator, where TitleAddField puts
// it. It is read only when the title bit is set and a byte is left behind that terminator. out
// needs room for the whole name field.
LOGICAL INDIVIDUAL::Title(char* out) const {
    out[0] = 0;
    if (!HasTitle()) return FALSE;
    size_t nameLength = strnlen(base.name, sizeof base.name);
    if (nameLength + 1 >= sizeof base.name) return FALSE;
    const char* title = base.name + nameLength + 1;
    GetPackedField(out, title, sizeof base.name - nameLength - 1);
    return out[0] != 0;
}

LOGICAL INDIVIDUAL::PrizeGroup(char* out) const {
    char unpacked[sizeof base.prizeGroup + 1];
    GetPackedField(unpacked, base.prizeGroup, sizeof base.prizeGroup);
    return Trimmed(out, sizeof unpacked, unpacked, 0);
}

LOGICAL INDIVIDUAL::Team(char* out) const {
    return base.GetTeam(out);
}
LOGICAL INDIVIDUAL::Club(char* out) const {
    return base.GetClub(out);
}
LOGICAL INDIVIDUAL::StateOrCountry(char* out) const {
    return base.GetState(out);
}

// out takes two bytes and is filled even when the answer is FALSE, so a blank code still arrives
// there as a blank.
LOGICAL INDIVIDUAL::UserCode(char* out) const {
    out[0] = base.userCode;
    out[1] = 0;
    return base.userCode != 0 && base.userCode != ' ';
}

void INDIVIDUAL::GetIDForOutput(char* out) const {
    CharStringUnpack(out, base.memberId, sizeof base.memberId - 1);
}

void INDIVIDUAL::GetStateForOutput(char* out) const {
    GetPackedField(out, base.state, sizeof base.state);
}

// "0326" gives month 3, year 2026. The day is 31 whatever the month, and a never-expiring date
// gives 2099 with month 99, so the parts need not form a calendar date. On FALSE the three results
// are left unset.
LOGICAL INDIVIDUAL::ExpiryDate(long& year, long& month, long& day) const {
    if (base.expiry[0] == 0 || strnlen(base.expiry, sizeof base.expiry) < 4) return FALSE;
    month = DigitsValue(base.expiry, base.expiry + 2);
    year = month == ExpiryMonthNever ? 2099 : FullYear(DigitsValue(base.expiry + 2, base.expiry + 4));
    day = 31;
    return TRUE;
}

// No identifier counts as expired, while an identifier with a missing or too short expiry does
// not. A membership lasts through its expiry month: "0326" is still good in March 2026 and expired
// from April.
LOGICAL INDIVIDUAL::IsExpired() const {
    if (base.IDIsEmpty()) return TRUE;
    long year, month, day;
    if (!ExpiryDate(year, month, day)) return FALSE;
    Today today = Now();
    return year < today.year || (year == today.year && month < today.month);
}

// ---------------------------------------------------------------- identifiers

LOGICAL IDIsUnknown(const PLAYERBASEINFO* player) {
    return player->IDIsTemporary();
}

// Differs from IDsMatch only when an identifier is unknown: here that answers TRUE, there FALSE.
// Use this one to rule a pair out and IDsMatch to confirm it.
LOGICAL IDsDontConflict(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b) {
    if (IDIsUnknown(a) || IDIsUnknown(b)) return TRUE;
    return std::strcmp(a->memberId, b->memberId) == 0;
}

LOGICAL IDsMatch(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b) {
    return !IDIsUnknown(a) && !IDIsUnknown(b) && std::strcmp(a->memberId, b->memberId) == 0;
}

LOGICAL NamesMatch(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b) {
    return CaseIgnoreCompare(a->name, b->name) == 0;
}

LOGICAL TeamsMatch(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b) {
    return CaseIgnoreCompare(a->team, b->team) == 0;
}

LOGICAL CheckUSCFID(const char* id) {
    return std::strlen(id) == 8 && AllDigits(id, 8);
}

LOGICAL CheckAffiliateID(const char* id) {
    // The length test has to come first, as it guarantees the seven characters read behind the
    // letter.
    return std::strlen(id) == 8 && id[0] != 0 && std::strchr("AGHPT", id[0]) && AllDigits(id + 1, 7);
}

// ---------------------------------------------------------------- codes

LOGICAL EmptyCode(const char* code) {
    return !code || code[0] == 0 || code[0] == ' ' || code[0] == '?';
}

// An empty code equals nothing, not even another empty one, so players without a team or club are
// not grouped together. The comparison respects case and stops after n bytes, so a code without
// terminator is not overrun.
LOGICAL SameCode(const char* a, const char* b, long n) {
    if (EmptyCode(a) || EmptyCode(b)) return FALSE;
    return std::strncmp(a, b, static_cast<size_t>(n)) == 0;
}

// The same record always matches itself, even without a team code, which SameCode alone would
// deny.
LOGICAL SameTeam(const INDIVIDUAL* a, const INDIVIDUAL* b) {
    return a->recordNumber == b->recordNumber || SameCode(a->base.team, b->base.team, sizeof a->base.team);
}

LOGICAL SameClub(const INDIVIDUAL* a, const INDIVIDUAL* b) {
    return a->recordNumber == b->recordNumber || SameCode(a->base.club, b->base.club, sizeof a->base.club);
}

LOGICAL SameState(const INDIVIDUAL* a, const INDIVIDUAL* b) {
    if (a->recordNumber == b->recordNumber) return TRUE;
    char x[sizeof a->base.state + 1], y[sizeof b->base.state + 1];
    GetPackedField(x, a->base.state, sizeof a->base.state);
    GetPackedField(y, b->base.state, sizeof b->base.state);
    return SameCode(x, y, sizeof a->base.state);
}

// Because IsExpired is TRUE without an identifier, a player who has paid but has none is listed
// too.
LOGICAL IsOnHitList(const INDIVIDUAL* player) {
    return player->OwesMoney() || player->IsExpired();
}

// ---------------------------------------------------------------- expiry

LOGICAL CheckExpiry(const char* text) {
    size_t length = std::strlen(text);
    // "9999" has to pass before the month test, which would refuse 99. An empty text is accepted
    // as no expiry.
    if (length == 0 || std::strcmp(text, NeverExpires) == 0) return TRUE;
    return length == 4 && AllDigits(text, 2) && DigitsValue(text, text + 2) < 13;
}

// Dates are compared by year and then month, as the text order of "MMYY" would mislead: "0326"
// replaces "1225" although it sorts before it. An equal or earlier offer changes nothing.
void UpdateExpiry(char* current, const char* offered) {
    if (offered[0] == 0 || offered[0] == ' ') return;
    long offeredMonth = DigitsValue(offered, offered + 2);
    if (offeredMonth == ExpiryMonthNever) {
        std::strcpy(current, NeverExpires);
        return;
    }
    // A membership that never expires is not shortened by a dated offer.
    if (std::strcmp(current, NeverExpires) == 0) return;
    long offeredYear =
        FullYear(DigitsValue(offered + 2, offered + std::min<size_t>(4, std::strlen(offered))));
    if (current[0] != 0) {
        long year = FullYear(DigitsValue(current + 2, current + std::min<size_t>(4, std::strlen(current))));
        long month = DigitsValue(current, current + std::min<size_t>(2, std::strlen(current)));
        if (offeredYear < year || (offeredYear == year && offeredMonth <= month)) return;
    }
    WriteExpiry(current, offeredMonth, offeredYear);
}

// Only an empty identifier is replaced; a temporary one stays. In March 2026 the offer is "0327",
// and since it goes through UpdateExpiry, a later or never-ending expiry is kept.
void UpdateMembership(PLAYERBASEINFO* player) {
    if (player->IDIsEmpty()) player->SetID(lastAffiliate[0] ? lastAffiliate : UnknownAffiliate);
    Today today = Now();
    char offered[sizeof player->expiry];
    WriteExpiry(offered, today.month, today.year + 1);
    UpdateExpiry(player->expiry, offered);
}

// Month and year are both required; a month outside 1-12 or a year that does not come
// down to two digits is refused, so the expiry always fits its field.
LOGICAL ParseDate(const char* text, char* out) {
    out[0] = 0;
    const char* end = text + std::strlen(text);
    long month = 0, year = 0;
    // With slashes the month comes first and the year follows the last of up to two slashes; a day
    // between them is ignored. Both "3/2026" and "3/15/2026" give "0326".
    if (const char* slash = std::strchr(text, '/')) {
        const char* second = std::strchr(slash + 1, '/');
        month = DigitsValue(text, slash);
        year = DigitsValue((second ? second : slash) + 1, end);
    } else if (const char* colon = std::strchr(text, ':')) {
        // With colons the order is reversed, year before month, and anything after a second colon
        // is ignored: "2026:3:15" also gives "0326".
        const char* second = std::strchr(colon + 1, ':');
        year = DigitsValue(text, colon);
        month = DigitsValue(colon + 1, second ? second : end);
    } else {
        size_t length = static_cast<size_t>(end - text);
        if (length == 4) {
            std::memcpy(out, text, 5);
            if (std::strcmp(out, NeverExpires) == 0) return TRUE;
        } else if (length == 8) {
            char result[5] = {text[6], text[7], text[0], text[1], 0};
            long testMonth = DigitsValue(result, result + 2);
            if (std::strncmp(text + 4, "2099", 4) == 0) result[0] = result[1] = '9';
            std::memcpy(out, result, 5);
            if (!AllDigits(text + 6, 2) || testMonth < 1 || testMonth > 12) out[0] = 0;
            return TRUE;
        } else {
            return FALSE;
        }
        // A four-character text with a bad month, such as "1326", still answers TRUE but leaves
        // out empty, so callers must look at out as well as the answer.
        long first = DigitsValue(out, out + 2);
        if (!AllDigits(out, 2) || first < 1 || first > 12) out[0] = 0;
        return TRUE;
    }
    // A part without digits was read as 0 and is refused here.
    if (month < 1 || year < 1 || month > 12) return FALSE;
    // 2099 is the year ExpiryDate reports for a membership that never expires, so it is turned
    // back into "9999".
    if (year == 2099) {
        std::strcpy(out, NeverExpires);
        return TRUE;
    }
    if (year >= 2000)
        year -= 2000;
    else if (year >= 1900)
        year -= 1900;
    // 2026 has become 26 and 1998 has become 98; what is still above 99, such as 2150 (now 150) or
    // 1850, is refused.
    if (year > 99) return FALSE;
    WriteExpiry(out, month, year);
    return TRUE;
}

// ---------------------------------------------------------------- name similarity

namespace {

// A name in upper case cut at its first comma; the given names start at the first
// non-blank after it.
struct SplitName {
    std::string surname, given;
    explicit SplitName(const char* name) {
        std::string upper(name);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        size_t comma = upper.find(',');
        // Without a comma the whole name becomes the surname and the given names stay empty.
        surname = upper.substr(0, comma);
        if (comma == std::string::npos) return;
        size_t start = comma + 1;
        while (start < upper.size() && IsBlank(static_cast<signed char>(upper[start])))
            ++start;
        given = upper.substr(start);
    }
};

// A missing part scores 0, so two absent given names do not count as alike: identical names
// without a comma reach 0.7 in PackedNameDiff, not 1.
double Alike(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() ? 0.0 : fstrcmp(a.c_str(), b.c_str());
}

} // namespace

double PackedNameDiff(const char* a, const char* b, LOGICAL trySwap) {
    SplitName x(a), y(b);
    double s = fstrcmp(x.surname.c_str(), y.surname.c_str());
    double g = Alike(x.given, y.given);
    double c1 = Alike(x.surname, y.given), c2 = Alike(x.given, y.surname);
    double direct = 0.7 * s * s + 0.3 * g * g;
    // Compares each surname with the other's given names, so "Lee, Ann" and "Ann, Lee" score 1
    // when trySwap is set.
    double swapped = 0.5 * c1 * c1 + 0.5 * c2 * c2;
    if (trySwap) return std::max(direct, swapped);
    // Below half-alike surnames the given names are ignored, so a shared first name cannot lift
    // unrelated people: 0.4 and 1.0 give 0.112 instead of 0.412. With trySwap this cut does not
    // apply.
    return s < 0.5 ? 0.7 * s * s : direct;
}

double PlayerNameDiff(const PLAYERBASEINFO* a, const PLAYERBASEINFO* b) {
    char x[sizeof a->name + 1], y[sizeof b->name + 1];
    CharStringUnpack(x, a->name, sizeof a->name);
    CharStringUnpack(y, b->name, sizeof b->name);
    return PackedNameDiff(x, y, FALSE);
}
