#pragma once
// Text to number, as every field and the display are read.
//
// Accepted: optional blanks around, optional sign, digits with at most one
// decimal separator (at least one digit in all), optional exponent (E or e,
// optional sign, at least one digit). Anything else fails with
// "'<text>' is not a valid floating point value". The value is rounded
// correctly; a value beyond the extended range also fails.
#include <optional>
#include <string>
#include <string_view>

#include "platform/xfloat.h"

namespace tvx {

// The user's decimal separator, set once at start-up; '.' until then.
char decimalSeparator();
void setDecimalSeparator(char sep);

// The conversion message for a text, without the full stop.
std::string notANumberMessage(std::string_view text);

// Throws ConvertError when the text is not a number.
ext textToExt(std::string_view text, char sep);
inline ext textToExt(std::string_view text) { return textToExt(text, decimalSeparator()); }
double textToDouble(std::string_view text, char sep);
inline double textToDouble(std::string_view text) { return textToDouble(text, decimalSeparator()); }

// The same test without throwing.
std::optional<ext> tryTextToExt(std::string_view text, char sep);
inline std::optional<ext> tryTextToExt(std::string_view text) {
  return tryTextToExt(text, decimalSeparator());
}

}  // namespace tvx
