// Tests of fstrcmp: the edit count against a brute-force longest common subsequence,
// the similarity formula's cases, and a comparison long enough for the cost limit.
#include "base/FuzzyCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Longest common subsequence by dynamic programming over every prefix pair.
long LongestCommon(const std::string& a, const std::string& b) {
    std::vector<std::vector<long>> t(a.size() + 1, std::vector<long>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[a.size()][b.size()];
}

// The similarity for a given number of characters deleted and inserted.
double Similarity(double edits, double lengthA, double lengthB) {
    double e = edits / 2.0, l = (lengthA + lengthB) / 2.0;
    if (lengthA == 0.0 && lengthB == 0.0) return 1.0;
    if (lengthA == 0.0 || lengthB == 0.0) return 0.0;
    if (e == 0.0) return 1.0;
    return std::pow((l - e) / l, 0.15 * l);
}

std::string RandomString(std::mt19937& engine, int maxLength, char last) {
    std::uniform_int_distribution<int> length(0, maxLength), letter('a', last);
    std::string s(length(engine), ' ');
    for (char& c : s)
        c = static_cast<char>(letter(engine));
    return s;
}

} // namespace

TEST(FuzzyCompare, EditCountIsMinimalOnRandomShortStrings) {
    std::mt19937 engine(1114);
    for (int trial = 0; trial < 4000; ++trial) {
        // Small alphabets give many common subsequences to choose among.
        char last = trial % 2 ? 'c' : 'h';
        std::string a = RandomString(engine, 24, last), b = RandomString(engine, 24, last);
        double edits = double(a.size() + b.size()) - 2.0 * double(LongestCommon(a, b));
        EXPECT_DOUBLE_EQ(fstrcmp(a.c_str(), b.c_str()), Similarity(edits, double(a.size()), double(b.size())))
            << '"' << a << "\" \"" << b << '"';
    }
}

TEST(FuzzyCompare, EditCountIsMinimalAroundAMachineWordOfCharacters) {
    // Strings up to 64 bytes are counted one way and longer ones another: lengths on both
    // sides of 64, 64 itself, and bytes above 127 as UTF-8 names have them.
    struct Case {
        int shortest, longest;
        char first, last;
    };
    const Case cases[] = {
        {60, 68, 'a', 'c'}, {63, 65, 'a', 'h'}, {64, 64, 'a', 'b'}, {1, 70, '\x80', '\x84'}};
    std::mt19937 engine(64);
    for (const Case& c : cases) {
        std::uniform_int_distribution<int> length(c.shortest, c.longest);
        std::uniform_int_distribution<int> letter(static_cast<unsigned char>(c.first),
                                                  static_cast<unsigned char>(c.last));
        for (int trial = 0; trial < 300; ++trial) {
            std::string a(static_cast<size_t>(length(engine)), ' '),
                b(static_cast<size_t>(length(engine)), ' ');
            for (std::string* s : {&a, &b})
                for (char& ch : *s)
                    ch = static_cast<char>(letter(engine));
            double edits = double(a.size() + b.size()) - 2.0 * double(LongestCommon(a, b));
            EXPECT_EQ(fstrcmp(a.c_str(), b.c_str()), Similarity(edits, double(a.size()), double(b.size())))
                << a.size() << " and " << b.size() << " bytes";
        }
    }
}

TEST(FuzzyCompare, FormulaCases) {
    struct Case {
        const char *a, *b;
        double expected;
    } cases[] = {
        {"", "", 1.0},
        {"SMITH", "", 0.0},
        {"", "SMITH", 0.0},
        {"SMITH", "SMITH", 1.0},
        {"SMITH", "SMYTH", std::pow(0.8, 0.75)},
        {"SMITH", "smith", 0.0}, // bytes, case-sensitive: nothing in common
        {"JOHNSON", "JOHNSTON", std::pow((7.5 - 0.5) / 7.5, 0.15 * 7.5)},
        {"ABCDEF", "FEDCBA", std::pow((6.0 - 5.0) / 6.0, 0.9)},
    };
    for (auto& c : cases)
        EXPECT_NEAR(fstrcmp(c.a, c.b), c.expected, 1e-15) << c.a << " / " << c.b;
    EXPECT_NEAR(fstrcmp("SMITH", "SMYTH"), 0.846, 0.0005);
}

TEST(FuzzyCompare, LongerStringsWithSameShareScoreLower) {
    // One differing character in five, then the same share in twenty.
    double shortPair = fstrcmp("ABCDE", "ABCDX");
    double longPair = fstrcmp("ABCDEFGHIJKLMNOPQRST", "ABCDXFGHIXKLMNXPQRSX");
    EXPECT_GT(shortPair, longPair);
    EXPECT_GT(longPair, 0.0);
}

TEST(FuzzyCompare, CostLimitAppliesToLongComparisons) {
    // Two unrelated strings of 1500 characters need about a thousand edits, far past the
    // cost limit of 256: the search then settles for a script that is short but not
    // always the shortest. The count read back from the result is never below the
    // minimal one, and here it is above it.
    std::mt19937 engine(256);
    std::uniform_int_distribution<int> letter('a', 'd');
    std::string a(1500, ' '), b(1500, ' ');
    for (char& c : a)
        c = static_cast<char>(letter(engine));
    for (char& c : b)
        c = static_cast<char>(letter(engine));
    const double minimal = 3000.0 - 2.0 * double(LongestCommon(a, b));
    const double got = fstrcmp(a.c_str(), b.c_str());
    ASSERT_GT(got, 0.0);
    const double length = 1500.0;
    const double edits = 2.0 * length * (1.0 - std::pow(got, 1.0 / (0.15 * length)));
    EXPECT_GT(edits, minimal + 0.5);
    EXPECT_LT(edits, 3000.0);
    // Below the limit the same kind of strings give the exact count.
    std::string c = a.substr(0, 60), d = b.substr(0, 60);
    double shortEdits = 120.0 - 2.0 * double(LongestCommon(c, d));
    EXPECT_DOUBLE_EQ(fstrcmp(c.c_str(), d.c_str()), Similarity(shortEdits, 60.0, 60.0));
}
