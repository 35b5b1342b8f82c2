// Editing in place on a recording view with a recording text field: the edit state
// machine (start, type, commit with Return, Tab or a move, refuse, cancel with Escape),
// where the field is placed, and edits whose cell scrolls away or leaves the table.
#include "shell/InputKeys.h"
#include "support/ScriptedAlerts.h"
#include "support/views/TestGrid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A grid of 20 rows and 5 columns editing in its cells.
struct EditingGrid {
    // Editing is switched on before the layout and the end of setup, so by the time a test starts
    // the grid has its field and an edit is open on cell 0,0.
    EditingGrid() {
        grid.SetEditBehavior(EditInCell);
        grid.Relayout();
        grid.FinishSetup();
    }
    // Needs a grid with editing on, since the pointer behind it is dereferenced unchecked.
    RecordingEditField& Field() { return *grid.Field(); }

    // Declared before the grid so that it is constructed first and destroyed last: the host is
    // there when the grid gets its field and for as long as the grid lives.
    RecordingEditFieldHost host;
    TestGrid grid{20, 5};
};

} // namespace

TEST(TableEditTest, AnEditStartsOverTheFocusCellWithItsTextSelected) {
    EditingGrid e;
    ASSERT_NE(e.grid.Field(), nullptr);
    EXPECT_EQ(e.host.made, 1);
    EXPECT_TRUE(e.grid.Editing());
    EXPECT_EQ(e.Field().text, "r0c0");
    EXPECT_TRUE(e.Field().allSelected);
    EXPECT_TRUE(e.Field().visible);
    EXPECT_TRUE(e.Field().keys);
    EXPECT_EQ(e.Field().frame.x, 0);
    EXPECT_EQ(e.Field().frame.y, Row) << "over the cell, below the column labels";
    EXPECT_EQ(e.Field().frame.width, Column);
    CGRect box;
    ASSERT_TRUE(e.grid.GetFocusBox(box));
    // The box lies one unit outside the field on each side, hence -1 and a width of Column + 2.
    EXPECT_EQ(box.x, -1) << "the focus box frames the field";
    EXPECT_EQ(box.width, Column + 2);
    EXPECT_FALSE(e.grid.DrawCheck(CGRect{0, Row, Column, Row})) << "the cell under the field is not drawn";
    EXPECT_TRUE(e.grid.DrawCheck(CGRect{Column, Row, Column, Row}));
}

