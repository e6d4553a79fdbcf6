#pragma once
// Cost, selling price and gross profit margin (profit as a percentage of the
// selling price): margin = (price - cost) / price * 100. Any one from the
// other two. The three values are held in double precision.
#include <string>

#include "finance/conventions.h"

namespace tvx {

enum class PricingChoice { Cost, Sell, Margin };

struct PricingFields {
  std::string cost;
  std::string sell;
  std::string margin;
};

inline constexpr const char* kPricingGroup = "Profit/Loss";
inline constexpr const char* kCostItem = "Cost ($):";
inline constexpr const char* kSellItem = "Selling Price ($):";
inline constexpr const char* kMarginItem = "Profit Margin (%):";

// Conversion and arithmetic failures throw tvx::Error.
SolveResult solvePricing(PricingFields& f, PricingChoice choice);

}  // namespace tvx
