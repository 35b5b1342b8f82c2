// The table-edit, two-dimensional and hybrid documents on a recording view: the option
// words, the edit line and header lines above the grid, the Done command, the context
// menu, type-ahead, whole-row selection with Return, Escape and Space, and the drop
// box.
#include "documents/ETwoDDisplayDocument.h"
#include "shell/InputKeys.h"
#include "support/views/TestGrid.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hands the document a new recording view, which it then owns, and completes its setup. A test
// that draws or uses the mouse has to call this first.
template <class Document> void Bind(Document& document, CGRect visible = CGRect{0, 0, 300, 200}) {
    document.InitializeControls(std::make_unique<RecordingView>(visible));
    document.FinalPrep();
}

// A read-only or editable window of names, with header lines and type-ahead on the
// first column.
class NamesDocument : public ETwoDDisplayDocument, public EKeyBufferNavigator {
  public:
    NamesDocument(LOGICAL done, unsigned short options, unsigned short drag, long headers = 0)
        : ETwoDDisplayDocument(done, options, drag), headerLines(headers) {}
    ~NamesDocument() override { DetachView(); }

    // The row count follows names, but adding names does not tell the grid; the scrolling test
    // calls ResetScrollBars after doing so.
    void GetDimensions(long& rows, long& cols) override {
        rows = static_cast<long>(names.size());
        cols = 2;
    }
    // The row indexes names directly, so it must be below the count that GetDimensions gave. The
    // other column shows the same text in each row, which makes it easy to recognise in the edit
    // line.
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override {
        CopyBounded(text, TableTextSize, col == 0 ? names[static_cast<size_t>(row)].c_str() : "1500");
        f.spanEnd = SpanOwnColumn;
        return CellData;
    }
    double HColumnWidth(long) override { return 80; }
    long HeaderCount() override { return headerLines; }
    void GetHeader(long line, char* text) override {
        std::snprintf(text, HeaderLineSize, "Header %ld", line);
    }
    // Answers 0 when the key joined the type-ahead text and 2 when it did not. Space is turned
    // away even where it would count as typing, and a key that the buffer refuses also gives 2.
    long NavigatorKeystroke(long key, unsigned long held) override {
        if (!IsTypingKey(key, held) || key == KeySpace) return 2;
        return NavigatorAddKey(key) ? 0 : 2;
    }
    // The first name that begins with the typed text wins, and case matters: rfind with position 0
    // can match just at the start. Without a match the focus stays where it is.
    long NavigatorSearch() override {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].rfind(NavigatorText(), 0) == 0) {
                ChangeFocus(static_cast<long>(i), FocusColumn(), FALSE);
                return static_cast<long>(i);
            }
        return FocusRow();
    }
    // Writes through events, which starts out null, so a test must set it before anything saves or
    // closes the document.
    LOGICAL DoSave() override {
        events->push_back("save");
        return TRUE;
    }
    // Records the call and then takes the answer from EDocument directly, passing over any
    // override in the classes between.
    LOGICAL IsCloseOK() override {
        events->push_back("close");
        return EDocument::IsCloseOK();
    }
    // The cast holds because Bind supplies a RecordingView.
    RecordingView* View() { return static_cast<RecordingView*>(ScrollView()); }

    // Carlsen and Caruana share their first three letters, so type-ahead needs the fourth to tell
    // them apart.
    std::vector<std::string> names{"Adams", "Baker", "Carlsen", "Caruana", "Ding", "Euwe"};
    long headerLines;
    std::vector<std::string>* events = nullptr;
};

