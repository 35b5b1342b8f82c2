// Names compared by base letters. The letters of Latin-1, Latin Extended-A and -B and
// Latin Extended Additional (the Vietnamese letters) fold to their upper-case base
// letter, a few to two letters; every other character keeps its code point, so that
// other scripts sort after Z in code point order.
#include "model/NameOrder.h"

#include "model/PlayerSorters.h"
#include "base/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr size_t MaxUtf8Bytes = 4; // the longest encoding of a code point

// The base letter of each code point from U+00C0 on: "." for none, "*" for two letters.
constexpr uint32_t LatinFirst = 0xC0;
constexpr std::string_view LatinBases = "AAAAAA*CEEEEIIIIDNOOOOO.OUUUUY**AAAAAA*CEEEEIIIIDNOOOOO.OUUUUY*Y"
                                        "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII**JJKKKLLLLLLL"
                                        "LLLNNNNNNNNNOOOOOO**RRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS"
                                        "................................OO.............UU..............."
                                        ".............AAIIOOUUUUUUUUUU.AAAA....GGKKOOOO..J...GG..NNAA...."
                                        "AAAAEEEEIIIIOOOORRRRUUUUSSTT..HH......AAEEOOOOOOOOYY............"
                                        "................";
constexpr uint32_t AdditionalFirst = 0x1E00;
constexpr std::string_view AdditionalBases =
    "AABBBBBBCCDDDDDDDDDDEEEEEEEEEEFFGGHHHHHHHHHHIIIIKKKKKKLLLLLLLLMM"
    "MMMMNNNNNNNNOOOOOOOOPPPPRRRRRRRRSSSSSSSSSSTTTTTTTTUUUUUUUUUUVVVV"
    "WWWWWWWWWWXXXXYYZZZZZZHTWY....*.AAAAAAAAAAAAAAAAAAAAAAAAEEEEEEEE"
    "EEEEEEEEIIIIOOOOOOOOOOOOOOOOOOOOOOOOUUUUUUUUUUUUUUYYYYYYYY......";

struct TWOLETTERS {
    uint32_t code;
    char letters[3];
};
constexpr TWOLETTERS TwoLetters[] = {{0xC6, "AE"},  {0xDE, "TH"},  {0xDF, "SS"},  {0xE6, "AE"},
                                     {0xFE, "TH"},  {0x132, "IJ"}, {0x133, "IJ"}, {0x152, "OE"},
                                     {0x153, "OE"}, {0x1E9E, "SS"}};

// The base letter of a code point from a table, 0 when it has none ("." or outside).
char TableBase(std::string_view table, uint32_t first, uint32_t code) {
    if (code < first || code - first >= table.size()) return 0;
    char base = table[code - first];
    return base == '.' ? 0 : base;
}

// The sort keys of a name one by one: an upper-case base letter, or a code point.
class Keys {
  public:
    explicit Keys(const char* name) : at(reinterpret_cast<const unsigned char*>(name)) {}
    // The next key, 0 at the end.
    uint32_t Next() {
        if (pending) return std::exchange(pending, 0u);
        if (!*at) return 0;
        // Names are compared many times in a sort: a letter is decoded from the few bytes
        // it can span, not from the rest of the name.
        if (*at < 0x80) {
            uint32_t code = *at++;
            return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
        }
        size_t length = 1;
        uint32_t code = DecodeUtf8(at, strnlen(reinterpret_cast<const char*>(at), MaxUtf8Bytes), length);
        at += length;
        char base = TableBase(LatinBases, LatinFirst, code);
        if (!base) base = TableBase(AdditionalBases, AdditionalFirst, code);
        if (base != '*') return base ? static_cast<uint32_t>(base) : code;
        for (const TWOLETTERS& two : TwoLetters)
            if (two.code == code) {
                pending = static_cast<uint32_t>(two.letters[1]);
                return static_cast<uint32_t>(two.letters[0]);
            }
        return code;
    }

  private:
    const unsigned char* at;
    uint32_t pending = 0;
};

bool Continues(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the keys of two names may first differ: the start of the character holding their
// first different byte. Equal bytes before it give equal keys, since every byte that does
// not continue a character starts one.
size_t CommonStart(const char* a, const char* b) {
    size_t at = 0;
    while (a[at] && a[at] == b[at])
        ++at;
    while (at > 0 && (Continues(a[at]) || Continues(b[at])))
        --at;
    return at;
}

} // namespace

int NameOrderCompare(const char* a, const char* b) {
    size_t start = CommonStart(a, b);
    Keys x(a + start), y(b + start);
    for (;;) {
        uint32_t p = x.Next(), q = y.Next();
        if (p != q) return p < q ? -1 : 1;
        if (p == 0) return CaseIgnoreCompare(a, b);
    }
}

NAMEPREFIX NameOrderPrefix(const char* name) {
    constexpr size_t Bytes = 16;
    constexpr uint32_t Escape = 0xFF; // no key is 0xFF: the code point folds to Y
    unsigned char packed[Bytes] = {};
    size_t used = 0;
    auto put = [&](uint32_t byte) {
        if (used < Bytes) packed[used++] = static_cast<unsigned char>(byte);
    };
    Keys keys(name);
    for (uint32_t key = keys.Next(); key != 0 && used < Bytes; key = keys.Next()) {
        if (key < Escape) {
            put(key);
            continue;
        }
        // A key beyond one byte, another script's code point: the escape, then its three
        // bytes, highest first, so that it sorts after every letter and among its kind.
        put(Escape);
        put(key >> 16 & 0xFF);
        put(key >> 8 & 0xFF);
        put(key & 0xFF);
    }
    NAMEPREFIX prefix{};
    for (size_t i = 0; i < Bytes / 2; ++i) {
        prefix.high = prefix.high << 8 | packed[i];
        prefix.low = prefix.low << 8 | packed[Bytes / 2 + i];
    }
    return prefix;
}
