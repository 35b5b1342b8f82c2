// The list box of one section's players in dialogs that choose a player, in name
// order, each line the player's name and pairing number.
#pragma once

#include "documents/DialogSelectList.h"
#include "model/PlayerSelect.h"

class PlayerSelectList : public DialogSelectList {
  public:
    // options: the list's settings word; one player is chosen unless it says otherwise.
    PlayerSelectList(Tournament* tournament, short section, unsigned short options = 0);
    ~PlayerSelectList() override;

    LOGICAL GetTextLine(long record, char* text) override;
    // Chooses the line of the player record and scrolls it into view; nothing when the
    // player is not listed.
    void SelectPlayer(short record);
    void ResetSection(short section);

  private:
    PlayerSelect players;
};
