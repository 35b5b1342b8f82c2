// A table file read for an import: the reader of the file's kind over a "Data Import"
// channel, and its cells as the imports take them.
#pragma once

#include "base/DataTokens.h"
#include "interchange/ETableRead.h"
#include "base/Units.h"

#include <cstddef>
#include <memory>

// Whole numbers beyond this are not shown as whole numbers.
inline constexpr double LargestWhole = 1e15;

struct TABLEFILE {
    std::unique_ptr<ETableRead> reader;
    std::unique_ptr<UNIT> unit; // the channel lives as long as the reader reads it
    long rows = 0;
    long columns = 0;

    // Reads the whole file of the kind; FALSE (the file error shown when it does not
    // open) when there is no table.
    LOGICAL Open(const char* path, long kind);
    // The cell's kind, with its text (size bytes) and value as the import takes them.
    TOKENTYPES Cell(long row, long column, char* text, size_t size, double& value);
};
