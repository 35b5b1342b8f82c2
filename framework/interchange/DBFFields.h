// The layout dBase files share between the reader and the writers: the 32-byte header,
// one 32-byte descriptor per field, the terminator, then fixed-length records, each a
// deletion flag and the fields at their widths. Numbers are little-endian.
#pragma once

#include <cstddef>

inline constexpr size_t DBFHeaderSize = 32;
inline constexpr size_t DBFDescriptorSize = 32;
inline constexpr size_t DBFNameSize = 16;
inline constexpr size_t DBFNameLength = 10; // what a writer uses of the 11 name bytes
inline constexpr unsigned char DBFTerminator = 0x0D;
inline constexpr unsigned char DBFEndByte = 0x1A;
inline constexpr unsigned char DBFVersion3 = 0x03; // dBase III, no memo
// Header byte 29: the language driver, which names the code page of the texts.
inline constexpr size_t DBFLanguageOffset = 29;
inline constexpr unsigned char DBFLanguageWindowsLatin = 0x03;

// One field of a dBase file being written or read: the name (at most 10 characters
// written, 11 read), the width in bytes, the decimals, and the type letter ('C' text,
// 'N' number, 'D' date) when writing or the item kind when reading.
struct DBFCOLUMNINFO {
    char name[DBFNameSize];
    long width;
    long decimals;
    int type;
};
