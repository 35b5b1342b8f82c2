// Result texts, wall-chart cells and the reading of result texts, from the player's side.
#include "model/GameResultCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the conversions between a stored game and its short texts in both directions. Tables of
// games run through the result and wall-chart formatters as seen by player 10, who sits as player
// 1 in some rows and as player 2 in others, because a stored result is counted from player 1's
// side. A last table reads texts back into a result code and an opponent number.
constexpr short Me = 10;
constexpr short Them = 20;

// With white at 1 player 1 has the white pieces, with 0 player 2 has them; round and board are 1
// throughout.
GAME Game(short p1, short p2, short result, uint8_t white = 1, uint8_t style = 0) {
    return GAME{p1, 1, p2, 1, 1, white, 0, result, 0, style};
}

// The three numbers differ in each test, so the number in a text tells which field it was taken
// from.
INDIVIDUAL Opponent(short line, short cross, short work) {
    INDIVIDUAL o{};
    o.recordNumber = Them;
    o.lineNumber = line;
    o.crossLine = cross;
    o.workPosition = work;
    return o;
}

// A stored -1 is a loss for player 1, so it reads W7 when the player sits as player 2 and L7 when
// he sits as player 1. The return value is true only for texts that carry the opponent's number;
// forfeits, byes and the bare letter give false. The unknown code 55 reads as a loss.
TEST(GameResultCode, TextFromThePlayersSide) {
    INDIVIDUAL opp = Opponent(7, 4, 2);
    // The 5 and 1 are the two sides' half points, shown as 2.5 for player 1 and 0.5 for player 2.
    MATCH match{3, 5, 1, {-1, -1, -1, -1, -1}};
    struct Row {
        GAME game;
        bool withOpponent;
        GAMERESULTCODES form;
        const char* text;
        bool number;
    } rows[] = {
        {Game(Them, Me, -1), true, ResultWithLine, "W7", true},
        {Game(Them, Me, -1), true, ResultWithCrossLine, "W4", true},
        {Game(Them, Me, -1), true, ResultLetterOnly, "W", false},
        {Game(Me, Them, -1), true, ResultWithLine, "L7", true},
        {Game(Me, Them, 0), true, ResultWithLine, "D7", true},
        {Game(Me, Them, 99), true, ResultWithLine, "A7", true},
        {Game(Me, Them, 2), true, ResultWithLine, "-X-", false},
        {Game(Them, Me, 2), true, ResultWithLine, "-F-", false},
        {Game(Me, Them, -98), true, ResultWithLine, "-F-", false},
        {Game(Them, Me, 98), true, ResultWithLine, "-Z-", false},
        {Game(Me, Them, 55), true, ResultWithLine, "L7", true},
        // Byes: W becomes B, D becomes H, L becomes N; A and B stay.
        {Game(Me, -1, 0), false, ResultWithLine, "-H-", false},
        {Game(Me, -1, 0), false, ResultLetterOnly, "H", false},
        {Game(Me, -1, 1), false, ResultWithLine, "-B-", false},
        {Game(Me, -1, 3), false, ResultWithLine, "-B-", false},
        {Game(Me, -1, -1), false, ResultWithLine, "-N-", false},
        {Game(Me, -1, 98), false, ResultWithLine, "-Z-", false},
        {Game(Me, -1, 99), false, ResultWithLine, "-A-", false},
        // A multi-game match appends the side's game points halved.
        {Game(Me, Them, 1, 1, GameStyleMultiGame), true, ResultWithLine, "W7,2.5", true},
        {Game(Them, Me, 1, 1, GameStyleTeamMatch), true, ResultWithLine, "L7,0.5", true},
    };
    for (const auto& row : rows) {
        char out[GameResultTextSize];
        LOGICAL number = FormatGameResult(&row.game, Me, row.withOpponent ? &opp : nullptr,
                                          row.game.IsMatch() ? &match : nullptr, row.form, out, sizeof out);
        EXPECT_STREQ(out, row.text) << row.text;
        EXPECT_EQ(number != FALSE, row.number) << row.text;
    }
}

TEST(GameResultCode, NoGameRecordIsU) {
    char out[GameResultTextSize];
    EXPECT_FALSE(FormatGameResult(nullptr, Me, nullptr, nullptr, ResultWithLine, out, sizeof out));
    EXPECT_STREQ(out, "-U-");
    FormatGameResult(nullptr, Me, nullptr, nullptr, ResultLetterOnly, out, sizeof out);
    EXPECT_STREQ(out, "U");
}

