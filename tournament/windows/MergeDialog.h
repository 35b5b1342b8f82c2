// The merge dialog and command: the players of the chosen sections moved into one.
#pragma once

#include "shell/EDialog.h"
#include "windows/SectionSelectList.h"

class Tournament;

// "MergeDialog": 4 the sections to merge, 6 the section they go into.
class MergeDialogClass : public EDialog {
  public:
    explicit MergeDialogClass(Tournament* tournament);

    void Initialize() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    Tournament* tournament;
    SectionSelectList sources;
    SectionSelectList target;
};

// The merge command: one "Merge Sections" when accepted.
void MergeSections(Tournament& t);
