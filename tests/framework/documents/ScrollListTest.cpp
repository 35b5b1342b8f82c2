// The scrolling text list on a recording view: drawing on tab stops, keys, mouse,
// type-ahead, its platform half's arithmetic, and rows that change under it.
#include "shell/InputKeys.h"
#include "support/views/TestList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Held as a double, so halving it does not truncate. A left-aligned field starts Gap / 2 inside
// its stop and a right-aligned one ends (Gap + 1) / 2 short of it, half a point more.
constexpr double Gap = RecordingView::Widest; // the gap around every field
// Stop widths: 10 'N', 5 '0' and 4 '0' at 7 points a character, plus the gap.
constexpr double Stop0 = 70 + Gap, Stop1 = 35 + Gap, Stop2 = 28 + Gap;

// EXPECT_EQ cannot deduce a type from a bare braced list, so the expected rows pass through here
// to become a vector.
std::vector<long> ListedRows(std::initializer_list<long> rows) {
    return std::vector<long>(rows);
}

} // namespace

// Stops accumulate: each field's left edge is the sum of the widths before it. Field 2 therefore
// runs from 105 + 2 * Gap to 133 + 3 * Gap.
TEST(ScrollListTest, TabStopsAreResolvedWithTheFontAndTheGap) {
    TestList list(0, 5);
    ERECT r;
    EXPECT_EQ(list.NextTabField(&r, 0), JustifyLeft);
    EXPECT_EQ(r.right, Stop0);
    EXPECT_EQ(list.NextTabField(&r, 2), JustifyDecimal);
    EXPECT_EQ(r.left, Stop0 + Stop1);
    EXPECT_EQ(r.right, Stop0 + Stop1 + Stop2);
    EXPECT_EQ(list.ItemSize(), Row);
    EXPECT_EQ(list.PageSize(), 10);
}

TEST(ScrollListTest, FieldsAreDrawnOnTheirStopsInsideTheGap) {
    TestList list(0, 3);
    list.SetRowText(0, "Ann\t12\t3.5");
    // The view keeps recording until it is cleared, so this drops whatever the setup drew and
    // leaves only the next redraw to be checked.
    list.view->Clear();
    list.view->Redraw(CGRect{0, 0, 300, Row});
    ASSERT_EQ(list.view->Texts(), (std::vector<std::string>{"Ann", "12", "3.5"}));
    EXPECT_EQ(list.view->texts[0].x, Gap / 2);
    // The text "12" is two characters of 7 points, so it starts 14 points left of the field's
    // inner right edge.
    EXPECT_EQ(list.view->texts[1].x, Stop0 + Stop1 - (Gap + 1) / 2 - 14) << "right-justified in stop 1";
    // A list's cells have no decimals: the point starts at the right edge of the field.
    EXPECT_EQ(list.view->texts[2].x + 7, Stop0 + Stop1 + Stop2 - (Gap + 1) / 2);
    // The filler after the last field has to be the final fill of the row for back() to find it.
    // It is what wipes old pixels between the last stop and the right edge at 300.
    const auto& rest = list.view->fills.back();
    EXPECT_EQ(rest.box.x, Stop0 + Stop1 + Stop2) << "the rest of the row is filled";
    EXPECT_EQ(rest.box.MaxX(), 300);
}

