// Context menus on screen: a document's menu shown at the mouse; the chosen item runs
// its code as a menu command once the menu has closed.
#pragma once

class EPopupMenu;
class QPoint;

// Shows the menu at the global point and runs the chosen item's command; answers the
// code, 0 when nothing was chosen.
long RunContextMenu(const EPopupMenu& menu, const QPoint& global);
