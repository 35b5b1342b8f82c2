// The dialog base: construction over the platform's window, the run and its protocol,
// the item operations and the checked reading of fields.
#include "shell/EDialog.h"

#include "shell/EApplication.h"
#include "shell/EDialogTemplate.h"
#include "shell/EFolders.h"
#include "base/Errors.h"
#include "base/Missing.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Stays null until a platform installs one. A dialog built before that has no window, and its item
// operations then do nothing or answer an empty value.
DialogHost* dialogHost = nullptr;
DialogRunner* dialogRunner = nullptr;

// Selects the whole text of a field.
constexpr long AllText = 32767;
// Steppers work on whole numbers that a double holds exactly.
constexpr double LargestStep = 9007199254740992.0;

bool FieldBlank(char c) {
    return c == ' ' || c == '\t';
}
// Plain range tests, independent of the locale; the bytes of multi-byte UTF-8 characters fall
// outside them and do not count as letters.
bool AsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool AsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool NameCharacter(char c) {
    return AsciiLetter(c) || AsciiDigit(c) || c == '$' || c == '_';
}
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The busy state is suspended while a dialog runs and resumed as it was, also when an
// error leaves the run.
class BusySuspension {
  public:
    // Keeps what SuspendWaiting answered and hands it back to ResumeWaiting, so the end of a
    // nested dialog restores the state that dialog found.
    BusySuspension() : suspended(theAppl ? theAppl->SuspendWaiting() : FALSE) {}
    ~BusySuspension() {
        if (theAppl) theAppl->ResumeWaiting(suspended);
    }
    // A copy would resume the busy state a second time.
    BusySuspension(const BusySuspension&) = delete;
    BusySuspension& operator=(const BusySuspension&) = delete;

  private:
    LOGICAL suspended;
};

} // namespace

void InstallDialogHost(DialogHost* host) {
    dialogHost = host;
}

DialogHost* TheDialogHost() {
    return dialogHost;
}

DialogRunner* InstallDialogRunner(DialogRunner* runner) {
    // The previous runner is returned so that the caller can put it back afterwards.
    DialogRunner* before = dialogRunner;
    dialogRunner = runner;
    return before;
}

// The protocol.

void DialogAction::Command(long tag) {
    // Commands count only during a run. Process sets running after Initialize, so changes made
    // while the fields are being filled do not act as user commands.
    if (!dialog->initialized || !dialog->running || tag < 1) return;
    // Cancel is tested first and skips Verify, so faulty fields cannot keep the user in the
    // dialog.
    if (tag == dialog->CancelID()) {
        dialog->accepted = FALSE;
        dialog->EndRun(0);
        return;
    }
    if (tag == dialog->OKID()) {
        // A failed Verify leaves the dialog running for correction. On success, OnAcceptance runs
        // before EndRun, while the run is still in progress.
        if (!dialog->Verify()) return;
        dialog->accepted = TRUE;
        dialog->OnAcceptance();
        dialog->EndRun(1);
        return;
    }
    // For other items the dialog's own Command decides: 0 ends the run with result 1, anything
    // else keeps it open. This path does not set accepted, so result 1 alone does not mean that OK
    // was chosen.
    if (dialog->Command(tag, 0, 0) == 0) dialog->EndRun(1);
}

void DialogAction::WindowShouldClose() {
    if (!dialog->running) return;
    // Closing the window ends the run in the same way as Cancel.
    dialog->accepted = FALSE;
    dialog->EndRun(0);
}

void DialogAction::HelpMe() {
    dialog->GetHelp();
}

// Construction and running.

EDialog::EDialog(const char* name, long n)
    : count(n > 0 ? n : 0), layout(name ? name : ""), action(this), items(count + 1) {
    // items has count + 1 entries so that tags, which start at 1, index it directly. The host
    // receives this before any derived constructor has run, so virtual calls made from MakeDialog
    // would not reach a derived dialog's overrides.
    if (dialogHost) window = dialogHost->MakeDialog(this, layout.c_str(), count);
}