TEST(TableEditTest, TheEditScript) {
    ScriptedAlerts alerts;
    EditingGrid e;
    // The steps run on one grid, and posted collects every commit so far. "12" and later "5" are
    // both committed to cell 0,0, while the refused "abc" adds nothing and holds the focus there
    // until Escape. "9" is committed to 1,1 by Tab, which is why Shift-Tab finds "9" there and not
    // "r1c1".
    struct Step {
        const char* what;
        std::string typed; // typed into the field first
        long key;          // then pressed
        unsigned long modifiers;
        std::string field; // the field's text afterwards
        long row, col;     // the focus afterwards
        std::vector<std::string> posted;
    } steps[] = {
        {"typing replaces the selected text and Return commits", "12", KeyReturn, 0, "12", 0, 0, {"12"}},
        {"Return without typing commits nothing", "", KeyReturn, 0, "12", 0, 0, {"12"}},
        {"Escape throws the typed text away", "7", KeyEscape, 0, "12", 0, 0, {"12"}},
        {"a refused text keeps the focus and the text", "abc", KeyDownArrow, 0, "abc", 0, 0, {"12"}},
        {"Escape after a refusal reloads the cell", "", KeyEscape, 0, "12", 0, 0, {"12"}},
        {"moving down commits and edits the next cell", "5", KeyDownArrow, 0, "r1c0", 1, 0, {"12", "5"}},
        {"the right arrow leaves the field", "", KeyRightArrow, 0, "r1c1", 1, 1, {"12", "5"}},
        {"Tab commits and moves right", "9", KeyTab, 0, "r1c2", 1, 2, {"12", "5", "9"}},
        {"Shift-Tab moves left", "", KeyTab, ShiftKeyFlag, "9", 1, 1, {"12", "5", "9"}},
        {"Escape without typing changes nothing", "", KeyEscape, 0, "9", 1, 1, {"12", "5", "9"}},
    };
    for (const Step& s : steps) {
        // The alert has to be announced before the key is pressed, because the refusal raises it
        // during FieldPress.
        if (s.key == KeyDownArrow && s.typed == "abc") alerts.ExpectAlert();
        // An empty string means the field is not touched at all, which differs from typing an
        // empty text: Return then has nothing to commit.
        if (!s.typed.empty()) e.Field().Type(s.typed);
        e.grid.FieldPress(s.key, s.modifiers);
        EXPECT_EQ(e.Field().text, s.field) << s.what;
        EXPECT_EQ(e.grid.FocusRow(), s.row) << s.what;
        EXPECT_EQ(e.grid.FocusColumn(), s.col) << s.what;
        EXPECT_EQ(e.grid.posted, s.posted) << s.what;
        EXPECT_TRUE(e.grid.Editing()) << s.what;
    }
    EXPECT_EQ(alerts.Texts(), (std::vector<std::string>{"Bad number"}));
    // The second commit to this cell replaced the "12" of the first step.
    EXPECT_EQ(e.grid.Text(0, 0), "5");
    EXPECT_EQ(e.grid.Text(1, 1), "9");
}

TEST(TableEditTest, TheOwnerIsHandedUtf8CutBetweenCharacters) {
    EditingGrid e;
    // The grid's own check refuses text such as "abc", so it is replaced to let any text through.
    e.grid.accepts = [](const std::string&) { return true; };
    // The text is 254 + 2 + 1 = 257 bytes. The owner gets at most 255, and the 255th is the first
    // byte of the two-byte character, so the cut falls back to 254.
    std::string typed = std::string(254, 'a') + "\xC3\xA9" + "b";
    e.Field().Type(typed);
    e.grid.FieldPress(KeyReturn);
    ASSERT_EQ(e.grid.posted.size(), 1u);
    EXPECT_EQ(e.grid.posted[0], std::string(254, 'a')) << "255 bytes would split the \"é\"";
    e.Field().Type("Ærø 7");
    e.grid.FieldPress(KeyDownArrow);
    EXPECT_EQ(e.grid.posted.back(), "Ærø 7");
    EXPECT_EQ(e.grid.Text(0, 0), "Ærø 7");
}

TEST(TableEditTest, KeysThatReachTheGridWhileEditing) {
    ScriptedAlerts alerts;
    EditingGrid e;
    e.Field().keys = FALSE; // the person clicked the grid's view
    // The key is not lost: it lands in the field as text, and the field gets the keyboard back.
    EXPECT_TRUE(e.grid.DoKeyActivity(KeyDownKind, '4', 0)) << "a typing key goes to the field";
    EXPECT_EQ(e.Field().text, "4");
    EXPECT_TRUE(e.Field().keys);
    EXPECT_FALSE(e.grid.DoKeyActivity(KeyDownKind, KeyDeleteForward, 0)) << "other keys are not the edit's";
    // This Return commits the "4" and keeps the focus in row 0. The next one finds nothing typed,
    // so it moves.
    e.grid.DoKeyActivity(KeyDownKind, KeyReturn, 0);
    EXPECT_EQ(e.grid.posted, (std::vector<std::string>{"4"}));
    e.grid.SetReturnDirection(ReturnDown);
    e.grid.DoKeyActivity(KeyDownKind, KeyReturn, 0);
    EXPECT_EQ(e.grid.FocusRow(), 1) << "Return without typing moves as the grid's direction says";
    e.Field().Type("x");
    alerts.ExpectAlert();
    // Verify tries to commit the open edit, so the refused "x" makes it fail. After Escape has
    // thrown the text away, nothing is left to refuse and Verify succeeds.
    EXPECT_FALSE(e.grid.Verify()) << "a dialog's OK with a refused text stays open";
    EXPECT_TRUE(e.grid.Failed());
    e.grid.FieldPress(KeyEscape);
    EXPECT_TRUE(e.grid.Verify());
}

