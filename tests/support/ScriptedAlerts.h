// The scripted alert responder: answers are queued before the code under test runs,
// every alert text is recorded, and an alert that finds no answer queued fails the test.
#pragma once

#include "base/Services.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedAlerts {
  public:
    // Installs the responder as the alert handlers; the destructor puts back the
    // handlers that were there before.
    ScriptedAlerts();
    ~ScriptedAlerts();
    ScriptedAlerts(const ScriptedAlerts&) = delete;
    ScriptedAlerts& operator=(const ScriptedAlerts&) = delete;

    // Plain alerts (OK only) are accepted when expected; questions need an answer.
    void ExpectAlert() { answers.push_back(0); }
    void Answer(int answer) { answers.push_back(answer); }
    // What to answer when nothing is queued, from the text asked; the alerts that need
    // no answer take none.
    void AnswerEach(std::function<int(const std::string&)> answering) { responder = std::move(answering); }

    const std::vector<std::string>& Texts() const { return texts; }
    // How often the warning sound was given.
    long Beeps() const { return beeps; }
    std::string Last() const { return texts.empty() ? std::string() : texts.back(); }
    size_t Pending() const { return answers.size(); }

  private:
    static ScriptedAlerts* current;
    int Take(const char* kind, const char* text);
    static void Alert(const char* text);
    static int OKCancel(const char* text);
    static int YesNo(const char* text, int yesIsDefault);
    static int YesNoCancel(const char* text);
    static void Beep();

    ScriptedAlerts* outer;
    ServiceHandlers before;
    std::deque<int> answers;
    std::function<int(const std::string&)> responder;
    std::vector<std::string> texts;
    long beeps = 0;
};
