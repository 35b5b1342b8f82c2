// The dialogs over team records: one team added or edited, a class and tags set on
// many teams at once, and the pick list through which a player's team code is chosen.
#pragma once

#include "documents/DialogSelectList.h"
#include "documents/EList.h"
#include "documents/SelectionProcess.h"
#include "shell/EDialog.h"
#include "windows/TeamRecords.h"

#include <cstddef>

class EMasterRecords;
class EMasterSelect;

inline constexpr const char* NoAbbreviationText = "Please provide abbreviation";
inline constexpr const char* LongAbbreviationText = "Abbreviation must be <= 6 characters";

// "TeamDialog": every field of one team.
class TeamDialogClass : public EDialog {
  public:
    // existing: the record is a team already in the file (its fields fill the dialog).
    TeamDialogClass(TEAMINFO* record, LOGICAL existing);

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;

  private:
    TEAMINFO* record;
    LOGICAL existing;
};

// "FixTeamDialog": a class and three tags given to every chosen team.
class FixTeamDialogClass : public EDialog {
  public:
    FixTeamDialogClass();

    void Initialize() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;

    // A class given replaces the team's class, each tag given its tag; nothing else
    // changes.
    void FixTeam(TEAMINFO& team) const;

  private:
    char teamClass[sizeof TEAMINFO::teamClass] = {};
    char tags[3] = {};
};

// The teams of a team window in a dialog's list box, by code, each line the code, name
// and city/state; typing finds a code.
class TeamSelectList : public DialogSelectList, public virtual EKeyBufferNavigator {
  public:
    // No window: an empty list.
    explicit TeamSelectList(EMasterSelect* teams);
    ~TeamSelectList() override;

    // The window's teams read again, by code: after teams were added to it.
    void ReadRows();

    LOGICAL GetTextLine(long master, char* text) override;
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    long NavigatorSearch() override;
    // Focuses and chooses the row found for a code.
    void Reposition(const char* text);
    // The code of the chosen row's team, empty when none is chosen (size bytes).
    void SelectedTeam(char* code, size_t size);

  private:
    const TEAMABBREV* Entry(long master);

    EMasterSelect* teams;
    EList rows; // master indices of the window's teams
};

// "TeamPickDialog": the list of teams; a double click chooses.
class TeamPickDialogClass : public EDialog {
  public:
    TeamPickDialogClass(TeamSelectList& list, long& chosen);

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;

  private:
    TeamSelectList& list;
    long& chosen;
};

// The row of the first team whose code does not sort before the text, case ignored, by
// halving over rows of master indices in code order; the last row when every code sorts
// before it, 0 when there are no rows.
long SearchTeamCode(EList& rows, EMasterRecords& teams, const char* text);

// The pick over the teams of a window: TRUE with the picked team's code in code (size
// bytes) after OK or a double click; FALSE after Cancel. A window without teams leaves
// the code alone.
LOGICAL QuickSelectTeam(EMasterSelect* teams, char* code, size_t size);
