// Byte order of 16-, 32- and 64-bit fields in files. The code names the order
// explicitly, never the host's: the system's own files are written with code 0 and
// read with code 1 (both little-endian); big-endian files are read with code 3.
#pragma once

#include <cstdint>

using CONVERTCODE = int;

inline constexpr CONVERTCODE PackLittle = 0;   // pack little-endian (unpack big-endian)
inline constexpr CONVERTCODE UnpackLittle = 1; // unpack little-endian (pack big-endian)
inline constexpr CONVERTCODE BothLittle = 4;
inline constexpr CONVERTCODE BothBig = 3;

void PackStruct2(void* to, CONVERTCODE code, short value);
void PackStruct4(void* to, CONVERTCODE code, int value);
void PackStruct8(void* to, CONVERTCODE code, double value);
short UnpackStruct2(const void* from, CONVERTCODE code);
int UnpackStruct4(const void* from, CONVERTCODE code);
double UnpackStruct8(const void* from, CONVERTCODE code);
float UnpackStruct4F(const void* from, CONVERTCODE code);
void CopyStructChars(void* to, CONVERTCODE code, const void* from, long n);

uint16_t EndianReverse2Byte(uint16_t value);
uint32_t EndianReverse4Byte(uint32_t value);
uint64_t EndianReverse8Byte(uint64_t value);
