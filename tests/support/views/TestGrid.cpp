// The grid of the grid tests.
#include "support/views/TestGrid.h"

#include "shell/InputKeys.h"
#include "base/Utf8.h"

#include <cctype>
#include <cstdio>

// Gives the grid tests a table with made-up cells, an edit field that is no more than a string
// with flags, and a host that hands such fields out. Cell texts, flags, spans and column widths
// are looked up by position, with defaults where none is set, while requests for cells and posted
// edits are recorded. FieldPress carries a key through the open field and the grid in turn.
void RecordingEditField::SetText(const char* value) {
    text = value;
    modified = FALSE;
    allSelected = false;
}

void RecordingEditField::TypeKey(long key, unsigned long) {
    if (key == KeyBackspace) {
        if (allSelected) {
            text.clear();
        } else if (!text.empty()) {
            size_t cut = text.size() - 1;
            // Steps back over UTF-8 continuation bytes so that a whole character goes: in "aé",
            // three bytes long, cut moves from 2 to 1 and "a" is left.
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                --cut;
            text.erase(cut);
        }
    } else {
        Type(std::string(1, static_cast<char>(key)));
        return;
    }
    allSelected = false;
    modified = TRUE;
}

void RecordingEditField::Type(const std::string& typed) {
    if (allSelected) text.clear();
    allSelected = false;
    text += typed;
    modified = TRUE;
}

RecordingEditFieldHost::RecordingEditFieldHost() : outer(TheEditFieldHost()) {
    InstallEditFieldHost(this);
}

RecordingEditFieldHost::~RecordingEditFieldHost() {
    InstallEditFieldHost(outer);
}

std::unique_ptr<SpecificEditField> RecordingEditFieldHost::MakeEditField(SpecificView*, ETableEdit*) {
    auto field = std::make_unique<RecordingEditField>();
    // The caller owns the field, so last is good only for as long as the caller keeps it.
    last = field.get();
    ++made;
    return field;
}

TestGrid::TestGrid(long rows, long cols, CGRect visibleArea)
    : TestGrid(rows, cols, std::make_unique<RecordingView>(visibleArea)) {}

TestGrid::TestGrid(long rows, long cols, std::unique_ptr<SpecificView> platformView)
    : rowCount(rows), columnCount(cols) {
    SetEditBehavior(EditOff);
    InitializeSettings(DragSelects);
    // The default rule takes digits only: "12" passes and "1.5" does not. An empty text passes
    // too, as the loop finds nothing to refuse.
    accepts = [](const std::string& text) {
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    };
    // Taken before the pointer is moved away below; it is null when the platform view is of
    // another type.
    view = dynamic_cast<RecordingView*>(platformView.get());
    // Without a platform view the grid stays unattached, and the control setup and layout are
    // skipped.
    if (!platformView) return;
    InitializeControls(std::move(platformView));
    FinalPrep();
    OnLayoutChange();
}

TestGrid::~TestGrid() {
    DetachView();
}

void TestGrid::OnLayoutChange() {
    ERECT r;
    UsableRect(&r);
    SetTableRect(r);
}

void TestGrid::Resize(long rows, long cols) {
    rowCount = rows;
    columnCount = cols;
    ResetScrollBars();
    CorrectFocus();
    InvalidateAll();
}

void TestGrid::GetDimensions(long& rows, long& cols) {
    rows = rowCount;
    cols = columnCount;
}

std::string TestGrid::Text(long row, long col) const {
    auto found = texts.find({row, col});
    if (found != texts.end()) return found->second;
    return "r" + std::to_string(row) + "c" + std::to_string(col);
}

CONTENTFLAG TestGrid::Content(long row, long col, char* text, CELLFORMAT& f) {
    // Each request is noted in order, repeats included, so a test can tell which cells were asked
    // for and how often.
    asked.emplace_back(row, col);
    CopyBounded(text, TableTextSize, Text(row, col).c_str());
    auto span = spans.find({row, col});
    f.spanEnd = span != spans.end() ? span->second : SpanOwnColumn;
    f.justification = JustifyLeft;
    SPREADPOSITION cell{row, col};
    f.selected = IsItemSelected(&cell);
    auto flag = flags.find({row, col});
    return flag != flags.end() ? flag->second : CellData;
}

double TestGrid::HBorder(long col, char* text, JSTATE& j) {
    // Labels run from A to Z and then start again, so column 26 is "A" like column 0.
    char label[2] = {static_cast<char>('A' + col % 26), 0};
    CopyBounded(text, TableTextSize, label);
    j = JustifyLeft;
    return HColumnWidth(col);
}

double TestGrid::HColumnWidth(long col) {
    auto width = widths.find(col);
    return width != widths.end() ? width->second : ColumnWidth;
}

double TestGrid::VBorder(long row, char* text, JSTATE& j) {
    std::snprintf(text, TableTextSize, "%ld", row + 1);
    j = rowLabelJustification;
    return rowLabelWidth;
}

LOGICAL TestGrid::CheckFieldEdit(char* text) {
    if (accepts(text)) return TRUE;
    FailedFieldEdit();
    return FALSE;
}

void TestGrid::PostEditResults(char* text) {
    posted.emplace_back(text);
    SetText(EditRow(), EditColumn(), text);
}

EPOINT TestGrid::CellPoint(long row, long col) {
    ERECT cell = VirtualCell(row, col);
    return EPOINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// Needs an open field for typing keys, since they go to Field() unchecked. FieldKey has the first
// say, and a key it takes goes no further.
void TestGrid::FieldPress(long key, unsigned long modifiers) {
    if (FieldKey(key, modifiers)) return;
    long code = MovementKey(key, modifiers);
    // The field types what is typed and keeps the keys it edits with; the rest (Return,
    // Escape, up and down) goes on to the grid's view.
    if (IsTypingKey(key, modifiers) && code != 13) {
        Field()->TypeKey(key, modifiers);
        return;
    }
    // These codes end here: neither the field's text nor the grid changes.
    if (code == 3 || code == 4 || code == 7 || code == 8) return;
    // The focus is checked only when the grid reports that it used the key.
    if (DoKeyActivity(KeyDownKind, key, modifiers)) CheckFocusSituation(FALSE);
}
