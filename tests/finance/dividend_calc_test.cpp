// Dividend, price and yield against values worked out by hand.
#include <gtest/gtest.h>

#include "finance/dividendcalc.h"
#include "platform/errors.h"

using namespace tvx;

// Each row solves a copy of its input and then checks all three fields, so a row also shows that
// the two given fields come back exactly as typed. Worked: 1 / 28 × 100 = 3.5714285714…, shown as
// 3.571428571; 5 × 40 / 100 = 2.00; 0.75 / 4 × 100 = 18.75.
TEST(DividendCalc, ComputesEachItem) {
  struct Row {
    DividendChoice choice;
    DividendFields in;
    DividendFields out;
  };
  // Solved dividends and prices carry two decimals. Yields show ten significant digits with
  // trailing zeros dropped, so 2.5 / 50 gives 5 and 3 / 7 gives 42.85714286. A yield already in
  // the field, like the 1 in the fifth row, is overwritten.
  const Row rows[] = {
      {DividendChoice::Yield, {"1", "28", ""}, {"1", "28", "3.571428571"}},
      {DividendChoice::Yield, {"2.5", "50", ""}, {"2.5", "50", "5"}},
      {DividendChoice::Dividend, {"2.5", "40", "5"}, {"2.00", "40", "5"}},
      {DividendChoice::Price, {"0.75", "", "4"}, {"0.75", "18.75", "4"}},
      {DividendChoice::Yield, {"3", "7", "1"}, {"3", "7", "42.85714286"}},
      {DividendChoice::Yield, {"1", "3000000", ""}, {"1", "3000000", "3.333333333E-5"}},
      {DividendChoice::Price, {"0.00", "", "3"}, {"0.00", "0.00", "3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.out.dividend + "/" + row.out.price + "/" + row.out.yield);
    DividendFields f = row.in;
    SolveResult r = solveDividend(f, row.choice);
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(f.dividend, row.out.dividend);
    EXPECT_EQ(f.price, row.out.price);
    EXPECT_EQ(f.yield, row.out.yield);
  }
}

// A successful solve writes one block in a single tape call: a header, then dividend, price and
// yield in that order, each as the field reads after the solve.
TEST(DividendCalc, TapeBlock) {
  DividendFields f{"1", "28", ""};
  SolveResult r = solveDividend(f, DividendChoice::Yield);
  const std::vector<std::string> lines = {"------ Dividend ------", "Dividend ($): 1",
                                          "Price per Share ($): 28", "Yield (%): 3.571428571"};
  EXPECT_EQ(r.tape.calls().size(), 1u);
  EXPECT_EQ(r.tape.lines(), lines);
}

// A refused solve reports through moduleError instead of throwing, leaves the tape empty and
// changes no field. An empty field and a literal 0 both count as missing.
TEST(DividendCalc, NeededFieldsMustBeGivenAndNotZero) {
  struct Row {
    DividendChoice choice;
    DividendFields in;
    const char* message;
  };
  const Row rows[] = {
      {DividendChoice::Dividend,
       {"", "40", ""},
       "You must enter non-zero values in the \"Yield\" and \"Price per Share\" fields."},
      {DividendChoice::Dividend,
       {"", "0", "5"},
       "You must enter non-zero values in the \"Yield\" and \"Price per Share\" fields."},
      {DividendChoice::Price,
       {"1", "", ""},
       "You must enter non-zero values in the \"Yield\" and \"Dividend\" fields."},
      {DividendChoice::Yield,
       {"0", "28", ""},
       "You must enter non-zero values in the \"Dividend\" and \"Price per Share\" fields."},
      {DividendChoice::Yield,
       {"1", "", ""},
       "You must enter non-zero values in the \"Dividend\" and \"Price per Share\" fields."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    DividendFields f = row.in;
    SolveResult r = solveDividend(f, row.choice);
    EXPECT_EQ(r.moduleError, row.message);
    EXPECT_TRUE(r.tape.empty());
    EXPECT_EQ(f.dividend, row.in.dividend);
    EXPECT_EQ(f.price, row.in.price);
    EXPECT_EQ(f.yield, row.in.yield);
  }
}

// These inputs pass the non-zero check and then fail in arithmetic or parsing, as an Error whose
// text is matched exactly; the fields stay as they were. A price of 0.00 is not refused the way 0
// is, so it reaches the division, and 1e300 × 1e300 / 100 exceeds the range of a double.
TEST(DividendCalc, Failures) {
  struct Row {
    DividendChoice choice;
    DividendFields in;
    const char* message;
  };
  const Row rows[] = {
      {DividendChoice::Yield, {"1", "0.00", ""}, "Floating point division by zero"},
      {DividendChoice::Price, {"1", "", "0.0"}, "Floating point division by zero"},
      {DividendChoice::Yield, {".", "28", ""}, "'.' is not a valid floating point value"},
      {DividendChoice::Dividend, {"", "1e300", "1e300"}, "Floating point overflow"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    DividendFields f = row.in;
    try {
      solveDividend(f, row.choice);
      ADD_FAILURE();
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_EQ(f.dividend, row.in.dividend);
    EXPECT_EQ(f.price, row.in.price);
    EXPECT_EQ(f.yield, row.in.yield);
  }
}
