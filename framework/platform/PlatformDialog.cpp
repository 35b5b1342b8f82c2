// Dialog windows. Every entry from Qt into the dialog (a click, a chosen entry, a field
// left after typing, the close box, the help button, a chosen tab) runs in a callback
// scope; an error raised there ends the run, and the dialog raises it again when its
// run returns.
#include "platform/PlatformDialog.h"

#include "shell/CommandScope.h"
#include "platform/DialogWidgets.h"
#include "shell/EDialog.h"
#include "shell/EDialogTemplate.h"
#include "platform/ENSScrollView.h"
#include "shell/InputKeys.h"
#include "platform/KeyMapping.h"
#include "platform/PlatformApplication.h"
#include "platform/ScreenPlacement.h"
#include "platform/UiLoader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Passes the text as an argument of "%s", so a percent sign in a dialog's title or an item's name
// is printed and not read as a format.
void WarnMisuse(const char* text) {
    qWarning("%s", text);
}

// Never null: SetDialogMisuseHandler puts WarnMisuse back when it is given null, so ReportMisuse
// calls it without a test.
DialogMisuseHandler misuseHandler = WarnMisuse;

// The handler gets a pointer into a temporary byte array that goes when the call returns; a
// handler that keeps the text must copy it.
void ReportMisuse(const QString& text) {
    misuseHandler(text.toUtf8().constData());
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The first widget below root, depth first in the order of creation, whose tag is tag.
// Pages of a tab view are children of it whether shown or removed, so they are searched.
QWidget* SubViewWithTag(QWidget* root, long tag) {
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget) continue;
        QVariant value = widget->property("tag");
        // A widget without the property gives an invalid variant, which would convert to 0, so
        // validity is tested first. A widget is tested before its own children, and its whole
        // subtree before its next sibling; when two widgets carry the same tag, the first in that
        // order wins.
        if (value.isValid() && value.toLongLong() == tag) return widget;
        if (QWidget* found = SubViewWithTag(widget, tag)) return found;
    }
    return nullptr;
}

// Where an entry from Qt reaches the dialog.
template <class Action> void RunCallback(EDialog* owner, Action&& action) {
    CommandScope scope(EntryKind::Callback);
    int code = scope.Run(std::forward<Action>(action));
    // Only a positive code ends the dialog's run; zero or a negative code leaves it open.
    if (code > 0) owner->AbandonRun(code);
}

// Declared ahead because the two classes need each other: the dialog holds a watcher by value, and
// the watcher calls back into the dialog. For that reason eventFilter is defined after
// SpecificDialog is complete.
class SpecificDialog;

// Watches the fields of one dialog: leaving a field after typing in it sends the
// field's action. Return does not leave the field (it reaches the default button), and
// neither does the focus moving to another window (an alert, a pop-up list). The field
// of a combo box would keep Return to itself when it completes a text of its list: the
// watcher hands the key to the dialog, as any other field does.
class FieldWatcher : public QObject {
  public:
    explicit FieldWatcher(SpecificDialog* dialog) : owner(dialog) {}
    void Watch(QLineEdit* field, long tag) {
        fields[field] = tag;
        field->installEventFilter(this);
    }
    // The combo box must be editable, since otherwise it has no line edit to install the filter
    // on; ConnectItem calls this only in its editable branch. Both widgets are watched for Return
    // because a key event can be sent to either of them.
    void WatchCombo(QComboBox* combo, long tag) {
        for (QWidget* keys : {static_cast<QWidget*>(combo), static_cast<QWidget*>(combo->lineEdit())}) {
            comboFields.insert(keys);
            keys->installEventFilter(this);
        }
        fields[combo->lineEdit()] = tag;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SpecificDialog* owner;
    std::map<QObject*, long> fields;
    std::set<QObject*> comboFields;
};

// The window of one dialog: its QDialog, owned, and the views of its tags.
class SpecificDialog : public DialogWindow {
  public:
    // Takes ownership of the window. There is one slot more than there are items, so that a tag is
    // its own index: with n = 3 the slots are 0 to 3, slot 0 stays empty and tags 1 to 3 are
    // looked up. A tag that no widget carries leaves a null entry, which the methods below accept.
    SpecificDialog(EDialog* dialogOwner, QDialog* window, long n)
        : owner(dialogOwner), dialog(window), items(static_cast<size_t>(n + 1)), watcher(this) {
        for (long tag = 1; tag <= n; ++tag)
            items[tag] = SubViewWithTag(dialog.get(), tag);
        PrepareItems();
        // Lays the items out now, after PrepareItems has changed their size policies, so that
        // ItemFrame has places to report before the first showing. A dialog made from a template
        // has no layout and keeps the geometry its items were given.
        if (dialog->layout()) dialog->layout()->activate();
    }

    ~SpecificDialog() override {
        // Nothing the window does while it goes may reach the dialog.
        QObject::disconnect(dialog.get(), nullptr, &watcher, nullptr);
        for (QWidget* item : items)
            if (item) QObject::disconnect(item, nullptr, &watcher, nullptr);
    }

    QDialog* Dialog() const { return dialog.get(); }

    void* ItemView(long tag) const override { return View(tag); }

