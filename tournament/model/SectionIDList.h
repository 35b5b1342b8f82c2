// The (section, round) pairs that player and game windows keep, one entry per section
// they show, in the order added.
#pragma once

#include "base/EMemoryHandle.h"

class SectionIDList {
  public:
    SectionIDList();
    virtual ~SectionIDList();
    SectionIDList(const SectionIDList&) = delete;
    SectionIDList& operator=(const SectionIDList&) = delete;

    // Sets the round of the section's entry, appending one when the section is absent.
    void AddToSectionList(short id, long round);
    // The entry index of the section with its round; -1 when absent.
    long IsInSectionList(short id, long& round) const;
    // Overwrites entry index; nothing outside the list.
    void UpdateRecord(long index, short id, long round);
    // The id when the list holds exactly one entry, else -1.
    short ItsOnlySection() const;
    // The id of entry index, -1 outside the list; its round, -1 outside.
    short SectionNumber(long index) const;
    long SectionRound(long index) const;
    long SectionListCount() const { return entries->Count(); }

  private:
    struct ENTRY {
        short id;
        long round;
    };
    EMemoryHandle* entries;
};
