// Rating a section with the rating formulas: the approximate ratings shown in the player
// lists (pre-event, post-event and performance ratings in the report block), and the
// update of the master player file's ratings from every section of the tournament.
#pragma once

#include "pairing/RatingFormulas.h"

#include <vector>

class Tournament;

// The rating systems of a run.
enum RatingSystem : long { RatingSystemUSCF = 0, RatingSystemFIDE = 1, RatingSystemTwoParameter = 2 };

// The passes of a rating run: 2, the second rating everyone against the results of the
// first and writing the master file's records. Nothing in the program changes it; tests
// set it to 1 to see the first pass alone.
extern long needPasses;

inline constexpr long UnratedDeviation = 300; // the deviation of a player without any rating
inline constexpr long UnratedPriorWithoutGames = 500;

// The question asked before a section is rated (the rate-section dialog; tests of the
// rating runs without a screen answer in its place): asked with the section's title and
// its unrated prior (-9999 when the section has no unrated player and the prior is not
// asked). Answers whether it was accepted; then prior holds the prior accepted, floor the
// rating floor (-9999 none) and system the rating system chosen (USCF unless set).
using RatingSetupProc = LOGICAL (*)(const char* title, double* prior, double* floor, long* system);

// The open master player file as the master update reads and writes it.
class MasterRatingFile {
  public:
    virtual ~MasterRatingFile() = default;
    // The record that matches the player closely; -1 when none does.
    virtual long LookForCloseMatch(const PLAYERBASEINFO& player) = 0;
    virtual LOGICAL GetRecordFromMaster(long index, PLAYERFILEINFO* out) = 0;
    virtual void InsertRecord(long index, const PLAYERFILEINFO& record) = 0;
    // The update opens one undo operation ("Update") on the file before the first
    // section and closes it after the last, or at a Cancel; redraw is FALSE after a Cancel.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate(LOGICAL redraw) = 0;
};

// The work of one rating run: an entry per player record of the tournament, which of
// them are being rated, and the rated games of the player at hand.
struct RATINGWORK {
    std::vector<RATINGINFO> entries;
    std::vector<char> listed;
    RATEDGAMEINFO games;
};

// Refills work.games from the player's rounds: a round counts when it holds a game with
// a result played over the board against a player of this run.
void PullRatedGames(Tournament& t, const INDIVIDUAL& player, RATINGWORK& work);

// Fills the work entries of the listed players (from the master file where it has them)
// and answers the section's unrated prior: -9999 when no listed player is unrated, 500
// when no game joins a rated and an unrated player, else the mean rating of the rated
// players who met unrated ones, plus 400 times the unrated players' wins minus losses
// per game.
long ComputeSectionUnratedAverage(Tournament& t, const SECTION& section, const EXTRACTINFO* list, long n,
                                  MasterRatingFile* master, RATINGWORK& work);

// The rating run over the listed players: the prior, the question, the unrated players
// started from the prior accepted, then the passes; with a master file, its records of
// the players are rewritten in the second pass. FALSE when the question was cancelled.
LOGICAL RateSection(Tournament& t, const SECTION& section, const EXTRACTINFO* list, long n,
                    MasterRatingFile* master, RATINGWORK& work, RatingSetupProc ask);

// The players a section's ratings are computed for: its working set, or for a team
// section its teams' members with their board games.
std::vector<EXTRACTINFO> RatingList(Tournament& t, short sectionID);

// Rates one section and keeps its players' ratings in the report block (notice 534);
// FALSE when the question was cancelled.
LOGICAL ApproximateRatings(Tournament& t, short sectionID, RatingSetupProc ask);
// The approximate-ratings command over the sections selected, in the window's order;
// a cancelled section is skipped.
void ApproximateRatings(Tournament& t, const std::vector<short>& sections, RatingSetupProc ask);

// The update-master-ratings command: every section of the tournament, in list order,
// rated against the master file. FALSE when a question was cancelled (the sections before
// it have written their records).
LOGICAL UpdateMasterRatings(Tournament& t, MasterRatingFile& master, RatingSetupProc ask);
