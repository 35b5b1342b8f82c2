// Dialogs laid out by the program: item sizes by kind, the flow in rows, the button
// row at the bottom right, and a built dialog whose buttons all reach Command.
#include "shell/DialogHost.h"
#include "shell/EDialog.h"
#include "shell/EDialogTemplate.h"
#include "support/ScriptedDialogs.h"
#include "platform/PlatformDialog.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Six points a byte; the theme's parts of fixed widths.
class FixedMeasure : public DialogMeasure {
  public:
    double TextWidth(const char* text) const override { return 6.0 * static_cast<double>(std::strlen(text)); }
    double CheckBoxWidth() const override { return 20; }
    double RadioButtonWidth() const override { return 19; }
    double LittleArrowsWidth() const override { return 15; }
};

// Lives as long as the program, so the pointer handed to each layout stays valid.
const FixedMeasure measure;

// The order is top, left, bottom, right, and the expected values below follow it. Comparing
// doubles exactly works here because the positions are whole numbers or halves.
struct Rect {
    double top, left, bottom, right;
    bool operator==(const Rect& other) const {
        return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
    }
};

// The item must exist, since PullItem gives null for a number past the last one.
Rect Of(const EDLGTEMPITEM* item) {
    return Rect{item->rect.top, item->rect.left, item->rect.bottom, item->rect.right};
}

// Lets a failed comparison print the four edges. It stands in the same namespace as Rect so that
// the test library finds it by the argument's type.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
}

} // namespace

TEST(DialogTemplateTest, ItemsAreSizedByTheirKindAndText) {
    // Widths follow from six points a byte. "Replace All Occurrences" is 23 x 6 + 20 = 158, while
    // "OK" would be 32 and is raised to the smallest button width, 96. "Match case" is 60 + 20 for
    // the box, "Up" is 12 + 19 and "Find:" is 30 + 5. Kind 77 is no named kind and is sized as
    // text, 6 + 5, with a height of 32.
    struct Case {
        long kind;
        const char* text;
        double width;
        double height;
    } cases[] = {
        {DlgPushButton, "OK", 96, 32},
        {DlgPushButton, "Replace All Occurrences", 158, 32},
        {DlgCheckBox, "Match case", 80, 18},
        {DlgRadioButton, "Up", 31, 18},
        {DlgStaticText, "Find:", 35, 17},
        {DlgEditText, "", 5, 22},
        {DlgComboBox, "abc", 23, 24},
        {DlgPopupMenu, "abc", 23, 24},
        {DlgPaddedPlaceholder, "", 5, 16},
        {DlgStepper, "", 15, 22},
        {77, "x", 11, 32},
    };
    EDialogTemplate layout(&measure);
    for (const Case& c : cases) {
        EXPECT_EQ(layout.ItemWidth(c.text, c.kind), c.width) << c.kind << " " << c.text;
        EXPECT_EQ(EDialogTemplate::ItemHeight(c.kind), c.height) << c.kind;
    }
    EXPECT_EQ(EDialogTemplate::ItemHorzPadding(DlgWidePlaceholder), 16);
    EXPECT_EQ(EDialogTemplate::ItemVertPadding(DlgWidePlaceholder), 0);
    EXPECT_EQ(EDialogTemplate::ItemVertPadding(DlgPaddedPlaceholder), 16);

    layout.AddItem(DlgStaticText, 0, 0, "&Replace");
    layout.AddItem(DlgStaticText, 0, 0, "Replace");
    // Items are numbered from 1. The & is dropped from the text and adds nothing to the width, so
    // both items are 7 x 6 + 5 = 47 wide.
    EXPECT_STREQ(layout.PullItem(1)->text, "Replace");
    EXPECT_EQ(layout.PullItem(1)->width, layout.PullItem(2)->width);
    layout.AddItem(DlgEditText, 0, 10, "");
    // The 5 points of padding count for each character, giving 110 rather than 65.
    EXPECT_EQ(layout.PullItem(3)->width, 10 * (6 + 5))
        << "chars wide counts the width of \"0\" as static text";
    // A number stands where the text would be: 3 gives a height of 48. The horizontal padding of
    // 16 is added once, for 44 + 16 = 60.
    layout.AddItem(DlgWidePlaceholder, 0, 4, 3L, nullptr);
    EXPECT_EQ(layout.PullItem(4)->width, 4 * 11 + 16);
    EXPECT_EQ(layout.PullItem(4)->height, 48);
}

