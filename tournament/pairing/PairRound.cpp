// The engine's entry point: one round of one section, from the players and options to
// the posted lines with colours and boards, or a message saying why nothing was posted.
#include "pairing/PairingEngine.h"

#include "base/Random.h"
#include "base/Services.h"
#include "base/Sorting.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Pairs one round by a table or by a search and turns the result into output lines.
// PairSectionRound checks the round, enters the players and branches on the section's style; the
// table styles pair directly, while PairSwiss prepares the list, anneals it and gathers the
// reserved boards. Both ways end in PostPairings, which rejects a damaged list before it writes a
// line. The engine's list, message and active style are shared between these steps, and the active
// style must be set before posting, because the bye count and the gap warning depend on it.
static long EvenUp(long n) {
    return (n + 1) & ~1L;
}

// The section's players, whether they are paired this round or not. A round robin's
// table is as large as the section, so that a player who sits the first round out
// leaves his scheduled opponent the bye of his number.
static long SectionSize(const PAIRINGPLAYER* players, long count) {
    long n = 0;
    for (long i = 0; i < count; i++)
        if (players[i].record >= 0 && players[i].inSection) n++;
    return n;
}

// A player's name as the player lists show it: "-RE" behind a re-entry, with one "R"
// for each earlier entry.
static std::string ShownName(const PairingEngine& e, short record) {
    const PAIRINGPLAYER* p = e.Player(record);
    if (!p) return "";
    std::string name(p->name, strnlen(p->name, sizeof p->name));
    std::string marks;
    // Follows the earlier entries back, two of them giving "-RRE". The limit ends the walk even if
    // the records point in a circle, and a missing record stops it before another mark is added.
    for (int k = 0; k < ReentryChainLimit && p->reentryFor >= 0 && (p = e.Player(p->reentryFor)); k++)
        marks += 'R';
    return marks.empty() ? name : name + "-" + marks + "E";
}

LOGICAL PairingEngine::PostPairings(std::vector<long>& forced, long round, PAIRINGRESULT& out) {
    (void)round;
    // Only a perfect pairing may become games: mutual opponents, n mod 2 byes.
    long byes = 0;
    for (long i = 0; i < n; i++) {
        long o = list[i]->opponent;
        if (o < 0) {
            byes++;
            continue;
        }
        // The range test comes first because the last test uses o as an index into the list.
        if (o >= n || o == i || list[o]->opponent != i) {
            message =
                "The pairing is damaged (a player is paired twice or with himself). Nothing was posted.";
            return FALSE;
        }
        if (SamePerson(list[i]->playerRecord, list[o]->playerRecord)) {
            char text[240];
            std::snprintf(text, sizeof text,
                          "%s and %s are entries of the same player and cannot be paired.\nWithdraw one of "
                          "the two entries and redo.",
                          ShownName(*this, list[i]->playerRecord).c_str(),
                          ShownName(*this, list[o]->playerRecord).c_str());
            message = text;
            return FALSE;
        }
    }
    // Tables give a bye to whoever meets a number nobody holds; only a search must
    // leave exactly n mod 2 byes.
    LOGICAL table = rules.activeStyle == StyleRoundRobin || rules.activeStyle == StyleRoundRobinHybrid ||
                    rules.activeStyle == StyleScheveningen;
    if (!table && byes != n % 2) {
        message = "The pairing is damaged (wrong number of byes). Nothing was posted.";
        return FALSE;
    }

    long step = section.boardSkips >= 2 && section.boardSkips <= 10 ? section.boardSkips : 1;
    long cursor = section.firstBoard;
    // Remembered now because the loop below empties the list of forced boards while later pairs
    // still have to know that forced boards apply.
    long forcedCount = static_cast<long>(forced.size());
    long largestGap = 0, gapBoard = 0;
    for (long i = 0; i < n; i++) {
        PAIRWORK* p = list[i];
        if (p->opponent < 0) {
            out.pairs.push_back(PAIRINGOUTPUT{p->playerRecord, NoRecord, 0, -1});
            continue;
        }
        if (p->opponent < i) continue;
        PAIRWORK* q = list[p->opponent];
        const PAIRINGPLAYER* first = Player(p->playerRecord);
        const PAIRINGPLAYER* second = Player(q->playerRecord);
        long board;
        if (forcedCount > 0 && p->forcedBoard > 0)
            board = p->forcedBoard;
        else if (first && first->assignToBoard > 0)
            board = first->assignToBoard;
        else if (second && second->assignToBoard > 0)
            board = second->assignToBoard;
        else {
            // Needs the lowest reserved board at the back. With 5 and 2 reserved, first board 1
            // and step 1, the free pairs get 1, 3, 4 and 6. A number already behind the cursor,
            // such as a duplicate or one jumped over by a larger step, is dropped without moving
            // the cursor.
            while (!forced.empty() && forced.back() <= cursor) {
                if (forced.back() == cursor) cursor += step;
                forced.pop_back();
            }
            board = cursor;
            cursor += step;
        }
        out.pairs.push_back(PAIRINGOUTPUT{p->playerRecord, q->playerRecord, p->color == 1 ? 1 : -1,
                                          static_cast<int16_t>(board)});
        long gap = std::abs(p->pairScore - q->pairScore);
        if (gap > largestGap) {
            largestGap = gap;
            gapBoard = board;
        }
    }
    out.largestGap = largestGap;
    out.gapBoard = gapBoard;
    // Scores are half points, so a gap of 4 prints as 2.0. The text is only a warning: the pairs
    // stay posted and the result is still TRUE.
    if (!options.teamOnGamePoints && largestGap >= 4 && rules.activeStyle != StyleRoundRobin &&
        rules.activeStyle != StyleRoundRobinHybrid) {
        char text[80];
        std::snprintf(text, sizeof text, "Check pairings. %4.1lf gap on board %ld", largestGap * 0.5,
                      gapBoard);
        out.message = text;
    }
    return TRUE;
}

