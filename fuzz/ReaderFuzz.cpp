// The table readers' fuzz harness.
#include "ReaderFuzz.h"

#include "interchange/ETableRead.h"
#include "interchange/FormatKinds.h"
#include "FuzzSetup.h"
#include "tables/SpreadReport.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
// Cells read back from each corner of the table: enough to reach every cell kind
// without making a large table slow to check.
constexpr long ReloadRows = 200;
constexpr long ReloadColumns = 64;
} // namespace

void FuzzTableReader(long kind, const uint8_t* data, size_t size, bool asFile, void* extraSpecs) {
    FuzzSetup();
    std::unique_ptr<ETableRead> reader(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(kind))));
    if (!reader) return;
    ELockedHandle bytes(1);
    MEMORYUNIT memory;
    UNIT file("Data Import");
    UNIT* input = &memory;
    if (asFile) {
        file.file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
        if (!file.file) return;
        file.info = file.file;
        input = &file;
    } else {
        bytes.AddData(data, static_cast<long>(size));
        memory.SetData(&bytes);
    }
    reader->SetUnit(input);
    reader->SetKeepIntegers(size % 2 ? TRUE : FALSE);
    try {
        // A FORMAT that does not parse is refused with its message, as the import refuses it.
        if (extraSpecs) reader->ExtraSpecs(extraSpecs);
        if (reader->InputInit()) {
            long rows = 0, columns = 0;
            reader->GetContentBounds(rows, columns);
            for (long r = 0; r < std::min(rows, ReloadRows); ++r)
                for (long c = 0; c < std::min(columns, ReloadColumns); ++c) {
                    reader->ReloadCell(r, c);
                    reader->ReloadCell(rows - 1 - r, columns - 1 - c);
                }
        }
    } catch (int) {
        // A numbered error: the file was refused with its message.
    }
    if (file.file) {
        std::fclose(file.file);
        file.file = nullptr;
        file.info = nullptr;
    }
}