EDialog::EDialog(std::unique_ptr<DIALOGTEMPLATE> dialogTemplate, const ERECT& frame, long n)
    : count(n > 0 ? n : 0), action(this), items(count + 1) {
    if (!dialogTemplate) return;
    layout = dialogTemplate->title;
    // The title is read before this move empties the parameter. Keeping the template here lets the
    // reference passed to the host stay valid after the constructor returns.
    ownedTemplate = std::move(dialogTemplate);
    if (dialogHost) window = dialogHost->MakeTemplateDialog(this, *ownedTemplate, frame, count);
}

EDialog::~EDialog() {
    // The window goes first, so that nothing it does on the way reaches a dialog
    // whose parts are gone.
    window.reset();
}

void EDialog::StdInits() {
    // Binding happens once, because a second pass would reset every record and lose installed user
    // procedures, folders and states. Process calls this itself if nobody did so earlier.
    if (bound) return;
    bound = TRUE;
    for (long tag = 1; tag <= count; ++tag) {
        DIALOGITEM& record = items[tag];
        record = DIALOGITEM{};
        void* view = Reference(tag);
        // Items without a view keep a default record. Past this test a window must exist, since
        // Reference answers null without one.
        if (!view) continue;
        record.id = tag;
        record.visible = TRUE;
        record.enabled = TRUE;
        record.hasView = TRUE;
        record.foundFrame = window->ItemFrame(tag);
        record.frame = record.foundFrame;
    }
    // Comes last, so the records are complete by the time the items are connected.
    if (window) window->ConnectItems();
}

long EDialog::Process() {
    if (!bound) StdInits();
    BusySuspension busy;
    // Results of an earlier run are cleared before Initialize, so the same dialog can be processed
    // again.
    accepted = FALSE;
    result = 0;
    failure = 0;
    Initialize();
    initialized = TRUE;
    if (window) {
        running = TRUE;
        // With a runner installed, it drives the dialog in place of the modal loop. If it returns
        // while the dialog is still running, the run ends with result 0.
        if (dialogRunner) {
            window->ShowScripted();
            dialogRunner->Run(*this);
            if (running) EndRun(0);
            window->HideScripted();
        } else {
            window->RunModal();
        }
    }
    running = FALSE;
    // An error kept by AbandonRun is raised only here, after the modal or scripted run has
    // returned, rather than from inside it.
    if (failure) {
        int code = failure;
        failure = 0;
        AbortThread(code);
    }
    return result;
}

void EDialog::EndRun(long value) {
    result = value;
    // Cleared before EndModal, so a command or close arriving while the loop winds down is
    // ignored.
    running = FALSE;
    if (window) window->EndModal(value);
}

void EDialog::AbandonRun(int code) {
    if (!running) return;
    // Only stores the code and ends the run; Process raises it later. Since 0 means no failure
    // there, a code of 0 would merely end the run.
    failure = code;
    EndRun(0);
}

void EDialog::Remove() {
    if (running) EndRun(0);
}

void EDialog::GetHelp() {
    long number = 0;
    const char* anchor = nullptr;
    if (!theAppl) return;
    // HelpIDs fills in number and anchor when the dialog has its own help topic; otherwise the
    // general help opens.
    if (HelpIDs(number, anchor))
        theAppl->GetContextualHelp(number, anchor);
    else
        theAppl->GetGenericHelp();
}

void EDialog::PlatformPageChosen(long tag, long position) {
    DIALOGITEM* record = Record(tag);
    if (!running || !record || !record->folders) return;
    // The tab position is translated to a page number first; a negative answer means no page and
    // changes nothing. Unlike FolderSwitch, this path does not call ShowPage, as the choice came
    // from the platform.
    long page = record->folders->PageAtPosition(position);
    if (page < 0) return;
    record->folders->Folders()->SetCurrent(page);
    FolderActivate(page);
}

// Items.

DIALOGITEM* EDialog::Record(long tag) {
    return InRange(tag) ? &items[tag] : nullptr;
}

const DIALOGITEM* EDialog::Item(long tag) const {
    return InRange(tag) ? &items[tag] : nullptr;
}

void* EDialog::Reference(long tag) {
    return window ? window->ItemView(tag) : nullptr;
}

