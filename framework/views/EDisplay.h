// The drawing interface of a view: lists, tables and headers draw through it, never
// through the platform. It fills text boxes under a colour state and places their text
// by justification, inverts, erases and scrolls rectangles, draws the focus box and the
// drop-target outline, and measures text in the display font. Every operation brackets
// itself in a nesting count, so that the view is readied once at the outermost level.
#pragma once

#include "views/CellFormat.h"
#include "views/FocusBox.h"
#include "views/PlatformView.h"

// Colour state of a text box.
using CCSTATE = int;
inline constexpr CCSTATE NormalState = 0, HeaderState = 1, SelectedState = 2;

// What changed in a row or cell since the selection was saved: 0 nothing, 1 selected,
// 2 deselected.
using CHANGEDAPPEARANCE = long;

// The platform binding of a display: the view it draws into, the nesting depth of
// drawing, and the metrics of the display font while it is fixed.
class SpecificDisplay {
  public:
    virtual ~SpecificDisplay() = default;

    void SetDisplayReference(SpecificView* view);
    SpecificView* DisplayReference() const { return displayView; }
    long DrawingDepth() const { return drawingDepth; }
    // The platform rectangle of a zone rectangle (views are flipped: the same numbers).
    CGRect RECTtoDrawRect(ERECT r) const { return RectToOSRECT(r); }

  protected:
    SpecificView* displayView = nullptr;
    long drawingDepth = 0;
    FONTSIZEINFO fontInfo;
    LOGICAL fontFixed = FALSE;
};

class EDisplay : public SpecificDisplay, public virtual EFocusBoxHandler, public virtual EDropTargetHandler {
  public:
    static constexpr long FieldWidthLimit = 263;

    virtual void ScrollBox(CGRect box, double dx, double dy, void*& state);
    // Moves the box's pixels, or redraws the box when the move is at least its size.
    virtual void ScrollBox(CGRect box, double dx, double dy);

    // TRUE when drawing reaches the view; at depth 0 a view that cannot draw keeps it 0.
    LOGICAL BeginChanges();
    void EndChanges();
    void PaintNow() {}
    void UnfixFont(long) {}
    // Mark a part of a redraw; no clipping is applied.
    void BeginClipRect(CGRect) { clip = TRUE; }
    void EndClipRect() { clip = FALSE; }
    void ClearClipRect() { clip = TRUE; }
    LOGICAL ClipFlag() const { return clip; }

    // Fills fillBox in the state's background and draws text in textBox by the format's
    // justification, xOffset added. A decimal-justified text without a point is drawn
    // right-justified, and the format is left right-justified for the cells after it.
    void DrawTextBox(long xOffset, CGRect textBox, CGRect fillBox, CCSTATE state, CELLFORMAT& format,
                     const char* text);
    void InvertBox(CGRect box, CHANGEDAPPEARANCE change);
    void FocusBox(CGRect box, LOGICAL);
    void OutlineBox(CGRect box, LOGICAL);
    // Clears the box and has it redrawn.
    void EraseBox(CGRect box);
    // The drop-target outline and the focus box, at the end of a redraw.
    void ShowSpecialHighlights();

    // Fixes the view's font as the display font; answers 0.
    long FixFont();
    void FontSizeInfo(FONTSIZEINFO* info);
    // Width of the text on one line, cut to whole points.
    long StringWidth(const char* text);
    // StringWidth of n copies of c (n at most FieldWidthLimit; below 1 the empty text).
    long FieldWidth(long n, char c);

  protected:
    LOGICAL clip = FALSE;

  private:
    void StrokeInside(CGRect box, double red, double green, double blue);
};
