// The platform: one Qt application for the whole run, and the application host that the
// shell's application object attaches to (the frame window with the only menu bar and
// the documents in an MDI area, the run loop, posted events, the termination signal).
#pragma once

class QMdiArea;
class QString;

// Makes the Qt application (once per process), sets the numeric locale and the font
// substitutes, and installs the application, window and view hosts with the platform's
// service handlers: alerts, file panels, preference stores and the progress dialog,
// and scroll bars whose slider reads as such under Qt's own style.
// The test entry of every test binary that needs widgets calls it too.
void InstallPlatform(int argc, char** argv);
// Takes down what InstallPlatform made, the Qt application last.
void RemovePlatform();

// The frame's document area while an application is attached; none otherwise.
QMdiArea* FrameDocumentArea();

// Opens a page of the help book (a file under resources/help) at an anchor; replaceable
// so that tests can record what would be opened (none: the program's help window).
using HelpOpener = void (*)(const char* page, const char* anchor);
void SetHelpOpener(HelpOpener opener);

// A terminated byte string as the platform's text: UTF-8 when it is valid, else Latin 1.
QString CtoQString(const char* text);
// A title as the text of a menu item that shows it as written: our titles carry no
// keyboard marks, so an "&" (a document named "Rooks & Pawns") is doubled for Qt.
QString MenuItemText(const char* title);
