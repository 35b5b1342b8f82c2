// The series import dialog over a delimited file, run through the scripted dialog hook
// inside a real series import: the file's calendar shown from its dates, a target
// calendar chosen in the date dialog, the compaction offered for a less frequent target
// and the values gathered by it; a table without dates asks before it is taken; the
// layout buttons. Renderings are written for a person to look at.
#include "shell/EApplication.h"
#include "interchange/EDataTarget.h"
#include "interchange/ETableRead.h"
#include "interchange/FormatKinds.h"
#include "documents/ImportDialog.h"
#include "base/Missing.h"
#include "platform/PlatformDialog.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/ApplicationArguments.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pending events are handled first, so layout and painting are finished before the window is
// grabbed. The name is taken relative to the working folder, and a picture that cannot be saved
// fails the test.
void Picture(EDialog& d, const char* name) {
    QApplication::processEvents();
    QString path = QDir::current().absoluteFilePath(QString::fromUtf8(name));
    EXPECT_TRUE(DialogWidget(d.Window())->grab().save(path));
}

// A target that lets the person arrange the import in the dialog, keeps the calendars
// the dialog hands the reader, and records each series' values.
class DialogTarget : public EDataTarget {
  public:
    LOGICAL VerifyDates() override { return TRUE; }
    LOGICAL SeriesCheck(VARIABLEINFO*, char*) override { return TRUE; }
    // Each call appends one value to the series of the record's name, and the first value creates
    // the entry. A missing value is kept as NAN, which never equals itself, so a list of expected
    // values cannot match a series with a gap.
    void Dispose(long, VARIABLEINFO* record) override {
        values[record->name].push_back(valid(record->value) ? record->value : NAN);
    }
    // Reading a series with [] adds an empty one if it never arrived, so a lost series shows as
    // unequal values and not as a crash.
    std::map<std::string, std::vector<double>> values;
};

// A delimited table read as series through the dialog.
struct IMPORT {
    std::unique_ptr<ETableRead> reader;
    // Holds -1 until Process has answered; the tests expect 0 or 2, so an import that never ran
    // cannot pass for either.
    long answer = -1;
};
IMPORT ImportText(const std::string& text, DialogTarget& target) {
    ELockedHandle data(1);
    data.AddData(text.data(), static_cast<long>(text.size()));
    MEMORYUNIT unit;
    unit.SetData(&data);
    IMPORT import;
    import.reader.reset(dynamic_cast<ETableRead*>(GetReader(122)));
    import.reader->SetUnit(&unit);
    import.answer = import.reader->Process(&target);
    import.reader->SetUnit(nullptr);
    // The reader outlives this call, but the unit and its data are locals that end here. That is
    // why the reader's unit is set to null first.
    return import;
}

// A header and 13 rows, 14 lines of 3 columns. A holds the month's number and B ten times that, so
// a wrong grouping or a swapped column shows in the sums. The 13th row, 1991:1, begins a fifth
// quarter that has one month only.
std::string Months() {
    std::string text = "DATE,A,B\n";
    for (int m = 1; m <= 13; ++m)
        text += (m <= 12 ? "1990:" + std::to_string(m) : "1991:1") + "," + std::to_string(m) + "," +
                std::to_string(10 * m) + "\n";
    return text;
}

class ImportDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        app.Host().ShowFrame();
        // The arrangement is set outside the fixture, so TearDown clears it again; otherwise it
        // would stay in force for tests that run later.
        InstallSeriesArrangement(ArrangeSeriesInDialog);
    }
    void TearDown() override { InstallSeriesArrangement(nullptr); }
    EApplication app{"Test", applicationArgc, applicationArgv};
};

} // namespace

