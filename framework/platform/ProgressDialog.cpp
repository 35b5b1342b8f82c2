// The progress dialog. Long operations run on the main thread without returning to the
// loop, so what they report is kept and put on the dialog at most every 100 ms: the
// events are processed then, which paints the items that changed and serves the Cancel
// button. A pairing reports a new best value many times a second, and painting the
// dialog for each would cost more than the search. Only opening the dialog and showing
// its bar paint at once.
#include "platform/ProgressDialog.h"

#include "platform/Alerts.h"
#include "shell/Progress.h"
#include "platform/UiLoader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <memory>
#include <string>

namespace {

enum Tag { CancelTag = 1, TitleTag = 2, MessageTag = 3, BarTag = 4, TimeTag = 5 };

constexpr qint64 RefreshInterval = 100; // ms

class QtProgressView : public ProgressView {
  public:
    void Open(const char* title) override {
        Close();
        dialog.reset(Load());
        if (!dialog) return;
        cancelled = false;
        dialog->setWindowFlag(Qt::Tool);
        // A running dialog blocks the input of every window but its own and those
        // modal over it: the progress of work started from a dialog must take its
        // clicks, or Cancel is never served.
        dialog->setWindowModality(Qt::ApplicationModal);
        if (auto* cancel = qobject_cast<QAbstractButton*>(GetControlHandle(dialog.get(), CancelTag)))
            QObject::connect(cancel, &QAbstractButton::clicked, [this] { cancelled = true; });
        // Escape, or closing the window, rejects the dialog: that is a Cancel too.
        QObject::connect(dialog.get(), &QDialog::rejected, [this] { cancelled = true; });
        SetDItemText(dialog.get(), TitleTag, title);
        for (int tag : {MessageTag, BarTag, TimeTag})
            if (QWidget* item = GetControlHandle(dialog.get(), tag)) item->hide();
        Place();
        dialog->show();
        dialog->raise();
        dialog->repaint();
        refreshed.start();
    }
    void Alter(const char* text) override {
        message = text;
        messageChanged = true;
        Refresh();
    }
    void ShowBar() override {
        if (!dialog) return;
        ShowReported();
        if (QWidget* bar = Item(BarTag)) bar->show();
        dialog->repaint();
    }
    void DrawLine(double position) override {
        barPosition = static_cast<int>(position);
        barChanged = true;
        Refresh();
    }
    void EraseBar() override {
        DrawLine(0);
        HideTime();
    }
    void HideTime() override {
        if (QWidget* time = Item(TimeTag)) time->hide();
    }
    void ShowTime(const char* text) override { ShowItem(TimeTag, text); }
    void Close() override {
        if (dialog) dialog->close();
        dialog.reset();
        messageChanged = barChanged = false;
    }
    LOGICAL CancelPressed() override {
        Refresh();
        return cancelled ? TRUE : FALSE;
    }

    QDialog* Dialog() const { return dialog.get(); }

  private:
    static QDialog* Load() {
        QWidget* loaded = LoadInterface("WorkingDialog");
        if (auto* dialog = qobject_cast<QDialog*>(loaded)) return dialog;
        delete loaded;
        return nullptr;
    }
    QWidget* Item(int tag) const { return dialog ? GetControlHandle(dialog.get(), tag) : nullptr; }
    void ShowItem(int tag, const char* text) {
        if (!dialog) return;
        SetDItemText(dialog.get(), tag, text);
        if (QWidget* item = Item(tag)) item->show();
    }
    // Puts the message and the bar last reported on the dialog; they are painted with the
    // next events.
    void ShowReported() {
        if (messageChanged) ShowItem(MessageTag, message.c_str());
        if (barChanged)
            if (auto* bar = qobject_cast<QProgressBar*>(Item(BarTag))) bar->setValue(barPosition);
        messageChanged = barChanged = false;
    }
    // Shows what was reported and processes the events, unless that was done less than
    // RefreshInterval ago.
    void Refresh() {
        if (!dialog || (refreshed.isValid() && refreshed.elapsed() < RefreshInterval)) return;
        refreshed.restart();
        ShowReported();
        QCoreApplication::processEvents();
    }
    // Centred across the screen, with two thirds of the free height below it.
    void Place() {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        dialog->adjustSize();
        QRect zone = screen->availableGeometry();
        QSize size = dialog->size();
        int free = zone.height() - size.height();
        dialog->move(zone.left() + (zone.width() - size.width()) / 2, zone.top() + free / 3);
    }

    std::unique_ptr<QDialog> dialog;
    bool cancelled = false;
    QElapsedTimer refreshed;
    std::string message;
    int barPosition = 0;
    bool messageChanged = false, barChanged = false;
};

} // namespace

ProgressView* PlatformProgressView() {
    static QtProgressView view;
    return &view;
}
