// Display drawing: text boxes by colour state and justification, frames, scrolling and
// the nesting of drawing, on a recording view.
#include "views/EEventHandler.h"
#include "support/views/RecordingView.h"

#include <gtest/gtest.h>

namespace {

class DisplayTest : public testing::Test {
  protected:
    void SetUp() override { display.SetDisplayReference(&view); }

    // Declared before the display, which holds a pointer to it, so that it is destroyed after the
    // display.
    RecordingView view;
    EEventHandler display;
};

// A format with the given justification and everything else at its default; decimals matters to
// the decimal cases.
CELLFORMAT Justified(JSTATE j, long decimals = 0) {
    CELLFORMAT f;
    f.justification = j;
    f.decimals = decimals;
    return f;
}

} // namespace

TEST_F(DisplayTest, TextIsPlacedByItsJustification) {
    struct Case {
        const char* name;
        JSTATE justification;
        const char* text;
        long xOffset;
        double x; // where the text starts, for a box from 100 to 170
    };
    // A character is 7 points wide, so "AB" takes 14: right gives 170 - 14 = 156 and centre gives
    // 100 + (70 - 14) / 2 = 128. Twelve characters take 84, more than the box, and right
    // justification lets them begin at 86, left of its edge, rather than shifting the text to fit.
    const Case cases[] = {
        {"left", JustifyLeft, "AB", 0, 100},
        {"right", JustifyRight, "AB", 0, 156},
        {"centre", JustifyCentre, "AB", 0, 128},
        {"right margin draws at the left", JustifyRightMargin, "AB", 0, 100},
        {"dot leaders draw at the left", JustifyDotLeaders, "AB", 0, 100},
        {"offset", JustifyLeft, "AB", -30, 70},
        {"right and wider than the box", JustifyRight, "ABCDEFGHIJKL", 0, 86},
    };
    for (const Case& c : cases) {
        view.Clear();
        CELLFORMAT f = Justified(c.justification);
        // The first rectangle places the text and the second is filled with the background. They
        // differ here, so a text placed by the wrong one would start at 95 instead of 100.
        display.DrawTextBox(c.xOffset, CGRect{100, 20, 70, 14}, CGRect{95, 20, 80, 14}, NormalState, f,
                            c.text);
        ASSERT_EQ(view.texts.size(), 1u) << c.name;
        EXPECT_EQ(view.texts[0].x, c.x) << c.name;
        EXPECT_EQ(view.texts[0].top, 20) << c.name;
    }
}

TEST_F(DisplayTest, DecimalPointsLineUpAndATextWithoutOneIsRightJustified) {
    double points[2];
    const char* texts[2] = {"1.5", "12.25"};
    for (int i = 0; i < 2; ++i) {
        view.Clear();
        // A fresh format for each text, since DrawTextBox can change the one it is given.
        CELLFORMAT f = Justified(JustifyDecimal, 2);
        display.DrawTextBox(0, CGRect{100, 0, 70, 14}, CGRect{100, 0, 70, 14}, NormalState, f, texts[i]);
        ASSERT_EQ(view.texts.size(), 1u);
        size_t beforePoint = std::string(texts[i]).find('.');
        // Turns the start of the text into the place of its point. Two decimals reserve 14 points
        // at the right, so the point belongs at 170 - 14 = 156: "1.5" starts at 149 with one
        // character before it, "12.25" at 142 with two.
        points[i] = view.texts[0].x + RecordingView::CharacterWidth * static_cast<double>(beforePoint);
        EXPECT_EQ(f.justification, JustifyDecimal);
    }
    EXPECT_EQ(points[0], points[1]);
    EXPECT_EQ(points[0], 170 - 2 * RecordingView::CharacterWidth);

    view.Clear();
    // Without a point, "125" ends at the right edge and starts at 170 - 21 = 149. The call also
    // rewrites the justification in the caller's format, so a format shared between cells must not
    // be expected to stay decimal after such a text.
    CELLFORMAT shared = Justified(JustifyDecimal, 2);
    display.DrawTextBox(0, CGRect{100, 0, 70, 14}, CGRect{100, 0, 70, 14}, NormalState, shared, "125");
    EXPECT_EQ(view.texts[0].x, 170 - 3 * RecordingView::CharacterWidth);
    EXPECT_EQ(shared.justification, JustifyRight) << "later cells of the same format draw right-justified";
}

