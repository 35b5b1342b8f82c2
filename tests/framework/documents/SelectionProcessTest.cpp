// Clicks, Shift-clicks and Command-clicks on a list of rows, the table policy's
// ranges, and the type-ahead buffer.
#include "documents/EList.h"
#include "shell/InputKeys.h"
#include "documents/SelectionProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list of ten rows selecting through the process, as a list window would.
class RowList : public EMultipleChoice, public ESelectCellsInteger, public EKeyBufferNavigator {
  public:
    RowList() : rows(10) {}

    // The row reaches the process through CopyFocus and not as an argument, so the focus has to be
    // set first.
    void Click(long row, unsigned long modifiers) {
        focus = row;
        MouseSelectRange(modifiers, FALSE);
    }
    void Move(long row, unsigned long modifiers) {
        focus = row;
        KeyboardSelectRange(modifiers);
    }
    std::vector<long> Selection() {
        std::vector<long> selection;
        for (long i = 0; i < rows.Count(); ++i)
            if (rows.IsSelected(i)) selection.push_back(i);
        return selection;
    }

    // Cells travel through the process as untyped pointers. Each override here reads or writes a
    // long, and they must agree on that.
    void CopyFocus(void* cell) override { *static_cast<long*>(cell) = focus; }
    LOGICAL IsItemSelected(void* cell) override { return rows.IsSelected(*static_cast<long*>(cell)); }
    void SelectAll(LOGICAL on) override { rows.SelectAll(on); }
    void SelectRange(void* a, void* b, LOGICAL on) override {
        rows.SelectRange(*static_cast<long*>(a), *static_cast<long*>(b), on);
    }
    // Answers with the state the row has after the toggle, not the one it had before.
    LOGICAL ToggleItem(void* cell) override {
        long row = *static_cast<long*>(cell);
        LOGICAL on = rows.IsSelected(row) ? FALSE : TRUE;
        rows.SelectItem(row, on);
        return on;
    }
    void SaveSelections() override { rows.SaveSelections(); }
    long SelectionCount() override { return rows.Selected(); }
    // Counts the calls, so that a test can tell how many notices a click gave.
    void NotifyOfSelectionStatus() override { ++notices; }

    EList rows;
    long focus = 0;
    int notices = 0;
};

constexpr unsigned long Shift = ShiftKeyFlag;
constexpr unsigned long Command = CommandKeyFlag;

struct Step {
    long row;
    unsigned long modifiers;
    std::vector<long> selection;
};

// Each script gets a fresh list with no anchor and nothing selected, and its steps run on that
// same list, so a step depends on those before it.
void RunClicks(const char* name, const std::vector<Step>& steps) {
    RowList list;
    for (size_t i = 0; i < steps.size(); ++i) {
        list.Click(steps[i].row, steps[i].modifiers);
        EXPECT_EQ(list.Selection(), steps[i].selection) << name << ", step " << i + 1;
    }
}

} // namespace

TEST(SelectionProcessTest, ClickScripts) {
    // The plain click anchors at row 3 and the Shift-clicks leave the anchor there. Each one
    // replaces the previous range: 3 to 6, then 3 to 4, then backwards from 3 to 1.
    RunClicks("shift-click shrinks the range",
              {{3, 0, {3}}, {6, Shift, {3, 4, 5, 6}}, {4, Shift, {3, 4}}, {1, Shift, {1, 2, 3}}});
    RunClicks("a plain click replaces the selection", {{3, 0, {3}}, {6, 0, {6}}});
    // Command-clicking row 3 deselects it but still makes it the anchor, so the Shift-click on row
    // 1 selects 1 to 3 and drops row 5.
    RunClicks("command-click toggles and moves the anchor",
              {{3, 0, {3}}, {5, Command, {3, 5}}, {3, Command, {5}}, {1, Shift, {1, 2, 3}}});
    // The anchor is row 8. Each Command-Shift-click swaps the last range from it for a new one: 6
    // to 8 shrinks to 7 to 8 and then grows to 5 to 8. Row 3, selected separately, stays
    // throughout.
    RunClicks("command-shift-click adds to what is selected", {{3, 0, {3}},
                                                               {8, Command, {3, 8}},
                                                               {6, Command | Shift, {3, 6, 7, 8}},
                                                               {7, Command | Shift, {3, 7, 8}},
                                                               {5, Command | Shift, {3, 5, 6, 7, 8}}});
    RunClicks("shift-click before any anchor extends from the first row",
              {{4, Shift, {0, 1, 2, 3, 4}}, {2, Shift, {0, 1, 2}}});
}

