// Qt keys translated once into the framework's key codes and modifier bits: named keys
// by their Qt key, others by the first UTF-16 unit of their text; Ctrl plays Command.
#pragma once

#include <Qt>

class QKeyEvent;

long FrameworkKey(const QKeyEvent* event);
unsigned long FrameworkModifiers(const QKeyEvent* event);
// The same bits for the modifiers held during a mouse event.
unsigned long FrameworkModifiers(Qt::KeyboardModifiers held);
