#pragma once
// The loan calculation: an amortised loan repaid by equal payments at the
// end of each period. One of principal, annual rate, payment or down payment
// is computed from the others; every Solve also gives the balance
// information after payment number k.
#include <optional>
#include <string>

#include "finance/conventions.h"

namespace tvx {

// The texts of the loan window's fields and its two counts.
struct LoanFields {
  std::string principal;       // LoanPrinEnter
  std::string rate;            // LoanAPREnter, annual percent
  std::string payment;         // LoanPayEnter
  std::string down = "0";      // DownPayEnter
  std::string balance;         // LoanBalanceShow
  std::string accrued;         // AccruedInterestShow
  std::string interestInPmt;   // IntInPmtShow
  std::string principalInPmt;  // PrinInPayShow
  int periods = 1;             // n, NoPerSpin
  int afterPayment = 0;        // k, AfterPayNoSpin
};

// The items of LoanGroup, in order.
enum class LoanItem { Principal, Rate, Payment, Down };

inline constexpr const char* kLoanRateNotFound =
    "The interest rate could not be found for these values.";
inline constexpr int kLoanRateMaxSteps = 500;

// a(x, e) = (1 - (1 + x)^e) / x; with e = -n the present value of n payments
// of 1 at the rate x per period.
Ext loanAnnuityFactor(Ext x, Ext e);

// The rate per period x with a(x, -n) * pmt = p, by the Newton-like iteration
//   x0 = pmt/p - p/(n^2 pmt)
//   f  = 1 - (1+x)^-n - (p/pmt) x
//   g  = ((1+x)^-n - 1)/x + n (1+x)^(-n-1)
//   x -= f/g   until |f/g| < 0.000001,
// giving up (nothing returned) after maxSteps corrections.
std::optional<Ext> loanRateByIteration(Ext n, Ext p, Ext pmt, int maxSteps = kLoanRateMaxSteps);

// Loan Solve on the fields (written in place, also when it throws: what was
// written before a failure stays). periodIndex indexes kStandardPeriods.
SolveResult solveLoan(LoanFields& f, LoanItem item, int periodIndex);

// Leaving the down payment field: empty becomes "0"; a down payment above a
// present principal becomes the principal's text. Throws ConvertError.
void downPaymentExit(LoanFields& f);

}  // namespace tvx
