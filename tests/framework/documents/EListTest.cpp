// The list store: its storage, selection counts, walks and reordering.
#include "documents/EList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a list of letters 'A', 'B', ... with the items named in selection selected.
void Fill(EList& list, const std::string& letters, const std::string& selection) {
    list.ResizeList(0, FALSE);
    for (char c : letters)
        list.Push(c);
    // Items are looked up by value, so a letter that occurs twice cannot say which of its items is
    // meant; the test with repeated letters passes an empty selection and selects by index.
    for (char c : selection)
        list.SelectItem(list.FindOne(c), TRUE);
}

std::string Letters(const EList& list) {
    std::string text;
    for (long i = 0; i < list.Count(); ++i)
        text += static_cast<char>(list.GetItemInfo(i));
    return text;
}

std::string SelectedLetters(const EList& list) {
    std::string text;
    for (long i = 0; i < list.Count(); ++i)
        if (list.IsSelected(i)) text += static_cast<char>(list.GetItemInfo(i));
    return text;
}

// The selected count as the flags say it should be.
long CountFlags(const EList& list) {
    long n = 0;
    for (long i = 0; i < list.Count(); ++i)
        n += list.IsSelected(i);
    return n;
}

int CompareLongs(void* a, void* b, void*) {
    // Both arguments point to longs. Comparing instead of subtracting keeps the sign right for
    // values so far apart that x - y would overflow.
    long x = *static_cast<long*>(a), y = *static_cast<long*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

TEST(EListTest, ConstructorsAndGrowthInStepsOfAHundred) {
    EList three(3);
    EXPECT_EQ(three.Count(), 3);
    EXPECT_EQ(three.Selected(), 0);
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(three.GetItemInfo(i), i);

    three.SelectItem(1, TRUE);
    EList copy(&three);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetItemInfo(2), 2);
    EXPECT_EQ(copy.Selected(), 0) << "flags are not copied";
    EXPECT_FALSE(copy.IsSelected(1));

    EList list;
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_FALSE(list.IsSelected(0)) << "no storage yet";
    // 150 places round up to the next hundred, 200; index 250 below needs 251 places and so brings
    // 300.
    for (long i = 0; i < 150; ++i)
        list.Push(i * 10);
    EXPECT_EQ(list.Capacity(), 200);
    EXPECT_EQ(list.GetItemInfo(149), 1490);
    list.SetItemInfo(250, 7);
    EXPECT_EQ(list.Capacity(), 300);
    EXPECT_EQ(list.Count(), 150) << "SetItemInfo does not change the count";
    EXPECT_EQ(list.GetItemInfo(0), 0) << "values survive a growth";
}

TEST(EListTest, GrowingWithoutKeepKeepsValuesButClearsTheSelection) {
    EList list(100);
    list.SelectRange(10, 19, TRUE);
    list.SizeCheck(101, FALSE);
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(CountFlags(list), 0);
    EXPECT_EQ(list.GetItemInfo(99), 99) << "values are never changed";
}

TEST(EListTest, AGrowthKeepsEveryPlaceItHadAndAddsZeroUnselectedPlaces) {
    for (LOGICAL keep : {TRUE, FALSE}) {
        EList list;
        // Each value ends in 1, so none is 0 and a place wiped by the growth could not pass for an
        // old one; item 149 holds 1491.
        for (long i = 0; i < 150; ++i)
            list.Push(10 * i + 1);
        list.SelectItem(3, TRUE);
        list.SelectItem(140, TRUE);
        list.SetItemInfo(180, 77); // beyond the count
        list.ResizeList(100000, keep);
        EXPECT_EQ(list.Count(), 100000);
        EXPECT_EQ(list.Selected(), keep == TRUE ? 2 : 0);
        EXPECT_EQ(CountFlags(list), list.Selected());
        EXPECT_EQ(list.IsSelected(3), keep == TRUE);
        EXPECT_EQ(list.GetItemInfo(149), 1491) << "values are never changed";
        EXPECT_EQ(list.GetItemInfo(180), 77);
        long nonzero = 0;
        for (long i = 200; i < 100000; ++i)
            nonzero += list.GetItemInfo(i) != 0;
        EXPECT_EQ(nonzero, 0) << "the new places hold 0";
        // A list filled place by place after it is sized holds what was put there.
        for (long i = 0; i < 100000; ++i)
            list.SetItemInfo(i, 100000 - i);
        EXPECT_EQ(list.GetItemInfo(0), 100000);
        EXPECT_EQ(list.GetItemInfo(99999), 1);
        EXPECT_EQ(list.Selected(), CountFlags(list));
    }
}

TEST(EListTest, ResizeKeepsOrClearsFlags) {
    EList list(6);
    list.SelectItem(1, TRUE);
    list.SelectItem(4, TRUE);

    list.ResizeList(3, TRUE);
    EXPECT_EQ(list.Selected(), 1) << "item 4 is gone";
    EXPECT_TRUE(list.IsSelected(1));
    // Growing again exposes place 4, whose flag was set before the shrink; were it still set, the
    // flags would outnumber the count of 1.
    list.ResizeList(6, TRUE);
    EXPECT_FALSE(list.IsSelected(4)) << "places beyond the count come back clear";
    EXPECT_EQ(list.Selected(), CountFlags(list));

    list.ResizeList(6, FALSE);
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(CountFlags(list), 0);
}

