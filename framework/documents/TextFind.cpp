// Find, find next and replace in text windows: the find dialog ("SearchDialog"), the
// replace dialog ("ReplaceDialog"), the question at each match, and the searches over
// the editing component. The texts and options of the dialogs are the application's
// remembered answers.
#include "shell/EDialog.h"
#include "shell/DialogAnswers.h"
#include "shell/EDialogTemplate.h"
#include "documents/ETextDocument.h"
#include "base/Services.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <cstring>
#include <string>

namespace {

// The longest texts the dialogs keep: a longer text is refused, never cut, so that
// Replace never acts on a part of what was asked for.
constexpr size_t SearchTextMax = 128;
constexpr size_t ReplaceTextMax = 99;
constexpr const char* TextTooLongText = "The text is too long: the search keeps %zu characters at most.";

// Both flags may be set together: a case-sensitive regular expression gives 4 | 0x200000 =
// 0x200004, and neither option gives 0.
int SearchFlags(LOGICAL caseSensitive, LOGICAL regularExpression) {
    return (caseSensitive ? Sci::FindMatchCase : 0) | (regularExpression ? Sci::FindRegExp : 0);
}

// The selection's first line, which becomes the search text.
std::string SelectedText(ETextDocument* document) {
    // Without a selection the remembered search text is offered again.
    if (!document->HaveSelection()) return DialogAnswers().searchText;
    char* copy = document->CopySelectionOrLine();
    std::string text = copy ? copy : "";
    // The text has been copied into the string by now, so the document's buffer can be given back;
    // using the pointer after this would be an error.
    document->DeleteCopyData(copy);
    // The limit counts bytes here but characters in TextFits, so a text cut here passes the find
    // dialog's check. Utf8Boundary chooses the cut so that no multi-byte character is split.
    text.resize(Utf8Boundary(text.c_str(), std::min(text.size(), SearchTextMax)));
    return text;
}

// FALSE, after telling the user, when the text is too long to keep.
LOGICAL TextFits(EDialog& dialog, long tag, const std::string& text, size_t max) {
    // Characters are counted, not bytes: 100 two-byte letters take 200 bytes and still fit a limit
    // of 128.
    if (Utf8CharacterCount(text.c_str()) <= max) return TRUE;
    char message[128];
    std::snprintf(message, sizeof message, TextTooLongText, max);
    ShowAlert(message);
    dialog.SetFocus(tag);
    return FALSE;
}

// Edits the remembered answers in place: Initialize loads them into the items, Verify can refuse
// the text, and OnAcceptance stores the items back for DoFind and DoFindNext to read.
class SearchDialogClass : public EDialog {
  public:
    // The three direction buttons must keep consecutive numbers from FirstDirection, since Command
    // subtracts it to get the direction: items 5, 6 and 7 give 0, 1 and 2.
    enum : long { TextItem = 4, FirstDirection = 5, CaseItem = 8, RegExpItem = 9 };

    explicit SearchDialogClass(ETextDocument* owner) : EDialog("SearchDialog", 9), document(owner) {}

    void Initialize() override {
        // This writes to the shared answers before the user accepts, so the selected text stays
        // the remembered search text even after a cancel.
        answers.searchText = SelectedText(document);
        ComboBoxClear(TextItem);
        ComboBoxFill(TextItem, FindReplaceListFnc, &answers.searchHistory);
        ComboBoxSet(TextItem, answers.searchText.c_str());
        ButtonSet(CaseItem, answers.caseSensitive);
        ButtonSet(RegExpItem, answers.regularExpression);
        direction = answers.direction;
        RadioButtonSet(FirstDirection, 3, direction);
        SetFocus(TextItem);
        SelectItemText(TextItem, 0, static_cast<long>(answers.searchText.size()));
    }

    // The check boxes and radio buttons show their own state; a direction is kept.
    long Command(long tag, long, long) override {
        if (tag >= FirstDirection && tag < FirstDirection + 3) direction = tag - FirstDirection;
        return 1;
    }

    LOGICAL Verify() override { return TextFits(*this, TextItem, ItemText(TextItem), SearchTextMax); }

    void OnAcceptance() override {
        answers.searchText = ItemText(TextItem);
        answers.caseSensitive = ButtonRead(CaseItem) ? TRUE : FALSE;
        answers.regularExpression = ButtonRead(RegExpItem) ? TRUE : FALSE;
        answers.direction = direction;
        answers.searchHistory.AddString(answers.searchText.c_str());
    }

  private:
    ETextDocument* document;
    DIALOGANSWERS& answers = DialogAnswers();
    // Held here until acceptance, because the radio buttons are followed through Command and not
    // read back at the end.
    long direction = 1;
};

class ReplaceDialogClass : public EDialog {
  public:
    enum : long {
        TextItem = 4,
        ReplacementItem = 6,
        WholeItem = 7,
        SelectionItem = 8,
        AskItem = 9,
        CaseItem = 10,
        RegExpItem = 11
    };

    explicit ReplaceDialogClass(ETextDocument* owner) : EDialog("ReplaceDialog", 11), document(owner) {}

