// The report table's storage: stores and overwrites, headers, blocking, shifts against
// a dense model, searches, and reads outside the stored maps.
#include "base/Missing.h"
#include "tables/SpreadReport.h"
#include "framework/tables/OwnedTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A cell as a short text: "i:7", "r:2.5", "t:abc", "e", "m" or "-" for none.
std::string Show(const SPREADREPORT& table, long row, long col) {
    SPRDCELL cell;
    // "-" for no record differs from "e" for a stored empty cell, so the tests can tell a position
    // without a cell from one that holds an empty one.
    if (!table.RetrieveCell(row, col, &cell)) return "-";
    switch (cell.type) {
    case SprdInteger:
        return "i:" + std::to_string(cell.value.integer);
    case SprdReal: {
        char text[64];
        // %g keeps six significant digits and drops trailing zeros: 2.5 gives "r:2.5", but two
        // reals that differ only in later digits would show alike.
        std::snprintf(text, sizeof text, "r:%g", cell.value.real);
        return text;
    }
    case SprdText:
        return std::string("t:") + cell.value.text;
    case SprdEmpty:
        return "e";
    case SprdMissing:
        return "m";
    default:
        return "?";
    }
}

} // namespace

TEST(SpreadReportStore, CurrentLineGrowsTableAndContent) {
    Table table = NewTable();
    table->SetCurrentLine(7);
    table->ReplaceCell(SprdCurrentLine, 2, SprdLeft, "Alternates");
    EXPECT_EQ(Show(*table, 7, 2), "t:Alternates");
    EXPECT_EQ(table->Rows(), 8);
    EXPECT_EQ(table->Cols(), 3);
    long rows = 0, cols = 0;
    table->GetContentBounds(rows, cols);
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(cols, 3);
    SPRDCELL cell;
    ASSERT_TRUE(table->RetrieveCell(7, 2, &cell));
    EXPECT_EQ(cell.flags, SprdLeft);
    EXPECT_EQ(cell.row, 7);
    EXPECT_EQ(cell.column, 2);

    table->IncrementLine(2);
    // The arguments here are column, flags and value, not row, column and value; the row is the
    // current line, 7 plus 2.
    table->ReplaceCell(0, 0, 5L);
    EXPECT_EQ(Show(*table, 9, 0), "i:5") << "the forms without a row write at the current line";
}

TEST(SpreadReportStore, OverwritesInPlaceOrAppendAndKeepFormats) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, 0, 12L);
    // FindCell gives the place of the cell's record, so comparing two answers tells whether a
    // store reused the record or made a new one.
    long integerAt = table->FindCell(0, 0);
    table->ReplaceCell(0, 0, 0, "a longer text than an integer");
    long textAt = table->FindCell(0, 0);
    EXPECT_GT(textAt, integerAt) << "a longer record is appended";
    EXPECT_EQ(Show(*table, 0, 0), "t:a longer text than an integer");

    SPRDCELL cell;
    table->RetrieveCell(0, 0, &cell);
    long longer = cell.recordLength;
    table->ReplaceCell(0, 0, 0, "short");
    EXPECT_EQ(table->FindCell(0, 0), textAt) << "a shorter record is written in place";
    table->RetrieveCell(0, 0, &cell);
    EXPECT_STREQ(cell.value.text, "short");
    EXPECT_EQ(cell.recordLength, longer) << "keeps the larger length";

    table->ReplaceCell(1, 1, 0, 2.5);
    table->FloatingFormatCellSet(1, 1, "%6.1lf");
    table->ReplaceCell(1, 1, 0, 3.25);
    char format[SprdFormatSize];
    ASSERT_TRUE(table->RetrieveFormat(1, 1, format));
    EXPECT_STREQ(format, "%6.1lf") << "a new real at the same place keeps the format";

    // Without a column range, a spanning text reaches to the right edge. With a range it ends at
    // the range's last column, 3 below, and without SprdSpans the range's end is ignored and the
    // text ends in its own column.
    table->ReplaceCell(2, 0, SprdLeft | SprdSpans, "Consolation Awards");
    table->RetrieveCell(2, 0, &cell);
    EXPECT_EQ(cell.spanEnd, SpanRightEdge);
    table->ReplaceCell(3, SPRDCOLRANGE{1, 3}, SprdSpans, "Range");
    table->RetrieveCell(3, 1, &cell);
    EXPECT_EQ(cell.spanEnd, 3);
    table->ReplaceCell(3, SPRDCOLRANGE{1, 3}, 0, "Range");
    table->RetrieveCell(3, 1, &cell);
    EXPECT_EQ(cell.spanEnd, 1);
}

