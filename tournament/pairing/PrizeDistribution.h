// Prize distribution: the prizes of a prize list awarded to a section's players in score
// order, tied players pooling what they win together and sharing it equally, except that
// a subgroup of the tie that qualifies for prizes the others cannot win splits off with
// them when that gives its members more. The result is the section's "Prize List".
#pragma once

#include "model/RatingOrder.h"
#include "model/TourneyRecords.h"

#include <string>
#include <vector>

class SPREADREPORT;
class Tournament;

inline constexpr size_t PrizeGroupWidth = 2;
inline constexpr size_t PrizeDescriptionWidth = 28;
inline constexpr const char* PrizeListTitle = "Prize List";

// One prize: a row of the prize list.
struct PRIZEDATA {
    double value = 0;    // a prize of value 0 (or less) is never awarded
    double lower;        // lowest rating that qualifies; missing or -9999 for none
    double upper;        // rating from which a player no longer qualifies; likewise
    double awarded = 0;  // 1 once awarded in the section being distributed
    LOGICAL open = TRUE; // no bound and no unrated mark: unrated players qualify too
    LOGICAL unratedAllowed = FALSE;
    char group[PrizeGroupWidth] = {};             // packed; only players of this prize group qualify
    char special = 0;                             // only players whose user code is this character qualify
    char description[PrizeDescriptionWidth] = {}; // packed; shown in the "For" column

    PRIZEDATA();
};

// Whether the player qualifies for the prize; the rating is the list rating of the
// section's rating rules.
LOGICAL PrizePlayerEligible(const RATINGRULES& rules, const INDIVIDUAL& player, const PRIZEDATA& prize);

// One line of a prize list: a player's share with the score and rating, or the empty
// line that opens each block of winners. The descriptions of the prizes a block won
// stand in its lines' "For" column, one per line from its first player.
struct PRIZELINE {
    long player = -1;     // the player's record; -1 for the empty line
    std::string name;     // "Name": the formatted name, at most 27 characters
    std::string rating;   // "Rate": the list rating, "nnnn" for unrated
    double score = 0;     // "Score", in points
    double amount = 0;    // "Prize"
    std::string prizeFor; // "For"
};

// A section's prize list as its report window shows it.
struct PRIZEREPORT {
    std::string windowTitle; // "Prize List:" and the section's short title
    std::vector<PRIZELINE> lines;
};

// The report columns: header, width in characters and the character it is measured in.
struct PRIZECOLUMN {
    const char* header;
    long width;
    char widthCharacter;
};
inline constexpr PRIZECOLUMN PrizeReportColumns[] = {
    {"Name", 27, 'o'}, {"Rate", 4, 'N'}, {"Score", 5, 'O'}, {"Prize", 9, '0'}, {"For", 10, 'o'}};
inline constexpr long PrizeColumnCount = 5;
inline constexpr const char* PrizeScoreFormat = "%.1lf";
inline constexpr const char* PrizeAmountFormat = "%.2lf";

// Distributes the prizes (every one available again) among the players of the section
// with that id; the awarded marks are left as this section's distribution set them.
PRIZEREPORT PrizesDistribute(Tournament& t, std::vector<PRIZEDATA>& prizes, short sectionID);

// Writes the report into the table of its report window, which starts with a row per
// prize of the list (prizeCount): the column headers, a row per line, the visible area
// of the lines and one more, and the number formats of "Score" and "Prize".
void WritePrizeTable(const PRIZEREPORT& report, long prizeCount, SPREADREPORT& table);
