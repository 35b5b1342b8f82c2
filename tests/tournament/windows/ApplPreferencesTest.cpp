// The application's preference values: their converters' fill rules, the defaults, and
// the column-layout style lines with their bounds.
#include "windows/ApplPreferences.h"
#include "windows/ColumnLayouts.h"
#include "model/Settings.h"
#include "pairing/PairingEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the preferences' text converters against the process-wide values they fill, such as
// oldBreakers and BoardWeights, and the style line readers and writers against the stores
// PlayerStyles, GameStyles and TeamStyles. Tests feed a text in and compare the global, or a
// layout looked up by name, with the expected words; others write a value out and read it back.
// Because those globals outlive a test, the fixture resets them before and after each one, and
// loops over cases reset them again where a leftover would show.
std::vector<short> Shorts(const short* values, size_t n) {
    return std::vector<short>(values, values + n);
}

// A layout is its column ids, a -1, then three settings, so four words follow the counted columns.
// For 8 0 -1 1 0 0 the count is 2 and six words are copied; the unused tail of the array stays out
// of the comparison.
std::vector<long> Layout(const long* layout) {
    long n = StyleFieldsCount(layout);
    return std::vector<long>(layout, layout + n + 4);
}

class ApplPreferences : public testing::Test {
  protected:
    // The preference values and the style stores are separate globals with separate resets, so
    // both calls are needed.
    void SetUp() override {
        SetPreferenceDefaults();
        WindowStylesProcessInit();
    }
    // Resetting afterwards too keeps changed values from reaching other tests in the same process.
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(ApplPreferences, DefaultsAreTheBuiltInOnes) {
    EXPECT_EQ(Shorts(oldBreakers, 5), (std::vector<short>{1, 10, 2, 5, 3}));
    EXPECT_EQ(Shorts(SingleSheets, 5), (std::vector<short>{1, 0, 0, -1, 0}));
    for (double weight : BoardWeights)
        EXPECT_EQ(weight, 1.0);
    EXPECT_STREQ(ByeMessage, "Please Wait");
    EXPECT_EQ(PairingEffort, 1);
    EXPECT_EQ(RateLowerBound, 100);
    EXPECT_EQ(EMailPort, 25);
    EXPECT_STREQ(lastCountry, "USA");
    EXPECT_EQ(UseNewReport, 1);
    EXPECT_EQ(DataImportInitType, 122);
    char text[PreferenceTextSize];
    std::vector<std::string> groups;
    // A group comes out as one digit per switch, so the strings below pin both the number of
    // switches and their defaults.
    for (const SETTINGSINFO& group : settingsInfo) {
        PreferenceArrayOut(text, &group, 0, 0);
        groups.push_back(text);
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"110110100", "0111011", "0011100", "01101", "1011001",
                                                "01000", "000000", "000001"}));
}

// The printer size read back from the store or a file is a size a font can have; any
// other text leaves the size as it was.
TEST_F(ApplPreferences, ThePrinterSizeReadsOnlyASizeAFontCanHave) {
    EXPECT_STREQ(PrinterFont, "Helvetica");
    EXPECT_EQ(PrinterSize, 12);
    struct Case {
        const char* text;
        bool read;
        long size;
    } cases[] = {{"14", true, 14},  {"1", true, 1},     {"255", true, 255},   {"0", false, 12},
                 {"-3", false, 12}, {"256", false, 12}, {"32767", false, 12}, {"ten", false, 12}};
    for (const Case& c : cases) {
        // Set again for each case, so a refused text must show an untouched 12. The range is tried
        // at both ends: 1 and 255 are taken, 0 and 256 are not.
        long size = 12;
        EXPECT_EQ(PrinterSizeIn(c.text, &size, sizeof size) != FALSE, c.read) << c.text;
        EXPECT_EQ(size, c.size) << c.text;
    }
}

