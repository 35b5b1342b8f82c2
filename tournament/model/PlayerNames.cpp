// Names as shown: styles from the preferences, titles behind the name, re-entry marks,
// the bracketed details of FormatIndividual, case, pairs and the small display texts.
#include "model/PlayerNames.h"

#include "base/BoundedText.h"
#include "base/CharString.h"
#include "documents/MasterRecords.h"
#include "model/PlayerIdentity.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "model/Settings.h"
#include "model/Tournament.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr size_t NameField = sizeof(PLAYERBASEINFO::name);
constexpr size_t LongestTitle = NameField - 3; // leaves room for a one-character name

// Where a team file's abbreviated record keeps the team's name and its city and state.
constexpr size_t TeamNameAt = 7;
constexpr size_t TeamPlaceAt = 40;
constexpr size_t TeamPlaceEnd = 61;

bool Blank(char c) {
    return IsBlank(static_cast<signed char>(c));
}

// The surname (up to the comma) and given names (after it and its blanks) of a name.
struct NameParts {
    std::string surname, given;
    bool comma = false;
    explicit NameParts(const char* name) {
        const char* c = std::strchr(name, ',');
        if (!c) {
            surname = name;
            return;
        }
        comma = true;
        surname.assign(name, c);
        ++c;
        while (Blank(*c))
            ++c;
        given = c;
    }
};

void Upper(std::string& s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The surname, a blank and the first character of the given names.
std::string ShortPairName(const char* name) {
    NameParts parts(name);
    if (!parts.comma) return name;
    std::string out = parts.surname;
    if (!parts.given.empty()) {
        // A whole first character, however many bytes it takes.
        size_t n = 1;
        while (n < parts.given.size() && (static_cast<unsigned char>(parts.given[n]) & 0xC0) == 0x80)
            ++n;
        out += " " + parts.given.substr(0, n);
    }
    return out;
}

long Mean(long a, long b) {
    if (a == Unrated) return b;
    if (b == Unrated) return a;
    return (a + b) / 2;
}

} // namespace

char* RearrangeName(const INDIVIDUAL* player, char* out, NAMEMODIFIERS modifiers) {
    BoundedText text(out, PlayerNameSize);
    const char* name = player->base.name;
    NameParts parts(name);
    if (player->IsTeam()) {
        text.Put(name);
    } else if (modifiers == NameSurnameOnly) {
        text.Put(parts.surname.c_str());
    } else if (modifiers == NameGivenOnly) {
        // A name without comma has no given names: it is shown whole.
        text.Put(parts.comma ? parts.given.c_str() : name);
    } else {
        char title[NameField];
        if ((modifiers & NameTitleFirst) && player->Title(title)) {
            text.Put(title);
            text.Put(' ');
        }
        if ((modifiers & NameStylePreferences) && settings[SettingSurnameUpper]) {
            std::string surname = parts.surname;
            Upper(surname);
            text.Put(surname.c_str());
            text.Put(name + parts.surname.size());
        } else if ((modifiers & NameStylePreferences) && settings[SettingGivenNameFirst] && parts.comma) {
            text.Put(parts.given.c_str());
            text.Put(' ');
            text.Put(parts.surname.c_str());
        } else {
            text.Put(name);
        }
    }
    text.Finish();
    return out;
}

// The re-entry chain is walked at most as many steps as there are player records, so a
// cycle in a file cannot hang the program.
char* FormatName(const INDIVIDUAL* player, char* out, NAMEMODIFIERS modifiers, Tournament* tournament) {
    RearrangeName(player, out, modifiers);
    if (!tournament) return out;
    long entries = 0;
    short link = player->reentry;
    INDIVIDUAL earlier;
    while (link != NoRecord && entries < tournament->PlayerCount() &&
           tournament->GetIndividual(link, &earlier)) {
        ++entries;
        link = earlier.reentry;
    }
    if (entries == 0) return out;
    BoundedText text(out, PlayerNameSize);
    text.length = std::strlen(out);
    text.Put('-');
    for (long i = 0; i < entries; ++i)
        text.Put('R');
    text.Put('E');
    text.Finish();
    return out;
}

char* Tournament::FormatIndividual(const INDIVIDUAL* player, char* out, NAMEMODIFIERS nameBits, long width) {
    out[0] = 0;
    if (!player) return out;
    char name[PlayerNameSize];
    FormatName(player, name, nameBits, this);
    std::string head = name;
    if (nameBits & NameTeamRecord) {
        char team[NameField];
        PlayersTeamName(player, team);
        head += ", ";
        head += team;
    }
    std::string list;
    if (nameBits &
        (NamePairingNumber | NameTeamCode | NameRating | NameScore | NameHitListStar | NameLongTeam)) {
        char item[32];
        if ((nameBits & NameHitListStar) && IsOnHitList(player)) list += "*";
        if (nameBits & NamePairingNumber) {
            std::snprintf(item, sizeof item, "%d,", player->pairingNumber);
            list += item;
        }
        if (nameBits & NameScore) {
            FormatPoints(player->score, item);
            list += item;
            list += ",";
        }
        char team[sizeof player->base.team];
        LOGICAL hasTeam = player->Team(team);
        if ((nameBits & NameTeamCode) && hasTeam) {
            list += team;
            list += ",";
        }
        if ((nameBits & NameLongTeam) && hasTeam) {
            char longName[LongTeamNameSize];
            GetLongTeamName(team, longName);
            list += longName;
            list += ",";
        }
        if (nameBits & NameRating) {
            FormatRating(PlayerRatingRules(*player).forLists(player), item);
            list += item;
            list += ",";
        }
        if (!list.empty()) list = " (" + (list.back() == ',' ? list.substr(0, list.size() - 1) : list) + ")";
    }
    long room = std::min(width, FormattedIndividualSize - 1);
    long over = static_cast<long>(head.size() + list.size()) - room;
    // A bracket wider than the room leaves no name rather than a negative length.
    if (over > 0)
        head.resize(Utf8Boundary(head.c_str(),
                                 static_cast<size_t>(std::max(0L, static_cast<long>(head.size()) - over))));
    CopyBounded(out, static_cast<size_t>(FormattedIndividualSize), (head + list).c_str());
    return out;
}

