// Pairing a round of a tournament's section (see the header): the entry rules for
// games already in the round, the engine's input from the player and game records, and
// the posting of the result with its pairing numbers, games, byes and the gap warning.
#include "pairing/SectionPairing.h"

#include "pairing/AdjournedGames.h"
#include "model/ColorTable.h"
#include "model/GameScoring.h"
#include "base/Memory.h"
#include "pairing/PairingLogWindow.h"
#include "model/RatingOrder.h"
#include "base/Services.h"
#include "model/Settings.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>
#include <vector>

PAIRINGOPTIONS RoundOptions(long round) {
    PAIRINGOPTIONS o;
    o.round = round;
    o.effort = PairingEffort;
    for (int k = 0; k < SwitchSettingCount && k < 52; k++)
        o.switches[k] = settings[k];
    return o;
}

void ClearGameRecords(Tournament& t, short g) {
    GAME game;
    if (!t.GetGame(g, &game)) return;
    struct Side {
        short player, round;
    };
    for (Side side : {Side{game.player1, game.round1}, Side{game.player2, game.round2}}) {
        INDIVIDUAL p;
        if (side.player < 0 || !t.GetIndividual(side.player, &p)) continue;
        if (p.Game(side.round) != g) continue;
        p.games[side.round - 1] = NoRecord;
        t.PutIndividual(side.player, &p, PutsGames);
    }
}

