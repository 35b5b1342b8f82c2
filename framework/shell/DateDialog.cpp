// The date dialog: "StartDateDialog" with 36 items.
#include "shell/DateDialog.h"

#include "shell/DialogAnswers.h"

#include <algorithm>
#include <cstdint>

namespace {

// Edits a calendar in a working copy, and the caller's calendar changes only in OnAcceptance.
// Initialize loads the copy into members and fields, and Command turns each item's tag into a
// changed choice or a stepped field. Fiddle then brings the radio groups and the visible rows into
// line with the choice. The choices live in members while the typed numbers stay in the fields, so
// Verify reads the fields again and builds a fresh calendar from them. OnAcceptance copies what
// Verify last stored, so Verify has to succeed first.
enum : long {
    NumberLabel = 3, // the label of the number of periods
    TitleItem = 4,
    PresetGroup = 5,
    FirstPreset = 6,
    YearRow = 12, // label, field, stepper
    YearField = 13,
    YearStepper = 14,
    PeriodRow = 15,
    PeriodField = 16,
    PeriodStepper = 17,
    DayRow = 18,
    DayField = 19,
    DayStepper = 20,
    KindGroup = 21,
    FirstKind = 22,
    PeriodsField = 28,
    PeriodsStepper = 29,
    PanelGroup = 30,
    FirstPanel = 31,
    PanelCountField = 34,
    PanelCountStepper = 35,
    PanelUnitText = 36,
};

// Both the number of rows in presets and the index of the last button, which has no row.
constexpr long OtherPreset = 5;
constexpr long Presets = 6;
constexpr long Kinds = 6;
constexpr long PanelKinds = 3;

struct PRESET {
    long kind;
    long periods;
};
// The rows stand in button order, because tag - FirstPreset is the index: tag 9 gives row 3, {3,
// 5}.
constexpr PRESET presets[OtherPreset] = {{2, 12}, {2, 4}, {2, 1}, {3, 5}, {4, 7}};

// The calendar's fields hold 16-bit years and 32-bit counts.
constexpr double LargestYear = INT16_MAX;
// These bounds also keep the later casts to int16_t and int32_t in range.
constexpr double LargestCount = INT32_MAX;

// An exact match of both values is needed: (2, 4) gives 1, while (2, 6) gives OtherPreset.
long MatchingPreset(long kind, long periods) {
    for (long i = 0; i < OtherPreset; ++i)
        if (presets[i].kind == kind && presets[i].periods == periods) return i;
    return OtherPreset;
}

} // namespace

// The calendar is read here only when useGiven is set, but the pointer is kept for OnAcceptance to
// write through, so it must stay valid as long as the dialog.
DateDialogClass::DateDialogClass(const char* dialogTitle, DATEINFO* calendar, LOGICAL useGiven)
    : EDialog("StartDateDialog", 36), title(dialogTitle ? dialogTitle : ""),
      working(useGiven ? *calendar : DialogAnswers().date), caller(calendar) {}

void DateDialogClass::Initialize() {
    GroupBoxSetup(PresetGroup);
    GroupBoxSetup(KindGroup);
    GroupBoxSetup(PanelGroup);
    SetText(TitleItem, title.c_str());
    panelKind = working.panelKind;
    panelCount = working.panelCount;
    kind = working.frequency;
    periods = working.periods;
    // The preset is not stored in the calendar but derived from it, and this must precede Fiddle,
    // which lets a preset overrule kind and periods.
    preset = MatchingPreset(kind, periods);
    SetTextFormatted(YearField, "%ld", static_cast<long>(working.baseYear));
    SetTextFormatted(PeriodField, "%ld", static_cast<long>(working.basePeriod));
    SetTextFormatted(DayField, "%ld", static_cast<long>(working.baseDay));
    for (long stepper : {YearStepper, PeriodStepper, DayStepper, PeriodsStepper, PanelCountStepper})
        SpinButtonSetup(stepper);
    // TRUE makes Fiddle write the periods and the panel count, which it would otherwise take as
    // already shown.
    Fiddle(TRUE);
}