    void Initialize() override {
        LOGICAL selected = document->HaveSelection();
        answers.searchText = SelectedText(document);
        ComboBoxClear(TextItem);
        ComboBoxFill(TextItem, FindReplaceListFnc, &answers.searchHistory);
        ComboBoxSet(TextItem, answers.searchText.c_str());
        ComboBoxClear(ReplacementItem);
        ComboBoxFill(ReplacementItem, FindReplaceListFnc, &answers.replaceHistory);
        ComboBoxSet(ReplacementItem, answers.replaceText.c_str());
        ButtonSet(AskItem, answers.verifyReplace);
        ButtonSet(CaseItem, answers.caseSensitive);
        ButtonSet(RegExpItem, answers.regularExpression);
        RadioButtonSet(WholeItem, 2, selected ? 1 : 0);
        // With no selection both range buttons are disabled and the whole text stays chosen, so
        // ReplaceInRange is not sent to an empty selection.
        MakeEnabled(WholeItem, selected);
        MakeEnabled(SelectionItem, selected);
        SetFocus(TextItem);
        SelectItemText(TextItem, 0, static_cast<long>(answers.searchText.size()));
    }

    long Command(long, long, long) override { return 1; }

    LOGICAL Verify() override {
        // The second check runs only if the first passes, so one alert appears at a time. Both
        // texts have the smaller limit here: a selected text of 120 plain letters is accepted by
        // the find dialog but must be shortened in this one.
        return TextFits(*this, TextItem, ItemText(TextItem), ReplaceTextMax) &&
               TextFits(*this, ReplacementItem, ItemText(ReplacementItem), ReplaceTextMax);
    }

    void OnAcceptance() override {
        answers.searchText = ItemText(TextItem);
        answers.replaceText = ItemText(ReplacementItem);
        answers.verifyReplace = ButtonRead(AskItem) ? TRUE : FALSE;
        answers.caseSensitive = ButtonRead(CaseItem) ? TRUE : FALSE;
        answers.regularExpression = ButtonRead(RegExpItem) ? TRUE : FALSE;
        answers.replaceThrough = ButtonRead(WholeItem) ? TRUE : FALSE;
        answers.searchHistory.AddString(answers.searchText.c_str());
        answers.replaceHistory.AddString(answers.replaceText.c_str());
    }

  private:
    ETextDocument* document;
    DIALOGANSWERS& answers = DialogAnswers();
};

// The question at one match: its buttons are items 1 to 4, its text item 5; each
// button ends the dialog with its answer.
class ReplaceYNCDialogClass : public EDialog {
  public:
    ReplaceYNCDialogClass(std::unique_ptr<DIALOGTEMPLATE> question, const ERECT& frame)
        : EDialog(std::move(question), frame, 5) {}
    // The items are numbered 1 to 5, so -1 matches none of them and the outcome is left to
    // Command.
    long OKID() override { return -1; }
    long CancelID() override { return -1; }
    long Command(long tag, long, long) override {
        // Indexed by button number less one: Replace gives 1, Replace All 2, Skip 0 and Cancel -1.
        // ReplaceInRange relies on these values and treats anything negative as a stop.
        static const int answers[] = {1, 2, 0, -1};
        if (tag < 1 || tag > 4) return 1;
        answer = answers[tag - 1];
        return 0;
    }
    int answer = -1;
};

} // namespace

int ReplaceBox(const char* text) {
    EDialogTemplate layout;
    // The order of adding fixes the item numbers that ReplaceYNCDialogClass::Command expects, so a
    // button added or moved here needs the same change in its table.
    for (const char* button : {"&Replace", "Replace &All", "&Skip", "Cancel"})
        layout.AddItem(DlgPushButton, DlgButtonRow, 0, button);
    layout.AddItem(DlgStaticText, 0, 0, text ? text : "");
    layout.FinishPlacement();
    ERECT frame;
    ReplaceYNCDialogClass dialog(layout.BuildTemplate(&frame, "Replace"), frame);
    return dialog.Process() == 1 ? dialog.answer : -1;
}

long SearchDialog(ETextDocument* document) {
    SearchDialogClass dialog(document);
    return dialog.Process();
}

long EditReplaceDialog(ETextDocument* document) {
    ReplaceDialogClass dialog(document);
    return dialog.Process();
}

// Answers the start of the match, or -1 for an empty text or no match; foundEnd is written only on
// success. A start after the end searches backwards, which DoFindNext uses.
long ETextDocument::Search(long from, long to, const char* text, int flags, long* foundEnd) {
    if (!text || !*text) return -1;
    TEXTTOFIND find{from, to, text, 0, 0};
    auto at = static_cast<long>(
        EditorAsk(Sci::FindText, static_cast<uintptr_t>(flags), reinterpret_cast<intptr_t>(&find)));
    if (at < 0) return -1;
    if (foundEnd) *foundEnd = find.foundTo;
    return find.foundFrom;
}

