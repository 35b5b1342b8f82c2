// Team rosters: members in board order in a chain of roster records starting at the
// team's team link. The chain walks are bounded, so a cycle in a file cannot hang.
#pragma once

#include "model/TourneyRecords.h"

class Tournament;

// Two BOARDORDER entries by the members' ratings in the rules of the EXTRACTSORT given as
// data, highest first; equal ratings keep their roster positions.
int TeamMembersSorter(void* a, void* b, void* ctx);

// Sequential reader and writer of one roster chain. Records it appends go through the
// tournament's accessors, so they are recorded for undo like every other append.
class ROSTERMANAGER {
  public:
    ROSTERMANAGER(Tournament* owner, short first);
    long Count();
    // Member i, read in order from 0.
    short Member(long i);
    void AddMember(short member);
    void CloseRecord();
    short StartRecord() const { return first; }

  private:
    LOGICAL NextRecord();
    Tournament* tournament;
    TEAMROSTER record{};
    short first;
    short current = NoRecord;
    long count = 0;
    long steps = 0;
};
