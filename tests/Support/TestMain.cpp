#include <gtest/gtest.h>

#include "Engine/Log/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; the console stays quiet unless asked for.
    if (!std::getenv("TARN_TEST_LOG")) Engine::Log::SetConsoleOutput(false);
    return RUN_ALL_TESTS();
}
