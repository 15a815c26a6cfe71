#include <gtest/gtest.h>

#include <string>

#include "frontend/SavedKeys.h"

namespace {
TEST(SavedKeysTest, NumberedKeysAreDecimalWithoutLeadingZerosAndMadeOncePerIndex) {
  EXPECT_EQ(SavedKeys::Level(0), "Level0");
  EXPECT_EQ(SavedKeys::Level(3), "Level3");
  EXPECT_EQ(SavedKeys::Vehicle(12), "Vehicle12");
  EXPECT_EQ(SavedKeys::Level(63), "Level63");
  EXPECT_EQ(SavedKeys::Level(64), "Level64");
  EXPECT_EQ(SavedKeys::Vehicle(100000), "Vehicle100000");
  EXPECT_EQ(SavedKeys::Level(-1), "Level-1");
  // Same text every call (no new string per frame), and still valid after other indices.
  const std::string_view big = SavedKeys::Level(1000);
  for (int k = 65; k < 2000; ++k) SavedKeys::Level(k);
  EXPECT_EQ(SavedKeys::Level(1000).data(), big.data());
  EXPECT_EQ(big, "Level1000");
  EXPECT_EQ(SavedKeys::Vehicle(5).data(), SavedKeys::Vehicle(5).data());
}
}  // namespace
