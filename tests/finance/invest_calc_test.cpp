// The investment calculation against values worked out independently
// (40-digit decimal arithmetic), and its messages and failures.
#include <gtest/gtest.h>

#include "finance/investcalc.h"
#include "platform/errors.h"

using namespace tvx;

namespace {

using C = InvestChoice;

// The four amounts after Solve.
struct Amounts {
  // These are the texts of the four amount fields after Solve; an empty string means the field is
  // expected to be left empty.
  const char *start, *target, *amount, *future;
};

// A row solves (no message) or ends in the module's message with the amounts
// as they were.
struct InvestRow {
  const char* what;
  InvestChoice choice;
  int m;
  const char* period;
  InvestFields in;
  Amounts out;
  // An empty message means the row must solve. Otherwise the solve must stop with this text, write
  // no results and produce no tape.
  const char* message = "";
};

}  // namespace

// In the first row, 1000 × 1.08^10 = 2158.92 plus 100 × (1.08^10 − 1)/0.08 = 1448.66 gives the
// target 3607.58. Dividing by 1.03^10 = 1.3439 for inflation gives the future value 2684.38.
TEST(InvestCalc, ComputesEachChoiceOrNamesTheMissingValues) {
  // A start or target of "0" counts as missing just like an empty one, as the rows with "0" show.
  const char* kNeedTarget = "You must enter a value in the \"Target Amount\" field.";
  const char* kNeedStart = "You must enter a value in the \"Starting Amount\" field.";
  const char* kNeedBoth =
      "You must enter values in the \"Starting Amount\" and \"Target Amount\" fields.";
  // Results come out with two decimals while typed inputs keep their text, so the target stays
  // "5000" but the future shows "5000.00". A periodic row solves (5000 − 2158.92) / 14.4866 =
  // 196.12, and a target below the grown start gives a negative amount. With tax 25, the 8% return
  // earns 6%, or 0.5% a month: 1000 × 1.005^120 + 50 × (1.005^120 − 1)/0.005 = 10013.36.
  const InvestRow rows[] = {
      // clang-format off
      // what, choice, m, period, {start, target, future, years, return, amount, tax, inflation},
      //   {start, target, amount, future} after Solve[, message]
      {"target, inflation 3", C::Target, 1, "Annually", {"1000", "", "", 10, "8", "100", "0", "3"},
        {"1000", "3607.58", "100", "2684.38"}},
      {"starting amount", C::Start, 1, "Annually", {"", "5000", "", 10, "8", "100", "0", "0"},
        {"1644.96", "5000", "100", "5000.00"}},
      {"periodic amount", C::Periodic, 1, "Annually", {"1000", "5000", "", 10, "8", "0", "0", "0"},
        {"1000", "5000", "196.12", "5000.00"}},
      {"tax 25, monthly", C::Target, 12, "Monthly", {"1000", "", "", 10, "8", "50", "25", "0"},
        {"1000", "10013.36", "50", "10013.36"}},
      {"no additions, monthly", C::Target, 12, "Monthly", {"2500", "", "", 5, "6", "0", "0", "0"},
        {"2500", "3372.13", "0", "3372.13"}},
      {"negative addition", C::Periodic, 1, "Annually",
        {"1000", "1500", "", 10, "8", "0", "0", "0"}, {"1000", "1500", "-45.49", "1500.00"}},
      {"bi-weekly with tax and inflation", C::Target, 26, "Bi-Weekly",
        {"500", "", "", 3, "5", "25", "10", "2"}, {"500", "2658.03", "25", "2503.29"}},
      {"semi-weekly start", C::Start, 104, "Semi-Weekly",
        {"", "20000", "", 15, "7", "40", "0", "4"}, {"-31623.70", "20000", "40", "10977.50"}},
      {"bi-monthly periodic", C::Periodic, 6, "Bi-Monthly",
        {"100", "1000", "", 2, "12", "0", "0", "0"}, {"100", "1000", "65.10", "1000.00"}},
      {"start, no target", C::Start, 1, "Annually", {"1000", "", "", 10, "8", "100", "0", "0"},
        {"1000", "", "100", ""}, kNeedTarget},
      {"start, target 0", C::Start, 1, "Annually", {"1000", "0", "", 10, "8", "100", "0", "0"},
        {"1000", "0", "100", ""}, kNeedTarget},
      {"target, no start", C::Target, 1, "Annually", {"", "5000", "", 10, "8", "100", "0", "0"},
        {"", "5000", "100", ""}, kNeedStart},
      {"target, start 0", C::Target, 1, "Annually", {"0", "5000", "", 10, "8", "100", "0", "0"},
        {"0", "5000", "100", ""}, kNeedStart},
      {"periodic, no target", C::Periodic, 1, "Annually",
        {"1000", "", "", 10, "8", "100", "0", "0"}, {"1000", "", "100", ""}, kNeedBoth},
      {"periodic, no start", C::Periodic, 1, "Annually", {"", "5000", "", 10, "8", "100", "0", "0"},
        {"", "5000", "100", ""}, kNeedBoth},
      {"periodic, both 0", C::Periodic, 1, "Annually", {"0", "0", "", 10, "8", "100", "0", "0"},
        {"0", "0", "100", ""}, kNeedBoth},
      // clang-format on
  };
  for (const InvestRow& row : rows) {
    SCOPED_TRACE(row.what);
    // This copies the row, because solveInvestment writes its results into the fields it is given.
    InvestFields f = row.in;
    SolveResult r = solveInvestment(f, row.choice, row.m, row.period);
    EXPECT_EQ(r.moduleError, row.message);
    // A row that ends in a message must not have written anything to the tape.
    if (*row.message) {
      EXPECT_TRUE(r.tape.empty());
    }
    EXPECT_EQ(f.start, row.out.start);
    EXPECT_EQ(f.target, row.out.target);
    EXPECT_EQ(f.amount, row.out.amount);
    EXPECT_EQ(f.future, row.out.future);
  }
}

