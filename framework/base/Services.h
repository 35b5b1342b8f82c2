// Services that lower layers reach through handlers installed once at start-up:
// alerts and questions, progress reporting and the file-name prompt. Until the
// application installs its own, alerts go to standard error and progress does nothing.
#pragma once

#include "base/BaseTypes.h"

struct ServiceHandlers {
    void (*alert)(const char* text);
    LOGICAL (*okCancel)(const char* text);
    LOGICAL (*yesNo)(const char* text, LOGICAL yesIsDefault);
    int (*yesNoCancel)(const char* text);

    void (*beginWorking)(const char* title);
    void (*alterWorking)(const char* text);
    void (*endWorking)();
    void (*clearWorking)();
    void (*beginProgress)(double low, double high);
    void (*alterProgress)(double value);
    void (*endProgress)();

    // Asks for a file name for `what`; copies the chosen path into name (nameSize bytes).
    int (*fileNamePrompt)(const char* what, char* name, int nameSize, int mode, long kind);

    // The system's warning sound, where an entry was not taken as typed.
    void (*beep)();
};

// The handlers in force; a handler left empty falls back to the default.
ServiceHandlers& Services();
// Puts back the defaults (used by tests between cases).
void ResetServices();

// A progress dialog is on screen (sorts of large arrays report progress only then).
extern LOGICAL HaveProgressBox;

void ShowAlert(const char* text);
LOGICAL OKCancelBox(const char* text);
LOGICAL YesNoBox(const char* text, LOGICAL yesIsDefault);
int YesNoCancelBox(const char* text);

void BeginWorking(const char* title);
void AlterWorking(const char* text);
void EndWorking();
void ClearWorking();
void BeginProgress(double low, double high);
void AlterProgress(double value);
void EndProgress();

// A working level for the length of a scope, ended however the scope is left.
class WorkingScope {
  public:
    explicit WorkingScope(const char* title) { BeginWorking(title); }
    ~WorkingScope() { EndWorking(); }
    WorkingScope(const WorkingScope&) = delete;
    WorkingScope& operator=(const WorkingScope&) = delete;
};

int FileNamePrompt(const char* what, char* name, int nameSize, int mode, long kind);

void Beep();
