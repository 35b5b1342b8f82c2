// Board games of team matches: made to agree with their match (a forfeit or bye gives
// every board the match's result; a played match takes its result from the boards), and
// the working set of the team members rebuilt from them. The board count comes from a
// file, so the match records it names are checked against the game store first.
#include "model/GameScoring.h"
#include "base/Memory.h"
#include "model/Settings.h"
#include "model/Tournament.h"

#include <vector>

namespace {

// The active members of a team in roster order, handed out one by one.
class ActiveMembers {
  public:
    ActiveMembers(Tournament& t, const INDIVIDUAL* team) {
        if (!team) return;
        long n = t.RosterCount(team);
        std::vector<BOARDORDER> order(static_cast<size_t>(n));
        n = t.RosterPull(team, order.data());
        for (long i = 0; i < n; ++i) {
            INDIVIDUAL member;
            if (t.GetIndividual(order[i].member, &member) && member.IsActive())
                members.push_back(order[i].member);
        }
    }
    short Next() { return next < members.size() ? members[next++] : NoRecord; }

  private:
    std::vector<short> members;
    size_t next = 0;
};

long Credit(const GAME& game, LOGICAL side1) {
    LOGICAL played = FALSE;
    return GameResult(&game, side1, played);
}

} // namespace

void Tournament::FixIndividualGames(long m, short result) {
    GAME match;
    if (m < 0 || !GetGame(static_cast<short>(m), &match)) return;
    long p1 = Credit(match, TRUE), p2 = Credit(match, FALSE);
    LOGICAL played = match.IsPlayed();
    LOGICAL bye = match.IsBye();
    INDIVIDUAL team1, team2;
    const INDIVIDUAL* first = GetIndividual(match.player1, &team1);
    const INDIVIDUAL* second = GetIndividual(match.player2, &team2);
    if (first) SetWeightTag(team1.section);
    MATCH head;
    if (!GetMatchRecord(static_cast<short>(m + 1), &head)) return;
    long boards = head.games;
    if (boards < 0 || m + 1 + MatchRecordsFor(boards) > GameCount()) return;

    ActiveMembers members1(*this, first), members2(*this, second);
    long g1 = 0, g2 = 0;
    LOGICAL existingMet = FALSE, resultEntered = FALSE, unfinished = FALSE;
    MATCH record = head;
    long recordAt = m + 1;
    LOGICAL recordChanged = FALSE;
    // head is written again when the game points change, so it must follow every store
    // of the first record: a stale copy would put back its old board entries.
    auto storeRecord = [&] {
        if (!recordChanged) return;
        PutMatchRecord(static_cast<short>(recordAt), &record);
        if (recordAt == m + 1) head = record;
        recordChanged = FALSE;
    };
    for (long k = 0; k < boards; ++k) {
        if (k > 0 && k % MatchEntries == 0) {
            storeRecord();
            recordAt = m + 1 + k / MatchEntries;
            GetMatchRecord(static_cast<short>(recordAt), &record);
        }
        short number = record.game[k % MatchEntries];
        GAME board;
        LOGICAL exists = number >= 0 && GetGame(number, &board) ? TRUE : FALSE;
        long weight = BoardWeight(k);
        if (played) {
            if (!exists) {
                if (k == 0) return; // a played match without its first board is left alone
                continue;
            }
            g1 += weight * Credit(board, TRUE);
            g2 += weight * Credit(board, FALSE);
            if (board.IsPlayed()) {
                if (board.result != ResultNone)
                    resultEntered = TRUE;
                else
                    unfinished = TRUE;
            }
            continue;
        }
        g1 += weight * p1;
        g2 += weight * p2;
        // Every board takes its turn in both rosters, those with games too, and a side
        // without a member gives its credit back even on a board left alone: a later
        // call over the boards made here then counts what this one did.
        short next1 = members1.Next(), next2 = members2.Next();
        short member1 = exists ? board.player1 : next1;
        short member2 = exists ? board.player2 : next2;
        if (member1 < 0 && !bye) g1 -= weight * p1;
        if (member2 < 0 && !bye) g2 -= weight * p2;
        if (exists) {
            existingMet = TRUE;
            if (board.result == match.result) continue;
            if (board.IsPlayed() && board.result != ResultNone) continue;
        } else if (existingMet || member1 < 0 || member2 < 0) {
            continue;
        }
        if (!exists) {
            board = GAME{};
            InitializeGameFields(&board, nullptr, FALSE);
        }
        board.player1 = member1;
        board.player2 = member2;
        board.round1 = match.round1;
        board.round2 = match.round2;
        board.board = static_cast<int16_t>(k + 1);
        board.white = match.white;
        board.style = 0;
        board.result = match.result;
        if (!exists) number = static_cast<short>(NewGameRecord());
        PutGame(number, &board, exists ? GamePutGeneral : GamePutNew);
        if (record.game[k % MatchEntries] != number) {
            record.game[k % MatchEntries] = number;
            recordChanged = TRUE;
        }
    }
    storeRecord();
    if (g1 != head.points1 || g2 != head.points2) {
        head.points1 = static_cast<int16_t>(g1);
        head.points2 = static_cast<int16_t>(g2);
        PutMatchRecord(static_cast<short>(m + 1), &head);
    }
    if (!played || unfinished || !resultEntered) return;
    short outcome = result == ResultNone ? ResultNone
                    : g1 > g2            ? ResultWin
                    : g1 == g2           ? ResultDraw
                                         : ResultLoss;
    if (match.result == outcome) return;
    match.result = outcome;
    PutGame(static_cast<short>(m), &match, GamePutGeneral);
}

