// The master table and its rows.
#include "documents/MasterRecords.h"

#include "base/Errors.h"

#include <cstring>

EMasterRecords::EMasterRecords() : masters(sizeof(MASTERELEMENT)) {}

long EMasterRecords::CreateNewMember(long key) {
    MASTERELEMENT element{key, MasterNormal};
    masters.AddOneStruct(&element);
    return masters.Count() - 1;
}

void EMasterRecords::ResetSize(long n) {
    long old = masters.Count();
    masters.Adjust(n);
    if (n > old) std::memset(masters.Address(old), 0, (n - old) * sizeof(MASTERELEMENT));
}

void EMasterRecords::Reinitialize() {
    masters.Adjust(0);
}

long EMasterRecords::LookupMember(void* record) {
    return FindMember(record, FALSE);
}

long EMasterRecords::FindMember(void* record, LOGICAL skipDeleted) {
    for (long i = 0; i < NumberOfMasters(); ++i) {
        if (skipDeleted && GetMasterTag(i) == MasterDeleted) continue;
        if (MembersMatch(record, GetMasterMember(i))) return i;
    }
    return -1;
}

long EMasterSelect::UpdateList() {
    long rows = 0;
    for (long i = 0; i < NumberOfMasters(); ++i) {
        uint32_t tag = GetMasterTag(i);
        if ((tag == MasterNormal || tag == filterTag) && ListFilter(i)) ResetItem(rows++, i);
    }
    return rows;
}

void EMasterSelect::UpdateInfo() {
    ResizeList(UpdateList(), TRUE);
    ResetList();
    ResetAfterUpdate();
}

void EMasterSelect::Reinitialize() {
    ResizeList(0, FALSE);
    EMasterRecords::Reinitialize();
}

long EAdjustableSelect::InsertItem(void* record, long index) {
    LOGICAL added = FALSE;
    if (index == -1) {
        // A deleted master keeps its tag: matching it would hide the member again.
        index = FindMember(record, TRUE);
        if (index < 0) {
            index = CreateNewItem();
            added = TRUE;
        }
    } else if (index < 0 || index >= NumberOfMasters()) {
        OurBad(__FILE__, __LINE__);
    }
    void* member = GetMasterMember(index);
    NoticeOfChange(added, index, member, record);
    std::memcpy(member, record, static_cast<size_t>(members->ElementSize()));
    modified = TRUE;
    return index;
}

long EAdjustableSelect::CreateNewItem() {
    modified = TRUE;
    void* member = members->TweakSize(1);
    std::memset(member, 0, static_cast<size_t>(members->ElementSize()));
    return CreateNewMember(members->Count() - 1);
}

void EAdjustableSelect::ResetSize(long n) {
    modified = TRUE;
    long old = members->Count();
    members->Adjust(n);
    if (n > old)
        std::memset(members->Address(old), 0, static_cast<size_t>((n - old) * members->ElementSize()));
    EMasterSelect::ResetSize(n);
}

void EAdjustableSelect::Reinitialize() {
    EMasterSelect::Reinitialize();
    members->Adjust(0);
}
