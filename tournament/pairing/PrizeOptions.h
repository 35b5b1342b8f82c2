// The options of the prize and upset reports, and the values and checks of their two
// dialogs ("PrizeDialog" and "UpsetDialog"). The dialogs edit a copy of the options last
// accepted, filled when they open; only acceptance gives it back, so a cancelled dialog
// changes nothing.
#pragma once

#include "pairing/DialogValues.h"
#include "model/TourneyRecords.h"

#include <cstdint>
#include <string>

// Codes of a count of places.
inline constexpr int64_t CountAll = 32000;
inline constexpr int64_t CountNone = 32001;
inline constexpr int64_t CountTies = 32002;
inline constexpr const char* CountAllText = "All";
inline constexpr const char* CountNoneText = "None";
inline constexpr const char* CountTiesText = "Ties";

// What the prize and upset reports print; what each option means is the reports' business.
struct PRIZEOPTIONS {
    int64_t overallPrizes = CountAll;
    int64_t overallTies = CountNone;
    int64_t classPrizes = CountNone;
    int64_t classTies = CountNone;
    int64_t ratingPrizes = CountNone;
    int64_t ratingTies = CountNone;
    int32_t useTieBreaks = 0;
    int32_t teamPrizes = 0;
    int32_t boardPrizes = 0;
    int64_t groupWidth = 0;
    int64_t lowestGroup = 0;  // CountNone: none
    int64_t highestGroup = 0; // CountNone: none
    int32_t allRatingsGroup = 0;
    int32_t openEndedGroups = 0;
    int64_t upsetPrizes = 0;
    int32_t upsetOption = 0;
    int32_t upsetBoards = 0;
    int64_t ratingGroupReport = 0; // no dialog edits it
};

// ---------------------------------------------------------------- the prize dialog

inline constexpr const char* PrizeDialogLayout = "PrizeDialog";
inline constexpr long PrizeDialogItems = 27;
inline constexpr long PrizeDialogHelp = 1450;
inline constexpr const char* PrizeDialogAnchor = "dialogboxprizestoprint";

enum PrizeDialogItem : long {
    PrizeSectionItem = 3,
    OverallPrizesItem = 5,
    OverallTiesItem = 7,
    ClassPrizesItem = 9,
    ClassTiesItem = 11,
    RatingPrizesItem = 13,
    RatingTiesItem = 15,
    UseTieBreaksItem = 16,
    TeamPrizesItem = 17,
    BoardPrizesItem = 18,
    RatingGroupBoxItem = 19,
    GroupWidthItem = 21,
    LowestGroupItem = 23,
    HighestGroupItem = 25,
    AllRatingsItem = 26,
    OpenEndedItem = 27,
};

// The combo boxes of counts, in the order they are checked.
inline constexpr long CountItems[6] = {OverallPrizesItem, OverallTiesItem,  ClassPrizesItem,
                                       ClassTiesItem,     RatingPrizesItem, RatingTiesItem};

// The choices of a count's combo box, one per line.
const char* CountChoices(long item);
// The text a count shows: "All", "None", "Ties" or the number.
std::string MapValueIn(int64_t value);
// The count a combo box's text gives: the code of "All", "Ties" or "None" (exactly so),
// else a number of at least 0, which must be given. FALSE after the dialog's message.
LOGICAL MapValueOut(DialogValues& items, long item, int64_t& value);

// The prize dialog's items.
struct PRIZEDIALOGFORM {
    PRIZEOPTIONS options;         // the dialog's copy, boxes 17, 18, 26 and 27 shown from it
    std::string title;            // 3
    std::string counts[6];        // the combo boxes of CountItems
    std::string groupWidth;       // 21
    std::string lowestGroup;      // 23
    std::string highestGroup;     // 25
    LOGICAL useTieBreaks = FALSE; // 16: the section's own flag, whatever was accepted before
    LOGICAL teamSection = FALSE;  // 17 and 18 shown
};

// The items for the section over a copy of the options last accepted.
PRIZEDIALOGFORM PrizeDialogOpen(const SECTION& section, const PRIZEOPTIONS& last);
// The combo boxes, then fields 23 and 25 (needed unless combo 13 is "None"; empty gives
// CountNone), then field 21 (empty gives 0), read into the copy; FALSE at the first refused.
LOGICAL PrizeDialogVerify(DialogValues& items, PRIZEDIALOGFORM& form);
// The check boxes into the copy: the options accepted.
void PrizeDialogAccept(DialogValues& items, PRIZEDIALOGFORM& form);

// ---------------------------------------------------------------- the upset dialog

inline constexpr const char* UpsetDialogLayout = "UpsetDialog";
inline constexpr long UpsetDialogItems = 7;
inline constexpr long UpsetDialogHelp = 1480;
inline constexpr const char* UpsetDialogAnchor = "dialogboxupsetprizes";

enum UpsetDialogItem : long {
    UpsetSectionItem = 3,
    UpsetCountItem = 5, // focused and selected
    UpsetOptionItem = 6,
    UpsetBoardsItem = 7, // shown in team sections only
};

struct UPSETDIALOGFORM {
    PRIZEOPTIONS options; // boxes 6 and 7 shown from it
    std::string title;    // 3
    std::string count;    // 5
    LOGICAL teamSection = FALSE;
};

UPSETDIALOGFORM UpsetDialogOpen(const SECTION& section, const PRIZEOPTIONS& last);
// Field 5: a number of at least 0, empty gives 0.
LOGICAL UpsetDialogVerify(DialogValues& items, UPSETDIALOGFORM& form);
// The check boxes into the copy: the options accepted.
void UpsetDialogAccept(DialogValues& items, UPSETDIALOGFORM& form);
