// Column layouts and the style stores. Style lines come from preference files and the
// system store, so a line is trusted only after it is bounded: at most the kind's number
// of columns, each field id known to the kind and listed once, settings words within the
// kind's codes (others read as 0).
#include "windows/ColumnLayouts.h"

#include "shell/EApplication.h"
#include "shell/EPrefers.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps the named column layouts of three window kinds and converts them to and from preference
// lines. A line read in goes through the tokenizer and BoundedLayout before it joins its store,
// and a style named Default is also copied over the standard layout of its kind. The stores hold
// vectors of just the words in use, while callers pass fixed buffers of LayoutWords;
// CopyStyleLayout goes from the first form to the second. The tokenizer keeps its place in
// parseAt, so only one line can be parsed at a time.
WindowStyleStruct PlayerStyles{PlayerStyleType, {}};
WindowStyleStruct TeamStyles{TeamStyleType, {}};
WindowStyleStruct GameStyles{GameStyleType, {}};

long PLStandardLayout[LayoutWords] = {8, 0, 1, 2, 3, 4, 6, 11, -1, 0, 0, 0};
long TLStandardLayout[LayoutWords] = {0, 1, 2, -1, 0, 0, 0};
long GLStandardLayout[LayoutWords] = {0, 1, 2, 3, 4, 5, -1, 0, 0, 0};
// No STYLETYPES value leads to this layout, so a style named Default never changes it.
long MLStandardLayout[LayoutWords] = {0, 1, 2, 3, 4, 5, 6, 7, -1, 0, 0, 0};

namespace {

// What a kind's layouts may hold: field ids 0 to lastField, and the largest code of
// each settings word (-1: any count of at least 0).
struct KINDLIMITS {
    long lastField;
    long maxFields;
    long lastSetting[3];
};

// A player list knows 39 ids but holds at most 36 columns, so there the column limit can cut a
// line short; for teams the 12 ids run out first.
KINDLIMITS Limits(STYLETYPES kind) {
    switch (kind) {
    case PlayerStyleType:
        return {38, LayoutFields, {17, 6, 17}};
    case TeamStyleType:
        return {11, LayoutFields, {6, 3, 6}};
    default:
        return {25, GameLayoutFields, {2, -1, 1}};
    }
}

long* StandardLayout(STYLETYPES kind) {
    switch (kind) {
    case PlayerStyleType:
        return PLStandardLayout;
    case TeamStyleType:
        return TLStandardLayout;
    default:
        return GLStandardLayout;
    }
}

// The words of a line made safe for the kind.
std::vector<long> BoundedLayout(STYLETYPES kind, const std::vector<long>& words) {
    KINDLIMITS limits = Limits(kind);
    std::vector<long> layout;
    size_t i = 0;
    for (; i < words.size() && words[i] != -1; ++i) {
        long id = words[i];
        if (id < 0 || id > limits.lastField || static_cast<long>(layout.size()) >= limits.maxFields) continue;
        if (std::find(layout.begin(), layout.end(), id) == layout.end()) layout.push_back(id);
    }
    layout.push_back(-1);
    for (int k = 0; k < 3; ++k) {
        long word = i + 1 + k < words.size() ? words[i + 1 + k] : 0;
        long last = limits.lastSetting[k];
        // An open-ended count is still held to SHRT_MAX.
        bool known = last < 0 ? word >= 0 && word <= SHRT_MAX : word >= 0 && word <= last;
        layout.push_back(known ? word : 0);
    }
    return layout;
}

// Points into the text given to PrefsParseInit, which must stay alive until the last token is
// read.
const char* parseAt = "";

} // namespace

void WindowStylesProcessInit() {
    for (WindowStyleStruct* store : {&PlayerStyles, &TeamStyles, &GameStyles})
        store->styles.clear();
}

void PrefsParseInit(const char* text) {
    parseAt = text ? text : "";
}

// A quoted string without its closing quote runs to the end of the line. The number is set only
// when the answer is 1.
int PrefsParseNext(char* string, size_t size, long* number) {
    while (*parseAt == ' ' || *parseAt == '\t')
        ++parseAt;
    if (!*parseAt) return 0;
    if (*parseAt == '"') {
        const char* start = ++parseAt;
        while (*parseAt && *parseAt != '"')
            ++parseAt;
        std::string text(start, static_cast<size_t>(parseAt - start));
        if (*parseAt == '"') ++parseAt;
        if (string && size) CopyBounded(string, size, text.c_str());
        return -1;
    }
    const char* start = parseAt;
    while (*parseAt && *parseAt != ' ' && *parseAt != '\t')
        ++parseAt;
    std::string token(start, static_cast<size_t>(parseAt - start));
    // strtol sets errno only on failure, so an old ERANGE would otherwise turn a good number into
    // 0.
    errno = 0;
    long value = std::strtol(token.c_str(), nullptr, 10);
    *number = errno == ERANGE ? 0 : value;
    return 1;
}

