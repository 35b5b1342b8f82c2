// The document base: activation, closing with the save question, menus and help.
#include "shell/EDocument.h"

#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/NoticeCodes.h"
#include "shell/EMenu.h"
#include "shell/MenuItems.h"
#include "shell/PropertiesDialog.h"
#include "base/Services.h"

#include <cstdio>
#include <cstring>
#include <string>

// Gives a document window its default behaviour and ties it to the registry behind theAppl, which
// the code does without when that pointer is null. Activation marks menusChanged and
// toolbarChanged; AdjustMenus and the idle notice later do the work and clear the marks. Closing
// runs from DoClose through CloseDescendants, which closes the children and then calls IsCloseOK,
// where the document deletes itself. After a close that returned TRUE, a caller must therefore not
// touch the document unless it is still registered.
EDocument::EDocument() {
    if (theAppl) theAppl->AddDoc(this);
}

EDocument::~EDocument() {
    if (theAppl) theAppl->RemoveDoc(this);
    // The strip is a member and is destroyed after this body, so the shared bar has to let go of
    // it here.
    if (ApplToolBar && ApplToolBar->Current() == toolbar.get()) ApplToolBar->Load(nullptr);
}

void EDocument::DoGoAway() {
    delete this;
}

void EDocument::DoSpecialFunction(long code, void*) {
    if (toolbarChanged && code == NoticeIdle && theAppl && theAppl->GetActiveDoc() == this) ToolbarDisplay();
}

void EDocument::ToolbarSetup() {
    // The strip is made even for a kind without a toolbar, so this test makes later calls return
    // before ToolbarSpecs is asked again.
    if (toolbar) return;
    toolbar = std::make_unique<EToolBarStrip>();
    const TOOLBARITEM* items = nullptr;
    const char* name = nullptr;
    if (!ToolbarSpecs(&items, &name)) return;
    toolbar->TBSetup(items, name, this);
    SetToolbarSwitches();
    toolbarFlag = TRUE;
}

void EDocument::ToolbarDisplay() {
    if (ApplToolBar) ApplToolBar->Draw(toolbarChanged);
    toolbarChanged = FALSE;
}

LOGICAL EDocument::DoClose() {
    return theAppl ? theAppl->CloseDescendants(this, FALSE) : IsCloseOK();
}

void EDocument::AdjustSpecialMenus() {
    if (theAppl) theAppl->AdjustSpecialMenus();
}

void EDocument::SetModifiedFlag(LOGICAL flag) {
    modified = flag;
    ShowModifiedState(flag);
}

LOGICAL EDocument::IsCloseOK() {
    if (ApplToolBar) ApplToolBar->Remove();
    OnClose();
    delete this;
    return TRUE;
}

LOGICAL EDocument::IsCloseOKTest(LOGICAL ask) {
    if (ask) {
        char shown[WindowTitleSize + WindowModifiersSize + 2];
        GetDisplayTitle(shown);
        std::string question = std::string(shown) + "\nSave Changes Before Close?";
        int answer = YesNoCancelBox(question.c_str());
        // Negative keeps the document open, positive saves first and zero closes without saving; a
        // failed save also stops the close.
        if (answer < 0) return FALSE;
        if (answer > 0 && !DoSave()) return FALSE;
    }
    // The qualified call skips virtual dispatch, so an override of IsCloseOK can call this test
    // without re-entering itself.
    return EDocument::IsCloseOK();
}

LOGICAL EDocument::ShowWaiting() {
    return theAppl ? theAppl->ShowWaiting() : FALSE;
}

LOGICAL EDocument::SetCursor() {
    return ShowWaiting() ? SetWaitCursor() : SetStandardCursor();
}

LOGICAL EDocument::SetStandardCursor() {
    if (theAppl) theAppl->SetCursorType(0);
    return TRUE;
}

LOGICAL EDocument::SetWaitCursor() {
    if (theAppl) theAppl->SetCursorType(1);
    return TRUE;
}

void EDocument::Select() {
    if (theAppl) theAppl->SetActiveDoc(this);
    GiveFocus();
}

void EDocument::DoActivate() {
    ToolbarSetup();
    // On the path from SetActiveDoc this document is already active, so the call returns at once
    // and the recursion ends.
    if (theAppl) theAppl->SetActiveDoc(this);
    Activate();
    if (ApplToolBar) ApplToolBar->Load(toolbar.get());
    OnActivation();
    toolbarChanged = TRUE;
    if (PendingResize()) DoResize();
    Show();
    menusChanged = TRUE;
    if (theAppl) theAppl->ApplLoopTask();
}

void EDocument::PlatformActivated() {
    // An already active document is left alone, so a platform event raised by its own activation
    // does not start another.
    if (!theAppl || theAppl->GetActiveDoc() == this) return;
    theAppl->QueueActivate(this);
    theAppl->ApplLoopTask();
}

// The size the user gave this window becomes the size of later new windows.
void EDocument::PlatformResizeEnded() {
    DoResize();
    if (theAppl) theAppl->SetUserSize(this);
}

void EDocument::DoDeactivate() {
    OnDeactivation();
    if (ApplToolBar) ApplToolBar->Remove();
    Deactivate();
}

void EDocument::Retitle(const char* text, LOGICAL abbreviate) {
    SetTitle(text, abbreviate);
    if (theAppl) theAppl->SetDocumentListChanged(TRUE);
}

void EDocument::DoToggleKeepOpen() {
    keepOpen = keepOpen ? FALSE : TRUE;
    menusChanged = TRUE;
}

LOGICAL EDocument::AdjustMenus() {
    if (!menusChanged && !(theAppl && theAppl->NeedsMenuUpdate())) return FALSE;
    AdjustSpecialMenus();
    AdjustStandardMenus();
    // GetUndoCode and GetRedoCode get no length: an override may write at most 128 bytes,
    // terminator included.
    char name[128] = {};
    char shown[sizeof name + 8];
    LOGICAL canUndo = GetUndoCode(name);
    EMenu::MenuUndoString(shown, sizeof shown, name, canUndo);
    const char* cleared = canUndo ? nullptr : ClearedUndoTitle();
    SetMenuItem(CmdUndo, cleared ? cleared : shown, canUndo, -1);
    LOGICAL canRedo = GetRedoCode(name);
    EMenu::MenuRedoString(shown, sizeof shown, name, canRedo);
    SetMenuItem(CmdRedo, shown, canRedo, -1);
    SetMenuItem(CmdKeepOpen, nullptr, TRUE, keepOpen);
    menusChanged = FALSE;
    return TRUE;
}

void EDocument::GetHelp() {
    long id = 0;
    const char* anchor = nullptr;
    if (!theAppl) return;
    if (HelpIDs(id, anchor))
        theAppl->GetContextualHelp(id, anchor);
    else
        theAppl->GetGenericHelp();
}

void EDocument::ShowProperties(const char* name, const char* description, const char* path) {
    PropertiesDialogClass dialog(name, description, path);
    dialog.Process();
}
