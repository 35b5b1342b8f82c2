// Events and pixels of the view tests: keys and mouse clicks sent to a view as a person
// makes them, the pinned font every pixel test draws with, and reading a backing image's
// pixels in logical coordinates.
#pragma once

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <string>

// The font every pixel test draws with, so that the rows have a known height.
inline QFont PinnedFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

inline void SendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &release);
}

// A mouse event at a point of the viewport, with the left button as a click holds it.
inline void SendMouse(QWidget* viewport, QEvent::Type type, QPoint at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(viewport, &event);
}

inline void Click(QWidget* viewport, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(viewport, QEvent::MouseButtonPress, at, modifiers);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, modifiers);
}

inline bool Near(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour a pixel shows in logical coordinates.
inline QColor PixelAt(const QImage& image, int x, int y) {
    double ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// Where a test leaves a picture for a person to look at: the folder it runs in.
inline std::string OutputPath(const char* name) {
    return QDir::current().absoluteFilePath(QString::fromUtf8(name)).toStdString();
}
