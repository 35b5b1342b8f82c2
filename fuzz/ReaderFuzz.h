// The harness of the table readers' fuzz targets: the bytes become an input unit (in
// memory or as a file), the reader of a kind reads them whole, and every cell read
// back; a fault must end in a numbered error, never outside what was allocated.
#pragma once

#include <cstddef>
#include <cstdint>

// extraSpecs, when given, is handed to the reader before it reads (the FORTRAN reader's
// FORMAT text).
void FuzzTableReader(long kind, const uint8_t* data, size_t size, bool asFile, void* extraSpecs = nullptr);
