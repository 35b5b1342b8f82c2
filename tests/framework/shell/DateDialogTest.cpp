// The date dialog as a director uses it: presets and frequency kinds showing only the
// fields that apply, steppers bounded by the period and the month, the calendar built
// on OK, and nothing changed by Cancel.
#include "base/Calendar.h"
#include "shell/DateDialog.h"
#include "shell/DialogAnswers.h"
#include "shell/EApplication.h"
#include "support/ApplicationArguments.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tags by which the scripts press, type into and read the items of the date dialog. A script is
// queued with Expect and plays while DateDialogSet runs the dialog, so it has to be queued before
// that call. The numbering carries meaning: each stepper comes directly after its field, as 16 and
// 17 for the period, and the six frequency kinds 0 to 5 take the tags 22 to 27. The type is long
// so that a tag can be used in sums and passed as an item number.
enum : long {
    OK = 1,
    Cancel = 2,
    NumberLabel = 3,
    Quarterly = 7,
    Other = 11,
    YearLabel = 12,
    Year = 13,
    YearStepper = 14,
    PeriodLabel = 15,
    Period = 16,
    PeriodStepper = 17,
    DayLabel = 18,
    Day = 19,
    DayStepper = 20,
    FirstKind = 22,
    Periods = 28,
    PeriodsStepper = 29,
    NoPanel = 31,
    Panel = 32,
    Intraday = 33,
    PanelCount = 34,
    PanelUnit = 36,
};

// Builds a starting calendar. Clear runs first so that the fields not given here, such as base and
// the panel fields, hold no leftover values; Same would see those too.
DATEINFO Calendar(int16_t frequency, int32_t periods, int16_t year, int16_t period, int16_t day) {
    DATEINFO calendar;
    calendar.Clear();
    calendar.frequency = frequency;
    calendar.periods = periods;
    calendar.baseYear = year;
    calendar.basePeriod = period;
    calendar.baseDay = day;
    return calendar;
}

// Compares every byte of the two structures, not only the fields a test names, so a change to any
// field is noticed.
bool Same(const DATEINFO& a, const DATEINFO& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Which of the optional items show, as a string of 0 and 1: the number label, field and
// stepper, then the year, period and day rows.
std::string Shown(EDialog& dialog) {
    std::string shown;
    // The order of the tags fixes the meaning of each position: 0 to 2 are the number of periods,
    // 3 to 5 the year, 6 to 8 the period and 9 to 11 the day.
    for (long tag : {NumberLabel, Periods, PeriodsStepper, YearLabel, Year, YearStepper, PeriodLabel, Period,
                     PeriodStepper, DayLabel, Day, DayStepper})
        shown += dialog.IsVisible(tag) ? '1' : '0';
    return shown;
}

// Each test runs in an application of its own, which remembers the calendar last
// accepted from its start.
class DateDialogTest : public testing::Test {
  protected:
    EApplication app{"Test", applicationArgc, applicationArgv};
};

} // namespace

TEST_F(DateDialogTest, AQuarterlyPresetHidesTheDayAndANewNumberOfPeriodsLeavesThePresets) {
    DATEINFO calendar = Calendar(2, 12, 2020, 3, 1);
    ScriptedDialogs dialogs;
    dialogs.Expect("StartDateDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ButtonRead(6), 1) << "a monthly calendar shows the monthly preset";
            EXPECT_EQ(d.ItemText(Year), "2020");
            EXPECT_EQ(d.ItemText(Period), "3");
        })
        .Press(Quarterly)
        .Then([](EDialog& d) {
            // Nine ones and three zeros: the number, year and period rows show, and the day row is
            // hidden.
            EXPECT_EQ(Shown(d), "111111111000");
            // The preset replaces the 12 periods the calendar came with.
            EXPECT_EQ(d.ItemText(Periods), "4");
            EXPECT_EQ(d.FocusedItem(), Year);
        })
        .Type(Periods, "6")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ButtonRead(Other), 1);
            // Typing 6 matches no preset, so Other is selected together with the button of the
            // kind in force, 22 + 2 = 24 for frequency 2.
            EXPECT_EQ(d.ButtonRead(FirstKind + 2), 1);
        })
        .Press(OK);
    // TRUE makes the dialog start from the calendar passed in rather than from the remembered one.
    EXPECT_EQ(DateDialogSet("Quarterly data", &calendar, TRUE), 1);
    EXPECT_EQ(calendar.frequency, 2);
    EXPECT_EQ(calendar.periods, 6);
    // With frequency 2 the start is held by baseYear and basePeriod alone; a daily calendar gets a
    // day number in base instead.
    EXPECT_EQ(calendar.base, 0);
    EXPECT_EQ(calendar.baseYear, 2020);
    EXPECT_EQ(calendar.basePeriod, 3);
    EXPECT_TRUE(Same(DialogAnswers().date, calendar)) << "the accepted calendar is remembered";
}