TEST(SpreadReportStore, TextsAreCutAtACharacterWithin255Bytes) {
    Table table = NewTable();
    std::string text(254, 'a');
    text += "\xC3\xA9\xC3\xA9"; // two "é" across the 255-byte limit
    table->ReplaceCell(0, 0, 0, text.c_str());
    SPRDCELL cell;
    table->RetrieveCell(0, 0, &cell);
    // The first "é" takes bytes 255 and 256. Its first byte would still fit, but half a character
    // must not be stored, so the text ends at 254.
    EXPECT_EQ(std::strlen(cell.value.text), 254u);
    table->ReplaceCellF(1, SPRDCOLRANGE{0, 0}, 0, "%s-%ld", std::string(300, 'x').c_str(), 7L);
    table->RetrieveCell(1, 0, &cell);
    EXPECT_EQ(std::strlen(cell.value.text), 255u) << "the formatted form is bounded too";
}

TEST(SpreadReportStore, RetrievingOutsideTheTableAnswersAnEmptyRecord) {
    Table table = NewTable();
    table->ReplaceCell(1, 1, 0, 4L);
    table->SetViewableSize(50, 20); // counts beyond the stored maps
    // The positions cover a negative row and column, then places inside the counts where the row,
    // the column or both have no storage, and last the first row past the count.
    for (auto [row, col] : {std::pair{-1L, 0L}, {0L, -1L}, {49L, 19L}, {1L, 19L}, {49L, 1L}, {50L, 0L}}) {
        SPRDCELL cell;
        // A wrong type is put in first, so that reading back SprdEmpty proves the failed call
        // fills the record.
        cell.type = SprdInteger;
        EXPECT_FALSE(table->RetrieveCell(row, col, &cell)) << row << "," << col;
        EXPECT_EQ(cell.type, SprdEmpty);
        EXPECT_EQ(cell.spanEnd, SpanOwnColumn);
        EXPECT_EQ(table->FindCell(row, col), -1);
    }
    EXPECT_EQ(table->RetrieveRowBlocking(45), 0);
    EXPECT_EQ(table->FindBorder(15, -1), -1);
    table->ReplaceCell(40, 15, 0, 9L); // a store there grows the maps first
    EXPECT_EQ(Show(*table, 40, 15), "i:9");
    EXPECT_EQ(Show(*table, 1, 1), "i:4");
}

TEST(SpreadReportStore, CellValues) {
    SPRDCELL cell{};
    cell.type = SprdReal;
    cell.value.real = -7.9;
    EXPECT_EQ(cell.IValue(), -7);
    EXPECT_DOUBLE_EQ(cell.RValue(), -7.9);
    cell.type = SprdText;
    std::strcpy(cell.value.text, "42.9 players");
    EXPECT_EQ(cell.IValue(), 42);
    EXPECT_DOUBLE_EQ(cell.RValue(), 42.0) << "a text's leading integer, not its fraction";
    // An empty cell reads as 0 through IValue but as missing through RValue, so only RValue tells
    // it from a stored zero.
    cell.type = SprdEmpty;
    EXPECT_EQ(cell.IValue(), 0);
    EXPECT_FALSE(valid(cell.RValue()));
}

