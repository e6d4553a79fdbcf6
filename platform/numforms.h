#pragma once
// The number forms every window writes numbers in.
#include <string>

#include "platform/textnum.h"
#include "platform/xfloat.h"

namespace tvx {

// general(P): at most P significant digits, trailing zeros dropped; fixed
// notation for 0.0001 <= |x| < 10^P after rounding, otherwise "1.234E-5".
// The display's "%g" is general(15).
std::string general(ext x, int p, char sep);
inline std::string general(ext x, int p = 15) { return general(x, p, decimalSeparator()); }

// fixed(P, D): rounded to at most P significant digits and D decimals,
// exactly D decimals written; general(P) when more than P integer digits.
std::string fixedForm(ext x, int p, int d, char sep);
inline std::string fixedForm(ext x, int p, int d) { return fixedForm(x, p, d, decimalSeparator()); }

// The display's financial form "%15.2f": two decimals, right-aligned in 15
// characters (longer texts are not cut); general(18) from 10^18 on.
std::string finForm(ext x, char sep);
inline std::string finForm(ext x) { return finForm(x, decimalSeparator()); }

// The 23-character form memory arithmetic writes: " 1.50000000000000E+0000".
// Always with a full stop.
std::string memoryForm(ext x);

// Display format texts as the settings file stores them.
inline constexpr const char* kFmtGeneral = "%g";
inline constexpr const char* kFmtFin = "%15.2f";

// Formats in a display format: "%g", "%15.2f", or "" (empty text).
std::string formatDisplay(ext x, const std::string& fmt);

}  // namespace tvx