TEST(SelectionProcessTest, MovementKeysExtendOnlyWithShift) {
    RowList list;
    list.Click(2, 0);
    // The anchor stays at row 2 as well, which is why the Shift move to row 4 selects from 2 and
    // not from 3.
    list.Move(3, 0);
    EXPECT_EQ(list.Selection(), std::vector<long>({2})) << "a plain arrow moves only the focus";
    list.Move(4, Shift);
    EXPECT_EQ(list.Selection(), std::vector<long>({2, 3, 4}));
    // The range turns round its anchor: rows 3 and 4 are dropped and 0 to 2 selected.
    list.Move(0, Command | Shift);
    EXPECT_EQ(list.Selection(), std::vector<long>({0, 1, 2}));
}

TEST(SelectionProcessTest, NoticesWhenTheListGainsOrLosesItsSelection) {
    RowList list;
    list.Click(2, 0);
    // Two notices, one for going from nothing selected to something and one for the click itself.
    // The next click swaps one row for another and gives one. The Command-click then empties the
    // list and gives two again, 5 in all.
    EXPECT_EQ(list.notices, 2) << "the selection appeared, and every click tells";
    list.Click(4, 0);
    EXPECT_EQ(list.notices, 3);
    list.Click(4, Command);
    EXPECT_EQ(list.rows.Selected(), 0);
    EXPECT_EQ(list.notices, 5);
}

TEST(SelectionProcessTest, ClicksEmptyTheTypeAheadBuffer) {
    RowList list;
    list.NavigatorAddKey('a');
    list.Click(1, 0);
    EXPECT_STREQ(list.NavigatorText(), "");
}

TEST(SelectionProcessTest, AKeyAfterAPauseStartsANewWord) {
    EKeyBufferNavigator navigator;
    struct {
        long key;
        LOGICAL pause;
        const char* text;
    } keys[] = {{'m', TRUE, "m"}, {'o', FALSE, "mo"}, {'e', TRUE, "e"}, {KeyBackspace, TRUE, ""}};
    for (auto k : keys) {
        SetKeyFollowsPause(k.pause);
        EXPECT_TRUE(navigator.NavigatorAddKey(k.key));
        EXPECT_STREQ(navigator.NavigatorText(), k.text);
    }
    // The pause flag is set through a free function and outlives the navigator. Left TRUE, it
    // would make other type-ahead tests in the same run start over at each key.
    SetKeyFollowsPause(FALSE);
}

TEST(SelectionProcessTest, TablePolicyRangesSpanRowsAndColumnsInEitherOrder) {
    ESelectCellsTable table;
    TABLECELL a{2, 1}, b{4, 3};
    // A cell must lie within both spans, rows 2 to 4 and columns 1 to 3, ends included. 3,4 fails
    // on its column alone and 1,2 on its row alone.
    struct {
        TABLECELL x;
        bool between;
    } cases[] = {{{3, 2}, true}, {{3, 4}, false}, {{2, 1}, true},
                 {{4, 3}, true}, {{1, 2}, false}, {{3, 0}, false}};
    for (auto c : cases) {
        EXPECT_EQ(table.IsBetween(&a, &b, &c.x), c.between) << c.x.row << "," << c.x.column;
        EXPECT_EQ(table.IsBetween(&b, &a, &c.x), c.between) << "reversed " << c.x.row << "," << c.x.column;
    }
    ESelectCellsInteger rows;
    // The ends are given in descending order on purpose: the range is still 2 to 5.
    long low = 5, high = 2, inside = 3, outside = 6;
    EXPECT_TRUE(rows.IsBetween(&low, &high, &inside));
    EXPECT_FALSE(rows.IsBetween(&low, &high, &outside));
}

TEST(SelectionProcessTest, TypeAheadBuffer) {
    struct Case {
        const char* name;
        std::vector<long> keys;
        std::vector<LOGICAL> answers;
        std::string text;
    } cases[] = {
        {"leading blank refused", {' ', 'a', ' ', 'b'}, {FALSE, TRUE, TRUE, TRUE}, "a b"},
        {"backspace", {'a', 'b', KeyBackspace}, {TRUE, TRUE, TRUE}, "a"},
        {"backspace on empty", {KeyBackspace}, {TRUE}, ""},
        {"keys that are not text", {KeyUpArrow, 0x7F, 0xE9, 'x'}, {FALSE, FALSE, FALSE, TRUE}, "x"},
    };
    for (const Case& c : cases) {
        EKeyBufferNavigator navigator;
        for (size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(navigator.NavigatorAddKey(c.keys[i]), c.answers[i]) << c.name << ", key " << i;
        EXPECT_EQ(std::string(navigator.NavigatorText()), c.text) << c.name;
    }

    EKeyBufferNavigator full;
    // The buffer holds 30 characters: the alphabet and then "abcd". The last five keys are still
    // answered TRUE, but their letters are dropped.
    for (int i = 0; i < 35; ++i)
        EXPECT_TRUE(full.NavigatorAddKey('a' + i % 26)) << i;
    EXPECT_EQ(std::string(full.NavigatorText()), "abcdefghijklmnopqrstuvwxyzabcd");
    full.NavigatorClear();
    EXPECT_STREQ(full.NavigatorText(), "");
}
