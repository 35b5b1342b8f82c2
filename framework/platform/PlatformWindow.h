// The platform half of a document window: one MDI sub-window in the frame window's
// document area. Its close box asks the document, which may refuse; activating it
// activates the document.
#pragma once

#include "BaseTypes.h"
#include "Geometry.h"

#include <memory>

class EWindow;

class SpecificWindow {
  public:
    explicit SpecificWindow(EWindow* owner);
    ~SpecificWindow();
    SpecificWindow(const SpecificWindow&) = delete;
    SpecificWindow& operator=(const SpecificWindow&) = delete;

    void SetFrame(EFRAME frame);
    // The frame at the origin whose content area is width by height pixels.
    EFRAME FrameForContent(double width, double height) const;
    EFRAME Frame() const;
    // The size of the work zone (the document area of the frame window).
    static EFRAME WorkZone();
    // Screen pixels per inch: from the screen's physical size, or its logical resolution
    // where the physical size is unknown (virtual displays report 0).
    static double PixelsPerInch();
    // The front-most document window under the mouse, with the mouse in its
    // coordinates; none when there is none.
    static void* WindowUnderMouse(EPOINT* point);
    // The same for a point in work-zone coordinates.
    static void* WindowAt(EPOINT zonePoint, EPOINT* point);
    void SetDisplayTitle(const char* title);
    void SetModified(LOGICAL modified);
    void Show();
    void Hide();
    void Focus();
    void Zoom(LOGICAL zoom);
    void Minimize();
    LOGICAL IsVisible() const;
    // The sub-window (a QMdiSubWindow) for the Qt layer.
    void* Handle() const;

  private:
    struct Bridge;
    std::unique_ptr<Bridge> bridge;
};