// The block's lines use the window captions, so the periodic caption "Investment " joined with
// "Amount ($):" gives two spaces. The values are the field texts after Solve.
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

// The missing-value check goes by text: "0" counts as missing, yet "0.0" is taken as a start of
// zero, and the target comes out as 0.00.
TEST(InvestCalc, ZeroTextWithDecimalsIsGiven) {
  InvestFields f{"0.0", "", "", 1, "10", "0", "0", "0"};
  SolveResult r = solveInvestment(f, InvestChoice::Target, 1, "Annually");
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(f.target, "0.00");
}

// An empty amount, tax or inflation fails to convert. A zero return, an empty return or a tax of
// 100 ends in an invalid operation. The messages carry no final period.
TEST(InvestCalc, Failures) {
  struct Row {
    const char* what;
    InvestFields in;
    const char* message;
  };
  const Row rows[] = {
      // clang-format off
      {"empty amount",        {"1000", "", "",  10, "8", "",  "0",   "0"},
       "'' is not a valid floating point value"},
      {"empty tax",           {"1000", "", "",  10, "8", "0", "",    "0"},
       "'' is not a valid floating point value"},
      {"empty inflation",     {"1000", "", "",  10, "8", "0", "0",   ""},
       "'' is not a valid floating point value"},
      {"start not a number",  {".",    "", "",  10, "8", "0", "0",   "0"},
       "'.' is not a valid floating point value"},
      {"future not a number", {"1000", "", "x", 10, "8", "0", "0",   "0"},
       "'x' is not a valid floating point value"},
      {"return of 0",         {"1000", "", "",  10, "0", "0", "0",   "0"},
       "Invalid floating point operation"},
      {"return left empty",   {"1000", "", "",  10, "",  "0", "0",   "0"},
       "Invalid floating point operation"},
      {"tax of 100",          {"1000", "", "",  10, "8", "0", "100", "0"},
       "Invalid floating point operation"},
      // clang-format on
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
    // In these rows neither the target nor the future value is written before the error.
    EXPECT_EQ(f.target, "");
    EXPECT_EQ(f.future, row.in.future);
  }
}

TEST(InvestCalc, ResultStaysWhenTheFutureValueOverflows) {
  // The target is written before the inflation power overflows.
  InvestFields f{"1", "", "", 10, "8", "0", "0", "1e4000"};
  EXPECT_THROW(solveInvestment(f, InvestChoice::Target, 1, "Annually"), FloatError);
  // 1.08^10 = 2.1589 gives the target 2.16, which stays written although the future value is not.
  EXPECT_EQ(f.target, "2.16");
  EXPECT_EQ(f.future, "");
}
