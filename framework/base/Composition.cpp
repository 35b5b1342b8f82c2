// The canonical compositions of the Latin letters of Latin-1 and Latin Extended-A,
// one row per combining accent.
#include "base/Composition.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The letters an accent composes with and, in the same order, the letters they become
// (two UTF-8 bytes each).
struct COMPOSITION {
    uint32_t accent;
    const char* letters;
    const char* composed;
};

constexpr COMPOSITION Compositions[] = {
    {0x0300, "AEIOUaeiou", "ÀÈÌÒÙàèìòù"},                             // grave
    {0x0301, "ACEILNORSUYZaceilnorsuyz", "ÁĆÉÍĹŃÓŔŚÚÝŹáćéíĺńóŕśúýź"}, // acute
    {0x0302, "ACEGHIJOSUWYaceghijosuwy", "ÂĈÊĜĤÎĴÔŜÛŴŶâĉêĝĥîĵôŝûŵŷ"}, // circumflex
    {0x0303, "AINOUainou", "ÃĨÑÕŨãĩñõũ"},                             // tilde
    {0x0304, "AEIOUaeiou", "ĀĒĪŌŪāēīōū"},                             // macron
    {0x0306, "AEGIOUaegiou", "ĂĔĞĬŎŬăĕğĭŏŭ"},                         // breve
    {0x0307, "CEGIZcegz", "ĊĖĠİŻċėġż"},                               // dot above
    {0x0308, "AEIOUYaeiouy", "ÄËÏÖÜŸäëïöüÿ"},                         // diaeresis
    {0x030A, "AUau", "ÅŮåů"},                                         // ring above
    {0x030B, "OUou", "ŐŰőű"},                                         // double acute
    {0x030C, "CDELNRSTZcdelnrstz", "ČĎĚĽŇŘŠŤŽčďěľňřšťž"},             // caron
    {0x0327, "CGKLNRSTcgklnrst", "ÇĢĶĻŅŖŞŢçģķļņŗşţ"},                 // cedilla
    {0x0328, "AEIUaeiu", "ĄĘĮŲąęįų"},                                 // ogonek
};

// Every composed letter is two bytes.
constexpr bool RowsAlign() {
    for (const COMPOSITION& row : Compositions)
        if (std::char_traits<char>::length(row.composed) != 2 * std::char_traits<char>::length(row.letters))
            return false;
    return true;
}
static_assert(RowsAlign());

// The accents above are U+0300 to U+033F: two UTF-8 bytes, the first 0xCC.
constexpr unsigned char AccentLead = 0xCC;

// The composed letter of letter and accent (two bytes), or nullptr when there is none.
const char* ComposedLetter(char letter, uint32_t accent) {
    for (const COMPOSITION& row : Compositions) {
        if (row.accent != accent) continue;
        const char* at = std::strchr(row.letters, letter);
        return at ? row.composed + 2 * (at - row.letters) : nullptr;
    }
    return nullptr;
}

} // namespace

std::string ComposedLatin(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (letter && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == AccentLead &&
            (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
            uint32_t accent = 0x0300 + (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            if (const char* composed = ComposedLetter(c, accent)) {
                out.append(composed, 2);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}
