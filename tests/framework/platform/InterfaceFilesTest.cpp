// Checks over every dialog interface file. The lint: every layout that the code names
// loads as a dialog, its tags are unique and within its item count, each tagged item is
// a control the dialogs know, radio buttons stand in button groups, labels name their
// buddies, no setting is named by a number only, and no dialog file goes unused. The
// layout: each dialog rendered offscreen at its natural size keeps every visible item
// inside it, no two visible items overlap, every label's text fits, the OK and Cancel
// buttons stand at the bottom right with OK the default, and Tab moves in reading
// order. The renderings are written to the build folder ("dialog-pngs") for a person
// to look at. Return in any field of a dialog with a default button presses it.
//
// That an item is the control the code reads it as is checked wherever a dialog runs:
// an item used as another control fails the running test. Here the program's own
// dialogs are run once each with their items set up.
#include "shell/DateDialog.h"
#include "shell/DialogHost.h"
#include "shell/EDialog.h"
#include "shell/EDialogTemplate.h"
#include "shell/PropertiesDialog.h"
#include "support/ScriptedDialogs.h"
#include "platform/PlatformDialog.h"
#include "support/ProgramSources.h"
#include "platform/UiLoader.h"
#include "shell/ValueFindDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const QString SourceRoot = QStringLiteral(ZELVO_TEST_DATA "/..");
const QString PictureFolder = QStringLiteral(ZELVO_TEST_RESOURCES "/../dialog-pngs");

// The layouts the code names, with the item counts of the dialogs built over them (0
// for a file loaded by name alone).
std::map<QString, long> LayoutsNamedInCode() {
    std::map<QString, long> layouts;
    static const QRegularExpression dialogName(QStringLiteral("EDialog\\(\"(\\w+)\",\\s*(\\d+)\\)"));
    static const QRegularExpression loadedName(QStringLiteral("LoadInterface\\(\"(\\w+)\""));
    for (const QString& code : ProgramSources()) {
        for (auto match = dialogName.globalMatch(code); match.hasNext();) {
            auto found = match.next();
            layouts[found.captured(1)] = found.captured(2).toLong();
        }
        for (auto match = loadedName.globalMatch(code); match.hasNext();)
            layouts.emplace(match.next().captured(1), 0);
    }
    return layouts;
}

// The dialog files among the program's interface files.
QStringList DialogFiles() {
    QStringList names;
    for (const QString& file :
         QDir(SourceRoot + QStringLiteral("/resources/ui")).entryList({QStringLiteral("*.ui")})) {
        QString name = file.chopped(3);
        std::unique_ptr<QWidget> loaded(LoadInterface(name.toUtf8().constData()));
        if (qobject_cast<QDialog*>(loaded.get())) names << name;
    }
    return names;
}

std::unique_ptr<QDialog> LoadDialog(const QString& name) {
    QWidget* loaded = LoadInterface(name.toUtf8().constData());
    auto* dialog = qobject_cast<QDialog*>(loaded);
    if (!dialog) delete loaded;
    return std::unique_ptr<QDialog>(dialog);
}

long TagOf(const QWidget* widget) {
    QVariant tag = widget->property("tag");
    return tag.isValid() ? static_cast<long>(tag.toLongLong()) : 0;
}

bool KnownItemClass(const QWidget* widget) {
    for (const char* known : {"QPushButton", "QCheckBox", "QRadioButton", "QLabel", "QLineEdit",
                              "QPlainTextEdit", "QComboBox", "QGroupBox", "QTabWidget", "QProgressBar",
                              "ZelvoStepper", "ZelvoListPlaceholder", "ZelvoTablePlaceholder"})
        if (std::string(widget->metaObject()->className()) == known) return true;
    return false;
}

std::string Describe(const QWidget* widget) {
    std::string text = widget->metaObject()->className();
    text += " " + widget->objectName().toStdString();
    if (long tag = TagOf(widget)) text += " (tag " + std::to_string(tag) + ")";
    return text;
}

QRect FrameIn(const QWidget* widget, const QWidget* dialog) {
    return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
}

// Widgets that hold a dialog's items; any other widget is one item, whatever Qt
// builds inside it.
bool IsContainer(const QWidget* widget) {
    return qobject_cast<const QDialog*>(widget) || qobject_cast<const QGroupBox*>(widget) ||
           std::string(widget->metaObject()->className()) == "QWidget";
}

// The items of a container as a person sees them: visible child widgets.
std::vector<QWidget*> VisibleItems(QWidget* container, QWidget* dialog) {
    std::vector<QWidget*> items;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && widget->isVisibleTo(dialog)) items.push_back(widget);
    }
    return items;
}

