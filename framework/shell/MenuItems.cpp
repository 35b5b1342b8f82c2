// Menu item states, forwarded to the platform menu bar.
#include "shell/MenuItems.h"

#include "shell/PlatformHost.h"

#include <map>

namespace {
// Holds the last state requested per command code, while each setter also forwards its change to
// the application host. An entry is created by the first setter that names its code, its other
// fields at their defaults.
std::map<long, MENUITEMSTATE> items;
}

void SetMenuItem(long code, const char* title, LOGICAL enabled, int checked) {
    if (title) SetMenuItemTitle(code, title);
    SetMenuItemEnabled(code, enabled);
    if (checked >= 0) SetMenuItemChecked(code, checked);
}

void SetMenuItemEnabled(long code, LOGICAL enabled) {
    items[code].enabled = enabled ? TRUE : FALSE;
    TheApplicationHost().EnableMenuItem(code, enabled);
}

void SetMenuItemTitle(long code, const char* title) {
    items[code].title = title ? title : "";
    TheApplicationHost().SetMenuItemTitle(code, title ? title : "");
}

void SetMenuItemChecked(long code, LOGICAL checked) {
    items[code].checked = checked ? 1 : 0;
    TheApplicationHost().CheckMenuItem(code, checked);
}

LOGICAL GetMenuItem(long code, MENUITEMSTATE& state) {
    // Looked up with find because indexing would insert an entry, and a code never set would then
    // seem set.
    auto found = items.find(code);
    if (found == items.end()) return FALSE;
    state = found->second;
    return TRUE;
}