TEST(SpreadReportCreate, MemoryKinds) {
    Table permanent(SPREADREPORT::Create(MEMPERMANENT));
    EXPECT_EQ(permanent->MType(), MEMPERMANENT);
    Table locked(SPREADREPORT::Create(MEMLOCKED));
    EXPECT_EQ(locked->MType(), MEMLOCKED);
    MemPushTemp();
    int level = MemTempLevel();
    // Held by a raw pointer and not a Table: the table lives in the temporary level opened above,
    // so MemPopTemp ends it. Deleting it as well, or using it after the pop, would touch memory
    // already given back.
    SPREADREPORT* temporary = SPREADREPORT::Create(5);
    EXPECT_EQ(temporary->MType(), level) << "the current level, whatever level was passed";
    temporary->ReplaceCell(0, 0, 0, "lives in the level");
    EXPECT_EQ(Show(*temporary, 0, 0), "t:lives in the level");
    MemPopTemp();

    permanent->ReplaceCell(0, 0, 0, 1.5);
    permanent->SetBorder(0, 5, '0', "Score", SprdCentred);
    Table copy(SPREADREPORT::Create(permanent.get()));
    EXPECT_EQ(copy->MType(), MEMLOCKED);
    permanent->ReplaceCell(0, 0, 0, 2.5);
    EXPECT_EQ(Show(*copy, 0, 0), "r:1.5") << "a copy shares nothing";
    char label[SprdTextSize];
    EXPECT_STREQ(copy->GetColumnLabel(0, label), "Score");
}

TEST(SpreadReportHeaders, DefaultsLabelsAndLookups) {
    Table table = NewTable();
    // The columns come from the count alone, with no SetBorder, so their headers hold the
    // defaults; -1 stands for a width not yet set.
    table->UpdateTableBounds(20, 8);
    for (long c = 0; c < 8; ++c) {
        SPRDHEADER header;
        ASSERT_TRUE(table->RetrieveBorder(c, &header));
        EXPECT_EQ(header.width, -1);
        EXPECT_EQ(header.widthChar, 'N');
        EXPECT_EQ(header.flags, SprdCentred);
        EXPECT_STREQ(header.label, "");
        EXPECT_EQ(header.displayWidth, -1.0);
    }
    table->SetBorder(2, 32, 'o', "Name", SprdCentred);
    char label[SprdTextSize] = "untouched";
    // Cols() is the first column past the end: the call answers null and leaves the buffer as it
    // was.
    EXPECT_EQ(table->GetColumnLabel(table->Cols(), label), nullptr);
    EXPECT_STREQ(label, "untouched");
    // Labels are compared without case here, unlike cell texts in FindMatchInColumn.
    EXPECT_EQ(table->FindMatchingColumn("name"), 2);
    EXPECT_EQ(table->FindMatchingColumn("Pts"), -1);
    long rows = 0, cols = 0;
    table->GetContentBounds(rows, cols);
    EXPECT_EQ(cols, 3) << "a header with a width raises the content columns";

    table->SetBorder(10, 5, '0', "Score", SprdCentred);
    EXPECT_EQ(table->Cols(), 11);
    table->AdjustBorderForBoxes(10, SprdBoxAfter);
    SPRDHEADER header;
    table->RetrieveBorder(10, &header);
    EXPECT_EQ(header.boxFlags, SprdBoxAfter);
    EXPECT_STREQ(header.label, "Score");
}

TEST(SpreadReportHeaders, CreateHeaderFromContentLabelsTextColumnsAndDropsRowZero) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, 0, "ID");
    table->ReplaceCellZ(0, 1, 0, SprdEmpty);
    table->ReplaceCell(0, 2, 0, "Name");
    table->ReplaceCell(1, 0, 0, 12345L);
    table->ReplaceCell(1, 2, 0, "Smith, John");
    table->ReplaceCell(2, 2, 0, "Jones, Ann");
    // Row 0 becomes the labels and is removed, so old rows 1 and 2 move up to 0 and 1 and the
    // count falls from 3 to 2. ShiftContentsVertically, by contrast, leaves lowering the count to
    // its caller.
    table->CreateHeaderFromContent();
    char label[SprdTextSize];
    EXPECT_STREQ(table->GetColumnLabel(0, label), "ID");
    EXPECT_STREQ(table->GetColumnLabel(1, label), "");
    EXPECT_STREQ(table->GetColumnLabel(2, label), "Name");
    EXPECT_EQ(Show(*table, 0, 0), "i:12345");
    EXPECT_EQ(Show(*table, 0, 2), "t:Smith, John");
    EXPECT_EQ(Show(*table, 1, 2), "t:Jones, Ann");
    EXPECT_EQ(table->Rows(), 2);
    SPRDCELL cell;
    table->RetrieveCell(1, 2, &cell);
    EXPECT_EQ(cell.row, 1) << "moved cells know their new row";
}

