// Find, find next and replace in a text window, driven through the real dialogs by the
// scripted dialog hook.
#include "shell/EApplication.h"
#include "documents/ETextDocument.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/ApplicationArguments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The find and replace tests open a text document in a live application, queue the answers its
// dialogs will get, then run the operation and compare the selection or the text. A queued script
// is used up while the operation runs its dialog, so expected dialogs and alerts have to be in
// place before the call. The enums number the dialog items that the scripts type into, press or
// set. The paste test needs no script and goes through menu commands instead.
enum : long {
    FindText = 4,
    WholeText = 5,
    FromSelection = 6,
    BeforeSelection = 7,
    MatchCase = 8,
    RegExp = 9
};
// Item numbers count per dialog: 7 is BeforeSelection in the search dialog but ReplaceWhole here,
// so the two sets must not be mixed.
enum : long { ReplaceText = 4, Replacement = 6, ReplaceWhole = 7, ReplaceSelection = 8, AskEach = 9 };
enum : long { ReplaceCase = 10, ReplaceRegExp = 11 };

class FindReplaceTest : public testing::Test {
  protected:
    void TearDown() override {
        // FirstDoc is asked anew each round, because the loop ends only once DoGoAway has taken
        // the last document off the list.
        while (EDocument* document = app.FirstDoc())
            document->DoGoAway();
    }

    ETextDocument* NewDocument(const std::string& text) {
        auto* document = new ETextDocument;
        document->DoNew();
        document->InsertUnbufferedText(text.c_str());
        return document;
    }

    // A find with the text and direction; the check boxes as given.
    void Find(ETextDocument* document, const std::string& text, long direction, bool matchCase = false) {
        dialogs.Expect("SearchDialog")
            .Type(FindText, text)
            .Press(direction)
            .Then([matchCase](EDialog& d) {
                // Both boxes are set whatever they show, so a choice left from an earlier find
                // cannot change this one.
                d.ButtonSet(MatchCase, matchCase);
                d.ButtonSet(RegExp, FALSE);
            })
            .Press(1);
        document->DoFind();
    }

    struct Selection {
        // The end lies one past the last character: the "one" at 0 is {0, 3}. Equal ends mean an
        // insertion point.
        long start, end;
        bool operator==(const Selection&) const = default;
    };
    static Selection Selected(ETextDocument* document) {
        return Selection{document->SelectStart(), document->SelectEnd()};
    }

    // Declared first, so it is built before the alert and dialog scripts and destroyed after them.
    EApplication app{"Test", applicationArgc, applicationArgv};
    ScriptedAlerts alerts;
    ScriptedDialogs dialogs;
};

TEST_F(FindReplaceTest, FindLooksWhereItsDirectionSaysAndFindNextGoesOnThatWay) {
    // "one" stands at 0, 8 and 16.
    ETextDocument* document = NewDocument("one two one two one");
    // This selects the second "two". The find must land on 0, not on the nearer match at 8.
    document->SetSelection(12, 15);
    Find(document, "one", BeforeSelection);
    EXPECT_EQ(Selected(document), (Selection{0, 3})) << "the first occurrence before the selection";
    // Find next keeps the backward direction but takes the nearest match: from 16 to 8, then 0,
    // then nothing.
    document->SetSelection(16, 19);
    document->DoFindNext();
    EXPECT_EQ(Selected(document), (Selection{8, 11})) << "backwards from the selection";
    document->DoFindNext();
    EXPECT_EQ(Selected(document), (Selection{0, 3}));
    document->DoFindNext();
    EXPECT_FALSE(document->Found()) << "nothing before the first: silently not found";
    EXPECT_EQ(Selected(document), (Selection{0, 3}));

    document->SetInsertionPosition(4);
    Find(document, "one", FromSelection);
    EXPECT_EQ(Selected(document), (Selection{8, 11}));
    document->DoFindNext();
    EXPECT_EQ(Selected(document), (Selection{16, 19}));
    EXPECT_TRUE(document->FindNextEnabled());

    // The text holds only lower-case "one", so matching case fails. A failed find from the dialog
    // raises an alert, unlike the failed find next above.
    alerts.ExpectAlert();
    Find(document, "ONE", WholeText, true);
    EXPECT_EQ(alerts.Last(), NotFoundText);
    EXPECT_FALSE(document->Found());
    Find(document, "ONE", WholeText);
    EXPECT_EQ(Selected(document), (Selection{0, 3}));
}

