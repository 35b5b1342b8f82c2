// Rounds paired by table instead of by search: the round robin, the Scheveningen match
// of two teams and the round-robin hybrid after its Swiss first round.
#include "pairing/PairingEngine.h"
#include "model/PlayerSorters.h"

#include "base/Random.h"
#include "base/Sorting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// The list index of every pairing number 1..top, or FALSE with the message set when
// a number is outside that range or used twice.
static LOGICAL NumberTable(PAIRWORK** l, long count, long top, std::vector<long>& at, std::string& message) {
    // Slot 0 stays unused, so a pairing number indexes the table directly. A number nobody holds
    // keeps -1, which the callers read as a missing partner.
    at.assign(static_cast<size_t>(top) + 1, -1);
    char text[160];
    for (long i = 0; i < count; i++) {
        long k = l[i]->pairingNumber;
        // The range is tested first, so that at[k] is read only for an index inside the table.
        if (k < 1 || k > top || at[k] >= 0) {
            std::snprintf(
                text, sizeof text,
                "Pairing numbers must be distinct and run from 1 to %ld.\nFix the pairing numbers and redo.",
                top);
            message = text;
            return FALSE;
        }
        at[k] = i;
    }
    return TRUE;
}

// Round-robin white flag of number k against j in the given cycle.
static LOGICAL TableWhite(long k, long j, long N, long cycle) {
    // Against a number below N, the lower number has White when the sum is odd and the higher when
    // it is even: with N = 6, 1 has White against 4 and Black against 5. Swapping k and j flips
    // the answer, so both sides agree. The number N itself must come in as j; its opponents up to
    // N / 2 have White.
    LOGICAL w;
    if (j < N)
        w = ((k > j) == ((k + j) % 2 == 1)) ? FALSE : TRUE;
    else
        w = k <= N / 2;
    return (cycle % 2 == 1) ? !w : w;
}

// Opponents are stored by the players' index field, not by their position in the list that the
// number table holds.
static void Meet(PAIRWORK* p, PAIRWORK* q, LOGICAL pWhite) {
    p->opponent = q->index;
    q->opponent = p->index;
    p->color = pWhite ? 1 : -1;
    q->color = -p->color;
}

// In table round shift + 1, two numbers below N meet when they add up to N - shift or 2N - 1 -
// shift, and the number that would meet itself meets N. With N = 6, round 1 gives 1-5, 2-4, 3-6
// and round 2 gives 1-4, 2-3, 5-6. Rounds beyond N - 1 start a new cycle with the colours
// reversed. Players who already have an opponent keep him.
LOGICAL PairingEngine::PairByRoundRobin(PAIRWORK** l, long count, long N, long round) {
    char text[160];
    if (N < 2 || N % 2 != 0) {
        std::snprintf(text, sizeof text, "The round robin table size %ld does not fit the section.", N);
        message = text;
        return FALSE;
    }
    std::vector<long> at;
    if (!NumberTable(l, count, N, at, message)) return FALSE;
    long cycle = (round - 1) / (N - 1);
    long shift = (round - 1) % (N - 1);
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        long k = p->pairingNumber;
        // The formula holds only for numbers below N, so the holder of N is paired from his
        // opponent's side.
        if (p->opponent >= 0 || k == N) continue;
        long j = (N - 1) - shift - k;
        j = j < 0 ? j + N : j + 1;
        if (j == k) j = N;
        long partner = at[j];
        if (partner < 0 || l[partner]->opponent >= 0) continue; // the bye
        Meet(p, l[partner], TableWhite(k, j, N, cycle));
    }
    return TRUE;
}

// The working set's team order: team code, then name, as the section's players are
// sorted by team, through the system's heap sort (equal keys come out as it leaves them).
static int TeamOrder(void* a, void* b, void*) {
    // The sorters compare whole player records, so blank ones are filled with just the two keys.
    INDIVIDUAL x{}, y{};
    const PAIRINGPLAYER* p = *static_cast<const PAIRINGPLAYER**>(a);
    const PAIRINGPLAYER* q = *static_cast<const PAIRINGPLAYER**>(b);
    std::memcpy(x.base.team, p->team, sizeof x.base.team);
    std::memcpy(y.base.team, q->team, sizeof y.base.team);
    std::memcpy(x.base.name, p->name, sizeof p->name);
    std::memcpy(y.base.name, q->name, sizeof q->name);
    int order = TeamSorter(&x, &y, nullptr);
    return order != 0 ? order : NameSorter(&x, &y, nullptr);
}