void Tournament::PlayersTeamName(const INDIVIDUAL* member, char* out) {
    out[0] = 0;
    INDIVIDUAL team;
    if (member && GetIndividual(member->teamLink, &team)) CopyBounded(out, NameField, team.base.name);
}

// The name keeps what still fits beside the title; the title is capped so that at
// least one character of the name remains.
char* TitleAddField(INDIVIDUAL* player, const char* title) {
    char* name = player->base.name;
    size_t titleLength = Utf8Boundary(title, std::min(std::strlen(title), LongestTitle));
    size_t nameLength = strnlen(name, NameField - 1);
    if (nameLength + titleLength + 2 >= NameField + 1)
        nameLength = Utf8Boundary(name, std::min(nameLength, NameField - 2 - titleLength));
    std::memset(name + nameLength, 0, NameField - nameLength);
    char* at = name + nameLength + 1;
    std::memcpy(at, title, titleLength);
    return at;
}

LOGICAL TitlePullField(const INDIVIDUAL* player, char* out) {
    return player->Title(out);
}

void TransformCase(char* text, LOGICAL nameCase, size_t size) {
    std::string out;
    bool wordStart = true;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (std::isalpha(static_cast<unsigned char>(c))) {
            bool upper = !nameCase || wordStart;
            c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                        : std::tolower(static_cast<unsigned char>(c)));
        }
        out += c;
        wordStart = Blank(c) || c == ',' || c == '-' || c == '\'';
        if (c == ',' && !Blank(p[1])) out += ' ';
    }
    CopyBounded(text, size, out.c_str());
}

void SetNameCase(PLAYERBASEINFO* player) {
    INDIVIDUAL titled{};
    titled.base = *player;
    // The name is changed apart: a blank put after a comma may not run over the title
    // kept behind it.
    char name[NameField];
    CopyBounded(name, sizeof name, player->name);
    TransformCase(name, TRUE, sizeof name);
    char title[NameField];
    LOGICAL hasTitle = titled.Title(title);
    titled.base.SetName(name);
    if (hasTitle) TitleAddField(&titled, title);
    *player = titled.base;
}

void TrimTrailers(char* text) {
    size_t n = std::strlen(text);
    // Bytes of multi-byte characters count as letters, so a cut never splits one.
    while (n > 0 && !std::isalpha(static_cast<unsigned char>(text[n - 1])) &&
           static_cast<unsigned char>(text[n - 1]) < 0x80)
        --n;
    text[n] = 0;
}

void IndivsCombine(INDIVIDUAL* a, const INDIVIDUAL* b) {
    std::string first = ShortPairName(a->base.name), second = ShortPairName(b->base.name);
    if (CaseIgnoreCompare(first.c_str(), second.c_str()) > 0) std::swap(first, second);
    a->base.SetName((first + "&" + second).c_str());
    a->base.SetID("");
    RatingCodeIn(static_cast<short>(Mean(StandardRating(a), StandardRating(b))), a->base.mainRating);
    RatingCodeIn(static_cast<short>(Mean(LocalRating(a), LocalRating(b))), a->base.localRating);
}

EMasterRecords* CurrentTeamList = nullptr;

LOGICAL GetLongTeamName(const char* code, char* out) {
    long found = CurrentTeamList ? CurrentTeamList->LookupMember(const_cast<char*>(code)) : -1;
    if (found < 0) {
        CopyBounded(out, LongTeamNameSize, code);
        return FALSE;
    }
    const char* team = static_cast<const char*>(CurrentTeamList->GetMasterMember(found));
    std::string name(team + TeamNameAt, strnlen(team + TeamNameAt, TeamPlaceAt - TeamNameAt - 1));
    std::string place(team + TeamPlaceAt, strnlen(team + TeamPlaceAt, TeamPlaceEnd - TeamPlaceAt - 1));
    if (!place.empty()) name += ", " + place;
    CopyBounded(out, LongTeamNameSize, name.c_str());
    return TRUE;
}

void FormatRating(long rating, char* out) {
    if (rating == Unrated)
        std::strcpy(out, "nnnn");
    else
        std::snprintf(out, 8, "%ld", rating);
}

void FormatPoints(long halfPoints, char* out) {
    std::snprintf(out, 16, "%.1f", halfPoints / 2.0);
}

const char* ClassifyColorNeeds(COLORNEEDS need) {
    if (need == -1) return "Expects Black";
    if (need == 0) return "Either";
    if (need == 1) return "Expects White";
    return need < -1 ? "Needs Black" : "Needs White";
}
