// Orders of player records and working-set entries: by name, codes, expiry, title,
// score, board and rating.
#include "model/PlayerSorters.h"

#include "base/Label.h"
#include "model/NameOrder.h"
#include "model/RatingOrder.h"
#include "model/Tournament.h"

#include <cctype>
#include <cstring>

namespace {

// Comparators that return a negative number, zero or a positive number for two untyped element
// pointers. The record comparators cast the elements straight to INDIVIDUAL, while the working-set
// ones take EXTRACTINFO entries and load both records through an EntryPair from the tournament in
// their data argument. After that both kinds share the same name, team and rating comparisons.
// Where an order has several keys, a later key is looked at only when the earlier ones give 0, and
// some orders end with the record number so that the result is fixed.
INDIVIDUAL* Record(void* p) {
    return static_cast<INDIVIDUAL*>(p);
}

// Compares instead of subtracting, so distant values cannot overflow. Callers swap the arguments
// to get the highest first.
int Sign(long a, long b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The expiry as year * 100 + month (empty: January 1900), so that years are compared
// before months even when a month is above 12.
long ExpiryKey(const char* expiry) {
    // A text shorter than four characters counts as empty too, which also keeps expiry + 2 inside
    // the string.
    if (expiry[0] == 0 || std::strlen(expiry) < 4) return 1900 * 100 + 1;
    long month = CodedValue(expiry, 2), year = CodedValue(expiry + 2, 2);
    // Must come before the century is added: "9999" gives 209999, later than any other key, where
    // the next line would make it 1999.
    if (month == 99 && year == 99) return 2099 * 100 + month;
    // Two-digit years below 50 belong to 2000 and the rest to 1900: "0726" gives 202607 and "0750"
    // gives 195007.
    year += year < 50 ? 2000 : 1900;
    return year * 100 + month;
}

const Tournament& Owner(void* data) {
    return *static_cast<const Tournament*>(data);
}

// The cast cannot be checked, so a working-set comparator must be given an EXTRACTSORT as its
// data, never a bare Tournament.
const EXTRACTSORT& Context(void* data) {
    return *static_cast<const EXTRACTSORT*>(data);
}

// Both records of two working-set entries, read from the context's tournament.
struct EntryPair {
    // Zeroed first, so that the comparators read defined values even where a record is not filled
    // in. The records are read anew for every comparison.
    INDIVIDUAL a{}, b{};
    EntryPair(void* x, void* y, void* data) {
        Context(data).tournament.GetIndividual(static_cast<EXTRACTINFO*>(x)->player, &a);
        Context(data).tournament.GetIndividual(static_cast<EXTRACTINFO*>(y)->player, &b);
    }
};

// Alphabetical, as a director reads names; equal names by the higher re-entry link.
int ByNameThenEntry(INDIVIDUAL& a, INDIVIDUAL& b) {
    int order = NameOrderCompare(a.base.name, b.base.name);
    // The arguments are swapped: links 0 and 5 give Sign(5, 0) = 1, so the record with link 5 goes
    // first.
    return order != 0 ? order : Sign(b.reentry, a.reentry);
}

// Equal entries in record order, so that a list keeps its order from one drawing to
// the next.
int ByRecord(void* a, void* b) {
    return Sign(static_cast<EXTRACTINFO*>(a)->player, static_cast<EXTRACTINFO*>(b)->player);
}

int ByScoreThenRating(const RATINGRULES& rules, const INDIVIDUAL& a, const INDIVIDUAL& b) {
    // Swapped arguments put the higher score first; the section's rating order decides between
    // equal scores.
    int order = Sign(b.score, a.score);
    return order != 0 ? order : CompareRatings(rules, a, b);
}

// The line number of a member's team record.
long TeamLine(const Tournament& t, const INDIVIDUAL& member) {
    INDIVIDUAL team;
    return t.GetIndividual(member.teamLink, &team) ? team.lineNumber : 0;
}

} // namespace

int CaseIgnoreCompare(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // toupper needs a value in the unsigned char range, so characters above 127 must not reach
        // it as negative numbers.
        int x = std::toupper(static_cast<unsigned char>(*a)),
            y = std::toupper(static_cast<unsigned char>(*b));
        // Equal characters end the loop only at the common terminator. A name that is the start of
        // another goes first: "Lee" against "Lees" gives 0 - 'S'.
        if (x != y || x == 0) return x - y;
    }
}

int NameSorter(void* a, void* b, void*) {
    return CaseIgnoreCompare(Record(a)->base.name, Record(b)->base.name);
}

// Unlike NameSorter, this goes through NameOrderCompare, so the two may order the same names
// differently.
int TourneyNameSorter(void* a, void* b, void*) {
    return ByNameThenEntry(*Record(a), *Record(b));
}

int TeamSorter(void* a, void* b, void*) {
    return LabelCompareFnc(Record(a)->base.team, Record(b)->base.team);
}

int ClubSorter(void* a, void* b, void*) {
    return LabelCompareFnc(Record(a)->base.club, Record(b)->base.club);
}

int GroupSorter(void* a, void* b, void*) {
    // The length limit keeps the comparison inside the field even when the text fills it without a
    // terminator.
    return std::strncmp(Record(a)->base.prizeGroup, Record(b)->base.prizeGroup,
                        sizeof(PLAYERBASEINFO::prizeGroup));
}

