// Builds rating supplement files byte by byte in the dBase III layout.
#include "tournament/reports/SupplementFiles.h"

#include <cstring>

namespace {

// Turns member rows into a complete dBase III table held in a string. Each row becomes a
// fixed-width record, and the records are then appended raw behind a header built from the field
// table. The header's counts and lengths go through the same patching function that callers can
// use afterwards to alter them. A separate helper supplies a fixed time.
struct FIELD {
    const char* name;
    char type;
    int width;
};

// Order and widths must match the byte layout of RATESUPPSTRUCT, because records are copied whole
// and a reader finds each field by adding up the widths before it.
constexpr FIELD Fields[] = {{"MEM_ID", 'C', 8},    {"MEM_NAME", 'C', 17}, {"EXPIRED", 'D', 8},
                            {"STATE", 'C', 2},     {"RSUPP_YR", 'C', 4},  {"RSUPP_NUM", 'C', 2},
                            {"R_PLR_TYP", 'C', 1}, {"R_LPB_RAT", 'C', 4}, {"R_NRM_DAT", 'C', 2},
                            {"Q_PLR_TYP", 'C', 1}, {"Q_LPB_RAT", 'C', 4}, {"Q_NRM_DAT", 'C', 2}};
constexpr long FieldCount = sizeof Fields / sizeof Fields[0];

void Put(char* field, size_t width, const std::string& text) {
    // Blanks go in first, so "NY" in four bytes becomes "NY" and two spaces; longer text is cut,
    // and no terminating zero is written.
    std::memset(field, ' ', width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

} // namespace

void PatchHeader(std::string& bytes, long offset, unsigned long value, int width) {
    // Low byte first: 417 in two bytes is stored as 0xA1, 0x01. The caller keeps offset + width
    // within bytes.
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

RATESUPPSTRUCT MemberRecord(const MEMBERROW& row) {
    RATESUPPSTRUCT r;
    // Any byte not set below stays a blank.
    std::memset(&r, ' ', sizeof r);
    Put(r.memberId, sizeof r.memberId, row.id);
    Put(r.memberName, sizeof r.memberName, row.name);
    Put(r.expired, sizeof r.expired, row.expired);
    Put(r.state, sizeof r.state, row.state);
    r.regularType = row.regularType;
    Put(r.regularRating, sizeof r.regularRating, row.regular);
    Put(r.regularCount, sizeof r.regularCount, row.regularCount);
    r.quickType = row.quickType;
    Put(r.quickRating, sizeof r.quickRating, row.quick);
    Put(r.quickCount, sizeof r.quickCount, row.quickCount);
    return r;
}

std::string SupplementBytes(const std::vector<RATESUPPSTRUCT>& records) {
    // With twelve fields this is 32 + 384 + 1 = 417, the last byte being the 0x0D terminator.
    const long headerLength = 32 + 32 * FieldCount + 1;
    std::string bytes(headerLength, '\0');
    bytes[0] = 0x03;
    bytes[1] = 126; // 2026-12-17
    bytes[2] = 12;
    bytes[3] = 17;
    PatchHeader(bytes, 4, records.size(), 4);
    PatchHeader(bytes, 8, headerLength, 2);
    PatchHeader(bytes, 10, sizeof(RATESUPPSTRUCT), 2);
    for (long f = 0; f < FieldCount; ++f) {
        char* d = &bytes[32 + 32 * f];
        // strncpy fills the rest of the 11-byte name with zeros.
        std::strncpy(d, Fields[f].name, 11);
        d[11] = Fields[f].type;
        d[16] = static_cast<char>(Fields[f].width);
    }
    bytes[headerLength - 1] = 0x0D;
    bytes.reserve(bytes.size() + records.size() * sizeof(RATESUPPSTRUCT) + 1);
    for (const RATESUPPSTRUCT& r : records)
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    bytes.push_back(0x1A);
    return bytes;
}

std::string SupplementBytes(const std::vector<MEMBERROW>& rows) {
    std::vector<RATESUPPSTRUCT> records;
    for (const MEMBERROW& row : rows)
        records.push_back(MemberRecord(row));
    return SupplementBytes(records);
}

std::time_t June2026() {
    std::tm t{};
    t.tm_year = 126;
    // Months count from 0, so 5 is June.
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = 12;
    return std::mktime(&t);
}
