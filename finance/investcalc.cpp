#include "finance/investcalc.h"

#include "engine/power.h"
#include "platform/textnum.h"
#include "platform/xfloat.h"

namespace tvx {

namespace {

// A field read even when it is empty (an empty text then fails to convert).
Ext readAlways(const std::string& text) { return Ext(textToExt(firstLine(text))); }

}  // namespace

SolveResult solveInvestment(InvestFields& f, InvestChoice choice, int m,
                            const std::string& periodItem) {
  // Every present field is read before anything is tested; the amount, tax
  // and inflation fields are read even when empty.
  const Ext start = valueOr0(readPresent(f.start));
  Ext target = valueOr0(readPresent(f.target));
  readPresent(f.future);  // only checked: no case uses it
  const Ext amount = readAlways(f.amount);
  Ext rate = 0;
  if (auto annual = readPresent(f.ret)) rate = ratePerPeriod(*annual, m);
  const Ext periods = Ext(static_cast<ext>(f.years)) * Ext(static_cast<ext>(m));
  const Ext taxFraction = readAlways(f.tax) * Ext(0.01L);
  const Ext inflation = ratePerPeriod(readAlways(f.inflation), m);

  rate = rate - rate * taxFraction;

  switch (choice) {
    case InvestChoice::Start:
      if (!given(f.target))
        return SolveResult::error("You must enter a value in the \"Target Amount\" field.");
      break;
    case InvestChoice::Target:
      if (!given(f.start))
        return SolveResult::error("You must enter a value in the \"Starting Amount\" field.");
      break;
    case InvestChoice::Periodic:
      if (!given(f.start) || !given(f.target))
        return SolveResult::error(
            "You must enter values in the \"Starting Amount\" and \"Target Amount\" fields.");
      break;
  }

  const Ext growth = power(1 + rate, periods);  // (1 + r)^N
  const Ext annuity = (growth - 1) / rate;      // N end-of-period additions of 1
  switch (choice) {
    case InvestChoice::Start:
      f.start = fixedResult((target - annuity * amount) / growth, 10, 2);
      break;
    case InvestChoice::Target:
      target = growth * start + annuity * amount;
      f.target = fixedResult(target, 10, 2);
      break;
    case InvestChoice::Periodic:
      f.amount = fixedResult((target - growth * start) / annuity, 10, 2);
      break;
  }

  // The target in today's money.
  f.future = fixedResult(target / power(1 + inflation, periods), 10, 2);

  SolveResult result;
  result.tape
      .call("------ Investment ------", captionLine(kInvestStartItem, f.start),
            captionLine(kInvestTargetItem, f.target), captionLine(kInvestFutureLabel, f.future),
            captionLine(kInvestYearsLabel, std::to_string(f.years)))
      .call(captionLine(kInvestReturnLabel, f.ret),
            captionLine(std::string(kInvestPeriodicRadio) + " " + kInvestAmountLabel, f.amount),
            captionLine(kInvestHowOftenLabel, periodItem), captionLine(kInvestTaxLabel, f.tax),
            captionLine(kInvestInflationLabel, f.inflation));
  return result;
}

}  // namespace tvx
