// Annuities and compound interest. Expected amounts come from the textbook
// formulas FV = PV (1 + i)^m, PV(ordinary) = PMT (1 - (1 + i)^-m) / i,
// FV(ordinary) = PMT ((1 + i)^m - 1) / i, the annuity due one period more,
// worked out separately in 50-digit decimal arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/financialcalc.h"
#include "platform/errors.h"

namespace tvx {
namespace {

// These values are passed as the period argument and index kStandardPeriods for the trace, so
// their order has to follow that table's.
enum Per { Annual, Day360, Day365, Monthly, Quarterly, SemiAnnual, Weekly };
constexpr FinType CI = FinType::CompoundInterest;
constexpr FinType OA = FinType::OrdinaryAnnuity;
constexpr FinType AD = FinType::AnnuityDue;

// pv, fv, rate and pmt go into the fields; xPv, xFv and xRate are what those fields must read
// after the solve. Payment has no expected column because the test requires it to stay as given.
struct Row {
  FinType type;
  FinItem item;
  int period;
  const char *pv, *fv, *rate, *pmt;
  const char *xPv, *xFv, *xRate;
};

// Every expected amount matches one year of compounding, with m the periods per year and i the
// annual rate over m. For example, 1000 at 12 % monthly gives 1000 × 1.01^12 = 1126.825…, shown as
// 1126.83, and 2000 / 1.02^4 = 1847.69. Solved values carry two decimals and solved rates four,
// while given fields keep their typed text.
const Row kRows[] = {
    // compound interest, future value
    {CI, FinItem::FutureValue, Monthly, "1000", "", "12", "0", "1000", "1126.83", "12"},
    {CI, FinItem::FutureValue, Annual, "100", "", "5", "0", "100", "105.00", "5"},
    {CI, FinItem::FutureValue, Day365, "100", "", "5", "0", "100", "105.13", "5"},
    {CI, FinItem::FutureValue, Day360, "100", "", "5", "", "100", "105.13", "5"},
    {CI, FinItem::FutureValue, Quarterly, "2500", "", "3.5", "0", "2500", "2588.66", "3.5"},
    {CI, FinItem::FutureValue, Weekly, "750", "", "6", "12", "750", "796.35", "6"},
    // compound interest, present value
    {CI, FinItem::PresentValue, Quarterly, "", "2000", "8", "0", "1847.69", "2000", "8"},
    {CI, FinItem::PresentValue, SemiAnnual, "", "5000", "7", "0", "4667.55", "5000", "7"},
    {CI, FinItem::PresentValue, Monthly, "", "1126.83", "12", "0", "1000.00", "1126.83", "12"},
    // compound interest, the annual rate
    {CI, FinItem::Rate, Monthly, "1000", "1126.83", "", "0", "1000", "1126.83", "12.0004"},
    {CI, FinItem::Rate, Annual, "100", "105", "", "0", "100", "105", "5.0000"},
    {CI, FinItem::Rate, Quarterly, "2000", "2500", "", "0", "2000", "2500", "22.9485"},
    {CI, FinItem::Rate, SemiAnnual, "1000", "2000", "", "0", "1000", "2000", "82.8427"},
    // ordinary annuity and annuity due: the worked examples
    {OA, FinItem::PresentValue, Monthly, "", "", "12", "100", "1125.51", "", "12"},
    {OA, FinItem::FutureValue, Monthly, "", "", "12", "100", "", "1268.25", "12"},
    {AD, FinItem::PresentValue, Monthly, "", "", "12", "100", "1136.76", "", "12"},
    {AD, FinItem::FutureValue, Monthly, "", "", "12", "100", "", "1280.93", "12"},
    // more periods; the other value field keeps what it held
    {OA, FinItem::PresentValue, Quarterly, "", "77", "8", "250", "951.93", "77", "8"},
    {OA, FinItem::FutureValue, Quarterly, "5", "", "8", "250", "5", "1030.40", "8"},
    {AD, FinItem::PresentValue, Quarterly, "", "", "8", "250", "970.97", "", "8"},
    {AD, FinItem::FutureValue, Quarterly, "", "", "8", "250", "", "1051.01", "8"},
    {OA, FinItem::PresentValue, Annual, "", "", "5", "1000", "952.38", "", "5"},
    {OA, FinItem::FutureValue, Annual, "", "", "5", "1000", "", "1000.00", "5"},
    {AD, FinItem::PresentValue, Annual, "", "", "5", "1000", "1000.00", "", "5"},
    {AD, FinItem::FutureValue, Annual, "", "", "5", "1000", "", "1050.00", "5"},
    {OA, FinItem::PresentValue, Weekly, "", "", "6", "20", "1008.85", "", "6"},
    {OA, FinItem::FutureValue, Weekly, "", "", "6", "20", "", "1071.20", "6"},
    {AD, FinItem::PresentValue, Weekly, "", "", "6", "20", "1010.01", "", "6"},
    {AD, FinItem::FutureValue, Weekly, "", "", "6", "20", "", "1072.43", "6"},
};

// Every row must succeed, write to the tape and leave Payment as given. This includes the weekly
// compound-interest row with a payment of 12, whose 796.35 matches compounding alone. Annuity
// check: 100 × (1 − 1.01^−12) / 0.01 = 1125.51 and 100 × (1.01^12 − 1) / 0.01 = 1268.25, each
// times 1.01 for the annuity due.
TEST(FinancialCalc, SolvesEveryCase) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(kStandardPeriods[r.period].name) + " " + r.xPv + "/" + r.xFv + "/" +
                 r.xRate);
    FinancialFields f{r.pv, r.fv, r.rate, r.pmt};
    const SolveResult res = solveFinancial(f, r.item, r.type, r.period);
    ASSERT_FALSE(res.failed()) << res.moduleError;
    EXPECT_EQ(f.presentValue, r.xPv);
    EXPECT_EQ(f.futureValue, r.xFv);
    EXPECT_EQ(f.rate, r.xRate);
    EXPECT_EQ(f.payment, r.pmt);
    EXPECT_FALSE(res.tape.empty());
  }
}

