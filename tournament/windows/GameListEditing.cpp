// Editing in the game list: results typed or entered in the result dialog, results
// cleared, colours and pairings corrected, games split, flagged, deleted and moved to
// other boards. Every change is one named undo operation of the tournament.
#include "windows/GameList.h"

#include "model/GameScoring.h"
#include "shell/InputKeys.h"
#include "windows/ManualPairing.h"
#include "model/PlayerNames.h"
#include "windows/ResultEntry.h"
#include "base/Services.h"

#include <cstdio>
#include <string>

namespace {

// The handlers that show these alerts return before they open an undo operation, so a refused
// command leaves no entry in the undo history.
constexpr const char* ShowAllFirstText = "Use Games-Show All Before Quick Entry";
constexpr const char* SelectOneText = "Select One Game to Start Quick Entry";
constexpr const char* CantChangeText = "Can't change individual game.\nEdit match instead";
constexpr const char* CantEditText = "Can't edit individual game.\nEdit match instead";
constexpr const char* CantSplitText = "Can't split individual game.\nSplit match";
constexpr const char* CantSplitExpandedText = "Can't split individual game.\nSplit in Show Pairings view";
constexpr const char* CantCorrectExpandedText =
    "Can't correct pairings in this view\nUse Show Pairings first";
constexpr const char* CantDeleteText = "Can't delete individual game.\nEdit match instead";
constexpr const char* CantDeleteExpandedText = "Can't delete individual games.\nUse Show Pairings first";
constexpr const char* ClearQuestion = "Are you sure you want to clear the scores?";
// The first name is the player who would have White after the change, not the one who has it now;
// CorrectColor fills the names in that swapped order.
constexpr const char* ColorQuestion = "Pairing is %s(White) %s(Black)?";
constexpr const char* SplitQuestion = "Split result for %s vs %s?";
constexpr const char* PostedResultQuestion =
    "WARNING!!! Deleting game with posted result.\nShould I continue?";
constexpr const char* RequestedByeQuestion = "WARNING!!! Deleting requested bye.\nShould I continue?";
constexpr const char* BoardBelowOneText = "The boards would not all stay at 1 or more.";
// SplitPairings puts this mark on the original record, which the first player keeps, and SplitCopy
// on the added record, which becomes the second player's.
constexpr uint8_t SplitOwnRecord = 0xFF;
constexpr uint8_t SplitCopy = 1;

// A record that can't be read gives an empty string, so the questions built from it still appear,
// with a blank where the name would be.
std::string PlayerName(Tournament* t, short record) {
    INDIVIDUAL p;
    char name[PlayerNameSize] = "";
    if (t->GetIndividual(record, &p)) FormatName(&p, name, 0, t);
    return name;
}

// Compares the whole style, not one bit of it, and holds only while the view is collapsed: the row
// then stands for a whole match, so a single result can't be entered on it.
LOGICAL IsCollapsedMatch(const GAME& g, LOGICAL expanded) {
    return g.style == GameStyleMultiGame && !expanded ? TRUE : FALSE;
}

// Tests one bit of the style, so a game within a match is recognised whatever other bits are set.
LOGICAL IsExpandedGame(const GAME& g) {
    return (g.style & GameStyleMatchGame) ? TRUE : FALSE;
}

// A bye may carry its full point as a plain win as well as a full bye; DoClear treats both as not
// requested and warns about the remaining byes.
LOGICAL FullPointBye(const GAME& g) {
    return g.result == ResultFullBye || g.result == ResultWin ? TRUE : FALSE;
}

} // namespace

// ---------------------------------------------------------------- results

