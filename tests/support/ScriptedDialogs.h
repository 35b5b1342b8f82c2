// The scripted dialog hook: what a person would do in each dialog is queued before the
// code under test runs, keyed by the dialog's layout name (its interface file, or a
// template dialog's title). When the dialog runs, it is shown and initialised as usual
// and the script acts on it through the platform's own input paths: typing into
// fields, clicks on buttons, check boxes, radio buttons and steppers, pop-up choices,
// clicks on the rows of list boxes and keys in them, Return, Escape and the close box,
// so that Initialize, Verify, OnAcceptance and Command run exactly as for a person. A
// dialog without a script, a script step after the dialog ended, a dialog still open
// after its script and a script never used fail the test.
//
//     ScriptedDialogs dialogs;
//     dialogs.Expect("ValueFindDialog").Type(4, "12.5").Press(1);
//     EXPECT_EQ(GetFindValue(value), 1);
#pragma once

#include "shell/EDialog.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ScriptedDialogs : public DialogRunner {
  public:
    class Script {
      public:
        explicit Script(std::string layoutName) : layout(std::move(layoutName)) {}

        // Replaces the field's text as typed (cut at the field's capacity) and leaves
        // the field, which sends its action.
        Script& Type(long tag, const std::string& text);
        // A click on a button, check box or radio button.
        Script& Press(long tag);
        // A click on a stepper's upper (1) or lower (-1) arrow.
        Script& Step(long tag, int direction);
        // An entry of a pop-up menu or combo box, or a page of a tab view.
        Script& Choose(long tag, long entry);
        Script& Return();
        Script& Escape();
        Script& CloseBox();
        // A key (a framework key code) pressed in a list box, which takes the keyboard
        // first; characters typed into it one key at a time (its type-ahead).
        Script& Key(long tag, long key, unsigned long modifiers = 0);
        Script& TypeAhead(long tag, const std::string& text);
        // A click, with modifier bits, and a double click on a row of a list box. These
        // two stand with the view test support, which knows the lists.
        Script& ClickRow(long tag, long row, unsigned long modifiers = 0);
        Script& DoubleClickRow(long tag, long row);
        // Looks at (or acts on) the dialog between steps.
        Script& Then(std::function<void(EDialog&)> look);

        const std::string& Layout() const { return layout; }

      private:
        friend class ScriptedDialogs;
        struct Action {
            std::string what;
            std::function<void(EDialog&)> act;
        };
        Script& Add(std::string what, std::function<void(DialogWindow&)> act);

        std::string layout;
        std::vector<Action> steps;
    };

    // Installs the hook; the destructor puts back the one that was there before.
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The script of the next run of the dialog named layout; the scripts of one layout
    // are played in the order they were queued.
    Script& Expect(const std::string& layout);

    // The layouts of the dialogs that ran, in order.
    const std::vector<std::string>& Runs() const { return runs; }
    size_t Pending() const { return scripts.size(); }

    void Run(EDialog& dialog) override;

  private:
    DialogRunner* outer;
    std::deque<std::unique_ptr<Script>> scripts;
    std::vector<std::string> runs;
};
