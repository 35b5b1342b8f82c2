// Number formats read into their sections, and numbers written as a sheet shows them.
#include "interchange/NumberShapes.h"

#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// A format code as read: its sections, each its digit places, decimal point and texts in
// order.
struct NUMBERFORMATCODE {
    struct PART {
        char kind;        // '0', '#' or '?' a digit place, '.' the point, 0 a text
        std::string text; // of a text
    };
    struct SECTION {
        std::vector<PART> parts;
        bool grouped = false; // thousands separated by commas
        int decimals = 0;     // digit places after the point
    };
    // Positive numbers (and all, when alone), negative ones, zero.
    std::vector<SECTION> sections;
};

namespace {

using PART = NUMBERFORMATCODE::PART;
using SECTION = NUMBERFORMATCODE::SECTION;

// Enough for every whole number a double holds, written out.
constexpr size_t WholeDigitsRoom = 330;
constexpr int GeneralPrecision = 15;
// A sheet keeps 15 significant digits of a number before it rounds it to a format's
// decimals: 1.005, whose double lies just below it, still shows 1.01.
constexpr int SheetPrecision = 15;
constexpr size_t MostSections = 3;
// A sheet's longest format code; a longer one is no format a sheet made.
constexpr size_t LongestCode = 255;
// ASCII characters a format shows as they stand, without quotes.
constexpr std::string_view ShownAsTheyStand = "$-+():!^&'~{}<>= ";
constexpr const char* Colours[] = {"black", "blue", "cyan", "green", "magenta", "red", "white", "yellow"};

// The bytes of the UTF-8 character that begins text, within it (1 for a stray byte).
size_t CharacterLength(std::string_view text) {
    size_t length = 1;
    DecodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), length);
    return length;
}

