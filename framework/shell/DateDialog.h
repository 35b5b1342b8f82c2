// The dialog that edits a calendar: a preset frequency or any frequency kind with its
// number of periods, the start date and an optional panel or intraday structure. Fields
// that do not apply to the chosen frequency are hidden. The last accepted calendar is
// offered the next time unless the caller asks for its own.
#pragma once

#include "base/Calendar.h"
#include "shell/EDialog.h"

#include <string>

// What FieldLimit finds: 1 the period limit (in limits.basePeriod), 2 the days of the
// chosen month (in limits.baseDay).
using FIELDREQUEST = int;
inline constexpr FIELDREQUEST PeriodLimitRequest = 1;
inline constexpr FIELDREQUEST DayLimitRequest = 2;

// The calendar being edited, the choices that show it and the caller's calendar.
class DateDialogClass : public EDialog {
  public:
    DateDialogClass(const char* title, DATEINFO* calendar, LOGICAL useGiven);

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;

    // Presets 0 to 4 set the frequency and periods; then the radio groups, the
    // periods and panel fields and the visibility of every row follow the choice.
    void Fiddle(LOGICAL initial);
    // The limit of a stepper; FALSE when a field it needs does not read.
    LOGICAL FieldLimit(FIELDREQUEST request, DATEINFO& limits);

  private:
    void ShowRow(long first, LOGICAL show);
    void NewPeriods();
    // The period limit of a frequency kind with its periods.
    long PeriodLimit(long periods) const;

    std::string title;
    DATEINFO working;
    long preset = 0; // 0 monthly, 1 quarterly, 2 annual, 3 five-day weekly, 4 weekly, 5 other
    long panelKind = 0;
    long kind = 0;
    long periods = 0;
    long panelCount = 0;
    DATEINFO* caller;
};

// Runs the dialog over calendar, starting from calendar itself when useGiven is TRUE,
// else from the last accepted calendar (DIALOGANSWERS::date); 1 when accepted (calendar
// and the remembered calendar then hold the result), 0 when cancelled (both unchanged).
long DateDialogSet(const char* title, DATEINFO* calendar, LOGICAL useGiven);
