// The menu bar's items by command code: the menu maps that give every item its code,
// the order of the menus in the bar, and the operations that enable, retitle and check
// items by code. The items themselves live in the interface file "ZelvoMenu"; the
// program knows an item only by its menu number and position.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>

// One row of the menu maps: the item at a position (from 1, separators counted) of a
// menu carries the code.
struct MENUMAP {
    long menu;
    long position;
    long code;
};

// A menu item by its place: menu number and position.
struct EMENUITEM {
    long menu;
    long position;
};

extern const MENUMAP MenuMaps[];
extern const long MenuMapSize;
// The menu numbers in the order of the bar's top-level menus.
extern const long MenuOrder[];
extern const long MenuOrderSize;

// The window menu, whose list of open windows follows its item 14.
inline constexpr long WindowMenuNumber = 5003;
inline constexpr long WindowListOffset = 14;

class EMenu {
  public:
    virtual ~EMenu() = default;

    // Gives every item of the maps its code and enables it.
    void MenuSetup();
    // Enables or disables the item with the code; the standard edit actions are left
    // to the platform, which asks the document (or the focused text field) itself.
    void MenuItemActivate(long code, LOGICAL on);
    // The same for every item that the maps list in the menu holding the code.
    void MenuActivateAll(long code, LOGICAL on);
    void MenuItemChange(long code, const char* title);
    void MenuItemTag(long code, LOGICAL on);
    LOGICAL MenuItemExists(long code) const;
    static LOGICAL MenuCodeToItem(long code, EMENUITEM& item);
    void MenuBarChanged() {}
    // The index of a menu number in the bar, -1 for none.
    static long MenuPosition(long number);
    // "Undo " followed by the name when can, "Undo " alone otherwise (size bytes).
    static void MenuUndoString(char* text, size_t size, const char* name, LOGICAL can);
    static void MenuRedoString(char* text, size_t size, const char* name, LOGICAL can);
    // The items that keep the platform's standard actions: undo, redo, cut, copy,
    // paste, delete, select all and the help item.
    static LOGICAL OSHandles(long code);
};