TEST_F(FindReplaceTest, ReplacingEndsAndChangesWhatItShould) {
    // Replaced text is not searched again: in "banana" each of the three matches grows once from a
    // to aa. An empty match still has to move on: x* in "abc" puts a y before a, b and c, giving
    // "yaybyc".
    struct Case {
        const char* what;
        std::string text, search, replacement;
        bool regularExpression, matchCase;
        Selection selection; // an empty one: the whole text
        std::string result;
    } cases[] = {
        {"each a doubled once", "banana", "a", "aa", false, false, {0, 0}, "baanaanaa"},
        // The component finds nothing in the empty range at the very end.
        {"an empty match steps on", "abc", "x*", "y", true, false, {0, 0}, "yaybyc"},
        {"a line start matches once per line", "ab\ncd", "^", "> ", true, false, {0, 0}, "> ab\n> cd"},
        {"tagged parts",
         "Smith, John",
         "\\([A-Za-z]*\\), \\([A-Za-z]*\\)",
         "\\2 \\1",
         true,
         false,
         {0, 0},
         "John Smith"},
        {"plain dots", "a.b.c", ".", "-", false, false, {0, 0}, "a-b-c"},
        {"the selection only", "aaa aaa", "a", "b", false, false, {4, 7}, "aaa bbb"},
        {"case apart", "Round 3, round 4", "round", "Board", false, true, {0, 0}, "Round 3, Board 4"},
        {"case alike", "Round 3, round 4", "round", "Board", false, false, {0, 0}, "Board 3, Board 4"},
        {"growing text stays in the range", "xx", "x", "xxx", false, false, {0, 0}, "xxxxxx"},
    };
    for (const Case& c : cases) {
        ETextDocument* document = NewDocument(c.text);
        document->SetSelection(c.selection.start, c.selection.end);
        bool selected = c.selection.end > c.selection.start;
        dialogs.Expect("ReplaceDialog")
            .Type(ReplaceText, c.search)
            .Type(Replacement, c.replacement)
            .Then([&](EDialog& d) {
                // With asking on, each match would open a question for which no script is queued.
                d.ButtonSet(AskEach, FALSE);
                d.ButtonSet(ReplaceCase, c.matchCase);
                d.ButtonSet(ReplaceRegExp, c.regularExpression);
                // The script presses no range button. The dialog itself must offer and pick the
                // selection exactly when text is selected, and that default decides the range, as
                // with {4, 7} in "aaa aaa".
                EXPECT_EQ(d.IsEnabled(ReplaceSelection), selected) << c.what;
                EXPECT_EQ(d.ButtonRead(ReplaceSelection), selected ? 1 : 0) << c.what;
            })
            .Press(1);
        document->DoReplace();
        EXPECT_EQ(document->Text(), c.result) << c.what;
        char name[UndoNameSize];
        ASSERT_TRUE(document->GetUndoOperation(name)) << c.what;
        EXPECT_STREQ(name, "Replace");
        document->DoUndo();
        EXPECT_EQ(document->Text(), c.text) << c.what << ": one Undo takes the whole replace back";
        // Cleared so that the edited document counts as unmodified when it closes, before the next
        // case opens its own.
        document->SetModifiedFlag(FALSE);
        document->DoGoAway();
    }
}

TEST_F(FindReplaceTest, TheQuestionAtEachMatchSkipsReplacesStopsOrReplacesTheRest) {
    ETextDocument* document = NewDocument("a a a a a");
    // Queues the settings dialog only; the answers to the questions are queued after it, and
    // DoReplace comes last.
    auto replaceAsking = [&] {
        dialogs.Expect("ReplaceDialog")
            .Type(ReplaceText, "a")
            .Type(Replacement, "b")
            .Then([](EDialog& d) {
                d.ButtonSet(AskEach, TRUE);
                d.ButtonSet(ReplaceRegExp, FALSE);
            })
            .Press(1);
    };
    replaceAsking();
    dialogs.Expect("Replace").Press(3); // Skip
    dialogs.Expect("Replace").Press(1); // Replace
    dialogs.Expect("Replace").Press(4); // Cancel
    document->DoReplace();
    // Cancel stops the run but takes nothing back: the second a, replaced before it, stays b.
    EXPECT_EQ(document->Text(), "a b a a a");

    document->SetInsertionPosition(0); // no selection: the whole text
    replaceAsking();
    dialogs.Expect("Replace").Press(3);
    dialogs.Expect("Replace").Press(2); // Replace All: no more questions
    document->DoReplace();
    // The letters left were at 0, 4, 6 and 8: the first is skipped, and Replace All changes the
    // other three.
    EXPECT_EQ(document->Text(), "a b b b b");
    // The next dialog shows asking off.
    dialogs.Expect("ReplaceDialog").Then([](EDialog& d) { EXPECT_EQ(d.ButtonRead(AskEach), 0); }).Press(2);
    document->DoReplace();
    dialogs.Expect("Replace").Escape();
    EXPECT_EQ(ReplaceBox("Replace?"), -1) << "a question that ends without a button cancels";
}

TEST_F(FindReplaceTest, AnEmptyOrTooLongSearchTextChangesNothing) {
    ETextDocument* document = NewDocument("abc");
    dialogs.Expect("ReplaceDialog")
        .Type(ReplaceText, "")
        .Type(Replacement, "z")
        .Then([](EDialog& d) { d.ButtonSet(AskEach, FALSE); })
        .Press(1);
    alerts.ExpectAlert();
    document->DoReplace();
    EXPECT_EQ(alerts.Last(), NotFoundText);
    EXPECT_EQ(document->Text(), "abc");

    // A text longer than the replace keeps is refused, not cut.
    dialogs.Expect("ReplaceDialog")
        .Type(ReplaceText, std::string(100, 'b'))
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "the dialog stays open"; })
        .Press(2);
    // Button 1 raises this alert and leaves the dialog running; button 2 then closes it without
    // replacing.
    alerts.ExpectAlert();
    document->DoReplace();
    // rfind from position 0 tests only how the message begins, so the words after it may differ.
    EXPECT_EQ(alerts.Last().rfind("The text is too long", 0), 0u) << alerts.Last();
    EXPECT_EQ(document->Text(), "abc");
    document->SetModifiedFlag(FALSE);
}

TEST_F(FindReplaceTest, PasteFromTheEditMenuIsTheOperationPaste) {
    ETextDocument* document = NewDocument("copy me");
    // The menu commands below carry only a number and name no document, so this one is selected
    // first.
    document->Select();
    document->SetSelection(0, 4);
    app.MenuRespond(10024); // Copy
    document->MoveToEOF();
    app.MenuRespond(10026); // Paste
    EXPECT_EQ(document->Text(), "copy mecopy");
    char name[UndoNameSize];
    ASSERT_TRUE(document->GetUndoOperation(name));
    EXPECT_STREQ(name, "Paste");
    document->SetModifiedFlag(FALSE);
}

} // namespace
