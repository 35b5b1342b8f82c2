// The meaning of a game: predicates, the worth of each result code to each side, the
// credit of single games, team matches and multi-game matches, byes and board texts.
#include "model/GameScoring.h"

#include "model/Settings.h"
#include "model/Tournament.h"

#include <cstdio>
#include <cstring>

namespace {

// Switch settings read here.

constexpr long WeightedBoards = 12;

// Half points of side 1 and side 2 by result code; unknown codes give nothing.
long Side1Points(short result) {
    switch (result) {
    case ResultWin:
    case ResultForfeitWin:
    // A full bye pays side 1 only, because GenerateBye puts the player there; Side2Points has no
    // case for it.
    case ResultFullBye:
        return 2;
    case ResultDraw:
    case ResultHalfEach:
        return 1;
    default:
        return 0;
    }
}

long Side2Points(short result) {
    switch (result) {
    case ResultLoss:
    case ResultForfeitLoss:
        return 2;
    case ResultDraw:
    case ResultHalfEach:
        return 1;
    default:
        return 0;
    }
}

void AddCredit(GAMECREDIT& sum, const GAMECREDIT& credit) {
    sum.points += credit.points;
    sum.games += credit.games;
    sum.otherPoints += credit.otherPoints;
    sum.played += credit.played;
}

// Accepts a game that belongs to a match but is not itself a match. UpdateMultiGameSums needs this
// to keep its calls to GameCredit one level deep, and UpdateMatchGames to pick the records it may
// overwrite.
LOGICAL IsIndividualMatchGame(const GAME& game) {
    return (game.style & GameStyleMatchGame) != 0 &&
           (game.style & (GameStyleTeamMatch | GameStyleMultiGame)) == 0;
}

} // namespace

// ---------------------------------------------------------------- predicates

LOGICAL IsForfeitResult(short result) {
    return result == ResultForfeitWin || result == ResultForfeitLoss || result == ResultHalfEach ||
           result == ResultDoubleForfeit;
}

LOGICAL GAME::IsForfeit() const {
    return IsForfeitResult(result);
}

LOGICAL GAME::IsPlayed() const {
    // Together with IsForfeit and IsBye this sorts games without overlap: each game is exactly one
    // of the three. A game between two players that has no result yet already counts as played;
    // HasScore is the stricter test.
    return !IsForfeit() && player1 >= 0 && player2 >= 0;
}

LOGICAL GAME::IsBye() const {
    return (player1 < 0 || player2 < 0) && !IsForfeit();
}

LOGICAL GAME::HasScore() const {
    return IsPlayed() && result != ResultNone;
}

void GAME::BoardAssignment(short player, char* out) const {
    if (player1 >= 0 && player2 >= 0) {
        // Both comparisons agree when the player has White: player 1 with white 1, or player 2
        // with white 0. Player 1 with White on board 7 gets "7W". The caller's buffer must hold 12
        // bytes.
        LOGICAL hasWhite = (player == player1) == (white == 1);
        std::snprintf(out, 12, "%d%c", board, hasWhite ? 'W' : 'B');
    } else if (result == ResultFullBye || result == ResultWin) {
        std::strcpy(out, "BYE");
    } else if (result == ResultDraw) {
        std::strcpy(out, "HALF");
    } else {
        std::strcpy(out, "NONE");
    }
}

long GameResult(const GAME* game, LOGICAL side1, LOGICAL& played) {
    played = game->IsPlayed();
    // Without this test a loss code in a game with no player 2 would credit 2 half points to the
    // empty side.
    if ((side1 ? game->player1 : game->player2) < 0) return 0;
    return side1 ? Side1Points(game->result) : Side2Points(game->result);
}

void GenerateBye(const INDIVIDUAL* player, GAME* game, short result) {
    game->player1 = player->recordNumber;
    game->player2 = NoRecord;
    game->board = NoRecord;
    // Copied from round1, so the caller must have set that before the call. The style is left as
    // it was.
    game->round2 = game->round1;
    game->result = result;
    game->white = 1;
}