namespace {

// The two kinds of reserved boards: a fixed player's board stays; a forced pair's board
// may be given up by the director.
struct ReservedBoards {
    std::vector<long> fixed;
    std::vector<long> forcedPairs;
};

ReservedBoards CollectBoards(const PAIRINGPLAYER* players, long count) {
    ReservedBoards r;
    for (long i = 0; i < count; i++) {
        const PAIRINGPLAYER& p = players[i];
        if (!p.toPair) {
            if (p.heldBoard > 0) r.fixed.push_back(p.heldBoard);
            continue;
        }
        if (p.assignToBoard > 0) r.fixed.push_back(p.assignToBoard);
        // Taking the board only from the partner with the lower record number enters it once per
        // pair.
        if (p.forcedBoard > 0 && p.forcedOpponent >= 0 && p.record < p.forcedOpponent)
            r.forcedPairs.push_back(p.forcedBoard);
    }
    return r;
}

// Returns FALSE so that a caller can refuse and leave in one statement.
LOGICAL Refuse(PAIRINGRESULT& out, const std::string& message) {
    out.ok = FALSE;
    out.message = message;
    out.pairs.clear();
    return FALSE;
}

} // namespace

std::string PairingEngine::RoundTitle() const {
    char title[128];
    char longTitle[64];
    std::snprintf(title, sizeof title, "Section %s, Round %ld", section.GetLongTitle(longTitle),
                  options.round);
    return title;
}

// Needs at least one player, since the first and last entries give the score bounds;
// PairSectionRound leaves earlier when n is 0. The seed is set before the random keys are drawn,
// so the same seed leads to the same keys.
LOGICAL PairingEngine::PrepareSwiss(long seed) {
    long round = options.round;
    randomSetSeed(seed);
    for (long i = 0; i < n; i++)
        list[i]->randomKey = uniform();
    if (!HandleAccelerators(list.data(), n, round)) {
        message.clear(); // the director cancelled: nothing to tell
        return FALSE;
    }
    // The value 99 becomes 0, which leaves the first colour to a draw. The cast turns -1 into 255,
    // which SetColorSwitcher reads as -1 again.
    if (round == 1)
        SetColorSwitcher(section.colorSwitcher == 99 ? 0 : static_cast<uint8_t>(section.colorSwitcher));
    EraseQuickieList(n);
    SortList(LocatorsSorter);
    NumberList(list.data(), n);
    for (long i = 0; i < n; i++)
        list[i]->slot = static_cast<int16_t>(i);
    lowestScore = list[n - 1]->pairScore;
    highestScore = list[0]->pairScore;
    roundsDone = round - 1;
    for (long i = 0; i < n; i++) {
        PAIRWORK* p = list[i];
        // forcedOpponent arrives as a player record and leaves as a list position, so this has to
        // follow the sort. An opponent who is not in the list, or the player himself, leaves
        // NoOpponent.
        short record = p->forcedOpponent;
        p->forcedOpponent = NoOpponent;
        for (long k = 0; record >= 0 && k < n; k++)
            if (list[k]->playerRecord == record && k != i) p->forcedOpponent = static_cast<int16_t>(k);
    }
    ReportHeader(RoundTitle().c_str());
    if (rules.activeStyle == StyleOneTwo)
        AdjacentPairings(list.data(), n);
    else
        NaturalPairings(list.data(), n);
    return TRUE;
}