// The solved rate is rounded to four decimals, yet feeding it back must still reproduce the future
// value to the cent. A future value typed without a decimal point comes back with .00 added, so
// 700 becomes 700.00. Quarterly 2000 to 2500: 4 × (1.25^(1/4) − 1) = 0.229485, shown as 22.9485.
TEST(FinancialCalc, TheSolvedRateGivesTheFutureValueBack) {
  const struct {
    int period;
    const char *pv, *fv;
  } rows[] = {{Monthly, "1000", "1126.83"},
              {Day365, "100", "105.13"},
              {Quarterly, "2000", "2500"},
              {Annual, "640", "700"}};
  for (const auto& r : rows) {
    FinancialFields f{r.pv, r.fv, "", "0"};
    ASSERT_FALSE(solveFinancial(f, FinItem::Rate, CI, r.period).failed());
    const std::string solvedRate = f.rate;
    // Emptying the future value makes it the target again; the present value and the solved rate
    // stay in the fields.
    f.futureValue = "";
    ASSERT_FALSE(solveFinancial(f, FinItem::FutureValue, CI, r.period).failed());
    EXPECT_EQ(f.futureValue,
              r.fv + std::string(std::string(r.fv).find('.') == std::string::npos ? ".00" : ""))
        << "rate " << solvedRate;
  }
}

// A compound-interest block is one tape call of five lines: header, period name, the two given
// fields in the order shown, and the solved field last. A solved present value shows 1000.00,
// while a given one keeps its typed 1000.
TEST(FinancialCalc, CompoundInterestTapeBlocks) {
  struct {
    FinItem item;
    FinancialFields in;
    std::vector<std::string> lines;
  } rows[] = {
      {FinItem::FutureValue,
       {"1000", "", "12", "0"},
       {"------ Compound Interest ------", "Compounding Period: Monthly", "Present Value ($): 1000",
        "Interest Rate (%): 12", "Future Value ($): 1126.83"}},
      {FinItem::PresentValue,
       {"", "1126.83", "12", "0"},
       {"------ Compound Interest ------", "Compounding Period: Monthly",
        "Future Value ($): 1126.83", "Interest Rate (%): 12", "Present Value ($): 1000.00"}},
      {FinItem::Rate,
       {"1000", "1126.83", "", "0"},
       {"------ Compound Interest ------", "Compounding Period: Monthly", "Present Value ($): 1000",
        "Future Value ($): 1126.83", "Interest Rate (%): 12.0004"}},
  };
  for (auto& r : rows) {
    const SolveResult res = solveFinancial(r.in, r.item, CI, Monthly);
    EXPECT_EQ(res.tape.lines(), r.lines);
    EXPECT_EQ(res.tape.calls().size(), 1u);
  }
}

// Annuity blocks list present and future value in a fixed order whatever was solved, with an empty
// field printing nothing after its label, and arrive in two tape calls. The second solve starts
// from the fields the first left, so 1125.51 is still in the present value.
TEST(FinancialCalc, AnnuityTapeBlocksShowBothValueFields) {
  FinancialFields f{"", "", "12", "100"};
  SolveResult res = solveFinancial(f, FinItem::PresentValue, OA, Monthly);
  EXPECT_EQ(res.tape.lines(),
            (std::vector<std::string>{"------ Ordinary Annuity ------",
                                      "Compounding Period: Monthly", "Present Value ($): 1125.51",
                                      "Future Value ($): ", "Interest Rate (%): 12",
                                      "Payment ($): 100"}));
  EXPECT_EQ(res.tape.calls().size(), 2u);
  res = solveFinancial(f, FinItem::FutureValue, AD, Monthly);
  EXPECT_EQ(res.tape.lines(),
            (std::vector<std::string>{"------ Annuity Due ------", "Compounding Period: Monthly",
                                      "Present Value ($): 1125.51", "Future Value ($): 1280.93",
                                      "Interest Rate (%): 12", "Payment ($): 100"}));
}