int StateSorter(void* a, void* b, void*) {
    return std::strncmp(Record(a)->base.state, Record(b)->base.state, sizeof(PLAYERBASEINFO::state));
}

int IDSorter(void* a, void* b, void*) {
    // Member numbers are compared as text, so "10" goes before "9"; numbers of equal length come
    // out in numeric order.
    return std::strcmp(Record(a)->base.memberId, Record(b)->base.memberId);
}

int ExpirySorter(void* a, void* b, void*) {
    return Sign(ExpiryKey(Record(a)->base.expiry), ExpiryKey(Record(b)->base.expiry));
}

int TitleSorter(void* a, void* b, void*) {
    char x[sizeof(PLAYERBASEINFO::name)], y[sizeof(PLAYERBASEINFO::name)];
    LOGICAL hasX = Record(a)->Title(x), hasY = Record(b)->Title(y);
    // When just one of the two has a title, that record goes first.
    if (hasX != hasY) return hasX ? -1 : 1;
    return std::strcmp(x, y);
}

// The elements must be short record numbers; an array of long, such as the one ByName sorts in
// PlayerSelect, would be read at the wrong width.
int PlayerNameCompare(void* a, void* b, void* data) {
    INDIVIDUAL x{}, y{};
    Owner(data).GetIndividual(*static_cast<short*>(a), &x);
    Owner(data).GetIndividual(*static_cast<short*>(b), &y);
    return NameSorter(&x, &y, nullptr);
}

int SpecialCompare(const char* a, const char* b) {
    LOGICAL emptyA = a[0] == 0 || a[0] == ' ', emptyB = b[0] == 0 || b[0] == ' ';
    // Two blanks are equal and a single blank goes last, although a space has a lower code than
    // letters and digits.
    if (emptyA || emptyB) return emptyA == emptyB ? 0 : emptyA ? 1 : -1;
    return static_cast<unsigned char>(a[0]) - static_cast<unsigned char>(b[0]);
}

int BoardCompare(long a, long b) {
    // Tested first so that two zeros are equal; the tests below would otherwise put the first zero
    // after the second.
    if (a == b) return 0;
    if (a == 0) return 1;
    if (b == 0) return -1;
    return a < b ? -1 : 1;
}

long CodedValue(const char* text, long n) {
    long value = 0;
    // Characters that are not digits are skipped but still use up one of the n places: "1/26" with
    // n = 2 gives 1, and "4-7" with n = 3 gives 47.
    for (long i = 0; i < n && text[i]; ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i] - '0');
    return value;
}

int ExtractPairingSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    // The pairing order breaks rating ties by the names' bytes, as it always has.
    int order = CompareRatings(Context(data).rules, p.a, p.b);
    // NameSorter ignores case, so "Lee" and "LEE" are still equal here and the higher re-entry
    // link decides.
    if (order == 0) order = NameSorter(&p.a, &p.b, nullptr);
    return order != 0 ? order : Sign(p.b.reentry, p.a.reentry);
}

int ExtractNumberSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    return Sign(p.a.pairingNumber, p.b.pairingNumber);
}

int ExtractNameSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    int order = ByNameThenEntry(p.a, p.b);
    return order != 0 ? order : ByRecord(a, b);
}

int ExtractTeamSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    int order = TeamSorter(&p.a, &p.b, nullptr);
    // Members of one team follow each other by name, and the record number settles equal names.
    if (order == 0) order = NameOrderCompare(p.a.base.name, p.b.base.name);
    return order != 0 ? order : ByRecord(a, b);
}

int ExtractScoreSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    return ByScoreThenRating(Context(data).rules, p.a, p.b);
}

int ExtractStandingsSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    return Sign(p.a.standing, p.b.standing);
}

int ExtractTeamSectionSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    int order = TeamSorter(&p.a, &p.b, nullptr);
    // The section comes before the name, so a team's members stay grouped by section.
    if (order == 0) order = Sign(p.a.section, p.b.section);
    if (order == 0) order = NameOrderCompare(p.a.base.name, p.b.base.name);
    return order != 0 ? order : ByRecord(a, b);
}

int ExtractDupsSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    // Names that differ only in case give 0, so the sort brings such entries next to each other;
    // no further key separates them.
    return NameSorter(&p.a, &p.b, nullptr);
}

int ExtractTeamBoardSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    const Tournament& t = Context(data).tournament;
    // Sorting by the team's line first keeps the members together, in the order of their own line
    // numbers.
    int order = Sign(TeamLine(t, p.a), TeamLine(t, p.b));
    return order != 0 ? order : Sign(p.a.lineNumber, p.b.lineNumber);
}

int ExtractBoardScoreSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    // Pairing numbers are compared as boards here, so entries with 0 follow all numbered ones.
    // Equal numbers fall back to score and rating.
    int order = BoardCompare(p.a.pairingNumber, p.b.pairingNumber);
    return order != 0 ? order : ByScoreThenRating(Context(data).rules, p.a, p.b);
}

int ExtractRatingSorter(void* a, void* b, void* data) {
    EntryPair p(a, b, data);
    return CompareRatings(Context(data).rules, p.a, p.b);
}
