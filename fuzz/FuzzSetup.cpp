// The fuzz targets' set-up.
#include "FuzzSetup.h"

#include "base/EThread.h"
#include "base/Memory.h"
#include "base/Services.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
EThread* arena = nullptr;
ETempManager* Arena() {
    return &arena->Arena();
}
void Quiet(const char*) {}

struct RunFolder {
    std::string path;
    explicit RunFolder(const char* name) {
        std::string pattern = std::string("/tmp/zelvo-fuzz-") + name + "-XXXXXX";
        // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
        // buffer.
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~RunFolder() { std::filesystem::remove_all(path); }
};
} // namespace

void FuzzSetup() {
    // The arena pointer doubles as the done mark: later inputs reuse the first set-up.
    if (arena) return;
    MemInitialize(32768);
    arena = new EThread(nullptr);
    SetTempMemProvider(Arena);
    Services().alert = Quiet;
}

const std::string& FuzzFolder(const char* name) {
    // Static, so the first call's name fixes the folder; a later call with another name still gets
    // that one.
    static RunFolder folder(name);
    return folder.path;
}

void WriteFuzzFile(const std::string& path, const void* bytes, size_t size) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, file);
        std::fclose(file);
    }
}
