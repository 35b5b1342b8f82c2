// Dragging a player from one cell of a game list to another: colours swapped within a
// game, players switched between games of a round, a player moved into another section
// in round 1, two byes paired. Only within one window; every change is one named undo
// operation of the tournament.
#include "windows/GameList.h"

#include "model/GameScoring.h"
#include "windows/ManualPairing.h"
#include "model/PlayerNames.h"
#include "base/Services.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Turns a drag between two player cells into changes of game and player records. The press sets
// the source cell, IsValidDrop sets the target cell, and SwitchPlayers reads both from the
// members, so no data travels with the drag message. SwitchPlayers first makes its checks and asks
// its questions, then rewrites the two games and the players' links to them, and finally calls
// PairingChange for the sections concerned. A player's games entry for a round and the game record
// that names the player must always be changed together.
constexpr long WhiteField = 3;
constexpr long BlackField = 5;

constexpr const char* ExpandedSwitchText = "Can't do switch in this view.\nUse Show Pairings first";
constexpr const char* RecordedResultText = "Can't do switch if game has recorded result";
constexpr const char* SameRoundText = "Switches must be for same round";
constexpr const char* OtherSectionText = "Can't switch players in different sections";
constexpr const char* TeamAndIndividualText = "Trying to pair team and individual";
constexpr const char* SectionSwitchQuestion = "Switch %s to Section %s";
constexpr const char* HavePlayedText = "%s and %s have played\n";
constexpr const char* PairQuestion = "%sPair %s and %s?";
constexpr const char* SwitchQuestion = "%sSwitch %s and %s?";
constexpr const char* WithdrawQuestion = "Withdraw %s?";

// Gives an empty string for a negative record or one that can't be read, so callers can format the
// result without a check.
std::string NameOf(Tournament* t, short record) {
    INDIVIDUAL p;
    char name[PlayerNameSize] = "";
    if (record >= 0 && t->GetIndividual(record, &p)) FormatName(&p, name, 0, t);
    return name;
}

// Whether two players met over the board in a round other than this one.
LOGICAL HavePlayed(Tournament* t, short a, short b, long round) {
    INDIVIDUAL p;
    if (a < 0 || b < 0 || !t->GetIndividual(a, &p)) return FALSE;
    for (long r = 1; r <= MaxRounds; ++r) {
        GAME g;
        if (r == round || !t->GetGame(p.Game(r), &g) || IsForfeitResult(g.result)) continue;
        if ((g.player1 == a && g.player2 == b) || (g.player1 == b && g.player2 == a)) return TRUE;
    }
    return FALSE;
}

// The round in which a game's side plays.
long RoundOf(const GAME& g, LOGICAL one) {
    return one ? g.round1 : g.round2;
}

} // namespace

// Row -1 means the point is outside the listed games. A valid row with side -1 means a column
// other than White or Black, so callers need to test both.
void GameList::CellSide(EPOINT eventPoint, long& row, long& side) {
    long col = 0;
    side = -1;
    if (!PtToCell(eventPoint, row, col, FALSE) || row >= Count()) {
        row = -1;
        return;
    }
    long field = FieldOf(col);
    if (field == WhiteField) side = 0;
    if (field == BlackField) side = 1;
}

// Drop points arrive in window coordinates and must be mapped through the scroll view before a
// cell is looked up. The press in SendDragMessageInit is used as it comes.
EPOINT GameList::EventPoint(EPOINT windowPoint) {
    if (!ScrollView()) return windowPoint;
    return UnmapPoint(ScrollView()->FromContainer(CGPoint{windowPoint.h, windowPoint.v}));
}

// Any side other than 0 is taken as Black, so -1 has to be ruled out before this is called.
LOGICAL GameList::CellIsPlayerOne(const GAME& g, long side) {
    return ForPlayerOne(side == 0 ? TRUE : FALSE, g);
}

// The result is negative when that side of the game is empty, as on the Black side of a bye.
short GameList::CellPlayer(const GAME& g, long side) {
    return CellIsPlayerOne(g, side) ? g.player1 : g.player2;
}

// ---------------------------------------------------------------- as the source

