// Qt keys as the framework reads them.
#include "shell/InputKeys.h"
#include "platform/KeyMapping.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

// Each case builds one key event and sends it to nothing: both functions read the event itself, so
// no window is needed.
TEST(KeyMappingTest, QtKeysBecomeTheFrameworksCodesAndModifiers) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        // The text Qt reports can differ from the key: Ctrl+A brings the control character 1, yet
        // the expected key is 'a'. For é the key is its Unicode code, 0xE9.
        QString text;
        long key;
        // Alt alone gives OptionKeyFlag, but Alt with the group switch gives 0, so that a
        // character typed with AltGr is not taken for a command.
        unsigned long flags;
    } cases[] = {
        {Qt::Key_Up, Qt::NoModifier, "", KeyUpArrow, 0},
        {Qt::Key_PageDown, Qt::ShiftModifier, "", KeyPageDown, ShiftKeyFlag},
        {Qt::Key_Home, Qt::NoModifier, "", KeyHome, 0},
        {Qt::Key_End, Qt::NoModifier, "", KeyEnd, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", KeyEnter, 0},
        {Qt::Key_Return, Qt::NoModifier, "\r", KeyReturn, 0},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", KeyBackspace, 0},
        {Qt::Key_Delete, Qt::NoModifier, "", KeyDeleteForward, 0},
        {Qt::Key_A, Qt::ControlModifier, "\x01", 'a', CommandKeyFlag},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "\x01", 'a', CommandKeyFlag | ShiftKeyFlag},
        {Qt::Key_Comma, Qt::ControlModifier, ",", ',', CommandKeyFlag},
        {Qt::Key_A, Qt::AltModifier, "a", 'a', OptionKeyFlag},
        {Qt::Key_At, Qt::GroupSwitchModifier | Qt::AltModifier, "@", '@', 0},
        {Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"), 0xE9, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, c.text);
        EXPECT_EQ(FrameworkKey(&event), c.key) << c.qtKey;
        EXPECT_EQ(FrameworkModifiers(&event), c.flags) << c.qtKey;
    }
    // Here the group switch comes without Alt, and the key must still count as typing.
    QKeyEvent altGr(QEvent::KeyPress, Qt::Key_At, Qt::GroupSwitchModifier, "@");
    EXPECT_TRUE(IsTypingKey(FrameworkKey(&altGr), FrameworkModifiers(&altGr))) << "AltGr+Q types an @";
}
