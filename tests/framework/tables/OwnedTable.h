// A report table that a test owns: deleted when the test's handle goes.
#pragma once

#include "tables/SpreadReport.h"

#include <memory>

struct TableDeleter {
    void operator()(SPREADREPORT* table) const { delete table; }
};
using Table = std::unique_ptr<SPREADREPORT, TableDeleter>;

inline Table NewTable() {
    return Table(SPREADREPORT::Create(MEMPERMANENT));
}