static LOGICAL PairSwiss(PairingEngine& e, long seed, PAIRINGRESULT& out) {
    ReservedBoards reserved = CollectBoards(e.players, e.playerCount);
    // The round's progress level, closed on every way out.
    BeginWorking(e.RoundTitle().c_str());
    struct Level {
        ~Level() { EndWorking(); }
    } level;
    if (!e.PrepareSwiss(seed)) return Refuse(out, e.message);
    e.PairByAnnealing(e.list.data(), e.n);
    out.naturalPenalty = e.naturalTotal;
    out.totalPenalty = e.finalTotal;
    if (e.rules.secondPass) {
        e.LogText("\nSecond Pass for Remaining Players\n");
        e.PostFirstPassPairings(e.list.data(), e.n);
    }
    std::vector<long> boards = reserved.fixed;
    boards.insert(boards.end(), reserved.forcedPairs.begin(), reserved.forcedPairs.end());
    // The question is put only if a board is reserved and a callback is set. After a no,
    // forcedBoard is cleared as well, because PostPairings would otherwise still prefer it to the
    // next free board.
    if (!boards.empty() && e.options.askKeepForcedBoards && !e.options.askKeepForcedBoards()) {
        boards = reserved.fixed;
        for (PAIRWORK* p : e.list)
            p->forcedBoard = -1;
    }
    if (!boards.empty())
        SortArray(boards.data(), static_cast<long>(boards.size()), sizeof(long), BoardNumberSorter, nullptr);
    if (!e.PostPairings(boards, e.options.round, out)) return Refuse(out, e.message);
    e.LogText("\n\n");
    return TRUE;
}

// The result is either ok with lines, numbers and style, or refused with a message, which is empty
// when the director cancelled the acceleration step.
PAIRINGRESULT PairSectionRound(const SECTION& section, const PAIRINGPLAYER* players, long count,
                               const PAIRINGOPTIONS& options, PairingLogSink* log) {
    PAIRINGRESULT out;
    char text[200];
    if (options.round < 1 || options.round > MaxRounds) {
        std::snprintf(text, sizeof text, "Round %ld cannot be paired: rounds run from 1 to %d.",
                      options.round, MaxRounds);
        Refuse(out, text);
        return out;
    }
    PairingEngine e(section, players, count, options, log);
    e.SetPairingRules();
    long seed = e.EnterPlayers();
    // A nonzero seed in the options replaces the one from EnterPlayers; 0 keeps it.
    if (options.seed) seed = options.seed;
    if (e.n == 0) {
        Refuse(out, NoPlayersText);
        return out;
    }
    long round = options.round;
    long style = section.pairingStyle;
    std::vector<long> noBoards;
    if (style == StyleRoundRobin) {
        // Round 1 fixes the size: 7 players give a table of 8 and so 7 rounds. Later rounds read
        // it from the section, so the caller has to carry tableSize over.
        long N = round == 1 ? EvenUp(SectionSize(players, count)) : section.rrTableSize;
        if (N - 1 > MaxRounds) {
            std::snprintf(
                text, sizeof text,
                "A round robin of %ld players needs %ld rounds, more than the %d that can be paired.", N,
                N - 1, MaxRounds);
            Refuse(out, text);
            return out;
        }
        if (!e.PairByRoundRobin(e.list.data(), e.n, N, round)) {
            Refuse(out, e.message);
            return out;
        }
        e.rules.activeStyle = StyleRoundRobin;
        out.tableSize = N;
    } else if (style == StyleRoundRobinHybrid && round >= 2) {
        long N = section.rrTableSize;
        // Round 2 sizes the table by the players being paired now, rounded up to even; later
        // rounds take the size from the section.
        if (round == 2) {
            e.PairRRSwissSetup(e.list.data(), e.n);
            N = EvenUp(e.n);
        }
        e.rules.activeStyle = StyleRoundRobinHybrid;
        if (!e.PairRRSwiss(e.list.data(), e.n, N, round)) {
            Refuse(out, e.message);
            return out;
        }
        out.tableSize = N;
    } else if (style == StyleScheveningen) {
        long T = section.rrTableSize;
        if (round == 1) {
            randomSetSeed(seed);
            if (!e.PairScheveningenSetup(T)) {
                Refuse(out, e.message);
                return out;
            }
        }
        e.rules.activeStyle = StyleScheveningen;
        if (!e.PairScheveningen(e.list.data(), e.n, T, round)) {
            Refuse(out, e.message);
            return out;
        }
        out.tableSize = T;
    } else {
        // A hybrid comes here only in round 1, which is paired as a Swiss.
        if (style == StyleRoundRobinHybrid) e.rules.style = StyleSwiss;
        // PairSwiss has already posted its pairs, so this branch returns by itself; going on to
        // the PostPairings below would add the lines twice.
        if (!PairSwiss(e, seed, out)) return out;
        out.ok = TRUE;
        out.activeStyle = e.rules.activeStyle;
        out.numberedRecords = e.numberedRecords;
        out.numbers = e.numbers;
        return out;
    }
    // The empty board list makes PostPairings ignore forcedBoard for tables, while assignToBoard
    // still counts.
    if (!e.PostPairings(noBoards, round, out)) {
        Refuse(out, e.message);
        return out;
    }
    out.ok = TRUE;
    out.activeStyle = e.rules.activeStyle;
    out.numberedRecords = e.numberedRecords;
    out.numbers = e.numbers;
    return out;
}
