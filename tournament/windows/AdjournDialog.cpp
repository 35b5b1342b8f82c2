// The unfinished-game dialog: the game with its two players, three choices for each.
#include "windows/AdjournDialog.h"

#include "model/PlayerNames.h"
#include "pairing/AdjournedGames.h"

#include <cstdio>
#include <string>

namespace {

// Asks what result to assume for an unfinished game and hands back both players' choices in half
// points. TestAdjournedGame runs the dialog; Initialize shows the game and the starting choices,
// Command follows each click on a radio button, and the results are read from the dialog once it
// is accepted.
enum : long {
    GameItem = 4,
    WhiteGroupItem = 7,
    WhiteFirstItem = 8,
    BlackGroupItem = 11,
    BlackFirstItem = 12,
};

constexpr long Choices = 3; // 0, 1 or 2 half points

// An unreadable record gives an empty name, so the dialog still opens with that name blank.
std::string PlayerName(Tournament& t, short record) {
    INDIVIDUAL p;
    if (!t.GetIndividual(record, &p)) return "";
    char name[PlayerNameSize];
    return FormatName(&p, name, 0, &t);
}

} // namespace

// Copies the game, so g must not be null, and later changes to it do not reach the dialog.
AdjournDialogClass::AdjournDialogClass(Tournament& t, const GAME* g)
    : EDialog("AdjournedDialog", 14), tournament(t), game(*g) {}

void AdjournDialogClass::Initialize() {
    short whitePlayer, blackPlayer;
    GameColours(game, whitePlayer, blackPlayer);
    std::string whiteName = PlayerName(tournament, whitePlayer);
    std::string blackName = PlayerName(tournament, blackPlayer);
    char round[16];
    if (game.round1 != game.round2)
        std::snprintf(round, sizeof round, "X-Round");
    else
        std::snprintf(round, sizeof round, "Round %02d", game.round1);
    char text[256];
    std::snprintf(text, sizeof text, "%s %d.%s - %s", round, game.board, whiteName.c_str(),
                  blackName.c_str());
    SetText(GameItem, text);
    GroupBoxRename(WhiteGroupItem, whiteName.c_str());
    GroupBoxRename(BlackGroupItem, blackName.c_str());
    RadioButtonSet(WhiteFirstItem, Choices, white);
    RadioButtonSet(BlackFirstItem, Choices, black);
}

long AdjournDialogClass::Command(long tag, long, long) {
    // Tags 8 to 10 are White's buttons, so tag 9 sets white to 1, a half point; Black's 12 to 14
    // work alike.
    if (tag >= WhiteFirstItem && tag < WhiteFirstItem + Choices) {
        white = tag - WhiteFirstItem;
        RadioButtonSet(WhiteFirstItem, Choices, white);
    } else if (tag >= BlackFirstItem && tag < BlackFirstItem + Choices) {
        black = tag - BlackFirstItem;
        RadioButtonSet(BlackFirstItem, Choices, black);
    }
    return 1;
}

long AdjournDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1320;
    anchor = "dialogboxadjournedgames";
    return 1;
}

LOGICAL TestAdjournedGame(Tournament& t, const GAME* game, long* results) {
    AdjournDialogClass dialog(t, game);
    // A cancelled dialog leaves results untouched.
    if (!dialog.Process()) return FALSE;
    results[0] = dialog.White();
    results[1] = dialog.Black();
    return TRUE;
}
