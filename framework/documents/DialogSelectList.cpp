// Dialog list boxes: the list over its dialog's window, the document view that tells the
// dialog, and the dialog's binding and reading of its list boxes.
#include "documents/DialogSelectList.h"

#include "shell/CommandScope.h"
#include "shell/DialogHost.h"
#include "shell/EDialog.h"

#include <memory>
#include <utility>

// Escape belongs to the dialog, whose Cancel it is, also in a list of several choices.
DialogSelectList::DialogSelectList(unsigned short flags, EList* items)
    : ESelectList(flags | DragEscapeToOwner, items) {}

DialogSelectList::~DialogSelectList() {
    DialogSelectList::DetachView();
}

SpecificView* DialogSelectList::CreateContent() {
    DialogWindow* window = dialog ? dialog->Window() : nullptr;
    if (!window) return nullptr;
    std::unique_ptr<SpecificView> view = window->MakeItemZoneView(tag, FALSE);
    if (!view) return nullptr;
    InitializeControls(std::move(view));
    return ScrollView();
}

StdDocZone* DialogSelectList::CreateWorkZone() {
    documentView = std::make_unique<StdScrollZone>(this);
    documentView->SetHandler(this);
    return documentView.get();
}

void DialogSelectList::OnLayoutChange() {
    ERECT r;
    UsableRect(&r);
    SetListRect(r);
    SetDrawBox(viewRect);
    InvalidateAll(TRUE);
}

void DialogSelectList::DoVScroll(long part, long value) {
    HandleControlMouse(part, value);
    SetUpdate(UpdateRect(), 0);
}

LOGICAL DialogSelectList::DoMouseActivity(long kind, unsigned long modifiers, EPOINT p) {
    LOGICAL handled = ESelectList::DoMouseActivity(kind, modifiers, p);
    return handled && (kind == MouseDoubleClickKind || kind == MouseUpKind) ? TRUE : FALSE;
}

void DialogSelectList::DoFocusActivity(LOGICAL gained) {
    keyboard = gained;
    ShowFocusWithKeyboard();
}

void DialogSelectList::Initialize() {
    ESelectList::Initialize();
    ShowFocusWithKeyboard();
}

void DialogSelectList::Reinitialize() {
    ESelectList::Reinitialize();
    ShowFocusWithKeyboard();
}

void DialogSelectList::ShowFocusWithKeyboard() {
    SetFocusEnabled(keyboard && Rows() > 0 ? 1 : 0);
    CheckFocusSituation(FALSE);
}

void DialogSelectList::Draw() {
    UpdateControl();
    InvalidateAll(TRUE);
    SetUpdate(UpdateRect(), 1);
}

StdScrollZone::StdScrollZone(DialogSelectList* owner) : StdDocZone(owner), list(owner) {}

namespace {

// The dialog's part of an input event, run where an error raised on the way ends the
// dialog's run, to be raised again when its Process returns. Commands reach the
// dialog only while it runs, as its controls' actions do.
template <class Action> void TellDialog(EDialog* dialog, Action&& action) {
    CommandScope scope(EntryKind::Callback);
    int code = scope.Run(std::forward<Action>(action));
    if (code > 0 && dialog) dialog->AbandonRun(code);
}

bool Listening(EDialog* dialog) {
    return dialog && dialog->Initialized() && dialog->Running();
}

} // namespace

void StdScrollZone::MouseDown(CGPoint p, long clickCount, unsigned long modifiers) {
    // The command may rebuild the list, and this view with it: nothing of either is
    // used after it.
    EDialog* dialog = list->Dialog();
    long tag = list->Tag();
    EEventZone* owner = Zone();
    TellDialog(dialog, [&] {
        StdDocZone::MouseDown(p, clickCount, modifiers);
        // A click that only moved the focus redraws the focus box too.
        owner->CheckFocusSituation(FALSE);
        if (!Listening(dialog)) return;
        dialog->Command(tag, 0, 0);
        if (Listening(dialog)) dialog->SetFocus(tag);
    });
}

LOGICAL StdScrollZone::KeyDown(long key, unsigned long modifiers) {
    EDialog* dialog = list->Dialog();
    long tag = list->Tag();
    LOGICAL used = FALSE;
    TellDialog(dialog, [&] {
        used = StdDocZone::KeyDown(key, modifiers);
        if (used && Listening(dialog)) dialog->Command(tag, 0, 0);
    });
    return used;
}

// The dialog's side.

namespace {

EList* ListItems(const EDialog& dialog, long tag) {
    const DIALOGITEM* record = dialog.Item(tag);
    return record && record->list ? record->list->List() : nullptr;
}

} // namespace

void EDialog::ListBoxSetup(long tag, DialogSelectList* list) {
    DIALOGITEM* record = Record(tag);
    if (!window || !record || !record->hasView || record->list || !list) return;
    list->SetDialog(this, tag);
    list->SetContainer(window.get(), Reference(tag));
    if (!list->CreateContent()) return;
    record->list = list;
    ERECT usable;
    list->UsableRect(&usable);
    list->SetListRect(usable);
    list->SetDrawBox(list->ViewRect());
    list->FinalPrep();
    list->SetBuildPhase(ZoneBuilt);
}

void EDialog::ListBoxInit(long tag) {
    if (DIALOGITEM* record = Record(tag); record && record->list) record->list->Initialize();
}

long EDialog::ListBoxRead(long tag) {
    EList* rows = ListItems(*this, tag);
    return rows && rows->Selected() > 0 ? rows->ReadChoiceInfo() : 0;
}

long EDialog::ListBoxReadInit(long tag) {
    EList* rows = ListItems(*this, tag);
    return rows ? rows->FindChoiceInitialize() : 0;
}

long EDialog::ListBoxReadNext(long tag) {
    EList* rows = ListItems(*this, tag);
    return rows ? rows->FindNextInfo() : 0;
}

long EDialog::ListBoxReadIndex(long tag) {
    EList* rows = ListItems(*this, tag);
    return rows ? rows->ReadChoiceIndex() : -1;
}