long GameList::NavigatorKeystroke(long key, unsigned long keys) {
    if (!IsTypingKey(key, keys) || key == KeySpace || key == KeyBackspace) return 2;
    short code = ResultNone;
    if (!TypedResult(key, code)) return 0;
    long row = FocusRow();
    if (filter != FilterAll) {
        ShowAlert(ShowAllFirstText);
        return 0;
    }
    // The focused row must also be the sole selected one, so that the result can't land on a game
    // other than the one the user sees chosen.
    if (Selected() != 1 || !IsSelected(row)) {
        ShowAlert(SelectOneText);
        return 0;
    }
    if (memberGames) {
        ShowAlert(CantChangeText);
        return 0;
    }
    short number = RowGame(row);
    GAME g;
    if (!tournament->GetGame(number, &g)) return 0;
    // A collapsed match takes no typed result. The user is offered the expanded view, and the key
    // is dropped either way, because the focused row may then show something else.
    if (IsCollapsedMatch(g, expandMatches)) {
        if (YesNoBox(SwitchToExpandedText, TRUE)) {
            ToggleMultiGames();
            Idle();
        }
        return 0;
    }
    bool forfeit = code == ResultDoubleForfeit;
    // Results are stored from the first player's side, so a decisive code is negated when it was
    // typed for the other one: a win typed for player two is stored as a loss. Other codes are
    // left as they are.
    if ((code == ResultWin || code == ResultLoss) && !ForPlayerOne(TRUE, g)) code = static_cast<short>(-code);
    UndoOperation operation(*tournament, "Enter score");
    if (code == ResultNone) {
        // Nothing changes: the next game comes up.
    } else if (forfeit ? !g.IsForfeit() : g.result != ResultNone && g.result != code) {
        Beep();
        if (!EnterGameResult(*tournament, &g, number)) return 0;
    } else if (!forfeit) {
        tournament->ResetResult(number, code);
        tournament->RescoreGame(number);
    }
    MoveToNextRow(row);
    return 0;
}

// The anchor is set before the focus moves, so that a Shift range starts at the row being left; an
// anchor already set is kept.
void GameList::SpecialPreMove(long, unsigned long) {
    if (anchorState == 0) SetSelectAnchor();
}

// With the extend key held the range grows from the anchor; otherwise the new row becomes the
// selection by itself.
void GameList::SpecialPostMove(long, unsigned long held) {
    if (KeyboardExtendFlag(held)) {
        KeyboardSelectRange(held);
        return;
    }
    UnAnchoredSelect(TRUE, FALSE);
    NotifyOfSelectionStatus();
}

void GameList::MoveToNextRow(long row) {
    if (row + 1 < Count()) {
        // As the arrow would: the next game is chosen alone and anchors Shift's range.
        ChangeFocus(row + 1, FocusColumn(), FALSE);
        UnAnchoredSelect(TRUE, FALSE);
    } else {
        // After the last game the selection is emptied and the anchor dropped. A further typed
        // result then meets the check for one selected game and can't overwrite the last one.
        BeginSelectionProcess();
        SelectAll(FALSE);
        EndSelectionProcess();
        anchorState = 0;
    }
    SetMenusChanged(TRUE);
}

// Returns TRUE only when the dialog was completed. Switching to the expanded view also gives
// FALSE, so EnterScores stops instead of going on with row numbers taken before the switch.
LOGICAL GameList::EnterScore(long row) {
    short number = RowGame(row);
    GAME g;
    if (!tournament->GetGame(number, &g)) return FALSE;
    if (IsCollapsedMatch(g, expandMatches)) {
        if (YesNoBox(SwitchToExpandedText, TRUE)) {
            ToggleMultiGames();
            DoSpecialFunction(NoticeIdle, nullptr);
        }
        return FALSE;
    }
    return EnterGameResult(*tournament, &g, number) ? TRUE : FALSE;
}

// One undo operation spans the whole selection. The first FALSE from EnterScore ends the loop, and
// results entered before it stay.
void GameList::EnterScores() {
    UndoOperation operation(*tournament, "Game Result");
    for (long row : SelectedRows())
        if (!EnterScore(row)) break;
}

void GameList::DoDoubleClick(long row, long) {
    if (row < 0 || row >= Count()) return;
    if (memberGames) {
        ShowAlert(CantEditText);
        return;
    }
    UndoOperation operation(*tournament, "Game Result");
    EnterScore(row);
}

void GameList::ClearScores() {
    if (memberGames) {
        ShowAlert(CantChangeText);
        return;
    }
    if (!YesNoBox(ClearQuestion, TRUE)) return;
    UndoOperation operation(*tournament, "Clear Results");
    for (long row : SelectedRows()) {
        short number = RowGame(row);
        GAME g;
        // Byes keep their result: it is the kind of bye, not a score that was posted.
        if (!tournament->GetGame(number, &g) || g.IsBye()) continue;
        tournament->ResetResult(number, ResultNone);
        if (g.style == GameStyleMultiGame) {
            // The record is read again because the reset went to the stored game, not to this
            // copy; the match's games must be updated from the cleared state.
            tournament->GetGame(number, &g);
            tournament->UpdateMatchGames(&g, number, GamePutResult);
        }
        tournament->RescoreGame(number);
    }
}

