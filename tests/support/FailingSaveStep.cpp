// The checked save's seam, set to fail one step of the saves of one file.
#include "support/FailingSaveStep.h"

#include <string>
#include <utility>

namespace {

SaveStep failingStep = SaveStep::Write;
std::string failingNameEnd;
int failingError = 0;
int failures = 0;

int FailTheStep(SaveStep step, const std::string& target, int systemError) {
    // The length is compared first, since a target shorter than the ending would make the unsigned
    // subtraction wrap. An empty ending matches every target.
    bool named =
        target.size() >= failingNameEnd.size() &&
        target.compare(target.size() - failingNameEnd.size(), failingNameEnd.size(), failingNameEnd) == 0;
    if (step != failingStep || !named) return systemError;
    ++failures;
    // This replaces the system's own result: a step that failed with ENOSPC still reports success
    // when the error set is 0, and the count rises all the same.
    return failingError;
}

} // namespace

FailingSaveStep::FailingSaveStep(SaveStep step, std::string nameEnd, int error) {
    failingStep = step;
    failingNameEnd = std::move(nameEnd);
    failingError = error;
    failures = 0;
    CheckedSave::SetFault(FailTheStep);
}

FailingSaveStep::~FailingSaveStep() {
    CheckedSave::SetFault(nullptr);
}

int FailingSaveStep::Failures() const {
    return failures;
}
