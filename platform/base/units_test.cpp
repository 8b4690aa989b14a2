/*
 * Checks the rounding of mulDiv and the conversions between twips and pixels.
 */
#include "platform/base/units.h"

#include <gtest/gtest.h>

namespace velmora::base {
namespace {

TEST(Units, MulDivRoundsHalvesAwayFromZero) {
  // Here 1 × 1 / 2 is computed as (1 + 1) / 2 = 1.
  EXPECT_EQ(mulDiv(1, 1, 2), 1);
  EXPECT_EQ(mulDiv(-1, 1, 2), -1);
  EXPECT_EQ(mulDiv(720, 96, 1440), 48);
  EXPECT_EQ(mulDiv(5, 5, 0), -1);
}

TEST(Units, TwipsAndPixelsConvertAtAResolution) {
  EXPECT_EQ(toPixels(Twips{1440}, 96), Pixels{96});
  EXPECT_EQ(toTwips(Pixels{48}, 96), Twips{720});
  // 1880 × 120 = 225600, and adding 720 before dividing by 1440 gives 157.
  EXPECT_EQ(toPixels(Twips{1880}, 120), Pixels{157});  // 156.67 rounds up
}

}  // namespace
}  // namespace velmora::base
