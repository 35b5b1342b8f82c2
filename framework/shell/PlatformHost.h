// What the shell needs of the platform, declared here and implemented by the platform
// layer: the application host (run loop, frame with its menu bar, posted events, threads,
// cursor) and the window host (the platform half of each document window). The start-up
// installs both; the shell never names a platform type.
#pragma once

#include "base/BaseTypes.h"
#include "shell/EToolBar.h"
#include "shell/Geometry.h"

#include <memory>

class EApplication;
class EWindow;

using CURSORTYPE = int;

class ApplicationHost {
  public:
    virtual ~ApplicationHost() = default;

    // Makes the frame with the menu bar of the interface file menuName and connects its
    // menus, close box, posted events and the termination signal to the application;
    // Detach takes all of it down again.
    virtual void Attach(EApplication* application, const char* menuName) = 0;
    virtual void Detach() = 0;

    // Runs the run loop until StopLoop; a stop asked for while no loop runs ends the
    // next run at once.
    virtual void RunLoop() = 0;
    virtual void StopLoop() = 0;

    virtual void* MainThread() const = 0;
    virtual void* CurrentThread() const = 0;
    virtual void SetCursor(CURSORTYPE type) = 0;
    virtual void ShowFrame() = 0;
    virtual LOGICAL MenuBarLoaded() const = 0;
    virtual void UpdateMenuBar() = 0;
    // Gives item position (from 1, separators counted) of the bar's menu at index its
    // command code; FALSE when there is no such item or it is a separator.
    virtual LOGICAL TagMenuItem(long menuIndex, long position, long code) = 0;
    // The items tagged code, wherever they are in the bar.
    virtual void EnableMenuItem(long code, LOGICAL enabled) = 0;
    virtual void SetMenuItemTitle(long code, const char* title) = 0;
    virtual void CheckMenuItem(long code, LOGICAL checked) = 0;
    virtual LOGICAL MenuItemExists(long code) const = 0;
    // Rebuilds the recent-files submenu, where there is one.
    virtual void SetRecentFilesMenu(const char* const* titles, long n, long firstCode) = 0;
    // The window menu is the bar's menu at index; its list of windows follows item
    // offset. SetWindowList puts the open windows there, the active one checked.
    virtual void SetWindowMenu(long menuIndex, long offset) = 0;
    virtual void SetWindowList(const char* const* titles, long n, long firstCode, long active) = 0;
    // Brings the standard edit items up to date: from the focused text field when one
    // has the focus, else from the application's active document.
    virtual void ValidateStandardItems() = 0;
    // Posts an application-defined event; the run loop hands it to the application's
    // CustomEvent.
    virtual void PostCustomEvent(void* window, int subtype, long data1, long data2) = 0;
    // Opens a page of the help book at an anchor.
    virtual void OpenHelpPage(const char* page, const char* anchor) = 0;
};

// The platform half of one document window. It reports its close box and its activation
// to the EWindow that owns it.
class SpecificWindow {
  public:
    virtual ~SpecificWindow() = default;
    virtual void SetFrame(EFRAME frame) = 0;
    // The frame at the origin whose content area is width by height pixels.
    virtual EFRAME FrameForContent(double width, double height) const = 0;
    virtual EFRAME Frame() const = 0;
    virtual void SetDisplayTitle(const char* title) = 0;
    virtual void SetModified(LOGICAL modified) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Focus() = 0;
    virtual void Zoom(LOGICAL zoom) = 0;
    virtual void Minimize() = 0;
    virtual LOGICAL IsVisible() const = 0;
    // A toolbar for the strip at the top of the window; none where there is no room.
    virtual std::unique_ptr<SpecificToolbar> MakeToolbar(EToolBarStrip*) { return nullptr; }
    // The platform's own handle, which only the platform layer looks into.
    virtual void* Handle() const = 0;
    // The window's content view, which holds the views of the document's event zones.
    virtual void* ContentView() const = 0;
};

class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // The platform half of a new document window; none while no frame is there to hold
    // it (a document without an application has no window).
    virtual std::unique_ptr<SpecificWindow> MakeWindow(EWindow* owner) = 0;
    // The size of the work zone (the frame's document area).
    virtual EFRAME WorkZone() const = 0;
    // Screen pixels per inch.
    virtual double PixelsPerInch() const = 0;
    // The handle of the front-most document window under the mouse, with the mouse in
    // its coordinates; none when there is none. WindowAt does the same for a point in
    // work-zone coordinates.
    virtual void* WindowUnderMouse(EPOINT* point) const = 0;
    virtual void* WindowAt(EPOINT zonePoint, EPOINT* point) const = 0;
};

// The hosts in force. Until the platform installs its own, the application host runs no
// loop and shows nothing, and no window host makes windows.
void InstallApplicationHost(ApplicationHost* host);
ApplicationHost& TheApplicationHost();
void InstallWindowHost(WindowHost* host);
WindowHost* TheWindowHost();
