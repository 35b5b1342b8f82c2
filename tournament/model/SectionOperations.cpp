// The section operations of the sections window: adding, deleting, merging and dividing
// sections, blocks of board numbers, pairing numbers over the selected sections, and
// the rule by which a player may move into a section.
#include "model/SectionOperations.h"

#include "model/PlayerIdentity.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "base/Services.h"
#include "base/Sorting.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Edits section and player records one section at a time through the tournament's shared working
// set: ExtractSection fills it with a section's players, and the next extraction replaces them. A
// division gives each player a group number, then lets CloneASection append a section for each
// group after the first and moves the players there, while group 0 stays put. The commands on
// selected sections open their own undo operation; merging and dividing do not.
constexpr const char* DeleteRefusedText =
    "Can't delete section until all its players\nhave been deleted or reassigned";
constexpr const char* DividePairedText = "Can't divide section after pairing it";
constexpr const char* LastBoardText = "Last Board Used: %ld";
constexpr const char* BoardsTooHighText = "Board numbers cannot go above 32767";
constexpr const char* HasGamesText =
    "Can't reassign players with games\nDelete games first to correct assignment\nUse Player-Reenter to "
    "make a new entry";
constexpr const char* TeamMismatchText =
    "Assigning individual to a team section\nor team to an individual section\n";

constexpr short TeammatesIgnored = -999;
// firstBoard is stored through a cast to int16_t, and 32767 is the largest number that survives
// it.
constexpr long HighestBoard = 32767;
// A short title reads back as 9 characters at most.
constexpr size_t ShortTitleCharacters = 9;

// One group of a division balanced by rating.
struct DIVIDEGROUP {
    double sum;
    // Kept in the entry because sorting moves entries about, so an index says nothing about the
    // group.
    long group;
    long count;
};

// Groups by member count, then rating sum, both ascending; the group number settles
// equal ones, so that the same players always divide alike.
int DivideMeanSorter(void* a, void* b, void*) {
    const auto* x = static_cast<const DIVIDEGROUP*>(a);
    const auto* y = static_cast<const DIVIDEGROUP*>(b);
    if (x->count != y->count) return x->count < y->count ? -1 : 1;
    if (x->sum != y->sum) return x->sum < y->sum ? -1 : 1;
    return x->group < y->group ? -1 : x->group > y->group ? 1 : 0;
}

// An unrated player counts as 0, taking a place in a group without adding to its sum.
double DivisionRating(const RATINGRULES& rules, const INDIVIDUAL& player) {
    long rating = rules.forLists(&player);
    return rating == Unrated ? 0.0 : static_cast<double>(rating);
}

// The label of group k + 1 in the letter or digit series: A..Z, AA.. or 0..9, 00..
std::string SeriesLabel(long k, LOGICAL letters) {
    // With letters k = 25 gives Z, 26 gives AA and 27 gives AB; the - 1 below lets the leading
    // character start at the first of the series. Two characters reach to k = 701 for letters and
    // k = 109 for digits.
    long base = letters ? 26 : 10;
    char first = letters ? 'A' : '0';
    std::string label(1, static_cast<char>(first + k % base));
    if (k >= base) label.insert(label.begin(), static_cast<char>(first + k / base - 1));
    return label;
}

// The first characters of text, at most n of them.
std::string LeadingCharacters(const std::string& text, size_t n) {
    size_t bytes = 0;
    for (size_t characters = 0; bytes < text.size() && characters < n; ++characters) {
        ++bytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut never falls inside
        // one.
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
    }
    return text.substr(0, bytes);
}

size_t CharacterCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

long Tournament::AppendSection(SECTION* s) {
    long n = NewSectionRecord(s);
    PutSection(n, s);
    sectionListStale = TRUE;
    return n;
}

void Tournament::NumberInOrder(const std::vector<long>& order) {
    long number = 0;
    for (long n : order) {
        INDIVIDUAL player;
        if (!GetIndividual(n, &player)) continue;
        // The number grows only for a record that could be read, so no gaps arise: of records 7,
        // 4, 9 with 4 unreadable, 7 gets 1 and 9 gets 2.
        player.pairingNumber = static_cast<int16_t>(++number);
        PutIndividual(n, &player, PutsPairingNumber);
    }
}

// ---------------------------------------------------------------- delete and merge

void DeleteSections(Tournament& t) {
    UndoOperation operation(t, "Section Delete");
    LOGICAL deleted = FALSE;
    for (long n : t.SelectedSectionRecords()) {
        SECTION s;
        if (!t.GetSection(n, &s)) continue;
        t.ExtractSection(s.id, FALSE, FALSE);
        if (t.WorkingSetCount() > 0) {
            ShowAlert(DeleteRefusedText);
            continue;
        }
        // The record stays in its place with only its id changed, so the record numbers still to
        // come in the loop remain valid.
        s.id = DeletedSection;
        t.PutSection(n, &s);
        deleted = TRUE;
    }
    if (deleted) t.ResetSectionList();
}

