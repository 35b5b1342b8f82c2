// Display drawing through the view's platform half.
#include "views/EDisplay.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Draws and measures for a view through the SpecificView it is bound to; binding a different view
// drops the cached font metrics, so that the next text box or metrics query reads them again.
// Drawing operations run between BeginChanges and EndChanges, which share a nesting depth so that
// only the outermost pair reaches the view's BeginDrawing and EndDrawing. When the view cannot
// draw, an operation returns with nothing drawn.
void SpecificDisplay::SetDisplayReference(SpecificView* view) {
    if (view != displayView) fontFixed = FALSE;
    displayView = view;
}

// A FALSE answer leaves the depth as it was, so the caller must not pair it with EndChanges.
LOGICAL EDisplay::BeginChanges() {
    if (drawingDepth == 0) {
        if (!displayView || !displayView->BeginDrawing()) return FALSE;
    }
    ++drawingDepth;
    return TRUE;
}

void EDisplay::EndChanges() {
    if (drawingDepth == 1) displayView->EndDrawing();
    if (drawingDepth > 0) --drawingDepth;
}

void EDisplay::ScrollBox(CGRect box, double dx, double dy, void*&) {
    ScrollBox(box, dx, dy);
}

void EDisplay::ScrollBox(CGRect box, double dx, double dy) {
    if (!displayView) return;
    // A move this large leaves no pixel to reuse: a box 100 wide is redrawn for dx = -100, but
    // copied for -99.
    if (std::fabs(dx) >= box.width || std::fabs(dy) >= box.height) {
        displayView->SetNeedsDisplay(&box);
        return;
    }
    if (!BeginChanges()) return;
    displayView->MoveBox(box, dx, dy);
    EndChanges();
}

void EDisplay::DrawTextBox(long xOffset, CGRect textBox, CGRect fillBox, CCSTATE state, CELLFORMAT& format,
                           const char* text) {
    if (!fontFixed) FixFont();
    if (!BeginChanges()) return;
    ViewColour background = ViewColour::TextBackground;
    ViewColour colour = ViewColour::Text;
    if (state == HeaderState) {
        background = ViewColour::HeaderBackground;
        colour = ViewColour::HeaderText;
    } else if (state == SelectedState) {
        background = ViewColour::SelectedBackground;
        colour = ViewColour::SelectedText;
    }
    displayView->FillBox(fillBox, background);
    // Null or empty text still gets its background, which covers what the cell showed before.
    if (text && *text) {
        size_t length = std::strlen(text);
        double x = textBox.x;
        const char* point = format.justification == JustifyDecimal ? std::strchr(text, '.') : nullptr;
        // Callers that reuse one format draw the cells after a number without a point
        // right-justified too.
        if (format.justification == JustifyDecimal && !point) format.justification = JustifyRight;
        // Numbers line up on the left edge of their point. With x 10, width 100 and two digits of
        // 6.5, digits is 13 and the point starts at 97, after the text before it.
        if (point) {
            double digits =
                std::trunc(displayView->StringWidth("0", 1) * static_cast<double>(format.decimals));
            double w = displayView->StringWidth(text, length);
            x = textBox.x + textBox.width - digits;
            x -= w - displayView->StringWidth(point, std::strlen(point));
        } else if (format.justification == JustifyRight) {
            x += textBox.width - displayView->StringWidth(text, length);
        } else if (format.justification == JustifyCentre) {
            x += (textBox.width - displayView->StringWidth(text, length)) / 2;
        }
        displayView->DrawString(text, length, static_cast<double>(xOffset) + x, textBox.y, colour);
    }
    EndChanges();
}

void EDisplay::InvertBox(CGRect box, CHANGEDAPPEARANCE change) {
    // Inverting twice restores the pixels, so one call serves selecting and deselecting, and an
    // unchanged row must be skipped.
    if (change == 0 || !BeginChanges()) return;
    displayView->InvertBox(box);
    EndChanges();
}

void EDisplay::StrokeInside(CGRect box, double red, double green, double blue) {
    if (!BeginChanges()) return;
    // The line is centred on its path, so the half-point inset keeps it inside: a box from 10 to
    // 110 gets a path from 10.5 to 109.5.
    displayView->StrokeBox(CGRect{box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1}, red, green, blue);
    EndChanges();
}

void EDisplay::FocusBox(CGRect box, LOGICAL) {
    StrokeInside(box, 0.9, 0.5, 0.1);
}

void EDisplay::OutlineBox(CGRect box, LOGICAL) {
    StrokeInside(box, 0.1, 0.5, 0.9);
}

void EDisplay::EraseBox(CGRect box) {
    if (!BeginChanges()) return;
    displayView->ClearBox(box);
    EndChanges();
    displayView->SetNeedsDisplay(&box);
}

void EDisplay::ShowSpecialHighlights() {
    if (dropState == 1) OutlineBox(dropRect, TRUE);
    if (focusVisible && focusEnabled) FocusBox(focusRect, TRUE);
}

long EDisplay::FixFont() {
    fontInfo = displayView ? displayView->FontMetrics() : FONTSIZEINFO{};
    // Without a view the metrics are zero and stay unfixed, so the next use tries again.
    fontFixed = displayView ? TRUE : FALSE;
    return 0;
}

void EDisplay::FontSizeInfo(FONTSIZEINFO* info) {
    if (!fontFixed) FixFont();
    *info = fontInfo;
}

long EDisplay::StringWidth(const char* text) {
    if (!displayView || !text) return 0;
    return static_cast<long>(displayView->StringWidth(text, std::strlen(text)));
}

long EDisplay::FieldWidth(long n, char c) {
    char field[FieldWidthLimit + 1];
    // The limit leaves room for the terminator: n = 500 becomes 263, the last index of field.
    long count = n < 1 ? 0 : n > FieldWidthLimit ? FieldWidthLimit : n;
    std::memset(field, c, static_cast<size_t>(count));
    field[count] = 0;
    return StringWidth(field);
}
