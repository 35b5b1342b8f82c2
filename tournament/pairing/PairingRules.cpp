// The engine's set-up: the section's rules, the weights of a starting pairing, the
// pairing list built from the players and the sort orders over it.
#include "pairing/PairingEngine.h"

#include "base/Sorting.h"

#include <algorithm>

// Sets up what the pairing steps work on: the rules read from the section and switches, the
// penalty weights scaled to the largest group, and a list of pointers into a block of work
// records, one for each player to pair. SetPairingRules clears the rules before filling them and
// SetWeights reads one of their flags, so the rules come first. EnterPlayers builds the block and
// the list, sorting moves only the pointers, and NumberList then writes each position back into
// its entry.
const FAILUREINFO Failures[FailureCount] = {
    {"Ineligible", FailIneligible},
    {"Duplicate", FailDuplicate},
    {"Teammate", FailTeammate},
    {"Drop/Raise Unrated", FailUnratedMove},
    {"Clubmate", FailClubmate},
    {"Interchange", FailInterchange},
    {"Wrong Equal", FailWrongEqual},
    {"Wrong Alternate", FailWrongAlternate},
    {"Three in a Row", FailThreeInRow},
    {"Over High Limit", FailOverHigh},
    {"Over Low Limit", FailOverLow},
    {"Other Pairing Forced", FailOtherForced},
    {"Drop/Raise Restricted", FailRestrictedMove},
    {"Same State", FailSameState},
};

long PairingEffort = 1;

// The section and the players are not copied and must outlive the engine. The options are copied,
// but their colorSwitch still points at the caller's value.
PairingEngine::PairingEngine(const SECTION& s, const PAIRINGPLAYER* p, long count, const PAIRINGOPTIONS& o,
                             PairingLogSink* l)
    : section(s), players(p), playerCount(count), options(o), log(l) {
    // Without a tournament's switch the alternation is kept in the engine and ends with it.
    colorSwitch = options.colorSwitch ? options.colorSwitch : &localColorSwitch;
    short highest = 0;
    for (long i = 0; i < count; i++)
        highest = std::max(highest, players[i].record);
    // Maps a record number to its place in players, -1 for none: records 3 and 7 need 8 slots. If
    // a record occurs twice, the later player is the one found.
    byRecord.assign(static_cast<size_t>(highest) + 1, -1);
    for (long i = 0; i < count; i++)
        if (players[i].record >= 0) byRecord[players[i].record] = static_cast<short>(i);
    roundsDone = options.round - 1;
}

// Negative, out-of-range and unlisted records all give null, so the result must be tested.
const PAIRINGPLAYER* PairingEngine::Player(short record) const {
    if (record < 0 || static_cast<size_t>(record) >= byRecord.size() || byRecord[record] < 0) return nullptr;
    return &players[byRecord[record]];
}

void PairingEngine::SetPairingRules() {
    rules = PAIRINGRULES{};
    rules.unratedMayDrop = Switch(SettingUnratedNoDrop) ? 0 : 1;
    rules.finalRound = section.finalRound;
    rules.equalizeLimit = section.equalizeLimit;
    rules.alternateLimit = section.alternateLimit;
    // -999 gives 1, no teammate rule; 4 gives -1, avoided; other values give 0, not paired.
    rules.teammateRule = section.teammatePrefs == -999 ? 1 : section.teammatePrefs == 4 ? -1 : 0;
    rules.style = static_cast<uint16_t>(section.pairingStyle);
    rules.avoidClubmates = section.avoidClubMates;
    rules.avoidState = section.PairingAvoidState();
    rules.forceClubs = section.PairingForceClubs();
    rules.middleDrop = Switch(SettingMiddleDrop);
    rules.scoreWeightedColors = (section.pairingFlags & 0x04) != 0;
    rules.addedScoreAcceleration = section.PairingAddedScoreAccelerated();
    rules.inputBreak = section.PairingInputBreakAccelerated();
    // Counts the rounds before this one: round 4 with a factor of 2 gives 6. A factor below 1
    // counts as 1.
    rules.colorRounds = (options.round - 1) * std::max(1L, options.colorRoundsFactor);
}

