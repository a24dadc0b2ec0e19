// The drawn art agrees with the game's die values: a face for every value.
#include <gtest/gtest.h>

#include "Render/Art.h"
#include "Vocabulary/DieValues.h"

namespace {

TEST(Art, EveryDieValueHasAFaceOfItsOwn) {
    // Faces run from value 1 up; a new highest value needs its face in Art.cpp as well.
    static_assert(Dice::LowestValue == 1);
    EXPECT_EQ(Render::dieFaceCount(), Dice::HighestValue);
}

}  // namespace