// A row text need not match the stops. Stops without a field are covered by the closing fill, and
// fields beyond the last stop are laid end to end, each taking its text width plus the gap.
TEST(ScrollListTest, RowTextsWithFewerOrMoreFieldsThanStops) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> shown;
        std::vector<double> xs;
        double restFrom; // the last fill starts here and ends at the right edge
    };
    // In the second case "c" has no decimal point and is set like a whole number, ending at the
    // right edge of its field. "d" then starts at 133 + 3 * Gap with no half gap before it, "e"
    // follows at 140 + 4 * Gap, and the closing fill starts at 147 + 5 * Gap.
    const Case cases[] = {
        {"fewer fields",
         "Ann\t12",
         {"Ann", "12"},
         {Gap / 2, Stop0 + Stop1 - (Gap + 1) / 2 - 14},
         Stop0 + Stop1},
        {"more fields",
         "a\tb\tc\td\te",
         {"a", "b", "c", "d", "e"},
         {Gap / 2, Stop0 + Stop1 - (Gap + 1) / 2 - 7, Stop0 + Stop1 + Stop2 - (Gap + 1) / 2 - 7,
          Stop0 + Stop1 + Stop2, Stop0 + Stop1 + Stop2 + 7 + Gap},
         Stop0 + Stop1 + Stop2 + 2 * (7 + Gap)},
        {"no tab", "Only one", {"Only one"}, {Gap / 2}, Stop0},
    };
    for (const Case& c : cases) {
        TestList list(0, 1);
        list.SetRowText(0, c.text);
        list.view->Clear();
        list.view->Redraw(CGRect{0, 0, 300, Row});
        EXPECT_EQ(list.view->Texts(), c.shown) << c.name;
        // Bounded by both sizes, because a failed EXPECT on the texts does not stop the test and a
        // missing field would otherwise be read past the end of the vector.
        for (size_t i = 0; i < c.xs.size() && i < list.view->texts.size(); ++i)
            EXPECT_EQ(list.view->texts[i].x, c.xs[i]) << c.name << " field " << i;
        EXPECT_EQ(list.view->fills.back().box.x, c.restFrom) << c.name;
        EXPECT_EQ(list.view->fills.back().box.MaxX(), 300) << c.name;
    }
}

