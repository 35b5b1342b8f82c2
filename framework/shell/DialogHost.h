// What the dialogs need of the platform, declared here and implemented by the platform
// layer: the window of one dialog with its items addressed by tag, and the host that
// makes such windows from interface files or laid-out templates. The start-up installs
// the host; without one a dialog has no window, its items read as empty and its run
// answers Cancel.
#pragma once

#include "base/BaseTypes.h"
#include "shell/Geometry.h"

#include <memory>
#include <string>

class EDialog;
class SpecificView;
struct DIALOGTEMPLATE;

// The platform half of one dialog window. Every operation on a tag without a view
// does nothing, and reads answer empty text and 0.
class DialogWindow {
  public:
    virtual ~DialogWindow() = default;

    // The views by tag, as opaque handles that only the platform looks into.
    virtual void* ItemView(long tag) const = 0;
    virtual void SetItemView(long tag, void* view) = 0;
    virtual ERECT ItemFrame(long tag) const = 0;
    // Routes the actions of every item, the close box and the help button to the
    // dialog's action object (once, before the first run).
    virtual void ConnectItems() = 0;

    // A button's title, a pop-up menu's chosen entry, any other item's value.
    virtual void SetItemText(long tag, const char* text) = 0;
    // A pop-up menu's chosen entry, a button's state ("1" or "0"), any other item's
    // value; UTF-8.
    virtual std::string ItemText(long tag) const = 0;
    virtual void SetButton(long tag, LOGICAL on) = 0;
    virtual LOGICAL Button(long tag) const = 0;
    // The item's integer value: a button's state, a pop-up's entry (from 0), a tab view's
    // shown page (from 1), a field's number.
    virtual long ItemValue(long tag) const = 0;
    virtual void ShowItem(long tag, LOGICAL show) = 0;
    virtual void EnableItem(long tag, LOGICAL enable) = 0;
    virtual void FocusItem(long tag) = 0;
    // Characters from .. to, inclusive, counted from 0.
    virtual void SelectItemText(long tag, long from, long to) = 0;
    virtual void SetGroupTitle(long tag, const char* title) = 0;
    virtual void SetWindowTitle(const char* title) = 0;
    virtual void Resize(long width, long height) = 0;

    // The entries of pop-up menus and combo boxes.
    virtual void ClearEntries(long tag) = 0;
    virtual void AddEntry(long tag, const char* text) = 0;
    virtual void SelectEntry(long tag, long entry) = 0;
    virtual long SelectedEntry(long tag) const = 0;
    virtual long EntryCount(long tag) const = 0;

    // Steppers: a click moves the value by the increment within the bounds, wrapping
    // or not, and then sends the stepper's action.
    virtual void SetupStepper(long tag, long minimum, long maximum, long increment, LOGICAL wraps) = 0;
    virtual long StepperValue(long tag) const = 0;
    virtual void SetStepperValue(long tag, long value) = 0;

    // A scroll view in the place of the item's placeholder, as large as it, that becomes
    // the item's view: a list box's (a vertical scroller) or a table's (both). None when
    // the item has no view.
    virtual std::unique_ptr<SpecificView> MakeItemZoneView(long tag, LOGICAL table) = 0;

    // Tab views: their pages as opaque handles. A removed page keeps its items, which
    // stay addressable by tag.
    virtual void* FindTabView() const = 0; // the first tab view directly in the window
    virtual long PageCount(long tag) const = 0;
    virtual void* PageAt(long tag, long position) const = 0;
    virtual long PagePosition(long tag, void* page) const = 0; // -1 when not shown
    virtual void InsertPage(long tag, void* page, long position) = 0;
    virtual void RemovePage(long tag, long position) = 0;
    virtual void ShowPage(long tag, void* page) = 0;

    // The modal run: placed on the screen, it runs until EndModal.
    virtual void RunModal() = 0;
    virtual void EndModal(long result) = 0;
    // A scripted run shows the window without a modal loop and hides it afterwards.
    virtual void ShowScripted() = 0;
    virtual void HideScripted() = 0;

    // Input as a person gives it, played by scripted runs through the same paths as
    // real input: a click (a stepper's part 1 is its upper half, -1 its lower one),
    // typing that replaces an item's text and then leaves the item, the choice of a
    // pop-up entry or a tab page, a key (Return or Escape) and the close box.
    virtual void ClickItem(long tag, int part) = 0;
    virtual void TypeIntoItem(long tag, const char* text) = 0;
    virtual void ChooseEntry(long tag, long entry) = 0;
    virtual void PressKey(long key) = 0;
    virtual void ClickCloseBox() = 0;
    // The same for a list box or table: a click (clicks 2: a double click) at a point of
    // the item's document view, and a key typed into the item, which takes the keyboard
    // first.
    virtual void ClickItemAt(long tag, EPOINT p, long clicks, unsigned long modifiers) = 0;
    virtual void KeyIntoItem(long tag, long key, unsigned long modifiers) = 0;
};

// The measures of the system font and controls that laid-out templates are sized by.
class DialogMeasure {
  public:
    virtual ~DialogMeasure() = default;
    virtual double TextWidth(const char* text) const = 0;
    virtual double CheckBoxWidth() const = 0;
    virtual double RadioButtonWidth() const = 0;
    virtual double LittleArrowsWidth() const = 0;
};

// Makes the platform halves of dialogs.
class DialogHost {
  public:
    virtual ~DialogHost() = default;
    // The window of the interface file named layout, with the views of tags 1..n
    // found; none when the file does not load.
    virtual std::unique_ptr<DialogWindow> MakeDialog(EDialog* owner, const char* layout, long n) = 0;
    // A window of the template's items, its content frame.width by frame.height.
    virtual std::unique_ptr<DialogWindow> MakeTemplateDialog(EDialog* owner, const DIALOGTEMPLATE& layout,
                                                             ERECT frame, long n) = 0;
    virtual const DialogMeasure& Measure() const = 0;
};

void InstallDialogHost(DialogHost* host);
DialogHost* TheDialogHost();
