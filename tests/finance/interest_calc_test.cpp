// Nominal and actual rates against values worked out independently
// (40-digit decimal arithmetic), in three significant digits.
#include <gtest/gtest.h>

#include "finance/interestcalc.h"
#include "platform/errors.h"

using namespace tvx;

// Each row is solved in the Actual direction, and the expected values follow (1 + nominal/100/m)^m
// − 1. For example, 12% monthly gives 1.01^12 − 1 = 0.1268, shown as 12.7. 300% monthly gives
// 1.25^12 − 1 = 13.55, or 1355%, which has four digits and so is shown as 1.36E3.
TEST(InterestCalc, ActualFromNominal) {
  struct Row {
    const char* nominal;
    int m;
    const char* period;
    const char* actual;
  };
  const Row rows[] = {
      {"12", 12, "Monthly", "12.7"}, {"5", 365, "Day (365)", "5.13"},
      {"200", 12, "Monthly", "536"}, {"300", 12, "Monthly", "1.36E3"},
      {"5", 1, "Annual", "5"},       {"6", 4, "Quarterly", "6.14"},
      {"10", 52, "Weekly", "10.5"},  {"8", 360, "Day (360)", "8.33"},
      {"0", 12, "Monthly", "0"},     {"0.01", 2, "Semi-Annual", "0.01"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.nominal + std::string(" ") + row.period);
    // The actual field starts with stale text, so the check below proves the result replaces it,
    // while the nominal field must come back exactly as typed.
    InterestFields f{row.nominal, "stale"};
    InterestOutcome r = solveInterest(f, InterestChoice::Actual, row.m, row.period);
    EXPECT_TRUE(r.moduleError.empty());
    EXPECT_EQ(f.actual, row.actual);
    EXPECT_EQ(f.nominal, row.nominal);
    // Each solve yields four tape lines: nominal rate, period caption, actual rate, then an empty
    // separator line.
    const std::vector<std::string> lines = {std::string("Nominal Rate (%): ") + row.nominal,
                                            std::string("Compounding Period: ") + row.period,
                                            std::string("Actual Rate (%): ") + row.actual, ""};
    EXPECT_EQ(r.lines, lines);
  }
}

// This is the reverse direction. For example, 12% actual monthly gives 12 × (1.12^(1/12) − 1) =
// 0.1139, shown as 11.4.
TEST(InterestCalc, NominalFromActual) {
  struct Row {
    const char* actual;
    int m;
    const char* period;
    const char* nominal;
  };
  const Row rows[] = {
      {"12", 12, "Monthly", "11.4"},   {"5", 1, "Annual", "5"},    {"10", 2, "Semi-Annual", "9.76"},
      {"7", 365, "Day (365)", "6.77"}, {"0", 4, "Quarterly", "0"}, {"20", 52, "Weekly", "18.3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.actual + std::string(" ") + row.period);
    InterestFields f{"", row.actual};
    InterestOutcome r = solveInterest(f, InterestChoice::Nominal, row.m, row.period);
    EXPECT_TRUE(r.moduleError.empty());
    EXPECT_EQ(f.nominal, row.nominal);
    EXPECT_EQ(r.lines.at(0), std::string("Nominal Rate (%): ") + row.nominal);
    EXPECT_EQ(r.lines.at(2), std::string("Actual Rate (%): ") + row.actual);
  }
}

TEST(InterestCalc, OnlyTheNeededFieldIsRead) {
  // The other field may hold anything: it is neither tested nor converted.
  InterestFields f{"12", "not a number"};
  solveInterest(f, InterestChoice::Actual, 12, "Monthly");
  EXPECT_EQ(f.actual, "12.7");
  InterestFields g{"junk", "12"};
  solveInterest(g, InterestChoice::Nominal, 12, "Monthly");
  EXPECT_EQ(g.nominal, "11.4");
}

// An empty needed field stops the solve with the module's message and no tape lines, and neither
// field is written.
TEST(InterestCalc, EmptyNeededFieldGivesTheMessage) {
  InterestFields f{"", ""};
  InterestOutcome r = solveInterest(f, InterestChoice::Actual, 12, "Monthly");
  EXPECT_EQ(r.moduleError, "You must enter a value in the \"Nominal Rate\" field.");
  EXPECT_TRUE(r.lines.empty());
  r = solveInterest(f, InterestChoice::Nominal, 12, "Monthly");
  EXPECT_EQ(r.moduleError, "You must enter a value in the \"Actual Rate\" field.");
  EXPECT_TRUE(r.lines.empty());
  EXPECT_EQ(f.nominal, "");
  EXPECT_EQ(f.actual, "");
}

// Bad text and overflow leave as exceptions rather than as moduleError, and the result field stays
// empty in both cases.
TEST(InterestCalc, Failures) {
  InterestFields f{".", ""};
  try {
    solveInterest(f, InterestChoice::Actual, 12, "Monthly");
    ADD_FAILURE();
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'.' is not a valid floating point value");
  }
  EXPECT_EQ(f.actual, "");
  // 1e30% is a rate of 1e28, and divided by 365 and raised to the 365th power it leaves the double
  // range.
  InterestFields huge{"1e30", ""};
  try {
    solveInterest(huge, InterestChoice::Actual, 365, "Day (365)");
    ADD_FAILURE();
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
  EXPECT_EQ(huge.actual, "");
}

// The nominal text is 301 characters, so its tape line would be 18 caption characters plus 301, or
// 319. With annual compounding actual equals nominal, kept in three digits as 1E300.
TEST(InterestCalc, TapeLinesAreCutTo255Characters) {
  const std::string longRate = "1" + std::string(300, '0');  // 1E300 percent
  InterestFields f{longRate, ""};
  InterestOutcome r = solveInterest(f, InterestChoice::Actual, 1, "Annual");
  EXPECT_EQ(r.lines.at(0).size(), 255u);
  EXPECT_EQ(f.actual, "1E300");
}