TEST(SpreadReportBlocking, RecordsReplaceAndClearDropsThem) {
    Table table = NewTable();
    table->ReplaceCell(9, 0, 0, 1L);
    EXPECT_EQ(table->RetrieveRowBlocking(3), 0);
    table->ReplaceRowBlocking(3, 4);
    table->ReplaceRowBlocking(3, 2);
    table->ReplaceRowBlocking(50, 2); // outside the table: nothing recorded
    EXPECT_EQ(table->RetrieveRowBlocking(3), 2);
    EXPECT_EQ(table->RetrieveRowBlocking(50), 0);

    table->Clear();
    // Row 9 is stored again so that row 3 is back inside the table; otherwise 0 would be the
    // answer just because the row lies outside it.
    table->ReplaceCell(9, 0, 0, 1L);
    EXPECT_EQ(table->RetrieveRowBlocking(3), 0) << "a reloaded table keeps no blocking of its old contents";
    EXPECT_EQ(Show(*table, 9, 0), "i:1");
    EXPECT_EQ(table->Rows(), 10);
}

TEST(SpreadReportShift, DownOpensEmptyRowsAndKeepsFormats) {
    Table table = NewTable();
    for (long r = 0; r < 5; ++r)
        table->ReplaceCell(r, 0, 0, r * 10);
    table->ShiftContentsVertically(3, 2);
    EXPECT_EQ(table->Rows(), 7);
    std::vector<std::string> column;
    for (long r = 0; r < 7; ++r)
        column.push_back(Show(*table, r, 0));
    EXPECT_EQ(column, (std::vector<std::string>{"i:0", "i:10", "i:20", "-", "-", "i:30", "i:40"}));

    // Rows that overlap old positions: nothing stale survives where a moved row has no
    // cell, and moved cells keep their own formats.
    Table sparse = NewTable();
    sparse->ReplaceCell(0, 1, 0, "zero");
    sparse->ReplaceCell(2, 0, 0, 2.5);
    sparse->FloatingFormatCellSet(2, 0, "%.3lf");
    sparse->ReplaceCell(4, 0, 0, 4.5);
    sparse->FloatingFormatCellSet(4, 0, "%.1lf");
    sparse->ReplaceCell(4, 1, 0, "old column 1");
    // Rows 0, 2 and 4 go to 2, 4 and 6. Row 4 is both a source and a target: it must be moved on
    // before row 2 lands there, and its column 1 must be emptied because old row 2 had only column
    // 0.
    sparse->ShiftContentsVertically(0, 2);
    EXPECT_EQ(Show(*sparse, 4, 0), "r:2.5");
    EXPECT_EQ(Show(*sparse, 4, 1), "-") << "the old row 4's column 1 must not show through";
    EXPECT_EQ(Show(*sparse, 2, 1), "t:zero");
    EXPECT_EQ(Show(*sparse, 6, 1), "t:old column 1");
    char format[SprdFormatSize];
    sparse->RetrieveFormat(4, 0, format);
    EXPECT_STREQ(format, "%.3lf");
    sparse->RetrieveFormat(6, 0, format);
    EXPECT_STREQ(format, "%.1lf");
    EXPECT_EQ(Show(*sparse, 0, 1), "-");
    EXPECT_EQ(Show(*sparse, 1, 0), "-");
}

TEST(SpreadReportShift, UpDropsRowsAboveAndNeverMovesBeforeRowZero) {
    Table table = NewTable();
    for (long r = 0; r < 5; ++r)
        table->ReplaceCell(r, 0, 0, r);
    // The whole call is refused, not just the rows that would fall off, so all five stay.
    table->ShiftContentsVertically(1, -3); // would reach row -2
    for (long r = 0; r < 5; ++r)
        EXPECT_EQ(Show(*table, r, 0), "i:" + std::to_string(r));
    // Rows 3 and 4 move up to 1 and 2, over the old rows 1 and 2, which are lost. The places they
    // leave, 3 and 4, are emptied.
    table->ShiftContentsVertically(3, -2);
    std::vector<std::string> column;
    for (long r = 0; r < 5; ++r)
        column.push_back(Show(*table, r, 0));
    EXPECT_EQ(column, (std::vector<std::string>{"i:0", "i:3", "i:4", "-", "-"}));
    EXPECT_EQ(table->Rows(), 5) << "the caller lowers the count";
}

