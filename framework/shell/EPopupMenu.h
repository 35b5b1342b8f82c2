// Context menus. A document builds one in DoContextualMenu; the platform shows it at
// the mouse and a chosen item runs its code through the application's dispatcher
// exactly as a menu-bar item does.
#pragma once

#include "base/BaseTypes.h"

#include <string>
#include <vector>

class EPopupMenu {
  public:
    // One item; a separator has no text.
    struct Item {
        std::string text;
        long code = 0;
        LOGICAL enabled = FALSE;
        bool separator = false;
    };

    EPopupMenu() = default;

    // With a text appends an item (no shortcut), else a separator.
    void AddItem(const char* text, long code, LOGICAL enabled);
    // The platform shows the menu as its answer to the view's menu request.
    LOGICAL Run(int, int) { return TRUE; }
    const std::vector<Item>& Items() const { return items; }

    // The chosen item: the application's DoMenuCommand, then the loop task, as one
    // command.
    static void Respond(long code);

  private:
    std::vector<Item> items;
};
