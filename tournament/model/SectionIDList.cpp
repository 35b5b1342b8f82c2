// The section list of player and game windows.
#include "model/SectionIDList.h"

// Keeps section and round pairs in a memory handle that the object owns and deletes, which is why
// copying is disabled in the class. Adding looks the section up first and overwrites its entry if
// found, so repeated adds keep one entry per section.
SectionIDList::SectionIDList() : entries(new EPermHandle(sizeof(ENTRY))) {
    entries->SetTransferSize(sizeof(ENTRY));
}

SectionIDList::~SectionIDList() {
    delete entries;
}

void SectionIDList::AddToSectionList(short id, long round) {
    // Needed only because the lookup returns the old round by reference.
    long ignored;
    long index = IsInSectionList(id, ignored);
    if (index >= 0) {
        UpdateRecord(index, id, round);
        return;
    }
    ENTRY entry{id, round};
    entries->AddOneStruct(&entry);
}

long SectionIDList::IsInSectionList(short id, long& round) const {
    for (long i = 0; i < entries->Count(); ++i) {
        auto* entry = static_cast<const ENTRY*>(entries->Address(i));
        if (entry->id == id) {
            // Written only on a match; for an absent section the caller's variable keeps its
            // value.
            round = entry->round;
            return i;
        }
    }
    return -1;
}

void SectionIDList::UpdateRecord(long index, short id, long round) {
    if (index < 0 || index >= entries->Count()) return;
    ENTRY entry{id, round};
    entries->ReplaceOneStruct(index, &entry);
}

short SectionIDList::ItsOnlySection() const {
    // An empty list and one with several sections both give -1.
    return entries->Count() == 1 ? static_cast<const ENTRY*>(entries->Address(0))->id : short(-1);
}

short SectionIDList::SectionNumber(long index) const {
    if (index < 0 || index >= entries->Count()) return -1;
    return static_cast<const ENTRY*>(entries->Address(index))->id;
}

long SectionIDList::SectionRound(long index) const {
    if (index < 0 || index >= entries->Count()) return -1;
    return static_cast<const ENTRY*>(entries->Address(index))->round;
}
