/*
 * Tests the functions that turn a long double into text: general form at a given count of
 * significant digits, fixed form with set decimals, the right-aligned financial form, the
 * 23-character memory form, and the display formatter that picks a form from a printf-style spec.
 * Table tests run each row through the function and trace its expected text. A last test repeats
 * some cases under a comma C locale.
 */
#include "platform/numforms.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/textnum.h"
#include "tests/support/commalocale.h"

using namespace tvx;

// One general-form case: value, count of significant digits, and expected text.
struct FormRow {
  long double x;
  int p;
  const char* text;
};

TEST(GeneralForm, Examples) {
  // The switch to exponent form shows in the rows: 0.0001 stays plain but 0.00005 becomes 5E-5,
  // and 999999999999999.6 rounds at 15 digits to 1E15, whose exponent 15 reaches the digit count.
  const FormRow rows[] = {
      {2.5L, 15, "2.5"},
      {1.0L / 3.0L, 15, "0.333333333333333"},
      {0.0001L, 15, "0.0001"},
      {0.00005L, 15, "5E-5"},
      {1e15L, 15, "1E15"},
      {123456789012345.0L, 15, "123456789012345"},
      {123456789012345678.0L, 15, "1.23456789012346E17"},
      {kPi, 15, "3.14159265358979"},
      {0, 15, "0"},
      {-0.0L, 15, "0"},
      {100, 15, "100"},
      {0.00001234L, 15, "1.234E-5"},
      {-2.5L, 15, "-2.5"},
      {1e20L / 3, 15, "3.33333333333333E19"},
      {0.0001L / 2, 15, "5E-5"},
      {1234567890123456.0L, 15, "1.23456789012346E15"},
      {999999999999999.6L, 15, "1E15"},
      {12.6825L, 3, "12.7"},
      {1234, 3, "1.23E3"},
      {0.0001234L, 3, "0.000123"},
      {0.00001234L, 3, "1.23E-5"},
      {1.0L, 3, "1"},
      {3.5714285714L, 10, "3.571428571"},
      {0.564189583547756L, 15, "0.564189583547756"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(general(r.x, r.p, '.'), r.text);
  }
}

TEST(GeneralForm, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(general(2.5L, 15, ','), "2,5");
  EXPECT_EQ(general(1.5e-7L, 15, ','), "1,5E-7");
}

TEST(FixedForm, Examples) {
  struct Row {
    long double x;
    // p is the count of significant digits and d the decimals; 1234567.891 at p=8 rounds to
    // 1234567.9 and is then padded to three decimals.
    int p, d;
    const char* text;
  } rows[] = {
      {1234.5678L, 10, 2, "1234.57"}, {0.5L, 10, 2, "0.50"},
      {-12, 10, 2, "-12.00"},         {0, 10, 2, "0.00"},
      {7.5L, 8, 3, "7.500"},          {1234567.891L, 8, 3, "1234567.900"},
      {1.6L, 10, 5, "1.60000"},       {12345678901.0L, 10, 2, "1.23456789E10"},
      {2.5L, 10, 2, "2.50"},          {1, 8, 4, "1.0000"},
      {-0.001L, 10, 2, "0.00"},       {699.2145L, 10, 2, "699.21"},
      {0.0001234L, 10, 2, "0.00"},    {99.999L, 10, 2, "100.00"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(fixedForm(r.x, r.p, r.d, '.'), r.text);
  }
}

TEST(FinancialForm, RightAlignedTwoDecimals) {
  EXPECT_EQ(finForm(2.5L, '.'), "           2.50");
  EXPECT_EQ(finForm(-1234.567L, '.'), "       -1234.57");
  EXPECT_EQ(finForm(1.0L / 3, '.'), "           0.33");
  EXPECT_EQ(finForm(14, '.'), "          14.00");
  EXPECT_EQ(finForm(123456789012345.0L, '.'), "123456789012345.00");
  EXPECT_EQ(finForm(1e18L, '.'), "           1E18");
  EXPECT_EQ(finForm(2.5L, ','), "           2,50");
  // A value that rounds to zero is written without a sign.
  EXPECT_EQ(finForm(-0.001L, '.'), "           0.00");
  EXPECT_EQ(finForm(-0.0L, ','), "           0,00");
  EXPECT_EQ(finForm(-0.005001L, '.'), "          -0.01");
}

TEST(MemoryForm, TwentyThreeCharacters) {
  // A space or minus, fifteen significant digits, then E with a signed four-digit exponent; 1e-300
  // still yields 23 characters.
  EXPECT_EQ(memoryForm(1.5L), " 1.50000000000000E+0000");
  EXPECT_EQ(memoryForm(-0.25L), "-2.50000000000000E-0001");
  EXPECT_EQ(memoryForm(0), " 0.00000000000000E+0000");
  EXPECT_EQ(memoryForm(12345.678L), " 1.23456780000000E+0004");
  EXPECT_EQ(memoryForm(1e-300L).size(), 23u);
}

TEST(DisplayFormat, ChoosesTheForm) {
  // formatDisplay takes no separator argument, so the shared one is set first.
  setDecimalSeparator('.');
  EXPECT_EQ(formatDisplay(2.5L, "%g"), "2.5");
  EXPECT_EQ(formatDisplay(2.5L, "%15.2f"), "           2.50");
  EXPECT_EQ(formatDisplay(2.5L, ""), "");
}

// Whatever locale the C library has (Qt gives it the user's, under which
// printf writes a comma), the forms put in the separator they are given,
// and the memory form keeps its full stop.
TEST(NumberForms, TheSameUnderACommaLocaleOfTheCLibrary) {
  test::CommaLocale comma;
  // The checks below mean nothing unless the comma locale really took effect, so the test stops
  // here if it did not.
  ASSERT_TRUE(comma.active()) << "the German locale could not be made";
  EXPECT_EQ(memoryForm(1.5L), " 1.50000000000000E+0000");
  EXPECT_EQ(memoryForm(-0.25L), "-2.50000000000000E-0001");
  EXPECT_EQ(finForm(-0.001L, ','), "           0,00");
  EXPECT_EQ(finForm(2.5L, '.'), "           2.50");
  EXPECT_EQ(fixedForm(1.25L, 15, 2, '.'), "1.25");
  EXPECT_EQ(fixedForm(-0.001L, 15, 2, ','), "0,00");
  EXPECT_EQ(general(1.5L, 15, '.'), "1.5");
  // Parsing also follows the separator it is given, not the locale.
  EXPECT_EQ(textToExt("1.5", '.'), 1.5L);
  EXPECT_EQ(textToExt("2,25", ','), 2.25L);
}