TEST_F(DisplayTest, TheColourStateChoosesBackgroundAndText) {
    struct Case {
        CCSTATE state;
        ViewColour background;
        ViewColour text;
    };
    // Background and text colour must change together, as each state has its own pair.
    const Case cases[] = {
        {NormalState, ViewColour::TextBackground, ViewColour::Text},
        {HeaderState, ViewColour::HeaderBackground, ViewColour::HeaderText},
        {SelectedState, ViewColour::SelectedBackground, ViewColour::SelectedText},
    };
    for (const Case& c : cases) {
        view.Clear();
        CELLFORMAT f;
        display.DrawTextBox(0, CGRect{10, 0, 50, 14}, CGRect{5, 0, 60, 14}, c.state, f, "x");
        ASSERT_EQ(view.fills.size(), 1u);
        EXPECT_EQ(view.fills[0].colour, c.background);
        EXPECT_EQ(view.fills[0].box.x, 5) << "the fill box is filled whole";
        EXPECT_EQ(view.fills[0].box.width, 60);
        ASSERT_EQ(view.texts.size(), 1u);
        EXPECT_EQ(view.texts[0].colour, c.text);
    }
    view.Clear();
    CELLFORMAT f;
    // The background is still needed for an empty text, as it covers what the cell showed before.
    display.DrawTextBox(0, CGRect{10, 0, 50, 14}, CGRect{10, 0, 50, 14}, NormalState, f, "");
    EXPECT_EQ(view.fills.size(), 1u);
    EXPECT_TRUE(view.texts.empty()) << "an empty text only fills";
}

TEST_F(DisplayTest, FramesAreDrawnInsideTheirBoxAndOnlyWhenWanted) {
    display.FocusBox(CGRect{10, 20, 100, 14}, TRUE);
    ASSERT_EQ(view.strokes.size(), 1u);
    // The frame is moved in by half a point and is one point smaller each way, so a line one point
    // wide stays within the box: its right side is centred on 10.5 + 99 = 109.5 and ends at 110.
    EXPECT_EQ(view.strokes[0].x, 10.5);
    EXPECT_EQ(view.strokes[0].y, 20.5);
    EXPECT_EQ(view.strokes[0].width, 99);
    EXPECT_EQ(view.strokes[0].height, 13);

    view.Clear();
    display.ShowSpecialHighlights();
    EXPECT_TRUE(view.strokes.empty()) << "no focus box and no drop target";
    // The view is not cleared from here on, so the counts add up. The drop outline adds one stroke
    // on each call, giving 1 and then 2; once the focus box is both visible and enabled, a call
    // adds two, giving 4.
    display.SetDropTarget(1, CGRect{0, 0, 50, 14});
    display.ShowSpecialHighlights();
    EXPECT_EQ(view.strokes.size(), 1u) << "the drop outline";
    display.SetFocusVisibility(1);
    display.ShowSpecialHighlights();
    EXPECT_EQ(view.strokes.size(), 2u) << "a visible box is drawn only when it is enabled";
    display.SetFocusEnabled(1);
    display.ShowSpecialHighlights();
    EXPECT_EQ(view.strokes.size(), 4u);
}

