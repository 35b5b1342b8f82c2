// The pairing engine: a section's round paired from plain data (the section record, its
// players with their game histories, the round's options), with no window involved.
// Swiss rounds by annealing over the penalty function; round robin, Scheveningen and
// hybrid rounds by formula; colours, boards and the pairing log.
// One thing comes from outside its arguments: its random numbers are drawn from the
// program's one generator (base/Random.h), which it seeds with the round's seed before a
// Swiss round's random keys and a Scheveningen round's schedule, and from the clock for a
// first colour the tournament left unset. A round's pairing therefore depends only on its
// arguments (but for that first colour), and one round is paired at a time.
#pragma once

#include "pairing/MoveTable.h"
#include "pairing/PairWork.h"
#include "model/RatingOrder.h"
#include "model/TourneyRecords.h"

#include <string>
#include <vector>

class Tournament;

// One game of a player's round slot, as the game record holds it. player1 -1: empty.
struct PAIRINGGAME {
    int16_t player1 = NoRecord;
    int16_t round1 = 0;
    int16_t player2 = NoRecord; // -1: a bye record
    int16_t round2 = 0;
    int16_t result = ResultNone; // player 1's side
    uint8_t white = 1;           // 1 player 1 had white
};

// A player of the section as the engine sees it: identity, score, colour history and
// games. Players not to be paired still serve the histories (re-entries, earlier games).
struct PAIRINGPLAYER {
    int16_t record = NoRecord;
    int16_t reentryFor = NoRecord; // the player's earlier entry, -1 none
    int16_t pairingNumber = 0;
    int16_t points = 0;       // half points
    int16_t rating = Unrated; // the pairing rating (the section's rating priority)
    // The main and local ratings as stored, which the section's rating sorter compares.
    uint16_t mainRatingCode = static_cast<uint16_t>(Unrated),
             localRatingCode = static_cast<uint16_t>(Unrated);

    // A player known by one rating: it is his main rating and his pairing rating.
    void SetRating(int16_t value) {
        rating = value;
        mainRatingCode = static_cast<uint16_t>(value);
    }
    int32_t colorNeed = 0, rawColorNeed = 0;
    int16_t colorStreak = 0;
    double colorBalance = 0;
    uint8_t pairingFlags = 0; // bit 0 avoids computers, bit 1 not to be dropped or raised
    LOGICAL computer = FALSE;
    char name[30] = {};
    char team[7] = {};
    char club[6] = {};
    char state[4] = {};
    int16_t forcedOpponent = NoRecord; // record of the partner of an unfinished game
    int16_t forcedBoard = -1;
    int16_t assignToBoard = 0;
    // A board the player keeps without being paired: his fixed board when he is active
    // but sits the round out, or the board of his finished game of the round.
    int16_t heldBoard = 0;
    LOGICAL toPair = TRUE;
    LOGICAL inSection = TRUE; // FALSE for an earlier entry held only for its games
    PAIRINGGAME games[MaxRounds];
};

// Receives the text of the pairing log; the log window attaches one.
class PairingLogSink {
  public:
    virtual ~PairingLogSink() = default;
    virtual void Write(const char* text) = 0;
};

