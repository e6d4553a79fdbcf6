/*
 * Solves the dividend relation for the value the choice names, from the other two fields. All
 * three fields are read up front, the two inputs of the chosen case are checked, and the result is
 * written back into its own field as text. On success the tape gets a header line and the three
 * values; an input error returns before any field changes or any tape line is written.
 */
#include "finance/dividendcalc.h"

#include <cmath>

#include "platform/textnum.h"
#include "platform/xfloat.h"

namespace tvx {

SolveResult solveDividend(DividendFields& f, DividendChoice choice) {
  // All three are read whichever is chosen; the value of the field being computed goes unused.
  const double dividend = readPresentDouble(f.dividend);
  const double price = readPresentDouble(f.price);
  const double yield = readPresentDouble(f.yield);

  switch (choice) {
    case DividendChoice::Dividend:
      // Yield 4 and price 50 give a dividend of 0.01 * 4 * 50 = 2.
      if (!given(f.price) || !given(f.yield))
        return SolveResult::error(
            "You must enter non-zero values in the \"Yield\" and \"Price per Share\" fields.");
      // D = 0.01 * Y * P
      f.dividend = fixedResult(toCheckedDouble(Ext(0.01L) * yield * price), 10, 2);
      break;
    case DividendChoice::Price:
      // Dividend 2 and yield 4 give a price of 2 / 4 * 100 = 50.
      if (!given(f.dividend) || !given(f.yield))
        return SolveResult::error(
            "You must enter non-zero values in the \"Yield\" and \"Dividend\" fields.");
      // P = D / Y * 100
      f.price = fixedResult(toCheckedDouble(Ext(dividend) / yield * 100), 10, 2);
      break;
    case DividendChoice::Yield:
      // Dividend 2 and price 50 give a yield of 2 / 50 * 100 = 4. The yield goes through
      // generalResult, not fixedResult like the two money values.
      if (!given(f.dividend) || !given(f.price))
        return SolveResult::error(
            "You must enter non-zero values in the \"Dividend\" and \"Price per Share\" fields.");
      // Y = D / P * 100
      f.yield = generalResult(toCheckedDouble(Ext(dividend) / price * 100), 10);
      break;
  }

  // Reached only after a successful computation.
  SolveResult result;
  result.tape.call(std::string("------ ") + kDividendGroup + " ------",
                   captionLine(kDividendItem, f.dividend), captionLine(kPriceItem, f.price),
                   captionLine(kYieldItem, f.yield));
  return result;
}

}  // namespace tvx
