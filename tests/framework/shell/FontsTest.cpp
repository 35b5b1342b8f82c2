// Font codes: the bits of a code, the register of families behind them, and the font
// panel's "Change" and "Revert".
#include "platform/FontPanel.h"
#include "shell/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<long> changed;
void Changer(void*, long code) {
    changed.push_back(code);
}

} // namespace

TEST(FontsTest, CodesPackSizeStyleAndFamily) {
    EXPECT_EQ(FontCode("Helvetica", 12, TRUE, TRUE), 0x030C);
    long second = FontRegister("Monaco");
    EXPECT_EQ(FontRegister("Monaco"), second) << "registered twice";
    EXPECT_EQ(FontRegister("monaco") == second, false) << "names are compared with case";
    EXPECT_EQ(FontName(second), "Monaco");
    EXPECT_EQ(FontName(0), "Helvetica");
    EXPECT_EQ(FontName(9999), "Helvetica");

    QFont decoded = NSFontFromInt((second << 12) | 10);
    EXPECT_EQ(decoded.family(), QStringLiteral("Monaco"));
    EXPECT_EQ(decoded.pointSize(), 10);
    EXPECT_FALSE(decoded.bold());
    EXPECT_FALSE(decoded.italic());
    EXPECT_EQ(NSFontToInt(decoded), (second << 12) | 10) << "a substituted family keeps its own name";

    // A long family name registers once; families past the sixteenth code as family 0.
    std::string longName(40, 'x');
    long index = FontRegister(longName.c_str());
    EXPECT_EQ(FontRegister(longName.c_str()), index);
    for (int i = 0; i < 20; ++i)
        FontRegister(("Family " + std::to_string(i)).c_str());
    EXPECT_EQ(FontCode("Family 19", 9, FALSE, FALSE), 9)
        << "an index above 15 must not wrap into another family";

    FONTCODING font;
    IntToFont(&font, 0x1030A);
    EXPECT_EQ(FontToInt(&font), 0x030A);
    EXPECT_FALSE(SelectPrinterFontDialog(nullptr, nullptr));
}

TEST(FontsTest, RevertHandsTheChangerTheFontThePanelOpenedWith) {
    changed.clear();
    long opened = FontCode("Helvetica", 12, FALSE, FALSE);
    SelectTextFontDialog(Changer, nullptr, opened);
    QWidget* panel = FontPanelWindow();
    ASSERT_NE(panel, nullptr);
    auto* dialog = panel->findChild<QFontDialog*>();
    ASSERT_NE(dialog, nullptr);
    QPushButton *change = nullptr, *revert = nullptr;
    for (QPushButton* button : panel->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Change")) change = button;
        if (button->text() == QStringLiteral("Revert")) revert = button;
    }
    ASSERT_TRUE(change && revert);

    QFont other(QStringLiteral("DejaVu Sans"));
    other.setPointSize(18);
    other.setBold(true);
    dialog->setCurrentFont(other);
    change->click();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0] & 0xFF, 18);
    EXPECT_TRUE(changed[0] & FontBold);
    revert->click();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1], opened);
    CloseFontDialog();
    EXPECT_EQ(FontPanelWindow(), nullptr);
}