long EDialog::ItemID(long tag) {
    return InRange(tag) ? items[tag].id : 0;
}

long EDialog::ItemNumber(long id) {
    for (long tag = 1; tag <= count; ++tag)
        if (items[tag].id == id) return tag;
    return -1;
}

long EDialog::ItemFromReference(void* view) {
    if (!view) return -1;
    // Asks the window each time instead of keeping views in the records, so a view replaced
    // through SetReference is found as well.
    for (long tag = 1; tag <= count; ++tag)
        if (Reference(tag) == view) return tag;
    return -1;
}

void EDialog::SetReference(long tag, void* view) {
    if (window) window->SetItemView(tag, view);
}

std::string EDialog::ItemText(long tag) const {
    return window ? window->ItemText(tag) : std::string();
}

void EDialog::SetText(long tag, const char* text, long len) {
    if (!window) return;
    if (!text) text = "";
    // A length of 0 or less means the whole text. Otherwise len counts bytes and the cut moves
    // back to a whole character: "aé" takes 3 bytes, so len 2 keeps just "a".
    if (len <= 0) {
        window->SetItemText(tag, text);
        return;
    }
    size_t n = std::min(std::strlen(text), static_cast<size_t>(len));
    window->SetItemText(tag, std::string(text, Utf8CompleteLength(text, n)).c_str());
}

void EDialog::GetText(long tag, char* buf, long max, LOGICAL terminate) {
    if (!buf || max < 0) return;
    std::string text = ItemText(tag);
    size_t room = static_cast<size_t>(max);
    size_t n = Utf8CompleteLength(text.data(), std::min(text.size(), room));
    std::memcpy(buf, text.data(), n);
    // A text shorter than max gets a terminator right after it. With terminate, buf[max] is
    // written too, so buf then needs max + 1 bytes. Without it, a text that fills max is left
    // unterminated.
    if (n < room) buf[n] = 0;
    if (terminate) buf[room] = 0;
}

void EDialog::SetTitle(const char* title) {
    if (window) window->SetWindowTitle(title ? title : "");
}

void EDialog::ButtonSet(long tag, LOGICAL on) {
    if (window) window->SetButton(tag, on);
}

long EDialog::ButtonRead(long tag) {
    return window && window->Button(tag) ? 1 : 0;
}

void EDialog::RadioButtonSet(long first, long n, long which) {
    // The others are switched off before the chosen one goes on. A which outside 0 to n - 1 leaves
    // the whole group off.
    for (long i = 0; i < n; ++i)
        if (i != which) ButtonSet(first + i, FALSE);
    if (which >= 0 && which < n) ButtonSet(first + which, TRUE);
}

void EDialog::MakeVisible(long tag, LOGICAL show) {
    // The record changes even without a window, so IsVisible answers from it and does not ask the
    // platform.
    if (DIALOGITEM* record = Record(tag)) record->visible = show;
    if (window) window->ShowItem(tag, show);
}

void EDialog::MakeEnabled(long tag, LOGICAL on) {
    if (DIALOGITEM* record = Record(tag)) record->enabled = on;
    if (window) window->EnableItem(tag, on);
}

LOGICAL EDialog::IsVisible(long tag) const {
    return InRange(tag) ? items[tag].visible : FALSE;
}

LOGICAL EDialog::IsEnabled(long tag) const {
    return InRange(tag) ? items[tag].enabled : FALSE;
}

LOGICAL EDialog::IsEmpty(long tag) {
    char text[FieldValueChars + 1];
    GetText(tag, text, FieldValueChars, TRUE);
    // Blanks count as content: a field holding one space is not empty.
    return text[0] == 0 ? TRUE : FALSE;
}

void EDialog::SetFocus(long tag) {
    focusItem = tag;
    if (window) window->FocusItem(tag);
}

void EDialog::SelectItemText(long tag, long from, long to) {
    if (window) window->SelectItemText(tag, from, to);
}

void EDialog::ResizeDlg(long width, long height) {
    if (window) window->Resize(width, height);
}

void EDialog::GroupBoxRename(long tag, const char* title) {
    if (window) window->SetGroupTitle(tag, title ? title : "");
}