// One team gets numbers from 1..T and the other from T+1..2T, T being the size of the larger team.
// With teams of 5 and 4, T is 5 and one number of the smaller team's half stays unused, which
// leaves its opponent of each round without a partner.
LOGICAL PairingEngine::PairScheveningenSetup(long& T) {
    // The working set in team order.
    std::vector<const PAIRINGPLAYER*> team;
    for (long i = 0; i < playerCount; i++)
        if (players[i].record >= 0 && players[i].inSection) team.push_back(&players[i]);
    SortArray(team.data(), static_cast<long>(team.size()), sizeof(const PAIRINGPLAYER*), TeamOrder, nullptr);
    std::vector<size_t> starts;
    T = 0;
    for (size_t i = 0; i < team.size(); i++) {
        if (i == 0 || std::strncmp(team[i]->team, team[i - 1]->team, sizeof team[i]->team) != 0)
            starts.push_back(i);
        // Only the last player of a team gives a nonzero end, and there the team's size is
        // measured.
        size_t end =
            i + 1 == team.size() || std::strncmp(team[i + 1]->team, team[i]->team, sizeof team[i]->team) != 0
                ? i + 1
                : 0;
        if (end) T = std::max(T, static_cast<long>(end - starts.back()));
    }
    if (starts.size() != 2) {
        message = "Scheveningen pairings require two and only two\nteam codes. Fix the codes and redo.";
        return FALSE;
    }
    long firstOffset = uniform() >= 0.5 ? 0 : T;
    std::vector<long> permutation(static_cast<size_t>(T));
    for (int t = 0; t < 2; t++) {
        size_t from = starts[t];
        size_t to = t == 0 ? starts[1] : team.size();
        long offset = t == 0 ? firstOffset : T - firstOffset;
        randomIntegers(permutation.data(), T, 1, T, FALSE);
        for (size_t k = from; k < to; k++) {
            short number = static_cast<short>(permutation[k - from] + offset);
            numberedRecords.push_back(team[k]->record);
            numbers.push_back(number);
            // The number is recorded for the whole team above, but the current round can use it
            // only through the player's entry in list.
            for (PAIRWORK* p : list)
                if (p->playerRecord == team[k]->record) p->pairingNumber = number;
        }
    }
    return TRUE;
}

LOGICAL PairingEngine::PairScheveningen(PAIRWORK** l, long count, long T, long round) {
    if (T < 1 || T > MaxRounds) {
        message = T < 1
                      ? "The Scheveningen table size is damaged. Redo the first round."
                      : "A Scheveningen match with teams of more than 12 players does not fit in 12 rounds.";
        return FALSE;
    }
    std::vector<long> at;
    if (!NumberTable(l, count, 2 * T, at, message)) return FALSE;
    // The upper half is shifted by c against the lower, wrapping inside its own half. With T = 4,
    // round 2 (c = 1) pairs 1-6, 2-7, 3-8, 4-5.
    long c = (round - 1) % T;
    long q = ((round - 1) / T + c) % 2;
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        if (p->opponent >= 0) continue;
        long k = p->pairingNumber;
        long j;
        if (k > T) {
            j = k - c;
            if (j > T) j -= T;
        } else {
            j = k + c;
            if (j <= T) j += T;
        }
        long partner = at[j];
        if (partner < 0 || l[partner]->opponent >= 0) continue;
        // Colours hang on the pair's lower number: with q = 0 it has White when its remainder by 4
        // is 2 or 3, so with T = 4 players 2 and 3 have White in round 1. q flips from round to
        // round within a lap, and again when the same pairing returns T rounds later.
        LOGICAL w1 = ((std::min(k, j) % 4) / 2) != q;
        LOGICAL w2 = j <= k;
        Meet(p, l[partner], w1 != w2);
    }
    return TRUE;
}

