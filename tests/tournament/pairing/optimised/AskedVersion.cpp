// The optimised pairing tests run the version of the engine's vectorised loops that their
// test entry names in ZELVO_PAIRING_PATH ("default", "avx2" or "avx512"): chosen before any
// test runs, and every test skipped, with the reason shown, on a processor that cannot run
// it.
#include "pairing/VectorPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class AskedVersion : public testing::Environment {
  public:
    void SetUp() override {
        const char* asked = std::getenv("ZELVO_PAIRING_PATH");
        ASSERT_NE(asked, nullptr) << "ZELVO_PAIRING_PATH names the version to run";
        const std::string name = asked;
        ASSERT_TRUE(name == "default" || name == "avx2" || name == "avx512") << name;
        const VectorPath path = name == "avx512" ? VectorPath::Avx512
                                : name == "avx2" ? VectorPath::Avx2
                                                 : VectorPath::Default;
        if (!ChooseVectorPath(path))
            GTEST_SKIP() << "This processor has no " << (name == "avx2" ? "AVX2" : "AVX-512")
                         << ": its version is not run.";
        ASSERT_EQ(ChosenVectorPath(), path);
    }
};

testing::Environment* const askedVersion = testing::AddGlobalTestEnvironment(new AskedVersion);

} // namespace
