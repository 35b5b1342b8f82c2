// The choice of the vectorised loops' version (see the header).
#include "pairing/VectorPath.h"

namespace {

bool ProcessorRuns(VectorPath path) {
    // The processor's features may be asked before the runtime's constructors have run.
    __builtin_cpu_init();
    switch (path) {
    case VectorPath::Avx512:
        // The x86-64-v4 level by its features, which every compiler can ask for.
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
               __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
               __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl");
    case VectorPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case VectorPath::Default:
        break;
    }
    return true;
}

VectorPath& Chosen() {
    static VectorPath chosen = ProcessorRuns(VectorPath::Avx512) ? VectorPath::Avx512
                               : ProcessorRuns(VectorPath::Avx2) ? VectorPath::Avx2
                                                                 : VectorPath::Default;
    return chosen;
}

} // namespace

VectorPath ChosenVectorPath() {
    return Chosen();
}

LOGICAL ChooseVectorPath(VectorPath path) {
    if (!ProcessorRuns(path)) return FALSE;
    Chosen() = path;
    return TRUE;
}
