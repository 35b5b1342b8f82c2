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

inline void TypeGameKey(GameList* list, char key) {
    auto* view = static_cast<QWidget*>(list->ScrollView()->Handle());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (std::toupper(key) - 'A'), Qt::NoModifier,
                    QString(QChar(key)));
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
