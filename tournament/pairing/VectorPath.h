// The engine's vectorised loops come in two versions: one for every x86-64 processor and
// one for processors with AVX2, which take several players at a time. Every loop runs the
// version chosen for the run, AVX2 wherever the processor has it; both must compute
// alike, to the last bit, so that every processor pairs alike. Tests choose each version
// in turn to check that they do.
#pragma once

#include "base/BaseTypes.h"

#include <utility>

enum class VectorPath { Default, Avx2 };

// The version the loops take.
VectorPath ChosenVectorPath();
// Makes the loops take the version from now on; FALSE, and nothing changed, when this
// processor cannot run it.
LOGICAL ChooseVectorPath(VectorPath path);

// The two versions of a loop Body, an always-inline function, each compiled whole with
// the loop inside. Both are opaque to the optimiser, as a version chosen when the program
// loads always was: no constant a caller passes (a bound, a factor) is worked into a loop.
template <auto Body, class... Args> [[gnu::noipa]] auto RunDefaultVersion(Args&&... args) {
    return Body(std::forward<Args>(args)...);
}
template <auto Body, class... Args> [[gnu::noipa, gnu::target("avx2")]] auto RunAvx2Version(Args&&... args) {
    return Body(std::forward<Args>(args)...);
}

// Body(args...) in the chosen version.
template <auto Body, class... Args> auto RunVectorised(Args&&... args) {
    if (ChosenVectorPath() == VectorPath::Avx2) return RunAvx2Version<Body>(std::forward<Args>(args)...);
    return RunDefaultVersion<Body>(std::forward<Args>(args)...);
}