// The width a text needs, with a mnemonic's "&" not shown.
int TextWidth(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

void CheckTextFits(QWidget* item) {
    SCOPED_TRACE(Describe(item));
    if (auto* label = qobject_cast<QLabel*>(item)) {
        QRect room = label->contentsRect();
        if (label->wordWrap()) {
            EXPECT_GE(room.height(), label->heightForWidth(label->width()) - 1);
        } else {
            EXPECT_LE(TextWidth(label, label->text()), room.width()) << label->text().toStdString();
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        EXPECT_GE(button->width(), button->minimumSizeHint().width());
        EXPECT_LE(TextWidth(button, button->text()), button->width());
    } else if (auto* group = qobject_cast<QGroupBox*>(item)) {
        EXPECT_LE(TextWidth(group, group->title()), group->width());
    }
    if (qobject_cast<QLabel*>(item) || qobject_cast<QAbstractButton*>(item)) {
        EXPECT_GE(item->height(), item->fontMetrics().height()) << "a line of text does not fit its height";
    }
}

// Every visible item inside the dialog, no two visible items of one container
// overlapping, every text fitting; then the items of the containers within, and every
// page of a tab view.
void CheckItems(QWidget* container, QWidget* dialog) {
    std::vector<QWidget*> items = VisibleItems(container, dialog);
    for (size_t i = 0; i < items.size(); ++i) {
        QRect frame = FrameIn(items[i], dialog);
        EXPECT_TRUE(dialog->rect().contains(frame)) << Describe(items[i]) << " lies outside the dialog";
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(frame.intersects(FrameIn(items[j], dialog)))
                << Describe(items[i]) << " overlaps " << Describe(items[j]);
        CheckTextFits(items[i]);
        if (IsContainer(items[i])) CheckItems(items[i], dialog);
        if (auto* tabs = qobject_cast<QTabWidget*>(items[i])) {
            int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                CheckItems(tabs->widget(page), dialog);
            }
            tabs->setCurrentIndex(shown);
        }
    }
}

QWidget* NearestContainer(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QGroupBox*>(up) || qobject_cast<QDialog*>(up) ||
            qobject_cast<QStackedWidget*>(up->parentWidget()))
            return up;
    return nullptr;
}

// Tab moves through the items of one box in reading order: the next item stands on a
// later line, or on the same line further right.
void CheckTabOrder(QDialog* dialog) {
    std::vector<QWidget*> chain;
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        if (!TagOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(dialog) || !w->isEnabled())
            continue;
        chain.push_back(w);
    }
    for (size_t i = 1; i < chain.size(); ++i) {
        QWidget* a = chain[i - 1];
        QWidget* b = chain[i];
        if (NearestContainer(a) != NearestContainer(b)) continue;
        QRect ra = FrameIn(a, dialog);
        QRect rb = FrameIn(b, dialog);
        bool nextLine = rb.center().y() > ra.bottom();
        bool sameLine = std::abs(rb.center().y() - ra.center().y()) <= std::max(ra.height(), rb.height()) / 2;
        EXPECT_TRUE(nextLine || (sameLine && rb.left() >= ra.right()))
            << "Tab goes from " << Describe(a) << " back to " << Describe(b);
    }
}

QPushButton* TaggedButton(QDialog* dialog, long tag) {
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (TagOf(button) == tag) return button;
    return nullptr;
}

// OK (the default) and Cancel stand below everything else, at the right.
void CheckButtons(QDialog* dialog) {
    QPushButton* ok = TaggedButton(dialog, 1);
    if (!ok || !ok->isVisibleTo(dialog)) return;
    EXPECT_TRUE(ok->isDefault()) << "OK is not the default button";
    QPushButton* cancel = TaggedButton(dialog, 2);
    QRect buttons = FrameIn(ok, dialog);
    if (cancel) {
        EXPECT_LT(FrameIn(ok, dialog).left(), FrameIn(cancel, dialog).left()) << "Cancel stands left of OK";
        buttons = buttons.united(FrameIn(cancel, dialog));
    }
    EXPECT_GE(buttons.right(), dialog->width() - 30) << "the buttons do not stand at the right";
    for (auto* widget : dialog->findChildren<QWidget*>()) {
        if (widget == ok || widget == cancel || !TagOf(widget) || !widget->isVisibleTo(dialog)) continue;
        EXPECT_LE(FrameIn(widget, dialog).bottom(), buttons.top())
            << Describe(widget) << " stands below the buttons";
    }
}

