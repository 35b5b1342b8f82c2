// Table import: how each item is stored, how stored cells read back, imports into a
// caller's table, failures that leave nothing behind, and the input cursor.
#include "base/Errors.h"
#include "framework/interchange/InterchangeFixture.h"
#include "base/Missing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A reader that hands back a script of items; an item of kind 0 raises error 1840.
class ScriptedReader : public ETableRead {
  public:
    struct ITEM {
        // Cell position, counted from zero, which NextData passes on unchecked. Negative or
        // oversized positions therefore reach the importing code, as the tests of refused
        // positions need.
        long row, column;
        TOKENTYPES kind;
        // Raw token text, quotes included: stripping them is left to the code that stores the
        // item.
        const char* text;
    };
    explicit ScriptedReader(std::vector<ITEM> items, bool accept = true)
        : script(std::move(items)), accepting(accept) {}
    // Rewinds before answering, so one reader can be imported from more than once and starts at
    // the first item each time. A FALSE answer stands for a file the reader does not recognise,
    // and RejectReason then supplies the end of the message shown to the user.
    LOGICAL Header() override {
        next = 0;
        return accepting ? TRUE : FALSE;
    }
    // Hands out one item per call: the position through the pointers, the text through the shared
    // token buffer, the kind as the result. A kind of 0 raises the error before any of these are
    // written, and the cursor has by then already moved past the item.
    TOKENTYPES NextData(long* row, long* column) override {
        if (next >= script.size()) return TokenEndOfData;
        const ITEM& item = script[next++];
        if (item.kind == 0) error(1840, "an item", "a fault");
        *row = item.row;
        *column = item.column;
        std::strcpy(token, item.text);
        return item.kind;
    }
    const char* LongName() override { return "Scripted"; }
    // Rewinds without going through Header, for a test that calls TableReload directly after an
    // import has used up the script.
    void Restart() { next = 0; }
    const char* RejectReason() override { return "it says no"; }

  private:
    std::vector<ITEM> script;
    bool accepting;
    size_t next = 0;
};

} // namespace

TEST(TableReadStore, EachItemKindWithAndWithoutKeptIntegers) {
    struct Case {
        TOKENTYPES kind;
        const char* text;
        bool keepIntegers;
        // Expected cell as Shown prints it: a prefix for the kind of value, then the value. "-"
        // stands for a position where no cell was stored.
        const char* stored;
        // Compared only when a cell can be retrieved, so the 0 in the "-" rows is a filler. The
        // twenty-character name expects SprdSpans only while integers are not kept.
        long flags;
        // The kind read back can differ from the kind read in: a kept integer 12 returns as
        // TokenReal, and '0012', stored as the text 0012, returns as TokenInteger with the number
        // 12.
        TOKENTYPES reloaded;
        double number; // what the current number holds after the reload; NAN: not looked at
    } cases[] = {
        {TokenInteger, "12", true, "i:12", SprdRight, TokenReal, 12},
        {TokenInteger, "12", false, "r:12", SprdRight, TokenReal, 12},
        {TokenReal, "-2.75", false, "r:-2.75", SprdRight, TokenReal, -2.75},
        {TokenLiteral, "\"Smith, John\"", false, "t:Smith, John", SprdLeft, TokenLiteral, NAN},
        {TokenLiteral, "a name of twenty chr", false, "t:a name of twenty chr", SprdLeft | SprdSpans,
         TokenLiteral, NAN},
        {TokenLiteral, "a name of twenty chr", true, "t:a name of twenty chr", SprdLeft, TokenLiteral, NAN},
        {TokenDate1, "'0012'", false, "t:0012", SprdLeft, TokenInteger, 12},
        {TokenDate3, "2024-03-05", false, "t:2024-03-05", SprdLeft, TokenDate3, NAN},
        {TokenNA, "NA", false, "m", SprdCentred, TokenNA, missing},
        {TokenBlanks, "' '", false, "e", SprdCentred, TokenBlanks, NAN},
        {TokenEmpty, "", false, "-", 0, TokenEmpty, NAN},
        {TokenUnknown, "?", false, "-", 0, TokenEmpty, NAN},
        {TokenLiteral, "caf\xE9", false, "t:caf\xC3\xA9", SprdLeft, TokenLiteral, NAN},
    };
    for (const Case& c : cases) {
        // A number read just before, so a stale current number would show.
        ScriptedReader reader({{0, 0, TokenReal, "99.5"}, {1, 0, c.kind, c.text}});
        reader.SetKeepIntegers(c.keepIntegers ? TRUE : FALSE);
        ASSERT_TRUE(reader.InputInit());
        EXPECT_EQ(Shown(*reader.Table(), 1, 0), c.stored) << c.text;
        SPRDCELL cell;
        if (reader.Table()->RetrieveCell(1, 0, &cell)) {
            EXPECT_EQ(cell.flags, c.flags) << c.text;
        }
        // Reloading row 0 first makes 99.5 the current number again, so the reload of row 1 has to
        // replace it rather than happen to find the right value.
        EXPECT_EQ(reader.ReloadCell(0, 0), TokenReal);
        EXPECT_EQ(reader.CurrentNumber(), 99.5);
        EXPECT_EQ(reader.ReloadCell(1, 0), c.reloaded) << c.text;
        if (!std::isnan(c.number)) {
            if (valid(c.number)) {
                EXPECT_EQ(reader.CurrentNumber(), c.number)
                    << c.text << ": the number of this cell, never the one before";
                EXPECT_EQ(reader.NumberValue(), c.number) << "both give the cell's number";
            } else {
                // A missing value is tested through valid() instead of by equality; 99.5 left over
                // from row 0 would be valid and fail here.
                EXPECT_FALSE(valid(reader.CurrentNumber()));
                EXPECT_FALSE(valid(reader.NumberValue()));
            }
        }
    }
}