TEST(DialogTemplateTest, ItemsFlowInRowsAndButtonsEndTheContentAtTheRight) {
    EDialogTemplate layout(&measure);
    // The buttons are added first and so are items 1 to 4, although they are placed below items 5
    // to 9.
    for (const char* button : {"Replace", "Replace All", "Skip", "Cancel"})
        layout.AddItem(DlgPushButton, DlgButtonRow, 0, button);
    layout.AddItem(DlgStaticText, 0, 0, std::string(49, 'x').c_str()); // 294 + 5 + 1 wide
    layout.AddItem(DlgEditText, 0, 0, "");
    layout.AddItem(DlgStaticText, DlgBeside, 0, "to");
    layout.AddItem(DlgCheckBox, DlgWideGap, 0, "Case");
    layout.AddItem(DlgStepper, DlgAdjoining, 0, "");
    layout.FinishPlacement();

    // Margins are 15 and rows are normally 5 apart: this item ends at 15 + 17 = 32, so the next
    // starts at 37. The item beside that one is 17 high against 22, which moves it down by 2.5 to
    // 39.5.
    EXPECT_EQ(Of(layout.PullItem(5)), (Rect{15, 15, 32, 314}));
    EXPECT_EQ(Of(layout.PullItem(6)), (Rect{37, 15, 59, 20}));
    EXPECT_EQ(Of(layout.PullItem(7)), (Rect{39.5, 25, 56.5, 42})) << "centred beside the taller field";
    EXPECT_EQ(Of(layout.PullItem(8)), (Rect{74, 15, 92, 59})) << "a wide gap of 15";
    EXPECT_EQ(Of(layout.PullItem(9)), (Rect{74, 59, 96, 74})) << "adjoining at the right edge and top";
    // R = 4 x 96 + 3 x 15 + 30 = 459, wider than the items; the buttons end there.
    EXPECT_EQ(Of(layout.PullItem(4)), (Rect{111, 363, 143, 459}));
    // The lowest item is the stepper, ending at 96, so the row starts at 96 + 15 = 111. Going left
    // from 459 in steps of 96 + 15 puts the first button at 459 - 3 x 111 - 96 = 30.
    EXPECT_EQ(Of(layout.PullItem(1)), (Rect{111, 30, 143, 126}));
    ERECT frame;
    std::unique_ptr<DIALOGTEMPLATE> built = layout.BuildTemplate(&frame, "Replace");
    // The frame adds a margin of 15 past the last button, to the right (459 + 15) and below (143 +
    // 15).
    EXPECT_EQ(frame.right, 474);
    EXPECT_EQ(frame.bottom, 158);
    EXPECT_EQ(built->items.size(), 9u);
    EXPECT_STREQ(built->title, "Replace");
}

TEST(DialogTemplateTest, WithoutButtonsTheButtonRowIsStillReserved) {
    EDialogTemplate layout(&measure);
    layout.AddItem(DlgStaticText, 0, 0, std::string(100, 'w').c_str());
    layout.FinishPlacement();
    ERECT frame;
    layout.BuildTemplate(&frame, "Note");
    // The text ends at 15 + 17 = 32; the 62 is a button's height of 32 with 15 above and below.
    EXPECT_EQ(frame.bottom, 32 + 62);
    EXPECT_EQ(frame.right, 15 + 605 + 15);
}

TEST(DialogTemplateTest, ExtraBlocksTextsAndTitlesAreKeptWhole) {
    EDialogTemplate layout(&measure);
    // The block is passed without a separate length; its first entry equals its number of entries.
    // Reading back the third one shows it was kept to its end.
    const EDLGTEMPINFO block[] = {3, 41, -7};
    layout.AddItem(DlgStaticText, 0, 0, "a", block);
    layout.AddItem(DlgStaticText, 0, 0, "b");
    ASSERT_NE(layout.PullExtra(1), nullptr);
    EXPECT_EQ(layout.PullExtra(1)[2], -7);
    EXPECT_EQ(layout.PullExtra(2), nullptr);
    EXPECT_EQ(layout.PullItem(3), nullptr);

    std::string accents;
    for (int i = 0; i < 200; ++i)
        accents += "\xC3\xA9";
    layout.RetitleItem(2, accents.c_str());
    // The 400 bytes are cut to 254, which is 127 whole two-byte characters; a 255th byte would be
    // half of the next.
    EXPECT_EQ(std::string(layout.PullItem(2)->text), accents.substr(0, 254))
        << "cut where a character begins";
    ERECT frame;
    EXPECT_EQ(std::string(layout.BuildTemplate(&frame, accents.c_str())->title), accents.substr(0, 254));
}

TEST(DialogTemplateTest, EveryButtonOfTheReplaceQuestionReachesCommand) {
    // No measure is given here, so widths are not known in advance and the checks compare the
    // widgets with the layout's own frame and items.
    EDialogTemplate layout;
    for (const char* button : {"Replace", "Replace All", "Skip", "Cancel"})
        layout.AddItem(DlgPushButton, DlgButtonRow, 0, button);
    layout.AddItem(DlgStaticText, 0, 0, "Replace this occurrence?");
    layout.FinishPlacement();

    // Returns -1, which is no item's tag, for both OK and Cancel, so no button is handled as
    // either and all four arrive in Command, which records them.
    struct Question : EDialog {
        Question(std::unique_ptr<DIALOGTEMPLATE> t, const ERECT& f) : EDialog(std::move(t), f, 5) {}
        long OKID() override { return -1; }
        long CancelID() override { return -1; }
        long Command(long tag, long, long) override {
            pressed.push_back(tag);
            return 0;
        }
        std::vector<long> pressed;
    };
    // Tags follow the order of adding, 1 for Replace to 4 for Cancel. Each dialog takes ownership
    // of its template, so every pass builds a new one from the same layout.
    for (long tag = 1; tag <= 4; ++tag) {
        ERECT frame;
        Question question(layout.BuildTemplate(&frame, "Replace"), frame);
        QDialog* dialog = DialogWidget(question.Window());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->size(), QSize(static_cast<int>(frame.right), static_cast<int>(frame.bottom)));
        ScriptedDialogs dialogs;
        // The script is matched by the title given to BuildTemplate, so the two strings must
        // agree.
        dialogs.Expect("Replace").Press(tag);
        EXPECT_EQ(question.Process(), 1);
        EXPECT_EQ(question.pressed, std::vector<long>{tag});
        auto* button = static_cast<QPushButton*>(question.Reference(tag));
        // QRect::right() is one less than left plus width, so 1 is added to get the edge the
        // layout uses.
        EXPECT_EQ(button->geometry().right() + 1, static_cast<int>(layout.PullItem(tag)->rect.right));
    }
}
