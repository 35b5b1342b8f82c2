// The help book in the program's own window: a text browser over the pages under
// resources/help with back, forward and the contents page, so that help needs no
// desktop browser. Help asked for while a dialog runs is readable beside the dialog.
#pragma once

#include <QStringList>

class QString;
class QWidget;

// Shows the help window at the page of the book that defines anchor, scrolled to it; at
// the given page when there is no anchor or no page defines it.
void ShowHelpWindow(const char* page, const char* anchor);
// The help window while it exists; none before the first request.
QWidget* ExistingHelpWindow();
// Closes the help window (the platform goes down).
void CloseHelpWindow();

// What one page of the help book holds, as the help window reads it: the anchors it
// defines and the links it makes, as written.
struct HelpPage {
    QStringList anchors;
    QStringList links;
};
HelpPage ReadHelpPage(const QString& path);
