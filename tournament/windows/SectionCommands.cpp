// The update-scores command.
#include "SectionCommands.h"

#include "Memory.h"
#include "Standings.h"
#include "Tournament.h"

void UpdateScores(Tournament& t) {
    // Scores brought up to date are no change of the director's to undo.
    UndoOperation quiet(t, QuietSection);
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
