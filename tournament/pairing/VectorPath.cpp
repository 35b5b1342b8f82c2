// The choice of the vectorised loops' version (see the header).
#include "pairing/VectorPath.h"

namespace {

bool ProcessorHasAvx2() {
    // The processor's features may be asked before the runtime's constructors have run.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

VectorPath& Chosen() {
    static VectorPath chosen = ProcessorHasAvx2() ? VectorPath::Avx2 : VectorPath::Default;
    return chosen;
}

} // namespace

VectorPath ChosenVectorPath() {
    return Chosen();
}

LOGICAL ChooseVectorPath(VectorPath path) {
    if (path == VectorPath::Avx2 && !ProcessorHasAvx2()) return FALSE;
    Chosen() = path;
    return TRUE;
}
