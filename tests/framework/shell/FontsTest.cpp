// Font codes: the bits of a code, the register of families behind them, the font
// panel's "Change" and "Revert", and the printer font's dialog.
#include "platform/FontPanel.h"
#include "shell/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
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
}

// The printer font's dialog answers a family and a size on OK only; a family that its
// buffer cannot hold whole, or no panel at all, leaves both as they were.
TEST(FontsTest, ThePrinterFontDialogChangesNameAndSizeOnlyWhenAFontIsAccepted) {
    struct Case {
        const char* start;
        const char* pick; // null: the font it opened with
        int points;
        bool accept;
        size_t nameSize;
        bool chosen;
        const char* name;
        long size;
    } cases[] = {
        {"Helvetica", "DejaVu Serif", 10, true, 44, true, "DejaVu Serif", 10},
        {"Helvetica", "DejaVu Sans Mono", 20, false, 44, false, "Helvetica", 12},
        {"Helvetica", nullptr, 0, true, 44, true, "Helvetica", 12},
        {"Helvetica", "DejaVu Serif", 9, true, 10, false, "Helvetica", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick ? c.pick : "unchanged");
        char name[44];
        std::snprintf(name, sizeof name, "%s", c.start);
        long size = 12;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            title = dialog->windowTitle();
            if (c.pick) {
                QFont font(QString::fromLatin1(c.pick));
                font.setStyleName(QStringLiteral("Book"));
                font.setPointSize(c.points);
                dialog->setCurrentFont(font);
            }
            c.accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(SelectPrinterFontDialog(name, c.nameSize, &size), c.chosen);
        EXPECT_EQ(title, QStringLiteral("Printer Font"));
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(size, c.size);
    }
    InstallFontPanelHost(nullptr);
    char name[44] = "Helvetica";
    long size = 12;
    EXPECT_FALSE(SelectPrinterFontDialog(name, sizeof name, &size));
    InstallFontPanelHost(PlatformFontPanel());
}

// A bold or slanted printer font is named with its style, which the dialog opens on
// the next time; a plain one is named by its family alone.
TEST(FontsTest, ThePrinterFontDialogKeepsTheChosenStyle) {
    struct Case {
        const char* family; // null: the font it opened with
        const char* style;
        const char* opened; // the style shown as the dialog opens
        const char* name;
    } cases[] = {
        {"DejaVu Serif", "Bold Italic", "Book", "DejaVu Serif:style=Bold Italic"},
        {nullptr, nullptr, "Bold Italic", "DejaVu Serif:style=Bold Italic"},
        {"DejaVu Sans Mono", "Book", "Bold Italic", "DejaVu Sans Mono"},
    };
    char name[44] = "DejaVu Serif";
    long size = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString opened;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            opened = dialog->currentFont().styleName();
            if (c.family) {
                QFont font(QString::fromLatin1(c.family));
                font.setStyleName(QString::fromLatin1(c.style));
                dialog->setCurrentFont(font);
            }
            dialog->accept();
        });
        EXPECT_TRUE(SelectPrinterFontDialog(name, sizeof name, &size));
        EXPECT_EQ(opened.toStdString(), c.opened);
        EXPECT_STREQ(name, c.name);
    }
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