TEST(ScrollListTest, ALineFeedStartsAnotherLineOfATallRowAtTheFirstStop) {
    TestList list(0, 2);
    // Two lines to a row double the item height, which halves the page from 10 rows to 5. The
    // redraw below must be two lines high to reach the "c".
    list.SetSpacing(2);
    list.SetRowText(0, "a\tb\nc");
    list.view->Clear();
    list.view->Redraw(CGRect{0, 0, 300, 2 * Row});
    ASSERT_EQ(list.view->Texts(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.view->texts[0].top, 0);
    EXPECT_EQ(list.view->texts[1].top, 0);
    // The line feed moves down one line height and starts again at stop 0, so "c" gets the x
    // position of "a" rather than that of the field after "b".
    EXPECT_EQ(list.view->texts[2].top, Row);
    EXPECT_EQ(list.view->texts[2].x, Gap / 2);
    EXPECT_EQ(list.ItemSize(), 2 * Row);
    EXPECT_EQ(list.PageSize(), 5);
}

TEST(ScrollListTest, AnEmptyListDrawsItsHeaderAndEmptyBands) {
    TestList list(0, 0, true);
    list.view->Clear();
    list.view->RedrawAll();
    EXPECT_EQ(list.view->Texts(), (std::vector<std::string>{"Name", "Rating", "Score"}));
    for (const auto& t : list.view->texts)
        EXPECT_EQ(t.colour, ViewColour::HeaderText);
    EXPECT_TRUE(list.asked.empty()) << "no row exists to be asked for";
    // Only fills in the background colour that reach the right edge at 300 count as bands. The
    // check is a lower bound of one per row of the page, so extra fills do no harm.
    size_t erased = std::count_if(list.view->fills.begin(), list.view->fills.end(), [](const auto& f) {
        return f.colour == ViewColour::TextBackground && f.box.MaxX() == 300;
    });
    EXPECT_GE(erased, 10u) << "every band of the page is erased";
    EXPECT_TRUE(list.view->strokes.empty()) << "no focus box without rows";
}

// Drawing must cost the same whatever the length of the list, so the rows it asks the owner for
// are recorded and compared with the rectangle being updated.
TEST(ScrollListTest, OnlyTheRowsOfTheUpdateRectangleAreAskedForAndSelectedOnesAreDrawnSelected) {
    TestList list(DragSelects, 100000, true);
    list.list.SelectItem(4, TRUE);
    // Cleared after the selection is made, so that only requests caused by the redraw are counted.
    list.asked.clear();
    list.view->Clear();
    list.view->Redraw(RectToOSRECT(list.VirtualCell(4)));
    EXPECT_EQ(list.asked, ListedRows({4}));
    EXPECT_EQ(list.view->texts[0].colour, ViewColour::SelectedText);
    EXPECT_EQ(list.view->fills[0].colour, ViewColour::SelectedBackground);

    list.asked.clear();
    list.view->RedrawAll();
    // A page is 10 rows; the limit leaves room for two more at the edges.
    EXPECT_LE(list.asked.size(), 12u) << "a whole page, whatever the number of rows";
    list.ScrollToBottom();
    // At the bottom the last page is full: the top row is 99990 and the last row asked for is
    // 99999.
    EXPECT_EQ(list.Top(), 100000 - 10);
    list.asked.clear();
    list.view->RedrawAll();
    EXPECT_EQ(list.asked.front(), 100000 - 10);
    EXPECT_EQ(list.asked.back(), 100000 - 1);
}

// The steps share one list, so each starts from the focus, anchor and selection the step before
// left. Inserting or reordering steps changes what the later ones must expect.
TEST(ScrollListTest, KeysInAMultipleSelectionList) {
    struct Step {
        const char* name;
        long key;
        unsigned long modifiers;
        LOGICAL answer;
        long focus;
        std::vector<long> selection;
        long clickState;
    };
    // Space on row 1 also sets the anchor there, so the shifted arrows select 1 to 2, then 1 to 3,
    // and moving back releases row 3. The double-click state of 2 survives escape and returns to 0
    // at the next key, even though the left arrow is not used. Page up from row 29 goes a full
    // page of 10, to row 19.
    const Step steps[] = {
        {"down moves only the focus", KeyDownArrow, 0, TRUE, 1, {}, 0},
        {"space toggles the focus row", KeySpace, 0, TRUE, 1, {1}, 0},
        {"shift extends from the anchor", KeyDownArrow, ShiftKeyFlag, TRUE, 2, {1, 2}, 0},
        {"and further", KeyDownArrow, ShiftKeyFlag, TRUE, 3, {1, 2, 3}, 0},
        {"back again", KeyUpArrow, ShiftKeyFlag, TRUE, 2, {1, 2}, 0},
        {"command alone keeps the selection", KeyDownArrow, CommandKeyFlag, TRUE, 3, {1, 2}, 0},
        {"return reports a double click", KeyReturn, 0, TRUE, 3, {1, 2}, 2},
        {"enter too", KeyEnter, 0, TRUE, 3, {1, 2}, 2},
        {"escape clears the selection", KeyEscape, 0, TRUE, 3, {}, 2},
        {"left is not used", KeyLeftArrow, 0, FALSE, 3, {}, 0},
        {"end", KeyEnd, 0, TRUE, 29, {}, 0},
        {"down at the end is not used", KeyDownArrow, 0, FALSE, 29, {}, 0},
        {"page up", KeyPageUp, 0, TRUE, 19, {}, 0},
        {"home", KeyHome, 0, TRUE, 0, {}, 0},
    };
    TestList list(DragSelects | DragReportsDoubleClick, 30);
    for (const Step& s : steps) {
        EXPECT_EQ(list.DoKeyActivity(KeyDownKind, s.key, s.modifiers), s.answer) << s.name;
        EXPECT_EQ(list.FocusItem(), s.focus) << s.name;
        EXPECT_EQ(list.Selection(), s.selection) << s.name;
        EXPECT_EQ(list.DoubleClickState(), s.clickState) << s.name;
    }
    EXPECT_EQ(list.Top(), 0);
}

// Unlike the previous test, every step gets a new list with row 0 selected, so an expected
// selection of {0} means the key changed nothing.
TEST(ScrollListTest, KeysInASingleSelectionListAndTheOptionsThatChangeThem) {
    struct Step {
        const char* name;
        unsigned short options;
        long key;
        unsigned long modifiers;
        LOGICAL answer;
        std::vector<long> selection;
    };
    // Escape clears a multiple selection by default, but with DragEscapeToOwner it is answered
    // FALSE and row 0 stays selected. Shift does not extend here: the result is {1}, not {0, 1}.
    const Step steps[] = {
        {"down selects the new focus", 0, KeyDownArrow, 0, TRUE, {1}},
        {"shift still selects one row", 0, KeyDownArrow, ShiftKeyFlag, TRUE, {1}},
        {"space is not used", 0, KeySpace, 0, FALSE, {0}},
        {"escape is not used", 0, KeyEscape, 0, FALSE, {0}},
        {"return without the option is not used", 0, KeyReturn, 0, FALSE, {0}},
        {"escape left to the owner", DragSelects | DragEscapeToOwner, KeyEscape, 0, FALSE, {0}},
        {"with the focus-only option a move clears the selection",
         DragClickKeepsSelection,
         KeyDownArrow,
         0,
         TRUE,
         {}},
    };
    for (const Step& s : steps) {
        TestList list(s.options, 30);
        list.list.SelectItem(0, TRUE);
        EXPECT_EQ(list.DoKeyActivity(KeyDownKind, s.key, s.modifiers), s.answer) << s.name;
        EXPECT_EQ(list.Selection(), s.selection) << s.name;
    }
}

// Typed characters collect into one search text, and after each of them the focus goes to the
// first row that matches the whole text so far.
TEST(ScrollListTest, TypingJumpsToTheMatchingRow) {
    TestList list(0, 40);
    EXPECT_TRUE(list.DoKeyActivity(KeyDownKind, 'c', 0));
    EXPECT_EQ(list.FocusItem(), 2);
    EXPECT_EQ(list.Selection(), ListedRows({2})) << "a single-selection list selects the focus";
    EXPECT_TRUE(list.DoKeyActivity(KeyDownKind, 'a', 0));
    EXPECT_TRUE(list.DoKeyActivity(KeyDownKind, 'r', 0));
    EXPECT_TRUE(list.DoKeyActivity(KeyDownKind, 'u', 0));
    EXPECT_EQ(list.FocusItem(), 3) << "Caruana";
    // Backspace shortens "caru" to "car", which matches rows 2 and 3 alike, so the search falls
    // back to the earlier one.
    EXPECT_TRUE(list.DoKeyActivity(KeyDownKind, KeyBackspace, 0));
    EXPECT_EQ(list.FocusItem(), 2) << "Carlsen again";
    // The key is answered FALSE although it has an effect. Had the text been kept, the "p" typed
    // next would be added to "car" and match nothing.
    EXPECT_FALSE(list.DoKeyActivity(KeyDownKind, KeyEscape, 0)) << "the typed text is forgotten";
    EXPECT_STREQ(list.NavigatorText(), "");
    for (const char* c = "player 033"; *c; ++c)
        list.DoKeyActivity(KeyDownKind, *c, 0);
    // The text "player 03" already set the top to 29, so the page shows rows 29 to 38. The last
    // "3" finds row 33 inside it and causes no further scroll.
    EXPECT_EQ(list.FocusItem(), 33);
    EXPECT_EQ(list.Top(), 29) << "\"player 03\" brought row 30 into view with a row above it";
}

// Shift selects from the anchor to the clicked row and replaces the previous range, while a plain
// or command click moves the anchor. The steps build on each other.
TEST(ScrollListTest, ClicksSelectFromAnAnchor) {
    struct Step {
        const char* name;
        long row;
        unsigned long modifiers;
        std::vector<long> selection;
    };
    // The command-click that removes row 4 still makes it the anchor. The next shift-click on 6
    // thus gives 4 to 6 and drops 3 and 8, and the one on 1 turns round the same anchor to give 1
    // to 4.
    const Step steps[] = {
        {"click", 3, 0, {3}},
        {"shift-click extends", 6, ShiftKeyFlag, {3, 4, 5, 6}},
        {"a shorter range gives back the rest", 4, ShiftKeyFlag, {3, 4}},
        {"command-click adds", 8, CommandKeyFlag, {3, 4, 8}},
        {"command-click on a selected row removes it", 4, CommandKeyFlag, {3, 8}},
        {"shift-click selects from there", 6, ShiftKeyFlag, {4, 5, 6}},
        {"shift-command turns the range round", 1, ShiftKeyFlag | CommandKeyFlag, {1, 2, 3, 4}},
        {"a plain click starts over", 9, 0, {9}},
    };
    TestList list(DragSelects, 20);
    for (const Step& s : steps) {
        EPOINT p = list.RowPoint(s.row);
        EXPECT_TRUE(list.DoMouseActivity(MouseClickKind, s.modifiers, p)) << s.name;
        // The button is released after each click, so that no step begins while the list is still
        // tracking the one before.
        list.DoMouseActivity(MouseUpKind, s.modifiers, p);
        EXPECT_EQ(list.FocusItem(), s.row) << s.name;
        EXPECT_EQ(list.Selection(), s.selection) << s.name;
    }
}

TEST(ScrollListTest, DoubleClicksReachTheOwnerOnlyWhenAsked) {
    TestList list(DragSelects | DragReportsDoubleClick, 20);
    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(3));
    EXPECT_EQ(list.DoubleClickState(), 1);
    EXPECT_TRUE(list.DoMouseActivity(MouseDoubleClickKind, 0, list.RowPoint(3)));
    EXPECT_EQ(list.DoubleClickState(), 2) << "a double click on the row the first click chose";
    list.DoMouseActivity(MouseUpKind, 0, list.RowPoint(3));
    EXPECT_EQ(list.Selection(), ListedRows({3}));

    // A double click counts only if both clicks hit the same row. Here the second is treated as a
    // first click on row 5: the state is 1 and the selection moves there.
    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(3));
    list.DoMouseActivity(MouseDoubleClickKind, 0, list.RowPoint(5));
    EXPECT_EQ(list.DoubleClickState(), 1) << "the second click landed on another row";
    EXPECT_EQ(list.Selection(), ListedRows({5}));

    // Without DragReportsDoubleClick the second event is answered FALSE and the state stays at the
    // 1 set by the first click.
    TestList plain(DragSelects, 20);
    plain.DoMouseActivity(MouseClickKind, 0, plain.RowPoint(3));
    EXPECT_FALSE(plain.DoMouseActivity(MouseDoubleClickKind, 0, plain.RowPoint(3)));
    EXPECT_EQ(plain.DoubleClickState(), 1);
}

