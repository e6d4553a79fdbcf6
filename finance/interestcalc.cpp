/*
 * Converts between nominal and actual annual rates for m compounding periods a year. It returns
 * either a module error text with no lines, or four tape lines, each cut to 255 characters, the
 * last one empty.
 */
#include "finance/interestcalc.h"

#include "engine/power.h"
#include "finance/conventions.h"
#include "platform/xfloat.h"

namespace tvx {

namespace {

constexpr size_t kLineLimit = 255;

std::string tapeLine(const char* label, const std::string& text) {
  return captionLine(label, text).substr(0, kLineLimit);
}

}  // namespace

InterestOutcome solveInterest(InterestFields& f, InterestChoice choice, int m,
                              const std::string& periodItem) {
  const Ext perYear = static_cast<ext>(m);
  InterestOutcome out;
  if (choice == InterestChoice::Nominal) {
    // A missing field returns before any field is written.
    if (!present(f.actual)) {
      out.moduleError = "You must enter a value in the \"Actual Rate\" field.";
      return out;
    }
    // Actual 10.25 with m = 2: x = 1.1025, its square root 1.05, y = 0.05, nominal 2 * 0.05 * 100
    // = 10.
    const Ext x = *readPresent(f.actual) * Ext(0.01L) + 1;
    const Ext y = power(x, Ext(1) / perYear) - 1;
    f.nominal = generalResult((perYear * y) * 100, 3);
  } else {
    if (!present(f.nominal)) {
      out.moduleError = "You must enter a value in the \"Nominal Rate\" field.";
      return out;
    }
    // Nominal 10 with m = 2: x = 1.05, and (1.05^2 - 1) * 100 = 10.25 before formatting.
    const Ext x = *readPresent(f.nominal) * Ext(0.01L) / perYear + 1;
    f.actual = generalResult((power(x, perYear) - 1) * 100, 3);
  }
  out.lines = {tapeLine(kNominalItem, f.nominal), tapeLine(kInterestPeriodLabel, periodItem),
               tapeLine(kActualItem, f.actual), ""};
  return out;
}

}  // namespace tvx
