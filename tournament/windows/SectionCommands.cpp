// The update-scores command.
#include "SectionCommands.h"

#include "Memory.h"
#include "Standings.h"
#include "Tournament.h"

void UpdateScores(Tournament& t) {
    // An operation without a name stops the recording.
    t.PrepareUndo("");
    for (long record : t.SelectedSectionRecords()) {
        SECTION s;
        if (!t.GetSection(record, &s)) continue;
        {
            TempLevel level;
            UpdateStandings(t, s.id);
        }
        t.Announce(NoticeScores, s.id);
    }
}
