// The dialog that asks for the number to look for in a table of numbers; "NA" stands
// for the missing value.
#pragma once

#include "shell/EDialog.h"

// The dialog over the caller's value, which it sets only on OK.
class ValueFindDialogClass : public EDialog {
  public:
    explicit ValueFindDialogClass(double& value);

    void Initialize() override;
    LOGICAL Verify() override;

  private:
    double& target;
};

// 1 when accepted (value holds the number or the missing value), 0 when cancelled
// (value unchanged).
long GetFindValue(double& value);
