// Tests of the shortest formats and pictures: the Part's cases as tables, and formats
// that must show random sets of numbers exactly within their width.
#include "base/FormatEngine.h"
#include "base/MinimalRep.h"
#include "base/Missing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

TEST(MinimalRep, FormatsForSetsOfValues) {
    // The width in a case is a limit, not the result. {0.001, 12.75} needs two digits, the point
    // and three decimals, so %6.3lf within 8; a negative value adds a place for its sign. If the
    // digits before the point do not fit, as for 1234 in 3, the format turns to %lg. Missing
    // values are passed over, and an empty set still gives a usable format.
    struct Case {
        std::vector<double> values;
        long width;
        const char* format;
    } cases[] = {
        {{1.5, 2.25}, 10, "%4.2lf"},
        {{1.0, 2.0}, 10, "%2.0lf"},
        {{-1.5, 2.25}, 10, "%5.2lf"},
        {{10.0, 0.5}, 10, "%3.1lf"}, // 10 is a power of ten: no digit added, printf widens
        {{100.0}, 10, "%3.0lf"},
        {{1234.0}, 3, "%3lg"},
        {{1.0 / 3.0}, 10, "%10.8lf"}, // decimals cut to the width
        {{missing, 0.0, 7.0}, 10, "%2.0lf"},
        {{0.001, 12.75}, 8, "%6.3lf"},
        {{}, 6, "%2.0lf"},
    };
    for (auto& c : cases) {
        char out[MinRepFormatSize];
        MinimalRep(c.values.data(), long(c.values.size()), c.width, out);
        EXPECT_STREQ(out, c.format) << c.width;
    }
}

TEST(MinimalRep, RecordTracksChangesAndPresetDigits) {
    MINREP rep;
    MinimalRepInitWidth(&rep, 10);
    // The result tells whether the value changed the record. A repeated or missing value does not;
    // -1.0 does, as it brings in a sign.
    EXPECT_TRUE(MinimalRepAdjust(2.5, &rep));
    EXPECT_FALSE(MinimalRepAdjust(2.5, &rep));
    EXPECT_FALSE(MinimalRepAdjust(missing, &rep));
    EXPECT_TRUE(MinimalRepAdjust(-1.0, &rep));
    // With a null buffer the result is read from the record itself: a sign, one digit, the point
    // and one decimal make 4.
    MinimalRepReport(&rep, nullptr);
    EXPECT_STREQ(rep.format, "%4.1lf");
    EXPECT_EQ(rep.width, 4);

    MinimalRepInitDigits(&rep, 2);
    MinimalRepAdjust(12.123456, &rep); // no width limit: decimals stay as set
    char out[MinRepFormatSize];
    MinimalRepReport(&rep, out);
    EXPECT_STREQ(out, "%6.2lf");

    // The widest value sets the digits before the point and the finest one the decimals: -30.50
    // takes 6 characters.
    MinimalRepList(10, out, 3, 1.25, -30.5, 4.0);
    EXPECT_STREQ(out, "%6.2lf");
    // A count of 11 values must end the process rather than be cut short.
    EXPECT_DEATH(MinimalRepList(10, out, 11, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0), "");
}

TEST(MinimalRep, FormatShowsRandomValuesExactlyWithinWidth) {
    std::mt19937 engine(113);
    // The worst mix in a set needs a sign, five digits, the point and four decimals, 11
    // characters, so a limit of 12 leaves no excuse for losing digits.
    std::uniform_int_distribution<int> mantissa(-99999, 99999), places(0, 4), count(1, 6);
    for (int trial = 0; trial < 300; ++trial) {
        // Values read from decimal text, so that the shown text must read back to them.
        std::vector<double> values;
        for (int i = count(engine); i > 0; --i) {
            char text[32];
            // Writes text such as -123e-2, which strtod reads as the double nearest to -1.23. That
            // is why the shown text can be compared exactly below.
            std::snprintf(text, sizeof text, "%de-%d", mantissa(engine), places(engine));
            values.push_back(std::strtod(text, nullptr));
        }
        char format[MinRepFormatSize];
        MinimalRep(values.data(), long(values.size()), 12, format);
        long width = CRepWidth(format);
        for (double v : values) {
            char shown[64];
            fmtString(shown, sizeof shown, FmtRuntime{format}, v);
            EXPECT_EQ(std::strtod(shown, nullptr), v) << format << " " << shown;
            // Only a value that is an exact power of ten may overflow the width.
            if (std::string(shown).size() > size_t(width)) {
                // For example, 10 under %3.1lf prints as 10.0, four characters. Rounding the
                // logarithm gives the nearest exponent, and the value must equal that power of
                // ten.
                EXPECT_EQ(std::fabs(v), std::pow(10.0, std::round(std::log10(std::fabs(v)))))
                    << format << shown;
            }
        }
    }
}

