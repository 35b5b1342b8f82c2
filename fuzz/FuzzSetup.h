// What every fuzz target needs before its first input: the memory manager with one
// registered arena, and alerts that go nowhere.
#pragma once

#include <cstddef>
#include <string>

void FuzzSetup();
// A folder of the run's own for the files an input is cut into, made at the first call
// ("/tmp/zelvo-fuzz-<name>-...") and removed with its files when the fuzzer ends.
const std::string& FuzzFolder(const char* name);
// Writes size bytes to path as a whole new file.
void WriteFuzzFile(const std::string& path, const void* bytes, size_t size);
