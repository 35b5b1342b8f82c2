// What an event zone needs of the platform, declared here and implemented by the
// platform layer: one scroll view that shows part of the zone's document view, scrolls
// it by copying what stays visible, delivers the view's input and redraws to the
// zone's document view (StdDocZone), and draws into a backing image that stays on
// screen between redraws, so that inverting, framing and scrolling work at any time.
// Coordinates are the document view's: x to the right and y downward from its top left.
#pragma once

#include "base/BaseTypes.h"
#include "views/ViewGeometry.h"

#include <cstddef>
#include <memory>

class EEventZone;
class StdDocZone;

// The palette colours that views draw with; the platform chooses them.
enum class ViewColour {
    TextBackground,
    Text,
    HeaderBackground,
    HeaderText,
    SelectedBackground,
    SelectedText
};

// Metrics of a display font, in whole points.
struct FONTSIZEINFO {
    long widest = 0;     // the font's largest advance
    long lineHeight = 0; // the platform's line height for the font, plus 1
    long ascent = 0;
};

inline constexpr int HorizontalDirection = 0;
inline constexpr int VerticalDirection = 1;

class SpecificView {
  public:
    virtual ~SpecificView() = default;

    // The document view that receives the view's input and redraws; installing it ends
    // the view's in-flux state, in which no scroll or resize is reported.
    virtual void SetDocumentView(StdDocZone* view) = 0;
    // Detaches the document view: nothing reaches it any more.
    virtual void Done() = 0;

    // The part of the document view on screen.
    virtual CGRect DocumentVisibleRect() const = 0;
    // The document view's size in a direction: how far the view scrolls.
    virtual void SetDocumentExtent(int direction, double size) = 0;
    // How far one line and one page of the scroller move in a direction.
    virtual void SetScrollAmounts(int direction, double line, double page) = 0;
    // The top-left corner of the area that scrolls in a direction, past fixed label rows
    // and columns, which scrolling neither moves nor redraws.
    virtual void SetScrollOrigin(int direction, CGPoint origin) = 0;
    virtual CGPoint ScrollOrigin(int direction) const = 0;
    // Moves the visible area's origin to p now (no constraint is asked), then reports the
    // scroll to the document view.
    virtual void ScrollClipTo(CGPoint p) = 0;

    // r (none: the whole document view) is redrawn in the next drawing cycle.
    virtual void SetNeedsDisplay(const CGRect* r) = 0;
    // Nothing asked for so far needs a redraw.
    virtual void ClearNeedsDisplay() = 0;

    // Drawing into the backing image, between BeginDrawing and EndDrawing; inside a
    // redraw only the part being redrawn changes. BeginDrawing answers FALSE when the
    // view cannot draw now (hidden, or no window), and then nothing is drawn.
    virtual LOGICAL BeginDrawing() = 0;
    virtual void EndDrawing() = 0;
    virtual void FillBox(CGRect box, ViewColour colour) = 0;
    // Opaque white in difference blending, which inverts the box.
    virtual void InvertBox(CGRect box) = 0;
    // A line one point wide along path, in the colour (0 to 1 each) in difference blending.
    virtual void StrokeBox(CGRect path, double red, double green, double blue) = 0;
    // Makes the box transparent.
    virtual void ClearBox(CGRect box) = 0;
    // Moves the pixels of the box by (dx, dy).
    virtual void MoveBox(CGRect box, double dx, double dy) = 0;
    // length bytes of UTF-8 text on one line (clipped, not wrapped), its top at top.
    virtual void DrawString(const char* text, size_t length, double x, double top, ViewColour colour) = 0;
    // Drawing from now on stays inside the box (within the part being redrawn); none
    // lifts the limit again.
    virtual void ClipTo(const CGRect* /*box*/) {}

    // Measuring in the view's font.
    virtual FONTSIZEINFO FontMetrics() = 0;
    virtual double StringWidth(const char* text, size_t length) = 0;

    // The platform's own view, which only the platform layer looks into.
    virtual void* Handle() const = 0;
    // A point of the container view (where a window reports the mouse over its
    // content) in the document view's coordinates; the point itself without one.
    virtual CGPoint FromContainer(CGPoint p) const { return p; }
};

class ViewHost {
  public:
    virtual ~ViewHost() = default;
    // A scroll view for the zone inside the container (a platform view), filling it and
    // resized with it; none without a container.
    virtual std::unique_ptr<SpecificView> MakeView(EEventZone* zone, void* container) = 0;
};

// The host in force; until the platform installs one, zones get no view and draw nothing.
void InstallViewHost(ViewHost* host);
ViewHost* TheViewHost();
