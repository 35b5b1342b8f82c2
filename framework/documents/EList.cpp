// The list store. Storage grows in whole steps of 100 items, by at least half of what it
// holds, and never shrinks; places beyond the count always have clear flags, so a list
// that grows again starts unselected.
#include "documents/EList.h"

#include "base/Errors.h"
#include "base/Memory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

EList::EList(long n) {
    ResizeList(n, FALSE);
    for (long i = 0; i < n; ++i)
        items[i].value = i;
}

EList::EList(EList* other) {
    ResizeList(other->count, FALSE);
    for (long i = 0; i < count; ++i)
        items[i].value = other->items[i].value;
}

EList::~EList() {
    if (items) MemFreePerm(items);
}

void EList::ClearFlags(long from, long to) {
    for (long i = from; i < to; ++i)
        items[i].flags = 0;
}

void EList::SizeCheck(long n, LOGICAL keep) {
    // Places past the old storage come new, with zero values and clear flags, in storage
    // that comes zeroed: a list of a million places made to be filled is not cleared first.
    const long old = capacity;
    if (n > capacity) {
        // Growing by a share of what is held keeps filling a long list item by item in
        // time proportional to its length: each item is copied a few times, not once per
        // step.
        long wanted = std::max(n, capacity + capacity / 2);
        long places = (wanted + GrowthStep - 1) / GrowthStep * GrowthStep;
        auto* grown = static_cast<Item*>(MemAllocLockedCleared(places, sizeof(Item)));
        // Values are kept whatever keep says; keep decides only the flags below.
        if (items) {
            std::memcpy(grown, items, old * sizeof(Item));
            MemFreePerm(items);
        }
        items = grown;
        capacity = places;
    }
    if (keep == TRUE) {
        ClearFlags(count, old);
    } else {
        selected = 0;
        ClearFlags(0, old);
    }
}

void EList::ResizeList(long n, LOGICAL keep) {
    n = std::max(n, 0L);
    SizeCheck(n, keep);
    for (long i = n; i < count; ++i) {
        if (items[i].flags & SelectedFlag) --selected;
        items[i].flags = 0;
    }
    count = n;
}

void EList::SetItemInfo(long i, long value) {
    // Places beyond the count keep clear flags: only a place beyond the storage needs the
    // check, or filling a list item by item would clear the rest of it at every item.
    if (i >= capacity) SizeCheck(i + 1, TRUE);
    items[i].value = value;
}

void EList::ResetItem(long i, long value) {
    SetItemInfo(i, value);
    items[i].flags &= ~SelectedFlag;
}

void EList::Push(long value) {
    SizeCheck(count + 1, TRUE);
    items[count++] = {value, 0};
}

LOGICAL EList::AddOne(long value) {
    if (FindOne(value) >= 0) return FALSE;
    Push(value);
    return TRUE;
}

long EList::FindOne(long value) const {
    for (long i = 0; i < count; ++i)
        if (items[i].value == value) return i;
    return -1;
}

void EList::RemoveAt(long i) {
    if (items[i].flags & SelectedFlag) --selected;
    std::memmove(items + i, items + i + 1, (count - i - 1) * sizeof(Item));
    --count;
    items[count].flags = 0;
    // The cursor keeps its item, so a walk goes on with the next one.
    if (cursor >= i) --cursor;
}

LOGICAL EList::RemoveOne(long value) {
    long i = FindOne(value);
    if (i < 0) return FALSE;
    RemoveAt(i);
    return TRUE;
}

void EList::CopyItem(long to, long from) {
    SizeCheck(std::max(to, from) + 1, TRUE);
    if (to < count) {
        selected += (items[from].flags & SelectedFlag) - (items[to].flags & SelectedFlag);
    }
    items[to] = items[from];
}

void EList::SwapItems(long a, long b) {
    std::swap(items[a], items[b]);
}

void EList::Sort(SortCompare compare, void* context) {
    static_assert(offsetof(Item, value) == 0);
    if (count > 1) SortArray(items, count, sizeof(Item), compare, context);
}

long EList::Search(SortCompare compare, void* key, void* context) {
    return SearchSortedArray(items, count, sizeof(Item), compare, key, context);
}

int EList::IsMatch(SortCompare compare, void* key, long i, void* context) {
    return compare(key, &items[i].value, context);
}

