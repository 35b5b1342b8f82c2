// The tournament information dialog (title, dates, the order of the tie-breaks, the
// team tie-break switch) and the board-weight dialog opened from it. Both also keep
// the application's defaults: the tie-break order for new tournaments and the weights.
#pragma once

#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "documents/EList.h"

class Tournament;

// The fifteen tie-break codes in the order shown.
class BreakersList : public EList {
  public:
    // The codes of order up to its first 0, each code 1 to 15 once, then every code
    // not yet listed, ascending.
    BreakersList(const short* order, long n);
    // The first five codes.
    void Inquire(short* codes) const;
};

// The tie-breaks in a list box, by their long names.
class BreakersSelectList : public DialogSelectList {
  public:
    BreakersSelectList(const short* order, long n);
    ~BreakersSelectList() override;
    LOGICAL GetTextLine(long code, char* text) override;
    void Inquire(short* codes) const { breakers.Inquire(codes); }
    BreakersList& Breakers() { return breakers; }

  private:
    BreakersList breakers;
};

// "NewTourneyDialog": 4 title, 6 dates, 8 the tie-break list, 9 and 10 move the chosen
// tie-break up and down, 11 the team tie-break switch, 12 the board weights.
class NewTourneyDialogClass : public EDialog {
  public:
    NewTourneyDialogClass(Tournament* tournament, LOGICAL editing);

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    BreakersList& Breakers() { return breakers.Breakers(); }

  private:
    Tournament* tournament;
    LOGICAL editing;
    BreakersSelectList breakers;
};

// "BoardWeightDialog": the weights of boards 1 to 12 in items 4, 6, ..., 26.
class BoardWeightDialogClass : public EDialog {
  public:
    explicit BoardWeightDialogClass(Tournament* tournament);

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    Tournament* tournament;
    double weights[12] = {};
};

// The edit-information command: TRUE when accepted (the tournament is then modified).
LOGICAL EditInfo(Tournament& t);
// The information of a new tournament, its board weights from the application's; TRUE
// when accepted.
LOGICAL NewTourneyInfo(Tournament& t);
