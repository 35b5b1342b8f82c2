// A game list worked as a director works it: a row chosen, a key typed into the view as
// the keyboard sends it, and a click of the mouse.
#pragma once

#include "windows/GameList.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cctype>

inline void PickGameRow(GameList* list, long row) {
    list->SelectAll(FALSE);
    list->SelectItem(row, TRUE);
    list->ChangeFocus(row, 0, FALSE);
    list->SetMenusChanged(TRUE);
}

// A character key (a letter, a digit, "=") as the keyboard sends it.
inline void TypeGameKey(GameList* list, char key) {
    auto* view = static_cast<QWidget*>(list->ScrollView()->Handle());
    int code = std::isalpha(static_cast<unsigned char>(key)) ? Qt::Key_A + (std::toupper(key) - 'A') : key;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(QChar(key)));
    QApplication::sendEvent(view, &press);
}

// A key that types nothing (an arrow), with its modifiers.
inline void PressGameKey(GameList* list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    auto* view = static_cast<QWidget*>(list->ScrollView()->Handle());
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(view, &press);
}

inline QWidget* GameViewport(GameList* list) {
    auto* view = qobject_cast<QAbstractScrollArea*>(static_cast<QWidget*>(list->ScrollView()->Handle()));
    return view ? view->viewport() : nullptr;
}

// A press and release of the mouse's button at a point of the view.
inline void ClickGameView(GameList* list, QPoint at) {
    QWidget* viewport = GameViewport(list);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}