void ETextDocument::DoFind() {
    DIALOGANSWERS& answers = DialogAnswers();
    if (SearchDialog(this) != 1) return;
    long length = SelectEOF();
    // With the selection starting at 40 in a text of 100, direction 0 searches 0 to 100, direction
    // 1 searches 40 to 100, and direction 2 searches 0 to 40.
    long from = answers.direction == 1 ? SelectStart() : 0;
    long to = answers.direction == 2 ? SelectStart() : length;
    long end = 0;
    long at = Search(from, to, answers.searchText.c_str(),
                     SearchFlags(answers.caseSensitive, answers.regularExpression), &end);
    // Depends on there being a text to look for, not on this search having found it.
    findNext = answers.searchText.empty() ? FALSE : TRUE;
    if (at < 0) {
        found = FALSE;
        ShowAlert(NotFoundText);
    } else {
        SetSelection(at, end);
        EditAdjust(TRUE);
        found = TRUE;
    }
    SetMenusChanged(TRUE);
}

void ETextDocument::DoFindNext() {
    DIALOGANSWERS& answers = DialogAnswers();
    long from, to;
    if (answers.direction == 2) {
        // Starting one before the selection's end keeps a match that is still selected from being
        // found again: with 40 to 45 selected, the backward search starts at 44. A selection
        // ending at 0 gives -1, which skips the search below.
        from = SelectEnd() - 1;
        to = 0;
    } else {
        // One past the selection's start, not its end, so overlapping matches are found too: after
        // "aa" at 0 in "aaa", the next is at 1.
        from = SelectStart() + 1;
        to = SelectEOF();
    }
    long end = 0;
    long at = from < 0 ? -1
                       : Search(from, to, answers.searchText.c_str(),
                                SearchFlags(answers.caseSensitive, answers.regularExpression), &end);
    found = at >= 0 ? TRUE : FALSE;
    if (found) {
        SetSelection(at, end);
        EditAdjust(TRUE);
    }
    SetMenusChanged(TRUE);
}

// Walks the range match by match, replacing or asking, and answers whether anything matched.
// Positions are byte offsets into a text that changes on the way, so the range's end is corrected
// after each replacement.
LOGICAL ETextDocument::ReplaceInRange() {
    DIALOGANSWERS& answers = DialogAnswers();
    UndoOperation operation(*this, "Replace");
    // Both limits are read before the loop, because selecting each match overwrites the user's
    // selection.
    long start = answers.replaceThrough ? 0 : SelectStart();
    long end = answers.replaceThrough ? SelectEOF() : SelectEnd();
    const int flags = SearchFlags(answers.caseSensitive, answers.regularExpression);
    const int replace = answers.regularExpression ? Sci::ReplaceTargetRE : Sci::ReplaceTarget;
    LOGICAL ask = answers.verifyReplace;
    LOGICAL any = FALSE;
    // The condition also keeps the start from passing the end, which would turn the search
    // backwards.
    for (long position = start; position <= end;) {
        long foundEnd = 0;
        long at = Search(position, end, answers.searchText.c_str(), flags, &foundEnd);
        if (at < 0) break;
        // Set before the question, so a match that is skipped or cancelled still counts and
        // DoReplace does not report that nothing was found.
        any = TRUE;
        SetSelection(at, foundEnd);
        if (ask) {
            int answer = ReplaceBox("Replace?");
            if (answer < 0) break;
            if (answer == 0) {
                position = static_cast<long>(EditorAsk(Sci::PositionAfter, static_cast<uintptr_t>(at)));
                // No progress means the end of the text; continuing would offer the same match
                // again without end.
                if (position <= at) break;
                continue;
            }
            if (answer == 2) {
                ask = FALSE;
                // The choice is remembered, so the next replace dialog opens with its asking box
                // cleared.
                answers.verifyReplace = FALSE;
            }
        }
        EditorAsk(Sci::TargetFromSelection);
        // A length of -1 tells the component that the replacement ends at its null character. The
        // answer is the length actually inserted, which with a regular expression can differ from
        // that of the replacement text.
        auto inserted = static_cast<long>(EditorAsk(replace, static_cast<uintptr_t>(-1),
                                                    reinterpret_cast<intptr_t>(answers.replaceText.c_str())));
        // In a range 0 to 20, replacing a match at 5 to 8 with five bytes moves the end to 22 and
        // continues at 10, after the inserted text, so a replacement that contains the search text
        // is not searched again.
        end += inserted - (foundEnd - at);
        position = at + inserted;
        // An empty match would be found again where it was: go on one character later,
        // and stop at the end of the range.
        if (foundEnd == at) {
            if (position >= end) break;
            position = static_cast<long>(EditorAsk(Sci::PositionAfter, static_cast<uintptr_t>(position)));
        }
    }
    return any;
}

void ETextDocument::DoReplace() {
    if (EditReplaceDialog(this) != 1) return;
    // Comes after the dialog was accepted, so a cancel leaves with nothing to release; from here
    // on the path must reach EditRelease.
    EditPrep();
    LOGICAL any = ReplaceInRange();
    if (!any) ShowAlert(NotFoundText);
    EditAdjust(TRUE);
    EditRelease();
}
