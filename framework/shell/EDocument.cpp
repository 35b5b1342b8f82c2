// The document base: activation, closing with the save question, menus and help.
#include "EDocument.h"

#include "EApplication.h"
#include "MenuItems.h"
#include "PropertiesDialog.h"
#include "Services.h"

#include <cstdio>
#include <cstring>
#include <string>

EDocument::EDocument() {
    if (theAppl) theAppl->AddDoc(this);
}

EDocument::~EDocument() {
    if (theAppl) theAppl->RemoveDoc(this);
}

void EDocument::DoGoAway() {
    delete this;
}

void EDocument::DoSpecialFunction(long code, void*) {
    if (toolbarChanged && code == 1027 && theAppl && theAppl->GetActiveDoc() == this) toolbarChanged = FALSE;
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
        if (answer < 0) return FALSE;
        if (answer > 0 && !DoSave()) return FALSE;
    }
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
    if (theAppl) theAppl->SetActiveDoc(this);
    Activate();
    OnActivation();
    toolbarChanged = TRUE;
    if (PendingResize()) DoResize();
    Show();
    menusChanged = TRUE;
    if (theAppl) theAppl->ApplLoopTask();
}

void EDocument::PlatformActivated() {
    if (!theAppl || theAppl->GetActiveDoc() == this) return;
    theAppl->QueueActivate(this);
    theAppl->ApplLoopTask();
}

void EDocument::DoDeactivate() {
    OnDeactivation();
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
    char name[128];
    LOGICAL canUndo = GetUndoCode(name);
    SetMenuItem(10021, (std::string("Undo ") + (canUndo ? name : "")).c_str(), canUndo, -1);
    LOGICAL canRedo = GetRedoCode(name);
    SetMenuItem(10022, (std::string("Redo ") + (canRedo ? name : "")).c_str(), canRedo, -1);
    SetMenuItem(10068, nullptr, TRUE, keepOpen);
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