LOGICAL PreferenceStylesIn(const char* value, void* target, size_t) {
    auto* store = static_cast<WindowStyleStruct*>(target);
    char name[PreferenceTextSize];
    long number = 0;
    PrefsParseInit(value);
    if (PrefsParseNext(name, sizeof name, &number) != -1) return FALSE;
    std::vector<long> words;
    // A second string ends the line like its end does; a line of endless numbers is
    // read only as far as a layout can use.
    while (PrefsParseNext(nullptr, 0, &number) == 1 && words.size() < 4 * LayoutWords)
        words.push_back(number);
    // Appends even when the name is already stored: LocateTypeStyle then finds the earlier entry,
    // while the standard layout follows the last Default read.
    store->styles.push_back({name, BoundedLayout(store->kind, words)});
    ResetDefaultStyle(*store, store->styles.size() - 1);
    return TRUE;
}

// Line numbers start at 0, and TRUE means another line follows; the last style is therefore
// written with FALSE. The value needs room for PreferenceTextSize bytes.
LOGICAL PreferenceStylesOut(char* value, const void* target, size_t, long line) {
    const auto* store = static_cast<const WindowStyleStruct*>(target);
    value[0] = 0;
    if (line < 0 || static_cast<size_t>(line) >= store->styles.size()) return FALSE;
    const WindowStyleStruct::STYLE& style = store->styles[static_cast<size_t>(line)];
    long layout[LayoutWords];
    CopyStyleLayout(style.layout, layout);
    std::string text = "\"" + style.name + "\"";
    long n = StyleFieldsCount(layout);
    for (long i = 0; i < n + 4; ++i)
        text += " " + std::to_string(layout[i]);
    CopyBounded(value, PreferenceTextSize, text.c_str());
    return static_cast<size_t>(line) + 1 < store->styles.size() ? TRUE : FALSE;
}

// Stops at LayoutFields even without a -1, so the -1 and three settings after the fields still
// fit: 36 + 4 = 40 words.
long StyleFieldsCount(const long* layout) {
    long n = 0;
    while (n < LayoutFields && layout[n] != -1)
        ++n;
    return n;
}

long CleanLayout(const long* given, long fieldCount, long most, long* layout) {
    // A layout from a style line is bounded like any other.
    std::vector<long> words;
    long n = StyleFieldsCount(given);
    for (long i = 0; i < n; ++i)
        if (given[i] >= 0 && given[i] < fieldCount &&
            std::find(words.begin(), words.end(), given[i]) == words.end())
            words.push_back(given[i]);
    // Clears the buffer before the settings are read from given, so the two must not overlap.
    std::fill(layout, layout + LayoutWords, 0);
    long fields = std::min(static_cast<long>(words.size()), most);
    std::copy(words.begin(), words.begin() + fields, layout);
    layout[fields] = -1;
    for (long k = 0; k < 3; ++k)
        layout[fields + 1 + k] = given[n + 1 + k];
    return fields;
}

void MakeStandardLayout(const long* given, long* standard, long notice) {
    // The temporary vector is filled before standard is cleared, so given may be the standard
    // layout itself.
    CopyStyleLayout(std::vector<long>(given, given + StyleFieldsCount(given) + 4), standard);
    if (theAppl) theAppl->SendSpecialMessage(notice, nullptr);
}

void CopyStyleLayout(const std::vector<long>& stored, long* layout) {
    std::fill(layout, layout + LayoutWords, 0);
    size_t n = 0;
    while (n < stored.size() && n < LayoutFields && stored[n] != -1) {
        layout[n] = stored[n];
        ++n;
    }
    layout[n] = -1;
    for (size_t k = 0; k < 3; ++k)
        layout[n + 1 + k] = n + 1 + k < stored.size() ? stored[n + 1 + k] : 0;
}

// Copies from the style into the standard layout, and sends no notice, unlike MakeStandardLayout.
void ResetDefaultStyle(WindowStyleStruct& store, size_t entry) {
    if (entry >= store.styles.size() || store.styles[entry].name != "Default") return;
    long* standard = StandardLayout(store.kind);
    CopyStyleLayout(store.styles[entry].layout, standard);
}

LOGICAL LocateTypeStyle(STYLETYPES kind, const char* name, long* layout) {
    WindowStyleStruct& store = kind == PlayerStyleType ? PlayerStyles
                               : kind == TeamStyleType ? TeamStyles
                                                       : GameStyles;
    for (const WindowStyleStruct::STYLE& style : store.styles) {
        if (style.name != name) continue;
        CopyStyleLayout(style.layout, layout);
        return TRUE;
    }
    return FALSE;
}

void AlterSortType(long* layout, long sort) {
    // The sort word follows the -1: with two fields it is word 3.
    layout[StyleFieldsCount(layout) + 1] = sort;
}

// Stores the words unchecked, and a replaced style keeps its position in the store. The layout
// must be readable for three words past its -1.
void DefineStyle(WindowStyleStruct& store, const char* name, const long* layout) {
    long n = StyleFieldsCount(layout);
    std::vector<long> words(layout, layout + n + 4);
    auto existing = std::find_if(store.styles.begin(), store.styles.end(),
                                 [&](const WindowStyleStruct::STYLE& style) { return style.name == name; });
    size_t entry;
    if (existing != store.styles.end()) {
        existing->layout = words;
        entry = static_cast<size_t>(existing - store.styles.begin());
    } else {
        store.styles.push_back({name, words});
        entry = store.styles.size() - 1;
    }
    ResetDefaultStyle(store, entry);
}