TEST_F(ApplPreferences, ArrayReadersFollowTheirFillRules) {
    struct Case {
        const char* text;
        std::vector<short> breakers;
    } cases[] = {
        {"4 5", {4, 5, 5, 5, 5}},     {"4", {0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0}},        {"6  7 8 9 10 11", {6, 7, 8, 9, 10}},
        {"70000 5", {1, 5, 2, 5, 3}}, // out of 16 bits: keeps its entry, takes its place
        {"x 2 y 4", {1, 2, 2, 4, 4}}, // two numbers read: the rest takes the last
        {"1\t2 3", {1, 3, 3, 3, 3}},  // only the space separates: "1\t2" is one token, read as 1
    };
    // Tokens fill entries by position. From the defaults 1 10 2 5 3, "x 2 y 4" leaves entry 0 at
    // 1, sets entry 1 to 2, leaves entry 2 at 2, sets entry 3 to 4 and repeats the 4 in the last
    // entry. A lone number or an empty text gives zeros, and a sixth number is dropped.
    for (const Case& c : cases) {
        // Entries that a bad token leaves alone show their old value, so each case has to start
        // from the defaults.
        SetPreferenceDefaults();
        IntegerArrayIn(c.text, oldBreakers, sizeof oldBreakers);
        EXPECT_EQ(Shorts(oldBreakers, 5), c.breakers) << '"' << c.text << '"';
    }

    struct Weights {
        const char* text;
        std::vector<double> weights;
    } weights[] = {
        {"2", std::vector<double>(12, 1.0)},
        {"2 3", {2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    // A lone number falls back to 1.0 throughout here, not to zeros. Of two numbers the second
    // spreads over the remaining ten places, and numbers past the twelfth are ignored.
    for (const Weights& w : weights) {
        SetPreferenceDefaults();
        WeightsArrayIn(w.text, BoardWeights, sizeof BoardWeights);
        EXPECT_EQ(std::vector<double>(BoardWeights, BoardWeights + 12), w.weights) << w.text;
    }

    SetPreferenceDefaults();
    // The letters are passed over without using up a place: 1, 0, 1 land in the first three
    // switches and turn 110110100 into 101110100. The result is false even though switches were
    // set.
    EXPECT_FALSE(PreferenceArrayIn("1x0y1", const_cast<SETTINGSINFO*>(&settingsInfo[0]), 0));
    char text[PreferenceTextSize];
    PreferenceArrayOut(text, &settingsInfo[0], 0, 0);
    EXPECT_STREQ(text, "101110100") << "the first three set, the rest left";
}

TEST_F(ApplPreferences, WrittenArraysReadBackWhole) {
    // Steps of 1.25 from 0.5 to 14.25 are exact both in binary and in six decimals, so plain
    // equality holds after the trip through text.
    for (int i = 0; i < 12; ++i)
        BoardWeights[i] = 0.5 + i * 1.25;
    std::vector<double> weights(BoardWeights, BoardWeights + 12);
    char text[PreferenceTextSize];
    WeightsArrayOut(text, BoardWeights, sizeof BoardWeights, 0);
    EXPECT_EQ(std::string(text).substr(0, 9), "0.500000 ");
    // Without this reset a reader that did nothing would still pass the comparison.
    SetPreferenceDefaults();
    WeightsArrayIn(text, BoardWeights, sizeof BoardWeights);
    EXPECT_EQ(std::vector<double>(BoardWeights, BoardWeights + 12), weights);

    const short breakers[5] = {7, -1, 300, 0, 12};
    std::copy(breakers, breakers + 5, oldBreakers);
    IntegerArrayOut(text, oldBreakers, sizeof oldBreakers, 0);
    EXPECT_STREQ(text, "7 -1 300 0 12 ");
    SetPreferenceDefaults();
    IntegerArrayIn(text, oldBreakers, sizeof oldBreakers);
    EXPECT_EQ(Shorts(oldBreakers, 5), Shorts(breakers, 5));
}

TEST_F(ApplPreferences, StyleLinesReadAndWriteAsTheyStand) {
    struct Case {
        const char* line;
        std::vector<long> layout; // empty: no style added
        const char* written;
    } cases[] = {
        {"\"X-Table\" 8 0 13 -1 8 0 0", {8, 0, 13, -1, 8, 0, 0}, "\"X-Table\" 8 0 13 -1 8 0 0"},
        {"\"Short\" 8 0 -1", {8, 0, -1, 0, 0, 0}, "\"Short\" 8 0 -1 0 0 0"},
        {"\"Open\" 8 0", {8, 0, -1, 0, 0, 0}, "\"Open\" 8 0 -1 0 0 0"},
        {"X-Table 8 0 -1 0 0 0", {}, ""},
        {"", {}, ""},
        // Unknown and repeated ids go, unknown settings codes read as 0.
        {"\"Odd\" 8 200 0 8 -7 -1 99 3 1", {8, 0, -1, 0, 3, 1}, "\"Odd\" 8 0 -1 0 3 1"},
        // A second string ends the line.
        {"\"A\" 1 \"B\" 2 -1 0 0 0", {1, -1, 0, 0, 0}, "\"A\" 1 -1 0 0 0"},
    };
    for (const Case& c : cases) {
        // Empties the store, so that styles[0] below is the style this line added and not one from
        // an earlier case.
        WindowStylesProcessInit();
        LOGICAL added = PreferenceStylesIn(c.line, &PlayerStyles, 0);
        EXPECT_EQ(added != FALSE, !c.layout.empty()) << c.line;
        if (c.layout.empty()) continue;
        long layout[LayoutWords];
        ASSERT_TRUE(LocateTypeStyle(PlayerStyleType, PlayerStyles.styles[0].name.c_str(), layout)) << c.line;
        EXPECT_EQ(Layout(layout), c.layout) << c.line;
        char text[PreferenceTextSize];
        EXPECT_FALSE(PreferenceStylesOut(text, &PlayerStyles, 0, 0)) << "only one style follows";
        EXPECT_STREQ(text, c.written);
    }
}

TEST_F(ApplPreferences, StyleStoresKeepTheirBounds) {
    // Fifty ids modulo 39 give 39 different ones and then repeats, so dropping repeats alone does
    // not bring the line down to the bound.
    std::string line = "\"Wide\"";
    for (int i = 0; i < 50; ++i)
        line += " " + std::to_string(i % 39);
    ASSERT_TRUE(PreferenceStylesIn(line.c_str(), &PlayerStyles, 0));
    long layout[LayoutWords];
    ASSERT_TRUE(LocateTypeStyle(PlayerStyleType, "Wide", layout));
    EXPECT_EQ(StyleFieldsCount(layout), LayoutFields) << "a layout holds at most 36 columns";

    // Games offer 26 fields.
    std::string games = "\"All\"";
    for (int i = 0; i < 40; ++i)
        games += " " + std::to_string(i);
    ASSERT_TRUE(PreferenceStylesIn(games.c_str(), &GameStyles, 0));
    ASSERT_TRUE(LocateTypeStyle(GameStyleType, "All", layout));
    EXPECT_EQ(StyleFieldsCount(layout), GameLayoutFields);
}

TEST_F(ApplPreferences, NamedStylesFindTheFirstAndDefaultSetsTheStandardLayout) {
    // Reading "Default" further down overwrites the global PLStandardLayout, so a copy is kept to
    // compare with and to put back.
    long standard[LayoutWords];
    std::copy(PLStandardLayout, PLStandardLayout + LayoutWords, standard);
    ASSERT_TRUE(PreferenceStylesIn("\"Check-In\" 0 8 -1 1 0 0", &PlayerStyles, 0));
    // A second style of the same name is accepted too, but the look-up below still returns the
    // first, with columns 0 and 8.
    ASSERT_TRUE(PreferenceStylesIn("\"Check-In\" 8 -1 0 0 0", &PlayerStyles, 0));
    ASSERT_TRUE(PreferenceStylesIn("\"default\" 0 -1 0 0 0", &PlayerStyles, 0));
    long layout[LayoutWords];
    ASSERT_TRUE(LocateTypeStyle(PlayerStyleType, "Check-In", layout));
    EXPECT_EQ(Layout(layout), (std::vector<long>{0, 8, -1, 1, 0, 0}));
    EXPECT_FALSE(LocateTypeStyle(PlayerStyleType, "check-in", layout));
    EXPECT_EQ(Layout(PLStandardLayout), Layout(standard)) << "\"default\" is not \"Default\"";

    ASSERT_TRUE(PreferenceStylesIn("\"Default\" 0 1 -1 2 0 0", &PlayerStyles, 0));
    EXPECT_EQ(Layout(PLStandardLayout), (std::vector<long>{0, 1, -1, 2, 0, 0}));
    std::copy(standard, standard + LayoutWords, PLStandardLayout);

    // A defined style under an existing name replaces it for every later look-up.
    long defined[LayoutWords] = {3, 4, -1, 0, 0, 0};
    DefineStyle(PlayerStyles, "Check-In", defined);
    ASSERT_TRUE(LocateTypeStyle(PlayerStyleType, "Check-In", layout));
    EXPECT_EQ(Layout(layout), (std::vector<long>{3, 4, -1, 0, 0, 0}));
    // Changes the first word after the -1, index 3 here, and leaves the columns and the other two
    // settings alone.
    AlterSortType(layout, 9);
    EXPECT_EQ(Layout(layout), (std::vector<long>{3, 4, -1, 9, 0, 0}));

    char text[PreferenceTextSize];
    EXPECT_FALSE(PreferenceStylesOut(text, &TeamStyles, 0, 0));
    EXPECT_STREQ(text, "") << "no team style: an empty value";
    // Reading the empty value back adds no nameless style, so a kind without styles stays empty
    // after a write and a read.
    EXPECT_FALSE(PreferenceStylesIn(text, &TeamStyles, 0));
    EXPECT_TRUE(TeamStyles.styles.empty());
}
