// Menu items addressed by command code: their title, enabled state and check mark.
// The last state asked for each code is kept, so it can be read back whether or not
// the menu bar has such an item; every change is forwarded to the platform menu bar.
#pragma once

#include "base/BaseTypes.h"

#include <string>

struct MENUITEMSTATE {
    std::string title;
    LOGICAL enabled = FALSE;
    int checked = 0;
};

// Sets an item: a title of none leaves the title, checked -1 leaves the check mark.
void SetMenuItem(long code, const char* title, LOGICAL enabled, int checked);
void SetMenuItemEnabled(long code, LOGICAL enabled);
void SetMenuItemTitle(long code, const char* title);
void SetMenuItemChecked(long code, LOGICAL checked);
// The last state set for code; FALSE when it was never set.
LOGICAL GetMenuItem(long code, MENUITEMSTATE& state);