// With compound interest and Payment chosen, the solve returns with no error, no tape lines and no
// field changes. It still reads every field first, so a bad payment text still throws
// ConvertError.
TEST(FinancialCalc, CompoundInterestWithPaymentChosenDoesNothing) {
  FinancialFields f{"1000", "", "12", "5"};
  const SolveResult res = solveFinancial(f, FinItem::Payment, CI, Monthly);
  EXPECT_FALSE(res.failed());
  EXPECT_TRUE(res.tape.empty());
  EXPECT_EQ(f.futureValue, "");
  // The fields are still read.
  FinancialFields bad{"1000", "", "12", "."};
  EXPECT_THROW((void)solveFinancial(bad, FinItem::Payment, CI, Monthly), ConvertError);
}

// Compound interest treats an empty field and a literal 0 alike as missing. Under either annuity,
// choosing Rate or Payment gives the select message, both for the all-empty row and for four valid
// numbers. Each refusal leaves the tape empty and the value fields as they were.
TEST(FinancialCalc, ModuleErrorMessages) {
  struct {
    FinType type;
    FinItem item;
    FinancialFields in;
    const char* message;
  } rows[] = {
      {CI,
       FinItem::PresentValue,
       {"", "", "12", "0"},
       "You must enter values in the \"Future Value\" and \"Interest rate\" fields"},
      {CI,
       FinItem::PresentValue,
       {"", "500", "0", "0"},
       "You must enter values in the \"Future Value\" and \"Interest rate\" fields"},
      {CI,
       FinItem::FutureValue,
       {"0", "", "12", "0"},
       "You must enter values in the \"Present Value\" and \"Interest rate\" fields"},
      {CI,
       FinItem::FutureValue,
       {"100", "", "", "0"},
       "You must enter values in the \"Present Value\" and \"Interest rate\" fields"},
      {CI,
       FinItem::Rate,
       {"100", "", "5", "0"},
       "You must enter values in the \"Present Value\" and \"Future Value\" fields"},
      {CI,
       FinItem::Rate,
       {"0", "200", "", "0"},
       "You must enter values in the \"Present Value\" and \"Future Value\" fields"},
      {OA,
       FinItem::Rate,
       {"", "", "", ""},
       "You must select \"Present Value\" or \"Future Value\"."},
      {AD,
       FinItem::Payment,
       {"1", "2", "3", "4"},
       "You must select \"Present Value\" or \"Future Value\"."},
      {OA,
       FinItem::PresentValue,
       {"", "", "12", "0"},
       "You must enter values in the \"Interest rate\" and \"Payment\" fields"},
      {AD,
       FinItem::FutureValue,
       {"", "", "0", "100"},
       "You must enter values in the \"Interest rate\" and \"Payment\" fields"},
  };
  for (auto& r : rows) {
    const FinancialFields before = r.in;
    const SolveResult res = solveFinancial(r.in, r.item, r.type, Monthly);
    EXPECT_EQ(res.moduleError, r.message);
    EXPECT_TRUE(res.tape.empty());
    EXPECT_EQ(r.in.presentValue, before.presentValue);
    EXPECT_EQ(r.in.futureValue, before.futureValue);
    EXPECT_EQ(r.in.rate, before.rate);
  }
}

// These inputs pass the module checks and then fail. A rate of 0.0 turns the annuity formula into
// 0 / 0, and a present value of 0.0 gives a division by zero when the rate is solved. A '.' in any
// field fails parsing, including a payment that compound interest does not use. Each arrives as an
// Error with no trailing period.
TEST(FinancialCalc, GeneralErrors) {
  struct {
    FinType type;
    FinItem item;
    FinancialFields in;
    const char* message;
  } rows[] = {
      {OA, FinItem::PresentValue, {"", "", "0.0", "100"}, "Invalid floating point operation"},
      {AD, FinItem::FutureValue, {"", "", "0.0", "100"}, "Invalid floating point operation"},
      {CI, FinItem::Rate, {"0.0", "200", "", "0"}, "Floating point division by zero"},
      {CI, FinItem::FutureValue, {"100", "", "5", "."}, "'.' is not a valid floating point value"},
      {OA, FinItem::FutureValue, {".", "", "5", "10"}, "'.' is not a valid floating point value"},
  };
  for (auto& r : rows) {
    try {
      (void)solveFinancial(r.in, r.item, r.type, Monthly);
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), r.message);
    }
  }
}

// Of these four pairs, only Payment under compound interest is refused: the annuity types accept
// Payment, and compound interest accepts Rate.
TEST(FinancialCalc, PaymentCheck) {
  EXPECT_TRUE(finPaymentRefused(FinItem::Payment, CI));
  EXPECT_FALSE(finPaymentRefused(FinItem::Payment, OA));
  EXPECT_FALSE(finPaymentRefused(FinItem::Payment, AD));
  EXPECT_FALSE(finPaymentRefused(FinItem::Rate, CI));
}

}  // namespace
}  // namespace tvx
