// Binary test files, built with the project's byte-order codec and minizip's writer.
#include "framework/interchange/BinaryBytes.h"

#include "base/ByteOrder.h"
#include "support/TempFolder.h"

#include <zip.h>

// Turns plain values into the exact bytes a binary format holds. The number helpers pack
// little-endian whatever the host's own order, Record puts two of them in front of a body, and
// ZipBytes lets minizip write a real archive in a temporary folder, then returns its bytes.
std::string Le16(unsigned value) {
    char bytes[2];
    PackStruct2(bytes, PackLittle, static_cast<short>(value & 0xFFFF));
    return std::string(bytes, 2);
}

std::string Le32(uint32_t value) {
    char bytes[4];
    PackStruct4(bytes, PackLittle, static_cast<int>(value));
    return std::string(bytes, 4);
}

std::string LeDouble(double value) {
    char bytes[8];
    PackStruct8(bytes, PackLittle, value);
    return std::string(bytes, 8);
}

std::string Record(unsigned number, const std::string& body) {
    // The length counts the body alone, without these four bytes; Le16 keeps 16 bits, so a body
    // must stay below 65536 bytes.
    return Le16(number) + Le16(static_cast<unsigned>(body.size())) + body;
}

std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& parts, bool stored) {
    TempFolder folder;
    std::string path = folder.File("archive.zip");
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, contents] : parts) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(archive, contents.data(), static_cast<unsigned>(contents.size()));
        zipCloseFileInZip(archive);
    }
    zipClose(archive, nullptr);
    // The archive is read after zipClose, which writes the central directory, and before the
    // folder goes out of scope.
    return TempFolder::Read(path);
}

std::string FileBytes(const std::string& path) {
    return TempFolder::Read(path);
}
