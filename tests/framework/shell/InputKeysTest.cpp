// Rectangles and the key and modifier helpers of the views.
#include "shell/Geometry.h"
#include "shell/InputKeys.h"

#include <gtest/gtest.h>

// Tries the rectangle operations and the key and modifier helpers against tables of expected
// answers. Nothing is shared between the tests, and no window or event is needed, since codes and
// modifier flags are passed in directly. Rectangles are half-open, so neighbours that share an
// edge have no point in common.
TEST(GeometryTest, RectanglesIncludeTheirTopLeftButNotTheirBottomRightEdges) {
    // The four numbers are top, left, bottom, right, while a point is written h first. {60, 15}
    // lies on the right edge, so it is outside and its horizontal answer is -1; {19, 15} lies left
    // of 20 and answers 1.
    ERECT r{10, 20, 30, 60};
    struct Case {
        EPOINT p;
        bool included;
        int h, v;
    } cases[] = {
        {{20, 10}, true, 0, 0},  {{60, 15}, false, -1, 0}, {{30, 30}, false, 0, -1},
        {{19, 15}, false, 1, 0}, {{25, 9}, false, 0, 1},   {{59.5, 29.5}, true, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Includes(c.p), c.included) << c.p.h << "," << c.p.v;
        EXPECT_EQ(r.RelativePositionH(c.p), c.h);
        EXPECT_EQ(r.RelativePositionV(c.p), c.v);
    }
    // The first starts at top 30, which is r's bottom, so they only touch. The second shares 25 to
    // 30 down and 50 to 60 across, giving height 5 and width 10.
    ERECT touching{30, 20, 40, 60}, overlapping{25, 50, 40, 70};
    EXPECT_FALSE(ERECT::Intersect(r, touching));
    EXPECT_TRUE(ERECT::Intersect(r, overlapping));
    ERECT common = ERECT::IntersectionOf(r, overlapping);
    EXPECT_EQ(common.top, 25);
    EXPECT_EQ(common.left, 50);
    EXPECT_EQ(common.Height(), 5);
    EXPECT_EQ(common.Width(), 10);
    EXPECT_TRUE(ERECT::IntersectionOf(r, ERECT{100, 100, 110, 110}).IsEmpty());
    EXPECT_TRUE(r.Contains(ERECT{10, 20, 30, 60}));
    EXPECT_FALSE(r.Contains(ERECT{10, 20, 31, 60}));
}

TEST(InputKeysTest, MovementCodesIgnoreModifiers) {
    struct Case {
        long key;
        long code;
    } cases[] = {{KeyUpArrow, 1},  {KeyDownArrow, 2}, {KeyLeftArrow, 3}, {KeyRightArrow, 4}, {KeyPageUp, 5},
                 {KeyPageDown, 6}, {KeyHome, 7},      {KeyEnd, 8},       {KeyEnter, 11},     {KeyReturn, 11},
                 {KeyEscape, 12},  {KeySpace, 13},    {'a', 0},          {KeyBackspace, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MovementKey(c.key, 0), c.code) << std::hex << c.key;
        EXPECT_EQ(MovementKey(c.key, ShiftKeyFlag | CommandKeyFlag), c.code) << std::hex << c.key;
    }
    // Parts 0 and 6 stand for no operation and must answer 0.
    long parts[] = {4, 5, 1, 3, 2, 0, 6};
    long operations[] = {1, 2, 3, 4, 5, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ScrollOperation(parts[i]), operations[i]);
}

TEST(InputKeysTest, TypingAndSelectionFollowTheModifiers) {
    EXPECT_TRUE(IsTypingKey('a', ShiftKeyFlag));
    EXPECT_FALSE(IsTypingKey('a', OptionKeyFlag));
    EXPECT_FALSE(IsASCIIKey('a', OptionKeyFlag));
    EXPECT_FALSE(IsTypingKey('a', CommandKeyFlag));
    EXPECT_TRUE(IsTypingKey(KeyBackspace, 0)) << "type-ahead deletes with it";
    EXPECT_FALSE(IsASCIIKey(KeyBackspace, 0));
    EXPECT_FALSE(IsTypingKey(KeyUpArrow, 0));
    // Shift-click with Command extends without clearing; a plain click clears only.
    EXPECT_TRUE(MouseExtendFlag(ShiftKeyFlag | CommandKeyFlag));
    EXPECT_FALSE(MouseClearFlag(ShiftKeyFlag | CommandKeyFlag));
    EXPECT_TRUE(MouseClearFlag(0));
    EXPECT_FALSE(MouseExtendFlag(0));
    // Shift alone makes the keyboard both clear and extend, unlike the Shift and Command click
    // above.
    EXPECT_TRUE(KeyboardClearFlag(ShiftKeyFlag));
    EXPECT_TRUE(KeyboardExtendFlag(ShiftKeyFlag));
}