    // Neither deletes the former view nor marks the new one with the tag; Replace does both. A
    // view set before ConnectItems is connected by it later, one set afterwards is connected here
    // at once. The pointer must have become void* from a QWidget*, because the cast back cannot
    // adjust it.
    void SetItemView(long tag, void* view) override {
        if (!InRange(tag)) return;
        items[tag] = static_cast<QWidget*>(view);
        if (connected) ConnectItem(tag);
    }

    // In the dialog's own coordinates, however deep the item is nested, and in the order top,
    // left, bottom, right. An item at x 20, y 10 that is 80 wide and 24 high gives 10, 20, 34,
    // 100.
    ERECT ItemFrame(long tag) const override {
        QWidget* item = View(tag);
        if (!item) return ERECT{};
        QPoint origin = item->mapTo(dialog.get(), QPoint(0, 0));
        return ERECT{static_cast<double>(origin.y()), static_cast<double>(origin.x()),
                     static_cast<double>(origin.y() + item->height()),
                     static_cast<double>(origin.x() + item->width())};
    }

    void ConnectItems() override {
        // A second pass would connect every item again, and one click would then send its command
        // twice.
        if (connected) return;
        connected = true;
        for (long tag = 1; tag < static_cast<long>(items.size()); ++tag)
            ConnectItem(tag);
        // Help buttons are found at any depth by their property and need no tag. One that has a
        // tag as well sends its command first and then asks for help, since slots run in the order
        // they were connected.
        for (auto* button : dialog->findChildren<QAbstractButton*>())
            if (button->property("help").toBool())
                QObject::connect(button, &QAbstractButton::clicked, &watcher, [this] { AskForHelp(); });
        // F1 asks for the dialog's help, as a help button does: the frame's menus, where
        // F1 otherwise lives, wait while the dialog runs.
        auto* helpKey = new QShortcut(QKeySequence::HelpContents, dialog.get());
        QObject::connect(helpKey, &QShortcut::activated, &watcher, [this] { AskForHelp(); });
        // Escape and the close box reject the dialog: the close-box path.
        QObject::connect(dialog.get(), &QDialog::rejected, &watcher,
                         [this] { RunCallback(owner, [this] { owner->Action().WindowShouldClose(); }); });
    }

    void SetItemText(long tag, const char* text) override {
        QWidget* item = View(tag);
        if (!item) return;
        QString value = CtoQString(text);
        if (auto* popup = qobject_cast<QComboBox*>(item); popup && !popup->isEditable()) {
            // A pop-up menu can show only what is in its list, so a text that is missing is
            // appended and then selected. With the entries "Red" and "Blue", setting "Green" makes
            // it entry 2 and the current one.
            int entry = popup->findText(value);
            if (entry < 0) {
                popup->addItem(value);
                entry = popup->count() - 1;
            }
            popup->setCurrentIndex(entry);
        } else if (auto* combo = qobject_cast<QComboBox*>(item)) {
            combo->setEditText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
            button->setText(value);
        } else if (auto* label = qobject_cast<QLabel*>(item)) {
            label->setText(value);
        } else if (auto* field = qobject_cast<QLineEdit*>(item)) {
            // setText clears the field's modified mark, so a value the program sets does not send
            // the field's action when the field is left.
            field->setText(value);
            // Shows the beginning of a text too long for the field; setText leaves the cursor at
            // its end.
            field->setCursorPosition(0);
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(item)) {
            area->setPlainText(value);
        } else if (auto* group = qobject_cast<QGroupBox*>(item)) {
            group->setTitle(value);
        } else {
            Misuse(tag, "an item with a text");
        }
    }

    std::string ItemText(long tag) const override {
        QWidget* item = View(tag);
        if (!item) return std::string();
        if (auto* combo = qobject_cast<QComboBox*>(item)) return Utf8(combo->currentText());
        // A button reads as its state, "1" or "0", although SetItemText sets its caption: what is
        // written to a button is not what is read back.
        if (auto* button = qobject_cast<QAbstractButton*>(item)) return button->isChecked() ? "1" : "0";
        if (auto* label = qobject_cast<QLabel*>(item)) return Utf8(label->text());
        if (auto* field = qobject_cast<QLineEdit*>(item)) return Utf8(field->text());
        if (auto* area = qobject_cast<QPlainTextEdit*>(item)) return Utf8(area->toPlainText());
        if (auto* group = qobject_cast<QGroupBox*>(item)) return Utf8(group->title());
        if (auto* stepper = qobject_cast<ZelvoStepper*>(item)) return std::to_string(stepper->Value());
        Misuse(tag, "an item with a text");
        return std::string();
    }

    void SetButton(long tag, LOGICAL on) override {
        auto* button = As<QAbstractButton>(tag, "a check box or radio button");
        if (!button) return;
        // Turning a button on, or off when it is off already, needs no detour. setChecked does not
        // emit clicked, so nothing done here sends the item's command.
        if (on || !button->isChecked()) {
            button->setChecked(on != FALSE);
            return;
        }
        // Qt keeps one radio button of a group on; the program may turn all off.
        QButtonGroup* group = button->group();
        // Qt refuses to uncheck the checked button of an exclusive set, whether a QButtonGroup or
        // the autoExclusive property makes it so. Both are lifted for the one call and then put
        // back as they were; putting them back does not check a button, so the whole set may stay
        // off.
        bool exclusiveGroup = group && group->exclusive();
        bool autoExclusive = button->autoExclusive();
        if (exclusiveGroup) group->setExclusive(false);
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(autoExclusive);
        if (exclusiveGroup) group->setExclusive(true);
    }

