// The XLSX reader on arbitrary bytes. An input whose first byte is even is an archive
// as it stands (the zip layer: sizes, entries, checksums); one whose first byte is odd
// holds the parts of a workbook separated by NUL bytes (worksheet, shared strings,
// styles, workbook, relationships), zipped here, so that the XML parsing and the cells
// are reached past the archive's checksums.
#include "ReaderFuzz.h"

#include <zlib.h>

#include <string>
#include <vector>

namespace {

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An archive of stored (uncompressed) entries.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string archive, directory;
    for (const auto& [name, data] : entries) {
        auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
        auto offset = static_cast<uint32_t>(archive.size());
        std::string common;
        Put16(common, 20);
        Put16(common, 0);
        Put16(common, 0); // stored
        Put32(common, 0); // time and date
        Put32(common, crc);
        Put32(common, static_cast<uint32_t>(data.size()));
        Put32(common, static_cast<uint32_t>(data.size()));
        Put16(common, static_cast<unsigned>(name.size()));
        Put16(common, 0);
        Put32(archive, 0x04034B50);
        archive += common + name + data;
        Put32(directory, 0x02014B50);
        Put16(directory, 20);
        directory += common;
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, offset);
        directory += name;
    }
    auto at = static_cast<uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054B50);
    Put32(archive, 0);
    Put16(archive, static_cast<unsigned>(entries.size()));
    Put16(archive, static_cast<unsigned>(entries.size()));
    Put32(archive, static_cast<uint32_t>(directory.size()));
    Put32(archive, at);
    Put16(archive, 0);
    return archive;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (!(data[0] & 1)) {
        FuzzTableReader(126, data + 1, size - 1, (data[0] & 2) != 0);
        return 0;
    }
    static const char* const names[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                                        "xl/workbook.xml", "xl/_rels/workbook.xml.rels"};
    std::vector<std::pair<std::string, std::string>> parts;
    std::string part;
    for (size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (parts.size() < 5) parts.emplace_back(names[parts.size()], part);
            part.clear();
            continue;
        }
        part += static_cast<char>(data[i]);
    }
    // A workbook whose one sheet is the first part, unless the input gives its own.
    if (parts.size() < 4)
        parts.emplace_back("xl/workbook.xml",
                           "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>");
    std::string archive = StoredZip(parts);
    FuzzTableReader(126, reinterpret_cast<const uint8_t*>(archive.data()), archive.size(),
                    (data[0] & 2) != 0);
    return 0;
}