void EDialog::UserItemInstall(long tag, long kind, const UserProcs* procs, void* data) {
    DIALOGITEM* record = Record(tag);
    if (!record) return;
    record->userKind = kind;
    // Only the pointers are kept, so procs and data must live as long as the item may use them.
    record->procs = procs;
    record->userData = data;
}

UserItemProc EDialog::MouseProc(long tag) const {
    return InRange(tag) && items[tag].procs ? items[tag].procs->mouse : nullptr;
}

// Pop-up menus, combo boxes and steppers.

void EDialog::PopupBoxSetup(long tag) {
    PopupBoxClear(tag);
    if (DIALOGITEM* record = Record(tag)) record->controlKind = PopupControlKind;
}

void EDialog::PopupBoxClear(long tag) {
    if (window) window->ClearEntries(tag);
}

void EDialog::PopupBoxFill(long tag, PopupFillProc next, void* context) {
    if (!window || !next) return;
    for (long i = 0;; ++i) {
        // Zeroed for each entry, so nothing of a previous one shows through. Forcing the last byte
        // to 0 below bounds strlen, and the cut after it drops a character left incomplete at the
        // end.
        char buffer[PopupEntrySize] = {};
        if (!next(i, context, buffer)) break;
        buffer[PopupEntrySize - 1] = 0;
        buffer[Utf8CompleteLength(buffer, std::strlen(buffer))] = 0;
        window->AddEntry(tag, buffer);
    }
}

void EDialog::PopupBoxAddStrings(long tag, const char* list) {
    if (!window || !list) return;
    const char* start = list;
    while (*start) {
        const char* end = std::strchr(start, '\n');
        if (!end) {
            window->AddEntry(tag, start);
            return;
        }
        window->AddEntry(tag, std::string(start, end).c_str());
        start = end + 1;
        // A trailing line break adds one empty entry: "A\nB" gives A and B, "A\n" gives A and an
        // empty entry, and an empty list gives none.
        if (!*start) window->AddEntry(tag, "");
    }
}

void EDialog::PopupBoxSet(long tag, long i) {
    if (window) window->SelectEntry(tag, i);
}

long EDialog::PopupBoxRead(long tag) {
    return window ? window->SelectedEntry(tag) : 0;
}

long EDialog::PopupBoxCount(long tag) {
    return window ? window->EntryCount(tag) : 0;
}

void EDialog::PopupBoxReadText(long tag, char* buf, long max) {
    if (buf && max > 0) CopyBounded(buf, static_cast<size_t>(max), ItemText(tag).c_str());
}

void EDialog::ComboBoxSet(long tag, const char* text) {
    if (window) window->SetItemText(tag, text ? text : "");
}

void EDialog::ComboBoxRead(long tag, char* buf, long max) {
    if (buf && max > 0) CopyBounded(buf, static_cast<size_t>(max), ItemText(tag).c_str());
}

void EDialog::ComboBoxClear(long tag) {
    if (window) window->ClearEntries(tag);
}

void EDialog::SpinButtonSetup(long tag) {
    if (window) window->SetupStepper(tag, -1, 1, 2, FALSE);
}

long EDialog::SpinButtonRead(long tag) {
    return window ? window->StepperValue(tag) : 0;
}

void EDialog::SpinButtonSet(long tag, long value) {
    if (window) window->SetStepperValue(tag, value);
}

void EDialog::SpinButtonInit(long, long field, long value) {
    // The number is kept as text in the field, where SpinButtonAdjust reads it back.
    SetTextFormatted(field, "%ld", value);
}

long EDialog::SpinButtonAdjust(long, long field, long delta, long low, long high, long empty) {
    double value = 0;
    // Read without bounds, so a typed number outside the stepper's range brings no message and is
    // clamped below instead.
    int read = FieldValue(field, &value, NoFieldBound, NoFieldBound, FALSE);
    // An ill-formatted field has been pointed out and stays as the user typed it.
    if (read < 0) return 1;
    // An empty field takes the value of empty as it is, without the step or the limits.
    long next = empty;
    if (read == 0) {
        // Fractions are dropped before stepping: 9.7 with delta 1 becomes 10. With high at 10, a
        // typed 12 becomes 13 and is then brought down to 10. The clamp comes before the cast
        // because converting a double beyond the range of long is undefined.
        double stepped =
            std::clamp(std::trunc(value) + static_cast<double>(delta), -LargestStep, LargestStep);
        next = static_cast<long>(stepped);
        if (low != NoStepperBound && next < low) next = low;
        if (high != NoStepperBound && next > high) next = high;
    }
    SetTextFormatted(field, "%ld", next);
    return 1;
}