TEST(SpreadReportShift, CellsRightLeaveTheSourcesAndCopyEmptiness) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, 0, "label");
    table->ReplaceCell(0, 2, 0, 7L);
    table->ReplaceCell(0, 3, 0, "stale");
    // Columns 0 to 2 each go one to the right, and every target gets what its source held before
    // the call: the label to 1, the gap to 2, the 7 to 3 over "stale". Copying from the left would
    // carry the label into all three.
    table->ShiftCellsRight(0, 0, 2, 1);
    EXPECT_EQ(Show(*table, 0, 0), "t:label");
    EXPECT_EQ(Show(*table, 0, 1), "t:label");
    EXPECT_EQ(Show(*table, 0, 2), "-") << "the empty source position empties its destination";
    EXPECT_EQ(Show(*table, 0, 3), "i:7");
}

TEST(SpreadReportShift, InsertRowsAndInsertReport) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, 0, 1L);
    table->ReplaceCell(1, 0, 0, 2L);
    table->InsertRows(1, 2);
    EXPECT_EQ(Show(*table, 1, 0), "-");
    EXPECT_EQ(Show(*table, 3, 0), "i:2");
    EXPECT_EQ(table->Rows(), 4);

    Table other = NewTable();
    other->ReplaceCell(0, 0, SprdSpans, "spans to the edge");
    other->ReplaceCell(1, SPRDCOLRANGE{0, 1}, SprdSpans, "two columns");
    // The other table's cell (0,0) lands at (5,2), so a span that ended at column 1 ends at 3.
    EXPECT_TRUE(table->InsertReport(other.get(), 5, 2));
    SPRDCELL cell;
    table->RetrieveCell(5, 2, &cell);
    EXPECT_EQ(cell.spanEnd, SpanRightEdge) << "a code, not a column, does not move";
    table->RetrieveCell(6, 2, &cell);
    EXPECT_EQ(cell.spanEnd, 3);
}