// Outside the view each drag event moves the focus one row, however far away the mouse is. Four
// events take it from 8 to 12, and keeping row 12 on a page of 10 needs a top of 3.
TEST(ScrollListTest, DraggingPastAnEndMovesTheFocusAndScrolls) {
    TestList list(DragSelects, 30);
    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(8));
    // The mouse rests three points below the view, which scrolls under it.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(list.DoMouseActivity(MouseDragKind, 0, EPOINT{20, list.view->visible.MaxY() + 3}));
    EXPECT_EQ(list.FocusItem(), 12);
    EXPECT_EQ(list.Top(), 3) << "the focus is kept in view";
    EXPECT_EQ(list.view->visible.y, 3 * Row);
    EXPECT_EQ(list.Selection(), ListedRows({12})) << "a plain drag carries the selection";
    list.view->Clear();
    list.CheckFocusSituation(FALSE);
    // This point lies in row 2, one point above the visible rows, yet the focus steps only from 12
    // to 11.
    EPOINT above{20, list.view->visible.y - 1};
    list.DoMouseActivity(MouseDragKind, 0, above);
    EXPECT_EQ(list.FocusItem(), 11);
    EXPECT_TRUE(list.DoMouseActivity(MouseUpKind, 0, above));
}

// The two misses are told apart: -1 above the first row, and the row count, here 5, below the
// last.
TEST(ScrollListTest, APointJustBelowTheLastRowIsPastIt) {
    TestList list(0, 5, true);
    ERECT last = list.VirtualCell(4);
    EXPECT_EQ(list.PointToVirtual(EPOINT{5, last.bottom - 1}), 4);
    EXPECT_EQ(list.PointToVirtual(EPOINT{5, last.bottom + 1}), 5);
    EXPECT_EQ(list.PointToVirtual(EPOINT{5, last.top - 4 * Row - 1}), -1) << "above the first row";
}

