// Each test starts with empty settings kept in memory and no credential store, whatever
// an earlier test of the same process stored or installed: a binary run whole, in any
// order, behaves as one test per process does.
#pragma once

// Registers the reset with GoogleTest; called once by each test binary's main.
void StartEachTestWithFreshPreferences();
