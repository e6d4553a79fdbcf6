// Every financial calculation with arbitrary field texts and choices: it
// succeeds with a tape block, reports its module error, or stops with a
// conversion or floating-point error; it always ends (the loan's rate search
// is bounded) and tape lines stay within 255 characters.
#include <cstdlib>

#include "finance/currencycalc.h"
#include "finance/dividendcalc.h"
#include "finance/financialcalc.h"
#include "finance/interestcalc.h"
#include "finance/investcalc.h"
#include "finance/loancalc.h"
#include "finance/pricingcalc.h"
#include "fuzz/fuzzinput.h"

namespace {

// Aborts, which the fuzzer reports as a crash, when any tape line exceeds 255 characters; an empty
// tape passes.
void checkLines(const std::vector<std::string>& lines) {
  for (const auto& l : lines)
    if (l.size() > 255) std::abort();
}

// Picks one of seven calculators from the first choice byte and fills its fields from the texts,
// each cut to 40 characters; a text or choice past the end of the input reads as empty or 0.
void run(const tvx::fuzz::Input& in) {
  auto t = [&](size_t i) { return in.text(i).substr(0, 40); };
  const int c1 = in.choice(1), c2 = in.choice(2), c3 = in.choice(3);
  // Values 6 to 255 modulo 7 that give 6 reach the default branch, which runs the dividend
  // calculation.
  switch (in.choice(0) % 7) {
    case 0: {
      // 1 + c2 % 360 keeps this count from 1 to 360, never zero; c3 % 400 runs from 0 to 399.
      tvx::LoanFields f{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), 1 + c2 % 360, c3 % 400};
      // The casts take c1 % 4 and c3 % 7, so only enumerator values 0 to 3 and a last argument
      // from 0 to 6 are tried.
      auto r = tvx::solveLoan(f, static_cast<tvx::LoanItem>(c1 % 4), c3 % 7);
      checkLines(r.tape.lines());
      tvx::downPaymentExit(f);
      break;
    }
    case 1: {
      tvx::FinancialFields f{t(0), t(1), t(2), t(3)};
      auto r = tvx::solveFinancial(f, static_cast<tvx::FinItem>(c1 % 4),
                                   static_cast<tvx::FinType>(c2 % 3), c3 % 7);
      checkLines(r.tape.lines());
      break;
    }
    case 2: {
      tvx::InvestFields f{t(0), t(1), t(2), 1 + c2 % 99, t(3), t(4), t(5), t(6)};
      // Indexing modulo the table size keeps the pick in range for any byte.
      const auto& p = tvx::kInvestmentPeriods[c3 % tvx::kInvestmentPeriods.size()];
      auto r = tvx::solveInvestment(f, static_cast<tvx::InvestChoice>(c1 % 3), p.perYear, p.name);
      checkLines(r.tape.lines());
      break;
    }
    case 3: {
      tvx::InterestFields f{t(0), t(1)};
      const auto& p = tvx::kStandardPeriods[c3 % tvx::kStandardPeriods.size()];
      auto r = tvx::solveInterest(f, static_cast<tvx::InterestChoice>(c1 % 2), p.perYear, p.name);
      checkLines(r.lines);
      break;
    }
    case 4: {
      tvx::CurrencyTable table;
      // Each factor is a choice byte over 16 minus 2, cycling through choices 4 to 7, so factors
      // run from −2 to 13.9375 in steps of 1/16 and include zero and negative values.
      for (size_t i = 0; i < table.factors.size(); ++i)
        table.factors[i] = static_cast<double>(in.choice(4 + i % 4)) / 16.0 - 2.0;
      tvx::CurrencyFields f{t(0), t(1), t(2)};
      auto r = tvx::solveCurrency(f, static_cast<tvx::CurrencyDirection>(c1 % 2), table, c2 % 13);
      checkLines(r.tape.lines());
      break;
    }
    case 5: {
      tvx::PricingFields f{t(0), t(1), t(2)};
      auto r = tvx::solvePricing(f, static_cast<tvx::PricingChoice>(c1 % 3));
      checkLines(r.tape.lines());
      break;
    }
    default: {
      tvx::DividendFields f{t(0), t(1), t(2)};
      auto r = tvx::solveDividend(f, static_cast<tvx::DividendChoice>(c1 % 3));
      checkLines(r.tape.lines());
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    // Eight leading bytes are choices and the rest split at newlines into texts; only the
    // conversion and floating-point errors are expected, so any other exception escapes and counts
    // as a failure.
    run(tvx::fuzz::splitInput(data, size, 8));
  } catch (const tvx::ConvertError&) {
  } catch (const tvx::FloatError&) {
  }
  return 0;
}