    LOGICAL Button(long tag) const override {
        auto* button = As<QAbstractButton>(tag, "a check box or radio button");
        return button && button->isChecked() ? TRUE : FALSE;
    }

    // What the number means depends on the kind of item. A combo box gives its entry from 0, or -1
    // when none is chosen; a tab view gives its page from 1, or 0 when it has no pages. Items with
    // a text go through atol, so "12 cm" gives 12 and "abc" gives 0.
    long ItemValue(long tag) const override {
        QWidget* item = View(tag);
        if (!item) return 0;
        if (auto* button = qobject_cast<QAbstractButton*>(item)) return button->isChecked() ? 1 : 0;
        if (auto* combo = qobject_cast<QComboBox*>(item)) return combo->currentIndex();
        if (auto* tabs = qobject_cast<QTabWidget*>(item)) return tabs->currentIndex() + 1;
        if (auto* stepper = qobject_cast<ZelvoStepper*>(item)) return stepper->Value();
        return std::atol(ItemText(tag).c_str());
    }

    void ShowItem(long tag, LOGICAL show) override {
        if (QWidget* item = View(tag)) item->setVisible(show != FALSE);
    }
    void EnableItem(long tag, LOGICAL enable) override {
        if (QWidget* item = View(tag)) item->setEnabled(enable != FALSE);
    }
    void FocusItem(long tag) override {
        if (QWidget* item = View(tag)) item->setFocus(Qt::OtherFocusReason);
    }

    void SelectItemText(long tag, long from, long to) override {
        QWidget* item = View(tag);
        if (!item) return;
        // A pop-up menu that is not editable has no line edit: item becomes null here, all the
        // casts below fail and the call is reported as misuse.
        if (auto* combo = qobject_cast<QComboBox*>(item)) item = combo->lineEdit();
        if (auto* field = qobject_cast<QLineEdit*>(item)) {
            long length = field->text().size();
            // Both ends count from 0 and are included, and an end past the text is cut to its last
            // character. For "Pawns" with from 1 and to 99, last is 4 and four characters are
            // selected from position 1. An empty text gives last = -1, so nothing is selected.
            long last = std::min(to, length - 1);
            if (from >= 0 && from <= last)
                field->setSelection(static_cast<int>(from), static_cast<int>(last - from + 1));
        } else if (auto* label = qobject_cast<QLabel*>(item)) {
            long last = std::min(to, static_cast<long>(label->text().size()) - 1);
            if (from >= 0 && from <= last)
                label->setSelection(static_cast<int>(from), static_cast<int>(last - from + 1));
        } else if (!qobject_cast<QPlainTextEdit*>(item)) {
            // Reached by items that hold no selectable text. A multi-line text area passes the
            // test above and is left as it is, without a report.
            Misuse(tag, "a field");
        }
    }

    void SetGroupTitle(long tag, const char* title) override {
        if (auto* group = As<QGroupBox>(tag, "a group box")) group->setTitle(CtoQString(title));
    }
    void SetWindowTitle(const char* title) override { dialog->setWindowTitle(CtoQString(title)); }
    void Resize(long width, long height) override {
        // Items just shown or hidden count in the least size the dialog may take.
        if (QLayout* layout = dialog->layout()) layout->activate();
        dialog->resize(static_cast<int>(width), static_cast<int>(height));
        KeepOnScreen(dialog.get());
        // Paints at once instead of at the next turn of the event loop, so the new size is drawn
        // even if the program goes on working.
        dialog->repaint();
    }

    void ClearEntries(long tag) override {
        if (auto* combo = As<QComboBox>(tag, "a pop-up menu or combo box")) combo->clear();
    }
    void AddEntry(long tag, const char* text) override {
        if (auto* combo = As<QComboBox>(tag, "a pop-up menu or combo box")) combo->addItem(CtoQString(text));
    }
    // An entry outside the list clears the choice: with three entries, 0 to 2 are selected and 3
    // becomes -1. Setting the index does not emit activated, so the program's own choice sends no
    // command; ChooseEntry, which plays the user, emits it itself.
    void SelectEntry(long tag, long entry) override {
        if (auto* combo = As<QComboBox>(tag, "a pop-up menu or combo box"))
            combo->setCurrentIndex(entry >= 0 && entry < combo->count() ? static_cast<int>(entry) : -1);
    }
    long SelectedEntry(long tag) const override {
        auto* combo = As<QComboBox>(tag, "a pop-up menu or combo box");
        // An item that is no combo box answers 0 after the report, while a combo box with nothing
        // chosen answers -1.
        return combo ? combo->currentIndex() : 0;
    }
    long EntryCount(long tag) const override {
        auto* combo = As<QComboBox>(tag, "a pop-up menu or combo box");
        return combo ? combo->count() : 0;
    }