TEST(ScrollListTest, ThePlatformHalfKeepsScrollingToWholeRows) {
    TestList list(0, 50, true);
    struct Case {
        const char* name;
        double proposedY;
        double allowedY;
    };
    // Only positions within the rows are snapped down to a multiple of Row. Those beyond either
    // end pass through unchanged.
    const Case cases[] = {
        {"snaps to the top of its row", 30, 28},
        {"a row top stays", 42, 42},
        {"above the first row", -3, -3},
        {"past the last row", 50 * Row + 5, 50 * Row + 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.ConstrainScroll(CGPoint{0, c.proposedY}).y, c.allowedY) << c.name;

    // The view is scrolled directly, not through the list, so the top row must be worked out from
    // the view's position. The header covers the first Row points of the visible area, which is
    // why row 2, not row 1, is the first one in sight.
    list.view->ScrollClipTo(CGPoint{0, 2 * Row});
    EXPECT_EQ(list.Top(), 2) << "a scroll is read back as a row";
    EXPECT_FALSE(list.IsVisible(list.VirtualCell(1))) << "row 1 lies under the header";
    EXPECT_TRUE(list.IsVisible(list.VirtualCell(2)));
    double top = list.view->visible.y;
    EXPECT_EQ(list.FieldTestV(top + 5), 1) << "in the header";
    EXPECT_EQ(list.FieldTestV(top + Row + 1), 0);
    // The bottom edge itself already counts as outside, hence -1 rather than 0.
    EXPECT_EQ(list.FieldTestV(list.view->visible.MaxY()), -1);
    ERECT header = list.HeaderEvent();
    EXPECT_EQ(header.top, top) << "the header is pinned at the top of the visible area";
    EXPECT_EQ(header.bottom - header.top, Row);
    EXPECT_EQ(list.DeadZone(), 0);
}

TEST(ScrollListTest, AListWithoutAViewReadsItsFirstRow) {
    TestList list(0, 5);
    list.DetachView();
    list.ReadScrollers();
    EXPECT_EQ(list.Top(), 0);
    EXPECT_EQ(list.FieldPointToVScroll(EPOINT{0, 0}), 0);
    list.Resize(0);
    EXPECT_EQ(list.FieldPointToVScroll(EPOINT{0, 0}), -2) << "no line there";
    list.ReadScrollers();
    EXPECT_EQ(list.Top(), 0) << "an empty list keeps its top at the first row";
}

// The owner may resize the list at any moment, even between a mouse press and its release. Focus,
// selection, drag and scroll position all hold row numbers that must then fit the new count.
TEST(ScrollListTest, RowsThatGoAwayUnderTheFocusAndTheSelectionAreNeverDrawnOrAsked) {
    TestList list(DragSelects, 40);
    list.DoKeyActivity(KeyDownKind, KeyEnd, 0);
    list.DoKeyActivity(KeyDownKind, KeySpace, 0);
    ASSERT_EQ(list.Selection(), ListedRows({39}));
    // A notice from the owner while the user drags: the list shrinks to ten rows.
    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(35));
    list.Resize(10);
    EXPECT_EQ(list.Top(), 0) << "the view moved back inside the shorter range";
    list.asked.clear();
    list.view->Clear();
    list.view->RedrawAll();
    for (long row : list.asked)
        EXPECT_LT(row, 10);
    // The click had put the focus on row 35, so with ten rows left it is brought down to row 9.
    EXPECT_EQ(list.FocusItem(), 9) << "the focus row went away: the last row left has it";
    list.DoMouseActivity(MouseDragKind, 0, EPOINT{20, list.view->visible.MaxY() + 2});
    EXPECT_LE(list.FocusItem(), 9);
    list.DoMouseActivity(MouseUpKind, 0, list.RowPoint(3));
    EXPECT_TRUE(list.DoKeyActivity(KeyDownKind, KeyUpArrow, 0));
    EXPECT_LE(list.FocusItem(), 8);

    // Growing the list again must lift the limits too: End reaches row 59, and the top becomes 60
    // - 10 = 50.
    list.Resize(60);
    EXPECT_TRUE(list.DoKeyActivity(KeyDownKind, KeyEnd, 0));
    EXPECT_EQ(list.FocusItem(), 59);
    EXPECT_EQ(list.Top(), 50);

    // With no rows at all, keys are answered FALSE, and a click where row 2 would be selects
    // nothing.
    list.Resize(0);
    list.view->Clear();
    EXPECT_FALSE(list.DoKeyActivity(KeyDownKind, KeyDownArrow, 0));
    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(2));
    list.DoMouseActivity(MouseUpKind, 0, list.RowPoint(2));
    EXPECT_TRUE(list.Selection().empty());
    list.view->RedrawAll();
    EXPECT_TRUE(list.view->texts.empty());
}

