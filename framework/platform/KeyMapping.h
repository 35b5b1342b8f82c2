// Qt keys translated once into the framework's key codes and modifier bits: named keys
// by their Qt key, others by the first UTF-16 unit of their text; Ctrl plays Command.
#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

long FrameworkKey(const QKeyEvent* event);
unsigned long FrameworkModifiers(const QKeyEvent* event);
// The same bits for the modifiers held during a mouse event.
unsigned long FrameworkModifiers(Qt::KeyboardModifiers held);

// The other way, for input played through Qt's own paths (scripted dialogs): the Qt
// key, text and modifiers that a framework key code and modifier bits are typed as.
int QtKeyOf(long key);
QString QtTextOf(long key);
Qt::KeyboardModifiers QtModifiersOf(unsigned long flags);