// Random stores, inserts and deletes of rows against a plain dense model.
TEST(SpreadReportShift, MatchesADenseModelUnderRandomEdits) {
    // A fixed seed makes the round and step named in a failure come up again on the next run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        Table table = NewTable();
        // Each inner vector is a row of texts as Show gives them, "-" for no cell, and all rows
        // are kept at the width cols.
        std::vector<std::vector<std::string>> model;
        long cols = 0;
        auto grow = [&](long rows) {
            while (static_cast<long>(model.size()) < rows)
                model.emplace_back();
        };
        for (int step = 0; step < 300; ++step) {
            int what = static_cast<int>(random() % 10);
            long rows = static_cast<long>(model.size());
            if (what < 6) {
                long r = static_cast<long>(random() % 30), c = static_cast<long>(random() % 6);
                std::string shown;
                switch (random() % 3) {
                case 0: {
                    long v = static_cast<long>(random() % 1000);
                    table->ReplaceCell(r, c, 0, v);
                    shown = "i:" + std::to_string(v);
                    break;
                }
                case 1: {
                    // Lengths from 0 to 39 make a new text sometimes fit the old record and
                    // sometimes not, so both ways of storing take part.
                    std::string text(random() % 40, static_cast<char>('a' + random() % 26));
                    table->ReplaceCell(r, c, 0, text.c_str());
                    shown = "t:" + text;
                    break;
                }
                default:
                    table->ReplaceCellZ(r, c, 0, SprdMissing);
                    shown = "m";
                }
                grow(r + 1);
                cols = std::max(cols, c + 1);
                for (auto& line : model)
                    line.resize(static_cast<size_t>(cols), "-");
                model[static_cast<size_t>(r)][static_cast<size_t>(c)] = shown;
            } else if (what < 8) {
                long r = static_cast<long>(random() % 35), n = 1 + static_cast<long>(random() % 4);
                if (what == 6)
                    table->ShiftContentsVertically(r, n);
                else
                    table->InsertRows(r, n);
                // With the start at or past the end there is nothing to move, and the table just
                // gets n rows longer: 10 rows, start 20 and n 3 give 13, not 23.
                if (r >= rows) {
                    grow(rows + n);
                } else {
                    model.insert(model.begin() + r, static_cast<size_t>(n), std::vector<std::string>());
                }
                for (auto& line : model)
                    line.resize(static_cast<size_t>(cols), "-");
            } else {
                long r = static_cast<long>(random() % 35), n = 1 + static_cast<long>(random() % 4);
                table->ShiftContentsVertically(r, -n);
                // The model follows the table's rules: a shift up that would pass row 0, or that
                // starts beyond the row count, does nothing. A start equal to the count is allowed
                // and just empties the last n rows.
                if (r - n >= 0 && r <= rows) {
                    model.erase(model.begin() + (r - n), model.begin() + r);
                    // For r 5 and n 2, rows 3 and 4 go. The table does not lower its count, so two
                    // empty rows are added at the end to keep the model the same length.
                    model.insert(model.end(), static_cast<size_t>(n),
                                 std::vector<std::string>(static_cast<size_t>(cols), "-"));
                }
            }
            // Sizes are compared after each step but cells only at the end of a round, so a wrong
            // cell may stem from any of the 300 steps.
            ASSERT_EQ(table->Rows(), static_cast<long>(model.size()))
                << "round " << round << " step " << step;
            ASSERT_EQ(table->Cols(), cols);
        }
        for (long r = 0; r < static_cast<long>(model.size()); ++r) {
            for (long c = 0; c < cols; ++c) {
                ASSERT_EQ(Show(*table, r, c), model[static_cast<size_t>(r)][static_cast<size_t>(c)])
                    << "round " << round << " at " << r << "," << c;
                SPRDCELL cell;
                if (table->RetrieveCell(r, c, &cell)) {
                    ASSERT_EQ(cell.row, r) << "a record names its row";
                }
            }
        }
    }
}

TEST(SpreadReportSearch, TestFindAndClosestMatch) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, 0, "Smith");
    table->ReplaceCell(1, 0, 0, 2.5);
    table->ReplaceCell(2, 0, 0, 7L);
    table->ReplaceCell(3, 0, 0, "smith");
    table->ReplaceCell(4, 0, 0, missing);
    char smith[] = "smith";
    EXPECT_EQ(table->FindMatchInColumn(0, 0, smith, SprdText), 3) << "texts compare with case";
    double half = 2.5, none = missing;
    long seven = 7;
    EXPECT_EQ(table->FindMatchInColumn(0, 0, &half, SprdReal), 1);
    EXPECT_EQ(table->FindMatchInColumn(0, 0, &none, SprdReal), -1) << "a missing value never matches";
    EXPECT_EQ(table->FindMatchInColumn(0, 0, &seven, SprdInteger), 2);
    // The search starts at row 3 and does not wrap round to the 7 in row 2.
    EXPECT_EQ(table->FindMatchInColumn(0, 3, &seven, SprdInteger), -1);
    EXPECT_FALSE(table->TestCell(2, 0, &half, SprdReal)) << "an integer cell is not a real";
    EXPECT_EQ(table->FindMatchInRow(0, 0, smith, SprdText), -1);

    double best = -1.0;
    // A score of 0 is no match, so the answer is -1, and best is set to 0 whatever the caller had
    // in it.
    auto never = [](void*, void*) { return 0.0; };
    EXPECT_EQ(table->FindClosestMatch(0, 0, nullptr, never, best), -1);
    EXPECT_EQ(best, 0.0);
    auto length = [](void*, void* text) {
        return static_cast<double>(std::strlen(static_cast<char*>(text)));
    };
    // "Smith" and "smith" both score 5, so a later row must score higher, not equal, to replace
    // the best.
    EXPECT_EQ(table->FindClosestMatch(0, 0, nullptr, length, best), 0) << "the first of equal scores";
    EXPECT_EQ(best, 5.0);
}