TEST_F(DisplayTest, InvertingAndErasingWorkOutsideARedraw) {
    // The last argument says whether anything changed: 0 draws nothing, and 2 inverts the box
    // once.
    display.InvertBox(CGRect{0, 0, 10, 10}, 0);
    EXPECT_TRUE(view.inverts.empty()) << "nothing changed";
    display.InvertBox(CGRect{0, 0, 10, 10}, 2);
    EXPECT_EQ(view.inverts.size(), 1u);
    // Erasing does two things: it clears the box at once and also marks it invalid, so that its
    // contents are drawn again later.
    display.EraseBox(CGRect{0, 14, 50, 14});
    EXPECT_EQ(view.clears.size(), 1u);
    ASSERT_EQ(view.invalid.size(), 1u) << "an erased box is redrawn";
    EXPECT_EQ(view.invalid[0].y, 14);
    EXPECT_EQ(view.drawing, 0) << "every operation ended its drawing";
}

TEST_F(DisplayTest, ScrollingABoxByItsSizeRedrawsItInstead) {
    // A shift by the full height or width leaves nothing of the old contents to move, so the box
    // is only marked invalid. The invalid count runs on from 1 to 2 across these calls.
    display.ScrollBox(CGRect{0, 0, 100, 50}, 0, 50);
    EXPECT_TRUE(view.moves.empty());
    EXPECT_EQ(view.invalid.size(), 1u);
    display.ScrollBox(CGRect{0, 0, 100, 50}, -100, 0);
    EXPECT_EQ(view.invalid.size(), 2u);
    // One point less than the height still leaves a strip one point high to keep, so the contents
    // are moved.
    display.ScrollBox(CGRect{0, 0, 100, 50}, 0, -49);
    ASSERT_EQ(view.moves.size(), 1u);
    EXPECT_EQ(view.moves[0].dy, -49);
}

TEST_F(DisplayTest, DrawingNestsAndAViewThatCannotDrawKeepsTheDepthAtZero) {
    // Each successful BeginChanges needs its own EndChanges. Only the step from depth 0 to 1
    // readies the view, and only the step back to 0 releases it.
    EXPECT_TRUE(display.BeginChanges());
    EXPECT_TRUE(display.BeginChanges());
    EXPECT_EQ(view.drawing, 1) << "the view is readied once, at the outermost level";
    EXPECT_EQ(display.DrawingDepth(), 2);
    display.EndChanges();
    EXPECT_EQ(view.drawing, 1);
    display.EndChanges();
    EXPECT_EQ(view.drawing, 0);
    // One call too many must not take the depth below zero, or the next BeginChanges would no
    // longer be the outermost one.
    display.EndChanges();
    EXPECT_EQ(display.DrawingDepth(), 0);

    view.canDraw = false;
    // A refused BeginChanges adds no level, so a caller that gets FALSE has nothing to end.
    // DrawTextBox follows the same rule and leaves without filling or drawing.
    EXPECT_FALSE(display.BeginChanges());
    EXPECT_EQ(display.DrawingDepth(), 0);
    CELLFORMAT f;
    display.DrawTextBox(0, CGRect{0, 0, 50, 14}, CGRect{0, 0, 50, 14}, NormalState, f, "hidden");
    EXPECT_TRUE(view.fills.empty());
    EXPECT_TRUE(view.texts.empty());
    EXPECT_EQ(display.DrawingDepth(), 0);
}

TEST_F(DisplayTest, MeasuringUsesTheViewsFont) {
    FONTSIZEINFO info;
    display.FontSizeInfo(&info);
    EXPECT_EQ(info.lineHeight, RecordingView::LineHeight);
    EXPECT_EQ(info.ascent, RecordingView::Ascent);
    EXPECT_EQ(info.widest, RecordingView::Widest);
    // The name is UTF-8, where the second letter takes two bytes: six bytes but five characters of
    // 7 points, so 35.
    EXPECT_EQ(display.StringWidth("K\xC3\xB6nig"), 5 * 7) << "characters, not bytes";
    EXPECT_EQ(display.FieldWidth(3, '0'), 21);
    // Zero and negative counts both give no width, and a huge count is cut to FieldWidthLimit
    // characters.
    EXPECT_EQ(display.FieldWidth(0, '0'), 0);
    EXPECT_EQ(display.FieldWidth(-4, '0'), 0);
    EXPECT_EQ(display.FieldWidth(1000, 'M'), EDisplay::FieldWidthLimit * 7);
}
