#pragma once
// The investment calculation: a starting amount growing at an after-tax
// annual return, optional additions at the end of every period, and the
// target expressed in today's money after inflation.
//
// With r the after-tax rate per period, N = years * m periods,
// g = (1 + r)^N and s = (g - 1) / r (what N end-of-period additions of 1
// grow to):
//   target   T = g * S + s * A
//   start    S = (T - s * A) / g
//   addition A = (T - g * S) / s
//   today's value of the target F = T / (1 + j)^N, j the inflation per period.
#include <string>

#include "finance/conventions.h"

namespace tvx {

enum class InvestChoice { Start, Target, Periodic };

// The texts of the window's fields, read before Solve and written back after
// it (also when Solve ends with an error: whatever it wrote stays).
struct InvestFields {
  std::string start;
  std::string target;
  std::string future;
  int years = 1;
  std::string ret = "0";
  std::string amount = "0";
  std::string tax = "0";
  std::string inflation = "0";
};

// The fixed texts of the window, shared by its controls and its tape block.
inline constexpr const char* kInvestStartItem = "Starting amount ($):";
inline constexpr const char* kInvestTargetItem = "Target amount ($):";
inline constexpr const char* kInvestFutureLabel = "Future value:";
inline constexpr const char* kInvestYearsLabel = "Number of Years:";
inline constexpr const char* kInvestReturnLabel = "% Annual return on Investment (expected):";
inline constexpr const char* kInvestPeriodicRadio = "Investment ";
inline constexpr const char* kInvestAmountLabel = "Amount ($):";
inline constexpr const char* kInvestHowOftenLabel = "How Often?:";
inline constexpr const char* kInvestTaxLabel = "Tax rate (%):";
inline constexpr const char* kInvestInflationLabel = "Inflation rate (%):";

// Solves for the chosen quantity with m periods per year (periodItem is the
// list item, for the tape). Conversion and arithmetic failures throw
// tvx::Error; fields written before the failure keep their new text.
SolveResult solveInvestment(InvestFields& f, InvestChoice choice, int m,
                            const std::string& periodItem);

}  // namespace tvx