// A sink that keeps the text, for tests and the benchmark.
class StringLogSink : public PairingLogSink {
  public:
    void Write(const char* text) override { text_ += text; }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// The options of one round: those of the round dialog and the switch settings read.
struct PAIRINGOPTIONS {
    long round = 1;
    long effort = 1;            // annealing passes, 1 to 1000 (the preference "EFFORT")
    long dropLimit = 9999;      // half points, 9999 none
    long teamLimit = 9999;      // half points, 9999 none
    LOGICAL switches[SwitchSettingCount] = {}; // the application's switch settings
    long colorRoundsFactor = 1; // maximum game points of a match in a team section on game points
    LOGICAL teamOnGamePoints = FALSE;
    long* colorSwitch = nullptr;                // the tournament's alternating selector, 0 unset
    long topGroup = -1;                         // the top group's size last answered; -1 none
    long (*askBreak)(long suggested) = nullptr; // the top-group question; -1 cancels
    // Asked after a Swiss search when boards are reserved: FALSE gives up the boards of
    // forced pairs. None keeps them.
    LOGICAL (*askKeepForcedBoards)() = nullptr;
    // Asked for each unfinished game of an earlier Swiss round: results receives the points
    // assumed for white and black in half points. FALSE cancels; none assumes nothing.
    LOGICAL (*askAdjourned)(Tournament& t, const GAME* game, long* results) = nullptr;
    long seed = 0; // 0: 1001 + 301 x the sum of the record numbers
    // The section's rating rules (RatingRulesOf): the rating order of the place order.
    RATINGRULES ratingRules;
};

// One posted line: a player with his opponent (record, -1 the bye), colour and board.
struct PAIRINGOUTPUT {
    int16_t player;
    int16_t opponent;
    int32_t color; // 1 white
    int16_t board; // -1 for a bye
};

// What a round's pairing produced, or why it produced nothing.
struct PAIRINGRESULT {
    LOGICAL ok = FALSE;
    std::string message;                  // the refusal, or the gap warning when ok
    std::vector<PAIRINGOUTPUT> pairs;     // one line per game (first player) and per bye
    std::vector<int16_t> numberedRecords; // pairing numbers given by a schedule...
    std::vector<int16_t> numbers;         // ...and the numbers themselves
    long tableSize = 0;                   // table size to store, 0 unchanged
    double totalPenalty = 0;
    double naturalPenalty = 0;
    long largestGap = 0; // half points
    long gapBoard = 0;
    long activeStyle = 0;
};

inline constexpr const char* NoPlayersText = "There are no players to pair";

// Re-entry chains come from the file; a damaged one could loop, so walks are bounded.
inline constexpr int ReentryChainLimit = 64;

// Pairs one round of a section. The players' scores and colour values are those before
// the round; the section supplies style, limits, boards and the schedule size.
PAIRINGRESULT PairSectionRound(const SECTION& section, const PAIRINGPLAYER* players, long count,
                               const PAIRINGOPTIONS& options, PairingLogSink* log);

// The engine over one section and round. Its members are the steps of the pairing,
// public so that tests can drive each one over pairing lists they build.
class PairingEngine {
  public:
    PairingEngine(const SECTION& section, const PAIRINGPLAYER* players, long count,
                  const PAIRINGOPTIONS& options, PairingLogSink* log);

    // Rules and weights.
    void SetPairingRules();
    void SetWeights(long largestGroup);
    // Builds the list from the players to pair (entry order); returns the seed.
    long EnterPlayers();
    void SortList(int (*compare)(void*, void*, void*));
    void NumberList(PAIRWORK** list, long n);
    // A Swiss round up to its starting pairing: seed, random keys, accelerations, the
    // sorted and numbered list, the log header and the natural (or adjacent) pairing.
    LOGICAL PrepareSwiss(long seed);
    // "Section %s, Round %d" with the section's title and the round.
    std::string RoundTitle() const;

    // Penalties.
    // One person's two entries (the same record, or linked by re-entry) may never meet:
    // the one test of a pair that is not allowed.
    LOGICAL SamePerson(short a, short b) const;
    double PairingPenaltyFunction(short a, short b, uint32_t& bits) const;
    long TimesPlayed(short a, short b) const;
    LOGICAL CanPlay(short a, short b, long limit) const;
    double ByePenaltyFunction(const PAIRWORK* p) const;
    double TestPenaltyFunction(PAIRWORK* a, PAIRWORK* b, PAIRWORK** list, long n);
    short NaturalRatingsGap(const PAIRWORK* a, const PAIRWORK* b, PAIRWORK** list) const;
    short BasicRatingsGap(const PAIRWORK* q, const PAIRWORK* p, const PAIRWORK* reference,
                          PAIRWORK** list) const;
    void FigureRatingGap(long first, long last, const PAIRWORK* p, const PAIRWORK* reference, PAIRWORK** list,
                         short& gap) const;
    double RecomputeValues(PAIRWORK** list, long n);
    double GapMapping(double gap) const { return gap * gap * weights.distanceWeight; }
    LOGICAL CheckQuickieList(long a, long b, double& penalty, long& gap, long& baseFlag);
    void AddToQuickieList(long a, long b, double penalty, long gap, long baseFlag);
    void EraseQuickieList(long n);

    // Starting pairings and accelerations.
    long HandleAccelerators(PAIRWORK** list, long n, long round);
    void NaturalPairings(PAIRWORK** list, long n);
    void AdjacentPairings(PAIRWORK** list, long n);
    void PostFirstPassPairings(PAIRWORK** list, long n);

    // The search.
    void PairByAnnealing(PAIRWORK** list, long n);
    long TryNewPairing(PAIRWORK** list, long n, ANNEAL* state, long polishScore);
    void PostBestPairing(PAIRWORK** list, long n);
    void ReturnToBestPairing(PAIRWORK** list, long n);

