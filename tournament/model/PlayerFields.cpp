// Player columns: the header table, look-up by header and alias, and imported cells.
#include "model/PlayerFields.h"

#include "base/BoundedText.h"
#include "base/CharString.h"
#include "model/ImportTable.h"
#include "model/PlayerIdentity.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

const PLAYERHEADER PlayerHeaders[PlayerFieldCount] = {
    {"Name", 25, 'o'},
    {"ID", 8, '0'},
    {"Exp.", 4, '0'},
    {"St", 3, 'M'},
    {"Gr", 2, 'M'},
    {"Team", 6, 'M'},
    {"Rate", 4, 'N'},
    {"Local", 4, 'N'},
    {"No.", 5, '0'},
    {"St", 3, '0'},
    {"Pd", 3, 'Y'},
    {"Pts", 4, '0'},
    {"Sect", 10, '0'},
    {"Rnd", 4, '0'},
    {"Sigma", 4, '0'},
    {"Club", 5, 'M'},
    {"Ty", 1, 'M'},
    {"Sp", 1, 'M'},
    {"Color Needs", 13, 'o'},
    {"Plc", 4, '0'},
    {"Line 1", 31, 'o'},
    {"Line 2", 31, 'o'},
    {"City/State/Zip", 42, 'o'},
    {"Phone", 15, '0'},
    {"Birthdate", 9, '0'},
    {"Post", 4, 'N'},
    {"Perf", 4, 'N'},
    {"TBrk1", 6, '0'},
    {"TBrk2", 6, '0'},
    {"TBrk3", 6, '0'},
    {"TBrk4", 6, '0'},
    {"Ttl", 3, 'M'},
    {"BPts", 5, '0'},
    {"Pair", 4, '0'},
    {"City", 31, 'o'},
    {"Zip", 11, 'o'},
    {"Pre", 4, 'N'},
    {"Bd", 6, '0'},
    {"Opponent", 31, 'o'},
};

namespace {

struct Alias {
    const char* header;
    long field;
};
constexpr Alias Aliases[] = {{"USCF ID", 1}, {"USCF", 6}, {"Rtng", 6}, {"Rating", 6}, {"Plr", 8},
                             {"Plr#", 8},    {"#", 8},    {"Exp", 2},  {"Title", 31}};

constexpr size_t CityLength = sizeof(PLAYERFILEINFO::city) - 1;
constexpr size_t PostalLength = sizeof(PLAYERFILEINFO::postal) - 1;

// A terminated field of the given size set from at most n bytes of text.
void SetField(char* field, size_t size, const char* text, size_t n) {
    char part[256];
    CopyBounded(part, std::min(sizeof part, n + 1), text);
    SetTextField(field, size, part);
}

// A rating or deviation from a cell: a value out of the field's range, or not a number,
// is unrated rather than wrapped into 16 bits.
short RatingFromNumber(double value) {
    if (!std::isfinite(value) || value <= std::numeric_limits<short>::min() ||
        value >= std::numeric_limits<short>::max())
        return Unrated;
    return static_cast<short>(value);
}

bool IsNumericToken(TOKENTYPES kind) {
    return kind == TokenInteger || kind == TokenReal;
}

// The length of a thousands separator at text (a comma, a blank, an apostrophe, a
// no-break or narrow no-break space); 0 when none stands there.
size_t SeparatorLength(const char* text) {
    if (*text == ',' || *text == ' ' || *text == '\'') return 1;
    if (std::strncmp(text, "\xC2\xA0", 2) == 0) return 2;
    return std::strncmp(text, "\xE2\x80\xAF", 3) == 0 ? 3 : 0;
}

size_t DigitsAt(const char* text) {
    return std::strspn(text, "0123456789");
}

// The whole number text begins with when its thousands are written apart ("1,500",
// "1 850", "1,234.00"); -1 when what follows a first group of three digits at most and a
// separator is not groups of three digits ("1,5", "12 34") or a fraction that is not
// zero ("1,234.50"): such a text is read whole or not at all. 0 when no separator
// follows the first digits.
double GroupedNumber(const char* text) {
    size_t first = DigitsAt(text);
    size_t separator = SeparatorLength(text + first);
    if (first == 0 || first > 3 || separator == 0 || DigitsAt(text + first + separator) == 0) return 0;
    std::string digits(text, first);
    const char* at = text + first;
    for (size_t group = SeparatorLength(at); group == separator && std::strncmp(at, text + first, group) == 0;
         group = SeparatorLength(at)) {
        if (DigitsAt(at + group) != 3) return -1;
        digits.append(at + group, 3);
        at += group + 3;
    }
    if (DigitsAt(at) > 0 || (SeparatorLength(at) > 0 && DigitsAt(at + SeparatorLength(at)) > 0)) return -1;
    if (*at == '.') {
        size_t fraction = DigitsAt(at + 1);
        if (std::strspn(at + 1, "0") < fraction) return -1;
    }
    return std::strtod(digits.c_str(), nullptr);
}

// The number the text begins with, so that "1850/1900" and "1850P" give 1850, with its
// thousands written apart or not ("1,850", "1 850"); a number whose separators leave it
// unread or not whole ("1,5", "1,234.50") is unrated.
short RatingFromText(const char* text) {
    while (*text == ' ')
        ++text;
    bool sign = *text == '+' || *text == '-';
    double grouped = GroupedNumber(text + (sign ? 1 : 0));
    if (grouped < 0) return Unrated;
    if (grouped > 0) return RatingFromNumber(*text == '-' ? -grouped : grouped);
    char* stop = nullptr;
    double value = std::strtod(text, &stop);
    if (stop == text || value == 0) return Unrated;
    return RatingFromNumber(value);
}

// How many bytes of text a text field of a master record holds; 0 for the other fields.
size_t TextRoom(long field) {
    switch (field) {
    case 0:
        return sizeof(PLAYERBASEINFO::name) - 1;
    case 1:
        return sizeof(PLAYERBASEINFO::memberId) - 1;
    case 3:
        return sizeof(PLAYERBASEINFO::state);
    case 4:
        return sizeof(PLAYERBASEINFO::prizeGroup);
    case 5:
        return sizeof(PLAYERBASEINFO::team) - 1;
    case 15:
        return sizeof(PLAYERBASEINFO::club) - 1;
    case 20:
        return sizeof(PLAYERFILEINFO::address1) - 1;
    case 21:
        return sizeof(PLAYERFILEINFO::address2) - 1;
    case 23:
        return sizeof(PLAYERFILEINFO::phone) - 1;
    case 24:
        return sizeof(PLAYERFILEINFO::birth) - 1;
    case 34:
        return CityLength;
    case 35:
        return PostalLength;
    default:
        return 0;
    }
}

constexpr size_t PlainNumberSize = 32;

// A number written plainly into out (PlainNumberSize bytes): its digits when it is whole,
// else its shortest form; answers the length.
size_t PlainNumber(double number, char* out) {
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < LargestWhole)
        return static_cast<size_t>(std::snprintf(out, PlainNumberSize, "%.0f", number));
    char* end = std::to_chars(out, out + PlainNumberSize - 1, number).ptr;
    *end = 0;
    return static_cast<size_t>(end - out);
}

