// Menu item states, forwarded to the platform menu bar.
#include "MenuItems.h"

#include "PlatformHost.h"

#include <map>

namespace {
std::map<long, MENUITEMSTATE> items;
}

void SetMenuItem(long code, const char* title, LOGICAL enabled, int checked) {
    MENUITEMSTATE& state = items[code];
    if (title) state.title = title;
    state.enabled = enabled;
    if (checked >= 0) state.checked = checked;
    TheApplicationHost().SetMenuItem(code, title, enabled, checked);
}

LOGICAL GetMenuItem(long code, MENUITEMSTATE& state) {
    auto found = items.find(code);
    if (found == items.end()) return FALSE;
    state = found->second;
    return TRUE;
}