TEST(EListTest, SelectingCountsOnlyItemsThatChange) {
    EList list(4);
    // The range becomes 2 to 5 and is cut at the last item, 3. The constructor gave each item its
    // index as value, hence the characters 2 and 3 expected below.
    list.SelectRange(5, 2, TRUE); // reversed and past the end
    EXPECT_EQ(SelectedLetters(list), std::string("\2\3"));
    EXPECT_EQ(list.Selected(), 2);
    list.SelectRange(0, 3, TRUE);
    EXPECT_EQ(list.Selected(), 4);
    list.SelectItem(2, 7); // neither on nor off
    EXPECT_TRUE(list.IsSelected(2));
    list.SelectRange(-3, 1, FALSE);
    EXPECT_EQ(list.Selected(), 2);
    list.SelectAll(FALSE);
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(CountFlags(list), 0);
    EList empty;
    empty.SelectAll(TRUE);
    EXPECT_EQ(empty.Selected(), 0);
}

TEST(EListTest, ChoiceAndChangedAppearance) {
    EList list(4);
    list.SelectItem(0, TRUE);
    list.SelectItem(3, TRUE);
    // The answer is the first item selected before the change, and the cursor is left there. With
    // nothing selected the answer is -1 and the cursor ends at the count, as the list of two shows
    // below.
    EXPECT_EQ(list.SetChoice(1), 0);
    EXPECT_EQ(list.Cursor(), 0);
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_TRUE(list.IsSelected(1));

    // The saved flags are what ChangedAppearance compares with: 0 means no difference, 1 newly
    // selected, 2 no longer selected. Item 1 is on when saved and off afterwards, which gives 2.
    list.SaveSelections();
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(list.ChangedAppearance(i), 0) << i;
    list.SelectItem(2, TRUE);
    list.SelectItem(1, FALSE);
    struct {
        long item, appearance;
    } cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 0}};
    for (auto c : cases)
        EXPECT_EQ(list.ChangedAppearance(c.item), c.appearance) << c.item;

    EList none(2);
    EXPECT_EQ(none.SetChoice(1), -1);
    EXPECT_EQ(none.Cursor(), 2);
}

TEST(EListTest, AutoShiftMovesASingleChoiceDown) {
    EList list(3);
    list.SetChoice(0);
    list.FindFirstSelected();
    list.AutoShift();
    EXPECT_TRUE(list.IsSelected(1));
    EXPECT_EQ(list.Selected(), 1);
    // SaveSelections is not called in this test, yet the answers are measured against item 0 being
    // selected, so the saved flags are brought up to date along the way.
    EXPECT_EQ(list.ChangedAppearance(0), 2);
    EXPECT_EQ(list.ChangedAppearance(1), 1);
}

TEST(EListTest, WalkingTheSelection) {
    EList list;
    Fill(list, "ABCDE", "BD");
    EXPECT_EQ(list.FindChoiceInitialize(), 2);
    EXPECT_EQ(list.FindNextInfo(), 'B');
    EXPECT_EQ(list.FindNextIndex(), 3);
    // The end of the walk is answered with -1 and leaves the cursor at the count, 5. The two reads
    // below still find the first selected item from there.
    EXPECT_EQ(list.FindNextIndex(), -1);
    EXPECT_EQ(list.Cursor(), 5);
    EXPECT_EQ(list.ReadChoiceInfo(), 'B');
    EXPECT_EQ(list.ReadChoiceIndex(), 1);

    // Removing the item under the cursor lets the walk go on with the next one.
    list.FindChoiceInitialize();
    EXPECT_EQ(list.FindNextInfo(), 'B');
    // Removal moves D from index 3 to 2; the cursor has to allow for that, or the walk could step
    // over the item that slid into the gap.
    EXPECT_TRUE(list.RemoveOne('B'));
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(list.FindNextInfo(), 'D');
    EXPECT_FALSE(list.RemoveOne('Z'));
}

TEST(EListDeathTest, WalkingPastTheLastSelectedItemIsAProgramBug) {
    EList list;
    Fill(list, "AB", "A");
    list.FindChoiceInitialize();
    list.FindNextInfo();
    // Any long may be an item's value, so FindNextInfo has none to spare for the end, as
    // FindNextIndex has with -1; it ends the program instead. The statement runs in a child
    // process, which must exit with code 3 and print the message.
    EXPECT_EXIT(list.FindNextInfo(), testing::ExitedWithCode(3), "Program Bug");
}