// Whether a text fits a field of room bytes.
IMPORTCHANGE Fitted(const char* text, size_t room) {
    return std::strlen(text) > room ? ImportCut : ImportKept;
}

// Whether a cell that holds something came out unrated.
IMPORTCHANGE Rated(short rating, TOKENTYPES kind, const char* text) {
    bool given = IsNumericToken(kind) || text[0];
    return given && rating == Unrated ? ImportUnrated : ImportKept;
}

uint8_t KindFromLetter(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'F':
        return KindFemale;
    case 'T':
        return KindTeam;
    case 'M':
        return KindMale;
    case 'C':
        return KindComputer;
    default:
        return KindUnstated;
    }
}

} // namespace

long PlayerFieldLookup(const char* header) {
    for (long field = 0; field < PlayerFieldCount; ++field)
        if (CaseIgnoreCompare(header, PlayerHeaders[field].header) == 0) return field;
    for (const Alias& alias : Aliases)
        if (CaseIgnoreCompare(header, alias.header) == 0) return alias.field;
    return -1;
}

void PlayerFieldInfo(long field, long round, char* header, long& width, char& letter) {
    if (field == PlayerFieldRound || field == PlayerFieldRoundShort) {
        std::snprintf(header, 32, "Rnd%ld", round + 1);
        width = field == PlayerFieldRound ? 9 : 4;
        letter = 'O';
    } else if (field == PlayerFieldTeamName) {
        std::strcpy(header, "Team");
        width = 25;
        letter = 'o';
    } else if (field >= 0 && field < PlayerFieldCount) {
        std::strcpy(header, PlayerHeaders[field].header);
        width = PlayerHeaders[field].width;
        letter = PlayerHeaders[field].letter;
    } else {
        header[0] = 0;
        width = 0;
        letter = 0;
    }
}

LOGICAL PlayerFieldImported(long field) {
    constexpr long Stored[] = {0, 1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 20, 21, 22, 23, 24, 34, 35};
    return std::find(std::begin(Stored), std::end(Stored), field) != std::end(Stored) ? TRUE : FALSE;
}

