// The merge dialog and command.
#include "windows/MergeDialog.h"

#include "model/SectionOperations.h"
#include "model/Tournament.h"

namespace {
// Shows two section lists, one to merge from and one to merge into, and carries out the merge on
// acceptance. These numbers tie the dialog's items to the two lists, which Initialize attaches and
// fills before the dialog is used.
enum : long { SourcesList = 4, TargetList = 6 };
} // namespace

MergeDialogClass::MergeDialogClass(Tournament* t)
    : EDialog("MergeDialog", 6), tournament(t), sources(t, TRUE), target(t, FALSE) {}

void MergeDialogClass::Initialize() {
    ListBoxSetup(SourcesList, &sources);
    ListBoxInit(SourcesList);
    ListBoxSetup(TargetList, &target);
    ListBoxInit(TargetList);
    SetFocus(SourcesList);
}

void MergeDialogClass::OnAcceptance() {
    EList* into = target.List();
    EList* from = sources.List();
    // With no target chosen nothing is merged, and no undo operation is opened.
    if (into->Selected() == 0) return;
    long record = into->ReadChoiceInfo();
    // One operation spans the loop, so several merged sections are undone together.
    UndoOperation operation(*tournament, "Merge Sections");
    for (long row = 0; row < from->Count(); ++row)
        if (from->IsSelected(row)) MergeSectionInto(*tournament, record, from->GetItemInfo(row));
}

long MergeDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2360;
    anchor = "dialogboxmergesections";
    return 1;
}

void MergeSections(Tournament& t) {
    MergeDialogClass dialog(&t);
    dialog.Process();
}
