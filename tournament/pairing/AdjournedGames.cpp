// Unfinished games settled before pairing.
#include "pairing/AdjournedGames.h"

#include "model/PlayerNames.h"

#include <string>

namespace {

enum : long {
    GameItem = 4,
    WhiteGroupItem = 7,
    WhiteFirstItem = 8,
    BlackGroupItem = 11,
    BlackFirstItem = 12,
};

constexpr long Choices = 3; // 0, 1 or 2 half points

std::string PlayerName(Tournament& t, short record) {
    INDIVIDUAL p;
    if (!t.GetIndividual(record, &p)) return "";
    char name[PlayerNameSize];
    return FormatName(&p, name, 0, &t);
}

// The player who had white and the one who had black.
void Colours(const GAME& g, short& white, short& black) {
    white = g.white ? g.player1 : g.player2;
    black = g.white ? g.player2 : g.player1;
}

void AddPoints(Tournament& t, short record, long halfPoints) {
    INDIVIDUAL p;
    if (!t.GetIndividual(record, &p)) return;
    p.score = static_cast<int16_t>(p.score + halfPoints);
    t.PutIndividual(record, &p, PutsQuiet);
}

} // namespace

AdjournDialogClass::AdjournDialogClass(Tournament& t, const GAME* g)
    : EDialog("AdjournedDialog", 14), tournament(t), game(*g) {}

void AdjournDialogClass::Initialize() {
    short whitePlayer, blackPlayer;
    Colours(game, whitePlayer, blackPlayer);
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
    if (!dialog.Process()) return FALSE;
    results[0] = dialog.White();
    results[1] = dialog.Black();
    return TRUE;
}

LOGICAL HandleAdjournedGames(Tournament& t, long roundsDone) {
    for (long i = 0; i < t.WorkingSetCount(); ++i) {
        short record = static_cast<short>(t.WorkingSet()[i].player);
        INDIVIDUAL p;
        if (!t.GetIndividual(record, &p)) continue;
        for (long k = 0; k < roundsDone && k < MaxRounds; ++k) {
            GAME g;
            if (!t.GetGame(p.games[k], &g) || g.result != ResultNone) continue;
            // Each game is asked once: from its first player, or, for a game its first
            // player meets only in a later round, from the player who meets it now.
            LOGICAL fromHere = g.player1 == record && g.player2 >= 0 ? TRUE : g.round1 > roundsDone;
            if (!fromHere) continue;
            long results[2] = {1, 1};
            if (!TestAdjournedGame(t, &g, results)) return FALSE;
            short white, black;
            Colours(g, white, black);
            AddPoints(t, white, results[0]);
            AddPoints(t, black, results[1]);
        }
    }
    return TRUE;
}
