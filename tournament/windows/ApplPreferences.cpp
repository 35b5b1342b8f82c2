// The application's preference values, their defaults and their tables. Text read here
// comes from the system store or from a preference file: every number is range-checked
// and every string bounded by its variable.
#include "windows/ApplPreferences.h"

#include "windows/ColumnLayouts.h"
#include "base/Files.h"
#include "pairing/PairingEngine.h"
#include "reports/SupplementDownload.h"
#include "reports/USCFWeb.h"
#include "interchange/DataFRED.h"
#include "base/Utf8.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Connects the text form of each preference to the variable that holds it. ApplConfig and
// EnvConfig give each key its variable, a converter that parses text into it, one that formats it
// back, and a size in bytes. Switch words are reached through settingsInfo instead, whose entries
// mark out a group within the shared settings array. A converter that rejects its text can leave
// the old value standing, so SetPreferenceDefaults belongs before any reading.
const SETTINGSINFO settingsInfo[SettingsGroups] = {{0, 9},  {9, 7},  {16, 7}, {23, 5},
                                                   {28, 7}, {35, 5}, {40, 6}, {46, 6}};

short oldBreakers[5];
short SingleSheets[5];
short MultiSheets[5];
double BoardWeights[BoardWeightCount];
char ByeMessage[ByeMessageSize];
char RateSuppPrefix[PreferencePathSize];
char FIDEPath[PreferencePathSize];
short RateLowerBound;
short RateSystem;
char EMailHost[PreferencePathSize];
char EMailUserID[PreferencePathSize];
char EMailPassword[PreferencePathSize];
short EMailPort;
char NewsLocation[PreferencePathSize];

char lastCity[PreferencePathSize];
char lastState[PreferencePathSize];
char lastZip[PreferencePathSize];
char lastCountry[PreferencePathSize];
char lastTDID[PreferencePathSize];
short UseRegistry;
char DefaultPrefFile[PreferencePathSize];
short UseNewReport;
short DataImportInitType;

namespace {

// The switch words' defaults, words 0 to 51 in order.
constexpr const char* SettingsDefaults = "110110100" // PSHEETS
                                         "0111011"   // PLISTS
                                         "0011100"   // WCHARTS
                                         "01101"     // XTABLES
                                         "1011001"   // COLORS
                                         "01000"     // RULES
                                         "000000"    // TEAMS
                                         "000001";   // MISC

// The blank-separated tokens of a value: only the space separates.
std::vector<std::string> Tokens(const char* text) {
    // The loop also visits the terminating zero, so a last token with no blank after it is still
    // stored. Runs of blanks give no empty tokens: "1  2 " yields just "1" and "2".
    std::vector<std::string> tokens;
    std::string token;
    for (const char* c = text;; ++c) {
        if (*c && *c != ' ') {
            token += *c;
            continue;
        }
        if (!token.empty()) tokens.push_back(token);
        token.clear();
        if (!*c) break;
    }
    return tokens;
}

// A token that begins with a whole number in range; FALSE when it does not read as one.
LOGICAL ReadShort(const std::string& token, short& value) {
    // The end pointer tells a token without a number from a real 0, and errno is cleared first
    // because strtol sets it on overflow but does not reset it. Trailing characters are accepted,
    // so "12x" reads as 12, while "40000" is refused and value stays as it was.
    char* end = nullptr;
    errno = 0;
    long number = std::strtol(token.c_str(), &end, 10);
    if (end == token.c_str() || errno == ERANGE || number < SHRT_MIN || number > SHRT_MAX) return FALSE;
    value = static_cast<short>(number);
    return TRUE;
}

LOGICAL ReadDouble(const std::string& token, double& value) {
    char* end = nullptr;
    double number = std::strtod(token.c_str(), &end);
    if (end == token.c_str() || !(number == number)) return FALSE;
    value = number;
    return TRUE;
}

// The fill rule of the numeric arrays: tokens take their places (one that does not
// read keeps its entry); with two numbers or more and room left, the rest takes the
// last number read; with at most one token the whole array takes the empty value.
template <class T, class Read>
LOGICAL ReadArray(const char* text, T* values, long count, T empty, Read read) {
    std::vector<std::string> tokens = Tokens(text);
    // One token is not enough to fill from: "5" sets every entry to empty, just as blank text
    // does, and FALSE is returned although the array has been rewritten.
    if (tokens.size() <= 1) {
        for (long i = 0; i < count; ++i)
            values[i] = empty;
        return FALSE;
    }
    long placed = 0, numbers = 0;
    T last = empty;
    for (const std::string& token : tokens) {
        if (placed == count) break;
        T value;
        // A token that fails still uses up its place, so later numbers keep their positions. With
        // five entries, "5 x 7" sets entries 0 and 2, leaves entry 1 alone and then fills entries
        // 3 and 4 with 7.
        if (read(token, value)) {
            values[placed] = value;
            last = value;
            ++numbers;
        }
        ++placed;
    }
    // A single number among several tokens fills nothing: "5 x" changes entry 0 only.
    if (numbers >= 2)
        for (long i = placed; i < count; ++i)
            values[i] = last;
    return numbers > 0 ? TRUE : FALSE;
}

} // namespace

