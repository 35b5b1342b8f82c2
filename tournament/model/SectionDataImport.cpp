// Players and their round results imported into one section from a table file: the
// first row names the columns, a run of columns numbered from 1 holds one result per
// round ("W12": won against the player of data row 12), every further row is a player.
// The whole file is read and checked before anything is stored, and the import is one
// undo operation that a cancel takes back whole.
#include "model/SectionDataImport.h"

#include "model/ImportTable.h"
#include "interchange/EBaseRead.h"
#include "interchange/ETableRead.h"
#include "base/Errors.h"
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "interchange/FormatKinds.h"
#include "model/GameResultCodes.h"
#include "base/Missing.h"
#include "model/PlayerFields.h"
#include "base/Services.h"
#include "base/TextSource.h"
#include "base/Units.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Imports a table in two passes. The first maps the headings to player fields or to the run of
// round columns, then decodes the round cells and checks opponents and total size without changing
// the tournament. The second pass builds a player and the games of each data row inside an undo
// operation. Opponents are given as data row numbers and become record numbers by a fixed offset,
// so players must be added in file order. Scores are computed last, when all opponents exist.
constexpr const char* SelectOneText = "Select one section only before importing";
constexpr const char* HeaderMissingText = "Column Header Missing in Column %ld";
constexpr const char* TooManyRoundsText = "The file has %ld round columns; a player plays at most 12 rounds";
constexpr const char* NoOpponentText = "Data row %ld, column %ld: \"%s\" names no player of the file";
constexpr const char* OwnOpponentText = "Data row %ld, column %ld: \"%s\" pairs the player with itself";
constexpr const char* TooLargeText = "The file holds more players or games than a tournament can keep";
constexpr const char* ImportTitle = "Importing Tournament Data";
// The result of a round cell that holds no game. Both passes skip such cells, so the count checked
// beforehand matches the game records made later.
constexpr long NoResult = -99;

// One heading of the file.
struct COLUMNINFO {
    // Stays -1 when the heading names no player field; such a column is then a round column or is
    // ignored.
    long field = -1;
    char heading[32] = {};
};

// The number that a heading's first digit starts, kept within a long.
long HeadingNumber(const char* text) {
    const char* digit = text;
    // Skips any leading text: "Rd 1" gives 1 and "Round 12b" gives 12, while a heading without
    // digits gives 0.
    while (*digit && (*digit < '0' || *digit > '9'))
        ++digit;
    long number = 0;
    // Stops adding digits once the number has reached 100000, so the result is at most 999999
    // however long the heading is.
    for (; *digit >= '0' && *digit <= '9' && number < 100000; ++digit)
        number = number * 10 + (*digit - '0');
    return number;
}

LOGICAL HasDigit(const char* text) {
    for (; *text; ++text)
        if (*text >= '0' && *text <= '9') return TRUE;
    return FALSE;
}

LOGICAL WholeNumber(double value) {
    return valid(value) && std::fabs(value) < LargestWhole && value == std::trunc(value);
}

} // namespace

