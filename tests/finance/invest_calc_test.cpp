// The investment calculation against values worked out independently
// (40-digit decimal arithmetic), and its messages and failures.
#include <gtest/gtest.h>

#include "finance/investcalc.h"
#include "platform/errors.h"

using namespace tvx;

namespace {

struct InvestRow {
  const char* what;
  InvestChoice choice;
  int m;
  const char* period;
  InvestFields in;
  const char* start;
  const char* target;
  const char* amount;
  const char* future;
};

}  // namespace

TEST(InvestCalc, ComputesEachChoice) {
  const InvestRow rows[] = {
      {"target, inflation 3",
       InvestChoice::Target,
       1,
       "Annually",
       {"1000", "", "", 10, "8", "100", "0", "3"},
       "1000",
       "3607.58",
       "100",
       "2684.38"},
      {"starting amount",
       InvestChoice::Start,
       1,
       "Annually",
       {"", "5000", "", 10, "8", "100", "0", "0"},
       "1644.96",
       "5000",
       "100",
       "5000.00"},
      {"periodic amount",
       InvestChoice::Periodic,
       1,
       "Annually",
       {"1000", "5000", "", 10, "8", "0", "0", "0"},
       "1000",
       "5000",
       "196.12",
       "5000.00"},
      {"tax 25, monthly",
       InvestChoice::Target,
       12,
       "Monthly",
       {"1000", "", "", 10, "8", "50", "25", "0"},
       "1000",
       "10013.36",
       "50",
       "10013.36"},
      {"no additions, monthly",
       InvestChoice::Target,
       12,
       "Monthly",
       {"2500", "", "", 5, "6", "0", "0", "0"},
       "2500",
       "3372.13",
       "0",
       "3372.13"},
      {"negative addition",
       InvestChoice::Periodic,
       1,
       "Annually",
       {"1000", "1500", "", 10, "8", "0", "0", "0"},
       "1000",
       "1500",
       "-45.49",
       "1500.00"},
      {"bi-weekly with tax and inflation",
       InvestChoice::Target,
       26,
       "Bi-Weekly",
       {"500", "", "", 3, "5", "25", "10", "2"},
       "500",
       "2658.03",
       "25",
       "2503.29"},
      {"semi-weekly start",
       InvestChoice::Start,
       104,
       "Semi-Weekly",
       {"", "20000", "", 15, "7", "40", "0", "4"},
       "-31623.70",
       "20000",
       "40",
       "10977.50"},
      {"bi-monthly periodic",
       InvestChoice::Periodic,
       6,
       "Bi-Monthly",
       {"100", "1000", "", 2, "12", "0", "0", "0"},
       "100",
       "1000",
       "65.10",
       "1000.00"},
  };
  for (const InvestRow& row : rows) {
    SCOPED_TRACE(row.what);
    InvestFields f = row.in;
    SolveResult r = solveInvestment(f, row.choice, row.m, row.period);
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(f.start, row.start);
    EXPECT_EQ(f.target, row.target);
    EXPECT_EQ(f.amount, row.amount);
    EXPECT_EQ(f.future, row.future);
  }
}

TEST(InvestCalc, TapeBlockIsTwoWriterCallsOfCaptionLines) {
  InvestFields f{"1000", "", "", 10, "8", "100", "0", "3"};
  SolveResult r = solveInvestment(f, InvestChoice::Target, 1, "Annually");
  ASSERT_EQ(r.tape.calls().size(), 2u);
  const std::vector<std::string> expected = {
      "------ Investment ------",
      "Starting amount ($): 1000",
      "Target amount ($): 3607.58",
      "Future value: 2684.38",
      "Number of Years: 10",
      "% Annual return on Investment (expected): 8",
      "Investment  Amount ($): 100",
      "How Often?: Annually",
      "Tax rate (%): 0",
      "Inflation rate (%): 3",
  };
  EXPECT_EQ(r.tape.lines(), expected);
}

TEST(InvestCalc, MissingValuesGiveTheChoicesMessage) {
  struct Row {
    InvestChoice choice;
    const char* start;
    const char* target;
    const char* message;
  };
  const Row rows[] = {
      {InvestChoice::Start, "1000", "", "You must enter a value in the \"Target Amount\" field."},
      {InvestChoice::Start, "1000", "0", "You must enter a value in the \"Target Amount\" field."},
      {InvestChoice::Target, "", "5000",
       "You must enter a value in the \"Starting Amount\" field."},
      {InvestChoice::Target, "0", "5000",
       "You must enter a value in the \"Starting Amount\" field."},
      {InvestChoice::Periodic, "1000", "",
       "You must enter values in the \"Starting Amount\" and \"Target Amount\" fields."},
      {InvestChoice::Periodic, "", "5000",
       "You must enter values in the \"Starting Amount\" and \"Target Amount\" fields."},
      {InvestChoice::Periodic, "0", "0",
       "You must enter values in the \"Starting Amount\" and \"Target Amount\" fields."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    InvestFields f{row.start, row.target, "", 10, "8", "100", "0", "0"};
    const InvestFields before = f;
    SolveResult r = solveInvestment(f, row.choice, 1, "Annually");
    EXPECT_EQ(r.moduleError, row.message);
    EXPECT_TRUE(r.tape.empty());
    EXPECT_EQ(f.start, before.start);
    EXPECT_EQ(f.target, before.target);
    EXPECT_EQ(f.amount, before.amount);
    EXPECT_EQ(f.future, before.future);
  }
}

TEST(InvestCalc, ZeroTextWithDecimalsIsGiven) {
  InvestFields f{"0.0", "", "", 1, "10", "0", "0", "0"};
  SolveResult r = solveInvestment(f, InvestChoice::Target, 1, "Annually");
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(f.target, "0.00");
}

TEST(InvestCalc, Failures) {
  struct Row {
    const char* what;
    InvestFields in;
    const char* message;
  };
  const Row rows[] = {
      {"empty amount",
       {"1000", "", "", 10, "8", "", "0", "0"},
       "'' is not a valid floating point value"},
      {"empty tax",
       {"1000", "", "", 10, "8", "0", "", "0"},
       "'' is not a valid floating point value"},
      {"empty inflation",
       {"1000", "", "", 10, "8", "0", "0", ""},
       "'' is not a valid floating point value"},
      {"start not a number",
       {".", "", "", 10, "8", "0", "0", "0"},
       "'.' is not a valid floating point value"},
      {"future not a number",
       {"1000", "", "x", 10, "8", "0", "0", "0"},
       "'x' is not a valid floating point value"},
      {"return of 0", {"1000", "", "", 10, "0", "0", "0", "0"}, "Invalid floating point operation"},
      {"return left empty",
       {"1000", "", "", 10, "", "0", "0", "0"},
       "Invalid floating point operation"},
      {"tax of 100",
       {"1000", "", "", 10, "8", "0", "100", "0"},
       "Invalid floating point operation"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InvestFields f = row.in;
    try {
      solveInvestment(f, InvestChoice::Target, 1, "Annually");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_EQ(f.target, "");
    EXPECT_EQ(f.future, row.in.future);
  }
}

TEST(InvestCalc, ResultStaysWhenTheFutureValueOverflows) {
  // The target is written before the inflation power overflows.
  InvestFields f{"1", "", "", 10, "8", "0", "0", "1e4000"};
  EXPECT_THROW(solveInvestment(f, InvestChoice::Target, 1, "Annually"), FloatError);
  EXPECT_EQ(f.target, "2.16");
  EXPECT_EQ(f.future, "");
}
