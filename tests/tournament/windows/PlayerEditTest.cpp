// The player results table over a tournament whose first round is paired: rows in
// pairing order, the round columns, export widths, and undo passed to the tournament.
#include "tournament/windows/TournamentDrive.h"

#include "model/PlayerFields.h"
#include "windows/PlayerEdit.h"
#include "windows/PlayerList.h"

#include <string>

using PlayerEditTest = TournamentDrive;

// The players are entered in an order that is neither by rating nor by pairing number, so the
// expected rows cannot come from the order of entry.
TEST_F(PlayerEditTest, RowsFollowThePairingNumbersAndRoundColumnsShowTheGames) {
    SectionsWindow* t = NewTournament("Club", {{"Open", "OP"}});
    ASSERT_NE(t, nullptr);
    SECTION open = Line(t, 0);
    for (auto [name, rating] :
         {std::pair{"Alpha, A", 1800}, {"Bravo, B", 2100}, {"Charlie, C", 1500}, {"Delta, D", 1950}})
        AddPlayer(t, name, open.id, static_cast<short>(rating));
    // Pairing has to come first: it gives the numbers that SortByPairing uses and the games that
    // fill the round 1 column.
    ASSERT_NE(PairAndListRoundOne(t, {0}), nullptr);

    PlayerEdit table(t);
    long layout[LayoutWords] = {8, 0, 13, -1, SortByPairing, 0, 0};
    table.ResetLayout(layout);
    table.Fill();
    long rows = 0, cols = 0;
    table.GetDimensions(rows, cols);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cols, 2 + MaxRounds) << "one round position stands for every round";
    std::vector<std::string> names;
    for (long row = 0; row < rows; ++row) {
        char text[PlayerCellSize];
        CELLFORMAT f{};
        table.Content(row, 1, text, f);
        names.push_back(text);
    }
    // The ratings 2100, 1950, 1800 and 1500 give pairing numbers 1 to 4 in this order.
    EXPECT_EQ(names, (std::vector<std::string>{"Bravo, B", "Delta, D", "Alpha, A", "Charlie, C"}))
        << "by pairing number, which follows the rating";

    char text[PlayerCellSize];
    CELLFORMAT f{};
    JSTATE j;
    // Two columns come before the rounds, so column 3 is round 2.
    table.HBorder(3, text, j);
    EXPECT_STREQ(text, "Rnd2");
    table.Content(0, 2, text, f);
    EXPECT_NE(std::string(text), "") << "round 1 is paired";
    EXPECT_EQ(f.justification, JustifyCentre);
    table.Content(0, 3, text, f);
    // An unpaired round may show dashes and blanks but no other character.
    EXPECT_EQ(std::string(text).find_first_not_of("- "), std::string::npos) << "round 2 is not: " << text;
    // The two leading columns and round 1; rounds without games are left out of the export.
    EXPECT_EQ(table.ExportCountFields(FALSE), 3) << "the round columns that hold games";

    char name[UndoNameSize] = "";
    char expected[UndoNameSize] = "";
    // The table hands on the tournament's undo name, so both calls must give the same text.
    ASSERT_TRUE(table.GetUndoCode(name));
    t->GetUndoCode(expected);
    EXPECT_STREQ(name, expected);
}