// Checked reading.

void EDialog::ShowFieldMessage(long tag, const char* message) {
    ShowAlert(message);
    // Selecting and focusing follow the alert, so the user returns to the faulty text and can type
    // over it.
    SelectItemText(tag, 0, AllText);
    SetFocus(tag);
}

int EDialog::FieldValue(long tag, double* value, double low, double high, LOGICAL required) {
    // The extra byte holds the terminator that GetText writes at index max.
    char text[FieldValueChars + 1];
    GetText(tag, text, FieldValueChars, TRUE);
    int read = returnValue(text, value, low, high, required);
    const char* message = nullptr;
    // Every reported problem is reduced to -1, so callers need not tell them apart. An empty
    // optional field gives no message and returns 1 with the value set to 0; a good number returns
    // 0.
    switch (read) {
    case -3:
        message = MsgValueTooLarge;
        break;
    case -2:
        message = MsgValueTooSmall;
        break;
    case -1:
        message = MsgIllFormattedNumber;
        break;
    case 1:
        if (required) message = MsgValueRequired;
        break;
    default:
        break;
    }
    if (!message) return read;
    ShowFieldMessage(tag, message);
    return -1;
}

LOGICAL EDialog::TextFitsField(long tag, const char* label, size_t room) {
    std::string text = ItemText(tag);
    // Leading and trailing blanks do not count: "  abc " has first = 2 and last = 4, hence 3
    // bytes. A blank field becomes empty and fits. room is compared with bytes, not characters.
    size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (text.size() <= room) return TRUE;
    char message[ErrorMessageSize];
    std::snprintf(message, sizeof message, MsgTextTooLong, label, room, text.c_str(), text.size());
    // snprintf may have cut the message inside a multi-byte character, as it quotes the user's
    // text; this trims such a remainder.
    CutAtCharacter(message, sizeof message);
    ShowFieldMessage(tag, message);
    return FALSE;
}

int EDialog::FieldName(long tag, char* name, LOGICAL required) {
    char text[FieldNameChars + 1];
    GetText(tag, text, FieldNameChars, TRUE);
    // name must hold FieldNameChars + 1 bytes, because returnName can store that many characters
    // and a terminator.
    int read = returnName(text, name);
    const char* message = nullptr;
    // As in FieldValue, each message ends in -1, while an empty optional field returns 1 with an
    // empty name.
    switch (read) {
    case -22:
        message = MsgNameStart;
        break;
    case -21:
        message = MsgNameBlank;
        break;
    case -1:
        message = MsgNameCharacter;
        break;
    case 1:
        if (required) message = MsgNameRequired;
        break;
    default:
        break;
    }
    if (!message) return read;
    ShowFieldMessage(tag, message);
    return -1;
}

int EDialog::returnValue(const char* text, double* value, double low, double high, LOGICAL required) {
    if (!text || !*text) {
        // For a required field the caller's value is left untouched, so a failed reading does not
        // overwrite it.
        if (!required) *value = 0;
        return 1;
    }
    // 0 start, 1 after a sign, 2 in digits, 3 after the point, 4 in trailing blanks.
    int state = 0;
    // " -12.5 " passes through the states 0, 1, 2, 3 and 4 and is accepted. Exponents are refused:
    // "1e5" stops at the letter.
    for (const char* c = text; *c; ++c) {
        if (*c == '+' || *c == '-') {
            if (state != 0) return -1;
            state = 1;
        } else if (AsciiDigit(*c)) {
            if (state == 4) return -1;
            // Digits after the point stay in state 3, which is how a second point is noticed:
            // "1.2.3" fails at its second point.
            if (state != 3) state = 2;
        } else if (*c == '.') {
            if (state > 2) return -1;
            state = 3;
        } else if (FieldBlank(*c)) {
            // A blank may not follow a sign, so "- 5" is refused. After a number it leads to state
            // 4, where another digit, as in "1 2", is an error.
            if (state == 1) return -1;
            if (state == 2 || state == 3) state = 4;
        } else {
            return -1;
        }
    }
    *value = std::strtod(text, nullptr);
    // The value is already stored when a bound fails, so with -2 or -3 the caller still receives
    // the number read. The bounds themselves are allowed values.
    if (low != NoFieldBound && *value < low) return -2;
    if (high != NoFieldBound && *value > high) return -3;
    return 0;
}