void DateDialogClass::Fiddle(LOGICAL initial) {
    // Kept to tell whether a preset changes the number. After NewPeriods the two are equal, so the
    // text just typed is not rewritten.
    long before = periods;
    if (preset < OtherPreset) {
        kind = presets[preset].kind;
        periods = presets[preset].periods;
    }
    RadioButtonSet(FirstPreset, Presets, preset);
    RadioButtonSet(FirstKind, Kinds, kind);
    RadioButtonSet(FirstPanel, PanelKinds, panelKind);
    if (initial || periods != before) SetTextFormatted(PeriodsField, "%ld", periods);
    if (initial) SetTextFormatted(PanelCountField, "%ld", panelCount);

    // Kinds 0 and 1 have neither periods nor a start date; Verify makes the same test.
    LOGICAL periodic = kind > 1 ? TRUE : FALSE;
    for (long item : {NumberLabel, PeriodsField, PeriodsStepper})
        MakeVisible(item, periodic);
    LOGICAL panel = panelKind != 0 ? TRUE : FALSE;
    for (long item : {PanelCountField, PanelCountStepper, PanelUnitText})
        MakeVisible(item, panel);
    if (panel) SetText(PanelUnitText, panelKind == 1 ? "per individual" : "per day");

    // {2, 12} shows the year and the period, {2, 1} the year alone, and {3, 5} the year, period
    // and day.
    bool daily = kind == 3 || kind == 4;
    ShowRow(YearRow, periodic);
    ShowRow(PeriodRow, daily || (kind == 2 && periods != 1) ? TRUE : FALSE);
    ShowRow(DayRow, daily ? TRUE : FALSE);
}

// A row is its label, field and stepper; a hidden row whose field is empty gets "1".
void DateDialogClass::ShowRow(long first, LOGICAL show) {
    for (long item = first; item < first + 3; ++item)
        MakeVisible(item, show);
    if (!show && IsEmpty(first + 1)) SetText(first + 1, "1");
}

// Tags are tested by range for the radio groups and singly for the rest; the answer is 1 even for
// a tag that has no branch.
long DateDialogClass::Command(long tag, long, long) {
    DATEINFO limits{};
    if (tag >= FirstPreset && tag < FirstPreset + Presets) {
        preset = tag - FirstPreset;
        Fiddle(FALSE);
        SetFocus(YearField);
    } else if (tag >= FirstKind && tag < FirstKind + Kinds) {
        kind = tag - FirstKind;
        // Without this Fiddle would put the preset's kind back over the one just chosen.
        preset = OtherPreset;
        Fiddle(FALSE);
    } else if (tag >= FirstPanel && tag < FirstPanel + PanelKinds) {
        panelKind = tag - FirstPanel;
        Fiddle(FALSE);
        SetFocus(PanelCountField);
    } else if (tag == YearStepper) {
        SpinButtonAdjust(YearStepper, YearField, SpinButtonRead(YearStepper), 0, NoStepperBound,
                         working.baseYear);
    } else if (tag == PeriodStepper) {
        // The limit comes from the periods field as it reads now; if it does not read, the click
        // leaves the period alone.
        if (FieldLimit(PeriodLimitRequest, limits))
            SpinButtonAdjust(PeriodStepper, PeriodField, SpinButtonRead(PeriodStepper), 1, limits.basePeriod,
                             1);
    } else if (tag == DayStepper) {
        if (FieldLimit(DayLimitRequest, limits))
            SpinButtonAdjust(DayStepper, DayField, SpinButtonRead(DayStepper), 1, limits.baseDay, 1);
    } else if (tag == PeriodsField) {
        NewPeriods();
    } else if (tag == PeriodsStepper) {
        SpinButtonAdjust(PeriodsStepper, PeriodsField, SpinButtonRead(PeriodsStepper), 1, NoStepperBound, 1);
        // Setting the field from here does not update periods, so a step takes the same path as
        // typing.
        NewPeriods();
    } else if (tag == PanelCountStepper) {
        SpinButtonAdjust(PanelCountStepper, PanelCountField, SpinButtonRead(PanelCountStepper), 1,
                         NoStepperBound, 1);
    }
    return 1;
}

// A new number of periods, typed or stepped, leaves the presets.
void DateDialogClass::NewPeriods() {
    double value = 0;
    if (FieldValue(PeriodsField, &value, 1, LargestCount, TRUE) != 0) return;
    // Entering the same number again keeps the preset: 12 under the monthly preset changes
    // nothing.
    if (static_cast<long>(value) == periods) return;
    periods = static_cast<long>(value);
    // Has to come before Fiddle, which would otherwise restore the preset's own number. The choice
    // stays "other" even when the new pair equals a preset.
    preset = OtherPreset;
    Fiddle(FALSE);
}