namespace {

// A player's slot for the round cleared and stored; the game rewritten so that its
// views hear of the change.
void DissolveSlot(Tournament& t, short record, INDIVIDUAL& p, long round, short g) {
    GAME game;
    if (t.GetGame(g, &game)) t.PutGame(g, &game, GamePutPairing);
    p.games[round - 1] = NoRecord;
    t.PutIndividual(record, &p, PutsGames);
}

void CopyGames(Tournament& t, const INDIVIDUAL& p, PAIRINGPLAYER& out) {
    for (long k = 0; k < MaxRounds; k++) {
        GAME g;
        if (!t.GetGame(p.games[k], &g)) continue;
        out.games[k] = PAIRINGGAME{g.player1, g.round1, g.player2, g.round2, g.result, g.white};
    }
}

PAIRINGPLAYER FromRecord(Tournament& t, const INDIVIDUAL& p, const RATINGRULES& rules) {
    PAIRINGPLAYER out;
    out.record = p.recordNumber;
    out.reentryFor = p.reentry;
    out.pairingNumber = p.pairingNumber;
    out.points = p.score;
    long rating = rules.forPairings(&p);
    out.rating = static_cast<int16_t>(rating == Unrated ? Unrated : std::clamp(rating, -9998L, 32767L));
    out.mainRatingCode = static_cast<uint16_t>(RatingCodeOut(p.base.mainRating));
    out.localRatingCode = static_cast<uint16_t>(RatingCodeOut(p.base.localRating));
    out.pairingFlags = p.base.pairingFlags;
    out.computer = (p.base.type & PlayerKindMask) == KindComputer;
    CopyBounded(out.name, sizeof out.name, p.base.name);
    CopyBounded(out.team, sizeof out.team, p.base.team);
    GetPackedField(out.club, p.base.club, sizeof out.club - 1);
    GetPackedField(out.state, p.base.state, sizeof out.state - 1);
    out.assignToBoard = p.board;
    out.toPair = FALSE;
    CopyGames(t, p, out);
    return out;
}

// Player records as they were before the entry rules changed them, put back when the
// round is not paired.
struct SavedPlayers {
    std::vector<INDIVIDUAL> records;
    void Keep(const INDIVIDUAL& p) {
        for (const INDIVIDUAL& r : records)
            if (r.recordNumber == p.recordNumber) return;
        records.push_back(p);
    }
    void Restore(Tournament& t) const {
        for (const INDIVIDUAL& r : records)
            t.PutIndividual(r.recordNumber, &r, PutsGames);
    }
};

// Enters the working set's players, in its order, by the round's rules, with the pairing
// ratings of the section's rating rules.
void EnterPlayers(Tournament& t, long round, const RATINGRULES& rules, std::vector<PAIRINGPLAYER>& players,
                  SavedPlayers& saved) {
    for (long i = 0; i < t.WorkingSetCount(); i++) {
        short record = static_cast<short>(t.WorkingSet()[i].player);
        INDIVIDUAL p;
        if (!t.GetIndividual(record, &p)) continue;
        PAIRINGPLAYER entry = FromRecord(t, p, rules);
        const COLORINFO* row = t.ColorRow(p.workPosition);
        if (row) {
            entry.colorNeed = row->colorNeed;
            entry.rawColorNeed = row->rawColorNeed;
            entry.colorStreak = row->colorStreak;
            entry.colorBalance = row->colorBalance;
        }
        LOGICAL enter = p.status == 0;
        short g = p.Game(round);
        GAME game;
        if (enter && t.GetGame(g, &game)) {
            if (game.player2 < 0) {
                if (game.round1 != round || game.result != ResultFullBye) {
                    enter = FALSE;
                } else {
                    saved.Keep(p);
                    DissolveSlot(t, record, p, round, g);
                }
            } else if (game.round1 != game.round2 || game.round1 != round) {
                enter = FALSE;
            } else if (game.result != ResultNone) {
                // A finished game of the round keeps its board.
                if (game.player1 == record && game.board > 0) entry.heldBoard = game.board;
                enter = FALSE;
            } else {
                short other = game.player1 == record ? game.player2 : game.player1;
                INDIVIDUAL o;
                LOGICAL active = t.GetIndividual(other, &o) && o.status == 0;
                if (active) {
                    entry.forcedOpponent = other;
                    entry.forcedBoard = game.board;
                } else if (t.GetIndividual(other, &o) && o.Game(round) == g) {
                    saved.Keep(o);
                    o.games[round - 1] = NoRecord;
                    t.PutIndividual(other, &o, PutsGames);
                }
                saved.Keep(p);
                DissolveSlot(t, record, p, round, g);
            }
            CopyGames(t, p, entry);
        }
        // An active player who sits the round out keeps his fixed board.
        if (!enter && p.status == 0 && p.board > 0 && entry.heldBoard == 0) entry.heldBoard = p.board;
        entry.toPair = enter;
        players.push_back(entry);
    }
    // Earlier entries of re-entered players, for their histories.
    for (size_t k = 0; k < players.size(); k++) {
        short earlier = players[k].reentryFor;
        if (earlier < 0 || players.size() > 4 * static_cast<size_t>(t.WorkingSetCount()) + 64) continue;
        LOGICAL known = FALSE;
        for (const PAIRINGPLAYER& q : players)
            known = known || q.record == earlier;
        INDIVIDUAL p;
        if (known || !t.GetIndividual(earlier, &p)) continue;
        players.push_back(FromRecord(t, p, rules));
        players.back().inSection = FALSE;
    }
}

void PostGame(Tournament& t, const SECTION& section, const PAIRINGOUTPUT& line, long round) {
    INDIVIDUAL a;
    if (!t.GetIndividual(line.player, &a)) return;
    GAME game{};
    if (line.opponent < 0) {
        GenerateBye(&a, &game, ResultFullBye);
        game.round1 = static_cast<int16_t>(round);
    } else {
        game.player1 = line.player;
        game.player2 = line.opponent;
        game.round1 = game.round2 = static_cast<int16_t>(round);
        game.white = line.color == 1 ? 1 : 0;
        game.result = ResultNone;
        game.board = line.board;
    }
    GAME fresh = game;
    long g = t.AddGameRecord(&fresh, &section, section.IsTeamSection() || section.IsMultiGame());
    // AddGameRecord starts from the section's defaults; the pairing's fields win.
    GAME stored;
    if (t.GetGame(static_cast<short>(g), &stored)) {
        stored.player1 = game.player1;
        stored.player2 = game.player2;
        stored.round1 = game.round1;
        stored.round2 = game.round2;
        stored.white = game.white;
        stored.result = game.result;
        stored.board = game.board;
        t.PutGame(static_cast<short>(g), &stored, GamePutPairing);
    }
    for (short record : {line.player, line.opponent}) {
        INDIVIDUAL p;
        if (record < 0 || !t.GetIndividual(record, &p)) continue;
        if (p.Game(round) >= 0) ClearGameRecords(t, p.Game(round));
        t.GetIndividual(record, &p);
        p.games[round - 1] = static_cast<int16_t>(g);
        t.PutIndividual(record, &p, PutsGames);
    }
}

// The paired players' colour needs count the colours just given, as every later scoring
// and Redo of the pairing count them. Their scores stay as the pairing left them: the
// points assumed for unfinished games last until the scores are next recomputed, and
// Redo of the pairing gives them back.
void CountPostedColours(Tournament& t, const SECTION& section, const std::vector<PAIRINGOUTPUT>& pairs) {
    for (const PAIRINGOUTPUT& line : pairs)
        for (short record : {line.player, line.opponent}) {
            INDIVIDUAL p;
            if (record < 0 || !t.GetIndividual(record, &p)) continue;
            int16_t score = p.score;
            t.ScorePlayer(&p, MaxRounds, section);
            p.score = score;
            t.PutIndividual(record, &p, PutsQuiet);
        }
}

// The working set checked and scored up to the round before: scores are recomputed on
// the working set as the check left it, in name order, which is the order the players
// are entered in; unfinished games of a Swiss round add what the director assumes of
// them (settled receives those players). FALSE when the set is refused or the director
// cancels.
LOGICAL ScoreWorkingSet(Tournament& t, const SECTION& section, long round, const PAIRINGOPTIONS& options,
                        std::vector<short>& settled) {
    if (!t.VerifyPlayerList()) return FALSE;
    t.UpdateScoresAndColors(WorkingSectionID, round - 1);
    if (section.pairingStyle == StyleRoundRobin || section.pairingStyle == StyleScheveningen) return TRUE;
    return HandleAdjournedGames(t, round - 1, options.askAdjourned, settled);
}

} // namespace

