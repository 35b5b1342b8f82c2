// The scripted alert responder.
#include "support/ScriptedAlerts.h"

#include "base/Services.h"

#include <gtest/gtest.h>

ScriptedAlerts* ScriptedAlerts::current = nullptr;

// Keeps the enclosing responder and a copy of the handlers, so that responders can nest; they must
// end in reverse order.
ScriptedAlerts::ScriptedAlerts() : outer(current), before(Services()) {
    current = this;
    ServiceHandlers& handlers = Services();
    handlers.alert = Alert;
    handlers.okCancel = OKCancel;
    handlers.yesNo = YesNo;
    handlers.yesNoCancel = YesNoCancel;
    handlers.beep = Beep;
}

ScriptedAlerts::~ScriptedAlerts() {
    EXPECT_TRUE(answers.empty()) << answers.size() << " queued answer(s) were never asked for";
    ServiceHandlers& handlers = Services();
    handlers.alert = before.alert;
    handlers.okCancel = before.okCancel;
    handlers.yesNo = before.yesNo;
    handlers.yesNoCancel = before.yesNoCancel;
    handlers.beep = before.beep;
    current = outer;
}

// Records the text first, then answers from the queue, else from the responder; with neither, the
// test fails and the caller gets 0. A null text is recorded as an empty one.
int ScriptedAlerts::Take(const char* kind, const char* text) {
    texts.emplace_back(text ? text : "");
    if (answers.empty() && responder) return responder(texts.back());
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << kind << ": " << (text ? text : "");
        return 0;
    }
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

// A plain alert also takes the front of the queue and drops its value, so with 0 and 1 queued, an
// alert followed by a question answers the question with 1.
void ScriptedAlerts::Alert(const char* text) {
    current->Take("alert", text);
}
int ScriptedAlerts::OKCancel(const char* text) {
    return current->Take("OK/Cancel box", text);
}
int ScriptedAlerts::YesNo(const char* text, int) {
    return current->Take("Yes/No box", text);
}
int ScriptedAlerts::YesNoCancel(const char* text) {
    return current->Take("Yes/No/Cancel box", text);
}
void ScriptedAlerts::Beep() {
    ++current->beeps;
}