// Row numbers from callers are brought into range when they set the focus or scroll: -7 becomes 0,
// and a huge one becomes row 19, or a top of 20 - 10 = 10. When they name a row to draw or a drop
// target, they are ignored.
TEST(ScrollListTest, RowsOutOfRangeFromCallersChangeNothingOutsideTheList) {
    TestList list(DragSelects, 20, true);
    list.SetFocusItem(-7, JustInView);
    EXPECT_EQ(list.FocusItem(), 0);
    list.SetFocusItem(1000000000, OneItemMargin);
    EXPECT_EQ(list.FocusItem(), 19);
    EXPECT_EQ(list.Top(), 10);
    list.PutInView(-1);
    EXPECT_EQ(list.Top(), 0);
    list.ScrollTo(1000000000);
    EXPECT_EQ(list.Top(), 10);
    list.view->Clear();
    list.DrawSingleLine(-1);
    list.DrawSingleLine(1000000);
    list.ShowDragBox(-3, TRUE, nullptr);
    EXPECT_EQ(list.DropTargetState(), 0);
    list.ShowDragBox(999999, TRUE, nullptr);
    EXPECT_EQ(list.DropTargetState(), 0);
    list.InvalidateAll(TRUE);
    list.CheckFocusSituation(TRUE);
    CGRect visible = list.view->visible;
    // InvalidateAll has to leave something recorded, or the loop below would pass without checking
    // a single rectangle.
    EXPECT_FALSE(list.view->invalid.empty());
    for (const CGRect& r : list.view->invalid) {
        EXPECT_GE(r.y, visible.y);
        EXPECT_LE(r.MaxY(), visible.MaxY());
    }
}

TEST(ScrollListTest, TheFocusBoxFollowsTheFocusRowAndLeavesNoTrace) {
    // Clicks move only the focus here, so no change of selection redraws the rows.
    TestList list(DragSelects | DragClickKeepsSelection, 30);
    list.DoFocusActivity(TRUE);
    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(8));
    // Brings the focus box to row 8 before the recording is cleared, so the rectangles checked
    // later come from the drag alone.
    list.CheckFocusSituation(FALSE);
    list.view->Clear();
    // A drag below the list moves the focus twice in one event (a row down, then onto it).
    list.DoMouseActivity(MouseDragKind, 0, EPOINT{20, list.view->visible.MaxY() + 3});
    list.CheckFocusSituation(FALSE);
    EXPECT_EQ(list.FocusItem(), 9);
    // The second move starts and ends on row 9. A list that remembered only the focus before the
    // latest move would forget row 8 and leave its box on screen, so a rectangle starting at that
    // row's top is required.
    bool oldRedrawn = false;
    ERECT old = list.VirtualCell(8);
    for (const CGRect& r : list.view->invalid)
        if (r.y == old.top) oldRedrawn = true;
    EXPECT_TRUE(oldRedrawn) << "the box on the old focus row is redrawn away";
}