// Renders the dialog at its natural size, checks it and writes its picture.
void CheckLayout(QDialog* dialog, const QString& picture) {
    SCOPED_TRACE(picture.toStdString());
    dialog->adjustSize();
    dialog->show();
    QApplication::processEvents();
    CheckItems(dialog, dialog);
    CheckTabOrder(dialog);
    CheckButtons(dialog);
    QDir().mkpath(PictureFolder);
    EXPECT_TRUE(dialog->grab().save(PictureFolder + "/" + picture + ".png"));
    dialog->hide();
}

} // namespace

TEST(InterfaceFilesTest, EveryLayoutNamedInTheCodeLoadsWithUniqueTagsWithinItsItems) {
    std::map<QString, long> named = LayoutsNamedInCode();
    for (const char* layout : {"StartDateDialog", "ValueFindDialog", "PropertiesDialog", "WorkingDialog"})
        EXPECT_TRUE(named.count(QString::fromLatin1(layout))) << layout << " was not found in the code";
    for (const auto& [layout, count] : named) {
        SCOPED_TRACE(layout.toStdString());
        std::unique_ptr<QDialog> dialog = LoadDialog(layout);
        ASSERT_NE(dialog, nullptr) << "does not load as a dialog";
        std::set<long> tags;
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            long tag = TagOf(widget);
            if (!tag) continue;
            EXPECT_TRUE(tags.insert(tag).second) << "tag " << tag << " is used twice";
            if (count) {
                EXPECT_GE(tag, 1);
                EXPECT_LE(tag, count)
                    << Describe(widget) << " lies beyond the dialog's " << count << " items";
            }
            EXPECT_TRUE(KnownItemClass(widget)) << Describe(widget) << " is no control the dialogs know";
            if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
                EXPECT_NE(radio->group(), nullptr) << Describe(widget) << " stands in no button group";
            }
        }
        EXPECT_TRUE(dialog->findChildren<QDialogButtonBox*>().isEmpty())
            << "a button box reorders its buttons";
        static const QRegularExpression mnemonic(QStringLiteral("&[^&\\s]"));
        for (auto* label : dialog->findChildren<QLabel*>())
            if (label->text().contains(mnemonic) && !label->buddy())
                ADD_FAILURE() << Describe(label) << " has a mnemonic and no buddy";
        // A setting says what it does, never only which one it is.
        static const QRegularExpression numbered(QStringLiteral("\\boption \\d+\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (auto* button : dialog->findChildren<QAbstractButton*>())
            if (button->text().contains(numbered))
                ADD_FAILURE() << Describe(button) << " is named by a number";
    }
}

TEST(InterfaceFilesTest, EveryDialogFileIsNamedInTheCode) {
    std::map<QString, long> named = LayoutsNamedInCode();
    for (const QString& file : DialogFiles())
        EXPECT_TRUE(named.count(file)) << file.toStdString() << ".ui is named nowhere in the code";
}

TEST(InterfaceFilesTest, TheProgramsDialogsSetUpTheirItemsAsTheControlsTheyAre) {
    // Each runs once; an item used as another control fails the test.
    ScriptedDialogs dialogs;
    dialogs.Expect("StartDateDialog").Press(11).Press(32).Press(24).Press(2);
    DATEINFO calendar;
    calendar.Clear();
    EXPECT_EQ(DateDialogSet("Data", &calendar, TRUE), 0);
    dialogs.Expect("ValueFindDialog").Press(2);
    double value = 0;
    EXPECT_EQ(GetFindValue(value), 0);
    dialogs.Expect("PropertiesDialog").Press(1);
    PropertiesDialogClass properties("notes.txt", "Edit File", "/home/td/notes.txt");
    EXPECT_EQ(properties.Process(), 1);
}

TEST(InterfaceFilesTest, EveryDialogFileLaysItsItemsOutInsideWithoutOverlapAndWithRoomForTheirText) {
    QStringList files = DialogFiles();
    EXPECT_GE(files.size(), 4);
    for (const QString& name : files) {
        std::unique_ptr<QDialog> dialog = LoadDialog(name);
        ASSERT_NE(dialog, nullptr);
        CheckLayout(dialog.get(), name);
    }
}

