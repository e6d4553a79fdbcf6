/*
 * Solves the financial window's one-year time-value problems. solveFinancial looks up the
 * compounding period, reads the four fields, and branches on the type. Compound interest takes its
 * two required inputs from kCompoundCases by the chosen item and computes present value, future
 * value or the annual rate; the annuity types compute present or future value of m payments. Each
 * successful path writes its result into the matching field text and adds a tape block built with
 * captionOf.
 */
#include "finance/financialcalc.h"

#include <array>

#include "engine/power.h"

namespace tvx {

namespace {

// Indexed by the numeric value of FinItem, so the order must follow the enum.
constexpr std::array<const char*, 4> kItemCaptions{
    "Present Value ($):", "Future Value ($):", "Interest Rate (%):", "Payment ($):"};

// inputA and inputB are also the order in which the two inputs appear on the tape.
struct CompoundCase {
  FinItem inputA;  // the two values that must be given, in tape order
  FinItem inputB;
  const char* message;
};

// Indexed by the chosen item (Payment has no case).
constexpr std::array<CompoundCase, 3> kCompoundCases{{
    {FinItem::FutureValue, FinItem::Rate,
     "You must enter values in the \"Future Value\" and \"Interest rate\" fields"},
    {FinItem::PresentValue, FinItem::Rate,
     "You must enter values in the \"Present Value\" and \"Interest rate\" fields"},
    {FinItem::PresentValue, FinItem::FutureValue,
     "You must enter values in the \"Present Value\" and \"Future Value\" fields"},
}};

constexpr const char* kSelectValueMessage =
    "You must select \"Present Value\" or \"Future Value\".";
constexpr const char* kRateAndPaymentMessage =
    "You must enter values in the \"Interest rate\" and \"Payment\" fields";

// Payment leaves the switch and is returned after it, so every item, including one outside the
// enum, yields a field.
std::string& fieldOf(FinancialFields& f, FinItem item) {
  switch (item) {
    case FinItem::PresentValue:
      return f.presentValue;
    case FinItem::FutureValue:
      return f.futureValue;
    case FinItem::Rate:
      return f.rate;
    case FinItem::Payment:
      break;
  }
  return f.payment;
}

// at() throws std::out_of_range for an item outside the four captions.
std::string captionOf(FinancialFields& f, FinItem item) {
  return captionLine(kItemCaptions.at(static_cast<size_t>(item)), fieldOf(f, item));
}

}  // namespace

SolveResult solveFinancial(FinancialFields& f, FinItem item, FinType type, int periodIndex) {
  // 1. Periods per year; the term is one year of them.
  const Period& period = kStandardPeriods.at(static_cast<size_t>(periodIndex));
  const int m = period.perYear;
  const Ext em(static_cast<ext>(m));
  // 2. Reading rule: PV, FV, rate, payment.
  const Ext pv = valueOr0(readPresent(f.presentValue));
  const Ext fv = valueOr0(readPresent(f.futureValue));
  const std::optional<Ext> r = readPresent(f.rate);
  // The rate stays optional: when absent the rate per period is 0.
  const Ext i = r ? ratePerPeriod(*r, m) : Ext(0);
  const Ext pmt = valueOr0(readPresent(f.payment));
  const std::string periodLine = captionLine("Compounding Period:", period.name);

  SolveResult result;
  if (type == FinType::CompoundInterest) {
    // Returns an empty result: no field changes and no tape lines.
    if (item == FinItem::Payment) return result;  // nothing to compute
    const CompoundCase& c = kCompoundCases.at(static_cast<size_t>(item));
    if (!given(fieldOf(f, c.inputA)) || !given(fieldOf(f, c.inputB)))
      return SolveResult::error(c.message);
    switch (item) {
      case FinItem::PresentValue:  // PV = FV / (1 + i)^m
        // With a rate per period of 0.1 and m = 1, a future value of 1100 gives 1100 / 1.1 = 1000.
        f.presentValue = fixedResult(fv / power(Ext(1) + i, em), 10, 2);
        break;
      case FinItem::FutureValue:  // FV = (1 + i)^m * PV
        f.futureValue = fixedResult(power(Ext(1) + i, em) * pv, 10, 2);
        break;
      // Present value 1000, future value 1100, m = 1: (1.1)^1 - 1 = 0.1, times 100 is 10 per
      // period, times m is an annual 10.
      case FinItem::Rate: {  // annual rate R = m * ((FV / PV)^(1/m) - 1) * 100
        const Ext exponent = Ext(1) / em;
        const Ext perPeriod = (power(fv / pv, exponent) - Ext(1)) * Ext(100);
        f.rate = fixedResult(em * perPeriod, 8, 4);
        break;
      }
      case FinItem::Payment:
        break;
    }
    // The tape shows the period, the two inputs, then the computed value.
    result.tape.call("------ Compound Interest ------", periodLine, captionOf(f, c.inputA),
                     captionOf(f, c.inputB), captionOf(f, item));
    return result;
  }

  // Annuities: m payments of PMT.
  if (item != FinItem::PresentValue && item != FinItem::FutureValue)
    return SolveResult::error(kSelectValueMessage);
  // Both rate and payment must be given for either annuity value.
  if (!given(f.rate) || !given(f.payment)) return SolveResult::error(kRateAndPaymentMessage);
  // Payments at the start of each period earn one period more.
  const Ext perPayment = type == FinType::AnnuityDue ? (Ext(1) + i) * pmt : pmt;
  if (item == FinItem::PresentValue) {
    // With m = 2 and i = 0.05: (1 - 1.05^-2) / 0.05 = 1.85941, so a payment of 100 gives a present
    // value of 185.94.
    const Ext a = (Ext(1) - power(Ext(1) + i, -em)) / i;
    f.presentValue = fixedResult(a * perPayment, 10, 2);
  } else {
    // With m = 2 and i = 0.05: (1.05^2 - 1) / 0.05 = 2.05, so a payment of 100 gives 205.
    const Ext s = (power(Ext(1) + i, em) - Ext(1)) / i;
    f.futureValue = fixedResult(s * perPayment, 10, 2);
  }
  // All four fields go on the tape in fixed order, whichever value was computed.
  result.tape
      .call(type == FinType::AnnuityDue ? "------ Annuity Due ------"
                                        : "------ Ordinary Annuity ------",
            periodLine, captionOf(f, FinItem::PresentValue), captionOf(f, FinItem::FutureValue),
            captionOf(f, FinItem::Rate))
      .call(captionOf(f, FinItem::Payment));
  return result;
}

}  // namespace tvx
