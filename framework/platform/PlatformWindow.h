// The window host: each document window is an MDI sub-window in the frame's document
// area. Its close box and its activation by the user are reported to the EWindow that
// owns it, each in a command scope.
#pragma once

#include "shell/PlatformHost.h"

#include <QPoint>

class QMdiArea;

class QtWindowHost : public WindowHost {
  public:
    std::unique_ptr<SpecificWindow> MakeWindow(EWindow* owner) override;
    EFRAME WorkZone() const override;
    // From the screen's physical size, or its logical resolution where the physical
    // size is unknown (virtual displays report 0).
    double PixelsPerInch() const override;
    void* WindowUnderMouse(EPOINT* point) const override;
    void* WindowAt(EPOINT zonePoint, EPOINT* point) const override;
};

// Activation of a sub-window of the area, by the user or by the program, reaches its
// owner's PlatformActivated.
void ConnectWindowActivation(QMdiArea* area);

// While a mouse event is delivered, the window under the mouse is the one at the
// event's own position (which synthetic events in tests give too), not the cursor's.
class MouseEventPosition {
  public:
    explicit MouseEventPosition(QPoint globalPosition);
    ~MouseEventPosition();
    MouseEventPosition(const MouseEventPosition&) = delete;
    MouseEventPosition& operator=(const MouseEventPosition&) = delete;

  private:
    const QPoint* outer;
    QPoint position;
};
