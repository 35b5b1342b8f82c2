// The About box: the program's name, version and copyright notice.
#pragma once

#include "shell/EDialog.h"

// "ZelvoAbout": 1 closes; 3 the name, 4 the version, 5 what the program is for, 6 the
// copyright notice. Only the version is filled in: the one that printouts and report
// files carry.
class AboutDialogClass : public EDialog {
  public:
    AboutDialogClass() : EDialog("ZelvoAbout", 6) {}

    void Initialize() override;
};
