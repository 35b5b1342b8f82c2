// Dialog grids: the grid over its dialog's window, and the dialog's binding of it.
#include "documents/DialogTable.h"

#include "shell/DialogHost.h"
#include "shell/EDialog.h"

#include <memory>
#include <utility>

// Puts a grid in place of a dialog item. TableSetup ties the grid to its tag, has CreateContent
// build the scroll view through the dialog's window, and records the grid only once that worked,
// so TableInit finds nothing to redraw for a tag whose setup stopped early.
DialogTable::~DialogTable() {
    DialogTable::DetachView();
}

SpecificView* DialogTable::CreateContent() {
    DialogWindow* window = dialog ? dialog->Window() : nullptr;
    if (!window) return nullptr;
    std::unique_ptr<SpecificView> view = window->MakeItemZoneView(tag, TRUE);
    if (!view) return nullptr;
    InitializeControls(std::move(view));
    return ScrollView();
}

void DialogTable::OnLayoutChange() {
    ERECT r;
    UsableRect(&r);
    SetTableRect(r);
    InvalidateBox(nullptr);
}

void DialogTable::Redraw() {
    ResetScrollBars();
    InvalidateBox(nullptr);
}

void EDialog::TableSetup(long tag, DialogTable* table) {
    DIALOGITEM* record = Record(tag);
    if (!window || !record || !record->hasView || record->table || !table) return;
    table->SetDialog(this, tag);
    table->SetContainer(window.get(), Reference(tag));
    // SetDialog has to come before this call: CreateContent asks the bound dialog for its window
    // and gives null without one.
    if (!table->CreateContent()) return;
    record->table = table;
    table->FinalPrep();
    table->OnLayoutChange();
    table->SetBuildPhase(ZoneBuilt);
}

void EDialog::TableInit(long tag) {
    if (DIALOGITEM* record = Record(tag); record && record->table) record->table->Redraw();
}
