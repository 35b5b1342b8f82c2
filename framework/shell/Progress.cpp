// The progress state. Positions run from 0 to 32767 for the whole operation; the bar
// moves only forward in steps of at least 300, and the time forecast is made at most
// once per 1/200 of the bar, so tight loops may report every item.
#include "shell/Progress.h"

#include "base/Clock.h"
#include "base/Errors.h"
#include "base/FormatEngine.h"
#include "base/Services.h"

namespace {

// Turns the begin, step and end calls of nested operations into one bar position, kept in a single
// state that the functions here share. ProgressBeginWorking opens a level, ProgressBeginProgress
// gives it a range, and ProgressAlterProgress maps a report through the level's base and scale to
// a position, which goes on to the bar and the time forecast. A range must be begun before reports
// count, and each begun level needs its own end. A pressed Cancel, looked for at each report that
// counts, drops all levels at once.
constexpr long CancelError = 1506;
constexpr double BarStep = 300;

// base is where the enclosing level stood when this one began; scale is how many ranges of this
// level would fill the whole bar.
struct LEVEL {
    double low = 0, high = 1, value = 0, base = 0, scale = 1, position = 0;
};

struct STATE {
    LEVEL levels[ProgressLevels];
    long level = -1;
    LOGICAL barShown = FALSE;
    double forecastPosition = 0;
    std::time_t start = 0;
    std::time_t lastForecast = 0;
    double drawn = 0; // the position the bar shows
    ProgressView* view = nullptr;
};

STATE state;

void Draw(double position) {
    if (!state.view) return;
    if (position < state.drawn + BarStep) return;
    state.drawn = position;
    state.view->DrawLine(position);
}

void UpdateTimeRemaining(double p) {
    if ((p - state.forecastPosition) * 200 < ProgressFull) return;
    // Moved on before the ten-second test, so a position passed too early for a forecast still has
    // to be followed by another 1/200 of the bar.
    state.forecastPosition = p;
    std::time_t now = CurrentTime();
    state.lastForecast = now;
    double elapsed = std::difftime(now, state.start);
    if (elapsed <= 10 || p <= 0 || !state.view) return;
    // With 60 seconds gone at a quarter of the bar this is 60 * (4 - 1) + 1 = 181, shown as 3
    // minutes and 01 seconds.
    double remaining = elapsed * (ProgressFull / p - 1) + 1;
    long hours = static_cast<long>(remaining / 3600);
    long minutes = static_cast<long>((remaining - static_cast<double>(hours) * 3600) / 60);
    long seconds =
        static_cast<long>(remaining - static_cast<double>(hours) * 3600 - static_cast<double>(minutes) * 60);
    char text[80];
    if (hours >= 1)
        fmtString(text, "Time remaining: %ld hours and %02ld minutes", hours, minutes);
    else if (minutes >= 1)
        fmtString(text, "Time remaining: %ld minutes and %02ld seconds", minutes, seconds);
    else
        fmtString(text, "Time remaining: %ld seconds", seconds);
    state.view->ShowTime(text);
}

void RestartClock() {
    state.start = state.lastForecast = CurrentTime();
    state.forecastPosition = 0;
    if (state.view) state.view->HideTime();
}

} // namespace

void SetProgressView(ProgressView* view) {
    state.view = view;
}

void ProgressBeginWorking(const char* title) {
    ++state.level;
    if (state.level >= ProgressLevels) return; // deeper levels are counted only
    LEVEL& level = state.levels[state.level];
    if (state.level == 0) {
        if (state.view) state.view->Open(title ? title : "");
        state.barShown = FALSE;
        level.base = 0;
        level.scale = 1;
        state.drawn = 0;
        RestartClock();
    } else {
        const LEVEL& outer = state.levels[state.level - 1];
        level.base = outer.position;
        // One unit of the outer range is this level's whole share. With an outer range of 0 to 10
        // standing at 3, base is 9830.1 and scale 10, so a nested range of 0 to 4 at 2 adds 2 *
        // 32767 / 40 and gives about 11468.
        level.scale = (outer.high - outer.low) * outer.scale;
    }
    level.low = 0;
    level.high = 1;
    level.position = level.base;
    HaveProgressBox = TRUE;
}