// ---------------------------------------------------------------- pairings

LOGICAL GameList::CorrectColor(long row) {
    short number = RowGame(row);
    GAME g;
    INDIVIDUAL a, b;
    if (!tournament->GetGame(number, &g) || !tournament->GetIndividual(g.player1, &a) ||
        !tournament->GetIndividual(g.player2, &b))
        return TRUE;
    // The names are crossed on purpose: with g.white set, player one has White now, so player two
    // is put in the White place of the question.
    short black = g.white ? g.player2 : g.player1;
    short white = g.white ? g.player1 : g.player2;
    char question[2 * PlayerNameSize + 64];
    std::snprintf(question, sizeof question, ColorQuestion, PlayerName(tournament, black).c_str(),
                  PlayerName(tournament, white).c_str());
    if (!OKCancelBox(question)) return FALSE;
    g.white = g.white ? 0 : 1;
    tournament->ReplaceGameRecord(number, &g, GamePutColor);
    tournament->RescoreGame(number);
    return TRUE;
}

void GameList::CorrectColors() {
    if (memberGames) {
        ShowAlert(CantEditText);
        return;
    }
    UndoOperation operation(*tournament, "Game Color Changes");
    for (long row : SelectedRows())
        if (!CorrectColor(row)) break;
}

void GameList::CorrectPairings() {
    if (memberGames) {
        ShowAlert(CantChangeText);
        return;
    }
    std::vector<long> rows = SelectedRows();
    // The whole selection is checked before the first change, so one expanded game refuses the
    // command without leaving some pairings already corrected.
    for (long row : rows) {
        GAME g;
        if (tournament->GetGame(RowGame(row), &g) && IsExpandedGame(g)) {
            ShowAlert(CantCorrectExpandedText);
            return;
        }
    }
    UndoOperation operation(*tournament, "Pairing Changes");
    for (long row : rows) {
        GAME g;
        // Read afresh here, since correcting an earlier pairing may have altered this game too.
        if (!tournament->GetGame(RowGame(row), &g)) continue;
        if (!::CorrectPairings(*tournament, g)) break;
    }
}

// Gives the two players of one game separate records, so that their results can differ. The
// original stays with player one; a copy is added and player two's entry for the round is pointed
// at it.
void GameList::SplitPairings() {
    std::vector<long> rows = SelectedRows();
    if (rows.size() != 1) return;
    short number = RowGame(rows[0]);
    GAME g;
    if (!tournament->GetGame(number, &g) || g.IsBye()) return;
    if (memberGames) {
        ShowAlert(CantSplitText);
        return;
    }
    if (IsExpandedGame(g)) {
        ShowAlert(CantSplitExpandedText);
        return;
    }
    short white = g.white ? g.player1 : g.player2;
    short black = g.white ? g.player2 : g.player1;
    char question[2 * PlayerNameSize + 64];
    std::snprintf(question, sizeof question, SplitQuestion, PlayerName(tournament, white).c_str(),
                  PlayerName(tournament, black).c_str());
    if (!OKCancelBox(question)) return;
    UndoOperation operation(*tournament, "Split Results");
    g.split = SplitOwnRecord;
    tournament->PutGame(number, &g, GamePutGeneral);
    SECTION s{};
    tournament->GetSectionForPlayer(g.player2, &s);
    GAME copy = g;
    short added = static_cast<short>(tournament->AddGameRecord(&copy, &s, FALSE));
    // The copy is taken from g once more, because AddGameRecord was handed a pointer to it and may
    // have filled in fields of its own.
    copy = g;
    copy.split = SplitCopy;
    tournament->PutGame(added, &copy, GamePutNew);
    INDIVIDUAL second;
    if (!tournament->GetIndividual(g.player2, &second) || g.round2 < 1 || g.round2 > MaxRounds) return;
    // Rounds count from 1 and the array from 0, so round 3 is games[2]. The range check above
    // keeps the index inside the array.
    second.games[g.round2 - 1] = added;
    tournament->PutIndividual(g.player2, &second, PutsGames);
    tournament->PairingChange(second.section, g.round2, g.round2);
}

