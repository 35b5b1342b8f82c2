// The team members dialog: a team's members in board order, moved, removed, withdrawn,
// brought back and sorted by rating, with the team rating they give.
#pragma once

#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "model/RatingOrder.h"
#include "model/TourneyRecords.h"

#include <vector>

class Tournament;

// The members of one team in a list box: the row number, the name with its rating, and
// "In" or "Out".
class TeamMembersSelectList : public DialogSelectList {
  public:
    // No team: an empty list.
    TeamMembersSelectList(Tournament* tournament, INDIVIDUAL* team);
    ~TeamMembersSelectList() override;

    LOGICAL GetText(long row, char* text, LOGICAL& selected) override;
    // The list again from the roster; the team's section becomes the one chosen in the
    // sections window.
    void Refresh();
    // The first n members who are not withdrawn chosen.
    void SelectTopBoards(long n);
    // The members in rating order; answers the team rating of that order.
    long Sort();
    // The list as board-order entries (record number, row).
    std::vector<BOARDORDER> PullList() const;
    // -9999 below two members, else the team rating of the list's order.
    long RatingForDisplay();
    // FALSE when a chosen member has games and so may not leave the team.
    LOGICAL CheckSelections();
    // The chosen rows leave the list (their records stay).
    void RemoveSelections();
    EList& Members() { return members; }

  private:
    // The rating rules of the team's section, by which members are sorted and rated.
    RATINGRULES TeamRules() const;

    Tournament* tournament;
    INDIVIDUAL* team;
    EList members; // member record numbers in board order
    long boards = 0;
};

// "TeamSetDialog": 4 the members, 5 and 6 move the chosen ones, 7 removes them, 8 and 9
// mark them active or withdrawn, 10 adds members, 11 sorts by rating, 12 the average.
class TeamMembersDialogClass : public EDialog {
  public:
    TeamMembersDialogClass(Tournament* tournament, INDIVIDUAL* team);

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    void AfterChange();
    void SetStatus(short status);
    void AddMembers();
    LOGICAL EditMember();

    Tournament* tournament;
    INDIVIDUAL* team;
    TeamMembersSelectList list;
};

// Runs the dialog on the team record; TRUE when accepted, the roster then written. The
// caller's record receives the team link of a first roster; the caller stores it. Cancel
// takes back what the dialog changed, the members it added among them.
LOGICAL EditTeamMembers(Tournament& t, INDIVIDUAL* team);