IMPORTCHANGE PlayerFieldFromImport(long field, PLAYERFILEINFO* record, TOKENTYPES kind, double number,
                                   const char* text) {
    PLAYERBASEINFO& base = record->base;
    // A number shown with separators ("12,345,678") that does not fit its text field is
    // stored as the number written plainly when that fits.
    char plain[PlainNumberSize];
    size_t room = TextRoom(field);
    if (IsNumericToken(kind) && room > 0 && std::strlen(text) > room && PlainNumber(number, plain) <= room)
        text = plain;
    switch (field) {
    case 0: {
        char name[sizeof base.name];
        SetField(name, sizeof name, text, sizeof name - 1);
        TrimTrailers(name);
        base.SetName(name);
        return Fitted(text, TextRoom(field));
    }
    case 1:
        base.SetID(text);
        return Fitted(text, TextRoom(field));
    case 2: {
        // A spreadsheet or a delimited file makes the number 328 of "0328": a whole number
        // of three digits is a month before October with its year.
        char written[8];
        bool shortened =
            IsNumericToken(kind) && number >= 100 && number <= 999 && number == std::trunc(number);
        if (shortened) std::snprintf(written, sizeof written, "%04ld", static_cast<long>(number));
        const char* date = shortened ? written : text;
        ParseDate(date, base.expiry);
        return date[0] && !base.expiry[0] ? ImportUnread : ImportKept;
    }
    case 3:
        base.SetState(text);
        return Fitted(text, TextRoom(field));
    case 4:
        SetPackedField(base.prizeGroup, sizeof base.prizeGroup, text);
        return Fitted(text, TextRoom(field));
    case 5:
        base.SetTeam(text);
        return Fitted(text, TextRoom(field));
    case 6:
    case 7: {
        short rating = IsNumericToken(kind) ? RatingFromNumber(number) : RatingFromText(text);
        RatingCodeIn(rating, field == 6 ? base.mainRating : base.localRating);
        return Rated(rating, kind, text);
    }
    case 14: {
        short deviation = IsNumericToken(kind) ? RatingFromNumber(number) : Unrated;
        RatingCodeIn(deviation, base.deviation);
        return Rated(deviation, kind, text);
    }
    case 15:
        base.SetClub(text);
        return Fitted(text, TextRoom(field));
    case 16:
        base.type = static_cast<uint8_t>((base.type & ~PlayerKindMask) | KindFromLetter(text[0]));
        return ImportKept;
    case 17:
        // One byte: a letter beyond ASCII has no room in it.
        base.userCode = static_cast<unsigned char>(text[0]) < 0x80 ? text[0] : 0;
        return base.userCode == text[0] ? Fitted(text, 1) : ImportCut;
    case 20:
        SetTextField(record->address1, sizeof record->address1, text);
        return Fitted(text, TextRoom(field));
    case 21:
        SetTextField(record->address2, sizeof record->address2, text);
        return Fitted(text, TextRoom(field));
    case 22:
        ParseCityState(text, record);
        return ImportKept;
    case 23:
        SetTextField(record->phone, sizeof record->phone, text);
        return Fitted(text, TextRoom(field));
    case 24:
        SetTextField(record->birth, sizeof record->birth, text);
        return Fitted(text, TextRoom(field));
    case 34:
        SetTextField(record->city, sizeof record->city, text);
        return Fitted(text, TextRoom(field));
    case 35:
        SetTextField(record->postal, sizeof record->postal, text);
        return Fitted(text, TextRoom(field));
    default:
        return ImportKept;
    }
}

// The city is cut to its field; the state is the two characters after the comma's
// blanks when they begin with a letter, a blank second one included; the postal code
// starts at the next digit.
void ParseCityState(const char* text, PLAYERFILEINFO* record) {
    const char* comma = std::strchr(text, ',');
    SetField(record->city, sizeof record->city, text,
             comma ? std::min<size_t>(comma - text, CityLength) : CityLength);
    SetPackedField(record->state, sizeof record->state, "");
    SetTextField(record->postal, sizeof record->postal, "");
    if (!comma) return;
    const char* p = comma + 1;
    while (IsBlank(static_cast<signed char>(*p)))
        ++p;
    if (std::isalpha(static_cast<unsigned char>(*p))) {
        char state[3] = {p[0], p[1], 0};
        SetPackedField(record->state, sizeof record->state, state);
        ++p;
    }
    while (*p && !std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    if (*p) SetField(record->postal, sizeof record->postal, p, PostalLength);
}

void BuildCityState(char* out, const PLAYERFILEINFO* record) {
    BoundedText text(out, 48);
    char city[sizeof record->city], state[sizeof record->state + 1], postal[sizeof record->postal];
    CharStringTrim(city, sizeof city, record->city, CityLength);
    GetPackedField(state, record->state, sizeof record->state);
    CharStringTrim(postal, sizeof postal, record->postal, PostalLength);
    text.Put(city);
    if (state[0] && state[0] != ' ') {
        text.Put(", ");
        text.Put(state);
    }
    if (postal[0]) {
        text.Put(' ');
        text.Put(postal);
    }
    text.Finish();
}