// The void pointers drop the types, so each variable must have the type its converters work on: a
// long for PreferenceLongIn, a SETTINGSINFO for PreferenceArrayIn. The sizes come from sizeof on
// real arrays; a pointer there would give only the pointer's size. Switch groups pass 0 because
// their own count bounds them. The closing entry with null pointers marks the end, as the header
// declares the table without a length.
APPLCONFIGINFO ApplConfig[] = {
    {"PSHEETS", const_cast<SETTINGSINFO*>(&settingsInfo[0]), PreferenceArrayIn, PreferenceArrayOut, 0},
    {"PLISTS", const_cast<SETTINGSINFO*>(&settingsInfo[1]), PreferenceArrayIn, PreferenceArrayOut, 0},
    {"WCHARTS", const_cast<SETTINGSINFO*>(&settingsInfo[2]), PreferenceArrayIn, PreferenceArrayOut, 0},
    {"XTABLES", const_cast<SETTINGSINFO*>(&settingsInfo[3]), PreferenceArrayIn, PreferenceArrayOut, 0},
    {"COLORS", const_cast<SETTINGSINFO*>(&settingsInfo[4]), PreferenceArrayIn, PreferenceArrayOut, 0},
    {"RULES", const_cast<SETTINGSINFO*>(&settingsInfo[5]), PreferenceArrayIn, PreferenceArrayOut, 0},
    {"TEAMS", const_cast<SETTINGSINFO*>(&settingsInfo[6]), PreferenceArrayIn, PreferenceArrayOut, 0},
    {"MISC", const_cast<SETTINGSINFO*>(&settingsInfo[7]), PreferenceArrayIn, PreferenceArrayOut, 0},
    {"PLSTYLE", &PlayerStyles, PreferenceStylesIn, PreferenceStylesOut, 0},
    {"TMSTYLE", &TeamStyles, PreferenceStylesIn, PreferenceStylesOut, 0},
    {"GMSTYLE", &GameStyles, PreferenceStylesIn, PreferenceStylesOut, 0},
    {"BREAKERS", oldBreakers, IntegerArrayIn, IntegerArrayOut, sizeof oldBreakers},
    {"SHEETS", SingleSheets, IntegerArrayIn, IntegerArrayOut, sizeof SingleSheets},
    {"MSHEETS", MultiSheets, IntegerArrayIn, IntegerArrayOut, sizeof MultiSheets},
    {"BWEIGHTS", BoardWeights, WeightsArrayIn, WeightsArrayOut, sizeof BoardWeights},
    {"BYEMESSAGE", ByeMessage, PreferenceStringIn, PreferenceStringOut, sizeof ByeMessage},
    {"EFFORT", &PairingEffort, PreferenceLongIn, PreferenceLongOut, sizeof PairingEffort},
    {"USCF", RateSuppPrefix, PreferenceStringIn, PreferenceStringOut, sizeof RateSuppPrefix},
    {"PATH", DefaultPath, PreferenceStringIn, PreferenceStringOut, sizeof DefaultPath},
    {"FIDEPATH", FIDEPath, PreferenceStringIn, PreferenceStringOut, sizeof FIDEPath},
    {"RATELOWER", &RateLowerBound, PreferenceIntegerIn, PreferenceIntegerOut, sizeof RateLowerBound},
    {"RATESYSTEM", &RateSystem, PreferenceIntegerIn, PreferenceIntegerOut, sizeof RateSystem},
    {"EMAILHOST", EMailHost, PreferenceStringIn, PreferenceStringOut, sizeof EMailHost},
    {"EMAILLOGIN", EMailUserID, PreferenceStringIn, PreferenceStringOut, sizeof EMailUserID},
    {"EMAILPW", EMailPassword, PreferenceStringIn, PreferenceStringOut, sizeof EMailPassword},
    {"EMAILPORT", &EMailPort, PreferenceIntegerIn, PreferenceIntegerOut, sizeof EMailPort},
    {"NEWSWEB", NewsLocation, PreferenceStringIn, PreferenceStringOut, sizeof NewsLocation},
    {"USCFWEB", FederationWebLocation, PreferenceStringIn, PreferenceStringOut, sizeof FederationWebLocation},
    {"SUPPWEB", SupplementsLocation, PreferenceStringIn, PreferenceStringOut, sizeof SupplementsLocation},
    {"FREDHOST", FREDHost, PreferenceStringIn, PreferenceStringOut, sizeof FREDHost},
    {"FREDKEY", FREDKey, PreferenceStringIn, PreferenceStringOut, sizeof FREDKey},
    {"", nullptr, nullptr, nullptr, 0},
};

