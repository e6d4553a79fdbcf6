#pragma once
// The thirteen currency factors (US dollars per unit of each currency).
#include <array>
#include <string>

namespace tvx {

class IniFile;

inline constexpr const char* kCurrencySection = "Currency Factors";
inline constexpr std::array<const char*, 13> kCurrencyKeys = {
    "Belgian Franc", "British Pound", "Canadian $",     "French Franc", "German Mark",
    "Italian Lire",  "Israeli Shekel", "Japanese Yen",  "Mexican Peso", "Nigerian Naira",
    "Saudi Riyal",   "Swiss Franc",   "United States $"};

struct CurrencyTable {
  std::array<double, 13> factors{};  // 0 until loaded
};

// Reads the factors in key order (default "1"), each with either decimal
// separator ("1,5" as written under a comma, "1.5"). A value that is not a
// number throws ConvertError; the factors from that position on stay 0.
void loadCurrencyFactors(const IniFile& ini, CurrencyTable& table);

}  // namespace tvx
