#pragma once
// Annuities and compound interest over one year of m compounding periods:
// compound interest on a single sum (present value, future value, rate) and
// the present or future value of an ordinary annuity or an annuity due.
#include <string>

#include "finance/conventions.h"

namespace tvx {

// The texts of the financial window's fields.
struct FinancialFields {
  std::string presentValue;   // APVEnter
  std::string futureValue;    // AFVEnter
  std::string rate;           // AIREnter, annual percent
  std::string payment = "0";  // APayEnter
};

// The items of AnnuityGroup and of FinSelectGroup, in order.
enum class FinItem { PresentValue, FutureValue, Rate, Payment };
enum class FinType { CompoundInterest, OrdinaryAnnuity, AnnuityDue };

inline constexpr const char* kFinPaymentCheckMessage =
    "Cannot calculate \"Payment\" for a \"Compound Interest\" calculation type.";

// The payment check on choosing an AnnuityGroup item: true when the choice
// is refused (the message is shown and the group goes back to Future Value).
inline bool finPaymentRefused(FinItem chosen, FinType type) {
  return type == FinType::CompoundInterest && chosen == FinItem::Payment;
}

// Financial Solve on the fields (written in place). periodIndex indexes
// kStandardPeriods. The compound-interest rate is written as the annual rate
// (m times the rate per period), so solving back gives the same future value.
SolveResult solveFinancial(FinancialFields& f, FinItem item, FinType type, int periodIndex);

}  // namespace tvx
