// The update-scores command.
#include "windows/SectionCommands.h"

#include "base/Memory.h"
#include "pairing/Standings.h"
#include "model/Tournament.h"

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