    // Colours.
    void SetColors(PAIRWORK** list, long n);
    void AssignColor(PAIRWORK* a, PAIRWORK* b);
    long ColorSelector();
    void SetColorSwitcher(long s);

    // Schedules; each answers FALSE with message set when the table cannot be used.
    LOGICAL PairByRoundRobin(PAIRWORK** list, long n, long N, long round);
    LOGICAL PairScheveningenSetup(long& T);
    LOGICAL PairScheveningen(PAIRWORK** list, long n, long T, long round);
    void PairRRSwissSetup(PAIRWORK** list, long n);
    LOGICAL PairRRSwiss(PAIRWORK** list, long n, long N, long round);

    // The log.
    void ReportHeader(const char* title);
    void ReportProgress(PAIRWORK** list, long n, const char* label);
    void LogText(const char* text);
    std::string PairingReportModifiers(const PAIRINGPLAYER* player, const PAIRWORK* p) const;

    // Posting: boards, the output lines and the gap warning. FALSE (message set) when
    // the list is not a perfect pairing or holds a player with his own re-entry.
    LOGICAL PostPairings(std::vector<long>& forcedBoards, long round, PAIRINGRESULT& out);

    const PAIRINGPLAYER* Player(short record) const;
    LOGICAL Switch(int entry) const { return options.switches[entry]; }

    const SECTION& section;
    const PAIRINGPLAYER* players;
    long playerCount;
    PAIRINGOPTIONS options;
    PairingLogSink* log;

    PAIRINGRULES rules{};
    PAIRINGWEIGHTS weights;
    std::vector<PAIRWORK> block;
    std::vector<PAIRWORK*> list;
    long n = 0;
    short lowestScore = 0, highestScore = 0;
    long roundsDone = 0;
    double annealRatio = 1;
    long majorProblems = 0, minorProblems = 0;
    long belowTeammates = 0;
    long localColorSwitch = 0;
    long* colorSwitch;
    std::string message;                     // why a schedule refused the round
    double naturalTotal = 0, finalTotal = 0; // of the last search
    // Pairing numbers given by a schedule, for the caller to store.
    std::vector<int16_t> numberedRecords, numbers;
    // The pair-cost cache, n rows of QuickieWidth entries.
    std::vector<QUICKIEENTRY> quickie;
    // Scratch of the moves, sized once per list so that a move allocates nothing.
    std::vector<double> moveExponent, rouletteScratch;
    std::vector<int32_t> reachScratch;
    // The list as the moves read it; built by the search (or the first move), its pairs
    // refreshed by every move and by RecomputeValues.
    MoveTable moves;
    std::vector<short> byRecord;
};

// The sort orders of pairing-list entries (comparators over two PAIRWORK pointers;
// data is the engine). Complete ties fall back to the block position.
int PlaceSorter(void* a, void* b, void* data);
int PreAcceleratorSorter(void* a, void* b, void* data);
int LocatorsSorter(void* a, void* b, void* data);
int SecondPassSorter(void* a, void* b, void* data);
int PackSorter(void* a, void* b, void* data);
int BoardNumberSorter(void* a, void* b, void* data);

// The alternating selector over a tournament's switch (0 unset: the first value is
// drawn from a clock seed): 1 or -1, the opposite of the last.
long AlternatingColor(long* colorSwitch);
// Colour conflict of a pair: 0, -1 both expect, -2 both need, -3 both after two in a row.
long ColorSituation(PAIRWORK* a, PAIRWORK* b, LOGICAL store);
// Squared distance of a pair (or of a bye, one side null) from the natural pairing.
long PairingDistance(const PAIRWORK* a, const PAIRWORK* b);
// The higher player's part of a drop: how far his place lies from the group's drop
// position, plus x, the lower player's part. An unrated player below it counts from
// `unratedFrom` (his own place for the search's distance, the drop position for a pair's
// cost).
long DropDistance(const PAIRWORK* high, long x, long unratedFrom);
// How a player's allocated colour meets his need (the colorStatus values).
void ClassifyColorStatus(PAIRWORK* p);
// Zero when the place order, in the rules' rating order, cannot tell two entries apart.
int PlaceCompare(const RATINGRULES& rules, const PAIRWORK* a, const PAIRWORK* b);

// The effort the preferences keep ("EFFORT").
extern long PairingEffort;
