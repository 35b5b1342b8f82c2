// Alerts are plain dialogs rather than QMessageBox, which would reorder the buttons
// by role: here they stand left to right in creation order, the first the default.
// Each button answers its underlined letter, typed alone or with Alt.
#include "platform/Alerts.h"

#include "base/Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// A modal box whose result is the index of the pressed button; Escape and the close
// box press the escape button when there is one and are ignored otherwise.
class AlertBox : public QDialog {
  public:
    AlertBox(const char* text, const QStringList& buttons, int escape) : escapeButton(escape) {
        setWindowTitle(QStringLiteral("Zelvo"));
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QString::fromUtf8(text ? text : ""), this);
        // Without this the label could take a message containing markup for rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (int i = 0; i < buttons.size(); ++i) {
            auto* button = new QPushButton(buttons[i], this);
            button->setObjectName(QStringLiteral("alertButton%1").arg(i));
            // A push button in a dialog is an auto default by itself and would take Return once
            // focused; switched off, Return stays with the first button.
            button->setAutoDefault(false);
            if (i == 0) button->setDefault(true);
            // The index is captured by value, and done hands it to exec as the result.
            connect(button, &QPushButton::clicked, this, [this, i] { done(i); });
            row->addWidget(button);
        }
        layout->addLayout(row);
    }

    // The inherited version would end the box with 0, which here means the first button was
    // pressed. With no escape button the box stays open.
    void reject() override {
        if (escapeButton >= 0) done(escapeButton);
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Control and Meta combinations are left alone. Alt passes, because key() gives the letter
        // without its modifiers, so Y and Alt+Y both match "&Yes". A title without an ampersand
        // has no shortcut and is skipped.
        if (!(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            for (auto* button : findChildren<QPushButton*>())
                if (!button->shortcut().isEmpty() && button->shortcut()[0].key() == e->key()) {
                    // Goes through the button's click, so that a typed letter ends the box by the
                    // same route as the mouse.
                    button->click();
                    return;
                }
        // Other keys keep their usual meaning in a dialog: Return presses the default button and
        // Escape arrives at reject.
        QDialog::keyPressEvent(e);
    }

  private:
    int escapeButton;
};

// Blocks in the dialog's own event loop until a button ends it, then answers that button's index
// in the list.
int RunBox(const char* text, const QStringList& buttons, int escape) {
    AlertBox box(text, buttons, escape);
    return box.exec();
}

// The ampersand marks the underlined letter that keyPressEvent matches; OK has none.
const QString OKTitle = QStringLiteral("OK");
const QString CancelTitle = QStringLiteral("&Cancel");
const QString YesTitle = QStringLiteral("&Yes");
const QString NoTitle = QStringLiteral("&No");

} // namespace

// Escape is given the only button, so it dismisses the alert too.
void PlatformShowAlert(const char* text) {
    RunBox(text, {OKTitle}, 0);
}

LOGICAL PlatformOKCancelBox(const char* text) {
    return RunBox(text, {OKTitle, CancelTitle}, 1) == 0 ? TRUE : FALSE;
}

// Escape answers No.
LOGICAL PlatformYesNoBox(const char* text, LOGICAL yesIsDefault) {
    // The first button is the default, so the order is swapped to change it, and the indexes go
    // with it: Yes is 0 and No is 1 here, the reverse in the line below.
    if (yesIsDefault) return RunBox(text, {YesTitle, NoTitle}, 1) == 0 ? TRUE : FALSE;
    return RunBox(text, {NoTitle, YesTitle}, 0) == 1 ? TRUE : FALSE;
}

int PlatformYesNoCancelBox(const char* text) {
    int pressed = RunBox(text, {YesTitle, NoTitle, CancelTitle}, 2);
    // Turns the indexes 0, 1 and 2 into 1 for Yes, 0 for No and -1 for Cancel or Escape.
    return pressed == 0 ? 1 : pressed == 1 ? 0 : -1;
}

// Routes the service layer's alerts, questions and beep to this platform's functions.
void InstallPlatformAlerts() {
    ServiceHandlers& handlers = Services();
    handlers.alert = PlatformShowAlert;
    handlers.okCancel = PlatformOKCancelBox;
    handlers.yesNo = PlatformYesNoBox;
    handlers.yesNoCancel = PlatformYesNoCancelBox;
    handlers.beep = QApplication::beep;
}

// Searches the children at every depth and answers the first whose tag matches, or null.
QWidget* GetControlHandle(QWidget* window, long tag) {
    if (!window) return nullptr;
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        QVariant value = child->property("tag");
        // A widget without a tag gives an invalid value that would convert to 0, so without the
        // first test it would match tag 0.
        if (value.isValid() && value.toLongLong() == tag) return child;
    }
    return nullptr;
}

// Sets the text of a line edit, label or button. When no control is found each cast gives null and
// nothing happens; null text counts as empty.
void SetDItemText(QWidget* window, long tag, const char* text) {
    QWidget* control = GetControlHandle(window, tag);
    QString value = QString::fromUtf8(text ? text : "");
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(value);
}

void SetDItemTitle(QWidget* window, long tag, const char* text) {
    SetDItemText(window, tag, text);
}

void SetDItemRect(QWidget* window, long tag, int left, int top, int width, int height) {
    if (QWidget* control = GetControlHandle(window, tag)) control->setGeometry(left, top, width, height);
}

// Coordinates are relative to the control's parent. All four results are written in either case,
// so none of the pointers may be null.
void GetDItemRect(QWidget* window, long tag, int* left, int* top, int* width, int* height) {
    QWidget* control = GetControlHandle(window, tag);
    QRect frame = control ? control->geometry() : QRect(0, 0, 0, 0);
    *left = frame.left();
    *top = frame.top();
    *width = frame.width();
    *height = frame.height();
}

void SetDItemHandle(QWidget*, long, char**) {}
void SetDItemWidth(QWidget*, long, long) {}
void DialogPlace(QWidget*) {}
