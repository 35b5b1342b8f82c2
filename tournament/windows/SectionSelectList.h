// The list box of the tournament's sections inside dialogs: the live sections in the
// order of the sections window, by short title.
#pragma once

#include "documents/DialogSelectList.h"

class Tournament;

class SectionSelectList : public DialogSelectList {
  public:
    // multiple: several sections may be chosen (else one); no tournament, no rows.
    SectionSelectList(Tournament* tournament, int multiple);
    ~SectionSelectList() override;

    LOGICAL GetTextLine(long record, char* text) override;
    // The row of the section with this id; 0 when none has it.
    long FindSection(short id);
    // Chooses the row of the section with this id (the first row when none has it) and
    // scrolls it into view.
    void ChooseSection(short id);
    // 0 every listed section is an individual one, 1 every one is a team section, 2
    // mixed or none.
    long ClassifySections();

  private:
    Tournament* tournament;
    EList rows; // section record numbers, as the sections window orders them
};
