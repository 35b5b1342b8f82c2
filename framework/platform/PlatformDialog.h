// The platform half of dialogs: a QDialog loaded from the interface file named by the
// layout (or built from a laid-out template), its items found by their "tag" property,
// every action run in a callback scope and handed to the dialog's action object.
#pragma once

#include "shell/DialogHost.h"

class QDialog;
class QWidget;

// The platform's dialog host, which InstallPlatform installs.
DialogHost* PlatformDialogHost();

// Told when the program uses an item as a control it is not (a pop-up menu read as a
// check box), names a tag beyond the dialog's items, a script acts on an item that a
// person could not reach, or an interface file does not load. By default the text goes
// to Qt's warnings; the test binaries make it a failure. Answers the handler it
// replaces.
using DialogMisuseHandler = void (*)(const char* text);
DialogMisuseHandler SetDialogMisuseHandler(DialogMisuseHandler handler);

// The Qt dialog behind a dialog window; none for a window of another platform.
QDialog* DialogWidget(const DialogWindow* window);
// Puts replacement in the place of the item's view: in its layout, or at its frame
// where it has none, with its tag. The old view is deleted and replacement becomes the
// item's view (a dialog list in place of its placeholder).
void ReplaceItemView(DialogWindow* window, long tag, QWidget* replacement);
