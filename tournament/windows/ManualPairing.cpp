// The manual pairing dialog, the board dialog and the force-pairing command.
#include "windows/ManualPairing.h"

#include "pairing/DialogValues.h"
#include "windows/GameList.h"
#include "model/GameScoring.h"
#include "pairing/PairingEngine.h"
#include "model/PlayerNames.h"
#include "base/Services.h"

#include <cstdio>
#include <string>

namespace {

// Pairs two players of a section by hand, either anew or to correct an existing game. The pairing
// dialog is filled by Initialize, may exchange its two sides in Command, and is read by Verify
// into board, rounds, players and replace; OnAcceptance works from those members without reading
// the items again, so Verify must have passed first. ForcePairing and CorrectPairings start it,
// the latter calling SetModification before Process because Initialize shows the old values. A
// small second dialog edits a board number alone. The numbers below are the item tags of the
// pairing dialog.
enum : long {
    WhiteListItem = 4,
    BlackListItem = 6,
    Round1Item = 8,
    Round2Item = 10,
    BoardItem = 12,
    WhiteFirstItem = 13,
};

constexpr long NewBoardItem = 4;

// A question about a player: the text with the player's name in place of its "%s".
std::string Question(const char* format, Tournament& t, short record) {
    INDIVIDUAL p;
    char name[PlayerNameSize] = "";
    if (t.GetIndividual(record, &p)) FormatName(&p, name, 0, &t);
    std::string text = format;
    size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

// The game of a player's round slot when it has an opponent; -1 otherwise.
short PairedGame(Tournament& t, short player, long round) {
    INDIVIDUAL p;
    GAME g;
    // A slot whose game lacks one of its players counts as unpaired, so Verify does not ask before
    // replacing it.
    if (!t.GetIndividual(player, &p) || !t.GetGame(p.Game(round), &g)) return NoRecord;
    return g.player1 >= 0 && g.player2 >= 0 ? p.Game(round) : NoRecord;
}

// Rounds count from 1 and the games array from 0, so round 3 is stored in games[2]; a round
// outside 1 to MaxRounds has no slot and is ignored.
void LinkSlot(Tournament& t, short player, long round, short game) {
    INDIVIDUAL p;
    if (!t.GetIndividual(player, &p) || round < 1 || round > MaxRounds) return;
    p.games[round - 1] = game;
    t.PutIndividual(player, &p, PutsGames);
}

void SetStatus(Tournament& t, short player, short status) {
    INDIVIDUAL p;
    if (!t.GetIndividual(player, &p) || p.status == status) return;
    p.status = status;
    t.PutIndividual(player, &p, PutsStatus);
}

} // namespace

PairingDialogClass::PairingDialogClass(Tournament& t, short id)
    : EDialog("PairingDialog", 13), tournament(t), section(id),
      whiteList(std::make_unique<PlayerSelectList>(&t, id)),
      blackList(std::make_unique<PlayerSelectList>(&t, id)) {
    SECTION s;
    if (t.GetSectionByID(id, &s)) nextRound = s.roundsPaired + 1;
}

void PairingDialogClass::SetModification(long player1, long player2, long b, long round1, long round2) {
    correction = TRUE;
    oldPlayers[0] = player1;
    oldPlayers[1] = player2;
    oldBoard = b;
    oldRounds[0] = round1;
    oldRounds[1] = round2;
}

void PairingDialogClass::Initialize() {
    SECTION s{};
    tournament.GetSectionByID(section, &s);
    // The boxes start at the last paired round, not the next one: 3 when three rounds are paired,
    // and 1 when none is, since 0 would be refused.
    long preset = s.roundsPaired > 0 ? s.roundsPaired : 1;
    SetTextFormatted(Round1Item, "%ld", correction ? oldRounds[0] : preset);
    SetTextFormatted(Round2Item, "%ld", correction ? oldRounds[1] : preset);
    SetTextFormatted(BoardItem, "%ld", correction ? oldBoard : static_cast<long>(s.firstBoard));
    ListBoxSetup(WhiteListItem, whiteList.get());
    ListBoxSetup(BlackListItem, blackList.get());
    ListBoxInit(WhiteListItem);
    ListBoxInit(BlackListItem);
    if (correction) {
        whiteList->SelectPlayer(static_cast<short>(oldPlayers[0]));
        blackList->SelectPlayer(static_cast<short>(oldPlayers[1]));
    }
    SetFocus(WhiteListItem);
}

LOGICAL PairingDialogClass::CheckRoundBoxes(long& round1, long& round2) {
    double value = 0;
    if (FieldValue(Round1Item, &value, 1, MaxRounds, TRUE) != 0) return FALSE;
    round1 = static_cast<long>(value);
    if (FieldValue(Round2Item, &value, 1, MaxRounds, TRUE) != 0) return FALSE;
    round2 = static_cast<long>(value);
    // nextRound is one past the paired rounds: with 3 paired, rounds 4 and 2 pass, while 4 and 5
    // bring the question.
    if (round1 <= nextRound && round2 <= nextRound) return TRUE;
    if (!YesNoBox(SkippingRoundsText, FALSE)) return FALSE;
    // A yes holds for the rest of the dialog. Command and Verify both come through here, and
    // without this the same question would return on acceptance.
    nextRound = MaxRounds;
    return TRUE;
}

LOGICAL PairingDialogClass::ReportInfo(long& b, long& round1, long& round2, long& player1, long& player2) {
    double value = 0;
    // A negative answer refuses the dialog; a positive one is let through and gives board 0,
    // unlike in the round boxes, where anything but 0 refuses.
    int read = FieldValue(BoardItem, &value, 0, 32767, FALSE);
    if (read < 0) return FALSE;
    b = read == 0 ? static_cast<long>(value) : 0;
    if (!CheckRoundBoxes(round1, round2)) return FALSE;
    player1 = whiteList->List()->Selected() ? whiteList->List()->ReadChoiceInfo() : -1;
    player2 = blackList->List()->Selected() ? blackList->List()->ReadChoiceInfo() : -1;
    return TRUE;
}

long PairingDialogClass::Command(long tag, long, long) {
    if (tag != WhiteFirstItem) return 1;
    long round1 = 0, round2 = 0;
    if (!CheckRoundBoxes(round1, round2)) return 1;
    EList* white = whiteList->List();
    EList* black = blackList->List();
    if (!white->Selected() || !black->Selected()) return 1;
    INDIVIDUAL a, b;
    if (!tournament.GetIndividual(white->ReadChoiceInfo(), &a) ||
        !tournament.GetIndividual(black->ReadChoiceInfo(), &b))
        return 1;
    COLORNEEDS needA = 0, needB = 0;
    long streakA = 0, streakB = 0;
    double balance = 0;
    tournament.ComputeScoresAndColors(&a, MaxRounds, needA, streakA, balance, round1);
    tournament.ComputeScoresAndColors(&b, MaxRounds, needB, streakB, balance, round2);
    // The larger need goes to the white side, then the larger streak: needs 1 and 2 swap, needs 2
    // and 2 with streaks 3 and 1 stay. AlternatingColor is asked only on a full tie, so a decided
    // pairing leaves tournament.colorSwitch alone.
    LOGICAL swap = needB != needA       ? needB > needA
                   : streakB != streakA ? streakB > streakA
                                        : AlternatingColor(&tournament.colorSwitch) == 1;
    if (!swap) return 1;
    whiteList->SelectPlayer(b.recordNumber);
    blackList->SelectPlayer(a.recordNumber);
    // The rounds go with their players: when a white player in round 3 and a black one in round 4
    // change places, the boxes then read 4 and 3.
    if (round1 != round2) {
        SetTextFormatted(Round1Item, "%ld", round2);
        SetTextFormatted(Round2Item, "%ld", round1);
    }
    return 1;
}

LOGICAL PairingDialogClass::Verify() {
    if (!ReportInfo(board, rounds[0], rounds[1], players[0], players[1])) return FALSE;
    // A list without a choice reports -1, which must not reach the record calls below.
    if (players[0] < 0 || players[1] < 0) return FALSE;
    if (players[0] == players[1]) {
        ShowAlert(SelfPairingText);
        return FALSE;
    }
    short game1 = PairedGame(tournament, static_cast<short>(players[0]), rounds[0]);
    short game2 = PairedGame(tournament, static_cast<short>(players[1]), rounds[1]);
    replace = FALSE;
    // Equal numbers mean that the two already play each other, or that neither has a game, so no
    // other pairing is disturbed. Games 17 and -1, or 17 and 20, bring the question.
    if ((game1 >= 0 || game2 >= 0) && game1 != game2) {
        if (!OKCancelBox(OtherPairingsText)) return FALSE;
        replace = TRUE;
    }
    return TRUE;
}

void PairingDialogClass::OnAcceptance() {
    SECTION s{};
    tournament.GetSectionByID(section, &s);
    if (replace) {
        // Both old games leave their players' slots; their records stay.
        short game1 = PairedGame(tournament, static_cast<short>(players[0]), rounds[0]);
        // Both numbers are read before either game is taken out, as ChangeGame alters the slots
        // they come from.
        short game2 = PairedGame(tournament, static_cast<short>(players[1]), rounds[1]);
        if (game1 >= 0) ChangeGame(tournament, game1, NoRecord);
        if (game2 >= 0 && game2 != game1) ChangeGame(tournament, game2, NoRecord);
    }
    GAME g{};
    g.player1 = static_cast<int16_t>(players[0]);
    g.round1 = static_cast<int16_t>(rounds[0]);
    g.player2 = static_cast<int16_t>(players[1]);
    g.round2 = static_cast<int16_t>(rounds[1]);
    g.board = static_cast<int16_t>(board);
    // Player 1 came from the white list, so white is 1, which CorrectPairings reads back as player
    // 1 having white.
    g.white = 1;
    g.result = ResultNone;
    newGame = static_cast<short>(tournament.AddGameRecord(&g, &s, s.IsTeamSection() || s.IsMultiGame()));
    LinkSlot(tournament, static_cast<short>(players[0]), rounds[0], newGame);
    LinkSlot(tournament, static_cast<short>(players[1]), rounds[1], newGame);
    tournament.PairingChange(section, rounds[0], rounds[0]);
    if (rounds[1] != rounds[0]) tournament.PairingChange(section, rounds[1], rounds[1]);
    if (!correction) return;
    for (long k = 0; k < 2; ++k) {
        short former = static_cast<short>(oldPlayers[k]);
        // Changing a game of 5 and 8 into one of 5 and 9 asks about 8 alone.
        if (former >= 0 && former != players[0] && former != players[1])
            CheckForWithdrawal(former, s, oldRounds[k]);
    }
    for (long player : players)
        CheckForReinstatement(static_cast<short>(player));
}

// A player put out of a corrected game is either withdrawn, with status 1, or gets a bye record
// built with ResultLoss in the slot of the old round.
void PairingDialogClass::CheckForWithdrawal(short player, const SECTION& s, long round) {
    if (YesNoBox(Question(WithdrawnQuestion, tournament, player).c_str(), FALSE)) {
        SetStatus(tournament, player, 1);
        return;
    }
    INDIVIDUAL p;
    if (!tournament.GetIndividual(player, &p)) return;
    GAME bye{};
    GenerateBye(&p, &bye, ResultLoss);
    bye.round1 = bye.round2 = static_cast<int16_t>(round);
    short number = static_cast<short>(tournament.AddGameRecord(&bye, &s, FALSE));
    LinkSlot(tournament, player, round, number);
}

void PairingDialogClass::CheckForReinstatement(short player) {
    INDIVIDUAL p;
    if (!tournament.GetIndividual(player, &p) || p.status == 0) return;
    if (YesNoBox(Question(ReactivateQuestion, tournament, player).c_str(), TRUE))
        SetStatus(tournament, player, 0);
}

long PairingDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1400;
    anchor = "dialogboxmanualpairing";
    return 1;
}