TEST_F(ImportDialogTest, MonthsCompactedIntoTheQuartersChosen) {
    ScriptedDialogs dialogs;
    dialogs.Expect("ImportDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(ImportDialogClass::SourceText), "Monthly Data From 1990:01");
            // The target starts as a copy of the source's calendar, which is why the compaction
            // below is still disabled.
            EXPECT_EQ(d.ItemText(ImportDialogClass::TargetText), "Monthly Data From 1990:01");
            EXPECT_EQ(d.ItemText(ImportDialogClass::DateFormatMenu), "y:m");
            EXPECT_EQ(d.ButtonRead(ImportDialogClass::ByColumnsButton), 1);
            EXPECT_EQ(d.ButtonRead(ImportDialogClass::CopyWithDatesBox), 1);
            // The header and 13 months make 14 rows; DATE, A and B make 3 columns.
            EXPECT_EQ(d.ItemText(ImportDialogClass::LastRowField), "14");
            EXPECT_EQ(d.ItemText(ImportDialogClass::LastColumnField), "3");
            EXPECT_FALSE(d.IsEnabled(ImportDialogClass::CompactionMenu)) << "the same frequency";
            EXPECT_FALSE(d.IsEnabled(ImportDialogClass::SheetMenu)) << "delimited text has no sheets";
            QDialog* dialog = DialogWidget(d.Window());
            EXPECT_LT(dialog->height() - dialog->minimumSizeHint().height(), 8) << "no empty band";
            Picture(d, "ImportDialog.png");
        })
        .Press(ImportDialogClass::TargetButton)
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(ImportDialogClass::TargetText), "Quarterly Data From 1990:01");
            // A failed ASSERT leaves only this step's function; the script's later presses still
            // run.
            ASSERT_TRUE(d.IsEnabled(ImportDialogClass::CompactionMenu));
            EXPECT_EQ(d.PopupBoxCount(ImportDialogClass::CompactionMenu), 7);
            EXPECT_EQ(d.ItemText(ImportDialogClass::CompactionMenu), "Average");
            Picture(d, "ImportDialog-compaction.png");
        })
        .Press(ImportDialogClass::PreviewButton)
        .Then([](EDialog& d) {
            EXPECT_TRUE(d.IsVisible(ImportDialogClass::PreviewGrid));
            Picture(d, "ImportDialog-preview.png");
        })
        .Choose(ImportDialogClass::CompactionMenu, 2)
        .Press(1);
    // This dialog opens while the import dialog's script is at its target button, so its script
    // must be in place before ImportText starts the import.
    dialogs.Expect("StartDateDialog").Press(7).Press(1); // the quarterly preset
    DialogTarget target;
    IMPORT import = ImportText(Months(), target);
    EXPECT_EQ(import.answer, 0);
    // Months 1 to 3 give 6, 4 to 6 give 15, 7 to 9 give 24 and 10 to 12 give 33. The last quarter
    // holds only month 13 and is still delivered. The Average first offered would have given 2, 5,
    // 8, 11 and 13.
    EXPECT_EQ(target.values["A"], (std::vector<double>{6, 15, 24, 33, 13}))
        << "sums of each quarter's months";
    EXPECT_EQ(target.values["B"], (std::vector<double>{60, 150, 240, 330, 130}));
    // Asked of the class after the dialog has gone. Entry 2 was chosen in the menu and 3 is
    // remembered, so the two numbers must not be mixed.
    EXPECT_EQ(ImportDialogClass::LastCompaction(), 3) << "Sum is offered first next time";
}

TEST_F(ImportDialogTest, ATableWithoutDatesAsksAndReadsByRows) {
    ScriptedAlerts alerts;
    alerts.Answer(0); // no: the dialog stays
    // The second press of item 1 asks again, and this yes lets the import go on.
    alerts.Answer(1);
    ScriptedDialogs dialogs;
    dialogs.Expect("ImportDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(ImportDialogClass::DateFormatMenu), "None Found");
            EXPECT_FALSE(d.IsEnabled(ImportDialogClass::CopyWithDatesBox));
            EXPECT_EQ(d.ItemText(ImportDialogClass::SourceText), "Undated Data");
        })
        .Press(ImportDialogClass::ByRowsButton)
        .Then([](EDialog& d) { EXPECT_EQ(d.ButtonRead(ImportDialogClass::ByColumnsButton), 0); })
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "No keeps the dialog open"; })
        .Press(1);
    DialogTarget target;
    // Each line starts with its series' name, so the values come out as X and Y only when the
    // table is read by rows.
    IMPORT import = ImportText("X,1,2,3\nY,4,5,6\n", target);
    EXPECT_EQ(import.answer, 0);
    // The question comes once for each press of item 1, the refused one included.
    EXPECT_EQ(alerts.Texts(), (std::vector<std::string>{"No dates are set for target. Is that correct?",
                                                        "No dates are set for target. Is that correct?"}));
    EXPECT_EQ(target.values["X"], (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(target.values["Y"], (std::vector<double>{4, 5, 6}));
}

TEST_F(ImportDialogTest, CancelDeclinesTheImport) {
    ScriptedDialogs dialogs;
    dialogs.Expect("ImportDialog").Press(2);
    DialogTarget target;
    IMPORT import = ImportText(Months(), target);
    // A cancelled import answers 2, distinct from the 0 of a finished one.
    EXPECT_EQ(import.answer, 2);
    EXPECT_TRUE(target.values.empty());
}