// ---------------------------------------------------------------- match walker

void WMATCH::Setup(Tournament* owner, short match) {
    tournament = owner;
    matchGame = match;
    // Zeroed before the checks, so a failed Setup leaves a walker that visits nothing.
    games = 0;
    MATCH first;
    if (!owner || match < 0 || !owner->GetMatchRecord(static_cast<short>(match + 1), &first)) return;
    // A count from a damaged file must not send the walk past the store.
    long room = (owner->GameCount() - (match + 1)) * MatchEntries;
    // With 20 game records and the match at 16, three records follow it, so at 5 entries each the
    // walk is held to 15. A negative count becomes 0.
    games = first.games < 0 ? 0 : first.games;
    if (games > room) games = room;
}

short WMATCH::Game(long i) const {
    if (i < 0 || i >= games) return NoRecord;
    MATCH record;
    // Match records lie directly behind the match's game record, so entry 7 is in record matchGame
    // + 2 at index 2. Each call reads the record again.
    if (!tournament->GetMatchRecord(static_cast<short>(matchGame + 1 + i / MatchEntries), &record))
        return NoRecord;
    short n = record.game[i % MatchEntries];
    return n >= 0 && n < tournament->GameCount() ? n : NoRecord;
}

short Tournament::PullMatchGame(short matchGame, long i) {
    // Sets up a new walker for each entry, which reads the first match record every time; a loop
    // over many entries is cheaper with one WMATCH.
    WMATCH walker;
    walker.Setup(this, matchGame);
    return walker.Game(i);
}

// ---------------------------------------------------------------- board weights

long Tournament::GamePoints(short matchGame, LOGICAL side1, LOGICAL&) {
    MATCH match;
    // These are the half points stored in the match record, not a fresh sum; without a record the
    // side has 0.
    if (matchGame < 0 || !GetMatchRecord(static_cast<short>(matchGame + 1), &match)) return 0;
    return side1 ? match.points1 : match.points2;
}

void Tournament::SetWeightTag(short sectionID) {
    SECTION section;
    // BoardWeight depends on this flag, so it must be set for the right section first. A section
    // that cannot be read clears it, and the short circuit keeps its unset fields from being
    // looked at.
    weightTag = GetSectionByID(sectionID, &section) && section.sectionType == SectionWeightedTeam;
}

long Tournament::BoardWeight(long board) {
    // Boards count from 0. Outside a weighted section, or past the twelfth weight, a board weighs
    // 1.
    if (!weightTag || board < 0 || board >= WeightedBoards) return 1;
    return info.boardWeights[board];
}

long Tournament::MaximumGamePoints() {
    // Leaves weightTag set for the working section, replacing what an earlier SetWeightTag chose.
    SetWeightTag(workingSection);
    SECTION section;
    if (!GetSectionByID(workingSection, &section) || section.maxBoards < 1) return 0;
    long sum = 0;
    for (long board = 0; board < section.maxBoards; ++board)
        sum += BoardWeight(board);
    // GameCredit uses this sum as the mark of a drawn match: four unweighted boards share 8 half
    // points, so 4 for a side is a draw.
    return sum;
}

// ---------------------------------------------------------------- credit

