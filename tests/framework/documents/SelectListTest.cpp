// The select list on a recording view: rows and selection from an index list, its
// first fill, its refill after the list shrank, and moving the selection as a block.
#include "documents/ESelectList.h"
#include "support/views/RecordingView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A select list over names whose item values are the names' addresses, drawn on a
// recording view ten rows high.
class NameList : public ESelectList {
  public:
    // The base is given the address of items before that member is constructed, so during the
    // base's constructor the address may be stored but the list not yet used.
    NameList(unsigned short options, long rows) : ESelectList(options, &items) {
        for (long i = 0; i < rows; ++i)
            names.push_back("Player " + std::to_string(i));
        // Addresses are taken in a second loop, once names has stopped growing: a push_back that
        // reallocates would move the strings and leave earlier items dangling. For the same reason
        // names must not change afterwards.
        for (const std::string& name : names)
            items.Push(reinterpret_cast<long>(name.c_str()));
        auto recording = std::make_unique<RecordingView>(CGRect{0, 0, 300, 140});
        // The plain pointer is taken before the move, which hands ownership of the view to the
        // list and leaves recording empty.
        view = recording.get();
        InitializeControls(std::move(recording));
        FinalPrep();
        ERECT r;
        UsableRect(&r);
        SetListRect(r);
    }
    // Runs while items and names still exist, since members are destroyed after this body.
    ~NameList() override { DetachView(); }

    // The texts drawn by a redraw of the whole view.
    std::vector<std::string> Drawn() {
        view->Clear();
        view->RedrawAll();
        return view->Texts();
    }

    EList items;
    std::vector<std::string> names;
    RecordingView* view;
};

// Rows come out in ascending order, so the result can be compared directly with a written list.
std::vector<long> SelectedRows(const EList& list) {
    std::vector<long> rows;
    for (long i = 0; i < list.Count(); ++i)
        if (list.IsSelected(i)) rows.push_back(i);
    return rows;
}

} // namespace

TEST(SelectListTest, RowsAreTheItemsAndTheirTextsTheStringsTheyPointAt) {
    NameList list(0, 3);
    char text[ListLineSize];
    // Starts as TRUE so that the later check proves GetText wrote FALSE for an unselected row.
    LOGICAL selected = TRUE;
    ASSERT_TRUE(list.GetText(1, text, selected));
    EXPECT_STREQ(text, "Player 1");
    EXPECT_FALSE(selected);
    EXPECT_FALSE(list.GetText(list.Rows(), text, selected)) << "no row past the last";
    EXPECT_FALSE(list.GetText(-1, text, selected));
    long outside = 3;
    EXPECT_FALSE(list.ToggleItem(&outside));
    EXPECT_FALSE(list.IsItemSelected(&outside));
    EXPECT_EQ(list.items.Selected(), 0);
}

TEST(SelectListTest, AnOverlongLineIsCutWhereACharacterBegins) {
    std::string line;
    // The line is built of two-byte characters and ends up longer than the room GetText has for
    // it.
    while (line.size() < ListLineSize + 10)
        line += "\xC3\xA9"; // é
    EList items;
    items.Push(reinterpret_cast<long>(line.c_str()));
    ESelectList list(0, &items);
    char text[ListLineSize + 8];
    std::memset(text, 'x', sizeof text);
    LOGICAL selected = FALSE;
    ASSERT_TRUE(list.GetText(0, text, selected));
    // The terminator takes one byte of ListLineSize, and the ListLineSize - 1 left would end on
    // half a two-byte character, so the text stops one byte earlier.
    EXPECT_EQ(std::strlen(text), ListLineSize - 2) << "whole characters within the line's room";
    EXPECT_EQ(text[ListLineSize], 'x') << "nothing written past the room";
}

TEST(SelectListTest, TheFirstFillSelectsTheFirstRowOnlyInASingleSelectionList) {
    struct Case {
        unsigned short options;
        long rows;
        std::vector<long> selected;
        FVSTATE focusBox;
    } cases[] = {{0, 5, {0}, 1}, {DragSelects, 5, {}, 1}, {0, 0, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.options) + " with rows " + std::to_string(c.rows));
        NameList list(c.options, c.rows);
        // Scrolled away first, so that a top of 0 afterwards is the work of Initialize.
        list.ScrollTo(2);
        list.Initialize();
        EXPECT_EQ(SelectedRows(list.items), c.selected);
        EXPECT_EQ(list.FocusItem(), 0);
        EXPECT_EQ(list.Top(), 0);
        EXPECT_EQ(list.FocusEnabled(), c.focusBox);
    }
}

TEST(SelectListTest, AfterItemsWentAwayTheFocusAndTopStayAmongTheRows) {
    NameList list(DragSelects, 30);
    list.Initialize();
    // Ten rows fit, so bringing row 29 just into view shows rows 20 to 29.
    list.SetFocusItem(29, JustInView);
    EXPECT_EQ(list.Top(), 20);
    // Items are removed by value, from the end. Of 30 rows 18 stay, 0 to 17, and the last top that
    // still fills the view is 18 - 10 = 8.
    for (int i = 0; i < 12; ++i)
        list.items.RemoveOne(list.items.GetItemInfo(list.items.Count() - 1));
    list.Reinitialize();
    EXPECT_EQ(list.FocusItem(), 17) << "on the last row left";
    EXPECT_EQ(list.Top(), 8) << "scrolled back to the last allowed top";
    std::vector<std::string> drawn = list.Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "Player 8");
    EXPECT_EQ(drawn.back(), "Player 17") << "no row beyond the list";

    // Three rows are left, fewer than the view holds: 3 - 10 would be negative, so the top is held
    // at 0 and the focus goes to row 2.
    for (int i = 0; i < 15; ++i)
        list.items.RemoveOne(list.items.GetItemInfo(list.items.Count() - 1));
    list.Reinitialize();
    EXPECT_EQ(list.Top(), 0) << "never above the first row";
    EXPECT_EQ(list.FocusItem(), 2);
}

TEST(SelectListTest, ShiftingMovesTheSelectionAsABlockIntoView) {
    NameList list(DragSelects, 30);
    list.Initialize();
    list.items.SelectItem(24, TRUE);
    list.items.SelectItem(27, TRUE);
    // The block starts one row above the first selected row and closes the gap: 24 and 27 become
    // 23 and 24. Row 23 lands at the bottom of the ten rows, hence the top of 14.
    EXPECT_TRUE(list.ShiftUp());
    EXPECT_EQ(SelectedRows(list.items), (std::vector<long>{23, 24}));
    EXPECT_EQ(list.items.GetItemInfo(23), reinterpret_cast<long>(list.names[24].c_str()));
    EXPECT_EQ(list.Top(), 14) << "the first selected row is brought into view";
    list.items.SelectAll(FALSE);
    list.items.SelectItem(29, TRUE);
    EXPECT_FALSE(list.ShiftDown()) << "the last row cannot go further";
}
