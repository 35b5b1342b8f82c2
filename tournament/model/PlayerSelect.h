// Pick lists of one section's players for dialogs that choose players: the section's
// player records sorted by name, and the same list whose order becomes the players'
// pairing numbers.
#pragma once

#include "documents/EList.h"

class Tournament;

// The record numbers of every player record of one section, in name order.
class PlayerSelect : public EList {
  public:
    PlayerSelect(short id, Tournament* owner);
    // Refills the list with another section's players.
    void ResetSection(short section);
    void FormIndex() override;

    Tournament* Owner() const { return tournament; }
    short Section() const { return section; }

  private:
    Tournament* tournament;
    short section;
};

// The players of a section in the order the director puts them in.
class SectPlayerSelect : public PlayerSelect {
  public:
    SectPlayerSelect(short id, Tournament* owner) : PlayerSelect(id, owner) {}
    // Pairing numbers 1 to n in list order.
    void ResetPairingNumbers();
};
