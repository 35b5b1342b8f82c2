// The section list box of dialogs.
#include "windows/SectionSelectList.h"

#include "model/Tournament.h"
#include "base/Utf8.h"

// Fills a dialog list with the record numbers that the tournament's SectionList gives, and reads
// each section again whenever a line is drawn, searched for or classified, so rows holds no
// section data of its own. A null tournament leaves the list empty, which keeps the loops of
// FindSection and ClassifySections from ever reaching the null pointer.
SectionSelectList::SectionSelectList(Tournament* t, int multiple)
    : DialogSelectList(multiple ? DragSelects : 0, &rows), tournament(t) {
    if (!tournament) return;
    for (long record : tournament->SectionList())
        rows.Push(record);
    AddStop('N', 10, JustifyLeft);
}

SectionSelectList::~SectionSelectList() {
    DetachView();
}

LOGICAL SectionSelectList::GetTextLine(long record, char* text) {
    SECTION s{};
    char abbrev[sizeof s.abbrev];
    CopyBounded(text, ListLineSize,
                tournament && tournament->GetSection(record, &s) ? s.GetAbbrev(abbrev) : "");
    return TRUE;
}

long SectionSelectList::FindSection(short id) {
    for (long row = 0; row < rows.Count(); ++row) {
        SECTION s;
        if (tournament->GetSection(rows.GetItemInfo(row), &s) && s.id == id) return row;
    }
    // Row 0 is also a real row, so a caller can't tell a miss from a match there; ChooseSection
    // rules out the empty list first.
    return 0;
}

void SectionSelectList::ChooseSection(short id) {
    if (rows.Count() == 0) return;
    long row = FindSection(id);
    BeginSelectionProcess();
    SetFocusItem(row, NoScrolling);
    rows.SetChoice(row);
    EndSelectionProcess();
    PutInView(row);
}

long SectionSelectList::ClassifySections() {
    long individual = 0, team = 0;
    for (long row = 0; row < rows.Count(); ++row) {
        SECTION s;
        if (!tournament->GetSection(rows.GetItemInfo(row), &s)) continue;
        ++(s.IsTeamSection() ? team : individual);
    }
    if (individual > 0 && team == 0) return 0;
    if (team > 0 && individual == 0) return 1;
    return 2;
}
