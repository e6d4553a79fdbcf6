#pragma once
// Dividend per share, price per share and dividend yield in percent:
// yield = dividend / price * 100. Any one from the other two. The three
// values are held in double precision.
#include <string>

#include "finance/conventions.h"

namespace tvx {

enum class DividendChoice { Dividend, Price, Yield };

struct DividendFields {
  std::string dividend;
  std::string price;
  std::string yield;
};

inline constexpr const char* kDividendGroup = "Dividend";
inline constexpr const char* kDividendItem = "Dividend ($):";
inline constexpr const char* kPriceItem = "Price per Share ($):";
inline constexpr const char* kYieldItem = "Yield (%):";

// Conversion and arithmetic failures throw tvx::Error.
SolveResult solveDividend(DividendFields& f, DividendChoice choice);

}  // namespace tvx
