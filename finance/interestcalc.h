#pragma once
// Nominal and actual (effective) annual interest rates in percent, compounded
// m times a year:
//   actual  = ((1 + nominal / m)^m - 1)
//   nominal = m * ((1 + actual)^(1/m) - 1)
// Results have three significant digits.
#include <string>
#include <vector>

namespace tvx {

enum class InterestChoice { Nominal, Actual };

struct InterestFields {
  std::string nominal;
  std::string actual;
};

// This window appends its lines to the tape directly, not through the tape
// writer: its block ends with an empty line.
struct InterestOutcome {
  std::string moduleError;         // module error box text; empty on success
  std::vector<std::string> lines;  // appended to the tape one by one
};

inline constexpr const char* kNominalItem = "Nominal Rate (%):";
inline constexpr const char* kActualItem = "Actual Rate (%):";
inline constexpr const char* kInterestPeriodLabel = "Compounding Period:";

// Computes the chosen rate from the other one. Only the field the choice
// needs is read, after its test. Conversion and arithmetic failures throw
// tvx::Error.
InterestOutcome solveInterest(InterestFields& f, InterestChoice choice, int m,
                              const std::string& periodItem);

}  // namespace tvx
