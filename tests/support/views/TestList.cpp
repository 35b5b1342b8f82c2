// The list of the list tests.
#include "support/views/TestList.h"

#include "shell/InputKeys.h"
#include "base/Utf8.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Backs a scrolling list with one text per row and an index list in which entry i holds the number
// i, so row, item and text index are the same number. Resize keeps the two in step. Requests for
// row and header text are logged before they are answered, while selection calls go to the index
// list. Typed keys pass through NavigatorKeystroke into the inherited buffer, whose text
// NavigatorSearch compares with the row texts.
const char* const Names[] = {"Adams", "Baker", "Carlsen", "Caruana", "Ding", "Euwe", "Fischer"};

std::string DefaultText(long row) {
    char text[64];
    // Rows 0 to 6 take a name, later rows a padded number: row 2 gives Carlsen, 2002 and 2.5, row
    // 10 gives Player 010, 1510 and 3.5.
    if (row < static_cast<long>(std::size(Names)))
        std::snprintf(text, sizeof text, "%s\t%ld\t%ld.5", Names[row], 2000 + row, row % 7);
    else
        std::snprintf(text, sizeof text, "Player %03ld\t%ld\t%ld.5", row, 1500 + row, row % 7);
    return text;
}

} // namespace

TestList::TestList(unsigned short options, long rows, bool withHeader)
    : TestList(options, rows, withHeader,
               std::make_unique<RecordingView>(CGRect{0, 0, 300, withHeader ? 154.0 : 140.0})) {}

TestList::TestList(unsigned short options, long rows, bool withHeader,
                   std::unique_ptr<SpecificView> platformView)
    : EScrollList(options), header(withHeader) {
    // Taken before the pointer is moved away below; it is null for a view of another class.
    view = dynamic_cast<RecordingView*>(platformView.get());
    Resize(rows);
    AddStop('N', 10, JustifyLeft);
    AddStop('0', 5, JustifyRight);
    AddStop('0', 4, JustifyDecimal);
    if (!platformView) return;
    InitializeControls(std::move(platformView));
    FinalPrep();
}

void TestList::FinalPrep() {
    EScrollList::FinalPrep();
    OnLayoutChange();
}

void TestList::OnLayoutChange() {
    ERECT r;
    UsableRect(&r);
    SetListRect(r);
}

TestList::~TestList() {
    // Detached here because in the base destructor the overrides and row data of this class are
    // already gone.
    DetachView();
}

void TestList::Resize(long rows) {
    list.ResizeList(rows, TRUE);
    texts.resize(static_cast<size_t>(rows));
    for (long i = 0; i < rows; ++i) {
        list.SetItemInfo(i, i);
        // Only empty texts are filled, so a text set by SetRowText survives a later Resize unless
        // its row is cut off.
        if (texts[static_cast<size_t>(i)].empty()) texts[static_cast<size_t>(i)] = DefaultText(i);
    }
    ResetBounds();
}

void TestList::SetRowText(long row, const char* text) {
    texts[static_cast<size_t>(row)] = text;
}

LOGICAL TestList::GetText(long row, char* text, LOGICAL& selected) {
    asked.push_back(row);
    if (row < 0 || row >= list.Count()) return FALSE;
    CopyBounded(text, ListLineSize, texts[static_cast<size_t>(row)].c_str());
    selected = list.IsSelected(row);
    return TRUE;
}

void TestList::GetHeader(char* text) {
    ++headersAsked;
    CopyBounded(text, ListLineSize, "Name\tRating\tScore");
}

void TestList::SelectRange(void* a, void* b, LOGICAL on) {
    list.SelectRange(*static_cast<long*>(a), *static_cast<long*>(b), on);
}

LOGICAL TestList::ToggleItem(void* cell) {
    long row = *static_cast<long*>(cell);
    if (row < 0 || row >= list.Count()) return FALSE;
    LOGICAL on = list.IsSelected(row) ? FALSE : TRUE;
    list.SelectItem(row, on);
    return on;
}

LOGICAL TestList::IsItemSelected(void* cell) {
    long row = *static_cast<long*>(cell);
    return row >= 0 && row < list.Count() ? list.IsSelected(row) : FALSE;
}

CHANGEDAPPEARANCE TestList::ChangedAppearance(long row) {
    return row >= 0 && row < list.Count() ? list.ChangedAppearance(row) : 0;
}

// Answers 0 when the buffer took the key, 1 for Escape after typing and 2 for the rest; the buffer
// is cleared here only for other non-typing keys.
long TestList::NavigatorKeystroke(long key, unsigned long modifiers) {
    if (!IsTypingKey(key, modifiers)) {
        // Escape forgets what was typed and is not the list's; other keys are.
        if (key == KeyEscape && length > 0) return 1;
        NavigatorClear();
        return 2;
    }
    return NavigatorAddKey(key) ? 0 : 2;
}

// Finds the first row whose text starts with the typed characters in either case: "car" stops at
// Carlsen, "caru" goes on to Caruana. An empty buffer matches row 0 of a filled list, and without
// a match the focus row is kept.
long TestList::NavigatorSearch() {
    size_t n = std::strlen(NavigatorText());
    for (long row = 0; row < list.Count(); ++row) {
        const std::string& name = texts[static_cast<size_t>(row)];
        size_t i = 0;
        while (i < n && i < name.size() &&
               std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(NavigatorText()[i])))
            ++i;
        if (i == n) return row;
    }
    return FocusItem();
}

std::vector<long> TestList::Selection() const {
    std::vector<long> rows;
    for (long i = 0; i < list.Count(); ++i)
        if (list.IsSelected(i)) rows.push_back(i);
    return rows;
}

EPOINT TestList::RowPoint(long row) const {
    return EPOINT{20, viewRect.top + static_cast<double>(row) * ItemSize() + 5};
}
