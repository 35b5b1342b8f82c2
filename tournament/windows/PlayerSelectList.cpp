// The player list box of dialogs.
#include "windows/PlayerSelectList.h"

#include "model/PlayerNames.h"
#include "model/Tournament.h"

#include <cstdio>

PlayerSelectList::PlayerSelectList(Tournament* t, short section, unsigned short options)
    : DialogSelectList(options, &players), players(section, t) {
    AddStop('n', 36, JustifyLeft);
}

PlayerSelectList::~PlayerSelectList() {
    DetachView();
}

LOGICAL PlayerSelectList::GetTextLine(long record, char* text) {
    INDIVIDUAL player;
    if (!players.Owner() || !players.Owner()->GetIndividual(record, &player)) {
        text[0] = 0;
        return FALSE;
    }
    char name[PlayerNameSize];
    FormatName(&player, name, 0, players.Owner());
    std::snprintf(text, ListLineSize, "%s(%d)", name, player.pairingNumber);
    return TRUE;
}

void PlayerSelectList::SelectPlayer(short record) {
    long row = players.FindOne(record);
    if (row < 0) return;
    BeginSelectionProcess();
    SetFocusItem(row, NoScrolling);
    // The focus of a single-choice list chooses its row; the choice is made here all the same.
    players.SetChoice(row);
    EndSelectionProcess();
    PutInView(row);
}

void PlayerSelectList::ResetSection(short section) {
    players.ResetSection(section);
    Reinitialize();
}