LOGICAL Tournament::GameCredit(short n, LOGICAL side1, GAMECREDIT& out) {
    // Cleared first, so a game that cannot be read counts as nothing. The answer is FALSE only for
    // a multi-game match that still has a game without a result.
    out = GAMECREDIT{};
    GAME game;
    if (!GetGame(n, &game)) return TRUE;
    LOGICAL played = FALSE;
    long base = GameResult(&game, side1, played);
    if (game.style & GameStyleMultiGame) {
        GAMECREDIT sums[2];
        // Asking for the credit can write to the store, since this call brings the match's points
        // and result up to date. Both sides are summed even when one is wanted, because the result
        // compares them.
        LOGICAL finished = UpdateMultiGameSums(n, game, sums[0], sums[1]);
        out = side1 ? sums[0] : sums[1];
        return finished;
    }
    if (game.style & GameStyleTeamMatch) {
        LOGICAL unused = FALSE;
        long gamePoints = GamePoints(n, side1, unused);
        if (settings[SettingMatchFromGamePoints]) {
            long drawn = MaximumGamePoints();
            // With four unweighted boards the mark is 4: a side with 5 half points gets 2, with 4
            // gets 1, with 3 gets 0.
            base = gamePoints > drawn ? 2 : gamePoints == drawn ? 1 : 0;
        }
        // The setting decides which score leads; the other one goes into otherPoints, so neither
        // is lost.
        if (settings[SettingPairOnGamePoints])
            out = GAMECREDIT{gamePoints, 1, base, played};
        else
            out = GAMECREDIT{base, 1, gamePoints, played};
        return TRUE;
    }
    // A bye or forfeit counts its points and one game, but adds nothing to otherPoints or played.
    out = GAMECREDIT{base, 1, played ? base : 0, played};
    return TRUE;
}

// Adds up the individual games of multi-game match n for both sides, writes the game
// points and the match result back when they changed, and answers whether every game
// has a result. Only individual games are counted, so a damaged entry naming a match
// cannot start an endless recursion.
LOGICAL Tournament::UpdateMultiGameSums(short n, const GAME& match, GAMECREDIT& side1, GAMECREDIT& side2) {
    WMATCH walker;
    walker.Setup(this, n);
    LOGICAL allForfeit = TRUE;
    LOGICAL unfinished = FALSE;
    for (long i = 0; i < walker.MaxGames(); ++i) {
        short g = walker.Game(i);
        GAME game;
        if (g < 0 || !GetGame(g, &game) || !IsIndividualMatchGame(game)) continue;
        GAMECREDIT credit;
        // Side 1 of each game is credited to side 1 of the match, so the games must keep the
        // match's order of players.
        GameCredit(g, TRUE, credit);
        AddCredit(side1, credit);
        GameCredit(g, FALSE, credit);
        AddCredit(side2, credit);
        if (!game.IsForfeit()) allForfeit = FALSE;
        // One open game holds the match result at ResultNone, though the points so far are still
        // stored.
        if (game.result == ResultNone) unfinished = TRUE;
    }
    MATCH record;
    if (GetMatchRecord(static_cast<short>(n + 1), &record) &&
        (record.points1 != side1.points || record.points2 != side2.points)) {
        record.points1 = static_cast<int16_t>(side1.points);
        record.points2 = static_cast<int16_t>(side2.points);
        PutMatchRecord(static_cast<short>(n + 1), &record);
    }
    short result = ResultNone;
    if (!unfinished) {
        // Two games ending 3 to 1 in half points give a win. At 2 to 2 the match is drawn, or half
        // each when all games were forfeits; at 0 to 0 it is a double forfeit.
        long p1 = side1.points, p2 = side2.points;
        if (p1 > p2)
            result = allForfeit ? ResultForfeitWin : ResultWin;
        else if (p1 < p2)
            result = allForfeit ? ResultForfeitLoss : ResultLoss;
        else
            result = p1 == 0 ? ResultDoubleForfeit : allForfeit ? ResultHalfEach : ResultDraw;
    }
    if (result != match.result) {
        GAME changed = match;
        changed.result = result;
        // Stored with PutGame, because ReplaceGameRecord could pass the match's result down over
        // the results of its games.
        PutGame(n, &changed, GamePutGeneral);
    }
    return !unfinished;
}

// ---------------------------------------------------------------- changes

void Tournament::ReplaceGameRecord(short n, GAME* game, GAMEPUTS kind) {
    // The whole record is stored whatever the kind; kind only selects what is passed down to the
    // games of a multi-game match.
    PutGame(n, game, GamePutGeneral);
    if (game->style & GameStyleMultiGame) UpdateMatchGames(game, n, kind);
}