int EDialog::returnName(const char* text, char* name) {
    name[0] = 0;
    // Each failure clears the name again, so no partly read name is left behind.
    auto fail = [name](int code) {
        name[0] = 0;
        return code;
    };
    const char* c = text ? text : "";
    while (FieldBlank(*c))
        ++c;
    if (!*c) return 1;
    // A name must begin with a letter. A digit, "$" or "_" is allowed later on and gets its own
    // code, -22; anything else gives -1.
    if (!AsciiLetter(*c)) return fail(AsciiDigit(*c) || *c == '$' || *c == '_' ? -22 : -1);
    size_t n = 0;
    bool afterName = false;
    for (; *c; ++c) {
        if (FieldBlank(*c)) {
            // Trailing blanks are accepted; only a further character proves that the blank was
            // inside the name: "ab " gives AB, "ab c" gives -21.
            afterName = true;
            continue;
        }
        if (afterName) return fail(-21);
        if (!NameCharacter(*c)) return fail(-1);
        // Characters beyond FieldNameChars are still checked but not stored, so a bad one there
        // fails the name too.
        if (n < FieldNameChars) name[n++] = AsciiUpper(*c);
        name[n] = 0;
    }
    return 0;
}

int EDialog::returnMissing(const char* text, double* value) {
    bool marked = false;
    for (const char* c = text ? text : ""; *c; ++c) {
        // One digit anywhere makes the text a number, not a missing mark: "." and "N/A" answer 1,
        // "N5" answers 0. When the answer is 0, value is untouched.
        if (AsciiDigit(*c)) return 0;
        if (*c == '.' || *c == 'N' || *c == 'n') marked = true;
    }
    if (!marked) return 0;
    *value = missing;
    return 1;
}

// Tab folders.

void EDialog::FoldersSetup(long tag, EFolders* folders) {
    DIALOGITEM* record = Record(tag);
    if (!window || !record || !folders) return;
    // When the tag has no view of its own, the window's tab view is bound to it. If there is none,
    // the item stays without folders.
    if (!window->ItemView(tag)) {
        void* tabView = window->FindTabView();
        if (!tabView) return;
        window->SetItemView(tag, tabView);
        record->hasView = TRUE;
    }
    // folderHandlers owns the handler and the record holds a plain pointer to it. As each handler
    // is allocated separately, that pointer stays valid when the vector grows.
    folderHandlers.push_back(std::make_unique<EFoldersHandler>(folders, *window, tag));
    record->folders = folderHandlers.back().get();
    record->folders->Refresh();
}

void EDialog::FoldersRefresh(long tag) {
    if (DIALOGITEM* record = Record(tag); record && record->folders) record->folders->Refresh();
}

void EDialog::FolderSwitch(long tag, long page) {
    DIALOGITEM* record = Record(tag);
    if (!record || !record->folders) return;
    EFolders* folders = record->folders->Folders();
    if (page < 0 || page >= folders->Count()) return;
    // page is an index into the folders, while the window is given the page recorded for that
    // folder; the two numbers may differ. The current page is set before FolderActivate, so code
    // called there finds the new one.
    window->ShowPage(tag, folders->Item(page).page);
    folders->SetCurrent(page);
    FolderActivate(page);
}

long EDialog::FolderRead(long tag) {
    // Shifts the control's value from counting at 1 to counting at 0: value 3 is page 2. Without a
    // window the answer is -1.
    return (window ? window->ItemValue(tag) : 0) - 1;
}
