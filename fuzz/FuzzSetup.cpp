// The fuzz targets' set-up.
#include "FuzzSetup.h"

#include "base/EThread.h"
#include "base/Memory.h"
#include "base/Services.h"

namespace {
EThread* arena = nullptr;
ETempManager* Arena() {
    return &arena->Arena();
}
void Quiet(const char*) {}
} // namespace

void FuzzSetup() {
    if (arena) return;
    MemInitialize(32768);
    arena = new EThread(nullptr);
    SetTempMemProvider(Arena);
    Services().alert = Quiet;
}
