// The table-edit document.
#include "documents/ETableEditDocument.h"

#include "shell/CommandCodes.h"

// Joins a window to an editable grid: editing is put in the edit line, the realized window's
// content view becomes the grid's container, and scroller and activation calls are passed on to
// the axes and the edit field.
ETableEditDocument::ETableEditDocument(LOGICAL withDoneButton) {
    inCell = FALSE;
    doneButton = withDoneButton;
}

void ETableEditDocument::WhenRealized() {
    EWindow::WhenRealized();
    // The grid gets its container before CreateContent runs.
    SetContainer(PlatformWindow(), ContentView());
    CreateContent();
    EEventZone::WhenRealized();
}

void ETableEditDocument::DoVScroll(long part, long value) {
    VAxis().HandleControlMouse(part, value);
}

void ETableEditDocument::DoHScroll(long part, long value) {
    HAxis().HandleControlMouse(part, value);
}

LOGICAL ETableEditDocument::DoToolBar(long code) {
    // Nothing of the document may be touched after the Done button: it closes it.
    if (code == ToolbarDone) DoDoneButton();
    return TRUE;
}

EPopupMenu* ETableEditDocument::DoContextualMenu(EPOINT) {
    auto* menu = new EPopupMenu;
    menu->AddItem("Copy", CmdCopy, TRUE);
    menu->AddItem("Copy->TeX", CmdCopySpecial, TRUE);
    menu->AddItem("Select All", CmdSelectAll, TRUE);
    menu->AddItem(nullptr, 0, TRUE);
    menu->AddItem("Export", CmdExport, TRUE);
    return menu;
}

void ETableEditDocument::OnActivation() {
    EditActivate();
}

void ETableEditDocument::OnDeactivation() {
    EditDeactivate();
}

void ETableEditDocument::DoDoneButton() {
    // A save that answers FALSE keeps the document open. Closing comes last, as nothing here may
    // be touched after it.
    if (DoSave()) DoClose();
}
