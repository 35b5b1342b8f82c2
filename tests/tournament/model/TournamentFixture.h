// A tournament that records the change notices it sends, with helpers that build
// sections and players for the model tests.
#pragma once

#include "model/Tournament.h"

#include <string>
#include <vector>

class RecordingTournament : public Tournament {
  public:
    struct Sent {
        long code;
        short value;
        long round;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> notices;

    // Adds a live section with id and list position as handed out; answers its record.
    long AddSection(const char* name, short type = SectionIndividual, int gamesPerMatch = 1, char tag = 0);
    // Adds a player (kind given) to the section with that id, through AddAPlayer.
    long AddPlayer(const char* name, short section, uint8_t kind = KindMale);
    // Every store's bytes, counts included, for comparing states.
    std::string Snapshot() const;
    // The same without the working values that extraction and scoring write quietly
    // (working-set position, score, colour need): undo records nothing of them.
    std::string Records() const;
    // The code of the last undo record of the current operation; 0 when it has none.
    long LastUndoCode();
    long UndoRecordCount();

  protected:
    void SendNotice(long code, void* data) override;
};