void ImportSectionData(Tournament& t, long& fileKind) {
    std::vector<long> selected = t.SelectedSectionRecords();
    if (selected.size() != 1) {
        ShowAlert(SelectOneText);
        return;
    }
    SECTION section;
    if (!t.GetSection(selected[0], &section)) return;
    FILE* chosen = nullptr;
    if (FDialogFileName(&chosen, "", "Import Section", OfferedKinds(OfferTableImport), fileKind, 0) < 1)
        return;
    // The panel hands over an open file, but the table is opened by its path below, so this handle
    // is closed at once.
    if (chosen) std::fclose(chosen);
    fileKind = FDialogSelectedType();
    std::string path = LastFileName;

    TABLEFILE file;
    if (!file.Open(path.c_str(), fileKind)) return;

    // Headings: field columns and the run of round columns.
    std::vector<COLUMNINFO> columns(static_cast<size_t>(file.columns));
    long firstRound = -1, lastRound = -1;
    for (long c = 0; c < file.columns; ++c) {
        COLUMNINFO& column = columns[static_cast<size_t>(c)];
        double value;
        // Row 0 holds the headings, so data row i is table row i and opponent numbers need no
        // shift.
        TOKENTYPES kind = file.Cell(0, c, column.heading, sizeof column.heading, value);
        // A heading of digits alone is stored as a number and reads back as one.
        if (kind != TokenLiteral && !((kind == TokenInteger || kind == TokenReal) && WholeNumber(value))) {
            char text[64];
            std::snprintf(text, sizeof text, HeaderMissingText, c + 1);
            ShowAlert(text);
            return;
        }
        column.field = PlayerFieldLookup(column.heading);
        // A known player field wins even if its heading contains a digit, so it cannot become a
        // round column.
        if (column.field >= 0 || !HasDigit(column.heading)) continue;
        long number = HeadingNumber(column.heading);
        if (firstRound < 0) {
            // Only a heading numbered 1 can start the run.
            if (number == 1) firstRound = lastRound = c;
        } else if (c == lastRound + 1) {
            // The next column joins the run by its position; its own number is not compared.
            lastRound = c;
        } else if (lastRound == firstRound) {
            firstRound = lastRound = -1;
        }
    }
    // Columns 5 to 9 give 5 rounds. Without a run this is 0, and the later loops test it because
    // firstRound and lastRound are then both -1.
    long rounds = firstRound < 0 ? 0 : lastRound - firstRound + 1;
    if (rounds > MaxRounds) {
        char text[96];
        std::snprintf(text, sizeof text, TooManyRoundsText, rounds);
        ShowAlert(text);
        return;
    }

    // Every round cell is checked before anything is stored.
    long gameCount = 0;
    // With no round columns the inner loop would otherwise run once for column -1; the test of
    // rounds prevents that.
    for (long i = 1; i < file.rows; ++i)
        for (long c = firstRound; rounds > 0 && c <= lastRound; ++c) {
            char text[256];
            double value;
            file.Cell(i, c, text, sizeof text, value);
            short result;
            long opponent;
            GameFieldDecompose(text, result, opponent);
            if (result == NoResult) continue;
            // Counted per cell: a game entered in both players' rows counts twice, just as it
            // yields two game records below.
            ++gameCount;
            // A negative opponent means a result without one. It still needs a game record but has
            // no row to check.
            if (opponent < 0) continue;
            // With 21 table rows the valid opponents are 1 to 20, so "W21" is refused, and so is
            // "W5" in data row 5.
            if (opponent < 1 || opponent >= file.rows || opponent == i) {
                char message[384];
                std::snprintf(message, sizeof message, opponent == i ? OwnOpponentText : NoOpponentText, i,
                              c + 1, text);
                ShowAlert(message);
                return;
            }
        }
    // The heading row is not a player, hence the - 1. Checking the totals here avoids running out
    // of records halfway through the import.
    if (t.PlayerCount() + file.rows - 1 > MaxStoreRecords || t.GameCount() + gameCount > MaxStoreRecords) {
        ShowAlert(TooLargeText);
        return;
    }

    // Data row i becomes record base + i: with 30 players present base is 29, and row 1 becomes
    // record 30. This lets a game name an opponent whose row has not been added yet.
    long base = t.PlayerCount() - 1;
    long highestRound = 0;
    // Begun before the first change to the tournament, so that TakeBack covers all games and
    // players.
    UndoOperation operation(t, "Conversion");
    try {
        BeginWorking(ImportTitle);
        BeginProgress(0, static_cast<double>(file.rows));
        for (long i = 1; i < file.rows; ++i) {
            // Both records are set up afresh for every row, so a field missing from the file
            // cannot keep the previous player's value.
            PLAYERFILEINFO master;
            InitializeMasterRecord(&master);
            INDIVIDUAL player{};
            InitializeExtraFields(&player);
            for (long c = 0; c < file.columns; ++c) {
                const COLUMNINFO& column = columns[static_cast<size_t>(c)];
                LOGICAL roundColumn = rounds > 0 && c >= firstRound && c <= lastRound;
                if (column.field < 0 && !roundColumn) continue;
                char text[256];
                double value;
                TOKENTYPES kind = file.Cell(i, c, text, sizeof text, value);
                if (column.field >= 0) {
                    PlayerFieldFromImport(column.field, &master, kind, value, text);
                    continue;
                }
                // The round follows from the place in the run, not from the number in the heading.
                long round = c - firstRound + 1;
                short result;
                long opponent;
                GameFieldDecompose(text, result, opponent);
                // Set before the test for a result, so that an empty cell leaves the round marked
                // as having no game.
                player.games[round - 1] = NoRecord;
                if (result == NoResult) continue;
                GAME game{};
                game.player1 = static_cast<short>(base + i);
                game.round1 = static_cast<short>(round);
                // Only the opponent's record number is stored; the game is linked to this row's
                // player alone, and the opponent's own cell makes that player's record.
                game.player2 = opponent < 0 ? NoRecord : static_cast<short>(base + opponent);
                game.round2 = static_cast<short>(round);
                game.board = 1;
                game.white = 1;
                game.result = result;
                game.split = opponent < 0 ? 0 : 0xFF;
                // The new record number is needed twice: to store the game and to link it from the
                // player's round.
                long n = t.NewGameRecord();
                t.PutGame(static_cast<short>(n), &game, GamePutNew);
                player.games[round - 1] = static_cast<short>(n);
                // Only rounds with a result count: five round columns with the last two empty
                // throughout give 3.
                highestRound = std::max(highestRound, round);
            }
            // Copied after the column loop, because field columns may also stand to the right of
            // the rounds.
            player.base = master.base;
            player.section = section.id;
            // Added once the row's game links are complete. Each row must add exactly one record
            // at the end, or the numbers computed from base would point to other players.
            t.AddAPlayer(&player, FALSE);
            AlterProgress(static_cast<double>(i));
        }
        EndWorking();
        // A file without round columns leaves the section's paired rounds and scores alone.
        if (rounds > 0) {
            section.roundsPaired = static_cast<int16_t>(highestRound);
            t.PutSection(selected[0], &section);
            // Has to wait until all rows are stored, since games may refer to players further down
            // the file.
            t.UpdateScoresAndColors(section.id, highestRound);
        }
    } catch (int) {
        // Cancelled or failed on the way: the section is left as it was.
        operation.TakeBack();
        // The same exception goes on, so the caller still learns that the import ended early.
        throw;
    }
}
