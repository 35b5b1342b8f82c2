// Key translation. Meta and the group switch (AltGr) are never taken for Option, so a
// character typed with AltGr stays a typing key.
#include "KeyMapping.h"

#include "InputKeys.h"

#include <QKeyEvent>

long FrameworkKey(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        return KeyUpArrow;
    case Qt::Key_Down:
        return KeyDownArrow;
    case Qt::Key_Left:
        return KeyLeftArrow;
    case Qt::Key_Right:
        return KeyRightArrow;
    case Qt::Key_Home:
        return KeyHome;
    case Qt::Key_End:
        return KeyEnd;
    case Qt::Key_PageUp:
        return KeyPageUp;
    case Qt::Key_PageDown:
        return KeyPageDown;
    case Qt::Key_Delete:
        return KeyDeleteForward;
    case Qt::Key_Enter:
        return KeyEnter;
    case Qt::Key_Return:
        return KeyReturn;
    case Qt::Key_Escape:
        return KeyEscape;
    case Qt::Key_Backspace:
        return KeyBackspace;
    case Qt::Key_Tab:
        return 0x09;
    default:
        break;
    }
    // Control stands for Command, and Command+A reads as 'a', not as the control code
    // the keyboard layout puts in the text.
    int key = event->key();
    if ((event->modifiers() & Qt::ControlModifier) && key >= 0x20 && key < 0x7F)
        return (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
    QString text = event->text();
    return text.isEmpty() ? 0 : static_cast<long>(text.at(0).unicode());
}

unsigned long FrameworkModifiers(const QKeyEvent* event) {
    return FrameworkModifiers(event->modifiers());
}

unsigned long FrameworkModifiers(Qt::KeyboardModifiers held) {
    unsigned long flags = 0;
    if (held & Qt::ShiftModifier) flags |= ShiftKeyFlag;
    if (held & Qt::ControlModifier) flags |= CommandKeyFlag;
    if ((held & Qt::AltModifier) && !(held & Qt::GroupSwitchModifier)) flags |= OptionKeyFlag;
    return flags;
}