TEST(InterfaceFilesTest, TheProgramsDialogsLayOutWellAsTheyAreShown) {
    std::string longPath = "/home/td/tournaments/2024/county-championship/open-section/round-5/pairings.zlv";
    std::string longName = "County Championship 2024 Open Section.zlv";
    ScriptedDialogs dialogs;
    auto picture = [](const char* name) {
        return [name](EDialog& d) {
            QDialog* dialog = DialogWidget(d.Window());
            CheckLayout(dialog, QString::fromLatin1(name));
            dialog->show();
        };
    };
    dialogs.Expect("StartDateDialog")
        .Then(picture("StartDateDialog-monthly"))
        .Press(11)
        .Press(25)
        .Press(32)
        .Then(picture("StartDateDialog-daily-panel"))
        .Press(2);
    DATEINFO calendar;
    calendar.Clear();
    calendar.frequency = 2;
    calendar.periods = 12;
    calendar.baseYear = 2024;
    DateDialogSet("Monthly ratings of the section's players", &calendar, TRUE);
    dialogs.Expect("ValueFindDialog").Then(picture("ValueFindDialog-shown")).Press(2);
    double value = 0;
    GetFindValue(value);
    dialogs.Expect("PropertiesDialog").Then(picture("PropertiesDialog-path")).Press(1);
    PropertiesDialogClass withPath(longName.c_str(), "Tournament", longPath.c_str());
    withPath.Process();
    dialogs.Expect("PropertiesDialog").Then(picture("PropertiesDialog-untitled")).Press(1);
    PropertiesDialogClass untitled("Untitled 1", "Edit File", "");
    untitled.Process();
}

// The keys of a text typed into a widget, one key event a character.
void TypeKeys(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// Return in any field, check box, radio button or pop-up menu presses the default
// button; in a combo box also while the field shows a text completed from its list.
// (Return on a push button of its own presses that button, as on every desktop.)
TEST(InterfaceFilesTest, ReturnInAnyFieldAcceptsADialogWithADefaultButton) {
    for (const auto& [layout, count] : LayoutsNamedInCode()) {
        std::unique_ptr<QDialog> loaded = LoadDialog(layout);
        ASSERT_NE(loaded, nullptr);
        QPushButton* ok = TaggedButton(loaded.get(), 1);
        if (!count || !ok || !ok->isDefault()) continue;
        std::vector<long> tags;
        for (QWidget* widget : loaded->findChildren<QWidget*>()) {
            bool field = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                         qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
            if (TagOf(widget) > 2 && field) tags.push_back(TagOf(widget));
        }
        for (long tag : tags) {
            SCOPED_TRACE(layout.toStdString() + ", item " + std::to_string(tag));
            ScriptedDialogs dialogs;
            dialogs.Expect(layout.toStdString())
                .Then([tag](EDialog& d) {
                    QDialog* dialog = DialogWidget(d.Window());
                    QWidget* item = nullptr;
                    for (QWidget* widget : dialog->findChildren<QWidget*>())
                        if (TagOf(widget) == tag) item = widget;
                    if (!item->isVisible() || !item->isEnabled()) return;
                    dialog->activateWindow();
                    item->setFocus(Qt::OtherFocusReason);
                    auto* combo = qobject_cast<QComboBox*>(item);
                    if (combo && combo->isEditable()) {
                        combo->addItem(QStringLiteral("None"));
                        combo->clearEditText();
                        TypeKeys(combo->lineEdit(), QStringLiteral("No"));
                        EXPECT_EQ(combo->currentText(), QStringLiteral("None"))
                            << "the list completes the text";
                    }
                    EXPECT_TRUE(item->hasFocus() || item->isAncestorOf(QApplication::focusWidget()));
                })
                .Return();
            EDialog dialog(layout.toUtf8().constData(), count);
            EXPECT_EQ(dialog.Process(), 1);
        }
    }
}

TEST(InterfaceFilesTest, ATemplateDialogLaysOutItsButtonsWithRoomForTheirTitles) {
    EDialogTemplate layout;
    for (const char* button : {"&Replace", "Replace &All", "&Skip", "Cancel"})
        layout.AddItem(DlgPushButton, DlgButtonRow, 0, button);
    layout.AddItem(DlgStaticText, 0, 0, "Replace this occurrence of \"Round 3\"?");
    layout.AddItem(DlgCheckBox, DlgWideGap, 0, "Match case");
    layout.AddItem(DlgEditText, 0, 20, "");
    layout.AddItem(DlgStepper, DlgBeside, 0, "");
    layout.FinishPlacement();
    ERECT frame;
    struct Question : EDialog {
        Question(std::unique_ptr<DIALOGTEMPLATE> t, const ERECT& f) : EDialog(std::move(t), f, 8) {}
        long OKID() override { return -1; }
        long CancelID() override { return -1; }
        long Command(long, long, long) override { return 0; }
    } question(layout.BuildTemplate(&frame, "Replace"), frame);
    QDialog* dialog = DialogWidget(question.Window());
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    QApplication::processEvents();
    CheckItems(dialog, dialog);
    QDir().mkpath(PictureFolder);
    EXPECT_TRUE(dialog->grab().save(PictureFolder + "/ReplaceQuestion.png"));
    dialog->hide();
}
