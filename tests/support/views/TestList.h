// A scrolling list over an index list for the list tests: rows of a name and two
// numbers on three tab stops, the selection kept in the index list, type-ahead on the
// names and an optional header. It draws on a recording view ten rows high, on a
// platform view it is given, or, given none, on the view its window realizes later.
#pragma once

#include "documents/EList.h"
#include "documents/EScrollList.h"
#include "support/views/RecordingView.h"

#include <memory>
#include <string>
#include <vector>

class TestList : public EScrollList, public EKeyBufferNavigator {
  public:
    TestList(unsigned short options, long rows, bool withHeader = false);
    TestList(unsigned short options, long rows, bool withHeader, std::unique_ptr<SpecificView> platformView);
    ~TestList() override;

    long Rows() override { return list.Count(); }
    LOGICAL GetText(long row, char* text, LOGICAL& selected) override;
    double HeaderSpace() override { return header ? LineHeight() : 0; }
    void GetHeader(char* text) override;

    void SaveSelections() override { list.SaveSelections(); }
    long SelectionCount() override { return list.Selected(); }
    void SelectAll(LOGICAL on) override { list.SelectAll(on); }
    void SelectRange(void* a, void* b, LOGICAL on) override;
    LOGICAL ToggleItem(void* cell) override;
    LOGICAL IsItemSelected(void* cell) override;
    CHANGEDAPPEARANCE ChangedAppearance(long row) override;
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    long NavigatorSearch() override;
    void SendDragMessageInit(EPOINT p) override { dragStarts.push_back(p); }
    // The list fills its view.
    void OnLayoutChange() override;
    void FinalPrep() override;

    // Changes the number of rows, as a notice from the list's owner does.
    void Resize(long rows);
    // The selected rows.
    std::vector<long> Selection() const;
    // A point inside the band of a row (zone coordinates).
    EPOINT RowPoint(long row) const;
    // Sets the text of a row (the default is its name, rating and score).
    void SetRowText(long row, const char* text);

    RecordingView* view = nullptr; // the recording view, when the list draws on one
    EList list;
    bool header;
    std::vector<long> asked; // rows whose text was asked for
    int headersAsked = 0;
    std::vector<EPOINT> dragStarts;
    std::vector<std::string> texts;
};
