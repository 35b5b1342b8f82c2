// The focus box state.
#include "views/FocusBox.h"

// Keeps the focus box state and records each change as pending for the zone's focus check;
// repeated hides or shows leave the pending change alone.
void EFocusBoxHandler::SetFocusEnabled(FVSTATE on) {
    if (on != focusEnabled) focusChange = FocusMoved;
    focusEnabled = on;
}

void EFocusBoxHandler::HideFocus() {
    if (!focusVisible) return;
    focusVisible = 0;
    focusChange = FocusHidden;
}

void EFocusBoxHandler::ShowFocus() {
    if (focusVisible) return;
    CGRect box;
    if (!GetFocusBox(box)) return;
    focusVisible = 1;
    focusChange = FocusShown;
    focusRect = box;
}