// USCF, PATH and FIDEPATH name the same variables as in ApplConfig, so whichever table is read
// last decides their values. PRINTERSIZE pairs a stricter reader with the common long writer,
// which does no range check of its own.
APPLCONFIGINFO EnvConfig[] = {
    {"AFFILIATE", lastAffiliate, PreferenceStringIn, PreferenceStringOut, sizeof lastAffiliate},
    {"CITY", lastCity, PreferenceStringIn, PreferenceStringOut, sizeof lastCity},
    {"STATE", lastState, PreferenceStringIn, PreferenceStringOut, sizeof lastState},
    {"ZIP", lastZip, PreferenceStringIn, PreferenceStringOut, sizeof lastZip},
    {"COUNTRY", lastCountry, PreferenceStringIn, PreferenceStringOut, sizeof lastCountry},
    {"TDID", lastTDID, PreferenceStringIn, PreferenceStringOut, sizeof lastTDID},
    {"REGISTRY", &UseRegistry, PreferenceIntegerIn, PreferenceIntegerOut, sizeof UseRegistry},
    {"DEFPREF", DefaultPrefFile, PreferenceStringIn, PreferenceStringOut, sizeof DefaultPrefFile},
    {"USCFFORM", &UseNewReport, PreferenceIntegerIn, PreferenceIntegerOut, sizeof UseNewReport},
    {"USCF", RateSuppPrefix, PreferenceStringIn, PreferenceStringOut, sizeof RateSuppPrefix},
    {"PATH", DefaultPath, PreferenceStringIn, PreferenceStringOut, sizeof DefaultPath},
    {"FIDEPATH", FIDEPath, PreferenceStringIn, PreferenceStringOut, sizeof FIDEPath},
    {"DATAFORMAT", &DataImportInitType, PreferenceIntegerIn, PreferenceIntegerOut, sizeof DataImportInitType},
    {"PRINTERFONT", PrinterFont, PreferenceStringIn, PreferenceStringOut, sizeof PrinterFont},
    {"PRINTERSIZE", &PrinterSize, PrinterSizeIn, PreferenceLongOut, sizeof PrinterSize},
    {"", nullptr, nullptr, nullptr, 0},
};

void SetPreferenceDefaults() {
    // Each word takes one character of SettingsDefaults, so the string must hold at least
    // SwitchSettingCount characters in the order of settingsInfo. The groups follow on without
    // gaps: the last starts at 46 and holds 6, ending at word 51.
    for (int i = 0; i < SwitchSettingCount; ++i)
        settings[i] = SettingsDefaults[i] == '1' ? TRUE : FALSE;
    const short breakers[5] = {1, 10, 2, 5, 3};
    const short sheets[5] = {1, 0, 0, -1, 0};
    std::memcpy(oldBreakers, breakers, sizeof oldBreakers);
    std::memcpy(SingleSheets, sheets, sizeof SingleSheets);
    std::memcpy(MultiSheets, sheets, sizeof MultiSheets);
    for (double& weight : BoardWeights)
        weight = 1.0;
    CopyBounded(ByeMessage, sizeof ByeMessage, "Please Wait");
    PairingEffort = 1;
    RateSuppPrefix[0] = DefaultPath[0] = FIDEPath[0] = 0;
    RateLowerBound = 100;
    RateSystem = 0;
    EMailHost[0] = EMailUserID[0] = EMailPassword[0] = 0;
    EMailPort = 25;
    NewsLocation[0] = FederationWebLocation[0] = SupplementsLocation[0] = FREDHost[0] = FREDKey[0] = 0;
    lastAffiliate[0] = lastCity[0] = lastState[0] = lastZip[0] = lastTDID[0] = 0;
    CopyBounded(lastCountry, sizeof lastCountry, "USA");
    UseRegistry = 0;
    DefaultPrefFile[0] = 0;
    UseNewReport = 1;
    DataImportInitType = 122;
    CopyBounded(PrinterFont, sizeof PrinterFont, "Helvetica");
    PrinterSize = 12;
}