// Numbers the players so that the Swiss games already played become round 1 of the table, colours
// included.
void PairingEngine::PairRRSwissSetup(PAIRWORK** l, long count) {
    long N = (count + 1) & ~1L;
    long half = (count + 1) / 2;
    long a = 0;
    std::vector<short> number(static_cast<size_t>(count), 0);
    // Hands out the pairs of table round 1 in turn: for N = 6 these are 1-5, 2-4, 3-6.
    auto next = [&](long& x, long& y) {
        a++;
        x = a;
        y = N - a;
        if (x == y) y = N;
    };
    auto find = [&](short record) {
        for (long i = 0; i < count; i++)
            if (l[i]->playerRecord == record) return i;
        return -1L;
    };
    for (long i = 0; i < count; i++) {
        if (number[i]) continue;
        const PAIRINGPLAYER* pl = Player(l[i]->playerRecord);
        if (!pl) continue;
        const PAIRINGGAME& g = pl->games[0];
        if (g.player1 < 0 || g.player2 < 0) continue;
        LOGICAL isFirst = g.player1 == l[i]->playerRecord;
        long o = find(isFirst ? g.player2 : g.player1);
        if (o < 0 || o == i || number[o]) continue;
        long x, y;
        next(x, y);
        LOGICAL hadWhite = isFirst == (g.white == 1);
        LOGICAL xWhite = TableWhite(x, y, N, 0);
        number[i] = static_cast<short>(hadWhite == xWhite ? x : y);
        number[o] = static_cast<short>(hadWhite == xWhite ? y : x);
    }
    long waiting = -1;
    for (long i = 0; i < count; i++) {
        if (number[i]) continue;
        if (waiting < 0) {
            waiting = i;
            continue;
        }
        long x, y;
        next(x, y);
        number[waiting] = static_cast<short>(x);
        number[i] = static_cast<short>(y);
        waiting = -1;
    }
    // Only an odd count leaves someone over. His number N / 2 would meet N in round 1, and nobody
    // holds N.
    if (waiting >= 0) number[waiting] = static_cast<short>(half);
    for (long i = 0; i < count; i++) {
        l[i]->pairingNumber = number[i];
        l[i]->opponent = NoOpponent;
        numberedRecords.push_back(l[i]->playerRecord);
        numbers.push_back(number[i]);
    }
}

LOGICAL PairingEngine::PairRRSwiss(PAIRWORK** l, long count, long N, long round) {
    (void)round;
    std::vector<long> at;
    if (N < 2 || N % 2 != 0 || !NumberTable(l, count, N, at, message)) {
        if (message.empty()) message = "The round robin table size is damaged. Redo the second round.";
        return FALSE;
    }
    SortArray(l, count, sizeof(PAIRWORK*), PlaceSorter, this);
    NumberList(l, count);
    lowestScore = l[count - 1]->pairScore;
    highestScore = l[0]->pairScore;
    NaturalPairings(l, count);
    // PairByRoundRobin passes over anyone with an opponent, so all must be cleared for the full
    // table round to be paired.
    for (long i = 0; i < count; i++)
        l[i]->opponent = NoOpponent;
    PAIRWORK* leader = l[0];
    long natural = leader->naturalOpponent;
    long y = N;
    // Searches outwards from the natural opponent for someone the leader has not played: from
    // position 5 it tries 5, 4, 6, 3, 7. Position 0 is the leader himself.
    for (long t = 0; t < 2 * count; t++) {
        long k = t % 2 == 1 ? natural + t / 2 : natural - t / 2;
        if (k < 1 || k >= count) continue;
        if (TimesPlayed(leader->playerRecord, l[k]->playerRecord) == 0) {
            y = l[k]->pairingNumber;
            break;
        }
    }
    long x = leader->pairingNumber;
    if (x == N)
        x = y;
    else if (y == N)
        y = x;
    // Turns the pairing rule round to find the table round in which x meets y: for N = 6, 1 and 4
    // give d = 1, round 2. An opponent numbered N counts as the other number doubled, so 5 against
    // 6 gives 12 - 10 = 2.
    long d = N - x - y;
    long tableRound = d < 0 ? 2 * N - x - y : d + 1;
    if (!PairByRoundRobin(l, count, N, tableRound)) return FALSE;
    SetColors(l, count);
    return TRUE;
}
