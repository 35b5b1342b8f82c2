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
#include <utility>

namespace {

// The base letter of each code point from U+00C0 on: "." for none, "*" for two letters.
constexpr uint32_t LatinFirst = 0xC0;
constexpr const char* LatinBases = "AAAAAA*CEEEEIIIIDNOOOOO.OUUUUY**AAAAAA*CEEEEIIIIDNOOOOO.OUUUUY*Y"
                                   "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII**JJKKKLLLLLLL"
                                   "LLLNNNNNNNNNOOOOOO**RRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS"
                                   "................................OO.............UU..............."
                                   ".............AAIIOOUUUUUUUUUU.AAAA....GGKKOOOO..J...GG..NNAA...."
                                   "AAAAEEEEIIIIOOOORRRRUUUUSSTT..HH......AAEEOOOOOOOOYY............"
                                   "................";
constexpr uint32_t AdditionalFirst = 0x1E00;
constexpr const char* AdditionalBases = "AABBBBBBCCDDDDDDDDDDEEEEEEEEEEFFGGHHHHHHHHHHIIIIKKKKKKLLLLLLLLMM"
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
char TableBase(const char* table, uint32_t first, uint32_t code) {
    if (code < first || code - first >= std::strlen(table)) return 0;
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
        size_t length = 1;
        uint32_t code = DecodeUtf8(at, std::strlen(reinterpret_cast<const char*>(at)), length);
        at += length;
        if (code < 0x80) return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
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

} // namespace

int NameOrderCompare(const char* a, const char* b) {
    Keys x(a), y(b);
    for (;;) {
        uint32_t p = x.Next(), q = y.Next();
        if (p != q) return p < q ? -1 : 1;
        if (p == 0) return CaseIgnoreCompare(a, b);
    }
}