// Digits are stored as they are met, so a short text changes the front of the group and still
// returns FALSE. For RULES, with 5 words from 35, "1,01" sets words 35 to 37 to on, off, on and
// leaves 38 and 39. Digits past the count are ignored.
LOGICAL PreferenceArrayIn(const char* text, void* info, size_t) {
    const auto* group = static_cast<const SETTINGSINFO*>(info);
    long filled = 0;
    for (const char* c = text; *c && filled < group->count; ++c) {
        if (*c != '0' && *c != '1') continue;
        settings[group->first + filled++] = *c == '1' ? TRUE : FALSE;
    }
    return filled == group->count ? TRUE : FALSE;
}

// Needs room for the group's count plus the terminating zero, 10 bytes for the largest group.
// PreferenceArrayIn restores the same words from the result.
LOGICAL PreferenceArrayOut(char* text, const void* info, size_t, long) {
    const auto* group = static_cast<const SETTINGSINFO*>(info);
    for (long i = 0; i < group->count; ++i)
        text[i] = settings[group->first + i] ? '1' : '0';
    text[group->count] = 0;
    return FALSE;
}

// The capacity is in bytes and becomes an element count: the 10 bytes of oldBreakers give 5. Text
// with fewer than two tokens zeroes the array; it does not bring back the defaults.
LOGICAL IntegerArrayIn(const char* text, void* values, size_t capacity) {
    return ReadArray<short>(text, static_cast<short*>(values), static_cast<long>(capacity / sizeof(short)), 0,
                            ReadShort);
}

// Here capacity measures the source array, not the buffer; text must have room for
// PreferenceTextSize characters. The default tie-breaks come out as "1 10 2 5 3 ", whose last
// blank Tokens skips on reading back.
LOGICAL IntegerArrayOut(char* text, const void* values, size_t capacity, long) {
    std::string line;
    char item[16];
    for (size_t i = 0; i < capacity / sizeof(short); ++i) {
        std::snprintf(item, sizeof item, "%hd ", static_cast<const short*>(values)[i]);
        line += item;
    }
    CopyBounded(text, PreferenceTextSize, line.c_str());
    return FALSE;
}

LOGICAL WeightsArrayIn(const char* text, void* weights, size_t capacity) {
    return ReadArray<double>(text, static_cast<double*>(weights),
                             static_cast<long>(capacity / sizeof(double)), 1.0, ReadDouble);
}

LOGICAL WeightsArrayOut(char* text, const void* weights, size_t capacity, long) {
    std::string line;
    char item[64];
    for (size_t i = 0; i < capacity / sizeof(double); ++i) {
        // Six decimals are written, so 1.0 becomes "1.000000" and a weight with finer digits comes
        // back rounded.
        std::snprintf(item, sizeof item, "%lf ", static_cast<const double*>(weights)[i]);
        line += item;
    }
    CopyBounded(text, PreferenceTextSize, line.c_str());
    return FALSE;
}

// PreferenceIntegerIn is given a local short and the result is widened; a short written straight
// into the long would set only part of its bytes. The target is untouched when reading fails.
LOGICAL PreferenceLongIn(const char* text, void* value, size_t) {
    short number = 0;
    if (!PreferenceIntegerIn(text, &number, sizeof number)) return FALSE;
    *static_cast<long*>(value) = number;
    return TRUE;
}

// Reads into a local first, so that 0, 256 or unreadable text returns FALSE and the old size stays
// in place.
LOGICAL PrinterSizeIn(const char* text, void* value, size_t capacity) {
    long size = 0;
    if (!PreferenceLongIn(text, &size, capacity) || size < 1 || size > PrinterSizeMax) return FALSE;
    *static_cast<long*>(value) = size;
    return TRUE;
}

// The value must fit 16 bits, as whatever PreferenceLongIn stores does; 40000 would be written as
// -25536.
LOGICAL PreferenceLongOut(char* text, const void* value, size_t, long line) {
    short number = static_cast<short>(*static_cast<const long*>(value));
    return PreferenceIntegerOut(text, &number, sizeof number, line);
}