void Tournament::ExtractIndividualResults(long rounds) {
    long last = rounds < 0 || rounds > MaxRounds ? MaxRounds : rounds;
    SECTION section{};
    GetSectionByID(WorkingSection(), &section);
    SetWeightTag(section.id);
    long stored = PlayerCount();
    memberStore.assign(static_cast<size_t>(stored > 0 ? stored : 1), EXTRACTINFO{});
    memberSet = memberStore.data();
    memberCount = 0;
    long teams = WorkingSetCount();
    for (long t = 0; t < teams; ++t) {
        INDIVIDUAL team;
        if (!GetIndividual(extractInfo[t].player, &team)) continue;
        long n = RosterCount(&team);
        std::vector<BOARDORDER> order(static_cast<size_t>(n));
        n = RosterPull(&team, order.data());
        for (long i = 0; i < n && memberCount < stored; ++i) {
            INDIVIDUAL member;
            short record = order[i].member;
            if (!GetIndividual(record, &member)) continue;
            for (auto& game : member.games)
                game = NoRecord;
            member.score = 0;
            long board = settings[SettingBoardsBySelection] ? 0 : i + 1;
            if (board > section.maxBoards + 1) board = section.maxBoards + 1;
            member.pairingNumber = static_cast<int16_t>(board);
            member.lineNumber = static_cast<int16_t>(i + 1);
            member.teamLink = static_cast<int16_t>(team.recordNumber);
            member.workPosition = static_cast<int16_t>(memberCount);
            ReportAddBoardPoints(record, 0);
            PutIndividual(record, &member, PutsQuiet);
            memberSet[memberCount++] = EXTRACTINFO{record, 0};
        }
    }
    for (long t = 0; t < teams; ++t) {
        for (long r = 1; r <= last; ++r) {
            INDIVIDUAL team;
            if (!GetIndividual(extractInfo[t].player, &team)) break;
            short number = team.Game(r);
            GAME match;
            if (number < 0 || !GetGame(number, &match)) continue;
            if (!(match.style & GameStyleTeamMatch)) {
                // Both teams of the pairing share the one match it becomes.
                short old = number;
                number = static_cast<short>(AddGameRecord(&match, &section, TRUE));
                for (short side : {match.player1, match.player2}) {
                    INDIVIDUAL owner;
                    if (side < 0 || !GetIndividual(side, &owner) || owner.Game(r) != old) continue;
                    owner.games[r - 1] = number;
                    PutIndividual(side, &owner, PutsGames);
                }
                GetGame(number, &match);
            }
            FixIndividualGames(number, match.result);
            LOGICAL side1 = match.player1 == team.recordNumber ? TRUE : FALSE;
            WMATCH walker;
            walker.Setup(this, number);
            for (long k = 0; k < walker.MaxGames(); ++k) {
                short boardGame = walker.Game(k);
                GAME board;
                if (boardGame < 0 || !GetGame(boardGame, &board)) break;
                short player = side1 ? board.player1 : board.player2;
                INDIVIDUAL member;
                if (player < 0 || !GetIndividual(player, &member)) continue;
                long points = Credit(board, side1);
                member.games[r - 1] = boardGame;
                if (member.pairingNumber < k + 1) member.pairingNumber = static_cast<int16_t>(k + 1);
                member.score = static_cast<int16_t>(member.score + points);
                PutIndividual(player, &member, PutsQuiet);
                long boardPoints = 0;
                ReportGetBoardPoints(player, boardPoints);
                ReportAddBoardPoints(player, boardPoints + points * BoardWeight(k));
            }
        }
    }
}
