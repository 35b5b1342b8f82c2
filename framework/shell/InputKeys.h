// Keys and modifiers as the views read them: movement codes of the keys that move a
// focus or act on it, scroll operations of scroller parts, and which modifiers type,
// extend or keep a selection. Key codes are the first 16-bit character of a key; the
// function keys lie in F700-F7FF.
#pragma once

#include "base/BaseTypes.h"

inline constexpr unsigned long ShiftKeyFlag = 0x20000;
inline constexpr unsigned long OptionKeyFlag = 0x80000;
inline constexpr unsigned long CommandKeyFlag = 0x100000;

inline constexpr long KeyUpArrow = 0xF700, KeyDownArrow = 0xF701, KeyLeftArrow = 0xF702,
                      KeyRightArrow = 0xF703, KeyDeleteForward = 0xF728, KeyHome = 0xF729, KeyEnd = 0xF72B,
                      KeyPageUp = 0xF72C, KeyPageDown = 0xF72D, KeyEnter = 0x03, KeyBackspace = 0x08,
                      KeyTab = 0x09, KeyReturn = 0x0D, KeyEscape = 0x1B, KeySpace = 0x20;

// 1 up, 2 down, 3 left, 4 right, 5 page up, 6 page down, 7 home, 8 end, 11 accept,
// 12 escape, 13 space; 0 for any other key. Modifiers do not matter.
long MovementKey(long key, unsigned long modifiers);
// 1 line up, 2 line down, 3 page up, 4 page down, 5 thumb; 0 for any other part.
long ScrollOperation(long part);
LOGICAL IsASCIIKey(long key, unsigned long modifiers);
// The keys that type-ahead and in-place editing take as text: printable ASCII, and
// Backspace, which deletes the last character typed, all without Command or Option.
LOGICAL IsTypingKey(long key, unsigned long modifiers);
LOGICAL ModifiersDontAffectKey(unsigned long modifiers);
LOGICAL MouseClearFlag(unsigned long modifiers);
LOGICAL KeyboardClearFlag(unsigned long modifiers);
LOGICAL MouseExtendFlag(unsigned long modifiers);
LOGICAL KeyboardExtendFlag(unsigned long modifiers);

// Whether the key being handled follows a pause, longer than the desktop's type-ahead
// interval, after the key before it: type-ahead then starts a new word. The platform
// says so for every key it delivers.
LOGICAL KeyFollowsPause();
void SetKeyFollowsPause(LOGICAL pause);