// ---------------------------------------------------------------- the board dialog

NewBoardDialogClass::NewBoardDialogClass(long b) : EDialog("NewBoardDialog", 4), board(b) {}

void NewBoardDialogClass::Initialize() {
    SetTextFormatted(NewBoardItem, "%ld", board);
    FocusWholeText(*this, NewBoardItem);
}

LOGICAL NewBoardDialogClass::Verify() {
    double value = 0;
    if (FieldValue(NewBoardItem, &value, 1, 32767, TRUE) != 0) return FALSE;
    board = static_cast<long>(value);
    return TRUE;
}

long NewBoardDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2220;
    anchor = "changeboardnumber";
    return 1;
}

// ---------------------------------------------------------------- commands

void ForcePairing(Tournament& t) {
    SECTION s;
    if (!t.SelectedSection(&s)) return;
    // Opened before the dialog and closed after it, so that all OnAcceptance stores is undone as
    // one step.
    UndoOperation operation(t, "Manual Pairing");
    PairingDialogClass dialog(t, s.id);
    dialog.Process();
}

long CorrectPairings(Tournament& t, const GAME& game) {
    // With white at 0, player 1 as number 7 in round 3 and player 2 as number 9 in round 4 are
    // passed on as white 9 in round 4 and black 7 in round 3.
    short white = game.white ? game.player1 : game.player2;
    short black = game.white ? game.player2 : game.player1;
    long whiteRound = game.white ? game.round1 : game.round2;
    long blackRound = game.white ? game.round2 : game.round1;
    INDIVIDUAL p;
    if (!t.GetIndividual(white, &p)) return 0;
    PairingDialogClass dialog(t, p.section);
    dialog.SetModification(white, black, game.board, whiteRound, blackRound);
    return dialog.Process();
}
