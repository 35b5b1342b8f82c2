// The common list-and-selection store: an ordered list of long values, each with a
// selected flag and the flag as it stood at the last SaveSelections, a count of the
// selected items and a cursor for walking them. What a value means is the owner's
// business (a record number, a row, a pointer).
#pragma once

#include "base/BaseTypes.h"
#include "base/Sorting.h"

class EList {
  public:
    EList() = default;
    // n items holding the values 0 to n - 1, none selected.
    explicit EList(long n);
    // The other list's values, none selected.
    explicit EList(EList* other);
    virtual ~EList();
    EList(const EList&) = delete;
    EList& operator=(const EList&) = delete;

    // Rebuilds the items; lists over other data override it.
    virtual void FormIndex() {}

    long Count() const { return count; }
    long Selected() const { return selected; }
    long Cursor() const { return cursor; }
    long Capacity() const { return capacity; }

    // Items and storage. keep is 1 to keep the flags; any other value clears them.
    void SizeCheck(long n, LOGICAL keep);
    void ResizeList(long n, LOGICAL keep);
    void SetItemInfo(long i, long value);
    long GetItemInfo(long i) const { return items[i].value; }
    void ResetItem(long i, long value);
    void Push(long value);
    LOGICAL AddOne(long value);
    long FindOne(long value) const;
    LOGICAL RemoveOne(long value);
    void CopyItem(long to, long from);
    void SwapItems(long a, long b);
    // compare receives pointers to two items' values.
    void Sort(SortCompare compare, void* context);
    // Where key is or would go in the sorted items; at most Count() - 1.
    long Search(SortCompare compare, void* key, void* context);
    int IsMatch(SortCompare compare, void* key, long i, void* context);
    void ResetList();

    // Selection. on is 1 to select, 0 to deselect; any other value changes nothing.
    LOGICAL IsSelected(long i) const;
    void SelectRange(long a, long b, LOGICAL on);
    void SelectItem(long i, LOGICAL on) { SelectRange(i, i, on); }
    void SelectAll(LOGICAL on);
    // Makes item i the only one selected; answers the first item selected before, or -1.
    long SetChoice(long i);
    void SaveSelections();
    // 1 when item i became selected since SaveSelections, 2 when it was deselected.
    long ChangedAppearance(long i) const;
    // Moves a single choice one place down.
    void AutoShift();

    // Walking the selection.
    long FindChoiceInitialize();
    long FindNextIndex();
    // The value of the next selected item; running past the last one is a program bug.
    long FindNextInfo();
    long ReadChoiceInfo();
    long ReadChoiceIndex() { return FindFirstSelected(); }
    long FindFirstSelected();

    // Gather the selection into one block one place above (below) where it began.
    LOGICAL ShiftUp();
    LOGICAL ShiftDown();
    LOGICAL RemoveSelection();

  private:
    struct Item {
        long value; // first, so that a pointer to an item is a pointer to its value
        unsigned char flags;
    };
    static constexpr unsigned char SelectedFlag = 1;
    static constexpr unsigned char SavedFlag = 2;
    static constexpr long GrowthStep = 100;

    void ClearFlags(long from, long to);
    void RemoveAt(long i);

    long count = 0;
    long selected = 0;
    long cursor = -1;
    long capacity = 0;
    Item* items = nullptr;
};