// A list window: whole rows selected, kept in the document's list.
class RowsDocument : public EHybridDocument {
  public:
    // The list gets its 8 rows here, before Bind, because GetDimensions answers with Count().
    RowsDocument(unsigned short options, unsigned short drag) : EHybridDocument(FALSE, options, drag) {
        ResizeList(8, FALSE);
    }
    ~RowsDocument() override { DetachView(); }
    void GetDimensions(long& rows, long& cols) override {
        rows = Count();
        cols = 3;
    }
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override {
        std::snprintf(text, TableTextSize, "%ld.%ld", row, col);
        f.spanEnd = SpanOwnColumn;
        // Each column of a row takes its state from the same list entry, which is what makes the
        // selection show across the whole row.
        f.selected = IsSelected(row);
        return CellData;
    }
    double HColumnWidth(long) override { return 80; }
    void DoDoubleClick(long row, long col) override { opened.emplace_back(row, col); }
    std::vector<long> Rows() const {
        std::vector<long> rows;
        for (long i = 0; i < Count(); ++i)
            if (IsSelected(i)) rows.push_back(i);
        return rows;
    }
    std::vector<std::pair<long, long>> opened;
};

} // namespace

TEST(TwoDDocumentTest, OptionsDecideTheEditLineAndTheReturnKey) {
    // The lowest bit turns editing off: 15, 39 and 97 have it, 14 and 70 do not. 32 makes Return
    // go down and 64 right; with both set, as in the last case, down wins.
    struct Case {
        unsigned short options;
        bool editing;
        long direction;
    } cases[] = {{15, false, ReturnStays},
                 {14, true, ReturnStays},
                 {7 | 32, false, ReturnDown},
                 {6 | 64, true, ReturnRight},
                 {1 | 32 | 64, false, ReturnDown}};
    for (const Case& c : cases) {
        // Declared before the document, so it is there when the edit field is made and is
        // destroyed after the document.
        RecordingEditFieldHost host;
        NamesDocument document(FALSE, c.options, 7);
        Bind(document);
        EXPECT_EQ(document.EditingOff(), c.editing ? FALSE : TRUE) << c.options;
        EXPECT_EQ(document.ReturnDirection(), c.direction) << c.options;
        EXPECT_EQ(document.AboveTable(), c.editing ? 2 * Row : 0) << c.options;
        EXPECT_EQ(host.made, c.editing ? 1 : 0) << c.options;
    }
}

TEST(TwoDDocumentTest, TheEditLineAndTheHeaderLinesAboveTheGrid) {
    RecordingEditFieldHost host;
    NamesDocument document(TRUE, 14, 7, 2);
    Bind(document);
    // Each header line takes one Row and the edit line two, which makes 4 * 14 = 56.
    EXPECT_EQ(document.AboveTable(), 2 * Row + 2 * Row) << "two header lines and the edit line";
    ASSERT_NE(host.last, nullptr);
    RecordingEditField& field = *host.last;
    EXPECT_EQ(field.frame.x, 10);
    // The field sits half a row into the space below the headers, at 28 + 7 = 35.
    EXPECT_EQ(field.frame.y, 2 * Row + Row / 2);
    EXPECT_EQ(field.frame.width, 20 * RecordingView::CharacterWidth);
    EXPECT_EQ(field.frame.height, Row);
    EXPECT_TRUE(field.visible) << "the edit line shows from the start";
    ASSERT_TRUE(field.HasDoneButton());
    // The field ends at 10 plus 20 characters, so the button stands 15 to the right of it.
    EXPECT_EQ(field.doneButton.x, 20 * RecordingView::CharacterWidth + 25);
    EXPECT_EQ(field.doneButton.width, 96);

    document.View()->Clear();
    document.View()->RedrawAll();
    EXPECT_EQ(field.text, "Adams") << "the first redraw starts the edit at (0, 0)";
    ASSERT_GE(document.View()->texts.size(), 2u);
    EXPECT_EQ(document.View()->texts[0].text, "Header 0");
    EXPECT_EQ(document.View()->texts[1].text, "Header 1");
    // Header line n has its top at n * Row + 1, so the second one is at 15.
    EXPECT_EQ(document.View()->texts[1].top, Row + 1);
    document.ChangeFocus(3, 1, FALSE);
    EXPECT_EQ(field.text, "1500") << "the edit line shows the focus cell";
    EXPECT_EQ(field.frame.x, 10) << "and stays where it is";

    // Six names fit into the view without scrolling. With 46 there is room to bring row 12 to the
    // top, once ResetScrollBars has taken in the new count.
    for (int i = 0; i < 40; ++i)
        document.names.push_back("Player " + std::to_string(i));
    document.ResetScrollBars();
    document.VAxis().ScrollTo(12);
    document.HAxis().ScrollTo(1);
    ASSERT_EQ(document.TopRow(), 12);
    document.View()->Clear();
    document.View()->RedrawAll();
    CGRect visible = document.View()->visible;
    ASSERT_GE(document.View()->texts.size(), 2u);
    EXPECT_EQ(document.View()->texts[1].text, "Header 1");
    // Measured from the visible area instead of from fixed numbers, so the check holds wherever
    // the two ScrollTo calls leave the view.
    EXPECT_EQ(document.View()->texts[1].top, visible.y + Row + 1) << "header lines stay at the top";
    EXPECT_EQ(document.View()->texts[1].x, visible.x + 4) << "and at the left";
    EXPECT_EQ(field.frame.x, 10) << "the edit line too";

    NamesDocument plain(FALSE, 14, 7);
    Bind(plain);
    // The host's last field is now the one made for the second document; the reference above still
    // means the first.
    EXPECT_FALSE(host.last->HasDoneButton()) << "no Done button unless asked for";
}

