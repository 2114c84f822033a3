#include <gtest/gtest.h>

#include "utils/GameSettings.h"

// The game's tests start as the game does: the platform reads its settings under
// the game's names.
int main(int argc, char** argv) {
    velmar::GameSettings::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
