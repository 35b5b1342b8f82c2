// Key and modifier tables.
#include "shell/InputKeys.h"

namespace {

// Translates key codes and scroller parts into small operation codes by searching two constant
// tables, with 0 for no match. The other functions test modifier bits, the keyboard ones through
// their mouse counterparts so that both follow one rule. The only changing state is the pause
// flag, which keeps its value until it is set again.
struct KEYMAP {
    long key;
    long code;
};

// Searched in this order.
constexpr KEYMAP MovementKey_remap[] = {
    {KeyEnd, 8},        {KeyDownArrow, 2}, {KeyPageDown, 6}, {KeyLeftArrow, 3},
    {KeyRightArrow, 4}, {KeyHome, 7},      {KeyUpArrow, 1},  {KeyPageUp, 5},
    {KeyEnter, 11},     {KeyReturn, 11},   {KeyEscape, 12},  {KeySpace, 13},
};

// Each row is a scroller part, then its operation: part 4 gives 1, line up.
constexpr KEYMAP ScrollOperations[] = {{4, 1}, {5, 2}, {1, 3}, {3, 4}, {2, 5}};

LOGICAL keyAfterPause = FALSE;

} // namespace

long MovementKey(long key, unsigned long) {
    for (const KEYMAP& row : MovementKey_remap)
        if (row.key == key) return row.code;
    return 0;
}

long ScrollOperation(long part) {
    for (const KEYMAP& row : ScrollOperations)
        if (row.key == part) return row.code;
    return 0;
}

LOGICAL ModifiersDontAffectKey(unsigned long modifiers) {
    // Shift is not tested, so shifted characters still count as typing.
    return (modifiers & (CommandKeyFlag | OptionKeyFlag)) == 0 ? TRUE : FALSE;
}

LOGICAL IsASCIIKey(long key, unsigned long modifiers) {
    return key >= 32 && key <= 126 && ModifiersDontAffectKey(modifiers) ? TRUE : FALSE;
}

LOGICAL IsTypingKey(long key, unsigned long modifiers) {
    // Backspace is 0x08, below the printable range that starts at 32, so it needs its own test.
    return (IsASCIIKey(key, modifiers) || (key == KeyBackspace && ModifiersDontAffectKey(modifiers))) ? TRUE
                                                                                                      : FALSE;
}

LOGICAL MouseClearFlag(unsigned long modifiers) {
    return (modifiers & CommandKeyFlag) == 0 ? TRUE : FALSE;
}
LOGICAL KeyboardClearFlag(unsigned long modifiers) {
    return MouseClearFlag(modifiers);
}
LOGICAL MouseExtendFlag(unsigned long modifiers) {
    return (modifiers & ShiftKeyFlag) != 0 ? TRUE : FALSE;
}
LOGICAL KeyboardExtendFlag(unsigned long modifiers) {
    return MouseExtendFlag(modifiers);
}

LOGICAL KeyFollowsPause() {
    return keyAfterPause;
}

void SetKeyFollowsPause(LOGICAL pause) {
    keyAfterPause = pause;
}