    void SetupStepper(long tag, long minimum, long maximum, long increment, LOGICAL wraps) override {
        if (auto* stepper = As<ZelvoStepper>(tag, "a stepper"))
            stepper->Setup(minimum, maximum, increment, wraps);
    }
    long StepperValue(long tag) const override {
        auto* stepper = As<ZelvoStepper>(tag, "a stepper");
        return stepper ? stepper->Value() : 0;
    }
    void SetStepperValue(long tag, long value) override {
        if (auto* stepper = As<ZelvoStepper>(tag, "a stepper")) stepper->SetValue(value);
    }

    // Puts a scrolling view where the placeholder stood and returns the object that goes with it,
    // which the caller then owns. The size hint and the object name have to be read before
    // Replace, because Replace deletes the placeholder. An item without a view gives null.
    std::unique_ptr<SpecificView> MakeItemZoneView(long tag, LOGICAL table) override {
        QWidget* placeholder = View(tag);
        if (!placeholder) return nullptr;
        std::unique_ptr<SpecificView> view = MakeZoneView(placeholder->parentWidget());
        auto* widget = static_cast<ENSScrollView*>(view->Handle());
        widget->setHorizontalScrollBarPolicy(table ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Framed as the desktop frames its list views.
        widget->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        widget->SetPreferredSize(placeholder->sizeHint());
        widget->setObjectName(placeholder->objectName());
        Replace(tag, widget);
        return view;
    }

    // Looks only among the dialog's direct children: a tab view inside a group box or on a page of
    // another is not found, and the answer is then null.
    void* FindTabView() const override {
        return dialog->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    long PageCount(long tag) const override {
        auto* tabs = As<QTabWidget>(tag, "a tab view");
        return tabs ? tabs->count() : 0;
    }
    void* PageAt(long tag, long position) const override {
        auto* tabs = As<QTabWidget>(tag, "a tab view");
        return tabs ? tabs->widget(static_cast<int>(position)) : nullptr;
    }
    long PagePosition(long tag, void* page) const override {
        auto* tabs = As<QTabWidget>(tag, "a tab view");
        return tabs && page ? tabs->indexOf(static_cast<QWidget*>(page)) : -1;
    }
    // The title comes from the property that PrepareItems stored on the page, because Qt forgets a
    // tab's text when the tab is removed. A page that was not in a tab view at that time has no
    // such property and gets an empty title.
    void InsertPage(long tag, void* page, long position) override {
        auto* tabs = As<QTabWidget>(tag, "a tab view");
        if (!tabs || !page) return;
        auto* widget = static_cast<QWidget*>(page);
        // Inserting the first page makes it the current one, and Qt then emits currentChanged. The
        // guard has to outlive the call, so that the handler made in ConnectItem does not take
        // this for the user's choice.
        ChangingPages changing(this);
        tabs->insertTab(static_cast<int>(position), widget, widget->property("pageTitle").toString());
    }
    // removeTab takes the page out of the tab view without deleting it, so a pointer got from
    // PageAt stays good and can be given to InsertPage later.
    void RemovePage(long tag, long position) override {
        auto* tabs = As<QTabWidget>(tag, "a tab view");
        if (!tabs) return;
        ChangingPages changing(this);
        tabs->removeTab(static_cast<int>(position));
    }
    void ShowPage(long tag, void* page) override {
        auto* tabs = As<QTabWidget>(tag, "a tab view");
        // A page that is not in the tab view now, such as a removed one, is passed over without a
        // report.
        if (!tabs || !page || tabs->indexOf(static_cast<QWidget*>(page)) < 0) return;
        ChangingPages changing(this);
        tabs->setCurrentWidget(static_cast<QWidget*>(page));
    }

    void RunModal() override {
        Place();
        if (QWidget* front = QApplication::activeWindow(); front && front != dialog.get()) {
            // The dialog has no parent widget, so it is tied to the active window by hand. Asking
            // for the window id makes Qt create the native window; before that windowHandle may be
            // null and there would be nothing to tie.
            dialog->winId();
            if (QWindow* handle = dialog->windowHandle()) handle->setTransientParent(front->windowHandle());
        }
        dialog->exec();
    }

    // Hides the dialog and lets exec in RunModal return. The window is not destroyed, as this
    // object owns it, so the same dialog can be run again.
    void EndModal(long result) override { dialog->done(static_cast<int>(result)); }

    // Shows the dialog without an event loop of its own and returns at once, so that the caller
    // can drive it with ClickItem, TypeIntoItem, PressKey and the like. It is made the active
    // window so that the focus widget PressKey asks for can be one of its items.
    void ShowScripted() override {
        Place();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    void HideScripted() override { dialog->hide(); }

    void ClickItem(long tag, int part) override {
        QWidget* item = Reachable(tag, "clicked");
        if (!item) return;
        // click emits clicked just as the mouse does, so the command takes the same path through
        // Deliver. The part matters only to a stepper.
        if (auto* button = qobject_cast<QAbstractButton*>(item))
            button->click();
        else if (auto* stepper = qobject_cast<ZelvoStepper*>(item))
            stepper->Step(part);
        else
            Misuse(tag, "a button or stepper");
    }

    void TypeIntoItem(long tag, const char* text) override {
        QWidget* item = Reachable(tag, "typed into");
        if (!item) return;
        QString value = CtoQString(text);
        if (auto* combo = qobject_cast<QComboBox*>(item); combo && combo->isEditable())
            item = combo->lineEdit();
        if (auto* field = qobject_cast<QLineEdit*>(item); field && !field->isReadOnly()) {
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
            // Inserting over the selection counts as an edit and sets the modified mark, which
            // setText would clear; FieldLeft sends nothing without that mark. Typing an empty text
            // into an empty field changes nothing and so sends no action.
            field->insert(value);
            FieldLeft(field);
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(item); area && !area->isReadOnly()) {
            // A text area sends no action when it changes: ConnectItem makes no connection for
            // one.
            area->setPlainText(value);
        } else {
            Misuse(tag, "a field");
        }
    }

    void ChooseEntry(long tag, long entry) override {
        QWidget* item = Reachable(tag, "chosen from");
        if (!item) return;
        if (auto* combo = qobject_cast<QComboBox*>(item)) {
            if (entry < 0 || entry >= combo->count()) return Misuse(tag, "a pop-up menu with that entry");
            combo->setCurrentIndex(static_cast<int>(entry));
            // setCurrentIndex alone does not emit activated, which Qt keeps for the user's choice,
            // so it is emitted here to send the command. It goes out even if the entry was the
            // current one already.
            emit combo->activated(static_cast<int>(entry));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(item)) {
            // Here the signal comes by itself, and no ChangingPages guard is set, so the change
            // counts as the user's choice. Pages count from 0 here, though ItemValue gives them
            // from 1. Choosing the page already shown emits nothing.
            tabs->setCurrentIndex(static_cast<int>(entry));
        } else {
            Misuse(tag, "a pop-up menu or tab view");
        }
    }

    void PressKey(long key) override {
        // Every key other than Escape and Enter is sent as Return.
        Qt::Key qtKey = key == KeyEscape ? Qt::Key_Escape : key == KeyEnter ? Qt::Key_Enter : Qt::Key_Return;
        QWidget* target = QApplication::focusWidget();
        // Focus in another window, or none at all, sends the key to the dialog itself, so that its
        // handling of Return and Escape still applies.
        if (!target || !dialog->isAncestorOf(target)) target = dialog.get();
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        // The press may have ended the dialog; the release is sent only while it is still showing.
        if (dialog->isVisible()) {
            QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
            QApplication::sendEvent(target, &release);
        }
    }

    // Closing a visible QDialog rejects it, so this comes to the handler of rejected in
    // ConnectItems, as the window's own close box does.
    void ClickCloseBox() override { dialog->close(); }

    void ClickItemAt(long tag, EPOINT p, long clicks, unsigned long modifiers) override {
        QWidget* item = Reachable(tag, "clicked");
        if (!item) return;
        auto* view = dynamic_cast<ENSScrollView*>(item);
        if (!view) return Misuse(tag, "a list box or table");
        CGRect visible = view->VisibleRect();
        // Turns a point of the scrolled content into one of the viewport. With the content
        // scrolled to y 200, a point at v 230 lies at 30 in the viewport. A point scrolled out of
        // sight is reported, since nobody could click it.
        QPointF at(p.h - visible.x, p.v - visible.y);
        QWidget* viewport = view->viewport();
        if (!viewport->rect().contains(at.toPoint())) return Misuse(tag, "a list with that point on screen");
        Qt::KeyboardModifiers held = QtModifiersOf(modifiers);
        auto send = [&](QEvent::Type type) {
            // buttons tells what is held after the event: the left button after a press, none
            // after a release.
            Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, held);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        // The first click may have closed the dialog, in which case no second click follows. More
        // than two clicks are sent as two.
        if (clicks < 2 || !dialog->isVisible()) return;
        // Qt reports the second press of a double click as a double click of its own.
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
    }

    void KeyIntoItem(long tag, long key, unsigned long modifiers) override {
        QWidget* item = Reachable(tag, "typed into");
        if (!item) return;
        if (!dynamic_cast<ENSScrollView*>(item)) return Misuse(tag, "a list box or table");
        item->setFocus(Qt::OtherFocusReason);
        Qt::KeyboardModifiers held = QtModifiersOf(modifiers);
        QKeyEvent press(QEvent::KeyPress, QtKeyOf(key), held, QtTextOf(key));
        QApplication::sendEvent(item, &press);
        QKeyEvent release(QEvent::KeyRelease, QtKeyOf(key), held, QtTextOf(key));
        if (dialog->isVisible()) QApplication::sendEvent(item, &release);
    }

    // A field left after typing sends its action.
    void FieldLeft(QLineEdit* field) {
        long tag = FieldTag(field);
        if (tag < 1 || !field->isModified()) return;
        // The mark is cleared before the command goes out. The command may move the focus or open
        // an alert, and the field, left a second time, would otherwise send its action again.
        field->setModified(false);
        Deliver(tag);
    }

    // Puts another widget in the place of a tag's view and deletes the old one; pointers to the
    // old view must not be used afterwards. If the tag has no view, nothing happens and the
    // replacement stays as it was.
    void Replace(long tag, QWidget* replacement) {
        QWidget* old = View(tag);
        if (!old || !replacement) return;
        replacement->setProperty("tag", static_cast<qlonglong>(tag));
        QWidget* parent = old->parentWidget();
        QLayout* layout = parent ? parent->layout() : nullptr;
        replacement->setParent(parent);
        // The search goes into nested layouts too. replaceWidget hands back the layout item of the
        // old widget, which is then ours to delete; null means that no layout held it, and its
        // geometry is copied instead.
        QLayoutItem* replaced =
            layout ? layout->replaceWidget(old, replacement, Qt::FindChildrenRecursively) : nullptr;
        if (replaced) {
            delete replaced;
            replacement->setMinimumSize(old->minimumSize());
            replacement->setSizePolicy(old->sizePolicy());
        } else {
            replacement->setGeometry(old->geometry());
        }
        // setParent hides a widget, so it must be shown again. isHidden tells whether the old view
        // itself was hidden, not whether its page or dialog is out of sight, so a view on a page
        // not shown now still appears with its page.
        replacement->setVisible(!old->isHidden());
        // A label's mnemonic goes to what took the place of its buddy.
        for (auto* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == old) label->setBuddy(replacement);
        // Puts the replacement right after the old view in the tab order, so that it holds the
        // same place once the old one is gone. This and the buddies above need the old view alive,
        // hence the deletion comes last.
        QWidget::setTabOrder(old, replacement);
        delete old;
        // The deletion has set the tag's entry to null; this fills it and, once the dialog is
        // connected, connects the replacement.
        SetItemView(tag, replacement);
    }

  private:
    // Changes of the shown pages that the program makes are not the user's choice.
    class ChangingPages {
      public:
        // Keeps the earlier value and puts it back at the end, so that an inner guard does not
        // lift the protection of an outer one.
        explicit ChangingPages(SpecificDialog* dialog) : owner(dialog), before(dialog->changingPages) {
            owner->changingPages = true;
        }
        ~ChangingPages() { owner->changingPages = before; }
        ChangingPages(const ChangingPages&) = delete;
        ChangingPages& operator=(const ChangingPages&) = delete;

      private:
        SpecificDialog* owner;
        bool before;
    };

    bool InRange(long tag) const { return tag >= 1 && tag < static_cast<long>(items.size()); }

    void AskForHelp() {
        RunCallback(owner, [this] { owner->Action().HelpMe(); });
    }

    // Names the dialog in reports by its object name, or by its title if it has none, as with
    // dialogs made from templates.
    QString Name() const {
        return QStringLiteral("dialog %1")
            .arg(dialog->objectName().isEmpty() ? dialog->windowTitle() : dialog->objectName());
    }

    void Misuse(long tag, const char* expected) const {
        // Reads the entry directly and not through View, which would add a report of its own for a
        // tag out of range.
        QWidget* item = InRange(tag) ? items[tag] : nullptr;
        ReportMisuse(
            QStringLiteral("%1: item %2 (%3) is used as %4")
                .arg(Name())
                .arg(tag)
                .arg(item ? QString::fromLatin1(item->metaObject()->className()) : QStringLiteral("none"))
                .arg(QString::fromLatin1(expected)));
    }

    // The view of a tag; none for a tag without one. A tag beyond the items is a fault
    // of the program, which is reported.
    QWidget* View(long tag) const {
        if (InRange(tag)) return items[tag];
        ReportMisuse(
            QStringLiteral("%1: there is no item %2 (it has %3)").arg(Name()).arg(tag).arg(items.size() - 1));
        return nullptr;
    }

    template <class Widget> Widget* As(long tag, const char* expected) const {
        QWidget* item = View(tag);
        if (!item) return nullptr;
        auto* widget = qobject_cast<Widget*>(item);
        // Only a view of the wrong kind is reported here; a tag without a view gives null in
        // silence. Callers must therefore test the result in either case.
        if (!widget) Misuse(tag, expected);
        return widget;
    }

    // The view of a tag that a person could act on.
    QWidget* Reachable(long tag, const char* how) {
        QWidget* item = View(tag);
        if (!item) {
            ReportMisuse(QStringLiteral("%1: item %2 has no view to be %3").arg(Name()).arg(tag).arg(how));
            return nullptr;
        }
        // isVisibleTo asks whether the item would show if the dialog did, so it works before the
        // dialog is on screen, yet refuses an item on a tab page that is not in front. isEnabled
        // is false also when a parent is disabled.
        if (!item->isVisibleTo(dialog.get()) || !item->isEnabled()) {
            ReportMisuse(QStringLiteral("%1: item %2 is hidden or disabled and cannot be %3")
                             .arg(Name())
                             .arg(tag)
                             .arg(how));
            return nullptr;
        }
        return item;
    }

    long FieldTag(QLineEdit* field) const {
        for (long tag = 1; tag < static_cast<long>(items.size()); ++tag) {
            if (items[tag] == field) return tag;
            auto* combo = qobject_cast<QComboBox*>(items[tag]);
            // The line edit inside a combo box is not an item itself, so it stands for the tag of
            // its combo box. A field that belongs to no item gives -1, and FieldLeft then sends
            // nothing.
            if (combo && combo->lineEdit() == field) return tag;
        }
        return -1;
    }

    void PrepareItems() {
        for (long tag = 1; tag < static_cast<long>(items.size()); ++tag) {
            QWidget* item = items[tag];
            if (!item) continue;
            // Tagged labels show data: never guessed as rich text.
            if (auto* label = qobject_cast<QLabel*>(item)) label->setTextFormat(Qt::PlainText);
            // Items that come and go while the dialog is open may keep their place.
            if (item->property("keepPlace").toBool()) {
                // The layout keeps room for the item while it is hidden, so its neighbours do not
                // move when it comes and goes.
                QSizePolicy policy = item->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                item->setSizePolicy(policy);
            }
        }
        // Removed pages come back with the titles the file gave them.
        for (auto* tabs : dialog->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                tabs->widget(i)->setProperty("pageTitle", tabs->tabText(i));
    }

    // Joins the signal of a user's action on each kind of item to Deliver; labels, group boxes,
    // text areas and list views send nothing from here. The watcher is the context of every
    // connection, which lets the destructor cut them all. The handlers hold the tag and not the
    // widget, so they do not depend on which view has the tag.
    void ConnectItem(long tag) {
        QWidget* item = items[tag];
        if (!item) return;
        if (auto* button = qobject_cast<QAbstractButton*>(item)) {
            QObject::connect(button, &QAbstractButton::clicked, &watcher, [this, tag] { Deliver(tag); });
        } else if (auto* combo = qobject_cast<QComboBox*>(item)) {
            QObject::connect(combo, &QComboBox::activated, &watcher, [this, tag] { Deliver(tag); });
            if (combo->isEditable()) {
                // Return in the field goes to the default button, not into the list.
                combo->setInsertPolicy(QComboBox::NoInsert);
                watcher.WatchCombo(combo, tag);
            }
        } else if (auto* field = qobject_cast<QLineEdit*>(item)) {
            watcher.Watch(field, tag);
        } else if (auto* stepper = qobject_cast<ZelvoStepper*>(item)) {
            QObject::connect(stepper, &ZelvoStepper::stepped, &watcher, [this, tag] { Deliver(tag); });
        } else if (auto* tabs = qobject_cast<QTabWidget*>(item)) {
            QObject::connect(tabs, &QTabWidget::currentChanged, &watcher, [this, tag](int position) {
                // currentChanged comes for the program's changes as well as the user's, unlike
                // clicked and activated, so the flag tells them apart. The position counts from 0.
                if (!changingPages) RunCallback(owner, [&] { owner->PlatformPageChosen(tag, position); });
            });
        }
    }

    void Deliver(long tag) {
        RunCallback(owner, [this, tag] { owner->Action().Command(tag); });
    }

    // Centred across the screen, with two thirds of the free height below it. Run again
    // (the next entry of a loop), the dialog keeps the size and place it was left at.
    void Place() {
        // Items hidden before the first showing still count in the layout's size until
        // it is activated again: without it they would leave an empty band.
        if (QLayout* layout = dialog->layout()) layout->activate();
        if (!placed) {
            placed = true;
            dialog->adjustSize();
            QWidget* front = QApplication::activeWindow();
            QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
            QRect zone = screen ? screen->availableGeometry() : QRect();
            QSize size = dialog->size();
            // With 900 pixels of screen height and a dialog of 600, the 300 left over are split
            // into 100 above and 200 below.
            dialog->move(zone.left() + (zone.width() - size.width()) / 2,
                         zone.top() + (zone.height() - size.height()) / 3);
        }
        // Done at every run, not only the first, since the dialog may have been resized or the
        // screens changed in between.
        KeepOnScreen(dialog.get());
    }

    friend class FieldWatcher;
    EDialog* owner;
    // Declared before the item pointers and the watcher, and so destroyed after them: the widgets
    // go last, when the watcher has already dropped its filters and connections.
    std::unique_ptr<QDialog> dialog;
    // A list box's view goes with its list, which may go before the dialog does.
    std::vector<QPointer<QWidget>> items;
    FieldWatcher watcher;
    bool connected = false;
    // Set only through ChangingPages; while it is true, a change of page is not passed to the
    // owner.
    bool changingPages = false;
    bool placed = false;
};

bool FieldWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && comboFields.count(watched)) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The dialog's own key handling presses the default button. Returning true keeps the
            // key from the combo box, which would otherwise handle it too.
            QApplication::sendEvent(owner->Dialog(), event);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && fields.count(watched)) {
        Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            owner->FieldLeft(static_cast<QLineEdit*>(watched));
    }
    return false;
}

// Template items: the control of each kind at the place the layout computed.
QWidget* MakeTemplateItem(const EDLGTEMPITEM& item, QWidget* parent) {
    QString text = CtoQString(item.text);
    switch (item.kind) {
    case DlgPushButton: {
        auto* button = new QPushButton(text, parent);
        // Push buttons in a QDialog are auto-default at first, so one of them would answer Return
        // without being chosen as the default.
        button->setAutoDefault(false);
        return button;
    }
    case DlgCheckBox:
        return new QCheckBox(text, parent);
    case DlgRadioButton:
        return new QRadioButton(text, parent);
    case DlgStaticText: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case DlgEditText:
        return new QLineEdit(text, parent);
    case DlgComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setEditText(text);
        return combo;
    }
    case DlgPopupMenu: {
        auto* popup = new QComboBox(parent);
        // Without the test a template item with no text would start with a blank entry in its
        // list.
        if (!text.isEmpty()) popup->addItem(text);
        return popup;
    }
    case DlgPlaceholder:
    case DlgPaddedPlaceholder:
    case DlgWidePlaceholder:
        return new ZelvoListPlaceholder(parent);
    case DlgStepper:
        return new ZelvoStepper(parent);
    default:
        // A kind that has no control gives null; MakeTemplateDialog skips it but still counts its
        // tag.
        return nullptr;
    }
}

int Pixels(double points) {
    // Rounds to the nearest pixel, halves away from zero: 10.5 gives 11, where a plain cast would
    // give 10.
    return static_cast<int>(std::lround(points));
}

// Measures in the application's font and the style's controls.
class QtDialogMeasure : public DialogMeasure {
  public:
    double TextWidth(const char* text) const override {
        return QFontMetrics(QApplication::font()).horizontalAdvance(CtoQString(text));
    }
    double CheckBoxWidth() const override { return Indicator(QCheckBox(QStringLiteral("0"))); }
    double RadioButtonWidth() const override { return Indicator(QRadioButton(QStringLiteral("0"))); }
    double LittleArrowsWidth() const override { return ZelvoStepper().sizeHint().width(); }

