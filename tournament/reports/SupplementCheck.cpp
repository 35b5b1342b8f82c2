// The member file checked from its header to its first record, all read from the file
// itself, before anything of it is trusted.
#include "reports/SupplementCheck.h"

#include "base/ByteOrder.h"
#include "base/Files.h"
#include "interchange/DBFFields.h"
#include "reports/DBFSupplement.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct MEMBERFIELD {
    const char* name;
    char type;
    unsigned char width;
};

// The fields of a member record in file order, after the deletion flag.
constexpr MEMBERFIELD MemberFields[] = {{"MEM_ID", 'C', 8},    {"MEM_NAME", 'C', 17}, {"EXPIRED", 'D', 8},
                                        {"STATE", 'C', 2},     {"RSUPP_YR", 'C', 4},  {"RSUPP_NUM", 'C', 2},
                                        {"R_PLR_TYP", 'C', 1}, {"R_LPB_RAT", 'C', 4}, {"R_NRM_DAT", 'C', 2},
                                        {"Q_PLR_TYP", 'C', 1}, {"Q_LPB_RAT", 'C', 4}, {"Q_NRM_DAT", 'C', 2}};
constexpr long FieldCount = static_cast<long>(std::size(MemberFields));
constexpr long DescriptorsEnd = DBFHeaderSize + FieldCount * DBFDescriptorSize;
// Byte 11 of a descriptor is its type letter, byte 16 its width.
constexpr size_t TypeOffset = 11;
constexpr size_t WidthOffset = 16;

// A dBase III table or a later one of the same family (the low bits of the version byte).
bool DBaseVersion(unsigned char version) {
    return (version & 0x07) == (DBFVersion3 & 0x07);
}

std::string FieldsFault(const unsigned char* header) {
    for (long f = 0; f < FieldCount; ++f) {
        const unsigned char* d = header + DBFHeaderSize + f * DBFDescriptorSize;
        const MEMBERFIELD& field = MemberFields[f];
        char name[DBFNameLength + 2] = {};
        std::memcpy(name, d, DBFNameLength + 1);
        if (std::strcmp(name, field.name) != 0 || d[TypeOffset] != field.type ||
            d[WidthOffset] != field.width)
            return "Its field " + std::to_string(f + 1) + " is not " + field.name + " (" + field.type + ", " +
                   std::to_string(field.width) + ").";
    }
    if (header[DescriptorsEnd] != DBFTerminator) return "It has more fields than the member file's twelve.";
    return {};
}

} // namespace

std::string SupplementFileFault(const char* path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(FileOpen(path, FileModeBinary), std::fclose);
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0) return "It cannot be read.";
    const long size = static_cast<long>(info.st_size);
    unsigned char header[DescriptorsEnd + 1];
    if (size < static_cast<long>(sizeof header) ||
        pread(fileno(file.get()), header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        !DBaseVersion(header[0]))
        return "It is not a dBase table.";
    const unsigned long count = static_cast<uint32_t>(UnpackStruct4(header + 4, UnpackLittle));
    const long headerLength = static_cast<uint16_t>(UnpackStruct2(header + 8, UnpackLittle));
    const long recordLength = static_cast<uint16_t>(UnpackStruct2(header + 10, UnpackLittle));
    if (recordLength != SupplementRecordLength)
        return "Its records are " + std::to_string(recordLength) + " bytes long, not " +
               std::to_string(SupplementRecordLength) + ".";
    std::string fault = FieldsFault(header);
    if (!fault.empty()) return fault;
    if (headerLength <= DescriptorsEnd || headerLength > size)
        return "Its header length does not fit the file.";
    // The records fill the file, but for an end byte.
    const long records = (size - headerLength) / SupplementRecordLength;
    const long rest = (size - headerLength) % SupplementRecordLength;
    if (count != static_cast<unsigned long>(records) || rest > 1)
        return "It claims " + std::to_string(count) + " members, but its size holds " +
               std::to_string(records) + ".";
    if (count == 0) return "It holds no members.";
    RATESUPPSTRUCT first;
    if (pread(fileno(file.get()), &first, sizeof first, headerLength) != static_cast<ssize_t>(sizeof first) ||
        !DBFSupplement::CheckID(&first))
        return "Its first member does not read as a member.";
    return {};
}
