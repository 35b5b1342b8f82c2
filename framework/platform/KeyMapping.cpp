// Key translation. Meta and the group switch (AltGr) are never taken for Option, so a
// character typed with AltGr stays a typing key.
#include "platform/KeyMapping.h"

#include "shell/InputKeys.h"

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

namespace {

struct NAMEDKEY {
    long key;
    int qtKey;
};

constexpr NAMEDKEY NamedKeys[] = {{KeyUpArrow, Qt::Key_Up},
                                  {KeyDownArrow, Qt::Key_Down},
                                  {KeyLeftArrow, Qt::Key_Left},
                                  {KeyRightArrow, Qt::Key_Right},
                                  {KeyHome, Qt::Key_Home},
                                  {KeyEnd, Qt::Key_End},
                                  {KeyPageUp, Qt::Key_PageUp},
                                  {KeyPageDown, Qt::Key_PageDown},
                                  {KeyDeleteForward, Qt::Key_Delete},
                                  {KeyEnter, Qt::Key_Enter},
                                  {KeyReturn, Qt::Key_Return},
                                  {KeyEscape, Qt::Key_Escape},
                                  {KeyBackspace, Qt::Key_Backspace},
                                  {0x09, Qt::Key_Tab}};

} // namespace

int QtKeyOf(long key) {
    for (const NAMEDKEY& named : NamedKeys)
        if (named.key == key) return named.qtKey;
    // Letters are Qt keys in upper case, whatever was typed.
    if (key >= 'a' && key <= 'z') return static_cast<int>(key - 'a' + 'A');
    return static_cast<int>(key);
}

QString QtTextOf(long key) {
    // Named keys are read by their Qt key; their text does not matter.
    for (const NAMEDKEY& named : NamedKeys)
        if (named.key == key) return QString();
    return QString(QChar(static_cast<char16_t>(key)));
}

Qt::KeyboardModifiers QtModifiersOf(unsigned long flags) {
    Qt::KeyboardModifiers held;
    if (flags & ShiftKeyFlag) held |= Qt::ShiftModifier;
    if (flags & CommandKeyFlag) held |= Qt::ControlModifier;
    if (flags & OptionKeyFlag) held |= Qt::AltModifier;
    return held;
}
