// The menu maps and the menu operations by code.
#include "shell/EMenu.h"

#include "shell/CommandCodes.h"
#include "base/Utf8.h"
#include "shell/MenuItems.h"
#include "shell/PlatformHost.h"

#include <string>

// Ties command codes to places in the menu bar and changes items by code. MenuSetup walks the maps
// once, turns each menu number into its index in the bar through MenuOrder, tags the item there
// and enables it; from then on callers name an item by its code alone. MenuItemActivate passes
// over the codes of OSHandles, and both MenuSetup and MenuActivateAll go through it. The maps must
// agree with the positions in the interface file, where gaps in the numbering are separators: menu
// 5000 has items at 1 and 3.
const MENUMAP MenuMaps[] = {
    {5000, 1, 10000},
    {5000, 3, 10111},

    {5001, 1, 10004},
    {5001, 2, 10002},
    {5001, 3, 10003},
    {5001, 5, 10005},
    {5001, 6, 10006},
    {5001, 7, 10007},
    {5001, 8, 10008},
    {5001, 10, 10101},
    {5001, 11, 10102},
    {5001, 12, 10103},
    {5001, 13, 10104},
    {5001, 14, 10105},
    {5001, 15, 10106},
    {5001, 17, 10001},
    {5001, 18, 10014},
    {5001, 20, 10016},

    {5002, 1, 10021},
    {5002, 2, 10022},
    {5002, 4, 10023},
    {5002, 5, 10024},
    {5002, 6, 10026},
    {5002, 7, 10027},
    {5002, 8, 10028},
    {5002, 10, 10031},
    {5002, 11, 10032},
    {5002, 12, 10033},
    {5002, 14, 10041},
    {5002, 15, 10035},
    {5002, 16, 10040},

    {5101, 1, 10011},
    {5101, 2, 10203},
    {5101, 3, 10204},
    {5101, 5, 10010},
    {5101, 6, 10206},
    {5101, 7, 10207},
    {5101, 9, 10208},
    {5101, 10, 10209},
    {5101, 11, 10210},
    {5101, 12, 10211},
    {5101, 13, 10212},
    {5101, 14, 10213},
    {5101, 16, 10214},
    {5101, 18, 10215},
    {5101, 20, 10219},
    {5101, 22, 10220},

    {5102, 1, 10301},
    {5102, 2, 10303},
    {5102, 3, 10302},
    {5102, 4, 10305},
    {5102, 5, 10306},
    {5102, 6, 10304},
    {5102, 8, 10307},
    {5102, 9, 10308},
    {5102, 10, 10309},
    {5102, 11, 10310},
    {5102, 12, 10311},
    {5102, 13, 10312},
    {5102, 15, 10313},
    {5102, 16, 10314},
    {5102, 17, 10315},
    {5102, 18, 10316},
    {5102, 20, 10317},
    {5102, 22, 10319},
    {5102, 23, 10318},
    {5102, 24, 10320},

    {5103, 1, 10401},
    {5103, 3, 10403},
    {5103, 4, 10407},
    {5103, 6, 10408},
    {5103, 7, 10409},
    {5103, 8, 10404},
    {5103, 9, 10410},
    {5103, 10, 10420},
    {5103, 11, 10411},
    {5103, 12, 10405},
    {5103, 14, 10406},
    {5103, 16, 10417},
    {5103, 17, 10418},

    {5104, 1, 10501},
    {5104, 2, 10502},
    {5104, 3, 10503},
    {5104, 4, 10504},
    {5104, 5, 10505},
    {5104, 7, 10507},
    {5104, 8, 10506},
    {5104, 10, 10508},
    {5104, 12, 10509},

    {5105, 1, 10601},
    {5105, 2, 10603},
    {5105, 3, 10602},
    {5105, 5, 10604},
    {5105, 6, 10605},
    {5105, 7, 10606},
    {5105, 8, 10607},
    {5105, 10, 10608},

    {5106, 1, 10701},
    {5106, 2, 10702},
    {5106, 3, 10703},
    {5106, 5, 10510},
    {5106, 6, 10511},
    {5106, 7, 10512},

    {5107, 1, 10801},
    {5107, 2, 10802},
    {5107, 4, 10803},
    {5107, 5, 10809},
    {5107, 7, 10807},
    {5107, 8, 10811},
    {5107, 10, 10814},
    {5107, 11, 10813},
    // Generating local IDs has an item of its own, so that it can be chosen at all.
    {5107, 13, 10812},

    {5108, 1, 10901},
    {5108, 2, 10902},
    {5108, 3, 10903},
    {5108, 4, 10905},

    {5109, 1, 11001},
    {5109, 3, 11005},
    {5109, 4, 11006},
    {5109, 6, 11011},
    {5109, 8, 11012},

    {5003, 1, 10070},
    {5003, 2, 10071},
    {5003, 3, 10062},
    {5003, 5, 10066},
    {5003, 6, 10063},
    {5003, 7, 10064},
    {5003, 8, 10065},
    {5003, 10, 11101},
    {5003, 11, 11102},
    {5003, 12, 11103},
    {5003, 13, 10068},

    {5004, 2, 10086},
    {5004, 3, 10085},
};
const long MenuMapSize = static_cast<long>(sizeof MenuMaps / sizeof MenuMaps[0]);

