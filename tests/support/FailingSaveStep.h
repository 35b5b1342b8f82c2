// A step of the checked save failing on purpose: while a FailingSaveStep lives, that step
// of every save whose target's name ends with the given text fails with the given error,
// as a full disk, a failed flush or a folder that refuses the rename would fail it. With
// error 0 the step succeeds whatever the system answered, so that a test can show that
// another step's real result decides.
#pragma once

#include "base/CheckedSave.h"

#include <cerrno>
#include <string>

class FailingSaveStep {
  public:
    FailingSaveStep(SaveStep step, std::string nameEnd, int error = EIO);
    ~FailingSaveStep();
    FailingSaveStep(const FailingSaveStep&) = delete;
    FailingSaveStep& operator=(const FailingSaveStep&) = delete;

    // How many times the step failed, so that a test knows its save came that far.
    int Failures() const;
};
