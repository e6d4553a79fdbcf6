#pragma once
// Currency conversion with the program-wide factor table (US dollars per
// unit of each currency): foreign amount * factor = dollars, and back.
#include <array>
#include <string>

#include "finance/conventions.h"
#include "services/currencytable.h"
#include "platform/settingspath.h"

namespace tvx {

// The list items, in table order. The list says "French Frank"; its factor
// is kept under the key "French Franc" (kCurrencyKeys).
inline constexpr std::array<const char*, 13> kCurrencyItems = {
    "Belgian Franc", "British Pound",  "Canadian $",     "French Frank", "German Mark",
    "Italian Lire",  "Israeli Shekel", "Japanese Yen",   "Mexican Peso", "Nigerian Naira",
    "Saudi Riyal",   "Swiss Franc",    "United States $"};
inline constexpr int kBritishPound = 1;

enum class CurrencyDirection { FromForeign, FromDollars };

struct CurrencyFields {
  std::string from;    // amount in the chosen currency
  std::string factor;  // the chosen currency's factor
  std::string to;      // amount in US dollars
};

// Every factor that is not above zero becomes 1.
void checkCurrencyFactors(CurrencyTable& table);

// The factor as the factor field shows it: fixed(10, 5).
std::string currencyFactorText(const CurrencyTable& table, int index);

// Stores a typed factor as typed (even 0 or negative; the factor check
// corrects it later). A text that is not a number throws ConvertError.
void storeCurrencyFactor(CurrencyTable& table, int index, const std::string& text);

// Writes the factor text, unconverted, under the currency's key of the
// "Currency Factors" section of the settings file; nothing else in the file
// changes. Throws FileError("Unable to write to <path>") when the file
// cannot be written.
void saveCurrencyFactor(const std::string& iniPath, int index, const std::string& text);
// The same at the calculator's settings location (its folder is created
// when the file lives in the user's configuration folder).
void saveCurrencyFactor(const SettingsLocation& at, int index, const std::string& text);

// The settings file in a folder.
std::string settingsPath(const std::string& dir);

// Runs the factor check, writes the factor into its field and converts in
// the chosen direction, reading the factor back from its field. Conversion
// and arithmetic failures throw tvx::Error (the factor field stays written).
SolveResult solveCurrency(CurrencyFields& f, CurrencyDirection direction, CurrencyTable& table,
                          int index);

}  // namespace tvx
