// The progress dialog. Long operations run on the main thread without returning to the
// loop, so the dialog repaints itself at each change and the Cancel button is served by
// processing events now and then (at most every 100 ms) when progress is reported.
#include "ProgressDialog.h"

#include "Alerts.h"
#include "Progress.h"
#include "UiLoader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <memory>

namespace {

enum Tag { CancelTag = 1, TitleTag = 2, MessageTag = 3, BarTag = 4, TimeTag = 5 };

class QtProgressView : public ProgressView {
  public:
    void Open(const char* title) override {
        Close();
        dialog.reset(Load());
        if (!dialog) return;
        cancelled = false;
        dialog->setWindowFlag(Qt::Tool);
        if (auto* cancel = qobject_cast<QAbstractButton*>(GetControlHandle(dialog.get(), CancelTag)))
            QObject::connect(cancel, &QAbstractButton::clicked, [this] { cancelled = true; });
        SetDItemText(dialog.get(), TitleTag, title);
        for (int tag : {MessageTag, BarTag, TimeTag})
            if (QWidget* item = GetControlHandle(dialog.get(), tag)) item->hide();
        Place();
        dialog->show();
        dialog->raise();
        Repaint();
        polled.start();
    }
    void Alter(const char* text) override { ShowItem(MessageTag, text); }
    void ShowBar() override {
        if (QWidget* bar = Item(BarTag)) bar->show();
        Repaint();
    }
    void DrawLine(double position) override {
        if (auto* bar = qobject_cast<QProgressBar*>(Item(BarTag))) {
            bar->setValue(static_cast<int>(position));
            bar->repaint();
        }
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
    }
    LOGICAL CancelPressed() override {
        if (dialog && (!polled.isValid() || polled.elapsed() >= 100)) {
            polled.restart();
            QCoreApplication::processEvents();
        }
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
        Repaint();
    }
    void Repaint() {
        if (dialog) dialog->repaint();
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
    QElapsedTimer polled;
};

} // namespace

ProgressView* PlatformProgressView() {
    static QtProgressView view;
    return &view;
}
