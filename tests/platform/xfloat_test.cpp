/*
 * Checks the checked floating type Ext and its x-functions. Overflow, division by zero and invalid
 * operations raise FloatError with a fixed message, while underflow and inexact results pass
 * without error. withFullStop appends a full stop only when one is missing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/xfloat.h"

using namespace tvx;

// Returns the FloatError message, or an empty string when fn returns normally, so a row that
// raises nothing fails its comparison and shows an empty message.
static std::string failure(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const FloatError& e) {
    return e.what();
  }
  return "";
}

TEST(CheckedArithmetic, RaisesTheThreeFaults) {
  const Ext big = std::numeric_limits<long double>::max();
  struct Row {
    const char* what;
    std::function<void()> fn;
    const char* message;
  } rows[] = {
      {"5/0", [] { (void)(Ext(5) / Ext(0)); }, "Floating point division by zero"},
      {"0/0", [] { (void)(Ext(0) / Ext(0)); }, "Invalid floating point operation"},
      {"max*2", [&] { (void)(big * Ext(2)); }, "Floating point overflow"},
      {"max+max", [&] { (void)(big + big); }, "Floating point overflow"},
      {"sqrt(-1)", [] { (void)xsqrt(Ext(-1)); }, "Invalid floating point operation"},
      {"ln(0)", [] { (void)xln(Ext(0)); }, "Floating point division by zero"},
      {"ln(-1)", [] { (void)xln(Ext(-1)); }, "Invalid floating point operation"},
      {"exp(100000)", [] { (void)xexp(Ext(100000)); }, "Floating point overflow"},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(failure(r.fn), r.message);
  }
}

TEST(CheckedArithmetic, UnderflowAndInexactPassSilently) {
  const Ext tiny = std::numeric_limits<long double>::denorm_min();
  // Dividing denorm_min by 4 underflows to zero without raising.
  EXPECT_EQ((tiny / Ext(4)).v(), 0.0L);
  EXPECT_EQ((Ext(1) / Ext(3)).v(), 1.0L / 3.0L);
  EXPECT_EQ(xexp(Ext(-100000)).v(), 0.0L);
}

TEST(CheckedArithmetic, FullStopIsAddedOnce) {
  EXPECT_EQ(withFullStop("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(withFullStop("Done."), "Done.");
  EXPECT_EQ(withFullStop(""), ".");
}