// For kind 2 the limit is the number of periods in a year, so 4 gives 4 and 40000 gives 32767.
// Apart from kind 5, the other kinds count the period as a month, hence 12.
long DateDialogClass::PeriodLimit(long n) const {
    // Periods are kept in 16 bits.
    return kind == 5 ? 1 : kind == 2 ? std::min(n, static_cast<long>(INT16_MAX)) : 12;
}

LOGICAL DateDialogClass::FieldLimit(FIELDREQUEST request, DATEINFO& limits) {
    double value = 0;
    limits.frequency = static_cast<int16_t>(kind);
    if (FieldValue(PeriodsField, &value, 1, LargestCount, TRUE) != 0) return FALSE;
    limits.periods = static_cast<int32_t>(value);
    long limit = PeriodLimit(limits.periods);
    // Answered before the year and period are read, so an unreadable year does not hold up the
    // period stepper.
    if (request == PeriodLimitRequest) {
        limits.basePeriod = static_cast<int16_t>(limit);
        return TRUE;
    }
    double year = 0;
    double period = 0;
    if (FieldValue(YearField, &year, NoFieldBound, LargestYear, TRUE) != 0) return FALSE;
    if (FieldValue(PeriodField, &period, 1, static_cast<double>(limit), TRUE) != 0) return FALSE;
    limits.baseYear = static_cast<int16_t>(year);
    limits.basePeriod = static_cast<int16_t>(period);
    // DaysInMonth is given no year, so February must be set for the chosen year first.
    AdjustFebruary(limits.baseYear);
    limits.baseDay = DaysInMonth(limits.basePeriod);
    return TRUE;
}

// Everything is gathered in a local calendar and assigned to working at the end, so a field that
// fails leaves working as it was.
LOGICAL DateDialogClass::Verify() {
    DATEINFO calendar;
    calendar.Clear();
    double value = 0;
    calendar.frequency = static_cast<int16_t>(kind);
    if (kind > 1) {
        if (FieldValue(PeriodsField, &value, 1, LargestCount, TRUE) != 0) return FALSE;
        calendar.periods = static_cast<int32_t>(value);
    }
    calendar.panelKind = static_cast<int16_t>(panelKind);
    // With no panel the count held since the start is kept; otherwise the field replaces it below.
    calendar.panelCount = static_cast<int32_t>(panelCount);
    if (panelKind) {
        if (FieldValue(PanelCountField, &value, 1, LargestCount, TRUE) != 0) return FALSE;
        calendar.panelCount = static_cast<int32_t>(value);
    }
    if (kind > 1) {
        double year = 0;
        if (FieldValue(YearField, &year, 1, LargestYear, TRUE) != 0) return FALSE;
        double period = 1;
        // Where the period row is hidden the field is not read and period stays 1, as for kind 2
        // with one period a year.
        if (!(kind == 5 || (kind == 2 && calendar.periods == 1)) &&
            FieldValue(PeriodField, &period, 1, static_cast<double>(PeriodLimit(calendar.periods)), TRUE) !=
                0)
            return FALSE;
        calendar.baseYear = static_cast<int16_t>(year);
        calendar.basePeriod = static_cast<int16_t>(period);
        // Stays 0 for kinds 2 and 5; kinds 3 and 4 replace it with the day number of the start
        // date.
        calendar.base = 0;
        if (kind == 3 || kind == 4) {
            double day = 0;
            AdjustFebruary(calendar.baseYear);
            if (FieldValue(DayField, &day, 1, DaysInMonth(calendar.basePeriod), TRUE) != 0) return FALSE;
            calendar.baseDay = static_cast<int16_t>(day);
            calendar.base =
                static_cast<int32_t>(YMDToJulian(calendar.baseYear, calendar.basePeriod, calendar.baseDay));
        }
    } else {
        calendar.base = 1;
    }
    calendar.panelDigits = 0;
    working = calendar;
    return TRUE;
}

// Writes the caller's calendar and the remembered one together, so the next run without useGiven
// starts from this result.
void DateDialogClass::OnAcceptance() {
    *caller = working;
    DialogAnswers().date = working;
}

long DateDialogSet(const char* title, DATEINFO* calendar, LOGICAL useGiven) {
    DateDialogClass dialog(title, calendar, useGiven);
    return dialog.Process();
}
