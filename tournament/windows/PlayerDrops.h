// What every window that takes dropped players shares for the run of the program: the
// answers of the questions a drop asks once, and the dialog that asks whether players
// dropped from a master file have paid.
#pragma once

#include "shell/EDialog.h"
#include "model/TourneyRecords.h"

class EDocument;

// Drag kinds: a master-file record, a tournament player or team, and a member of a team
// that travels ahead of its team record.
inline constexpr long DropMasterRecord = 513;
inline constexpr long DropPlayer = 514;
inline constexpr long DropTeamMember = 519;
// The handshake by which a target asks a source window about its tournament.
inline constexpr long HandshakeTournament = 516;

// The type of a pair of players playing as one entry.
inline constexpr uint8_t PairKind = 5;

// A refused section change was reported during the drop under way.
extern LOGICAL warnedOnSwitch;

// "Entry Fees": item 4 not paid, 5 paid, 6 don't ask again.
class DragPaidDialogClass : public EDialog {
  public:
    DragPaidDialogClass();
    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    long choice = 0;
};

// The drop under way goes into a pairs section (individuals then travel two by two),
// and it stays within one tournament.
extern LOGICAL dropPairs;
extern LOGICAL dropWithinTournament;

// The document whose list or grid the view belongs to; none when no open window has it.
EDocument* DocumentOfView(void* view);
// A player record handed over by a drag, read only when its text fields end within
// their widths.
LOGICAL ReadDroppedBase(const void* payload, PLAYERBASEINFO* out);

// Asks, unless asked not to, whether dropped master-file players have paid; TRUE when
// they are to be marked as not paid.
LOGICAL DragShowNotPaid();
