// The section dialog, which adds a section or edits one: titles, import tag, boards,
// section type, team size, ratings, pairing style with its accelerations, teammate, club
// and state preferences, rating priority, colour limits and games per match.
#pragma once

#include "shell/EDialog.h"
#include "model/TourneyRecords.h"

class Tournament;

// The values of the dialog's number fields, as they go into the section.
struct SECTIONOPTIONS {
    long firstBoard;
    long teamMaximum;
    long equalizeLimit;
    long alternateLimit;
    long gamesPerMatch;
    long boardSkips;
};

// The dialog over the caller's section record, which it changes only on OK.
class NewSectionDialogClass : public EDialog {
  public:
    NewSectionDialogClass(SECTION* section, LOGICAL editing);

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    // FALSE when a field is refused (the field has said why).
    LOGICAL ReadValues(SECTIONOPTIONS* options);
    void ResetSectionType();
    void ResetPairingStyle();
    // The teammate radio (0 none, 1, 2) of a stored preference, and back.
    static long TeammatesDecode(long preference);
    static long TeammatesEncode(long choice);

  private:
    void RefuseText(long tag, const char* message);

    SECTION* section;
    LOGICAL editing;
    LOGICAL paired;       // editing a section with paired rounds
    LOGICAL roundsPaired; // the record has paired rounds
    long style = 0;
    long oldStyle = 0;
    long priority = 0;
    long teammates = 0;
    long primary = 0;
    long type = 0;
};

// Adds sections, one per accepted dialog, until the dialog is cancelled; each is one
// "Section Add". The template of the next new section lives for the run.
LOGICAL AddASection(Tournament& t);
// Edits the section of a line of the sections list as one "Section Edit".
void EditSection(Tournament& t, long line);