void EList::ResetList() {
    // Clearing the flags with the count keeps them in step when FormIndex keeps items.
    selected = 0;
    ClearFlags(0, capacity);
    FormIndex();
}

LOGICAL EList::IsSelected(long i) const {
    if (!items || i < 0 || i >= count) return FALSE;
    return (items[i].flags & SelectedFlag) ? TRUE : FALSE;
}

void EList::SelectRange(long a, long b, LOGICAL on) {
    long first = std::max(std::min(a, b), 0L);
    long last = std::min(std::max(a, b), count - 1);
    if (on == TRUE) {
        for (long i = first; i <= last; ++i) {
            if (items[i].flags & SelectedFlag) continue;
            items[i].flags |= SelectedFlag;
            ++selected;
        }
    } else if (on == FALSE) {
        for (long i = first; i <= last && selected > 0; ++i) {
            if (!(items[i].flags & SelectedFlag)) continue;
            items[i].flags &= ~SelectedFlag;
            --selected;
        }
    }
}

void EList::SelectAll(LOGICAL on) {
    if (count > 0) SelectRange(0, count - 1, on);
}

long EList::SetChoice(long i) {
    long first = FindFirstSelected();
    SelectAll(FALSE);
    SelectItem(i, TRUE);
    return first;
}

void EList::SaveSelections() {
    for (long i = 0; i < count; ++i)
        items[i].flags = (items[i].flags & SelectedFlag) ? (SelectedFlag | SavedFlag) : 0;
}

long EList::ChangedAppearance(long i) const {
    if (!items || i < 0 || i >= count) return 0;
    bool now = items[i].flags & SelectedFlag;
    bool was = items[i].flags & SavedFlag;
    if (now && !was) return 1;
    if (!now && was) return 2;
    return 0;
}

void EList::AutoShift() {
    SaveSelections();
    SelectItem(cursor, FALSE);
    if (cursor != count) SelectItem(cursor + 1, TRUE);
}

long EList::FindChoiceInitialize() {
    cursor = -1;
    return selected;
}

long EList::FindNextIndex() {
    if (selected > 0) {
        for (long i = cursor + 1; i < count; ++i) {
            if (items[i].flags & SelectedFlag) {
                cursor = i;
                return i;
            }
        }
    }
    cursor = count;
    return -1;
}

long EList::FindNextInfo() {
    long i = FindNextIndex();
    if (i < 0) OurBad(__FILE__, __LINE__);
    return items[i].value;
}

long EList::ReadChoiceInfo() {
    cursor = -1;
    return FindNextInfo();
}

long EList::FindFirstSelected() {
    cursor = -1;
    return FindNextIndex();
}

LOGICAL EList::ShiftUp() {
    long first = FindFirstSelected();
    cursor = -1;
    if (first <= 0) return FALSE;
    long top = first - 1;
    LOGICAL moved = FALSE;
    for (long i = 0; i < count; ++i) {
        if (!(items[i].flags & SelectedFlag) || i <= top) continue;
        for (long j = i; j > top && !(items[j - 1].flags & SelectedFlag); --j) {
            SwapItems(j - 1, j);
            moved = TRUE;
        }
    }
    return moved;
}

LOGICAL EList::ShiftDown() {
    long last = -1;
    for (long i = count - 1; i >= 0 && selected > 0; --i) {
        if (items[i].flags & SelectedFlag) {
            last = i;
            break;
        }
    }
    cursor = -1;
    if (last < 0 || last == count - 1) return FALSE;
    long bottom = last + 1;
    LOGICAL moved = FALSE;
    for (long i = count - 1; i >= 0; --i) {
        if (!(items[i].flags & SelectedFlag) || i >= bottom) continue;
        for (long j = i; j < bottom && !(items[j + 1].flags & SelectedFlag); ++j) {
            SwapItems(j, j + 1);
            moved = TRUE;
        }
    }
    return moved;
}

LOGICAL EList::RemoveSelection() {
    // By index in one pass: removing by value would take an earlier unselected item
    // that holds the same value.
    long kept = 0;
    for (long i = 0; i < count; ++i)
        if (!(items[i].flags & SelectedFlag)) items[kept++] = items[i];
    LOGICAL removed = kept < count ? TRUE : FALSE;
    ClearFlags(kept, count);
    count = kept;
    selected = 0;
    cursor = count;
    return removed;
}
