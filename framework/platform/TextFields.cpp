// Standard edit actions on Qt's text widgets.
#include "platform/TextFields.h"

#include "shell/CommandCodes.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Finds the text widget that has the keyboard focus and answers, or carries out, the standard edit
// commands on it. FocusedTextField picks the widget; TextFieldCan and TextFieldDo then cast it to
// a line edit or one of the two multi-line editors and pass the command code to the matching
// helper. The Can half only reads state, and the Do half acts without asking it, so a caller that
// wants the check makes it first. Nothing is kept here between calls: selection and undo history
// live in the widgets.
LOGICAL ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? TRUE : FALSE;
}

LOGICAL LineEditCan(QLineEdit* edit, long code) {
    bool writable = !edit->isReadOnly();
    // A field that masks its input must not give its text to the clipboard, so cut and copy need
    // the normal echo mode. Paste and clear put nothing there and do not test it.
    bool shown = edit->echoMode() == QLineEdit::Normal;
    switch (code) {
    case CmdUndo:
        return edit->isUndoAvailable();
    case CmdRedo:
        return edit->isRedoAvailable();
    case CmdCut:
        return writable && shown && edit->hasSelectedText();
    case CmdCopy:
        return shown && edit->hasSelectedText();
    case CmdPaste:
        return writable && ClipboardHasText();
    case CmdClear:
        return writable && edit->hasSelectedText();
    case CmdSelectAll:
        return !edit->text().isEmpty();
    default:
        return FALSE;
    }
}

void LineEditDo(QLineEdit* edit, long code) {
    switch (code) {
    case CmdUndo:
        edit->undo();
        break;
    case CmdRedo:
        edit->redo();
        break;
    case CmdCut:
        edit->cut();
        break;
    case CmdCopy:
        edit->copy();
        break;
    case CmdPaste:
        edit->paste();
        break;
    case CmdClear:
        // With no selection, del() removes the character after the cursor; LineEditCan offers the
        // command only with a selection.
        edit->del();
        break;
    case CmdSelectAll:
        edit->selectAll();
        break;
    default:
        break;
    }
}

// QTextEdit and QPlainTextEdit share these operations without sharing a base that has
// them.
template <class Edit> LOGICAL TextEditCan(Edit* edit, long code) {
    bool writable = !edit->isReadOnly();
    bool selection = edit->textCursor().hasSelection();
    switch (code) {
    case CmdUndo:
        return writable && edit->document()->isUndoAvailable();
    case CmdRedo:
        return writable && edit->document()->isRedoAvailable();
    case CmdCut:
    case CmdClear:
        return writable && selection;
    case CmdCopy:
        return selection;
    case CmdPaste:
        return writable && edit->canPaste();
    case CmdSelectAll:
        return !edit->document()->isEmpty();
    default:
        return FALSE;
    }
}

template <class Edit> void TextEditDo(Edit* edit, long code) {
    switch (code) {
    case CmdUndo:
        edit->undo();
        break;
    case CmdRedo:
        edit->redo();
        break;
    case CmdCut:
        edit->cut();
        break;
    case CmdCopy:
        edit->copy();
        break;
    case CmdPaste:
        edit->paste();
        break;
    case CmdClear:
        // textCursor() returns a copy, but it edits the widget's own document. Such an edit
        // ignores the widget's read-only state, which is tested only in TextEditCan.
        edit->textCursor().removeSelectedText();
        break;
    case CmdSelectAll:
        edit->selectAll();
        break;
    default:
        break;
    }
}

// The line edit inside a spin box or an editable combo box.
QLineEdit* InnerLineEdit(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit;
    // The spin box's own accessor for its line edit is protected, so the edit is looked up among
    // its children.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->findChild<QLineEdit*>();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return nullptr;
}

} // namespace

QWidget* FocusedTextField() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    // The inner edit is returned rather than the spin or combo box around it, because TextFieldCan
    // and TextFieldDo recognise only the editors themselves.
    if (QLineEdit* edit = InnerLineEdit(focus)) return edit;
    if (qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus)) return focus;
    return nullptr;
}

LOGICAL TextFieldCan(QWidget* field, long code) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return LineEditCan(edit, code) ? TRUE : FALSE;
    if (auto* edit = qobject_cast<QTextEdit*>(field)) return TextEditCan(edit, code) ? TRUE : FALSE;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) return TextEditCan(edit, code) ? TRUE : FALSE;
    return FALSE;
}

// A null field or another kind of widget fails all three casts and nothing happens, just as
// TextFieldCan answers FALSE for it.
void TextFieldDo(QWidget* field, long code) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
        LineEditDo(line, code);
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
        TextEditDo(rich, code);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        TextEditDo(plain, code);
}
