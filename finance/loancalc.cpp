/*
 * Computes the loan Solve on LoanFields in place. solveLoan clamps the payment number, reads the
 * texts, checks the fields the chosen item needs (messages from kLoanCases), computes that item
 * with loanAnnuityFactor or, for the rate, loanRateByIteration, then derives the balance
 * information after payment k and the tape block. downPaymentExit is the separate rule for leaving
 * the down payment field.
 */
#include "finance/loancalc.h"

#include <array>

#include "engine/power.h"

namespace tvx {

namespace {

struct LoanCase {
  LoanItem item;
  const char* message;  // when a field it needs is not given
};

// Indexed by the LoanItem value in solveLoan, so the rows must stay in the enum's order.
constexpr std::array<LoanCase, 4> kLoanCases{{
    {LoanItem::Principal, "You must enter values in the \"Interest Rate\" and \"Payment\" fields"},
    {LoanItem::Rate, "You must enter values in the \"Principal\" and \"Payment\" fields"},
    {LoanItem::Payment, "You must enter values in the \"Interest Rate\" and \"Principal\" fields"},
    {LoanItem::Down,
     "You must enter values in the \"Interest Rate\", \"Payment\", and \"Principal\" fields"},
}};

std::string fixed102(Ext x) { return fixedResult(x, 10, 2); }

}  // namespace

// Example: x = 0.01 and e = -12 give (1 - 0.88745) / 0.01, about 11.255, the present value of
// twelve payments of 1 at one percent.
Ext loanAnnuityFactor(Ext x, Ext e) { return (Ext(1) - power(Ext(1) + x, e)) / x; }

// With p = 1000, pmt = 100 and n = 12 the first guess is 0.1 - 1000 / 14400, about 0.0306, near
// the rate of about 0.029 that repays the loan.
std::optional<Ext> loanRateByIteration(Ext n, Ext p, Ext pmt, int maxSteps) {
  Ext x = pmt / p - p / (power(n, Ext(2)) * pmt);
  for (int step = 0; step < maxSteps; ++step) {
    // f is x times (a(x, -n) - p/pmt) and g is x times that expression's derivative, so f/g is an
    // ordinary Newton step on a(x, -n) - p/pmt.
    const Ext f = Ext(1) - power(Ext(1) + x, -n) - (p / pmt) * x;
    const Ext g = (power(Ext(1) + x, -n) - Ext(1)) / x + n * power(Ext(1) + x, -n - Ext(1));
    const Ext d = f / g;
    x = x - d;
    if (xabs(d) < Ext(0.000001L)) return x;
  }
  return std::nullopt;
}

SolveResult solveLoan(LoanFields& f, LoanItem item, int periodIndex) {
  // 1. The payment number cannot pass the number of payments.
  if (f.afterPayment > f.periods) f.afterPayment = f.periods;
  // 2. Periods per year.
  const Period& period = kStandardPeriods.at(static_cast<size_t>(periodIndex));
  const int m = period.perYear;
  // 3. Reading rule: principal, rate, payment, down payment, then n and k.
  const std::optional<Ext> p = readPresent(f.principal);
  const std::optional<Ext> r = readPresent(f.rate);
  // Each case either requires the rate field or replaces i with the iterated rate, so the 0
  // default does not reach the results.
  Ext i = r ? ratePerPeriod(*r, m) : Ext(0);
  const std::optional<Ext> pmtRead = readPresent(f.payment);
  Ext pmt = valueOr0(pmtRead);
  (void)readPresent(f.down);  // only checked: no case needs it
  const Ext n(static_cast<ext>(f.periods));
  const Ext k(static_cast<ext>(f.afterPayment));
  // 4. Every case but Down starts from no down payment.
  if (item != LoanItem::Down) f.down = fixed102(0);

  // 5. The chosen quantity.
  const LoanCase& c = kLoanCases.at(static_cast<size_t>(item));
  switch (item) {
    case LoanItem::Principal:
      if (!given(f.rate) || !given(f.payment)) return SolveResult::error(c.message);
      f.principal = fixed102(loanAnnuityFactor(i, -n) * pmt);
      break;
    case LoanItem::Rate: {
      if (!given(f.principal) || !given(f.payment)) return SolveResult::error(c.message);
      const std::optional<Ext> x = loanRateByIteration(n, *p, pmt);
      if (!x) return SolveResult::error(kLoanRateNotFound);
      i = *x;
      // Back to an annual percent: i = 0.01 with m = 12 gives 12.
      f.rate = fixedResult(Ext(static_cast<ext>(m)) * (i * Ext(100)), 8, 3);
      break;
    }
    case LoanItem::Payment:
      if (!given(f.rate) || !given(f.principal)) return SolveResult::error(c.message);
      // With p = 1000, i = 0.01 and n = 12 this gives 1000 / 11.255, about 88.85.
      pmt = *p / loanAnnuityFactor(i, -n);
      f.payment = fixed102(pmt);
      break;
    case LoanItem::Down:
      if (!given(f.rate) || !given(f.payment) || !given(f.principal))
        return SolveResult::error(c.message);
      f.down = fixed102(*p - loanAnnuityFactor(i, -n) * pmt);
      break;
  }

  // 6. Balance information after payment k (the principal field plays no part).
  const Ext a = loanAnnuityFactor(i, -n) * pmt;
  const Ext balance = loanAnnuityFactor(i, -n + k) * pmt;
  f.balance = fixed102(balance);
  // Payments made minus the principal they repaid (a - balance); k = 0 gives 0.
  f.accrued = fixed102(k * pmt + balance - a);
  Ext interest(0);
  // Interest in payment k is i times the balance left after payment k - 1; there is no payment 0,
  // so k = 0 keeps 0.
  if (f.afterPayment > 0) interest = loanAnnuityFactor(i, (k - Ext(1)) + -n) * pmt * i;
  f.interestInPmt = fixed102(interest);
  f.principalInPmt = fixed102(f.afterPayment > 0 ? pmt - interest : Ext(0));

  // 7. The tape block.
  SolveResult result;
  result.tape
      .call("------- Loan -------", captionLine("Payment Period:", period.name),
            captionLine("Number of Periods:", std::to_string(f.periods)),
            captionLine("Principal ($):", f.principal))
      .call(captionLine("Annual Interest Rate (APR) (%) :", f.rate),
            captionLine("Payment ($):", f.payment), captionLine("Down Payment ($):", f.down),
            "Loan Balance Information --")
      .call(captionLine("After Payment Number: ", std::to_string(f.afterPayment)),
            captionLine("Principal Balance:", f.balance),
            captionLine("Accrued Interest:", f.accrued),
            captionLine("Interest in Pmt:", f.interestInPmt))
      .call(captionLine("Principal in Pmt:", f.principalInPmt), " ");
  return result;
}

void downPaymentExit(LoanFields& f) {
  if (!present(f.down)) f.down = std::string(1, '0');
  if (!present(f.principal)) return;
  const std::optional<Ext> down = readPresent(f.down);
  const std::optional<Ext> principal = readPresent(f.principal);
  // With principal 5000 and down 6000, the down payment becomes 5000.
  if (*down > *principal) f.down = firstLine(f.principal);
}

}  // namespace tvx
