// Building the binary files of the reader and writer tests byte by byte: little-endian
// fields, Lotus and Excel records, and zip archives from named parts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::string Le16(unsigned value);
std::string Le32(uint32_t value);
std::string LeDouble(double value);
// A record of the Lotus and Excel forms: its 16-bit number and length, then the body.
std::string Record(unsigned number, const std::string& body);
// A zip archive holding the parts in order, deflated, or stored as they are (so that a
// test can find and change a part's bytes inside the archive).
std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& parts, bool stored = false);
// A file's bytes, empty when it cannot be read.
std::string FileBytes(const std::string& path);
