// A list box inside a dialog: a select list bound to the placeholder item of a tag,
// whose scroll view takes the placeholder's place and size. It runs the same zone,
// axis and drawing as a window's list; every click in it, and every key it uses, also
// reaches the dialog's Command with the tag (whose answer is not used: a list never
// closes its dialog by itself). The dialog reads the choice back through the list's
// index list (EDialog::ListBoxRead and the rest).
#pragma once

#include "documents/ESelectList.h"
#include "views/StdDocZone.h"

class EDialog;

class DialogSelectList : public ESelectList {
  public:
    // flags: the settings word of the list (DragSelects ...); Escape is always left to
    // the dialog.
    DialogSelectList(unsigned short flags, EList* list);
    ~DialogSelectList() override;

    // The scroll view in the placeholder's place, from the dialog's window.
    SpecificView* CreateContent() override;
    // The document view that also tells the dialog.
    StdDocZone* CreateWorkZone() override;
    // The list placed again when its view changes size (the dialog laid out).
    void OnLayoutChange() override;
    void DoVScroll(long part, long value) override;
    // TRUE only for a double click or a release that the list handled.
    LOGICAL DoMouseActivity(long kind, unsigned long modifiers, EPOINT p) override;
    long TextInset() override { return 1; }
    // The focus box shows while the list has the keyboard, as the desktop's list views
    // show theirs; the fills leave it so.
    void DoFocusActivity(LOGICAL gained) override;
    void Initialize();
    void Reinitialize();
    // The scroller brought up to date and the whole list redrawn.
    void Draw();
    using EScrollList::Draw;
    void SetDrawBox(ERECT r) { drawBox = r; }
    void GetDrawBox(ERECT* r) const { *r = drawBox; }

    // TRUE after a double click on a row, or Return in a list that reports double
    // clicks: what the dialog's Command looks at to act on the chosen row.
    LOGICAL DoubleClicked() const { return doubleClickState == 2 ? TRUE : FALSE; }

    // Binding by EDialog::ListBoxSetup.
    void SetDialog(EDialog* owner, long item) {
        dialog = owner;
        tag = item;
    }
    EDialog* Dialog() const { return dialog; }
    long Tag() const { return tag; }

  private:
    void ShowFocusWithKeyboard();

    EDialog* dialog = nullptr;
    long tag = 0;
    ERECT drawBox;
    LOGICAL keyboard = FALSE;
};

// The document view of a dialog's list box: after the list's own handling of a click
// the dialog hears of it and gives the list the keyboard; after a key that the list
// used, the dialog hears of it too. An error raised on the way ends the dialog's run.
class StdScrollZone : public StdDocZone {
  public:
    explicit StdScrollZone(DialogSelectList* owner);

    void MouseDown(CGPoint p, long clickCount, unsigned long modifiers) override;
    LOGICAL KeyDown(long key, unsigned long modifiers) override;

    DialogSelectList* List() const { return list; }

  private:
    DialogSelectList* list;
};