void PairingEngine::SetWeights(long largestGroup) {
    // The lower bound prevents a division by zero; the upper one keeps equalizeWeight from falling
    // below 4 / 20 = 0.2.
    double g = static_cast<double>(std::clamp(largestGroup, 1L, 20L));
    weights.repeatWeight = 16384;
    weights.teammateWeight = 8192;
    weights.equalizeWeight = 4 / g;
    weights.alternateWeight = weights.equalizeWeight / 16;
    // The first condition that holds wins. For g = 4 the alternate weight is 1/16 and the choices
    // are 64, 8, 1/8 and 1/64, so only the last makes an interchange cheaper than a wrong
    // alternation.
    if (rules.strictInterchanges)
        weights.interchangeWeight = 64;
    else if (Switch(SettingAvoidInterchanges))
        weights.interchangeWeight = 8;
    else if (Switch(SettingLimitInterchanges))
        weights.interchangeWeight = 2 * weights.alternateWeight;
    else
        weights.interchangeWeight = weights.alternateWeight / 4;
    double reach = 2 * g;
    // Scaled so that GapMapping at the full reach costs half the smaller weight. For g = 4 with no
    // interchange switch, reach is 8 and the weight is (1/64 / 2) / 64 = 1/8192; a gap of 8 then
    // costs 64/8192 = 1/128.
    weights.distanceWeight =
        (std::min(weights.interchangeWeight, weights.alternateWeight) / 2) / (reach * reach);
}

// Discards the previous list and its work records, so older pointers into the block become
// invalid. Records 2 and 5 give the seed 1001 + 602 + 1505 = 3108, whatever their order.
long PairingEngine::EnterPlayers() {
    block.clear();
    long seed = 1001;
    for (long i = 0; i < playerCount; i++) {
        const PAIRINGPLAYER& pl = players[i];
        if (!pl.toPair) continue;
        seed += 301L * pl.record;
        PAIRWORK w{};
        w.playerRecord = pl.record;
        w.pairingNumber = pl.pairingNumber;
        w.realScore = w.pairScore = w.orderScore = pl.points;
        w.colorNeed = pl.colorNeed;
        w.rawColorNeed = pl.rawColorNeed;
        w.colorStreak = pl.colorStreak;
        w.colorBalance = pl.colorBalance;
        w.rating = pl.rating;
        w.mainRatingCode = pl.mainRatingCode;
        w.localRatingCode = pl.localRatingCode;
        w.forcedOpponent = pl.forcedOpponent;
        w.forcedBoard = pl.forcedBoard;
        w.restricted = (pl.pairingFlags & 0x02) ? 1 : 0;
        w.opponent = NoOpponent;
        w.naturalOpponent = w.bestOpponent = NoOpponent;
        w.wrapFirst = w.wrapLast = -1;
        block.push_back(w);
    }
    n = static_cast<long>(block.size());
    // Pointers are taken only now because push_back may move the records while the block grows.
    list.resize(static_cast<size_t>(n));
    for (long i = 0; i < n; i++) {
        list[i] = &block[i];
        // The slot keeps the entry order as the final tie-break, whereas index is rewritten by
        // NumberList.
        block[i].slot = static_cast<int16_t>(i);
        block[i].index = static_cast<int16_t>(i);
    }
    quickie.assign(static_cast<size_t>(n) * QuickieWidth, QUICKIEENTRY{-1, 0, 0, 0, 0});
    moveExponent.assign(static_cast<size_t>(n) + 1, 0);
    rouletteScratch.assign(static_cast<size_t>(n) + 1, 0);
    reachScratch.assign(static_cast<size_t>(n) + 1, 0);
    return seed;
}

// After a sort, index still holds the old positions until NumberList is called.
void PairingEngine::SortList(int (*compare)(void*, void*, void*)) {
    if (n > 1) SortArray(list.data(), n, sizeof(PAIRWORK*), compare, this);
}

void PairingEngine::NumberList(PAIRWORK** l, long count) {
    for (long i = 0; i < count; i++)
        l[i]->index = static_cast<int16_t>(i);
}

// --- sort orders -------------------------------------------------------------------

static PAIRWORK* Entry(void* p) {
    return *static_cast<PAIRWORK**>(p);
}