TEST(TwoDDocumentTest, TheDoneCommandSavesAndClosesAndOtherToolsAreTaken) {
    std::vector<std::string> events;
    // No view is bound, so the command has to work without one. The events are kept outside the
    // document, which is not touched again after Done.
    auto* document = new NamesDocument(FALSE, 15, 7);
    document->events = &events;
    EXPECT_TRUE(document->DoToolBar(12));
    EXPECT_TRUE(events.empty()) << "another tool does nothing";
    EXPECT_TRUE(document->DoToolBar(ToolbarDone));
    EXPECT_EQ(events, (std::vector<std::string>{"save", "close"}));
}

TEST(TwoDDocumentTest, TheContextMenuIsTheSameEverywhere) {
    NamesDocument document(FALSE, 15, 7);
    Bind(document);
    for (EPOINT at : {EPOINT{5, 5}, EPOINT{100, 60}}) {
        // The caller owns the menu it is given, so each one is released at the end of its round.
        std::unique_ptr<EPopupMenu> menu(document.DoContextualMenu(at));
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> items;
        for (const auto& item : menu->Items()) {
            // Text and command number are joined, so one comparison checks the wording, the codes
            // and the order.
            items.push_back(item.separator ? "-" : item.text + " " + std::to_string(item.code));
            EXPECT_TRUE(item.separator || item.enabled);
        }
        EXPECT_EQ(items, (std::vector<std::string>{"Copy 10024", "Copy->TeX 10025", "Select All 10028", "-",
                                                   "Export 10008"}));
    }
}

TEST(TwoDDocumentTest, TypeAheadMovesTheFocus) {
    NamesDocument document(FALSE, 15, 7);
    Bind(document);
    EXPECT_TRUE(document.DoKeyActivity(KeyDownKind, 'C', 0));
    EXPECT_EQ(document.FocusRow(), 2);
    // After "Car" the first match is still Carlsen in row 2; the u makes it Caruana in row 3.
    document.DoKeyActivity(KeyDownKind, 'a', 0);
    document.DoKeyActivity(KeyDownKind, 'r', 0);
    document.DoKeyActivity(KeyDownKind, 'u', 0);
    EXPECT_EQ(document.FocusRow(), 3);
    document.DoKeyActivity(KeyDownKind, KeyDownArrow, 0);
    EXPECT_EQ(document.FocusRow(), 4) << "movement keys still move";
}

