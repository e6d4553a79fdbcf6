#include "finance/dividendcalc.h"

#include <cmath>

#include "platform/textnum.h"
#include "platform/xfloat.h"

namespace tvx {

namespace {

// The window keeps its values in doubles: a present field is read as one.
double readDouble(const std::string& text) {
  return present(text) ? textToDouble(firstLine(text)) : 0.0;
}

// A result kept in a double: beyond the double range it overflows.
double toDouble(Ext v) {
  const double d = static_cast<double>(v.v());
  if (std::isinf(d)) raiseOverflow();
  return d;
}

}  // namespace

SolveResult solveDividend(DividendFields& f, DividendChoice choice) {
  const double dividend = readDouble(f.dividend);
  const double price = readDouble(f.price);
  const double yield = readDouble(f.yield);

  switch (choice) {
    case DividendChoice::Dividend:
      if (!given(f.price) || !given(f.yield))
        return SolveResult::error(
            "You must enter non-zero values in the \"Yield\" and \"Price per Share\" fields.");
      // D = 0.01 * Y * P
      f.dividend = fixedResult(toDouble(Ext(0.01L) * yield * price), 10, 2);
      break;
    case DividendChoice::Price:
      if (!given(f.dividend) || !given(f.yield))
        return SolveResult::error(
            "You must enter non-zero values in the \"Yield\" and \"Dividend\" fields.");
      // P = D / Y * 100
      f.price = fixedResult(toDouble(Ext(dividend) / yield * 100), 10, 2);
      break;
    case DividendChoice::Yield:
      if (!given(f.dividend) || !given(f.price))
        return SolveResult::error(
            "You must enter non-zero values in the \"Dividend\" and \"Price per Share\" fields.");
      // Y = D / P * 100
      f.yield = generalResult(toDouble(Ext(dividend) / price * 100), 10);
      break;
  }

  SolveResult result;
  result.tape.call(std::string("------ ") + kDividendGroup + " ------",
                   captionLine(kDividendItem, f.dividend), captionLine(kPriceItem, f.price),
                   captionLine(kYieldItem, f.yield));
  return result;
}

}  // namespace tvx
