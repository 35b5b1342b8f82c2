// The platform half of the application object: the Qt application with its frame
// window (the only menu bar, documents in an MDI area), the run loop, the termination
// signal and the platform threads. No Qt type appears here, so the shell and the
// tournament code above it build without Qt headers.
#pragma once

#include "BaseTypes.h"

#include <memory>

using CURSORTYPE = int;

class SpecificApplication {
  public:
    // Makes the Qt application, the frame window with the menu bar of the interface
    // file named menuName, starts the memory manager and installs the termination signal.
    SpecificApplication(const char* menuName, int argc, char** argv);
    virtual ~SpecificApplication();
    SpecificApplication(const SpecificApplication&) = delete;
    SpecificApplication& operator=(const SpecificApplication&) = delete;

    // Runs the platform's run loop until StopLoop; a stop asked for while no loop runs
    // ends the next run at once.
    void RunLoop();
    void StopLoop();

    void* MainThread() const;
    void* CurrentPlatformThread() const;
    void SetPlatformCursor(CURSORTYPE type);
    void UpdateMenuBar();
    // Shows the frame window (the application's one top-level window).
    void ShowFrame();
    // The frame window, for the Qt layer's own use (a QMainWindow).
    void* FrameWindow() const;
    LOGICAL MenuBarLoaded() const;
    // Sets the item tagged code: title (none: unchanged), enabled, checked (-1: unchanged).
    void SetPlatformMenuItem(long code, const char* title, LOGICAL enabled, int checked);
    // Rebuilds the recent-files submenu of the File menu, where there is one; items
    // are never removed, only retitled or added.
    void SetRecentFilesMenu(const char* const* titles, long n, long firstCode);

    static double ToolBarWidth() { return 54; }
    static double TitleBarWidth() { return 24; }

    // Posts an application-defined event for the document of a window; the run loop
    // hands it to CustomEvent.
    void PostCustomEvent(void* window, int subtype, long data1, long data2);
    // Delivers one such event to the document whose window it names.
    virtual void CustomEvent(void* window, int subtype, long data1, long data2) = 0;

    // Hooks the Qt layer calls into the application.
    virtual LOGICAL ControlledQuit() = 0;
    virtual void PostLoopExit(LOGICAL raise) = 0;
    virtual void MenuRespond(long code) = 0;
    virtual void AdjustMenus() = 0;
    // The termination signal arrived; called from the run loop, never from the handler.
    virtual void TerminationRequested() = 0;

  private:
    struct Platform;
    std::unique_ptr<Platform> platform;
};

// Opens a page of the help book (a file under resources/help) at an anchor; replaceable
// so that tests can record what would be opened.
using HelpOpener = void (*)(const char* page, const char* anchor);
void SetHelpOpener(HelpOpener opener);
void OpenHelpPage(const char* page, const char* anchor);

// A terminated byte string as the platform's text: UTF-8 when it is valid, else Latin 1.
class QString;
QString CtoQString(const char* text);