void MergeSectionInto(Tournament& t, long target, long source) {
    SECTION to, from;
    if (target == source || !t.GetSection(target, &to) || !t.GetSection(source, &from)) return;
    // An unpaired target takes over the rounds its new players bring: 0 and 3 become 3, while 2
    // and 3 leave the target at 2.
    if (to.roundsPaired == 0 && from.roundsPaired > 0) {
        to.roundsPaired = from.roundsPaired;
        t.PutSection(target, &to);
    }
    for (long n = 0; n < t.PlayerCount(); ++n) {
        INDIVIDUAL player;
        if (!t.GetIndividual(n, &player) || player.section != from.id) continue;
        player.section = to.id;
        player.pairingNumber = 0;
        t.PutIndividual(n, &player, PutsSection);
    }
}

// ---------------------------------------------------------------- division

LOGICAL DivideTeammateCheck(Tournament& t, const long* groups, long player, long group) {
    // groups runs parallel to the working set, with -1 for players not yet placed, so only those
    // already in the group are compared. A player whose record cannot be read passes.
    INDIVIDUAL p;
    if (!t.GetIndividual(t.WorkingSet()[player].player, &p)) return TRUE;
    for (long i = 0; i < t.WorkingSetCount(); ++i) {
        INDIVIDUAL other;
        if (i == player || groups[i] != group || !t.GetIndividual(t.WorkingSet()[i].player, &other)) continue;
        if (SameTeam(&p, &other)) return FALSE;
    }
    return TRUE;
}

LOGICAL DivideSectionInto(Tournament& t, long record, long size, int method, LOGICAL letters) {
    SECTION s;
    if (!t.GetSection(record, &s) || size < 2) return FALSE;
    if (s.roundsPaired > 0) {
        ShowAlert(DividePairedText);
        return FALSE;
    }
    t.ExtractSection(s.id, FALSE, FALSE);
    if (!t.VerifyPlayerList()) return FALSE;
    t.VerifyRatings(s.id);
    const RATINGRULES rules = RatingRulesOf(s);
    t.SortPlayerList(rules);
    long n = t.WorkingSetCount(), m = size;
    // Methods 0 and 1 round down and put leftover players into one group; method 2 rounds up so
    // that no group exceeds size. For 17 players and size 5, method 0 makes 5, 5, 7, method 1
    // makes 7, 5, 5, and method 2 makes four groups, one of 5 and three of 4.
    long groupCount = method == 2 ? (n + m - 1) / m : n / m;
    // The working set can change below (stores notify other windows): keep the order.
    std::vector<EXTRACTINFO> order(t.WorkingSet(), t.WorkingSet() + n);
    std::vector<long> groups(static_cast<size_t>(n), -1);
    if (method == 0) {
        for (long i = 0; i < n; ++i)
            groups[static_cast<size_t>(i)] = std::min(i / m, groupCount - 1);
    } else if (method == 1) {
        long extra = n % m;
        for (long i = 0; i < n; ++i)
            groups[static_cast<size_t>(i)] = i < extra ? 0 : (i - extra) / m;
    } else {
        LOGICAL ignoreTeammates = s.teammatePrefs == TeammatesIgnored;
        std::vector<DIVIDEGROUP> entries;
        for (long g = 0; g < groupCount; ++g) {
            INDIVIDUAL seed;
            t.GetIndividual(order[static_cast<size_t>(g)].player, &seed);
            seed.pairingNumber = 0;
            t.PutIndividual(order[static_cast<size_t>(g)].player, &seed, PutsInformation);
            groups[static_cast<size_t>(g)] = g;
            entries.push_back({DivisionRating(rules, seed), g, 1});
        }
        for (long i = groupCount; i < n; ++i) {
            // Sorting before each placement brings the smallest group with the lowest sum to the
            // front. With size 2 and ratings 2000, 1900, 1800, 1700 in that order, the seeds leave
            // sums 2000 and 1900; 1800 joins the second group, then 1700 the first, and both reach
            // 3700.
            SortArray(entries.data(), static_cast<long>(entries.size()), sizeof(DIVIDEGROUP),
                      DivideMeanSorter, nullptr);
            // Stands when every group with room holds a teammate. The front entry has room,
            // because groupCount was rounded up and not all groups can be full while a player is
            // unplaced.
            DIVIDEGROUP* chosen = &entries.front();
            for (DIVIDEGROUP& entry : entries) {
                // Entries are in order of count, so all behind a full one are full too.
                if (entry.count >= m) break;
                if (ignoreTeammates || DivideTeammateCheck(t, groups.data(), i, entry.group)) {
                    chosen = &entry;
                    break;
                }
            }
            INDIVIDUAL player;
            t.GetIndividual(order[static_cast<size_t>(i)].player, &player);
            chosen->sum += DivisionRating(rules, player);
            ++chosen->count;
            groups[static_cast<size_t>(i)] = chosen->group;
        }
    }
    SECTION copy = s;
    for (long k = 0; k + 1 < groupCount; ++k) {
        // Each group is allotted size / 2 boards after the previous copy's first board: from board
        // 1 with size 8 the new sections start at 5 and 9.
        copy.firstBoard = static_cast<int16_t>(std::min<long>(copy.firstBoard + m / 2, HighestBoard));
        // CloneASection left the last new id in copy, so the original goes back first. The titles
        // in copy are untouched, so labels do not pile up.
        copy.id = s.id;
        CloneASection(t, &copy, k, letters);
        for (long i = 0; i < n; ++i) {
            INDIVIDUAL player;
            if (groups[static_cast<size_t>(i)] != k + 1 ||
                !t.GetIndividual(order[static_cast<size_t>(i)].player, &player))
                continue;
            player.section = copy.id;
            player.pairingNumber = 0;
            t.PutIndividual(order[static_cast<size_t>(i)].player, &player, PutsSection);
        }
    }
    return TRUE;
}