void Tournament::UpdateMatchGames(GAME* match, short n, GAMEPUTS kind) {
    WMATCH walker;
    walker.Setup(this, n);
    for (long i = 0; i < walker.MaxGames(); ++i) {
        short g = walker.Game(i);
        GAME game;
        // Only the match's own games take the change: a damaged entry naming another
        // game must not overwrite it.
        if (g < 0 || !GetGame(g, &game) || !IsIndividualMatchGame(game)) continue;
        switch (kind) {
        case GamePutGeneral: {
            // The style is kept because it marks the record as a single game of the match. With
            // the match's own style, IsIndividualMatchGame would reject it and later walks would
            // skip it.
            uint8_t style = game.style;
            game = *match;
            game.style = style;
            break;
        }
        case GamePutBoard:
            game.board = match->board;
            break;
        case GamePutColor:
            game.white = match->white;
            break;
        case GamePutResult:
            game.result = match->result;
            break;
        default:
            // Continues the loop rather than leaving the switch, so an unlisted kind writes
            // nothing.
            continue;
        }
        PutGame(g, &game, GamePutGeneral);
    }
}

// ---------------------------------------------------------------- board texts

void Tournament::GetBoardAssignment(short player, char* out) {
    // Stays in place when the player, the section or the game of round roundsPaired cannot be
    // read. BoardAssignment may write 12 bytes, so out needs at least that much room.
    std::strcpy(out, "None");
    INDIVIDUAL record;
    SECTION section;
    GAME game;
    if (!GetIndividual(player, &record) || !GetSectionForPlayer(player, &section)) return;
    if (!GetGame(record.Game(section.roundsPaired), &game)) return;
    game.BoardAssignment(player, out);
}

void Tournament::GetFormattedOpponent(short player, char* out) {
    std::strcpy(out, "None");
    INDIVIDUAL record;
    SECTION section;
    GAME game;
    if (!GetIndividual(player, &record) || !GetSectionForPlayer(player, &section)) return;
    if (!GetGame(record.Game(section.roundsPaired), &game)) return;
    // Cleared once the game is found: "None" means there is no game, while an empty text means the
    // opponent's record could not be read, as with a bye.
    out[0] = 0;
    INDIVIDUAL opponent;
    if (!GetIndividual(game.player1 == player ? game.player2 : game.player1, &opponent)) return;
    FormatIndividual(&opponent, out, NameFieldModifiers(2), 30);
}

// Format 2 follows the list settings and format 3 the sheet settings; format 1 takes only the team
// code from the list settings. Any other format gives 0, without even the style preferences.
// GetFormattedOpponent uses format 2, so list settings change its text too.
NAMEMODIFIERS Tournament::NameFieldModifiers(PAIRINGNAMEFORMAT format) {
    NAMEMODIFIERS m = 0;
    switch (format) {
    case 1:
        m = NameStylePreferences;
        if (settings[SettingListTeam]) m |= NameTeamCode;
        break;
    case 2:
        m = NameStylePreferences | NameTitleFirst;
        if (settings[SettingListPairingNumber]) m |= NamePairingNumber;
        if (settings[SettingListTeam]) m |= NameTeamCode;
        if (settings[SettingListScore]) m |= NameScore;
        if (settings[SettingListRating]) m |= NameRating;
        break;
    case 3:
        m = NameStylePreferences | NameTitleFirst;
        if (settings[SettingSheetPairingNumber]) m |= NamePairingNumber;
        if (settings[SettingSheetScore]) m |= NameScore;
        if (settings[SettingSheetRating]) m |= NameRating;
        if (settings[SettingSheetTeam]) m |= NameTeamCode;
        if (settings[SettingSheetHitList]) m |= NameHitListStar;
        break;
    default:
        break;
    }
    return m;
}
