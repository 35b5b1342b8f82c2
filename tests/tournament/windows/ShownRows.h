// A list window as a person sees and works it: which of its rows are drawn selected on
// the screen, and characters typed into its view as the keyboard sends them, each with
// its time.
#pragma once

#include "documents/ETwoDDisplayDocument.h"
#include "platform/ENSScrollView.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRectF>
#include <QPalette>

#include <string>
#include <vector>

inline ENSScrollView* TableView(EHybridDocument& table) {
    return table.ScrollView()
               ? dynamic_cast<ENSScrollView*>(static_cast<QWidget*>(table.ScrollView()->Handle()))
               : nullptr;
}

// A cell's rectangle in the view's viewport.
inline QRectF ViewportCell(EHybridDocument& table, long row, long col) {
    ERECT cell = table.VirtualCell(row, col);
    CGRect visible = table.ScrollView()->DocumentVisibleRect();
    return QRectF(cell.left - visible.x, cell.top - visible.y, cell.Width(), cell.Height());
}

// A click of the mouse on a row's first cell.
inline void ClickRow(EHybridDocument& table, long row) {
    ENSScrollView* view = TableView(table);
    if (!view) return;
    QWidget* viewport = view->viewport();
    QPointF at = ViewportCell(table, row, 0).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

// The rows in view whose first cell is mostly the selection's colour on the screen.
inline std::vector<long> RowsDrawnSelected(EHybridDocument& table) {
    std::vector<long> rows;
    ENSScrollView* view = TableView(table);
    if (!view) return rows;
    QImage image = view->BackingImage();
    QColor highlight = view->palette().color(QPalette::Highlight);
    double ratio = image.devicePixelRatio();
    for (long row = 0; row < table.Count(); ++row) {
        if (!table.IsVisible(table.VirtualCell(row, 0))) continue;
        QRectF cell = ViewportCell(table, row, 0);
        int shaded = 0, all = 0;
        for (double y = cell.top() + 1; y < cell.bottom() - 1; ++y)
            for (double x = cell.left() + 1; x < cell.right() - 1; x += 2) {
                ++all;
                if (image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio)) == highlight)
                    ++shaded;
            }
        if (all > 0 && shaded * 2 > all) rows.push_back(row);
    }
    return rows;
}

// Types the characters into the table's view, the first at time ms and each further one
// step ms after the one before it.
inline void TypeIntoView(EHybridDocument& table, const std::string& text, ulong time, ulong step) {
    ENSScrollView* view = TableView(table);
    if (!view) return;
    for (char c : text) {
        int key = c >= 'a' && c <= 'z'   ? Qt::Key_A + (c - 'a')
                  : c >= 'A' && c <= 'Z' ? Qt::Key_A + (c - 'A')
                                         : c;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
        press.setTimestamp(time);
        QApplication::sendEvent(view, &press);
        time += step;
    }
}
