// The SwisSys tournament file writer of the tests.
#include "support/SwisSysFiles.h"

#include <algorithm>
#include <cstring>

namespace {

void Put16(std::string& bytes, size_t at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put64(std::string& bytes, size_t at, int64_t value) {
    for (int k = 0; k < 8; ++k)
        bytes[at + static_cast<size_t>(k)] =
            static_cast<char>((static_cast<uint64_t>(value) >> (8 * k)) & 0xFF);
}

// A length byte and the characters, at most as many as the field has room for after it.
void PutText(std::string& bytes, size_t at, size_t field, const std::string& text, int length = -1) {
    bytes[at] = static_cast<char>(length >= 0 ? length : static_cast<int>(text.size()));
    std::memcpy(&bytes[at + 1], text.data(), std::min(text.size(), field - 1));
}

std::string Entry(const SwisSysPlayer& p, size_t rounds) {
    std::string bytes(328 + 14 * rounds, '\0');
    PutText(bytes, 0, 40, p.name, p.nameLength);
    Put64(bytes, 40, p.rating);
    PutText(bytes, 48, 9, p.id);
    bytes[57] = static_cast<char>(p.points);
    PutText(bytes, 76, 7, p.club);
    PutText(bytes, 83, 6, p.team);
    PutText(bytes, 89, 23, "unused");
    bytes[112] = p.withdrawn;
    bytes[116] = p.flag;
    PutText(bytes, 169, 5, p.state);
    PutText(bytes, 174, 7, "unused");
    PutText(bytes, 181, 7, p.group);
    PutText(bytes, 188, 11, p.expiry);
    PutText(bytes, 199, 13, "unused");
    for (size_t r = 0; r < rounds; ++r) {
        SwisSysRound round = r < p.rounds.size() ? p.rounds[r] : SwisSysRound{};
        size_t at = 328 + 14 * r;
        Put16(bytes, at, round.opponent);
        bytes[at + 6] = static_cast<char>(round.color);
        bytes[at + 8] = round.letter;
    }
    return bytes;
}

} // namespace

std::string SwisSysTournament::Bytes() const {
    size_t roundCount = rounds >= 0       ? static_cast<size_t>(rounds)
                        : entries.empty() ? 0
                                          : entries[0].rounds.size();
    // The header bytes and the stretch up to the skipped records that are not read are
    // filled with a pattern, so that reading them by mistake shows.
    std::string header(46, '\x5A');
    Put16(header, 6, players >= 0 ? players : static_cast<int>(entries.size()));
    Put16(header, 8, skipped);
    Put16(header, 12, static_cast<int>(roundCount));
    Put16(header, 16, shift);
    Put16(header, 32, flag);
    Put16(header, 44, firstBoard);
    std::string bytes =
        header + std::string(614 - 46 + 2 * static_cast<size_t>(std::max<int>(shift, 0)), '\x5A');
    bytes += std::string(6 * static_cast<size_t>(std::max<int>(skipped, 0)) + (flag == 1 ? 8 : 0), '\x7E');
    for (const SwisSysPlayer& p : entries)
        bytes += Entry(p, std::min<size_t>(roundCount, 64));
    std::string last(41, '\0');
    PutText(last, 0, 41, title);
    return bytes + last;
}
