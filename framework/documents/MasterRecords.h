// The stable index of records that live elsewhere (a tournament's players, a master
// file's members) and the filtered, sortable rows built from it. Rows carry master
// indices, so sorting and selecting move rows while the records stay where they are.
// Deleting is a tag: masters go only when the whole table is resized.
#pragma once

#include "documents/EList.h"
#include "base/EMemoryHandle.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr uint32_t MasterNormal = 0;
inline constexpr uint32_t MasterAdded = 1;
inline constexpr uint32_t MasterDeleted = 2;

struct MASTERELEMENT {
    long key;     // the owner's key of the record; in the adjustable form its place in the store
    uint32_t tag; // MasterNormal, MasterAdded or MasterDeleted
};

class EMasterRecords {
  public:
    EMasterRecords();
    virtual ~EMasterRecords() = default;
    EMasterRecords(const EMasterRecords&) = delete;
    EMasterRecords& operator=(const EMasterRecords&) = delete;

    // The member record for a key; the owner supplies it.
    virtual void* GetMember(long key) = 0;
    // TRUE when the two records are the same member; called as (record, member).
    virtual LOGICAL MembersMatch(void* /*a*/, void* /*b*/) { return FALSE; }
    // A text that any two matching members share (a player's name), so that a lookup
    // tries only the masters with the same text instead of every master; FALSE: the
    // owner has none and every master is tried.
    virtual LOGICAL MatchKey(void* /*member*/, std::string& /*key*/) { return FALSE; }

    long NumberOfMasters() const { return masters.Count(); }
    MASTERELEMENT* GetMasterElement(long i) const { return static_cast<MASTERELEMENT*>(masters.Address(i)); }
    uint32_t GetMasterTag(long i) const { return GetMasterElement(i)->tag; }
    long GetMasterLookup(long i) const { return GetMasterElement(i)->key; }
    void* GetMasterMember(long i) { return GetMember(GetMasterLookup(i)); }
    long CreateNewMember(long key);
    // New masters are zeroed: key 0, untagged.
    virtual void ResetSize(long n);
    virtual void Reinitialize();
    // The first master, in master order, whose member matches the record; -1 if none.
    long LookupMember(void* record);

    uint32_t FilterTag() const { return filterTag; }
    void SetFilterTag(uint32_t tag) { filterTag = tag; }
    LOGICAL IsModified() const { return modified; }
    void SetModified(LOGICAL on) { modified = on; }

  protected:
    long FindMember(void* record, LOGICAL skipDeleted);
    // The member of a master changed through InsertItem: it is listed under its key.
    void IndexMember(long master);
    // Members changed some other way: the index is built again at the next lookup.
    void ForgetMatchIndex() { matchIndexed = FALSE; }

    ELockedHandle masters;
    uint32_t filterTag = MasterNormal; // listed besides the untagged masters
    LOGICAL modified = FALSE;

  private:
    long ScanMembers(void* record, LOGICAL skipDeleted);
    void BuildMatchIndex();

    // The masters under each key, in master order. A list may still name a master whose
    // member has another key since: matching decides, the index only narrows.
    std::unordered_map<std::string, std::vector<long>> matchIndex;
    LOGICAL matchIndexed = FALSE;
};

// The rows: the masters that pass the owner's filter and whose tag is listed.
class EMasterSelect : public virtual EMasterRecords, public virtual EList {
  public:
    // Called after the rows were rebuilt.
    virtual void ResetAfterUpdate() {}
    virtual LOGICAL ListFilter(long /*master*/) { return TRUE; }

    // Writes the rows; answers their number.
    long UpdateList();
    // Rebuilds the rows, dropping the selection, and forms the index again.
    void UpdateInfo();
    void Reinitialize() override;
    long GetItemLookup(long row) { return GetMasterLookup(GetItemInfo(row)); }
    void* GetItemData(long row) { return GetMember(GetItemLookup(row)); }
};

// Masters over member records held in a store in the same order, which the owner
// creates and deletes. Every change is announced before it is made.
class EAdjustableSelect : public EMasterSelect {
  public:
    explicit EAdjustableSelect(EMemoryHandle* memberStore) : members(memberStore) {}

    void* GetMember(long key) override { return members->Address(key); }
    virtual void NoticeOfChange(LOGICAL /*added*/, long /*index*/, void* /*before*/, void* /*after*/) {}

    // Stores the record at master index, or with -1 over the member it matches (a
    // deleted member is not matched: the record comes back as a new member) or as a
    // new member. Answers the master index.
    long InsertItem(void* record, long index);
    long CreateNewItem();
    // Room for n members, their masters and their rows, so that reading many copies
    // none again.
    void Reserve(long n);
    void ResetSize(long n) override;
    // Empties the store with the masters, so that keys stay the store's places.
    void Reinitialize() override;

  protected:
    EMemoryHandle* members;
};