// The rating rules of the engine given as a sorter's data.
static const RATINGRULES& RulesOf(void* engine) {
    return static_cast<const PairingEngine*>(engine)->options.ratingRules;
}

// Puts the larger value first: 6 against 4 gives -1.
static int Higher(long x, long y) {
    return x > y ? -1 : x < y ? 1 : 0;
}

static int BySlot(const PAIRWORK* a, const PAIRWORK* b) {
    return a->slot < b->slot ? -1 : a->slot > b->slot ? 1 : 0;
}

// The two stored ratings of a work record.
static RATINGPAIR WorkRatings(const PAIRWORK* w) {
    // The casts undo the unsigned storage, so a negative rating value comes back negative.
    return RATINGPAIR{static_cast<int16_t>(w->mainRatingCode), static_cast<int16_t>(w->localRatingCode)};
}

// The rating order alone: the section's rating order over the two players' stored
// ratings. With the random priority its answers are drawn, so the lists it orders are
// sorted only by the heap sort.
static int BaseSorter(const RATINGRULES& rules, const PAIRWORK* a, const PAIRWORK* b) {
    return rules.order(WorkRatings(a), WorkRatings(b));
}

static int PlaceOrder(const RATINGRULES& rules, const PAIRWORK* a, const PAIRWORK* b) {
    if (int c = Higher(a->pairScore, b->pairScore)) return c;
    if (int c = Higher(a->orderScore, b->orderScore)) return c;
    return BaseSorter(rules, a, b);
}

static int PreAccelerator(const RATINGRULES& rules, const PAIRWORK* a, const PAIRWORK* b) {
    if (int c = BaseSorter(rules, a, b)) return c;
    // Equal ratings are separated by the random key, smaller first, and by slot only when the keys
    // are equal too.
    if (a->randomKey != b->randomKey) return a->randomKey < b->randomKey ? -1 : 1;
    return BySlot(a, b);
}

int PlaceSorter(void* a, void* b, void* data) {
    if (int c = PlaceOrder(RulesOf(data), Entry(a), Entry(b))) return c;
    return BySlot(Entry(a), Entry(b));
}

int PreAcceleratorSorter(void* a, void* b, void* data) {
    return PreAccelerator(RulesOf(data), Entry(a), Entry(b));
}

// Compares scores and ratings as PlaceSorter does, but ties go to the random key before the slot.
int LocatorsSorter(void* a, void* b, void* data) {
    PAIRWORK* x = Entry(a);
    PAIRWORK* y = Entry(b);
    if (int c = Higher(x->pairScore, y->pairScore)) return c;
    if (int c = Higher(x->orderScore, y->orderScore)) return c;
    return PreAccelerator(RulesOf(data), x, y);
}

int SecondPassSorter(void* a, void* b, void* data) {
    PAIRWORK* x = Entry(a);
    PAIRWORK* y = Entry(b);
    LOGICAL fx = x->forcedOpponent >= 0;
    LOGICAL fy = y->forcedOpponent >= 0;
    // Entries with a forced opponent come to the front whatever their score; each of the two parts
    // is then in LocatorsSorter's order.
    if (fx != fy) return fx ? -1 : 1;
    return LocatorsSorter(a, b, data);
}

// Ratings and random keys are ignored, so entries with equal scores return to their entry order.
int PackSorter(void* a, void* b, void*) {
    if (int c = Higher(Entry(a)->pairScore, Entry(b)->pairScore)) return c;
    if (int c = Higher(Entry(a)->orderScore, Entry(b)->orderScore)) return c;
    return BySlot(Entry(a), Entry(b));
}

// Compares plain long values, largest first, not list entries, so it must not be passed to
// SortList.
int BoardNumberSorter(void* a, void* b, void*) {
    return Higher(*static_cast<long*>(a), *static_cast<long*>(b));
}

// Place groups are runs the place order (scores, then rating) cannot tell apart: no
// position fallback, and never across score groups. Used by the starting-pairing builders.
int PlaceCompare(const RATINGRULES& rules, const PAIRWORK* a, const PAIRWORK* b) {
    return PlaceOrder(rules, a, b);
}