TEST(BestRep, FormatsForMixedMagnitudes) {
    // Here the decimals fill the width instead of stopping at the digits needed: 22.25 in 10
    // leaves 10 - 2 - 1 = 7 decimals. When the whole digits do not fit, the %lg format may come
    // out wider than asked, as with 7 for a width of 5.
    struct Case {
        std::vector<double> values;
        long width;
        const char* format;
    } cases[] = {
        {{1.5, 22.25}, 10, "%10.7lf"}, {{0.00123}, 8, "%8.1lg"},      {{0.5}, 8, "%8.6lf"},
        {{123456789.0}, 6, "%7.0lg"},  {{missing, 0.0}, 10, "%10lf"}, {{100.0, 200.0}, 10, "%10.6lf"},
        {{-3.25}, 10, "%10.7lf"},      {{12345.678}, 7, "%7.1lf"},    {{12345.678}, 5, "%7.0lg"},
    };
    for (auto& c : cases) {
        char out[MinRepFormatSize];
        BestRep(c.values.data(), nullptr, FALSE, long(c.values.size()), c.width, out);
        EXPECT_STREQ(out, c.format);
    }
    double values[1] = {5.0}, others[1] = {0.00001};
    char with[MinRepFormatSize], without[MinRepFormatSize];
    // The second array counts only when the flag is TRUE: its 0.00001 then changes the format,
    // while 5.0 alone gives 6 - 1 - 1 = 4 decimals.
    BestRep(values, others, TRUE, 1, 6, with);
    BestRep(values, others, FALSE, 1, 6, without);
    EXPECT_STREQ(without, "%6.4lf");
    EXPECT_STREQ(with, "%6lf");
    BestRepList(8, with, 1, 0.5);
    EXPECT_STREQ(with, "%8.6lf");
    // A width of 5 is raised to 8, while 12 is kept in the next call.
    CRepGFormat(with, 5, 1);
    EXPECT_STREQ(with, "%8.0lg");
    CRepGFormat(with, 12, 0);
    EXPECT_STREQ(with, "%12.5lg");
}

TEST(Pictures, ConvertBothWays) {
    // The marks and the point together make up the width: 7 + 1 + 2 = 10. A format without a width
    // becomes a star. With no decimals the point is dropped but keeps its place in the count, so
    // %5.0lf gives four marks.
    struct ToPicture {
        const char *format, *picture;
    } toPicture[] = {{"%10.2lf", "#######.##"}, {"%6lf", "######"}, {"%.3lf", "*.###"}, {"%5.0lf", "####"}};
    for (auto& c : toPicture) {
        char buffer[MinRepFormatSize];
        // The conversion rewrites its argument in place, so the literal is first copied into a
        // buffer large enough for any result.
        std::snprintf(buffer, sizeof buffer, "%s", c.format);
        CRepToPicture(buffer);
        EXPECT_STREQ(buffer, c.picture) << c.format;
    }
    // A refused picture must stay as it was. A star leaves the width out of the format, and with
    // decimals the reported width is -1.
    struct ToFormat {
        const char* picture;
        LOGICAL ok;
        const char* format;
        long width, decimals;
    } toFormat[] = {
        {"###.##", TRUE, "%6.2lf", 6, 2}, {"*", TRUE, "%lf", 0, 0},
        {"*.##", TRUE, "%.2lf", -1, 2},   {"####", TRUE, "%4.0lf", 4, 0},
        {"#*#", FALSE, "#*#", 0, 0},      {"##.#.#", FALSE, "##.#.#", 0, 0},
        {"a#", FALSE, "a#", 0, 0},        {"#######.##", TRUE, "%10.2lf", 10, 2},
    };
    for (auto& c : toFormat) {
        char buffer[MinRepFormatSize];
        std::snprintf(buffer, sizeof buffer, "%s", c.picture);
        long width = 0, decimals = 0;
        EXPECT_EQ(PictureToCRep(buffer, &width, &decimals), c.ok) << c.picture;
        EXPECT_STREQ(buffer, c.format) << c.picture;
        // Width and decimals are compared only for accepted pictures; the zeros in the refused
        // rows are just fillers.
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.picture;
            EXPECT_EQ(decimals, c.decimals) << c.picture;
        }
    }
}

TEST(Pictures, WidthsPrecisionsAndMerging) {
    EXPECT_EQ(CRepWidth("%10.2lf"), 10);
    // A part that the format does not give is reported as -1, which keeps it apart from a stated
    // 0.
    EXPECT_EQ(CRepWidth("%.2lf"), -1);
    EXPECT_EQ(CRepDigitsRight("%10.2lf"), 2);
    EXPECT_EQ(CRepDigitsRight("%7lf"), -1);
    char a[MinRepFormatSize] = "%.3lf";
    // The first format keeps its own 3 decimals and takes only the width it lacks from the second.
    CRepsMerge(a, "%12.1lf");
    EXPECT_STREQ(a, "%12.3lf");
    char b[MinRepFormatSize] = "%8.2lf";
    CRepsMerge(b, "%lf");
    EXPECT_STREQ(b, "%8.2lf");
}