TEST_F(DateDialogTest, EachFrequencyKindShowsTheFieldsThatApply) {
    struct Case {
        long kind;
        const char* shown;
    } cases[] = {
        {0, "000000000000"}, {1, "000000000000"}, {2, "111111111000"},
        {3, "111111111111"}, {4, "111111111111"}, {5, "111111000000"},
    };
    DATEINFO calendar = Calendar(2, 12, 2020, 1, 1);
    ScriptedDialogs dialogs;
    ScriptedDialogs::Script& script = dialogs.Expect("StartDateDialog");
    // All the presses join one script and act on one dialog, so each kind is reached from the one
    // before it: kind 2 must bring back the rows that kinds 0 and 1 hid. The lambda takes a copy
    // of its case because it runs later, inside DateDialogSet.
    for (const Case& c : cases)
        script.Press(FirstKind + c.kind).Then([c](EDialog& d) {
            EXPECT_EQ(Shown(d), c.shown) << "kind " << c.kind;
            EXPECT_EQ(d.ButtonRead(Other), 1);
        });
    // One period a year has no period row.
    script.Press(FirstKind + 2).Type(Periods, "1").Then([](EDialog& d) {
        // The number and year rows stay, though the same kind with more periods also shows the
        // period row.
        EXPECT_EQ(Shown(d), "111111000000");
    });
    script.Press(Panel)
        .Then([](EDialog& d) {
            EXPECT_TRUE(d.IsVisible(PanelCount));
            EXPECT_EQ(d.ItemText(PanelUnit), "per individual");
            EXPECT_EQ(d.FocusedItem(), PanelCount);
        })
        .Press(Intraday)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(PanelUnit), "per day"); })
        .Press(NoPanel)
        .Then([](EDialog& d) { EXPECT_FALSE(d.IsVisible(PanelUnit)); })
        .Press(Cancel);
    EXPECT_EQ(DateDialogSet("Data", &calendar, TRUE), 0);
}

TEST_F(DateDialogTest, SteppersStopAtThePeriodLimitAndTheDaysOfTheMonth) {
    // The limit comes from the calendar: 12 or 4 periods for the period row, and the length of the
    // month for the day. February ends at 29 in 2024, a leap year, and at 28 in 2023; April ends
    // at 30.
    struct Case {
        DATEINFO calendar;
        long stepper;
        const char* year;
        const char* start;
        const char* stopped;
    } cases[] = {
        {Calendar(2, 12, 2020, 11, 1), PeriodStepper, "2020", "11", "12"},
        {Calendar(2, 4, 2020, 3, 1), PeriodStepper, "2020", "3", "4"},
        {Calendar(4, 1, 2024, 2, 27), DayStepper, "2024", "27", "29"},
        {Calendar(4, 1, 2023, 2, 27), DayStepper, "2023", "27", "28"},
        {Calendar(3, 5, 2023, 4, 29), DayStepper, "2023", "29", "30"},
    };
    // Taken by value, so DateDialogSet gets a calendar it may write to and the table stays as it
    // is.
    for (Case c : cases) {
        SCOPED_TRACE(c.stopped);
        // A field's tag is one below its stepper's: 17 - 1 = 16 gives Period, 20 - 1 = 19 gives
        // Day.
        long field = c.stepper - 1;
        ScriptedDialogs dialogs;
        // Three steps are at least one more than any case needs. From 27 in February 2024 they
        // give 28, 29 and 29 again, so the last one shows that the stepper stops instead of
        // wrapping.
        dialogs.Expect("StartDateDialog")
            .Then([&](EDialog& d) { EXPECT_EQ(d.ItemText(field), c.start); })
            .Step(c.stepper, 1)
            .Step(c.stepper, 1)
            .Step(c.stepper, 1)
            .Then([&](EDialog& d) { EXPECT_EQ(d.ItemText(field), c.stopped); })
            .Press(Cancel);
        EXPECT_EQ(DateDialogSet("Data", &c.calendar, TRUE), 0);
    }

    DATEINFO calendar = Calendar(2, 12, 2020, 1, 1);
    ScriptedDialogs dialogs;
    // The year goes 1, 0, 0. The stepper may rest on 0 although OK refuses a year of 0 as too
    // small.
    dialogs.Expect("StartDateDialog")
        .Type(Year, "1")
        .Step(YearStepper, -1)
        .Step(YearStepper, -1)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(Year), "0") << "the year steps down to 0, not below"; })
        .Step(PeriodsStepper, 1)
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(Periods), "13");
            EXPECT_EQ(d.ButtonRead(Other), 1) << "a stepped number of periods leaves the presets";
        })
        .Press(Cancel);
    EXPECT_EQ(DateDialogSet("Data", &calendar, TRUE), 0);
}

