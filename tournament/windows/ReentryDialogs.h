// Re-entries: a player who withdraws and enters again, or who also plays in another
// section, gets a second entry linked to the first; and of a player's linked entries the
// director chooses which one stays active.
#pragma once

#include "shell/EDialog.h"
#include "windows/PlayerSelectList.h"
#include "windows/SectionSelectList.h"

class Tournament;

// "ReenterPlayerDialog": 3 the caption, 4 the player's name, 6 its section, 8 the
// section pick list.
class ReentryDialogClass : public EDialog {
  public:
    ReentryDialogClass(Tournament* tournament, SectionSelectList* sections, short player,
                       LOGICAL crossSection);

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;
    void InitializeSectionList();

  private:
    short ChosenSection();

    Tournament* tournament;
    SectionSelectList* sections;
    short player;
    short playerSection = -1;
    LOGICAL crossSection;
};

// "ChooseEntryDialog": 4 the entry's name, 6 the pick list of its section's players.
class ChooseEntryDialogClass : public EDialog {
  public:
    ChooseEntryDialogClass(Tournament* tournament, PlayerSelectList* players, short entry);

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    short Chosen();

    Tournament* tournament;
    PlayerSelectList* players;
    short entry;
};

// Each dialog for one player; TRUE when it was accepted.
LOGICAL ProcessReentry(Tournament& t, short player, SectionSelectList& sections);
LOGICAL ProcessHousePlayer(Tournament& t, short player, SectionSelectList& sections);
LOGICAL ProcessChooseEntry(Tournament& t, short player, PlayerSelectList& players);

// Makes kept the active entry of the chain that given-up belongs to: kept takes over
// given-up's place at the head and every other entry of the chain is set inactive. Each
// changed record is stored once, so the change is undone as one step. The walks are
// bounded, so a damaged chain with a loop ends.
void ChooseEntry(Tournament& t, short givenUp, short kept);
