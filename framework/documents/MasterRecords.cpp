// The master table and its rows.
#include "documents/MasterRecords.h"

#include "base/Errors.h"

#include <algorithm>
#include <cstring>

// Keeps the masters, each a key and a tag, and finds the one whose member matches a record. When
// MatchKey yields a key the search uses an index, built at the first such search; otherwise it
// scans all masters. EMasterSelect turns the masters that pass its filter into list rows, and
// EAdjustableSelect stores the members and keeps the index current as it inserts.
EMasterRecords::EMasterRecords() : masters(sizeof(MASTERELEMENT)) {}

long EMasterRecords::CreateNewMember(long key) {
    MASTERELEMENT element{key, MasterNormal};
    // The new master is not indexed here, because its member may not be filled in yet; InsertItem
    // does that after copying the record.
    masters.AddOneStruct(&element);
    return masters.Count() - 1;
}

void EMasterRecords::ResetSize(long n) {
    ForgetMatchIndex();
    long old = masters.Count();
    masters.Adjust(n);
    if (n > old) std::memset(masters.Address(old), 0, (n - old) * sizeof(MASTERELEMENT));
}

void EMasterRecords::Reinitialize() {
    ForgetMatchIndex();
    masters.Adjust(0);
}

long EMasterRecords::LookupMember(void* record) {
    return FindMember(record, FALSE);
}

long EMasterRecords::FindMember(void* record, LOGICAL skipDeleted) {
    std::string key;
    if (!MatchKey(record, key)) return ScanMembers(record, skipDeleted);
    if (!matchIndexed) BuildMatchIndex();
    auto found = matchIndex.find(key);
    if (found == matchIndex.end()) return -1;
    // Sharing a key only makes a candidate, and MembersMatch decides. An entry may be out of date,
    // since overwriting a member does not remove its old key.
    for (long i : found->second) {
        // The numbers ascend, so the rest are out of range too: with 6 masters, a list of 2, 5, 9
        // stops at 9.
        if (i >= NumberOfMasters()) break;
        if (skipDeleted && GetMasterTag(i) == MasterDeleted) continue;
        if (MembersMatch(record, GetMasterMember(i))) return i;
    }
    return -1;
}

void EMasterRecords::BuildMatchIndex() {
    matchIndex.clear();
    // Set before the loop, as IndexMember does nothing while it is off.
    matchIndexed = TRUE;
    for (long i = 0; i < NumberOfMasters(); ++i)
        IndexMember(i);
}

void EMasterRecords::IndexMember(long master) {
    if (!matchIndexed) return;
    std::string key;
    if (!MatchKey(GetMasterMember(master), key)) return;
    std::vector<long>& list = matchIndex[key];
    // Keeps the list ascending and free of duplicates, so a search finds the lowest match, as a
    // scan would: 4 goes between 2 and 7, and a second 4 is ignored.
    auto at = std::lower_bound(list.begin(), list.end(), master);
    if (at == list.end() || *at != master) list.insert(at, master);
}

long EMasterRecords::ScanMembers(void* record, LOGICAL skipDeleted) {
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
        // Rows stay consecutive although masters are skipped: if masters 0, 2 and 3 pass, they
        // become rows 0, 1 and 2.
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
        // Only -1 asks for a lookup; any other index must name an existing master.
        OurBad(__FILE__, __LINE__);
    }
    void* member = GetMasterMember(index);
    // Called before the copy, while member still holds the old contents, or zeros for a new item.
    NoticeOfChange(added, index, member, record);
    std::memcpy(member, record, static_cast<size_t>(members->ElementSize()));
    // The key is read from the stored member, so this must follow the copy.
    IndexMember(index);
    modified = TRUE;
    return index;
}

long EAdjustableSelect::CreateNewItem() {
    modified = TRUE;
    void* member = members->TweakSize(1);
    std::memset(member, 0, static_cast<size_t>(members->ElementSize()));
    // The master's key is the position of its member: the third member gets key 2.
    return CreateNewMember(members->Count() - 1);
}

void EAdjustableSelect::Reserve(long n) {
    members->Reallocate(n);
    masters.Reallocate(n);
    SizeCheck(n, TRUE);
}

void EAdjustableSelect::ResetSize(long n) {
    modified = TRUE;
    long old = members->Count();
    members->Adjust(n);
    // Only added members are zeroed; growing from 3 to 5 clears two and leaves the first three.
    if (n > old)
        std::memset(members->Address(old), 0, static_cast<size_t>((n - old) * members->ElementSize()));
    EMasterSelect::ResetSize(n);
}

void EAdjustableSelect::Reinitialize() {
    EMasterSelect::Reinitialize();
    members->Adjust(0);
}