TEST_F(DateDialogTest, OkBuildsTheCalendarFromTheFieldsThatApply) {
    DATEINFO calendar = Calendar(3, 5, 2023, 1, 1);
    ScriptedDialogs dialogs;
    // The year and month are typed before the day, so 29 is a real date when it is entered;
    // February 2023 would have only 28 days.
    dialogs.Expect("StartDateDialog")
        .Type(Year, "2024")
        .Type(Period, "2")
        .Type(Day, "29")
        .Press(Panel)
        .Type(PanelCount, "3")
        .Press(OK);
    EXPECT_EQ(DateDialogSet("Daily data", &calendar, TRUE), 1);
    EXPECT_EQ(calendar.frequency, 3);
    EXPECT_EQ(calendar.periods, 5);
    // A daily calendar also stores its start as a day number, worked out from the three fields
    // typed.
    EXPECT_EQ(calendar.base, YMDToJulian(2024, 2, 29));
    EXPECT_EQ(calendar.baseDay, 29);
    EXPECT_EQ(calendar.panelKind, CalPanel);
    EXPECT_EQ(calendar.panelCount, 3);
    EXPECT_EQ(calendar.panelDigits, 0);

    DATEINFO undated = Calendar(2, 12, 2020, 1, 1);
    // FirstKind itself is kind 0, which has no date fields; its base is expected to be 1, not 0.
    dialogs.Expect("StartDateDialog").Press(FirstKind).Press(OK);
    EXPECT_EQ(DateDialogSet("Undated data", &undated, TRUE), 1);
    EXPECT_EQ(undated.frequency, 0);
    EXPECT_EQ(undated.base, 1);
}