void GameList::MarkFIDERatable(LOGICAL flag) {
    UndoOperation operation(*tournament, "FIDE Flagging");
    for (long row : SelectedRows()) {
        short number = RowGame(row);
        GAME g;
        // The flag is brought to TRUE or FALSE before comparing, as a caller may pass another
        // nonzero value. Games already in the wanted state are not written.
        if (!tournament->GetGame(number, &g) || g.IsFIDERatable() == (flag ? TRUE : FALSE)) continue;
        g.SetFIDERatable(flag);
        tournament->PutGame(number, &g, GamePutGeneral);
    }
}

void GameList::DoClear() {
    std::vector<long> rows = SelectedRows();
    if (rows.empty()) return;
    if (memberGames) {
        ShowAlert(CantDeleteText);
        return;
    }
    LOGICAL scored = FALSE, requested = FALSE;
    // This pass only looks: it refuses expanded games and notes what needs a warning, so both
    // questions come before the first deletion.
    for (long row : rows) {
        GAME g;
        if (!tournament->GetGame(RowGame(row), &g)) continue;
        if (IsExpandedGame(g)) {
            ShowAlert(CantDeleteExpandedText);
            return;
        }
        if (g.HasScore()) scored = TRUE;
        if (g.IsBye() && !FullPointBye(g)) requested = TRUE;
    }
    if (scored && !YesNoBox(PostedResultQuestion, FALSE)) return;
    if (requested && !YesNoBox(RequestedByeQuestion, FALSE)) return;
    UndoOperation operation(*tournament, "Games Clear");
    // Game numbers are collected first, because deleting a game can change which game a row shows.
    std::vector<short> games;
    for (long row : rows)
        games.push_back(RowGame(row));
    for (short number : games) {
        ChangeGame(*tournament, number, NoRecord);
        tournament->RescoreGame(number);
    }
}

// ---------------------------------------------------------------- boards

void GameList::ChangeBoardNumber() {
    std::vector<long> rows = SelectedRows();
    if (rows.empty()) return;
    GAME first;
    if (!tournament->GetGame(RowGame(rows[0]), &first)) return;
    long b0 = first.board;
    NewBoardDialogClass dialog(b0);
    if (!dialog.Process() || dialog.Board() == b0) return;
    long b1 = dialog.Board();
    // Each move planned first: no board may end at 0 or below.
    std::vector<std::pair<short, long>> moves;
    if (rows.size() > 1) {
        for (long row : rows) {
            GAME g;
            if (tournament->GetGame(RowGame(row), &g)) moves.emplace_back(RowGame(row), g.board + (b1 - b0));
        }
    } else {
        // Games give way towards the vacated board. Moving 5 to 2 sends 2 to 3, 3 to 4 and 4 to 5;
        // moving 2 to 5 sends 5 to 4 and so on. The walk ends at the first board without another
        // game.
        long step = b1 < b0 ? 1 : -1;
        short moved = RowGame(rows[0]);
        moves.emplace_back(moved, b1);
        long assigned = b1;
        // Each game moves at most once, so the walk ends.
        for (long guard = 0; guard < Count(); ++guard) {
            short next = NoRecord;
            for (long row = 0; row < Count() && next < 0; ++row) {
                short number = RowGame(row);
                GAME g;
                // Only games of the same rounds compete for a board. The boards read here are the
                // stored ones, as nothing is written until the plan is complete.
                if (!tournament->GetGame(number, &g) || g.round1 != first.round1 ||
                    g.round2 != first.round2 || g.board != assigned)
                    continue;
                LOGICAL done = FALSE;
                // The game being moved still has its old board in the store, so without this test
                // the walk would find it there and move it a second time.
                for (auto& move : moves)
                    done = done || move.first == number;
                if (!done) next = number;
            }
            if (next < 0) break;
            assigned += step;
            moves.emplace_back(next, assigned);
        }
    }
    // One board below 1 refuses the whole plan, before the undo operation opens and before a
    // record changes.
    for (auto& move : moves)
        if (move.second < 1) {
            ShowAlert(BoardBelowOneText);
            return;
        }
    UndoOperation operation(*tournament, "Board Changes");
    for (auto& move : moves) {
        GAME g;
        if (!tournament->GetGame(move.first, &g)) continue;
        g.board = static_cast<int16_t>(move.second);
        tournament->ReplaceGameRecord(move.first, &g, GamePutBoard);
    }
    // The record is stored as a general change, which tells no list of a new board:
    // this one puts its rows in board order at the next idle time.
    needsResort = TRUE;
}
