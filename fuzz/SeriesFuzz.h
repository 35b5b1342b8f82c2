// The harness of the series readers' fuzz targets: the bytes become an input unit in
// memory, the reader of a kind reads them into a data target that takes every series
// (a table reader as series by columns, shaped as the free-format and binary readers
// need), and then, for the readers that have them, the direct reads run to the end. A
// fault must end in a numbered error, never outside what was allocated.
#pragma once

#include <cstddef>
#include <cstdint>

// extraSpecs, when given, is handed to each reader before it reads (the FORTRAN reader's
// FORMAT text).
void FuzzSeriesReader(long kind, const uint8_t* data, size_t size, void* extraSpecs = nullptr);
