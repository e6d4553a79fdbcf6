/*
 * Converts between US dollars and a chosen foreign currency with a factor table, and saves single
 * factors to the settings file. solveCurrency first replaces each non-positive factor with 1. It
 * then writes the chosen factor into the fields as fixed text with five decimals and reads that
 * text back, so the computation uses the rounded factor. The direction picks which field is the
 * input. The other field receives the result with two decimals, and one tape call records both
 * amounts.
 */
#include "finance/currencycalc.h"

#include "platform/numforms.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/settingsstore.h"
#include "platform/textnum.h"
#include "platform/xfloat.h"

namespace tvx {

namespace {

constexpr const char* kHeader = "--- Currency Conversion ---";
constexpr const char* kConvertsTo = "converts to";

std::string foreign(const std::string& amount, int index) {
  return amount + " " + kCurrencyItems.at(index);
}

}  // namespace

void checkCurrencyFactors(CurrencyTable& table) {
  // The negated test also catches NaN, which compares false to 0.
  for (double& f : table.factors)
    if (!(f > 0)) f = 1;
}

std::string currencyFactorText(const CurrencyTable& table, int index) {
  return fixedForm(table.factors.at(index), 10, 5);
}

void storeCurrencyFactor(CurrencyTable& table, int index, const std::string& text) {
  table.factors.at(index) = textToDouble(firstLine(text));
}

std::string settingsPath(const std::string& dir) {
  // An empty directory gives the bare file name, and a trailing slash is not doubled.
  if (dir.empty()) return kSettingsFileName;
  return dir.back() == '/' ? dir + kSettingsFileName : dir + "/" + kSettingsFileName;
}

void saveCurrencyFactor(const std::string& iniPath, int index, const std::string& text) {
  saveCurrencyFactor(SettingsLocation{iniPath, {}, false, {}}, index, text);
}

void saveCurrencyFactor(const SettingsLocation& at, int index, const std::string& text) {
  // Into the file as it is now: what another program saved since this one
  // started stays.
  const SaveResult saved = updateSettings(
      at,
      [&](IniFile& now) {
        now.writeString(kCurrencySection, kCurrencyKeys.at(index), firstLine(text));
        return true;
      },
      IniFile::kLockWaitMs);
  // Any outcome other than Saved ends in a FileError naming the file.
  if (saved != SaveResult::Saved) throw FileError("Unable to write to " + at.file);
}

SolveResult solveCurrency(CurrencyFields& f, CurrencyDirection direction, CurrencyTable& table,
                          int index) {
  checkCurrencyFactors(table);
  f.factor = currencyFactorText(table, index);

  // The amount is tested first; then the amount and the factor as shown are
  // read (the factor thus rounded to five decimals).
  SolveResult result;
  if (direction == CurrencyDirection::FromForeign) {
    if (!present(f.from))
      return SolveResult::error(
          "The \"Convert From [foreign currency]\" and \"Conversion Factor\" fields must "
          "contain valid data.");
    // readPresent returns a value here because present() was just checked on the same text.
    const Ext amount = *readPresent(f.from);
    const Ext factor = Ext(textToExt(firstLine(f.factor)));
    f.to = fixedResult(factor * amount, 10, 2);
    result.tape.call(kHeader, foreign(firstLine(f.from), index), kConvertsTo,
                     firstLine(f.to) + " US $");
  } else {
    if (!present(f.to))
      return SolveResult::error(
          "The \"Convert From United States $\" and \"Conversion Factor\" fields must contain "
          "valid data.");
    const Ext dollars = *readPresent(f.to);
    const Ext factor = Ext(textToExt(firstLine(f.factor)));
    // Example: 100 dollars at a factor of 1.25000 gives 100 / 1.25 = 80, written with two
    // decimals.
    f.from = fixedResult(dollars / factor, 10, 2);
    result.tape.call(kHeader, firstLine(f.to) + " US $", kConvertsTo,
                     foreign(firstLine(f.from), index));
  }
  return result;
}

}  // namespace tvx
