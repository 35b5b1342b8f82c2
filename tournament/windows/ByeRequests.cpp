// A player's byes asked for in advance: each round's state read from his slots, changed in
// the dialog, and written back as bye records or as the results of the byes already there.
#include "windows/ByeRequests.h"

#include "base/Services.h"

#include <cstdio>

namespace {

// Lets the user edit one player's byes round by round. The list's constructor reads each round
// into two equal arrays, the buttons change only current, and CopyInfo writes the rounds where it
// differs from initial. Nothing reaches the tournament before acceptance. The game slots are
// changed in the caller's INDIVIDUAL, which this code does not store itself.
enum : long { TitleItem = 3, RoundsItem = 4, FullItem = 5, HalfItem = 6, ZeroItem = 7, NoneItem = 8 };

// Indexed by BYESTATUS, so the order must follow the values of that enum.
constexpr const char* Suffixes[] = {"", "-Paired", "-Zero", "-Half", "-Full"};
constexpr NAMEMODIFIERS TitleModifiers = 133;
constexpr long TitleWidth = 30;

} // namespace

BYESTATUS ByeStatusOf(const GAME* g) {
    if (!g) return ByeNone;
    // Must come before the results are looked at, since a win or draw in a paired game is no bye.
    if (!g->IsBye()) return ByePaired;
    if (g->result == ResultWin || g->result == ResultFullBye) return ByeFull;
    if (g->result == ResultDraw) return ByeHalf;
    return ByeZero;
}

short ByeResultOf(BYESTATUS status, LOGICAL oddPlayer) {
    switch (status) {
    case ByeFull:
        // ByeStatusOf turns both results back into ByeFull, so the choice made through oddPlayer
        // does not show in the list.
        return oddPlayer ? ResultFullBye : ResultWin;
    case ByeHalf:
        return ResultDraw;
    case ByeZero:
        return ResultLoss;
    default:
        return ResultNone;
    }
}

ByeRoundsSelectList::ByeRoundsSelectList(INDIVIDUAL* p, Tournament* t)
    : DialogSelectList(DragSelects, &rounds), player(p), tournament(t) {
    for (long r = 1; r <= MaxRounds; ++r) {
        GAME g;
        LOGICAL has = tournament->GetGame(player->Game(r), &g) ? TRUE : FALSE;
        current[r - 1] = initial[r - 1] = ByeStatusOf(has ? &g : nullptr);
        // Rows and array entries count from 0 and rounds from 1: round 3 is row 2 and current[2].
        rounds.Push(r - 1);
    }
}

ByeRoundsSelectList::~ByeRoundsSelectList() = default;

LOGICAL ByeRoundsSelectList::GetTextLine(long row, char* text) {
    if (row < 0 || row >= MaxRounds) return FALSE;
    std::snprintf(text, ListLineSize, "Round %ld%s", row + 1, Suffixes[current[row]]);
    return TRUE;
}

void ByeRoundsSelectList::SetByeValue(long round, BYESTATUS status) {
    // A paired round is locked, so a selection that spans paired rounds changes only the others.
    if (round < 1 || round > MaxRounds || current[round - 1] == ByePaired) return;
    current[round - 1] = status;
}

// Counts in half points: one full and one half bye give 3, that is 1.5 points.
long ByeRoundsSelectList::TotalByes() const {
    long half = 0;
    for (BYESTATUS s : current)
        half += s == ByeFull ? 2 : s == ByeHalf ? 1 : 0;
    return half;
}

long ByeRoundsSelectList::CopyInfo() {
    SECTION section{};
    tournament->GetSectionByID(player->section, &section);
    long changes = 0, fullChanges = 0;
    // Compares with the starting state, so a round changed to a bye and back again counts as no
    // change and is not written.
    for (long k = 0; k < MaxRounds; ++k)
        if (current[k] != initial[k]) {
            changes++;
            if (current[k] == ByeFull) fullChanges++;
        }
    LOGICAL oddPlayer = FALSE;
    // The question is put only when a single round changed and it became a full bye; yes gives
    // ResultWin and no gives ResultFullBye. With several changes, full byes are stored as
    // ResultWin without asking.
    if (changes == 1 && fullChanges == 1) oddPlayer = YesNoBox(RequestedByeQuestion, FALSE) ? FALSE : TRUE;
    for (long r = 1; r <= MaxRounds; ++r) {
        BYESTATUS s = current[r - 1];
        if (s == initial[r - 1]) continue;
        short result = ByeResultOf(s, oddPlayer);
        if (s == ByeNone) {
            player->games[r - 1] = NoRecord;
        } else if (player->Game(r) >= 0) {
            // The slot already has a record, so changing its result is enough; paired games do not
            // come here, because SetByeValue leaves them as they were.
            tournament->ResetResult(player->Game(r), result);
        } else {
            GAME g{};
            long n = tournament->AddGameRecord(&g, &section, FALSE);
            // The new record starts from the section's defaults: the bye's fields win.
            tournament->GetGame(static_cast<short>(n), &g);
            g.player1 = player->recordNumber;
            g.player2 = NoRecord;
            g.round1 = g.round2 = static_cast<int16_t>(r);
            g.board = 0;
            g.white = 1;
            g.result = result;
            tournament->PutGame(static_cast<short>(n), &g, GamePutGeneral);
            player->games[r - 1] = static_cast<int16_t>(n);
        }
        tournament->PairingChange(player->section, r, r);
    }
    return changes;
}

ByesDialogClass::ByesDialogClass(Tournament& t, INDIVIDUAL* p)
    : EDialog("ByesDialog", 8), tournament(t), player(p), list(p, &t) {}

void ByesDialogClass::Initialize() {
    char name[FormattedIndividualSize] = "";
    tournament.FormatIndividual(player, name, TitleModifiers, TitleWidth);
    // The 16 extra bytes hold the 9 characters put before the name.
    char title[FormattedIndividualSize + 16];
    std::snprintf(title, sizeof title, "Byes for %s", name);
    SetText(TitleItem, title);
    ListBoxSetup(RoundsItem, &list);
    ListBoxInit(RoundsItem);
}

void ByesDialogClass::ChangeSelectedTo(BYESTATUS status) {
    for (long row = 0; row < list.Rounds().Count(); ++row)
        if (list.Rounds().IsSelected(row)) list.SetByeValue(row + 1, status);
    list.Draw();
}

long ByesDialogClass::Command(long tag, long, long) {
    switch (tag) {
    case FullItem:
        ChangeSelectedTo(ByeFull);
        break;
    case HalfItem:
        ChangeSelectedTo(ByeHalf);
        break;
    case ZeroItem:
        ChangeSelectedTo(ByeZero);
        break;
    case NoneItem:
        ChangeSelectedTo(ByeNone);
        break;
    default:
        break;
    }
    return 1;
}

void ByesDialogClass::OnAcceptance() {
    changed = list.CopyInfo() > 0 ? TRUE : FALSE;
}

long ByesDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1340;
    anchor = "dialogboxassignbyes";
    return 1;
}

// FALSE covers both a Cancel and an acceptance that changed nothing.
LOGICAL EnterByes(Tournament& t, INDIVIDUAL* player) {
    ByesDialogClass dialog(t, player);
    if (!dialog.Process()) return FALSE;
    return dialog.Changed();
}
