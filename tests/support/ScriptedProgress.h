// The progress dialog of the tests: installed while it lives, it records the titles it
// is opened with, and its Cancel is pressed when it is asked for the n-th time (never
// unless cancelAt is set).
#pragma once

#include "shell/Progress.h"

#include <string>
#include <vector>

class ScriptedProgress : public ProgressView {
  public:
    ScriptedProgress() { SetProgressView(this); }
    ~ScriptedProgress() override { SetProgressView(nullptr); }
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    void Open(const char* title) override { opened.emplace_back(title); }
    void Alter(const char*) override {}
    void ShowBar() override {}
    void DrawLine(double) override {}
    void EraseBar() override {}
    void HideTime() override {}
    void ShowTime(const char*) override {}
    void Close() override {}
    LOGICAL CancelPressed() override { return ++asked == cancelAt ? TRUE : FALSE; }

    std::vector<std::string> opened;
    int asked = 0;
    int cancelAt = -1;
};
