// A game list worked as a director works it: a row chosen, and a key typed into the view
// as the keyboard sends it.
#pragma once

#include "GameList.h"

#include <QApplication>
#include <QKeyEvent>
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
