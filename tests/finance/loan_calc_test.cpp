// The loan calculation. Expected amounts come from the standard annuity
// formulas (payment = P i / (1 - (1 + i)^-n), balance after k payments =
// PMT (1 - (1 + i)^(k - n)) / i), worked out separately in 50-digit decimal
// arithmetic, not from this code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/loancalc.h"
#include "platform/errors.h"

namespace tvx {
namespace {

// Period indexes passed to `solveLoan`, numbered 0 to 6 in this order; Monthly is 3.
enum Per { Annual, Day360, Day365, Monthly, Quarterly, SemiAnnual, Weekly };

// One solve case: the item to solve, period, number of periods n and payment number k, and the
// inputs as field text. The x-prefixed members are the text each field must hold afterwards; `xK`
// is k after any reduction.
struct LoanRow {
  const char* what;
  LoanItem item;
  int period;
  int n, k;
  const char *principal, *rate, *payment, *down;
  // expected after Solve
  const char *xPrincipal, *xRate, *xPayment, *xDown;
  const char *xBalance, *xAccrued, *xInterest, *xPrinInPmt;
  int xK;
};

// Worked example: 7.5 % monthly is i = 0.00625, and 100000 × i / (1 − 1.00625^−360) = 699.21. In
// the principal row the 5000 down payment is reset to 0.00, and 500 a month for 60 months at 0.5 %
// is 25862.78. The down-payment row gives 30000 − 25862.78 = 4137.22. With k = n the balance is
// 0.00 and the last payment still carries 0.05 of interest. The solved rate is written with three
// decimals.
const LoanRow kRows[] = {
    {"payment, the worked example", LoanItem::Payment, Monthly, 360, 12, "100000", "7.5", "", "0",
     "100000", "7.5", "699.21", "0.00", "99078.17", "7468.74", "619.74", "79.48", 12},
    {"payment, annual", LoanItem::Payment, Annual, 5, 2, "10000", "6", "", "0", "10000", "6",
     "2373.96", "0.00", "6345.63", "1093.56", "493.56", "1880.40", 2},
    {"payment, k = 0 gives the whole principal", LoanItem::Payment, Quarterly, 20, 0, "25000", "9",
     "", "0", "25000", "9", "1566.05", "0.00", "25000.00", "0.00", "0.00", "0.00", 0},
    {"payment, k = n leaves nothing", LoanItem::Payment, Weekly, 104, 104, "5000", "5", "", "0",
     "5000", "5", "50.54", "0.00", "0.00", "256.57", "0.05", "50.50", 104},
    {"payment, fifteen years", LoanItem::Payment, Monthly, 180, 60, "200000", "4.25", "", "0",
     "200000", "4.25", "1504.56", "0.00", "146875.54", "37148.95", "523.66", "980.90", 60},
    {"k above n is set to n first", LoanItem::Payment, Annual, 5, 24, "10000", "6", "", "0",
     "10000", "6", "2373.96", "0.00", "0.00", "1869.82", "134.38", "2239.59", 5},
    {"principal, down payment ignored", LoanItem::Principal, Monthly, 60, 30, "", "6", "500",
     "5000", "25862.78", "6", "500", "0.00", "13897.03", "3034.25", "71.63", "428.37", 30},
    {"down payment", LoanItem::Down, Monthly, 60, 30, "30000", "6", "500", "0", "30000", "6", "500",
     "4137.22", "13897.03", "3034.25", "71.63", "428.37", 30},
    {"annual rate by iteration", LoanItem::Rate, Monthly, 360, 0, "100000", "", "699.21", "0",
     "100000", "7.500", "699.21", "0.00", "100000.00", "0.00", "0.00", "0.00", 0},
};

TEST(LoanCalc, SolvesEveryCaseWithBalanceInformation) {
  for (const LoanRow& r : kRows) {
    SCOPED_TRACE(r.what);
    LoanFields f;
    f.principal = r.principal;
    f.rate = r.rate;
    f.payment = r.payment;
    f.down = r.down;
    f.periods = r.n;
    f.afterPayment = r.k;
    const SolveResult res = solveLoan(f, r.item, r.period);
    // `failed()` is checked first and the module error is printed, so a wrongly rejected case
    // shows its message.
    ASSERT_FALSE(res.failed()) << res.moduleError;
    EXPECT_EQ(f.principal, r.xPrincipal);
    EXPECT_EQ(f.rate, r.xRate);
    EXPECT_EQ(f.payment, r.xPayment);
    EXPECT_EQ(f.down, r.xDown);
    EXPECT_EQ(f.balance, r.xBalance);
    EXPECT_EQ(f.accrued, r.xAccrued);
    EXPECT_EQ(f.interestInPmt, r.xInterest);
    EXPECT_EQ(f.principalInPmt, r.xPrinInPmt);
    EXPECT_EQ(f.afterPayment, r.xK);
    // Every successful solve yields a 14-line block, whatever item is solved.
    EXPECT_EQ(res.tape.lines().size(), 14u);
  }
}

// The block's text must match exactly, including two spaces after "Number:" and a final line of
// one space.
TEST(LoanCalc, TheFourteenLineTapeBlock) {
  LoanFields f;
  f.principal = "100000";
  f.rate = "7.5";
  f.periods = 360;
  f.afterPayment = 12;
  const SolveResult res = solveLoan(f, LoanItem::Payment, Monthly);
  const std::vector<std::string> expected = {
      "------- Loan -------",
      "Payment Period: Monthly",
      "Number of Periods: 360",
      "Principal ($): 100000",
      "Annual Interest Rate (APR) (%) : 7.5",
      "Payment ($): 699.21",
      "Down Payment ($): 0.00",
      "Loan Balance Information --",
      "After Payment Number:  12",
      "Principal Balance: 99078.17",
      "Accrued Interest: 7468.74",
      "Interest in Pmt: 619.74",
      "Principal in Pmt: 79.48",
      " ",
  };
  EXPECT_EQ(res.tape.lines(), expected);
  EXPECT_EQ(res.tape.calls().size(), 4u);
}

// The iteration returns a rate per period; × 1200 turns a monthly rate into an annual percentage.
// The payment 699.21 is rounded, so the rate comes out near 7.49993, not exactly 7.5.
TEST(LoanCalc, RateIterationFindsTheStandardRate) {
  // 699.21 a month for 360 months on 100000 is 7.5 % a year.
  const auto x = loanRateByIteration(Ext(360), Ext(100000), Ext(699.21L));
  ASSERT_TRUE(x.has_value());
  EXPECT_NEAR(static_cast<double>(x->v() * 1200), 7.4999342, 1e-4);
}

// The optional fourth argument bounds the number of steps. No value is returned when the bound is
// reached before the corrections settle.
TEST(LoanCalc, RateIterationGivesUpAfterItsBound) {
  // One dollar a month never repays 100000: the corrections never settle.
  EXPECT_FALSE(loanRateByIteration(Ext(360), Ext(100000), Ext(1)).has_value());
  // With a bound of one step even a good case has not settled yet.
  EXPECT_FALSE(loanRateByIteration(Ext(360), Ext(100000), Ext(699.21L), 1).has_value());
}

// A rate that is not found is reported as a module error: nothing goes on the tape and no field is
// written.
TEST(LoanCalc, RateThatCannotBeFoundShowsTheModuleError) {
  LoanFields f;
  f.principal = "100000";
  f.payment = "1";
  f.periods = 360;
  const SolveResult res = solveLoan(f, LoanItem::Rate, Monthly);
  EXPECT_EQ(res.moduleError, "The interest rate could not be found for these values.");
  EXPECT_TRUE(res.tape.empty());
  EXPECT_EQ(f.rate, "");
  EXPECT_EQ(f.balance, "");
}

// A case with a missing input: the expected message and the down-payment text after the solve.
struct MissingRow {
  LoanItem item;
  const char *principal, *rate, *payment, *down;
  const char* message;
  const char* xDown;
};

// "0" counts as missing just like "". Outside the Down case the down payment is reset to "0.00"
// before the missing-value check, so the reset stays even though the solve stops. In the Down case
// the 7 stays.
TEST(LoanCalc, MissingValuesGiveTheCaseMessageAfterTheDownPaymentReset) {
  const MissingRow rows[] = {
      {LoanItem::Principal, "", "", "500", "100",
       "You must enter values in the \"Interest Rate\" and \"Payment\" fields", "0.00"},
      {LoanItem::Principal, "", "6", "0", "0",
       "You must enter values in the \"Interest Rate\" and \"Payment\" fields", "0.00"},
      {LoanItem::Rate, "0", "", "500", "0",
       "You must enter values in the \"Principal\" and \"Payment\" fields", "0.00"},
      {LoanItem::Rate, "1000", "", "", "0",
       "You must enter values in the \"Principal\" and \"Payment\" fields", "0.00"},
      {LoanItem::Payment, "1000", "0", "", "0",
       "You must enter values in the \"Interest Rate\" and \"Principal\" fields", "0.00"},
      {LoanItem::Payment, "", "6", "", "0",
       "You must enter values in the \"Interest Rate\" and \"Principal\" fields", "0.00"},
      {LoanItem::Down, "1000", "6", "", "7",
       "You must enter values in the \"Interest Rate\", \"Payment\", and \"Principal\" fields",
       "7"},
      {LoanItem::Down, "0", "6", "50", "7",
       "You must enter values in the \"Interest Rate\", \"Payment\", and \"Principal\" fields",
       "7"},
  };
  for (const MissingRow& r : rows) {
    SCOPED_TRACE(r.message);
    LoanFields f;
    f.principal = r.principal;
    f.rate = r.rate;
    f.payment = r.payment;
    f.down = r.down;
    f.periods = 12;
    const SolveResult res = solveLoan(f, r.item, Monthly);
    EXPECT_EQ(res.moduleError, r.message);
    EXPECT_TRUE(res.tape.empty());
    EXPECT_EQ(f.down, r.xDown);
    EXPECT_EQ(f.principal, r.principal);
    EXPECT_EQ(f.rate, r.rate);
    EXPECT_EQ(f.payment, r.payment);
    EXPECT_EQ(f.balance, "");
  }
}

// A zero rate raises `FloatError` out of `solveLoan` instead of returning a module error.
TEST(LoanCalc, AZeroRateIsAFloatingPointError) {
  LoanFields f;
  f.principal = "1000";
  f.rate = "0.0";
  f.periods = 12;
  f.afterPayment = 20;
  try {
    (void)solveLoan(f, LoanItem::Payment, Monthly);
    ADD_FAILURE() << "no error";
  } catch (const FloatError& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid floating point operation");
  }
  // What happened before the failure stays.
  EXPECT_EQ(f.afterPayment, 12);
  EXPECT_EQ(f.down, "0.00");
  EXPECT_EQ(f.payment, "");
}

// The down payment is converted even when it is not the item solved, so "." throws `ConvertError`.
TEST(LoanCalc, EveryPresentFieldMustBeANumberEvenTheDownPayment) {
  LoanFields f;
  f.principal = "1000";
  f.rate = "6";
  f.down = ".";
  f.periods = 12;
  EXPECT_THROW((void)solveLoan(f, LoanItem::Payment, Monthly), ConvertError);
  EXPECT_EQ(f.down, ".");  // read before the reset
  EXPECT_EQ(f.payment, "");
}

// The rule the rows show: an empty down payment becomes "0"; a down payment above the principal is
// replaced by the principal's own text ("1.50" stays "1.50"); an equal or smaller one stays; an
// empty principal sets no cap.
TEST(LoanCalc, DownPaymentExitRule) {
  struct Row {
    const char *down, *principal, *xDown;
  };
  const Row rows[] = {
      {"", "", "0"},
      {"", "100000", "0"},
      {"150000", "100000", "100000"},
      {"50000", "100000", "50000"},
      {"150000", "", "150000"},
      {"100000", "100000", "100000"},
      {"2", "1.50", "1.50"},
  };
  for (const Row& r : rows) {
    LoanFields f;
    f.down = r.down;
    f.principal = r.principal;
    downPaymentExit(f);
    EXPECT_EQ(f.down, r.xDown) << r.down << " / " << r.principal;
  }
  // With a down payment present, a principal that is not a number throws `ConvertError`.
  LoanFields bad;
  bad.down = "5";
  bad.principal = ".";
  EXPECT_THROW(downPaymentExit(bad), ConvertError);
}

}  // namespace
}  // namespace tvx
