// A grid for the grid tests: a dense model of texts ("r3c2" unless set), columns 60
// points wide unless set, labels "A", "B", ... and optional row labels, cells that may
// answer another content flag or span columns, a rectangular selection and editing in
// place (off unless a test turns it on) whose owner accepts digits only unless told
// otherwise. It draws on a recording view, on a platform view it is given, or, given
// none, on the view its window realizes later. The recording edit field stands in for
// the platform's text field.
#pragma once

#include "documents/ETableEdit.h"
#include "documents/ETableSelect.h"
#include "support/views/RecordingView.h"
#include "documents/PlatformEditField.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The text field of the cell editor as a record: what was set, shown and typed.
class RecordingEditField : public SpecificEditField {
  public:
    void SetFrame(CGRect box) override { frame = box; }
    void SetVisible(LOGICAL on) override { visible = on; }
    LOGICAL IsVisible() const override { return visible; }
    void SetText(const char* value) override;
    std::string Text() const override { return text; }
    void SelectAll() override { allSelected = true; }
    void TakeKeys(LOGICAL on) override { keys = on && visible; }
    LOGICAL HasKeys() const override { return keys; }
    LOGICAL IsModified() const override { return modified; }
    void SetModified(LOGICAL on) override { modified = on; }
    void TypeKey(long key, unsigned long modifiers) override;
    void AddDoneButton(CGRect box) override {
        doneButton = box;
        hasDone = true;
    }
    LOGICAL HasDoneButton() const override { return hasDone; }

    // The person types UTF-8 text into the field.
    void Type(const std::string& typed);

    CGRect frame;
    LOGICAL visible = FALSE;
    std::string text;
    LOGICAL modified = FALSE;
    LOGICAL keys = FALSE;
    bool allSelected = false;
    CGRect doneButton;
    bool hasDone = false;
};

// Installs itself as the edit field host while it lives.
class RecordingEditFieldHost : public EditFieldHost {
  public:
    RecordingEditFieldHost();
    ~RecordingEditFieldHost() override;
    RecordingEditFieldHost(const RecordingEditFieldHost&) = delete;
    RecordingEditFieldHost& operator=(const RecordingEditFieldHost&) = delete;

    std::unique_ptr<SpecificEditField> MakeEditField(SpecificView* view, ETableEdit* editor) override;

    RecordingEditField* last = nullptr;
    int made = 0;

  private:
    EditFieldHost* outer;
};

class TestGrid : public ETableEdit, public ETableRectSelect {
  public:
    static constexpr double ColumnWidth = 60;

    // On a recording view of the visible area.
    TestGrid(long rows, long cols, CGRect visibleArea = CGRect{0, 0, 300, 140});
    // On a platform view (none: the view of a window realized later).
    TestGrid(long rows, long cols, std::unique_ptr<SpecificView> platformView);
    ~TestGrid() override;

    void GetDimensions(long& rows, long& cols) override;
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override;
    double HBorder(long col, char* text, JSTATE& j) override;
    double HColumnWidth(long col) override;
    double VBorder(long row, char* text, JSTATE& j) override;
    double VBorderWidth(long) override { return rowLabelWidth; }
    LOGICAL CheckFieldEdit(char* text) override;
    void PostEditResults(char* text) override;
    void OnLayoutChange() override;

    // Changes the model's size as a notice from its owner does.
    void Resize(long rows, long cols);
    // Lays the grid out again after the widths or labels changed.
    void Relayout() { OnLayoutChange(); }
    std::string Text(long row, long col) const;
    void SetText(long row, long col, const std::string& text) { texts[{row, col}] = text; }
    void SetFlag(long row, long col, CONTENTFLAG flag) { flags[{row, col}] = flag; }
    void SetSpan(long row, long col, long end) { spans[{row, col}] = end; }
    // The zone point in the middle of a visible cell.
    EPOINT CellPoint(long row, long col);
    // A key pressed while the field has the keys: the editor first, then, for what it
    // leaves, the field (typing) or the grid (what the field ignores).
    void FieldPress(long key, unsigned long modifiers = 0);
    RecordingEditField* Field() const { return static_cast<RecordingEditField*>(EditField()); }
    void SetSelectionOptions(unsigned short bits) { InitializeSettings(bits); }

    RecordingView* view = nullptr; // the recording view, when the grid draws on one
    long rowCount;
    long columnCount;
    std::map<long, double> widths;
    double rowLabelWidth = 0;
    JSTATE rowLabelJustification = JustifyLeft;
    std::map<std::pair<long, long>, std::string> texts;
    std::map<std::pair<long, long>, CONTENTFLAG> flags;
    std::map<std::pair<long, long>, long> spans;
    std::function<bool(const std::string&)> accepts;
    std::vector<std::string> posted;
    std::vector<std::pair<long, long>> asked; // cells whose content was asked for
};

// One column of the test grid at its default width.
inline constexpr double Column = TestGrid::ColumnWidth;
