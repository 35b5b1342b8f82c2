// The pair command: the next round of every section selected in the sections window,
// each asked for in the round-to-pair dialog and paired as one undoable operation
// ("Pairings"), with the backup written afterwards. Also the top-group dialog that
// accelerated sections with an entered break ask.
#pragma once

#include "shell/EDialog.h"
#include "model/Tournament.h"

inline constexpr const char* PairingsOperation = "Pairings";
inline constexpr const char* SkippingRoundText =
    "You seem to be skipping a round, which isn't permitted\n. If you think all previous rounds have been "
    "paired\nuse Games-List Games, Specific Round to list them. This will allow you to reset the round "
    "counter\n";
inline constexpr const char* AlreadyPairedText =
    "Round is already paired.\nCancel unless unwanted games have been deleted";
// What pairing every remaining round of a schedule paired, named when it is done.
inline constexpr const char* RoundsPairedText = "Rounds %ld to %ld of %s are paired.";
inline constexpr const char* RoundPairedText = "Round %ld of %s is paired.";

// The command Pair (CmdPairARound).
void PairARound(Tournament& t);

// The round-to-pair dialog on a section record: on acceptance the record holds the
// round to pair in roundsPaired, the final-round flag and, when asked, the colour
// choice of round 1. TRUE when accepted.
LOGICAL PrePairDialog(Tournament& t, SECTION* section);

// "RoundToPairDialog".
class RoundToPairDialogClass : public EDialog {
  public:
    explicit RoundToPairDialogClass(SECTION* section);

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    LOGICAL ScheduleStyle() const;
    LOGICAL TeamLimitShown() const;
    LOGICAL ColorChoiceShown() const;

    SECTION* section;
    long round = 0;
    double drop = -1; // points; -1 empty
    double team = -1;
    double effort = 1;
};

// The top-group dialog: the size of the top group of an accelerated round, preset to
// suggested; -1 when cancelled.
long GetAccelerateBreak(long suggested);

// "AccelerateBreakDialog".
class AccelerateBreakDialogClass : public EDialog {
  public:
    explicit AccelerateBreakDialogClass(long suggested);

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    long Size() const { return size; }

  private:
    long suggested;
    long size = -1;
};
