// What the grid's cell editor needs of the platform: one text field, a child of the
// grid's scroll view, placed over the edited cell or in the edit line above the grid,
// with an optional "Done" button beside it. The field reports the keys typed into it to
// the editor (FieldKey) before it handles them itself, and the button its clicks
// (DoDoneButton). Frames are in the coordinates of the scroll view's visible area.
#pragma once

#include "base/BaseTypes.h"
#include "views/ViewGeometry.h"

#include <memory>
#include <string>

class ETableEdit;
class SpecificView;

class SpecificEditField {
  public:
    virtual ~SpecificEditField() = default;

    virtual void SetFrame(CGRect box) = 0;
    virtual void SetVisible(LOGICAL on) = 0;
    virtual LOGICAL IsVisible() const = 0;
    // Replaces the text (UTF-8); the field is then not modified.
    virtual void SetText(const char* text) = 0;
    virtual std::string Text() const = 0;
    virtual void SelectAll() = 0;
    // TRUE: the field takes the keyboard; FALSE: a field that has it gives it back to
    // the grid's view.
    virtual void TakeKeys(LOGICAL on) = 0;
    virtual LOGICAL HasKeys() const = 0;
    // Whether the person changed the text since it was set or the flag cleared.
    virtual LOGICAL IsModified() const = 0;
    virtual void SetModified(LOGICAL on) = 0;
    // A key the grid received while editing, handed on as if typed into the field.
    virtual void TypeKey(long key, unsigned long modifiers) = 0;
    virtual void AddDoneButton(CGRect box) = 0;
    virtual LOGICAL HasDoneButton() const = 0;
};

class EditFieldHost {
  public:
    virtual ~EditFieldHost() = default;
    // A hidden field for the editor in the view; none without a platform view.
    virtual std::unique_ptr<SpecificEditField> MakeEditField(SpecificView* view, ETableEdit* editor) = 0;
};

// The host in force; until the platform installs one, grids edit nothing in place.
void InstallEditFieldHost(EditFieldHost* host);
EditFieldHost* TheEditFieldHost();
