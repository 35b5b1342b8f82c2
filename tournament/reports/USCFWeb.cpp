// The member page read line by line: the row label, then the value attribute of the next
// line. Numbers are checked before they go into the four characters of the expiry or
// the rating.
#include "reports/USCFWeb.h"

#include "base/Services.h"
#include "base/Utf8.h"

#include <cctype>
#include <cstdio>
#include <cstring>

// Brings members' expiry and rating up to date from the federation's member pages. The walk hands
// over one member at a time; the look-up turns his ID into a page address, reads the page forward
// once and alters the record only after the whole page has arrived. One look-up object serves the
// entire walk, and its reason for a failure must be taken before the next member, since each
// look-up clears it. Failures are gathered beside the count of updates, and both become the
// closing message.
char FederationWebLocation[FederationWebSize];

namespace {

constexpr int LineSize = 511;
constexpr const char* ExpiresRow = "<tr><td>Expires</td><td>";
constexpr const char* RatingRow = "<tr><td>Reg. Rating</td><td>";
constexpr size_t ShownUnread = 10;

// The text after "value=" and its quote; none when the line has no quoted value.
const char* QuotedValue(const char* line) {
    const char* value = std::strstr(line, "value=");
    if (!value) return nullptr;
    value += 6;
    return *value == '"' || *value == '\'' ? value + 1 : nullptr;
}

LOGICAL ReadExpiry(const char* value, char* expiry) {
    int year = 0, month = 0, day = 0, used = 0;
    // The count of ten characters forces full-width parts: 2026-08-31 passes, while 2026-8-31 ends
    // after nine and is refused. Text after the date, such as the closing quote, is ignored.
    if (std::sscanf(value, "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || used != 10) return FALSE;
    if (year < 1000 || month < 1 || month > 12 || day < 1 || day > 31) return FALSE;
    // The federation writes life memberships as ending in 2099.
    if (year == 2099) month = 99;
    // Month then two-digit year: 2026-08-31 gives 0826, and a year of 2099 gives 9999.
    expiry[0] = static_cast<char>('0' + month / 10);
    expiry[1] = static_cast<char>('0' + month % 10);
    expiry[2] = static_cast<char>('0' + year % 100 / 10);
    expiry[3] = static_cast<char>('0' + year % 10);
    expiry[4] = 0;
    return TRUE;
}

// Leaves the rating as it was when the value is neither Unrated nor a number of at most 9999.
void ReadRating(const char* value, short& rating) {
    if (std::strncmp(value, "Unrated", 7) == 0) {
        rating = Unrated;
        return;
    }
    if (!std::isdigit(static_cast<unsigned char>(*value))) return;
    long number = std::strtol(value, nullptr, 10);
    if (number <= 9999) rating = static_cast<short>(number);
}

LOGICAL DigitsOnly(const char* id) {
    if (!*id) return FALSE;
    for (const char* c = id; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c))) return FALSE;
    return TRUE;
}

} // namespace

// The expiry is required and the rating optional. The page is read only forward, so the expiry row
// has to be sought first.
LOGICAL ReadMemberPage(EInternet& page, char* expiry, short& rating) {
    char line[LineSize + 1];
    if (!page.ScanFor(line, LineSize, ExpiresRow) || !page.GetLine(line, LineSize)) return FALSE;
    const char* value = QuotedValue(line);
    if (!value || !ReadExpiry(value, expiry)) return FALSE;
    if (page.ScanFor(line, LineSize, RatingRow) && page.GetLine(line, LineSize))
        if ((value = QuotedValue(line))) ReadRating(value, rating);
    return TRUE;
}

LOGICAL USCFWeb::UpdateInfo(PLAYERBASEINFO* player) {
    why.clear();
    char id[sizeof player->memberId];
    if (player->IDIsTemporary() || !player->GetID(id)) {
        why = "no member ID";
        return FALSE;
    }
    if (!DigitsOnly(id)) {
        why = "the member ID is not a number";
        return FALSE;
    }
    std::string address = WebAddress(FederationWebLocation, MemberPagePath);
    if (address.empty()) {
        why = "the federation's web address is not set";
        return FALSE;
    }
    if (!OpenPage((address + "?" + QueryValue(id)).c_str(), TRUE)) {
        why = Failure();
        return FALSE;
    }
    char expiry[5];
    // Starts from the present rating, so a page without a usable one puts the same rating back.
    short rating = RatingCodeOut(player->mainRating);
    LOGICAL read = ReadMemberPage(*this, expiry, rating);
    // A page that failed part way is not trusted, whatever came before the failure.
    if (!ReadToEnd()) read = FALSE;
    if (!read) why = Failure().empty() ? "the member page shows no expiry" : Failure();
    ClosePage();
    if (!read) return FALSE;
    CopyBounded(player->expiry, sizeof player->expiry, expiry);
    RatingCodeIn(rating, player->mainRating);
    return TRUE;
}

MEMBERUPDATE UpdateMembersFromWeb(MemberWalk& walk, const char* title) {
    MEMBERUPDATE result;
    USCFWeb lookUp;
    lookUp.Connect();
    long count = walk.Count();
    WorkingScope working(title);
    BeginProgress(0, static_cast<double>(count));
    for (long i = 0; i < count; ++i) {
        PLAYERBASEINFO member;
        if (walk.Get(i, member)) {
            char name[sizeof member.name];
            member.GetName(name);
            AlterWorking(name);
            if (lookUp.UpdateInfo(&member)) {
                walk.Put(i, member);
                ++result.updated;
            } else if (!member.IDIsTemporary()) {
                result.unread.push_back(std::string(name) + ": " + lookUp.Why());
            }
        }
        AlterProgress(static_cast<double>(i + 1));
    }
    EndProgress();
    return result;
}

std::string MemberUpdateText(const MEMBERUPDATE& result) {
    std::string text = std::to_string(result.updated) + (result.updated == 1 ? " player" : " players") +
                       " updated from the federation's web site.";
    if (result.unread.empty()) return text;
    text += "\nNot read:";
    for (size_t i = 0; i < result.unread.size() && i < ShownUnread; ++i)
        text += "\n" + result.unread[i];
    // With 13 unread members, ten are listed and the last line says "and 3 more".
    if (result.unread.size() > ShownUnread)
        text += "\nand " + std::to_string(result.unread.size() - ShownUnread) + " more";
    return text;
}