TEST(EListTest, ShiftingGathersTheSelection) {
    // Up, the gathered block starts one place above its first item: with CE in ABCDEF, C goes from
    // index 2 to 1 and E follows it, giving ACEBDF. Down, it ends one place below its last item:
    // with BD, D goes to 4 and B to 3. If that first or last item already stands at the list's
    // edge, nothing moves, not even to close gaps.
    struct Case {
        const char* letters;
        const char* selection;
        bool up;
        const char* result;
        bool moved;
    } cases[] = {
        {"ABCD", "BD", true, "BDAC", true},     {"ABCD", "AC", false, "BDAC", true},
        {"ABCD", "BD", false, "ABCD", false}, // the last item is selected
        {"ABCD", "A", true, "ABCD", false},     {"ABCD", "", true, "ABCD", false},
        {"ABCD", "", false, "ABCD", false},     {"ABCD", "ABCD", true, "ABCD", false},
        {"ABCDEF", "CE", true, "ACEBDF", true}, {"ABCDEF", "BD", false, "ACEBDF", true},
    };
    for (const Case& c : cases) {
        EList list;
        Fill(list, c.letters, c.selection);
        list.FindFirstSelected();
        EXPECT_EQ(c.up ? list.ShiftUp() : list.ShiftDown(), c.moved) << c.letters << " " << c.selection;
        EXPECT_EQ(Letters(list), c.result) << c.letters << " " << c.selection << (c.up ? " up" : " down");
        EXPECT_EQ(SelectedLetters(list), std::string(c.selection)) << "the selection moves with its items";
        EXPECT_EQ(list.Cursor(), -1);
    }
}

TEST(EListTest, RemoveSelectionRemovesTheSelectedItemsEvenWhenValuesRepeat) {
    EList list;
    Fill(list, "ABCDE", "");
    list.SelectItem(1, TRUE);
    list.SelectItem(3, TRUE);
    EXPECT_TRUE(list.RemoveSelection());
    EXPECT_EQ(Letters(list), "ACE");
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_FALSE(list.RemoveSelection());

    // The second 'A' is the selected one; the first must stay.
    Fill(list, "ABA", "");
    list.SelectItem(2, TRUE);
    list.SelectItem(1, TRUE);
    list.RemoveSelection();
    EXPECT_EQ(Letters(list), "A");
    // Growing back over the removed places with TRUE would bring into view any flag left behind
    // there.
    list.ResizeList(3, TRUE);
    EXPECT_EQ(CountFlags(list), 0) << "removed places are left clear";
}

TEST(EListTest, AddCopySwapAndSelectedCount) {
    EList list;
    EXPECT_TRUE(list.AddOne(5));
    EXPECT_FALSE(list.AddOne(5));
    list.Push(6);
    list.Push(7);
    list.SelectItem(0, TRUE);
    // The destination comes first: item 2 takes the value and the flag of item 0.
    list.CopyItem(2, 0);
    EXPECT_EQ(list.GetItemInfo(2), 5);
    EXPECT_EQ(list.Selected(), 2) << "the copied flag counts";
    list.SelectItem(1, FALSE);
    // Item 0 takes over the unselected item 1 and loses its flag, so the count falls from 2 to 1;
    // the swap then carries the value 5 and the remaining flag from place 2 to place 1.
    list.CopyItem(0, 1);
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(list.Selected(), CountFlags(list));
    list.SwapItems(1, 2);
    EXPECT_TRUE(list.IsSelected(1));
    EXPECT_EQ(list.GetItemInfo(1), 5);

    list.SelectAll(TRUE);
    list.ResetItem(1, 9);
    EXPECT_FALSE(list.IsSelected(1));
    EXPECT_EQ(list.Selected(), 3) << "ResetItem leaves the count to the rebuild";
    list.ResetList();
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(CountFlags(list), 0);
}

TEST(EListTest, SortCarriesFlagsAndSearchAnswersWithinTheList) {
    EList list;
    Fill(list, "DBCA", "B");
    list.Sort(CompareLongs, nullptr);
    EXPECT_EQ(Letters(list), "ABCD");
    EXPECT_EQ(SelectedLetters(list), "B");

    // A missing key still gets an index inside the list: '@' sorts before 'A' and gives 0, 'Z'
    // sorts after 'D' and gives 3, not 4. Only IsMatch tells whether the item found equals the
    // key.
    struct {
        long key, index;
    } cases[] = {{'A', 0}, {'C', 2}, {'@', 0}, {'Z', 3}, {'B', 1}};
    for (auto c : cases)
        EXPECT_EQ(list.Search(CompareLongs, &c.key, nullptr), c.index) << c.key;
    long key = 'C';
    EXPECT_EQ(list.IsMatch(CompareLongs, &key, 2, nullptr), 0);
    // The key is the first operand, so a key below the item, 'C' against 'D', gives a negative
    // answer.
    EXPECT_LT(list.IsMatch(CompareLongs, &key, 3, nullptr), 0);
    EList empty;
    // In an empty list the answer 0 names no item, so a caller has to look at the count as well.
    EXPECT_EQ(empty.Search(CompareLongs, &key, nullptr), 0);
}