TEST(TableReadStore, ReloadGivesTextsInTheTokenAndEmptyForMissingCells) {
    ScriptedReader reader(
        {{0, 0, TokenLiteral, "\"O'Brien\""}, {0, 1, TokenInteger, "1500"}, {2, 0, TokenBlanks, ""}});
    ASSERT_TRUE(reader.InputInit());
    EXPECT_EQ(reader.ReloadCell(0, 0), TokenLiteral);
    EXPECT_STREQ(token, "O'Brien");
    EXPECT_EQ(reader.ReloadCell(0, 1), TokenReal);
    EXPECT_STREQ(token, "1500");
    // Row 1 got no item, yet it lies inside the bounds because row 2 did.
    EXPECT_EQ(reader.ReloadCell(1, 1), TokenEmpty);
    EXPECT_EQ(reader.ReloadCell(2, 0), TokenBlanks);
    EXPECT_STREQ(token, "");
    // A position outside the table reads as empty too, without raising an error.
    EXPECT_EQ(reader.ReloadCell(-1, 99), TokenEmpty);
    long rows = 0, cols = 0;
    reader.GetContentBounds(rows, cols);
    // Bounds are counts, one more than the highest index used: row 2 gives 3 and column 1 gives 2.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cols, 2);
}

TEST(TableReadImport, IntoACallersTableKeepingItsCells) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, 0, "kept");
    table->ReplaceCell(1, 1, 0, "overwritten");
    ScriptedReader reader({{1, 1, TokenInteger, "7"}, {2, 0, TokenLiteral, "new"}});
    ASSERT_TRUE(reader.Import(table.get()));
    EXPECT_EQ(Shown(*table),
              (std::vector<std::vector<std::string>>{{"t:kept", "-"}, {"-", "r:7"}, {"t:new", "-"}}));
    // After the import the reader works on the caller's own table, so ReloadCell also finds
    // "kept", a cell the script never supplied.
    EXPECT_EQ(reader.Table(), table.get());
    EXPECT_EQ(reader.ReloadCell(0, 0), TokenLiteral);

    // The import left the script at its end; without the rewind NextData would report the end of
    // data at once.
    reader.Restart();
    reader.TableReload();
    EXPECT_EQ(Shown(*table),
              (std::vector<std::vector<std::string>>{{"-", "-"}, {"-", "r:7"}, {"t:new", "-"}}))
        << "a reload clears the table first";
}

TEST(TableReadImport, ARefusedOrFaultyFileChangesNothing) {
    MessageRecorder messages;
    Table table = NewTable();
    table->ReplaceCell(0, 0, 0, "kept");
    ScriptedReader refusing({{0, 0, TokenLiteral, "never"}}, false);
    EXPECT_FALSE(refusing.Import(table.get()));
    EXPECT_EQ(messages.Last(), "The file cannot be read as Scripted: it says no.") << "the user is told why";
    EXPECT_FALSE(refusing.InputInit());

    // Two good items come before the fault, one of them at 3,3, so anything written to the
    // caller's table before the error would show as a changed cell or a larger table.
    ScriptedReader faulty(
        {{0, 0, TokenLiteral, "partial"}, {3, 3, TokenReal, "1"}, {4, 0, TOKENTYPES(0), ""}});
    EXPECT_EQ(RaisedBy([&] { faulty.Import(table.get()); }), 1840);
    EXPECT_EQ(Shown(*table), (std::vector<std::vector<std::string>>{{"t:kept"}}));
    // The same fault without a caller's table: the reader's own table must end up empty as well.
    EXPECT_EQ(RaisedBy([&] { faulty.InputInit(); }), 1840);
    long rows = 0, cols = 0;
    faulty.GetContentBounds(rows, cols);
    EXPECT_EQ(rows, 0) << "no partial table";
    EXPECT_EQ(faulty.ReloadCell(0, 0), TokenEmpty);
}