TEST_F(DateDialogTest, BadFieldsKeepTheDialogOpenWithTheirMessage) {
    // Each text breaks one rule for a calendar starting in January 2020: 13 is past the last month
    // and 32 past the last day of January.
    struct Case {
        long field;
        const char* text;
        const char* message;
    } cases[] = {
        {Year, "0", "Value is too Small"},
        // A year beyond what the calendar holds is refused, not wrapped round.
        {Year, "40000", "Value is too Large"},
        {Period, "13", "Value is too Large"},
        {Periods, "", "Value must be provided"},
        {Day, "32", "Value is too Large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DATEINFO calendar = Calendar(4, 1, 2020, 1, 1);
        // Kept to show that a refused OK followed by Cancel writes nothing back, not even the
        // fields that were valid.
        DATEINFO before = calendar;
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        if (c.field == Periods) alerts.ExpectAlert(); // leaving the field checks it too
        ScriptedDialogs dialogs;
        // The refused OK must leave the dialog running; the Cancel after it is what ends it and
        // gives the result 0.
        dialogs.Expect("StartDateDialog")
            .Type(c.field, c.text)
            .Press(OK)
            .Then([](EDialog& d) { EXPECT_TRUE(d.Running()); })
            .Press(Cancel);
        EXPECT_EQ(DateDialogSet("Data", &calendar, TRUE), 0);
        EXPECT_EQ(alerts.Last(), c.message);
        EXPECT_TRUE(Same(calendar, before));
    }
}

TEST_F(DateDialogTest, CancelChangesNeitherTheCalendarNorTheRememberedOne) {
    DATEINFO remembered = Calendar(2, 4, 1999, 2, 1);
    // Set directly, in place of an earlier accepted dialog. Kind 2 with 4 periods is what the
    // quarterly preset stands for, so that button is expected to be on.
    DialogAnswers().date = remembered;
    DATEINFO calendar = Calendar(2, 12, 2020, 1, 1);
    DATEINFO before = calendar;
    ScriptedDialogs dialogs;
    dialogs.Expect("StartDateDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(Year), "1999") << "without useGiven the remembered calendar is offered";
            EXPECT_EQ(d.ButtonRead(Quarterly), 1);
        })
        .Press(FirstKind + 5)
        .Type(Year, "1850")
        .Press(Cancel);
    EXPECT_EQ(DateDialogSet("Data", &calendar, FALSE), 0);
    EXPECT_TRUE(Same(calendar, before));
    EXPECT_TRUE(Same(DialogAnswers().date, remembered));

    // OK with nothing touched copies the remembered calendar into the caller's: 4 periods from
    // 1999 replace 12 from 2020. Had the cancelled 1850 been remembered, the year would show it.
    dialogs.Expect("StartDateDialog").Press(OK);
    EXPECT_EQ(DateDialogSet("Data", &calendar, FALSE), 1);
    EXPECT_EQ(calendar.periods, 4);
    EXPECT_EQ(calendar.baseYear, 1999);
}

TEST_F(DateDialogTest, AHiddenRowWhoseFieldIsEmptyGetsOne) {
    // Kind 3 shows the day row, so the day can be emptied before Quarterly hides it. The field
    // must then hold a value, because the user can no longer reach it to type one.
    DATEINFO calendar = Calendar(3, 5, 2020, 1, 1);
    ScriptedDialogs dialogs;
    dialogs.Expect("StartDateDialog")
        .Type(Day, "")
        .Press(Quarterly)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(Day), "1"); })
        .Press(Cancel);
    EXPECT_EQ(DateDialogSet("Data", &calendar, TRUE), 0);
}

// The calendar last accepted belongs to the application's run: the next application's
// dialog offers none of it.
TEST(DateDialogRuns, ANewApplicationOffersNoRememberedCalendar) {
    // Declared outside both applications so that one set of scripts serves the two runs.
    ScriptedDialogs dialogs;
    DATEINFO calendar = Calendar(2, 4, 1999, 2, 1);
    {
        // The block ends this application before the next one is made, so the two never exist
        // together.
        EApplication first{"Test", applicationArgc, applicationArgv};
        dialogs.Expect("StartDateDialog").Press(OK);
        ASSERT_EQ(DateDialogSet("Data", &calendar, TRUE), 1);
        dialogs.Expect("StartDateDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(Year), "1999") << "remembered within the run"; })
            .Press(Cancel);
        EXPECT_EQ(DateDialogSet("Data", &calendar, FALSE), 0);
    }
    EApplication next{"Test", applicationArgc, applicationArgv};
    dialogs.Expect("StartDateDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ButtonRead(Quarterly), 0);
            EXPECT_NE(d.ItemText(Year), "1999");
        })
        .Press(Cancel);
    // The calendar passed in still holds 1999, but FALSE keeps it from being offered. A 1999 in
    // the year field could therefore come from either source, and the check above rules out both.
    EXPECT_EQ(DateDialogSet("Data", &calendar, FALSE), 0);
    DATEINFO cleared;
    cleared.Clear();
    // The remembered calendar must match a cleared one byte for byte, and the Cancel just made
    // must not have filled it.
    EXPECT_TRUE(Same(DialogAnswers().date, cleared));
}