TEST(GameResultCode, TextIsBoundedByTheCallersBuffer) {
    INDIVIDUAL opp = Opponent(-32768, 0, 0);
    GAME g = Game(Me, Them, 1);
    char out[4] = {'x', 'x', 'x', 'x'};
    // A size of 3 leaves room for two characters and the terminator, so "W-32768" is cut to "W-"
    // and the fourth byte keeps its x.
    FormatGameResult(&g, Me, &opp, nullptr, ResultWithLine, out, 3);
    EXPECT_STREQ(out, "W-");
    EXPECT_EQ(out[3], 'x');
}

TEST(GameWallChartEntry, CellsByGameAndStyle) {
    INDIVIDUAL opp = Opponent(7, 4, 12);
    MATCH match{3, 5, 1, {-1, -1, -1, -1, -1}};
    struct Row {
        GAME game;
        bool present;
        CHARTSTYLES style;
        const char* cell;
    } rows[] = {
        {Game(Me, Them, 1, 1), true, ChartIndividual, "W 12"},
        {Game(Me, Them, -1, 0), true, ChartIndividual, "B 12"},
        {Game(Them, Me, 0, 0), true, ChartIndividual, "W 12"},
        {Game(Me, Them, 99, 1), true, ChartTeamBoards, "P 12"},
        {Game(Me, Them, 1, 0, GameStyleTeamMatch), true, ChartTeam, "B12,2.5"},
        {Game(Them, Me, 1, 0, GameStyleMultiGame), true, ChartIndividual, "P12,0.5"},
        {Game(Me, -1, 3), false, ChartIndividual, "BYE"},
        {Game(Me, -1, 1), false, ChartIndividual, "BYE"},
        {Game(-1, Me, -1), false, ChartIndividual, "BYE"},
        {Game(Me, -1, 0), false, ChartIndividual, "HALF"},
        {Game(Me, -1, -1), false, ChartIndividual, "ZERO"},
        {Game(Me, Them, 2), true, ChartIndividual, ""},
        {Game(Me, Them, -98), true, ChartIndividual, ""},
        {Game(Me, -1, 98), false, ChartIndividual, ""},
    };
    for (const auto& row : rows) {
        // The buffer starts filled so that a row expecting an empty cell fails if nothing is
        // written.
        char out[GameResultTextSize] = "junk";
        FormatWallChartEntry(&row.game, Me, row.present ? &opp : nullptr,
                             row.game.IsMatch() ? &match : nullptr, row.style, out, sizeof out);
        EXPECT_STREQ(out, row.cell) << row.cell;
    }
    char out[GameResultTextSize] = "junk";
    FormatWallChartEntry(nullptr, Me, nullptr, nullptr, ChartIndividual, out, sizeof out);
    EXPECT_STREQ(out, "");
}

// Case, blanks and dashes are skipped, so "L-7" names opponent 7. Of several letters the last
// counts ("WL3" is a loss), but reading stops after the first number, so the x in "W3x9" changes
// nothing. No known letter gives -99, no number gives -1, and a number too large is held at
// LONG_MAX.
TEST(GameFieldDecompose, ReadsLetterAndOpponent) {
    struct Row {
        const char* text;
        short result;
        long opponent;
    } rows[] = {
        {"W12", 1, 12},
        {"-H-", 0, -1},
        {"Q5", -99, 5},
        {"w 3", 1, 3},
        {"L-7", -1, 7},
        {"  d4", 0, 4},
        {"X", 2, -1},
        {"F9", -2, 9},
        {"z", 98, -1},
        {"A", 99, -1},
        {"B", 3, -1},
        {"N", -1, -1},
        {"WL3", -1, 3},
        {"LW", 1, -1},
        {"", -99, -1},
        {"W3x9", 1, 3},
        {"W9999999999999999999999999", 1, LONG_MAX},
    };
    for (const auto& row : rows) {
        // No row expects 12345, so an output that is left unset shows up as a failure.
        short result = 12345;
        long opponent = 12345;
        GameFieldDecompose(row.text, result, opponent);
        EXPECT_EQ(result, row.result) << row.text;
        EXPECT_EQ(opponent, row.opponent) << row.text;
    }
}

} // namespace