void ProgressAlterWorking(const char* text) {
    if (state.level >= 0 && state.view) state.view->Alter(text ? text : "");
}

void ProgressBeginProgress(double low, double high) {
    if (state.level < 0 || state.level >= ProgressLevels) return;
    if (!state.barShown) {
        if (state.view) state.view->ShowBar();
        state.barShown = TRUE;
    }
    LEVEL& level = state.levels[state.level];
    // An empty or reversed range becomes one unit wide, so the division in ProgressAlterProgress
    // never meets zero: 5 to 5 becomes 4 to 5, and a report of 5 fills it.
    if (low >= high) {
        high = low;
        low = low - 1;
    }
    level.low = low;
    level.high = high;
    level.value = low;
    if (state.level == 0) {
        // A new range at the top starts the bar again.
        state.drawn = 0;
        if (state.view) state.view->DrawLine(0);
        RestartClock();
        ProgressAlterProgress(low);
    }
}

void ProgressAlterProgress(double value) {
    if (state.level < 0 || state.level >= ProgressLevels || !state.barShown) return;
    ProgressServeCancel();
    LEVEL& level = state.levels[state.level];
    if (value < level.low) value = level.low;
    if (value > level.high) value = level.high;
    level.value = value;
    double position =
        (value - level.low) * ProgressFull / ((level.high - level.low) * level.scale) + level.base;
    if (position > ProgressFull) position = ProgressFull;
    level.position = position;
    Draw(position);
    UpdateTimeRemaining(position);
}

void ProgressServeCancel() {
    if (state.level < 0 || !state.view || !state.view->CancelPressed()) return;
    // Cleared before the error is raised, so the box is closed and the level is back at -1 by the
    // time error runs.
    ProgressClearWorking();
    error(CancelError);
}

// Ends the bar's range, not the level: every level ends with the EndWorking paired with
// its BeginWorking, and ending it here as well would end the level of the operation
// around it, whose messages and Cancel would then go unserved.
void ProgressEndProgress() {
    if (state.level > 0) return;
    if (state.view) state.view->EraseBar();
    state.drawn = 0;
    state.barShown = FALSE;
}

void ProgressEndWorking() {
    // After ProgressClearWorking the box flag is off and the level is -1, so ends that still
    // arrive from the dropped levels do nothing.
    if (state.level <= 0 && HaveProgressBox) {
        if (state.view) state.view->Close();
        HaveProgressBox = FALSE;
    }
    if (state.level >= 0) --state.level;
}

void ProgressClearWorking() {
    if (HaveProgressBox && state.view) state.view->Close();
    HaveProgressBox = FALSE;
    state.barShown = FALSE;
    state.level = -1;
}

void ClearProgressTiming() {
    RestartClock();
}

void InstallProgressHandlers() {
    ServiceHandlers& handlers = Services();
    handlers.beginWorking = ProgressBeginWorking;
    handlers.alterWorking = ProgressAlterWorking;
    handlers.endWorking = ProgressEndWorking;
    handlers.clearWorking = ProgressClearWorking;
    handlers.beginProgress = ProgressBeginProgress;
    handlers.alterProgress = ProgressAlterProgress;
    handlers.endProgress = ProgressEndProgress;
}

long ProgressLevel() {
    return state.level;
}
// The computed position of the current level, which may be ahead of the bar by less than one
// BarStep; 0 outside a level and for levels too deep to be kept.
double ProgressPosition() {
    return state.level >= 0 && state.level < ProgressLevels ? state.levels[state.level].position : 0;
}
