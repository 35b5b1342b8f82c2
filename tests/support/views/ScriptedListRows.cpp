// The script steps that click the rows of a dialog's list box: a row's point comes from
// the list bound to the item.
#include "documents/DialogSelectList.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// The middle of the row's band, a little in from its left end, in the list's
// document view; none when the item holds no list.
bool RowPoint(EDialog& dialog, long tag, long row, EPOINT& p) {
    const DIALOGITEM* item = dialog.Item(tag);
    if (!item || !item->list) return false;
    ERECT band = item->list->VirtualCell(row);
    p = EPOINT{band.left + 8, (band.top + band.bottom) / 2};
    return true;
}

} // namespace

ScriptedDialogs::Script& ScriptedDialogs::Script::ClickRow(long tag, long row, unsigned long modifiers) {
    steps.push_back({"click row " + std::to_string(row) + " of item " + std::to_string(tag),
                     [tag, row, modifiers](EDialog& dialog) {
                         EPOINT p;
                         if (!RowPoint(dialog, tag, row, p) || !dialog.Window())
                             ADD_FAILURE() << "item " << tag << " of " << dialog.Layout() << " holds no list";
                         else
                             dialog.Window()->ClickItemAt(tag, p, 1, modifiers);
                     }});
    return *this;
}

ScriptedDialogs::Script& ScriptedDialogs::Script::DoubleClickRow(long tag, long row) {
    steps.push_back({"double-click row " + std::to_string(row) + " of item " + std::to_string(tag),
                     [tag, row](EDialog& dialog) {
                         EPOINT p;
                         if (!RowPoint(dialog, tag, row, p) || !dialog.Window())
                             ADD_FAILURE() << "item " << tag << " of " << dialog.Layout() << " holds no list";
                         else
                             dialog.Window()->ClickItemAt(tag, p, 2, 0);
                     }});
    return *this;
}