bool IsDigitPlace(char c) {
    return c == '0' || c == '#' || c == '?';
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A colour ("[Red]", "[Color10]"), which a text does not show.
bool IsColour(std::string_view name) {
    for (const char* colour : Colours)
        if (SameLetters(name, colour)) return true;
    if (name.size() < 5 || !SameLetters(name.substr(0, 5), "color")) return false;
    std::string_view number = name.substr(5);
    while (!number.empty() && number.front() == ' ')
        number.remove_prefix(1);
    return !number.empty() && std::all_of(number.begin(), number.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Where the element at code's start ends: a quoted text, an escaped character, a
// bracketed tag, a blank or fill of one character, or one character. 0 when it is
// unfinished.
size_t ElementLength(std::string_view code) {
    switch (code[0]) {
    case '"': {
        size_t end = code.find('"', 1);
        return end == std::string_view::npos ? 0 : end + 1;
    }
    case '[': {
        size_t end = code.find(']', 1);
        return end == std::string_view::npos ? 0 : end + 1;
    }
    case '\\':
    case '_':
    case '*':
        return code.size() < 2 ? 0 : 1 + CharacterLength(code.substr(1));
    default:
        return CharacterLength(code);
    }
}

// The sections of a code, split at the semicolons outside its texts and tags; none when
// an element is unfinished.
std::vector<std::string_view> SectionsOf(std::string_view code) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t at = 0; at < code.size();) {
        size_t length = ElementLength(code.substr(at));
        if (length == 0) return {};
        if (code[at] == ';') {
            sections.push_back(code.substr(start, at - start));
            start = at + 1;
        }
        at += length;
    }
    sections.push_back(code.substr(start));
    return sections;
}

bool HoldsTextPlace(std::string_view section) {
    for (size_t at = 0, length = 0; at < section.size(); at += length) {
        if (section[at] == '@') return true;
        if ((length = ElementLength(section.substr(at))) == 0) return false;
    }
    return false;
}

void AddText(SECTION& section, std::string_view text) {
    if (text.empty()) return;
    if (section.parts.empty() || section.parts.back().kind != 0) section.parts.push_back(PART{0, {}});
    section.parts.back().text.append(text);
}

// The text a bracketed tag shows: a currency symbol ("[$€-407]" shows €), nothing for a
// locale or a colour. FALSE for any other tag (a condition, elapsed time).
bool TagText(std::string_view tag, std::string_view& text) {
    text = {};
    if (!tag.empty() && tag[0] == '$') {
        text = tag.substr(1, tag.find('-') == std::string_view::npos ? std::string_view::npos
                                                                     : tag.find('-') - 1);
        return true;
    }
    return IsColour(tag);
}

// Reads one section; FALSE when it shows the number in a way not read here.
bool ReadSection(std::string_view code, SECTION& section) {
    bool point = false, integerPlace = false, commaPending = false;
    for (size_t at = 0; at < code.size();) {
        size_t length = ElementLength(code.substr(at));
        std::string_view element = code.substr(at, length);
        at += length;
        char c = element[0];
        if (IsDigitPlace(c)) {
            section.parts.push_back(PART{c, {}});
            if (point) {
                ++section.decimals;
            } else {
                section.grouped = section.grouped || commaPending;
                commaPending = false;
                integerPlace = true;
            }
            continue;
        }
        switch (c) {
        case '.':
            // A comma just before the point divides by a thousand.
            if (point || commaPending) return false;
            point = true;
            section.parts.push_back(PART{'.', {}});
            break;
        case ',':
            // Between digit places it separates thousands; after the last one it divides
            // by a thousand, which the general way shows instead.
            if (point || !integerPlace) return false;
            commaPending = true;
            break;
        case '"':
            AddText(section, element.substr(1, element.size() - 2));
            break;
        case '\\':
            AddText(section, element.substr(1));
            break;
        case '_':
            AddText(section, " ");
            break;
        case '*':
            break; // a fill, which a text has no room for
        case '[': {
            std::string_view text;
            if (!TagText(element.substr(1, element.size() - 2), text)) return false;
            AddText(section, text);
            break;
        }
        default:
            if (static_cast<unsigned char>(c) >= 0x80 || ShownAsTheyStand.find(c) != std::string_view::npos) {
                AddText(section, element);
                break;
            }
            // A percentage, an exponent, a fraction, a date or time, General, a text.
            return false;
        }
    }
    return !commaPending;
}

// A number's digits as a format shows them: those before the point without leading
// zeros (none for a number below 1), and those after it.
struct DIGITS {
    std::string whole;
    std::string fraction;
};

void DropLeadingZeros(std::string& digits) {
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// One added to the last of a run of digits, carried to the left; FALSE when it carries
// out of the run.
bool Increment(std::string& digits) {
    for (size_t n = digits.size(); n-- > 0;) {
        if (digits[n] != '9') {
            ++digits[n];
            return true;
        }
        digits[n] = '0';
    }
    return false;
}

// The digits of a positive number that is no whole number, rounded as a sheet rounds
// them: to 15 significant digits, then half away from zero to places decimals; with no
// places, all the decimals left.
DIGITS SheetDigits(double value, int places) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", SheetPrecision - 1, value);
    std::string mantissa = std::string(1, text[0]) + std::string(text + 2, SheetPrecision - 1);
    long exponent = std::strtol(std::strchr(text, 'e') + 1, nullptr, 10);
    DIGITS digits;
    if (exponent < 0) {
        digits.fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    } else {
        auto whole = std::min(static_cast<size_t>(exponent) + 1, mantissa.size());
        digits.whole =
            mantissa.substr(0, whole) + std::string(static_cast<size_t>(exponent) + 1 - whole, '0');
        digits.fraction = mantissa.substr(whole);
    }
    digits.fraction.erase(digits.fraction.find_last_not_of('0') + 1);
    if (places > 0 && digits.fraction.size() > static_cast<size_t>(places)) {
        bool up = digits.fraction[static_cast<size_t>(places)] >= '5';
        digits.fraction.resize(static_cast<size_t>(places));
        if (up && !Increment(digits.fraction) && !Increment(digits.whole)) digits.whole.insert(0, "1");
    }
    if (places > 0) digits.fraction.resize(static_cast<size_t>(places), '0');
    DropLeadingZeros(digits.whole);
    return digits;
}

DIGITS DigitsOf(double value, int places) {
    if (value != std::trunc(value)) return SheetDigits(value, places);
    char text[WholeDigitsRoom];
    std::snprintf(text, sizeof text, "%.0f", value);
    DIGITS digits{text, std::string(static_cast<size_t>(places), '0')};
    DropLeadingZeros(digits.whole);
    return digits;
}

// The digits laid into a section's places. Digit places take the digits from the
// right; the leftmost takes all those left over. A "0" with no digit left shows a zero, a
// "?" a blank, a "#" nothing. After the point, trailing zeros in "#" places go and in "?"
// places become blanks; the point goes with all its places. The decimals of a fraction
// in a section of none follow the last digit place.
std::string Arranged(const SECTION& section, const DIGITS& digits) {
    const std::vector<PART>& parts = section.parts;
    size_t point = parts.size(), first = parts.size(), last = parts.size();
    for (size_t i = 0; i < parts.size() && point == parts.size(); ++i) {
        if (parts[i].kind == '.') point = i;
        if (!IsDigitPlace(parts[i].kind)) continue;
        if (first == parts.size()) first = i;
        last = i;
    }
    bool hasPoint = point < parts.size();
    bool ownDecimals = section.decimals == 0 && !digits.fraction.empty();

    // Before the point, built from the right and turned round at the end.
    std::string reversed;
    size_t left = digits.whole.size();
    int placed = 0;
    auto put = [&](char digit) {
        if (section.grouped && placed > 0 && placed % 3 == 0) reversed += ',';
        reversed += digit;
        ++placed;
    };
    if (first == parts.size() && hasPoint)
        while (left > 0)
            put(digits.whole[--left]);
    for (size_t i = std::min(point, parts.size()); i-- > 0;) {
        const PART& part = parts[i];
        if (part.kind == 0) {
            reversed.append(part.text.rbegin(), part.text.rend());
            continue;
        }
        if (i == last && ownDecimals && !hasPoint) {
            reversed.append(digits.fraction.rbegin(), digits.fraction.rend());
            reversed += '.';
        }
        if (left > 0)
            put(digits.whole[--left]);
        else if (part.kind == '0')
            put('0');
        else if (part.kind == '?')
            reversed += ' ';
        if (i == first)
            while (left > 0)
                put(digits.whole[--left]);
    }
    std::string shown(reversed.rbegin(), reversed.rend());
    if (!hasPoint) return shown;

    // From the point on: per decimal place its digit, a blank or nothing (0).
    std::vector<char> places;
    for (size_t i = point + 1; i < parts.size(); ++i)
        if (IsDigitPlace(parts[i].kind)) places.push_back(parts[i].kind);
    std::vector<char> decimalShown;
    if (!ownDecimals) decimalShown.assign(digits.fraction.begin(), digits.fraction.end());
    for (size_t n = decimalShown.size(); n-- > 0 && places[n] != '0' && decimalShown[n] == '0';)
        decimalShown[n] = places[n] == '?' ? ' ' : 0;
    if (ownDecimals || std::any_of(decimalShown.begin(), decimalShown.end(), [](char c) { return c != 0; }))
        shown += '.';
    if (ownDecimals) shown += digits.fraction;
    size_t n = 0;
    for (size_t i = point + 1; i < parts.size(); ++i) {
        if (parts[i].kind == 0) {
            shown += parts[i].text;
        } else if (n < decimalShown.size()) {
            if (decimalShown[n]) shown += decimalShown[n];
            ++n;
        }
    }
    return shown;
}

bool Zero(const DIGITS& digits) {
    return digits.whole.empty() && digits.fraction.find_first_not_of('0') == std::string::npos;
}

// The number the general way: a whole number with all its digits, else at most 15
// significant digits.
std::string General(double value) {
    char text[WholeDigitsRoom];
    if (value == std::trunc(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.*g", GeneralPrecision, value);
    return text;
}

std::string Shaped(double value, const NUMBERFORMATCODE& code) {
    const std::vector<SECTION>& sections = code.sections;
    // Alone, a section shows negative numbers after a minus; the others show their
    // numbers without one, the section's own texts giving the sign.
    const SECTION* section = &sections[0];
    bool minus = value < 0 && sections.size() == 1;
    if (value < 0 && sections.size() > 1)
        section = &sections[1];
    else if (value == 0 && sections.size() > 2)
        section = &sections[2];
    DIGITS digits = DigitsOf(std::fabs(value), section->decimals);
    std::string shown = Arranged(*section, digits);
    // A number that rounds to zero shows no minus.
    return minus && !Zero(digits) ? "-" + shown : shown;
}

} // namespace

NUMBERSHAPE NumberShapeOf(const char* code) {
    if (!code || std::strlen(code) > LongestCode) return NUMBERSHAPE{};
    std::vector<std::string_view> texts = SectionsOf(code);
    // A fourth section, or a last one with a text place, is that of text cells.
    if (texts.size() > MostSections || (texts.size() > 1 && HoldsTextPlace(texts.back()))) texts.pop_back();
    if (texts.empty() || texts.size() > MostSections) return NUMBERSHAPE{};
    auto read = std::make_shared<NUMBERFORMATCODE>();
    for (std::string_view text : texts) {
        read->sections.emplace_back();
        if (!ReadSection(text, read->sections.back())) return NUMBERSHAPE{};
    }
    // "General" and the empty code are no sections of digits.
    if (texts.size() == 1 && texts[0].empty()) return NUMBERSHAPE{};
    return NUMBERSHAPE{std::move(read)};
}

bool ShownNumber(double value, const NUMBERSHAPE& shape, char* out, size_t size) {
    if (!std::isfinite(value)) return false;
    if (value == 0) value = 0; // no "-0"
    std::string shown = shape.code ? Shaped(value, *shape.code) : General(value);
    // A number too long for the text is shown with an exponent.
    if (shown.size() >= size) {
        char text[WholeDigitsRoom];
        std::snprintf(text, sizeof text, "%.*g", GeneralPrecision, value);
        shown = text;
    }
    if (shown.size() >= size) return false;
    CopyBounded(out, size, shown.c_str());
    return true;
}
