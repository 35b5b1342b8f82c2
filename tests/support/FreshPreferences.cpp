// The per-test reset of the preference and credential stores.
#include "support/FreshPreferences.h"

#include "shell/EPrefers.h"

#include <gtest/gtest.h>

namespace {

class FreshPreferences : public testing::EmptyTestEventListener {
  public:
    FreshPreferences() { Reset(); }

  private:
    void Reset() {
        settings.values.clear();
        SetPreferenceStore(&settings);
        SetCredentialStore(nullptr);
    }
    // Before the fixture is made, so that a fixture that swaps stores puts back this one.
    void OnTestStart(const testing::TestInfo&) override { Reset(); }
    void OnTestProgramEnd(const testing::UnitTest&) override { SetPreferenceStore(nullptr); }

    MemoryPreferenceStore settings;
};

} // namespace

void StartEachTestWithFreshPreferences() {
    // GoogleTest owns and deletes the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshPreferences);
}
