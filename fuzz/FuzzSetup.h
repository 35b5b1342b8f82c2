// What every fuzz target needs before its first input: the memory manager with one
// registered arena, and alerts that go nowhere.
#pragma once

void FuzzSetup();