  private:
    // What a button with an indicator needs beside its text.
    static double Indicator(const QAbstractButton& button) {
        // The width of the whole button less that of its caption leaves the indicator and the
        // spacing. If the hint is 28 and "0" is 8 wide, 20 remain, whatever caption is used later.
        return button.sizeHint().width() - QFontMetrics(button.font()).horizontalAdvance(button.text());
    }
};

// Dialogs from interface files through the program's loader, and from templates.
class QtDialogHost : public DialogHost {
  public:
    std::unique_ptr<DialogWindow> MakeDialog(EDialog* owner, const char* layout, long n) override {
        QWidget* loaded = LoadInterface(layout);
        auto* dialog = qobject_cast<QDialog*>(loaded);
        if (!dialog) {
            // Here loaded is either null, for which delete does nothing, or a widget of another
            // class that nobody else would free.
            delete loaded;
            ReportMisuse(
                QStringLiteral("the interface file %1 does not load as a dialog").arg(CtoQString(layout)));
            return nullptr;
        }
        return std::make_unique<SpecificDialog>(owner, dialog, n);
    }

    std::unique_ptr<DialogWindow> MakeTemplateDialog(EDialog* owner, const DIALOGTEMPLATE& layout,
                                                     ERECT frame, long n) override {
        auto* dialog = new QDialog;
        dialog->setWindowTitle(CtoQString(layout.title));
        dialog->setFixedSize(Pixels(frame.right - frame.left), Pixels(frame.bottom - frame.top));
        // Counts every template item, even one that gets no control, so that a tag is always the
        // item's position in the template. If the second of three items has none, the third still
        // has tag 3. The property must be set before the SpecificDialog is made, since its
        // constructor finds the items by it.
        long tag = 0;
        for (const EDLGTEMPITEM& item : layout.items) {
            ++tag;
            QWidget* control = MakeTemplateItem(item, dialog);
            if (!control) continue;
            control->setProperty("tag", static_cast<qlonglong>(tag));
            control->setGeometry(Pixels(item.rect.left), Pixels(item.rect.top), Pixels(item.rect.Width()),
                                 Pixels(item.rect.Height()));
        }
        return std::make_unique<SpecificDialog>(owner, dialog, n);
    }

    const DialogMeasure& Measure() const override { return measure; }

  private:
    QtDialogMeasure measure;
};

} // namespace

DialogHost* PlatformDialogHost() {
    // One host for the whole process, made at the first call; the caller must not delete it.
    static QtDialogHost host;
    return &host;
}

DialogMisuseHandler SetDialogMisuseHandler(DialogMisuseHandler handler) {
    // The former handler is returned so that a caller can put it back when done.
    DialogMisuseHandler before = misuseHandler;
    misuseHandler = handler ? handler : WarnMisuse;
    return before;
}

QDialog* DialogWidget(const DialogWindow* window) {
    // A null window or one of another class gives null. The dialog stays owned by its window, so
    // the pointer is good only as long as that lives.
    auto* specific = dynamic_cast<const SpecificDialog*>(window);
    return specific ? specific->Dialog() : nullptr;
}

void ReplaceItemView(DialogWindow* window, long tag, QWidget* replacement) {
    // For a window of another class nothing happens, and the replacement stays with the caller.
    if (auto* specific = dynamic_cast<SpecificDialog*>(window)) specific->Replace(tag, replacement);
}
