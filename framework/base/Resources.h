// The application's resources (interface files, messages, help) are installed in a
// folder "resources" beside the executable; nothing is read from the source tree.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>

inline constexpr size_t ResourcePathSize = 4096;

// The full path of the resource with name's base name and extension (any folder in
// name is ignored), looked up in the resource folder and its subfolders; FALSE when
// there is no such resource.
LOGICAL GetDOSResource(const char* name, char* path, size_t size);
// The same into a buffer of ResourcePathSize bytes.
LOGICAL GetDOSResource(const char* name, char* path);
// The resource folder; by default the folder "resources" beside the executable.
const char* ResourceFolder();
void SetResourceFolder(const char* folder);