TEST(TwoDDocumentTest, ListWindowsActOnWholeRows) {
    // Return opens a row in the cases that contain the bit 2, which are 7, 15 and 3. Escape leaves
    // the rows alone in the case with 32.
    struct Case {
        unsigned short drag;
        bool returnOpens;
        bool escapeClears;
    } cases[] = {
        {7, true, true}, {15, true, true}, {3, true, true}, {17, false, true}, {1 | 32, false, false}};
    for (const Case& c : cases) {
        RowsDocument document(15, c.drag);
        Bind(document);
        // The point is 42 + 5 = 47 down, and with 14 for the labels taken off it falls in row 2;
        // 100 across is column 1, from 80 to 160.
        document.DoMouseActivity(MouseClickKind, 0, EPOINT{100, Row * 3 + 5});
        document.DoMouseActivity(MouseUpKind, 0, EPOINT{100, Row * 3 + 5});
        EXPECT_EQ(document.FocusRow(), 2);
        // With this option a click does not select the row, so the checks on row 2 do not apply.
        // The steps after it still do, because Space selects row 3 by itself.
        if (!(c.drag & DragClickKeepsSelection)) {
            EXPECT_EQ(document.Rows(), (std::vector<long>{2})) << c.drag;
            EXPECT_EQ(document.ChangedAppearance(2, 0), 1) << "the whole row shows selected";
            EXPECT_EQ(document.ChangedAppearance(2, 2), 1);
        }
        document.DoKeyActivity(KeyDownKind, KeyDownArrow, 0);
        document.DoKeyActivity(KeyDownKind, KeySpace, 0);
        EXPECT_TRUE(document.IsSelected(3)) << "Space toggles the focus row, drag word " << c.drag;
        document.DoKeyActivity(KeyDownKind, KeyReturn, 0);
        EXPECT_EQ(document.opened.size(), c.returnOpens ? 1u : 0u) << c.drag;
        if (c.returnOpens) {
            EXPECT_EQ(document.opened[0].first, 3);
        }
        EXPECT_EQ(document.FocusRow(), 3) << "Return mode 0: Return does not move";
        document.DoKeyActivity(KeyDownKind, KeyEscape, 0);
        EXPECT_EQ(document.Rows().empty(), c.escapeClears) << c.drag;
    }
}

TEST(TwoDDocumentTest, ADoubleClickOpensTheRow) {
    RowsDocument document(15, 7);
    Bind(document);
    // 61 down less 14 for the labels is 47, in row 3, and 100 across is column 1, hence the
    // expected pair (3, 1).
    EPOINT at{100, Row * 4 + 5};
    document.DoMouseActivity(MouseClickKind, 0, at);
    document.DoMouseActivity(MouseUpKind, 0, at);
    EXPECT_TRUE(document.opened.empty());
    document.DoMouseActivity(MouseDoubleClickKind, 0, at);
    document.DoMouseActivity(MouseUpKind, 0, at);
    EXPECT_EQ(document.opened, (std::vector<std::pair<long, long>>{{3, 1}}));
}

TEST(TwoDDocumentTest, TheDropBoxMarksTheCellOrTheWholeRowUnderThePoint) {
    RowsDocument document(15, 7);
    Bind(document);
    // The second argument shows or removes the box, the third widens it to the whole row. The
    // point is 31 down, in row 1, which starts at 28.
    document.ShowDragBox(EPOINT{100, Row * 2 + 3}, TRUE, FALSE);
    EXPECT_EQ(document.DropTargetState(), 1);
    CGRect box = document.DropTargetRectangle();
    EXPECT_EQ(box.x, 80);
    EXPECT_EQ(box.y, 2 * Row);
    EXPECT_EQ(box.width, 80);
    document.ShowDragBox(EPOINT{100, Row * 2 + 3}, TRUE, TRUE);
    box = document.DropTargetRectangle();
    EXPECT_EQ(box.x, 0);
    // The three columns end at 240, so the box for a whole row goes past them to the edge of the
    // view.
    EXPECT_EQ(box.MaxX(), 300) << "across the data area";
    document.ShowDragBox(EPOINT{100, Row * 2 + 3}, FALSE, TRUE);
    EXPECT_EQ(document.DropTargetState(), 0);
    // Eight rows end at 14 + 8 * 14 = 126, so 190 is below them. The box was removed just before,
    // and asking for one here must not bring it back.
    document.ShowDragBox(EPOINT{100, 190}, TRUE, FALSE);
    EXPECT_EQ(document.DropTargetState(), 0) << "no cell under the point, no box";
}