TEST(TableReadImport, PositionsOutsideWhatATableHoldsAreRefused) {
    MessageRecorder messages;
    struct Case {
        // The first four positions each break one limit. The last, 100000 and 1000, is within both
        // the row and the column limit and is still refused, so the two are also judged together.
        long row, column;
    } cases[] = {{-1, 0}, {0, -3}, {ImportRowLimit, 0}, {0, ImportColumnLimit}, {100000, 1000}};
    for (const Case& c : cases) {
        // The item at 0,0 is acceptable by itself; the check after the error shows that it is
        // dropped along with the refused one.
        ScriptedReader reader({{0, 0, TokenLiteral, "a"}, {c.row, c.column, TokenInteger, "1"}});
        EXPECT_EQ(RaisedBy([&] { reader.InputInit(); }), 1852) << c.row << "," << c.column;
        EXPECT_EQ(reader.ReloadCell(0, 0), TokenEmpty);
    }
    EXPECT_NE(messages.Last().find("at most 1048576 rows, 16384 columns"), std::string::npos)
        << messages.Last();
    // The limits are exclusive: with 16384 columns the highest index is 16383, used here by an
    // empty item and then by a number.
    ScriptedReader wide(
        {{0, ImportColumnLimit - 1, TokenEmpty, ""}, {0, ImportColumnLimit - 1, TokenInteger, "1"}});
    EXPECT_EQ(RaisedBy([&] { wide.InputInit(); }), 0) << "the last column is allowed";
}

TEST(TableReadCursor, WalksTheImportRange) {
    ScriptedReader reader({{0, 0, TokenLiteral, "Name"},
                           {0, 1, TokenLiteral, "Rating"},
                           {1, 0, TokenLiteral, "Ann Smith"},
                           {1, 1, TokenInteger, "1500"},
                           {2, 0, TokenLiteral, "\"12345\""},
                           {2, 1, TokenNA, "NA"}});
    // Starts at row 1, so the headings in row 0 are never handed out; SprdLastIndex leaves the far
    // ends open.
    reader.SetImportRange(1, 0, SprdLastIndex, SprdLastIndex);
    ASSERT_TRUE(reader.InputInit());
    char text[SprdTextSize];
    long value = 0;
    double real = 0;
    EXPECT_EQ(reader.NextString(text), 0);
    EXPECT_STREQ(text, "Ann Smith");
    EXPECT_EQ(reader.NextInteger(&value), 0);
    EXPECT_EQ(value, 1500);
    // The end of a row is reported, not stepped over: reading continues only after InputNextRow.
    EXPECT_EQ(reader.NextInteger(&value), -1) << "the end of the row";
    reader.InputNextRow();
    EXPECT_EQ(reader.NextLabel(text), 0);
    EXPECT_STREQ(text, "12345") << "a number kept as text reads as its own number";
    // A missing value counts as a successful read: the result is 0 and the value itself is not
    // valid. Only -1 and -2 mean that there was no cell to read.
    EXPECT_EQ(reader.NextReal(&real), 0);
    EXPECT_FALSE(valid(real));
    reader.InputNextRow();
    EXPECT_EQ(reader.NextReal(&real), -2) << "past the last row";
}

TEST(TableReadSheets, FindByModeIgnoringCase) {
    class SheetReader : public ScriptedReader {
      public:
        SheetReader() : ScriptedReader({}) {}
        // Enters a sheet by hand, since the script has none; apart from the name, the entry stays
        // zeroed.
        void Add(const char* name) {
            SHEETINFO sheet{};
            std::strcpy(sheet.name, name);
            AddSheet(sheet);
        }
    } reader;
    EXPECT_EQ(reader.SheetFind(), -1);
    reader.SetSheet("Players");
    EXPECT_EQ(reader.SheetFind(), -1) << "no entries whatever the mode";
    reader.Add("Sections");
    reader.Add("PLAYERS");
    // The result is an index from zero in the order added: "Players" matches "PLAYERS", the second
    // entry.
    EXPECT_EQ(reader.SheetFind(), 1);
    EXPECT_TRUE(reader.UseSheet("players"));
    // While a name is set, asking by TRUE is refused; once the name is cleared below, the same
    // call succeeds and the search gives the first entry.
    EXPECT_FALSE(reader.UseSheet(TRUE));
    reader.SetSheet(nullptr);
    EXPECT_EQ(reader.SheetFind(), 0);
    EXPECT_TRUE(reader.UseSheet(TRUE));
    EXPECT_TRUE(reader.AllowSheetSelection());
}
