// The scripted dialog hook.
#include "support/ScriptedDialogs.h"

#include "shell/InputKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

// Only stores the step; the window is looked up when Run plays it, because the dialog need not
// exist while the script is written. The layout name is copied into the step for the failure
// message.
ScriptedDialogs::Script& ScriptedDialogs::Script::Add(std::string what,
                                                      std::function<void(DialogWindow&)> act) {
    steps.push_back({std::move(what), [act = std::move(act), layoutName = layout](EDialog& dialog) {
                         if (DialogWindow* window = dialog.Window())
                             act(*window);
                         else
                             ADD_FAILURE() << "dialog " << layoutName << " has no window to act on";
                     }});
    return *this;
}

// The text is captured by value, since the step runs long after this call has returned.
ScriptedDialogs::Script& ScriptedDialogs::Script::Type(long tag, const std::string& text) {
    return Add("type \"" + text + "\" into item " + std::to_string(tag),
               [tag, text](DialogWindow& window) { window.TypeIntoItem(tag, text.c_str()); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Press(long tag) {
    return Add("press item " + std::to_string(tag),
               [tag](DialogWindow& window) { window.ClickItem(tag, 0); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Step(long tag, int direction) {
    return Add("step item " + std::to_string(tag) + (direction > 0 ? " up" : " down"),
               [tag, direction](DialogWindow& window) { window.ClickItem(tag, direction); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Choose(long tag, long entry) {
    return Add("choose entry " + std::to_string(entry) + " of item " + std::to_string(tag),
               [tag, entry](DialogWindow& window) { window.ChooseEntry(tag, entry); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Return() {
    return Add("press Return", [](DialogWindow& window) { window.PressKey(KeyReturn); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Escape() {
    return Add("press Escape", [](DialogWindow& window) { window.PressKey(KeyEscape); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::CloseBox() {
    return Add("click the close box", [](DialogWindow& window) { window.ClickCloseBox(); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Key(long tag, long key, unsigned long modifiers) {
    return Add("press key " + std::to_string(key) + " in item " + std::to_string(tag),
               [tag, key, modifiers](DialogWindow& window) { window.KeyIntoItem(tag, key, modifiers); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::TypeAhead(long tag, const std::string& text) {
    // Each byte becomes a step of its own, so Run checks before each one that the dialog is still
    // open. The cast keeps bytes above 127 positive where char is signed: 0xE9 gives key 233, not
    // -23.
    for (char c : text)
        Key(tag, static_cast<unsigned char>(c));
    return *this;
}

// Goes around Add because it hands over the dialog itself, and so also works for a dialog without
// a window.
ScriptedDialogs::Script& ScriptedDialogs::Script::Then(std::function<void(EDialog&)> look) {
    steps.push_back({"look at the dialog", std::move(look)});
    return *this;
}

ScriptedDialogs::ScriptedDialogs() : outer(InstallDialogRunner(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    // Run takes a script out of the list when it plays it, so whatever is left here never met its
    // dialog.
    for (const auto& script : scripts)
        ADD_FAILURE() << "the script for dialog " << script->Layout() << " was never used";
    InstallDialogRunner(outer);
}

ScriptedDialogs::Script& ScriptedDialogs::Expect(const std::string& layout) {
    scripts.push_back(std::make_unique<Script>(layout));
    // The list holds pointers, so this reference stays good while further scripts are added, until
    // Run has played the script.
    return *scripts.back();
}

void ScriptedDialogs::Run(EDialog& dialog) {
    std::string layout = dialog.Layout();
    runs.push_back(layout);
    // Takes the first script with this layout, so two scripts for the same layout are played in
    // the order they were expected.
    auto found = std::find_if(scripts.begin(), scripts.end(), [&](const std::unique_ptr<Script>& script) {
        return script->Layout() == layout;
    });
    if (found == scripts.end()) {
        ADD_FAILURE() << "unexpected dialog " << layout;
        return;
    }
    // The script leaves the list before its steps run: a step that opens another dialog can enter
    // Run again and change the list, and a nested dialog of the same layout must find the next
    // script, not this one.
    std::unique_ptr<Script> script = std::move(*found);
    scripts.erase(found);
    for (const Script::Action& step : script->steps) {
        // A step that closes the dialog has to be the last: after a Press that ends it, a
        // following Type is reported by name and the rest is skipped.
        if (!dialog.Running()) {
            ADD_FAILURE() << "dialog " << layout << " ended before its step: " << step.what;
            return;
        }
        step.act(dialog);
    }
    // The failure is only reported; the dialog is not closed here.
    if (dialog.Running()) ADD_FAILURE() << "dialog " << layout << " is still open after its script";
}