// The place in this array is the index in the bar, so 5101 gives 3 and the window menu 5003 gives
// 12. Each menu number used in the maps must stand here, or MenuPosition hands -1 to the host.
const long MenuOrder[] = {5000, 5001, 5002, 5101, 5102, 5103, 5104, 5105, 5106, 5107, 5108, 5109, 5003, 5004};
const long MenuOrderSize = static_cast<long>(sizeof MenuOrder / sizeof MenuOrder[0]);

void EMenu::MenuSetup() {
    ApplicationHost& host = TheApplicationHost();
    for (long i = 0; i < MenuMapSize; ++i) {
        const MENUMAP& row = MenuMaps[i];
        // The code is attached first, because the enabling that follows names the item by nothing
        // else.
        host.TagMenuItem(MenuPosition(row.menu), row.position, row.code);
        MenuItemActivate(row.code, TRUE);
    }
    host.SetWindowMenu(MenuPosition(WindowMenuNumber), WindowListOffset);
}

void EMenu::MenuItemActivate(long code, LOGICAL on) {
    // Requests for the platform's own actions are dropped silently. Titles and check marks have no
    // such test: MenuItemChange and MenuItemTag pass each code on.
    if (OSHandles(code)) return;
    SetMenuItemEnabled(code, on);
}

// Any code of the menu will do: 10301 finds menu 5102 and switches all its mapped rows, 10301
// included. An unknown code changes nothing.
void EMenu::MenuActivateAll(long code, LOGICAL on) {
    EMENUITEM item;
    if (!MenuCodeToItem(code, item)) return;
    for (long i = 0; i < MenuMapSize; ++i)
        if (MenuMaps[i].menu == item.menu) MenuItemActivate(MenuMaps[i].code, on);
}

void EMenu::MenuItemChange(long code, const char* title) {
    SetMenuItemTitle(code, title);
}

void EMenu::MenuItemTag(long code, LOGICAL on) {
    SetMenuItemChecked(code, on);
}

LOGICAL EMenu::MenuItemExists(long code) const {
    return TheApplicationHost().MenuItemExists(code);
}

// The first row with the code wins; 10204 gives menu 5101, position 3. On FALSE the item is left
// as it was.
LOGICAL EMenu::MenuCodeToItem(long code, EMENUITEM& item) {
    for (long i = 0; i < MenuMapSize; ++i) {
        if (MenuMaps[i].code != code) continue;
        item = EMENUITEM{MenuMaps[i].menu, MenuMaps[i].position};
        return TRUE;
    }
    return FALSE;
}

long EMenu::MenuPosition(long number) {
    for (long i = 0; i < MenuOrderSize; ++i)
        if (MenuOrder[i] == number) return i;
    return -1;
}

void EMenu::MenuUndoString(char* text, size_t size, const char* name, LOGICAL can) {
    // Without a name, or when nothing can be undone, the title keeps its trailing blank: "Undo ".
    std::string title = std::string("Undo ") + (can && name ? name : "");
    CopyBounded(text, size, title.c_str());
}

void EMenu::MenuRedoString(char* text, size_t size, const char* name, LOGICAL can) {
    std::string title = std::string("Redo ") + (can && name ? name : "");
    CopyBounded(text, size, title.c_str());
}

LOGICAL EMenu::OSHandles(long code) {
    // The tests are ranges, so they rest on the numeric order of the command constants: a new
    // command numbered inside one of them would count as standard and could no longer be switched
    // by MenuItemActivate.
    bool standard = (code >= CmdUndo && code <= CmdCopy) || (code >= CmdPaste && code <= CmdSelectAll) ||
                    code == CmdHelpItem;
    return standard ? TRUE : FALSE;
}
