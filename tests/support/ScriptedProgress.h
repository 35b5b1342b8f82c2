// The progress dialog of the tests: installed while it lives, it records the titles it
// is opened with, the messages it shows and the message shown at each look at its Cancel,
// and its Cancel is pressed when it is asked for the n-th time (never unless cancelAt is
// set).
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
    void Alter(const char* text) override { messages.emplace_back(text); }
    void ShowBar() override {}
    void DrawLine(double) override {}
    void EraseBar() override {}
    void HideTime() override {}
    void ShowTime(const char*) override {}
    void Close() override {}
    LOGICAL CancelPressed() override {
        looks.push_back(messages.empty() ? std::string() : messages.back());
        return ++asked == cancelAt ? TRUE : FALSE;
    }

    std::vector<std::string> opened;
    std::vector<std::string> messages;
    std::vector<std::string> looks; // the message shown at each look at Cancel
    int asked = 0;
    int cancelAt = -1;
};