LOGICAL PairTournamentRound(Tournament& t, short sectionID, long round, const PAIRINGOPTIONS& given) {
    long sectionRecord = t.SectionRecordFromID(sectionID);
    SECTION section;
    if (sectionRecord < 0 || !t.GetSection(sectionRecord, &section)) return FALSE;
    if (round < 1 || round > MaxRounds) {
        PAIRINGRESULT r = PairSectionRound(section, nullptr, 0, given, nullptr);
        ShowAlert(r.message.c_str());
        return FALSE;
    }
    TempLevel level;
    LOGICAL ok = FALSE;
    SavedPlayers saved;
    std::vector<short> settled;
    try {
        t.ExtractSection(sectionID, FALSE, TRUE);
        if (ScoreWorkingSet(t, section, round, given, settled)) {
            PAIRINGOPTIONS options = given;
            options.round = round;
            options.ratingRules = RatingRulesOf(section);
            std::vector<PAIRINGPLAYER> players;
            EnterPlayers(t, round, options.ratingRules, players, saved);
            options.colorSwitch = &t.colorSwitch;
            // Switch setting 40: team sections are paired on game points.
            options.teamOnGamePoints = section.IsTeamSection() && options.switches[SettingPairOnGamePoints];
            if (options.teamOnGamePoints) options.colorRoundsFactor = std::max(1L, t.MaximumGamePoints());
            options.askKeepForcedBoards = [] { return YesNoBox(KeepForcedBoardsText, TRUE); };
            PairingLogSink* log = options.switches[SettingPairingLog] ? OpenPairingLog() : nullptr;
            PAIRINGRESULT r =
                PairSectionRound(section, players.data(), static_cast<long>(players.size()), options, log);
            if (!r.ok) {
                saved.Restore(t);
                if (!r.message.empty()) ShowAlert(r.message.c_str());
            } else {
                for (size_t k = 0; k < r.numbers.size(); k++) {
                    INDIVIDUAL p;
                    if (!t.GetIndividual(r.numberedRecords[k], &p)) continue;
                    p.pairingNumber = r.numbers[k];
                    t.PutIndividual(r.numberedRecords[k], &p, PutsPairingNumber);
                }
                for (const PAIRINGOUTPUT& line : r.pairs)
                    PostGame(t, section, line, round);
                long old = section.roundsPaired;
                t.GetSection(sectionRecord, &section);
                section.roundsPaired = static_cast<int16_t>(round);
                if (r.tableSize) section.rrTableSize = static_cast<int8_t>(r.tableSize);
                t.PutSection(sectionRecord, &section);
                t.PairingChange(sectionID, round, old);
                CountPostedColours(t, section, r.pairs);
                for (short record : settled)
                    t.RecordAssumedScore(record);
                if (!r.message.empty()) ShowAlert(r.message.c_str());
                ok = TRUE;
            }
            if (log) ShowPairingLog();
        }
    } catch (...) {
        // An error from the search (a Cancel) leaves the round's games as they were.
        saved.Restore(t);
        throw;
    }
    return ok;
}

long PairRemainingRounds(Tournament& t, short sectionID, long from, const PAIRINGOPTIONS& given) {
    long done = from - 1;
    for (long round = from; round <= MaxRounds; round++) {
        SECTION section;
        if (!t.GetSectionByID(sectionID, &section)) break;
        long last = section.pairingStyle == StyleRoundRobin     ? section.rrTableSize - 1
                    : section.pairingStyle == StyleScheveningen ? section.rrTableSize
                                                                : 0;
        // The table's size is known once its first round is paired; before that, the
        // first round asked for is tried.
        if (round > last && (round > from || last > 0)) break;
        PAIRINGOPTIONS options = given;
        options.round = round;
        if (!PairTournamentRound(t, sectionID, round, options)) break;
        done = round;
    }
    return done;
}
