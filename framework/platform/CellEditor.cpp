// The cell editor's line edit and Done button.
#include "platform/CellEditor.h"

#include "shell/CommandScope.h"
#include "documents/ETableEdit.h"
#include "shell/InputKeys.h"
#include "platform/KeyMapping.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

QRect WholePixels(CGRect box) {
    return QRect(static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                 static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height)));
}

// Input to a field of a modal dialog belongs to that dialog, which runs inside the
// command that opened it.
EntryKind KindFor(QWidget* widget) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isAncestorOf(widget) ? EntryKind::Callback : EntryKind::Command;
}

} // namespace

CellEditor::CellEditor(QWidget* parent, ETableEdit* owner) : QLineEdit(parent), editor(owner) {
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

bool CellEditor::Offer(long key, unsigned long modifiers) {
    LOGICAL taken = FALSE;
    QPointer<CellEditor> alive(this);
    RunEntry(KindFor(this), [&] {
        if (editor) taken = editor->FieldKey(key, modifiers);
    });
    return alive && taken;
}

bool CellEditor::event(QEvent* e) {
    // Tab leaves the field as the arrows do, before Qt moves the keyboard focus with it.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            unsigned long modifiers = FrameworkModifiers(key);
            if (key->key() == Qt::Key_Backtab) modifiers |= ShiftKeyFlag;
            if (Offer(KeyTab, modifiers)) {
                e->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(e);
}

void CellEditor::keyPressEvent(QKeyEvent* e) {
    long key = FrameworkKey(e);
    if (key && Offer(key, FrameworkModifiers(e))) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CellEditor::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    RunEntry(EntryKind::Callback, [this] {
        if (editor) editor->DoFocusActivity(TRUE);
    });
}

void CellEditor::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Back to the grid's own view, the grid still has the keys.
    QWidget* next = QApplication::focusWidget();
    QWidget* view = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (next && view && (next == view || view->isAncestorOf(next))) return;
    RunEntry(EntryKind::Callback, [this] {
        if (editor) editor->DoFocusActivity(FALSE);
    });
}

namespace {

// The field as the editor sees it. Qt deletes the widgets with the grid's window; the
// field then answers as one that is hidden and unmodified.
class QtEditField : public SpecificEditField {
  public:
    QtEditField(QAbstractScrollArea* view, ETableEdit* owner)
        : editor(owner), scrollView(view), line(new CellEditor(view->viewport(), owner)) {
        line->hide();
    }
    ~QtEditField() override {
        // The widgets may be in the middle of their own event (the Done button closing
        // the window): they go once it is over.
        if (line) {
            line->Forget();
            line->hide();
            line->deleteLater();
        }
        if (button) {
            button->disconnect();
            button->hide();
            button->deleteLater();
        }
    }
    QtEditField(const QtEditField&) = delete;
    QtEditField& operator=(const QtEditField&) = delete;

    void SetFrame(CGRect box) override {
        if (line) line->setGeometry(WholePixels(box));
    }
    void SetVisible(LOGICAL on) override {
        if (line) line->setVisible(on ? true : false);
    }
    LOGICAL IsVisible() const override { return line && line->isVisible() ? TRUE : FALSE; }
    void SetText(const char* text) override {
        if (line) line->setText(QString::fromUtf8(text));
    }
    std::string Text() const override { return line ? line->text().toUtf8().toStdString() : std::string(); }
    void SelectAll() override {
        if (line) line->selectAll();
    }
    void TakeKeys(LOGICAL on) override {
        if (!line) return;
        if (on) {
            line->setFocus(Qt::OtherFocusReason);
        } else if (line->hasFocus() && scrollView) {
            scrollView->setFocus(Qt::OtherFocusReason);
        }
    }
    LOGICAL HasKeys() const override { return line && line->hasFocus() ? TRUE : FALSE; }
    LOGICAL IsModified() const override { return line && line->isModified() ? TRUE : FALSE; }
    void SetModified(LOGICAL on) override {
        if (line) line->setModified(on ? true : false);
    }
    void TypeKey(long key, unsigned long) override {
        if (!line) return;
        QKeyEvent typed(QEvent::KeyPress, key == KeyBackspace ? Qt::Key_Backspace : 0, Qt::NoModifier,
                        key == KeyBackspace ? QString() : QString(QChar(static_cast<char16_t>(key))));
        QApplication::sendEvent(line, &typed);
    }
    void AddDoneButton(CGRect box) override {
        if (!line || button) return;
        button = new QPushButton(QStringLiteral("Done"), line->parentWidget());
        button->setGeometry(WholePixels(box));
        button->setAutoDefault(false);
        button->show();
        // The click may close the window and delete this field: nothing of it is used
        // after the editor's answer.
        QObject::connect(button, &QPushButton::clicked, button, [this] {
            ETableEdit* owner = editor;
            QWidget* clicked = button;
            RunEntry(KindFor(clicked), [owner] { owner->DoDoneButton(); });
        });
    }
    LOGICAL HasDoneButton() const override { return button ? TRUE : FALSE; }

  private:
    ETableEdit* editor;
    QPointer<QAbstractScrollArea> scrollView;
    QPointer<CellEditor> line;
    QPointer<QPushButton> button;
};

class QtEditFieldHost : public EditFieldHost {
  public:
    std::unique_ptr<SpecificEditField> MakeEditField(SpecificView* view, ETableEdit* editor) override {
        auto* area = view ? static_cast<QAbstractScrollArea*>(view->Handle()) : nullptr;
        if (!area) return nullptr;
        return std::make_unique<QtEditField>(area, editor);
    }
};

QtEditFieldHost host;

} // namespace

EditFieldHost* PlatformEditFieldHost() {
    return &host;
}
