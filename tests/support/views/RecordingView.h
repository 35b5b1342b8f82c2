// A platform view for framework tests: it draws nowhere and records what it is asked
// (fills, texts, frames, redraw requests, scrolls), measures with fixed metrics (every
// character 7 points wide, lines 14 points high) and scrolls within the extent it was
// given, reporting each scroll to the document view as the platform does.
#pragma once

#include "views/PlatformView.h"
#include "views/StdDocZone.h"

#include <string>
#include <vector>

class RecordingView : public SpecificView {
  public:
    static constexpr double CharacterWidth = 7;
    static constexpr long LineHeight = 14;
    static constexpr long Ascent = 11;
    static constexpr long Widest = 10;

    struct Fill {
        CGRect box;
        ViewColour colour;
    };
    struct Text {
        std::string text;
        double x;
        double top;
        ViewColour colour;
    };
    struct Move {
        CGRect box;
        double dx;
        double dy;
    };

    explicit RecordingView(CGRect visibleArea = CGRect{0, 0, 300, 140}) : visible(visibleArea) {}

    // Forgets what was recorded.
    void Clear();
    // The platform's drawing cycle: r redrawn through the document view.
    void Redraw(CGRect r);
    void RedrawAll() { Redraw(visible); }
    // The texts drawn, in order.
    std::vector<std::string> Texts() const;

    void SetDocumentView(StdDocZone* view) override { documentView = view; }
    void Done() override { documentView = nullptr; }
    CGRect DocumentVisibleRect() const override { return visible; }
    void SetDocumentExtent(int direction, double size) override;
    void SetScrollAmounts(int direction, double line, double page) override;
    void SetScrollOrigin(int direction, CGPoint origin) override { scrollOrigin[direction] = origin; }
    CGPoint ScrollOrigin(int direction) const override { return scrollOrigin[direction]; }
    void ScrollClipTo(CGPoint p) override;
    void SetNeedsDisplay(const CGRect* r) override { invalid.push_back(r ? *r : visible); }
    void ClearNeedsDisplay() override { ++validated; }
    LOGICAL BeginDrawing() override;
    void EndDrawing() override { --drawing; }
    void FillBox(CGRect box, ViewColour colour) override { fills.push_back(Fill{box, colour}); }
    void InvertBox(CGRect box) override { inverts.push_back(box); }
    void StrokeBox(CGRect path, double, double, double) override { strokes.push_back(path); }
    void ClearBox(CGRect box) override { clears.push_back(box); }
    void MoveBox(CGRect box, double dx, double dy) override { moves.push_back(Move{box, dx, dy}); }
    void DrawString(const char* text, size_t length, double x, double top, ViewColour colour) override {
        texts.push_back(Text{std::string(text, length), x, top, colour});
    }
    void ClipTo(const CGRect* box) override {
        if (box)
            clips.push_back(*box);
        else
            ++clipsLifted;
    }
    FONTSIZEINFO FontMetrics() override { return FONTSIZEINFO{Widest, LineHeight, Ascent}; }
    // 7 points for every character (UTF-8 continuation bytes add nothing).
    double StringWidth(const char* text, size_t length) override;
    void* Handle() const override { return nullptr; }

    StdDocZone* documentView = nullptr;
    CGRect visible;
    bool canDraw = true;
    int drawing = 0; // BeginDrawing calls not yet ended
    int validated = 0;
    double extent[2] = {0, 0};
    double lineAmount[2] = {0, 0};
    double pageAmount[2] = {0, 0};
    CGPoint scrollOrigin[2];
    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<CGRect> invalid;
    std::vector<CGRect> strokes;
    std::vector<CGRect> inverts;
    std::vector<CGRect> clears;
    std::vector<Move> moves;
    std::vector<CGPoint> scrolls; // each origin the view moved to
    std::vector<CGRect> clips;    // each box drawing was limited to
    int clipsLifted = 0;
};

// One line of the recording view, as the tests measure positions.
inline constexpr double Row = RecordingView::LineHeight;
