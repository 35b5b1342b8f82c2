// Test entry for tests that need widgets: the tests build their own application
// object, so this only sets up GoogleTest and the resource folder.
#include "Resources.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetResourceFolder(ZELVO_TEST_RESOURCES);
    return RUN_ALL_TESTS();
}
