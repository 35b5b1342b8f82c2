// Toolbars of document windows: icon-only items with a tool tip each, made from the
// toolbar table of the document kind.
#pragma once

#include "shell/EToolBar.h"

class QIcon;
class QString;
class QToolBar;
class QWidget;

// A platform toolbar for the strip, shown at the top of the window.
std::unique_ptr<SpecificToolbar> MakePlatformToolbar(EToolBarStrip* strip, QWidget* window);
// The icon and the tool tip of an item by its icon name: the desktop theme's icon
// where one fits, else our own; "No translation" for a name without a tip.
QIcon ToolbarIcon(const char* name);
QString ToolbarTip(const char* name);
