/*
 * Zeroes the table first, so a ConvertError partway leaves no factor from an earlier load beside
 * the new ones.
 */
#include "services/currencytable.h"

#include "platform/inifile.h"
#include "platform/textnum.h"

namespace tvx {

void loadCurrencyFactors(const IniFile& ini, CurrencyTable& table) {
  table.factors.fill(0.0);
  for (size_t i = 0; i < kCurrencyKeys.size(); ++i)
    table.factors[i] = fileTextToDouble(ini.readString(kCurrencySection, kCurrencyKeys[i], "1"));
}

}  // namespace tvx
