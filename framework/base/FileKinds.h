// File kinds: every kind of file the program reads or writes has a number, and the
// tables here give its description, type code and extension, the format keywords of
// the data readers and the properties of each data format.
#pragma once

#include "base/BaseTypes.h"

#include <cstdint>

// One row of the file-kind table. The extension "*" means any; "w??" is the one
// entered for Lotus files and matches only literally.
struct FILETYPEINFO {
    long kind;
    const char* description;
    const char* typeCode; // four characters, empty for none
    const char* extension;
};

inline constexpr int FileLookupRows = 32;
extern const FILETYPEINFO FileLookup[FileLookupRows];

// Format kinds that show another kind in a panel's type pop-up.
struct FILETYPEGROUP {
    long kind;
    long shownAs;
};
inline constexpr int FileTypeLookupRows = 17;
extern const FILETYPEGROUP FileTypeLookup[FileTypeLookupRows];

inline constexpr int FDTTextTypeCount = 15;
extern const long FDTTextTypes[FDTTextTypeCount];

// A format keyword of the data readers and its kind.
struct FORMATKEYWORD {
    const char* keyword;
    long kind;
};
inline constexpr int FormatLookupRows = 31;
extern const FORMATKEYWORD FormatLookup[FormatLookupRows];

// Properties of a data format: two flag words and a third word.
struct FORMATSPECROW {
    long kind;
    uint16_t first;
    uint16_t second;
    uint16_t third;
};
inline constexpr int FormatSpecRows = 25;
extern const FORMATSPECROW FormatSpecs[FormatSpecRows];

// The two flag words as one value (first in the low half) and the third word.
struct FORMATSPECS {
    uint32_t flags;
    uint16_t third;
};

// Bits of the first flag word and of the second (shifted into the high half).
inline constexpr uint32_t FormatCanBeWritten = 2;
inline constexpr uint32_t FormatThroughUnit = 4;
inline constexpr uint32_t FormatNotInput = 0x20;
inline constexpr uint32_t FormatNonStandardOpen = 0x40;
inline constexpr uint32_t FormatBinaryFile = 4u << 16;

inline constexpr long FileKindAny = 1;
inline constexpr long FileKindText = 2;
inline constexpr long FileKindFortran = 143;

long FileQueryType(const char* name);
struct FSSpec;
long FileQueryType(char* name, FSSpec* spec);
// The kind list of a panel: the dialog group of kind, 1 and -1. One static array,
// reused by every call.
long* FileTypes(long kind);
LOGICAL FDTypeIsBinary(long kind);
// The row of the file-kind table for kind, or -1.
int FileLookupRow(long kind);

long FormatClassify(const char* keyword, long defaultKind);
[[noreturn]] void FormatClassifyError(const char* keyword);
LOGICAL FormatGetSpecs(long kind, FORMATSPECS& specs);
LOGICAL FormatIsBinary(long kind);
LOGICAL FormatHasNoUnit(long kind);
LOGICAL FormatCanWrite(long kind);
LOGICAL FormatOpenIsNonStandard(long kind);
LOGICAL FormatCantUseInput(long kind);

// Type registration of created files: nothing to record on this platform.
void FileRegisterType(char* path, long kind);
void FileChangeInfo(char* path, long kind);
