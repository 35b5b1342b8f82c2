// The choice of the vectorised loops' version (see the header).
#include "pairing/VectorPath.h"

namespace {

VectorPath& Chosen() {
    static VectorPath chosen = WidestVectorPath(ThisProcessorsFeatures());
    return chosen;
}

} // namespace

PROCESSORFEATURES ThisProcessorsFeatures() {
    // The processor's features may be asked before the runtime's constructors have run.
    __builtin_cpu_init();
    PROCESSORFEATURES f;
    f.avx2 = __builtin_cpu_supports("avx2");
    f.fma = __builtin_cpu_supports("fma");
    f.bmi = __builtin_cpu_supports("bmi");
    f.bmi2 = __builtin_cpu_supports("bmi2");
    f.avx512f = __builtin_cpu_supports("avx512f");
    f.avx512bw = __builtin_cpu_supports("avx512bw");
    f.avx512cd = __builtin_cpu_supports("avx512cd");
    f.avx512dq = __builtin_cpu_supports("avx512dq");
    f.avx512vl = __builtin_cpu_supports("avx512vl");
    return f;
}

LOGICAL RunsVectorPath(const PROCESSORFEATURES& f, VectorPath path) {
    switch (path) {
    case VectorPath::Avx512:
        // The x86-64-v4 level by its features, which every compiler can ask for.
        return f.avx2 && f.fma && f.bmi && f.bmi2 && f.avx512f && f.avx512bw && f.avx512cd && f.avx512dq &&
                       f.avx512vl
                   ? TRUE
                   : FALSE;
    case VectorPath::Avx2:
        return f.avx2 ? TRUE : FALSE;
    case VectorPath::Default:
        break;
    }
    return TRUE;
}

VectorPath WidestVectorPath(const PROCESSORFEATURES& features) {
    if (RunsVectorPath(features, VectorPath::Avx512)) return VectorPath::Avx512;
    if (RunsVectorPath(features, VectorPath::Avx2)) return VectorPath::Avx2;
    return VectorPath::Default;
}

VectorPath ChosenVectorPath() {
    return Chosen();
}

LOGICAL ChooseVectorPath(VectorPath path) {
    if (!RunsVectorPath(ThisProcessorsFeatures(), path)) return FALSE;
    Chosen() = path;
    return TRUE;
}
