// Progress of long operations: nested working levels whose ranges map into one step of
// the enclosing level, a bar from 0 to 32767 for the whole operation, and a forecast of
// the time remaining. The dialog itself is the platform's; it is reached through a view.
#pragma once

#include "base/BaseTypes.h"

#include <ctime>

inline constexpr double ProgressFull = 32767;
inline constexpr int ProgressLevels = 3;

// What the progress state asks of its dialog.
class ProgressView {
  public:
    virtual ~ProgressView() = default;
    virtual void Open(const char* title) = 0;
    virtual void Alter(const char* text) = 0;
    virtual void ShowBar() = 0;
    virtual void DrawLine(double position) = 0; // the bar at position (0 to 32767)
    virtual void EraseBar() = 0;                // the bar at its minimum, the time hidden
    virtual void HideTime() = 0;
    virtual void ShowTime(const char* text) = 0;
    virtual void Close() = 0;
    // Serves the dialog's Cancel button; TRUE once it was pressed.
    virtual LOGICAL CancelPressed() = 0;
};

// The view in use (none: progress is kept but not shown).
void SetProgressView(ProgressView* view);

void ProgressBeginWorking(const char* title);
void ProgressAlterWorking(const char* text);
void ProgressEndWorking();
void ProgressClearWorking();
void ProgressBeginProgress(double low, double high);
void ProgressAlterProgress(double value);
void ProgressEndProgress();
// Serves the dialog's Cancel button; a pressed Cancel ends the running operation with
// error 1506 from the caller's frame.
void ProgressServeCancel();
void ClearProgressTiming();

// Installs these as the service handlers of the lower layers.
void InstallProgressHandlers();

// For tests: the current level (-1 none) and the position last drawn.
long ProgressLevel();
double ProgressPosition();
