// The recording view.
#include "support/views/RecordingView.h"

#include <algorithm>

// Plays the platform's side of drawing and scrolling for a document view, without a screen. Scroll
// requests and shrinking extents both end in ScrollClipTo, which clamps the origin, records it and
// notifies the document view. Clear drops the recordings but keeps the origin, extents and drawing
// depth, so a test can look at what one action adds.
void RecordingView::Clear() {
    fills.clear();
    texts.clear();
    invalid.clear();
    strokes.clear();
    inverts.clear();
    clears.clear();
    moves.clear();
    scrolls.clear();
    clips.clear();
    clipsLifted = 0;
    validated = 0;
}

void RecordingView::Redraw(CGRect r) {
    if (documentView) documentView->DrawRect(r);
}

std::vector<std::string> RecordingView::Texts() const {
    std::vector<std::string> shown;
    for (const Text& t : texts)
        shown.push_back(t.text);
    return shown;
}

void RecordingView::SetDocumentExtent(int direction, double size) {
    extent[direction] = size;
    // A range that shrank moves the view back inside it, as a scroll bar does.
    double limit = std::max(0.0, size - (direction == HorizontalDirection ? visible.width : visible.height));
    // With a height of 140 and y at 200, shrinking the extent to 280 gives a limit of 140, so the
    // view scrolls up to 140.
    CGPoint at{visible.x, visible.y};
    if (direction == HorizontalDirection) at.x = std::min(at.x, limit);
    if (direction == VerticalDirection) at.y = std::min(at.y, limit);
    if (at.x != visible.x || at.y != visible.y) ScrollClipTo(at);
}

void RecordingView::SetScrollAmounts(int direction, double line, double page) {
    lineAmount[direction] = line;
    pageAmount[direction] = page;
}

void RecordingView::ScrollClipTo(CGPoint p) {
    // The inner max keeps the upper bound at 0 when the extent is smaller than the view;
    // std::clamp needs bounds in order.
    double x = std::clamp(p.x, 0.0, std::max(0.0, extent[HorizontalDirection] - visible.width));
    double y = std::clamp(p.y, 0.0, std::max(0.0, extent[VerticalDirection] - visible.height));
    if (x == visible.x && y == visible.y) return;
    visible.x = x;
    visible.y = y;
    scrolls.push_back(CGPoint{x, y});
    if (documentView) documentView->BoundsChanged();
}

LOGICAL RecordingView::BeginDrawing() {
    if (!canDraw) return FALSE;
    ++drawing;
    return TRUE;
}

double RecordingView::StringWidth(const char* text, size_t length) {
    double characters = 0;
    for (size_t i = 0; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    return characters * CharacterWidth;
}
