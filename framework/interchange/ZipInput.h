// Zip archives read from bytes in memory through minizip, so that a workbook is read the
// same from a file, the clipboard or a test's bytes.
#pragma once

#include <unzip.h>

#include <string>

// The bytes minizip reads through its file functions; must outlive the archive.
struct ZIPMEMORY {
    const std::string* bytes = nullptr;
    unsigned long long position = 0;
};

// Opens the archive held in bytes; null when it is none. Close it with unzClose.
unzFile OpenZipInMemory(const std::string& bytes, ZIPMEMORY& memory);
