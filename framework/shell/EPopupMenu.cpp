// Context menus.
#include "shell/EPopupMenu.h"

#include "shell/EApplication.h"

// Collects the items of a context menu in order, a null text making a separator, and passes a
// chosen code to the application.
void EPopupMenu::AddItem(const char* text, long code, LOGICAL enabled) {
    Item item;
    if (text) {
        item.text = text;
        item.code = code;
        item.enabled = enabled ? TRUE : FALSE;
    } else {
        item.separator = true;
    }
    items.push_back(item);
}

void EPopupMenu::Respond(long code) {
    if (theAppl) theAppl->MenuRespond(code);
}