// Relabels a copy of s and appends it as a new record. Only the new id goes back into s, where
// DivideSectionInto reads it to move the players; the answer is the record number, not the id.
long CloneASection(Tournament& t, SECTION* s, long k, LOGICAL letters) {
    SECTION copy = *s;
    copy.listPosition = NewSectionPosition;
    char abbrev[sizeof copy.abbrev];
    std::string base = s->GetAbbrev(abbrev);
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    if (!base.empty()) {
        char last = base.back();
        char firstLabel = letters ? 'A' : '1';
        if (last == '?' || last == firstLabel) {
            // The divided section already bears the first label, so the series starts one further:
            // with letters, OpenA and k = 0 give OpenB, whereas Open or Open? gives OpenA.
            if (last == firstLabel) ++k;
            base.pop_back();
        }
    }
    std::string seriesLabel = SeriesLabel(k, letters);
    // The whole short title must read back: the base gives way to the label.
    base = LeadingCharacters(base, ShortTitleCharacters -
                                       std::min(CharacterCount(seriesLabel), ShortTitleCharacters));
    std::string newTitle = base + seriesLabel;
    copy.SetAbbrev(newTitle.c_str());
    SetTextField(copy.title, sizeof copy.title, newTitle.c_str());
    long n = t.AppendSection(&copy);
    s->id = copy.id;
    return n;
}

// ---------------------------------------------------------------- numbering

long AssignBoardNumbers(Tournament& t, long start, long step) {
    if (step < 1) step = 1;
    long residue = start % step;
    UndoOperation operation(t, "Section Board Numbers");
    for (long n : t.SelectedSectionRecords()) {
        SECTION s;
        if (!t.GetSection(n, &s)) continue;
        t.ExtractSection(s.id, FALSE, FALSE);
        t.VerifyPlayerList();
        long active = 0;
        for (long i = 0; i < t.WorkingSetCount(); ++i) {
            INDIVIDUAL player;
            if (t.GetIndividual(t.WorkingSet()[i].player, &player) && player.IsActive()) ++active;
        }
        // Every block starts on a board with the same remainder as the first. With start 1 and
        // step 10, 15 active players take boards 1 to 8 and leave start at 9; 9 - 9 + 1 = 1 lies
        // below 9, so the next section begins at 11.
        long first = start - start % step + residue;
        if (first < start) first += step;
        if (first > HighestBoard) {
            ShowAlert(BoardsTooHighText);
            break;
        }
        s.firstBoard = static_cast<int16_t>(first);
        t.PutSection(n, &s);
        start = first + (active + 1) / 2;
    }
    char text[64];
    std::snprintf(text, sizeof text, LastBoardText, start - 1);
    ShowAlert(text);
    return start - 1;
}

void AssignPairingNumbers(Tournament& t) {
    UndoOperation operation(t, "Assign Pairing Numbers");
    for (long n : t.SelectedSectionRecords()) {
        SECTION s;
        if (!t.GetSection(n, &s)) continue;
        t.AssignPairingNumbers(s.id);
        t.Announce(NoticePairingNumbers, s.id);
    }
}

LOGICAL PlayerCanReassign(Tournament& t, const INDIVIDUAL* player, short section, LOGICAL& warned) {
    LOGICAL hasGames = FALSE;
    for (long round = 1; round <= MaxRounds && !hasGames; ++round) {
        GAME game;
        // A slot counts as a game only with both player numbers present, so one with a negative
        // number on either side does not hold the player back.
        if (t.GetGame(player->Game(round), &game) && game.player1 >= 0 && game.player2 >= 0) hasGames = TRUE;
    }
    SECTION s;
    LOGICAL mismatch = section != DeletedSection && t.GetSectionByID(section, &s) &&
                       (s.IsTeamSection() ? TRUE : FALSE) != (player->IsTeam() ? TRUE : FALSE);
    if (!hasGames && !mismatch) return TRUE;
    // Games take precedence when both reasons apply. One warned variable passed along for a batch
    // of players gives a single alert.
    if (!warned) ShowAlert(hasGames ? HasGamesText : TeamMismatchText);
    warned = TRUE;
    return FALSE;
}
