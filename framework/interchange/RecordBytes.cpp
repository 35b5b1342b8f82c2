// Handing a binary writer's bytes to its unit.
#include "interchange/RecordBytes.h"

#include "base/Errors.h"

namespace {
constexpr long ErrorWriteFailed = 1808;
} // namespace

void WriteRecordBytes(UNIT* unit, const RecordBytes& bytes) {
    if (!unit) return;
    const std::string& data = bytes.Bytes();
    if (!unit->OutputBinary(data.data(), static_cast<unsigned long>(data.size()))) error(ErrorWriteFailed);
}
