// Windows kept within their screen's free area.
#include "platform/ScreenPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

// Shrinks a window until it fits the screen's available area with its frame, then shifts it
// inside.
void KeepOnScreen(QWidget* window) {
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) return;
    QRect zone = screen->availableGeometry();
    QSize frame = window->frameGeometry().size() - window->size();
    window->resize(window->size().boundedTo(zone.size() - frame));
    QRect outer = window->frameGeometry();
    // In a zone from 0 to 999, a left edge at 900 with width 300 becomes 700; if too wide, the
    // left edge wins.
    int x = std::max(zone.left(), std::min(outer.left(), zone.right() + 1 - outer.width()));
    int y = std::max(zone.top(), std::min(outer.top(), zone.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top()) window->move(x, y);
}
