/*
 * Solves one of cost, selling price or margin from the other two text fields, writes the result
 * back into its field as fixed-point text, and returns a tape block listing all three. All three
 * texts are read before the switch, and each case then checks that its two inputs were given.
 */
#include "finance/pricingcalc.h"

#include <cmath>
#include <optional>

#include "platform/textnum.h"
#include "platform/xfloat.h"

namespace tvx {

SolveResult solvePricing(PricingFields& f, PricingChoice choice) {
  const double cost = readPresentDouble(f.cost);
  const double sell = readPresentDouble(f.sell);
  const double margin = readPresentDouble(f.margin);

  switch (choice) {
    case PricingChoice::Cost:
      if (!given(f.sell) || !given(f.margin))
        return SolveResult::error(
            "You must enter values in the \"Selling Price\" and \"Profit Margin\" fields");
      // C = S - (0.01 * M) * S
      f.cost = fixedResult(toCheckedDouble(Ext(sell) - (Ext(0.01L) * margin) * sell), 10, 2);
      break;
    // Example: cost 60 and margin 40 give 60 / (1 - 0.4) = 100, kept to two decimals.
    case PricingChoice::Sell:
      if (!given(f.cost) || !given(f.margin))
        return SolveResult::error(
            "You must enter values in the \"Cost\" and \"Profit Margin\" fields");
      // S = -C / (0.01 * M - 1), that is C / (1 - M / 100)
      f.sell = fixedResult(toCheckedDouble(-Ext(cost) / (Ext(0.01L) * margin - 1)), 10, 2);
      break;
    // Example: selling price 100 and cost 60 give (100 - 60) / 100 * 100 = 40, kept to three
    // decimals.
    case PricingChoice::Margin:
      if (!given(f.sell) || !given(f.cost))
        return SolveResult::error(
            "You must enter values in the \"Selling Price\" and \"Cost\" fields");
      // M = (S - C) / S * 100
      f.margin = fixedResult(toCheckedDouble((Ext(sell) - cost) / sell * 100), 10, 3);
      break;
  }

  SolveResult result;
  // The tape is built after the write-back, so it shows the solved value in its formatted text.
  result.tape.call(std::string("------ ") + kPricingGroup + " ------",
                   captionLine(kCostItem, f.cost), captionLine(kSellItem, f.sell),
                   captionLine(kMarginItem, f.margin));
  return result;
}

}  // namespace tvx