TEST(TableEditTest, CellsThatCannotBeEditedAndEditingOff) {
    EditingGrid e;
    // The first two flags keep an edit from starting. CellNotDrawn does not, so a cell without
    // content can still be filled in.
    e.grid.SetFlag(0, 1, CellNone);
    e.grid.SetFlag(0, 2, CellLabelColours);
    e.grid.SetFlag(0, 3, CellNotDrawn);
    e.grid.ChangeFocus(0, 1, FALSE);
    EXPECT_EQ(e.grid.FocusColumn(), 1) << "the focus moves";
    EXPECT_FALSE(e.grid.Editing()) << "but no edit starts";
    EXPECT_FALSE(e.Field().visible);
    e.grid.ChangeFocus(0, 2, FALSE);
    EXPECT_FALSE(e.grid.Editing());
    e.grid.ChangeFocus(0, 3, FALSE);
    EXPECT_TRUE(e.grid.Editing()) << "an empty cell is edited";

    // A host of its own, made before the grid, so that its count of 0 covers just this grid.
    RecordingEditFieldHost host;
    TestGrid plain(5, 5);
    EXPECT_EQ(host.made, 0) << "a grid that does not edit has no field";
    // With no field there is no edit to refuse the switch, so the answer is TRUE and the focus can
    // move freely.
    EXPECT_TRUE(plain.SwitchFieldEdit(1, 1, FALSE));
    plain.ChangeFocus(2, 2, FALSE);
    EXPECT_EQ(plain.FocusRow(), 2);
    EXPECT_FALSE(plain.Editing());
}

TEST(TableEditTest, AnEditPausesWhileItsCellIsOutOfViewAndWhenTheTableLosesIt) {
    EditingGrid e;
    e.grid.ChangeFocus(2, 1, FALSE);
    e.Field().Type("33");
    // With row 5 on top, the edited row 2 is above the view. The edit is then paused, not ended:
    // EditActive turns FALSE while Editing stays TRUE and the typed text is kept.
    e.grid.VAxis().ScrollTo(5);
    e.grid.view->RedrawAll();
    EXPECT_FALSE(e.Field().visible) << "the cell scrolled out of view";
    EXPECT_FALSE(e.grid.EditActive());
    EXPECT_TRUE(e.grid.Editing());
    e.grid.VAxis().ScrollTo(1);
    e.grid.view->RedrawAll();
    EXPECT_TRUE(e.Field().visible);
    // Row 1 is on top, so row 2 lies one row below the column labels, which are themselves one Row
    // high.
    EXPECT_EQ(e.Field().frame.y, Row + Row) << "row 2 is the second row shown";
    EXPECT_EQ(e.Field().text, "33") << "the typed text waited";

    // Two rows are left, 0 and 1, so the edited row 2 is gone and the focus falls back to row 1,
    // the last one.
    e.grid.Resize(2, 5);
    e.grid.view->RedrawAll();
    EXPECT_FALSE(e.Field().visible) << "the table lost the edited row";
    EXPECT_EQ(e.grid.FocusRow(), 1);
    e.grid.accepts = [](const std::string&) { return true; };
    // Moving away commits the waiting text even though its cell no longer exists, and a new edit
    // opens in row 0.
    e.grid.FieldPress(KeyUpArrow);
    EXPECT_EQ(e.grid.FocusRow(), 0);
    EXPECT_EQ(e.grid.posted, (std::vector<std::string>{"33"})) << "what was typed is committed, not lost";
    EXPECT_TRUE(e.Field().visible);
}
