// The engine's vectorised loops come in three versions: one for every x86-64 processor,
// one for processors with AVX2, which take several players at a time, and one for
// processors with AVX-512 (the x86-64-v4 level), which take more at a time and have more
// registers to keep them in. Every loop runs the version chosen for the run, the widest
// the processor has; all must compute alike, to the last bit, so that every processor
// pairs alike. Tests choose each version in turn to check that they do.
#pragma once

#include "base/BaseTypes.h"

#include <utility>

enum class VectorPath { Default, Avx2, Avx512 };

// What a processor has of the features the versions are compiled for.
struct PROCESSORFEATURES {
    bool avx2 = false, fma = false, bmi = false, bmi2 = false;
    bool avx512f = false, avx512bw = false, avx512cd = false, avx512dq = false, avx512vl = false;
};

// This processor's features.
PROCESSORFEATURES ThisProcessorsFeatures();
// Whether a processor with these features runs the version: the AVX-512 one needs every
// feature of the x86-64-v4 level, since it is compiled for all of them.
LOGICAL RunsVectorPath(const PROCESSORFEATURES& features, VectorPath path);
// The widest version a processor with these features runs.
VectorPath WidestVectorPath(const PROCESSORFEATURES& features);

// The version the loops take.
VectorPath ChosenVectorPath();
// Makes the loops take the version from now on; FALSE, and nothing changed, when this
// processor cannot run it.
LOGICAL ChooseVectorPath(VectorPath path);

// The versions of a loop Body, an always-inline function, each compiled whole with the
// loop inside. All are opaque to the optimiser, as a version chosen when the program loads
// always was: no constant a caller passes (a bound, a factor) is worked into a loop. The
// processors with AVX-512 have fused multiply-adds, which the build never lets the
// compiler put in place of a product and a sum.
template <auto Body, class... Args> [[gnu::noipa]] auto RunDefaultVersion(Args&&... args) {
    return Body(std::forward<Args>(args)...);
}
template <auto Body, class... Args> [[gnu::noipa, gnu::target("avx2")]] auto RunAvx2Version(Args&&... args) {
    return Body(std::forward<Args>(args)...);
}
template <auto Body, class... Args>
[[gnu::noipa, gnu::target("arch=x86-64-v4")]] auto RunAvx512Version(Args&&... args) {
    return Body(std::forward<Args>(args)...);
}

// Body(args...) in the chosen version.
template <auto Body, class... Args> auto RunVectorised(Args&&... args) {
    switch (ChosenVectorPath()) {
    case VectorPath::Avx512:
        return RunAvx512Version<Body>(std::forward<Args>(args)...);
    case VectorPath::Avx2:
        return RunAvx2Version<Body>(std::forward<Args>(args)...);
    case VectorPath::Default:
        break;
    }
    return RunDefaultVersion<Body>(std::forward<Args>(args)...);
}
