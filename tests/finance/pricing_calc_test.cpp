// Pricing and profit margin against values worked out by hand.
#include <gtest/gtest.h>

#include "finance/pricingcalc.h"
#include "platform/errors.h"

using namespace tvx;

// Each row gives the item solved for, the three texts typed (cost, selling price, margin) and the
// texts expected afterwards. Given fields keep their text exactly as typed. Only the solved one is
// rewritten: prices with two decimals, the margin with three.
TEST(PricingCalc, ComputesEachItem) {
  struct Row {
    PricingChoice choice;
    PricingFields in;
    PricingFields out;
  };
  // Worked rows: the margin is (100-80)/100 → 20.000, the selling price is 80/(1-0.20) → 100.00,
  // and the cost is 100·(1-0.25) → 75.00. A margin over 100 gives a negative price, as in
  // 50/(1-1.5) → -100.00, and (3-2)/3 gives 33.333.
  const Row rows[] = {
      {PricingChoice::Margin, {"80", "100", ""}, {"80", "100", "20.000"}},
      {PricingChoice::Sell, {"80", "", "20"}, {"80", "100.00", "20"}},
      {PricingChoice::Cost, {"", "100", "25"}, {"75.00", "100", "25"}},
      {PricingChoice::Margin, {"100", "80", ""}, {"100", "80", "-25.000"}},
      {PricingChoice::Sell, {"150", "", "40"}, {"150", "250.00", "40"}},
      {PricingChoice::Sell, {"50", "", "150"}, {"50", "-100.00", "150"}},
      {PricingChoice::Cost, {"", "19.99", "0.0"}, {"19.99", "19.99", "0.0"}},
      {PricingChoice::Margin, {"2", "3", ""}, {"2", "3", "33.333"}},
  };
  for (const Row& row : rows) {
    // Each row is traced by its expected texts, so a failure names the row.
    SCOPED_TRACE(row.out.cost + "/" + row.out.sell + "/" + row.out.margin);
    PricingFields f = row.in;
    SolveResult r = solvePricing(f, row.choice);
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(f.cost, row.out.cost);
    EXPECT_EQ(f.sell, row.out.sell);
    EXPECT_EQ(f.margin, row.out.margin);
  }
}

// One solve adds a single call to the tape, made of four lines: the heading, then each field with
// its label as it stands after the solve.
TEST(PricingCalc, TapeBlock) {
  PricingFields f{"80", "100", ""};
  SolveResult r = solvePricing(f, PricingChoice::Margin);
  const std::vector<std::string> lines = {"------ Profit/Loss ------", "Cost ($): 80",
                                          "Selling Price ($): 100", "Profit Margin (%): 20.000"};
  EXPECT_EQ(r.tape.calls().size(), 1u);
  EXPECT_EQ(r.tape.lines(), lines);
}

// When a needed field is blank, the result carries a message naming both needed fields, nothing is
// taped and no field changes. The text "0" counts as blank here, while "0.0" is solved in the
// first table.
TEST(PricingCalc, NeededFieldsMustBeGiven) {
  struct Row {
    PricingChoice choice;
    PricingFields in;
    const char* message;
  };
  const Row rows[] = {
      {PricingChoice::Cost,
       {"", "100", ""},
       "You must enter values in the \"Selling Price\" and \"Profit Margin\" fields"},
      {PricingChoice::Cost,
       {"", "100", "0"},
       "You must enter values in the \"Selling Price\" and \"Profit Margin\" fields"},
      {PricingChoice::Sell,
       {"0", "", "20"},
       "You must enter values in the \"Cost\" and \"Profit Margin\" fields"},
      {PricingChoice::Margin,
       {"80", "", ""},
       "You must enter values in the \"Selling Price\" and \"Cost\" fields"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    PricingFields f = row.in;
    SolveResult r = solvePricing(f, row.choice);
    EXPECT_EQ(r.moduleError, row.message);
    EXPECT_TRUE(r.tape.empty());
    EXPECT_EQ(f.cost, row.in.cost);
    EXPECT_EQ(f.sell, row.in.sell);
    EXPECT_EQ(f.margin, row.in.margin);
  }
}

// Arithmetic faults and unreadable input are thrown as Error, not returned, and no field is
// written. A margin of 100 makes the divisor 1-1 zero, and a zero selling price divides by zero.
// 0/0 is an invalid operation, and 1e308·(1+1e298) overflows.
TEST(PricingCalc, Failures) {
  struct Row {
    PricingChoice choice;
    PricingFields in;
    const char* message;
  };
  const Row rows[] = {
      {PricingChoice::Sell, {"80", "", "100"}, "Floating point division by zero"},
      {PricingChoice::Margin, {"80", "0.0", ""}, "Floating point division by zero"},
      {PricingChoice::Margin, {"0.0", "0.0", ""}, "Invalid floating point operation"},
      {PricingChoice::Cost, {"x", "100", "20"}, "'x' is not a valid floating point value"},
      {PricingChoice::Cost, {"", "1e308", "-1e300"}, "Floating point overflow"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    PricingFields f = row.in;
    try {
      solvePricing(f, row.choice);
      // Reached only when the solve did not throw.
      ADD_FAILURE();
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_EQ(f.cost, row.in.cost);
    EXPECT_EQ(f.sell, row.in.sell);
    EXPECT_EQ(f.margin, row.in.margin);
  }
}