void GameList::SendDragMessageInit(EPOINT press) {
    CellSide(press, dragSourceRow, dragSourceSide);
    dragTargetRow = dragTargetSide = -1;
    dragMessageSent = FALSE;
}

LOGICAL GameList::GetDropMessageInit(long& kind, void*& data) {
    kind = GameListDragKind;
    data = nullptr;
    dragMessageSent = FALSE;
    return tournament ? TRUE : FALSE;
}

LOGICAL GameList::GetDropMessage(long& kind, void*& data, void*& item) {
    kind = GameListDragKind;
    data = item = nullptr;
    // A drag carries a single item: the first call delivers it and later calls report that nothing
    // is left. Both init methods clear the flag for the next drag.
    if (dragMessageSent) return FALSE;
    dragMessageSent = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------- as the target

LOGICAL GameList::CanAcceptDropFrom(long kind, void* sourceView) {
    // The source cell is kept in this object's members, so a drag that began in another view would
    // be read against the wrong rows.
    return kind == GameListDragKind && sourceView == ScrollView() ? TRUE : FALSE;
}

// Besides answering, this stores the target cell that SwitchPlayers uses later. The same row with
// the other side is allowed, since that is how colours are swapped.
LOGICAL GameList::IsValidDrop(long, void*, EPOINT point) {
    CellSide(EventPoint(point), dragTargetRow, dragTargetSide);
    if (dragSourceRow < 0 || dragTargetRow < 0 || dragSourceSide < 0 || dragTargetSide < 0) return FALSE;
    if (dragSourceRow == dragTargetRow && dragSourceSide == dragTargetSide) return FALSE;
    if (memberGames) return FALSE;
    GAME source;
    if (!tournament->GetGame(RowGame(dragSourceRow), &source)) return FALSE;
    // The empty Black side of a bye holds nobody to drag.
    return CellPlayer(source, dragSourceSide) >= 0 ? TRUE : FALSE;
}

// A null point means there is no new cell to mark, and a null oldPoint that there is none to
// unmark. Nothing is redrawn while the pointer stays in the same cell; otherwise the old box is
// removed before the new one is drawn.
void GameList::ShowDragTarget(EPOINT* point, EPOINT* oldPoint) {
    long row = -1, side = -1, oldRow = -1, oldSide = -1;
    if (point) CellSide(EventPoint(*point), row, side);
    if (oldPoint) CellSide(EventPoint(*oldPoint), oldRow, oldSide);
    if (point && oldPoint && row == oldRow && side == oldSide) return;
    if (oldPoint && oldRow >= 0) ShowDragBox(EventPoint(*oldPoint), FALSE, FALSE);
    if (point && row >= 0) ShowDragBox(EventPoint(*point), TRUE, FALSE);
}

LOGICAL GameList::TakeDropMessage(long kind, EPOINT point, void*) {
    // Validating again at the release point also refreshes the target cell, so the switch acts on
    // where the drop landed and not on an earlier position.
    if (kind != GameListDragKind || !IsValidDrop(kind, ScrollView(), point)) return TRUE;
    SwitchPlayers();
    return TRUE;
}

// Here m is the player dragged and q the opponent left behind; d is the player displaced and o the
// opponent who stays in the target game. For example, with game 7 as 12 against 40 and game 9 as 5
// against 33, dragging 12 onto 5 within a section gives 12 against 33 in game 9 and 5 against 40
// in game 7.
void GameList::SwitchPlayers() {
    short sourceGame = RowGame(dragSourceRow), targetGame = RowGame(dragTargetRow);
    GAME s, t;
    if (!tournament->GetGame(sourceGame, &s) || !tournament->GetGame(targetGame, &t)) return;
    const LOGICAL same = sourceGame == targetGame;
    if ((s.style & GameStyleMatchGame) || (t.style & GameStyleMatchGame)) {
        ShowAlert(ExpandedSwitchText);
        return;
    }
    // Only a game with two players counts as played, so a bye can take part in a switch although
    // it has a result. A colour swap within one game skips this test and is allowed after a result
    // is recorded.
    auto played = [](const GAME& g) { return g.player1 >= 0 && g.player2 >= 0 && g.result != ResultNone; };
    if (!same && (played(s) || played(t))) {
        ShowAlert(RecordedResultText);
        return;
    }
    const LOGICAL mIsOne = CellIsPlayerOne(s, dragSourceSide);
    const long round = RoundOf(s, mIsOne);
    // The round is used below as games[round - 1], so this check also keeps that index within the
    // array.
    if (round < 1 || round > MaxRounds) return;
    if (!same) {
        // Each player present in either game must be in the same round, because the exchange
        // writes one round number for all of them. Empty sides are skipped.
        for (const GAME* g : {&s, &t})
            for (LOGICAL one : {TRUE, FALSE})
                if ((one ? g->player1 : g->player2) >= 0 && RoundOf(*g, one) != round) {
                    ShowAlert(SameRoundText);
                    return;
                }
    }
    const short m = mIsOne ? s.player1 : s.player2;
    const short q = mIsOne ? s.player2 : s.player1;
    const LOGICAL dIsOne = CellIsPlayerOne(t, dragTargetSide);
    const short d = dIsOne ? t.player1 : t.player2;
    const short o = dIsOne ? t.player2 : t.player1;
    INDIVIDUAL mover, displaced, other;
    if (!tournament->GetIndividual(m, &mover)) return;
    const LOGICAL hasD = d >= 0 && tournament->GetIndividual(d, &displaced);
    const LOGICAL hasO = o >= 0 && tournament->GetIndividual(o, &other);
    // The section comes from the displaced player, or from the remaining opponent when the cell
    // dropped on is empty. With neither, the mover's own section is used and no section change
    // follows.
    const short targetSection = hasD ? displaced.section : hasO ? other.section : mover.section;

    // The drop's operation, opened by whichever step first changes a record.
    std::optional<UndoOperation> operation;
    // Only the first call creates the operation, so its name wins: a drop that also changes
    // section stays "Section/Game Switch" when the game step calls this again. A drop refused
    // before any call creates no operation.
    auto open = [&](const char* name) {
        if (!operation) operation.emplace(*tournament, name);
    };
    const LOGICAL sectionChanged = mover.section != targetSection;
    if (sectionChanged) {
        SECTION target;
        if (!tournament->GetSectionByID(targetSection, &target)) return;
        if (round != 1) {
            ShowAlert(OtherSectionText);
            return;
        }
        // Both answers are reduced to TRUE or FALSE first, so that two different nonzero values
        // don't compare as unequal.
        if ((target.IsTeamSection() ? TRUE : FALSE) != (mover.IsTeam() ? TRUE : FALSE)) {
            ShowAlert(TeamAndIndividualText);
            return;
        }
        char abbrev[sizeof target.abbrev + 1];
        char question[PlayerNameSize + sizeof abbrev + 64];
        std::snprintf(question, sizeof question, SectionSwitchQuestion, NameOf(tournament, m).c_str(),
                      target.GetAbbrev(abbrev));
        if (!OKCancelBox(question)) return;
        open("Section/Game Switch");
        mover.section = targetSection;
        tournament->PutIndividual(m, &mover, PutsSection);
    }

    std::string prefix;
    if (!same) {
        char text[2 * PlayerNameSize + 32] = "";
        // One warning at most is put before the question. The displaced player against the
        // opponent left behind is looked at first, the dragged player against the new opponent
        // only if that gives nothing.
        if (hasD && q >= 0 && HavePlayed(tournament, d, q, round))
            std::snprintf(text, sizeof text, HavePlayedText, NameOf(tournament, d).c_str(),
                          NameOf(tournament, q).c_str());
        else if (hasO && HavePlayed(tournament, m, o, round))
            std::snprintf(text, sizeof text, HavePlayedText, NameOf(tournament, m).c_str(),
                          NameOf(tournament, o).c_str());
        prefix = text;
    }

    if (!hasD && q < 0) {
        // Two byes: the pairing dialog, preset with the bye player and the one dragged.
        open("Force Pair");
        // The target game is copied with the dragged player as its second player, and the pairing
        // dialog takes over from there. None of the record changes below are made on this path.
        GAME pairing = t;
        pairing.player2 = m;
        pairing.round2 = pairing.round1;
        ::CorrectPairings(*tournament, pairing);
        return;
    }

    char question[2 * PlayerNameSize + 2 * 64];
    if (!hasD)
        std::snprintf(question, sizeof question, PairQuestion, prefix.c_str(), NameOf(tournament, m).c_str(),
                      NameOf(tournament, o).c_str());
    else
        std::snprintf(question, sizeof question, SwitchQuestion, prefix.c_str(),
                      NameOf(tournament, m).c_str(), NameOf(tournament, d).c_str());
    if (!OKCancelBox(question)) return;
    open("Game Switch");

    if (same) {
        // Only the colour flag is flipped. Players, result and board stay as they are, so a
        // recorded result still belongs to the same player.
        s.white = s.white ? 0 : 1;
        tournament->ReplaceGameRecord(sourceGame, &s, GamePutGeneral);
        tournament->PairingChange(mover.section, round, round);
        return;
    }

    // Kept before the target's result is cleared: if the target was a bye, its result passes to
    // the opponent left behind, who now gets the bye instead.
    const short formerResult = t.result;
    t.result = ResultNone;
    if (dIsOne) {
        t.player1 = m;
        t.round1 = static_cast<int16_t>(round);
    } else {
        t.player2 = m;
        t.round2 = static_cast<int16_t>(round);
    }
    mover.games[round - 1] = targetGame;
    tournament->PutIndividual(m, &mover, PutsGames);

    // What becomes of the source game and of the player displaced.
    auto sourceBecomesByeOf = [&](short player, short result) {
        s.player1 = player;
        s.player2 = NoRecord;
        s.round1 = s.round2 = static_cast<int16_t>(round);
        s.white = 1;
        s.board = NoRecord;
        s.result = result;
    };
    if (!hasD) {
        // The new pairing takes over the source game's board. This must come before the source
        // becomes a bye, which clears that board.
        t.board = s.board;
        sourceBecomesByeOf(q, formerResult);
    } else if (sectionChanged) {
        // The displaced player can't fill the empty seat here, because the source game belongs to
        // another section. The opponent left behind therefore gets a bye scored as a win.
        if (q >= 0) sourceBecomesByeOf(q, ResultWin);
        char ask[PlayerNameSize + 32];
        std::snprintf(ask, sizeof ask, WithdrawQuestion, NameOf(tournament, d).c_str());
        // On Yes the displaced player loses the link to this round's game and gets status 1. On No
        // a new full-point bye record is added in the target section and its number is stored as
        // the player's game for the round.
        if (YesNoBox(ask, TRUE)) {
            displaced.games[round - 1] = NoRecord;
            displaced.status = 1;
            tournament->PutIndividual(d, &displaced, PutsGames | PutsStatus);
        } else {
            SECTION target{};
            tournament->GetSectionByID(targetSection, &target);
            GAME bye{};
            bye.round1 = static_cast<int16_t>(round);
            GenerateBye(&displaced, &bye, ResultFullBye);
            displaced.games[round - 1] =
                static_cast<int16_t>(tournament->AddGameRecord(&bye, &target, FALSE));
            tournament->PutIndividual(d, &displaced, PutsGames);
        }
    } else {
        // The displaced player takes the very seat the mover left, so the opponent keeps both
        // place and colour. The seat's round needs no change, as all players were found to be in
        // the same round.
        if (mIsOne)
            s.player1 = d;
        else
            s.player2 = d;
        displaced.games[round - 1] = sourceGame;
        tournament->PutIndividual(d, &displaced, PutsGames);
    }
    // Both games are written before PairingChange is called, so whatever it reads already has the
    // new pairings.
    tournament->ReplaceGameRecord(sourceGame, &s, GamePutGeneral);
    tournament->ReplaceGameRecord(targetGame, &t, GamePutGeneral);
    INDIVIDUAL sourceOwner;
    // After a move between sections the opponent left behind is still in the old one, so that
    // section gets its own call. Within a single section the test fails and one call is enough.
    if (q >= 0 && tournament->GetIndividual(q, &sourceOwner) && sourceOwner.section != targetSection)
        tournament->PairingChange(sourceOwner.section, round, round);
    tournament->PairingChange(targetSection, round, round);
}
