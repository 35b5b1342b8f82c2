// The base of every document window. The command layer reaches a document only through
// these virtual operations, the document master through the registry links. A document
// registers itself when built and removes itself when destroyed.
#pragma once

#include "shell/EPopupMenu.h"
#include "shell/EToolBar.h"
#include "shell/EWindow.h"
#include "shell/Geometry.h"

#include <memory>

class EDocument : public virtual EWindow {
  public:
    EDocument();
    ~EDocument() override;

    virtual LOGICAL DoToolBar(long) { return FALSE; }
    virtual void DoGoAway();
    virtual void DoFocus(LOGICAL) {}
    virtual void DoSpecialFunction(long code, void* data);
    // A new context menu for a click at the point, which the caller then owns.
    virtual EPopupMenu* DoContextualMenu(EPOINT) { return nullptr; }
    virtual LOGICAL DoMenuCommand(long) { return FALSE; }
    virtual LOGICAL DoNew() { return FALSE; }
    virtual LOGICAL DoOpen() { return FALSE; }
    virtual LOGICAL DoDirectOpen(const char*) { return FALSE; }
    virtual LOGICAL DoClose();
    virtual LOGICAL DoSave() { return TRUE; }
    virtual LOGICAL DoSaveAs() { return TRUE; }
    virtual void DoPrint() {}
    virtual LOGICAL DoImport() { return FALSE; }
    virtual LOGICAL DoExport() { return FALSE; }
    virtual void DoProperties() {}
    virtual void DoUndo() {}
    virtual void DoRedo() {}
    virtual void DoCut() {}
    virtual void DoCopy() {}
    virtual void DoCopySpecial() {}
    virtual void DoClear() {}
    virtual void DoPaste() {}
    virtual void DoSelectAll() {}
    virtual void DoFind() {}
    virtual void DoFindNext() {}
    virtual void DoReplace() {}
    virtual void DoEdit() {}
    virtual void DoCommonEdit() {}
    virtual void DoChangeCase() {}
    virtual LOGICAL CanPaste() { return FALSE; }
    virtual LOGICAL CanCut() { return FALSE; }
    virtual LOGICAL CanCopy() { return FALSE; }
    virtual LOGICAL CanSelectAll() { return FALSE; }
    virtual LOGICAL CanClear() { return FALSE; }
    virtual LOGICAL CanUndo() { return FALSE; }
    virtual LOGICAL CanRedo() { return FALSE; }
    virtual LOGICAL GetUndoCode(char*) { return FALSE; }
    virtual LOGICAL GetRedoCode(char*) { return FALSE; }
    // The Undo item's title while nothing can be undone because the history was cleared
    // on purpose; none for the plain "Undo ".
    virtual const char* ClearedUndoTitle() { return nullptr; }
    virtual LOGICAL DoChangeLayout() { return FALSE; }
    virtual LOGICAL HelpIDs(long&, const char*&) { return FALSE; }
    virtual void DoMiscellaneous(long) {}
    virtual void OnNotify(long, void*) {}
    virtual void OnActivation() {}
    virtual void OnDeactivation() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnViewChange() { viewChanged = TRUE; }
    virtual LOGICAL CanAcceptDropFrom(long, void*) { return FALSE; }
    virtual LOGICAL IsValidDrop(long, void*, EPOINT) { return TRUE; }
    virtual LOGICAL TakeDropMessageInit(long) { return TRUE; }
    virtual LOGICAL TakeDropMessage(long, EPOINT, void*) { return TRUE; }
    virtual LOGICAL TakeDropMessageDone(long, void*) { return TRUE; }
    virtual void ShowDragTarget(EPOINT*, EPOINT*) {}
    virtual LOGICAL DragDropHandshake(long, void*) { return TRUE; }
    virtual void CheckMouseScroll(EPOINT) {}
    virtual void AdjustStandardMenus() {}
    virtual void AdjustSpecialMenus();
    virtual void DoSpecialMenus(long) {}
    virtual LOGICAL HaveScrap() { return FALSE; }
    virtual LOGICAL HasBeenModified() { return modified; }
    virtual void SetModifiedFlag(LOGICAL flag);
    virtual LOGICAL IsReadOnly() { return readOnly; }
    virtual void SetReadOnlyFlag(LOGICAL flag) { readOnly = flag; }
    // The name pattern of an untitled document; none: the document has a file name.
    virtual const char* AnonymousForm() { return nullptr; }
    virtual LOGICAL RenameOnSaveAs() { return TRUE; }
    virtual LOGICAL IsCloseOK();
    virtual LOGICAL IsCloseOKTest(LOGICAL ask);
    // The document kind's toolbar table and name; FALSE: no toolbar.
    virtual LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) {
        (void)items;
        (void)name;
        return FALSE;
    }
    virtual void SetToolbarSwitches() {}
    virtual LOGICAL ShowWaiting();
    virtual LOGICAL SetCursor();
    virtual LOGICAL SetStandardCursor();
    virtual LOGICAL SetWaitCursor();
    virtual void CustomMessage(int, long, long) {}
    // The cursor shown over the document's view (drag feedback); stored only for now.
    virtual void SetViewCursor(int type) { viewCursor = type; }

    // The close box asks the document; the user's activation of its window activates it.
    void PlatformCloseRequested() override { DoClose(); }
    void PlatformActivated() override;
    void PlatformResizeEnded() override;
    EPopupMenu* PlatformContextMenu(EPOINT point) override { return DoContextualMenu(point); }

    void Select();
    void DoActivate();
    void DoDeactivate();
    void ToolbarSetup();
    void ToolbarDisplay();
    void DoResize() { SetPendingResize(FALSE); }
    void DoGrow() {}
    void DoZoom(LOGICAL zoom) { Zoom(zoom); }
    void DoMinimize() { Minimize(); }
    void Retitle(const char* text, LOGICAL abbreviate);
    void DoToggleKeepOpen();
    void SetStatus(const char* text) { status = text; }
    // Brings the Undo, Redo and keep-open items up to date; FALSE when nothing was due.
    LOGICAL AdjustMenus();
    void GetHelp();
    // Shows the Properties dialog with the three texts; a path of "" is none.
    void ShowProperties(const char* name, const char* description, const char* path);

    EDocument* Parent() const { return parent; }
    // The document made after this one; none for the last (walks start at FirstDoc).
    EDocument* NextCreated() const { return nextCreated; }
    void SetParent(EDocument* document) { parent = document; }
    LOGICAL KeepOpen() const { return keepOpen; }
    LOGICAL MenusChanged() const { return menusChanged; }
    void SetMenusChanged(LOGICAL flag) { menusChanged = flag; }
    LOGICAL IsUntitled() const { return untitled; }
    void SetUntitled(LOGICAL flag) { untitled = flag; }
    int ViewCursor() const { return viewCursor; }
    EToolBarStrip* ToolbarStrip() const { return toolbar.get(); }
    LOGICAL ToolbarChanged() const { return toolbarChanged; }
    void SetToolbarChanged(LOGICAL flag) { toolbarChanged = flag; }

  private:
    friend class EDocumentMaster;
    EDocument* parent = nullptr;
    EDocument* nextCreated = nullptr;
    EDocument* nextActive = nullptr;
    LOGICAL viewChanged = FALSE;
    LOGICAL readOnly = FALSE;
    const char* status = nullptr;
    std::unique_ptr<EToolBarStrip> toolbar;
    LOGICAL menusChanged = TRUE;
    LOGICAL toolbarChanged = TRUE;
    LOGICAL modified = FALSE;
    LOGICAL untitled = FALSE;
    LOGICAL keepOpen = FALSE;
    int viewCursor = 0;
};
