// The grid's cell editor on Qt: a line edit, a child of the grid's viewport, that shows
// over the edited cell or in the edit line above the grid, with an optional "Done"
// button. Keys typed into it reach the editor first (Return, Escape, Tab and the
// movement keys that leave it); what the editor does not take, the line edit handles,
// and what it ignores goes on to the grid's view.
#pragma once

#include "documents/PlatformEditField.h"

#include <QLineEdit>

class ETableEdit;

class CellEditor : public QLineEdit {
  public:
    CellEditor(QWidget* parent, ETableEdit* owner);
    void Forget() { editor = nullptr; }

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The grid keeps the keyboard while its field has it.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    // TRUE when the editor took the key.
    bool Offer(long key, unsigned long modifiers);

    ETableEdit* editor;
};

// The host that InstallPlatform installs.
EditFieldHost* PlatformEditFieldHost();
