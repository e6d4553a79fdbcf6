/*
 * Checks power against a table of bases and exponents, including zero and negative bases. It then
 * checks that odd whole exponents give an exactly negated result, and that results too large to
 * hold throw FloatError.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/power.h"

using namespace tvx;

TEST(Power, Rules) {
  struct Row {
    long double b, e, expected;
  } rows[] = {
      {2, 10, 1024},     {9, 0.5L, 3},        {0, 5, 0},       {0, 0, 0},     {0, -3, 0},
      {-8, 0, 1},        {-2, 2, 4},          {-2, 3, -8},     {-2, -1, -0.5L},
      {-8, 1.0L / 3, 1}, {-4, 0.5L, 0},       {10, -2, 0.01L},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.b << "^" << r.e);
    // Both sides are cast to double and compared within 1e-15, so tiny long double differences
    // pass.
    EXPECT_NEAR(static_cast<double>(power(r.b, r.e).v()), static_cast<double>(r.expected), 1e-15);
  }
}

TEST(Power, OddWholeExponentIsExactlyNegative) {
  // The sign comes from a cosine of exactly -1 or 1.
  EXPECT_EQ(power(-3, 3).v(), -power(3, 3).v());
  EXPECT_EQ(power(-3, 2).v(), power(3, 2).v());
  EXPECT_EQ(power(-2.5L, -5).v(), -power(2.5L, -5).v());
}

TEST(Power, OverflowFails) {
  EXPECT_THROW(power(10, 100000), FloatError);
  EXPECT_THROW(power(-10, 100001), FloatError);
}
