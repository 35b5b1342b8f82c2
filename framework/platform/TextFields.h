// The standard edit actions of the focused text field (a dialog field, a spin box, an
// editable combo box, an in-place cell editor): when one has the focus, undo, redo,
// cut, copy, paste, delete and select all act on it instead of the active document.
#pragma once

#include "base/BaseTypes.h"

class QWidget;

// The text field that has the keyboard focus, or none.
QWidget* FocusedTextField();
// Whether the field can do the standard action of the command code now.
LOGICAL TextFieldCan(QWidget* field, long code);
void TextFieldDo(QWidget* field, long code);
