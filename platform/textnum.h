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
double textToDouble(std::string_view text, char sep);
// The same test without throwing.
std::optional<ext> tryTextToExt(std::string_view text, char sep);

// Texts of the module windows' fields and of the settings file: written with
// the user's decimal separator, or typed with the full stop, the one
// separator the fields' key filter lets through. Either is accepted (one of
// them, once).
ext textToExt(std::string_view text);
double textToDouble(std::string_view text);
std::optional<ext> tryTextToExt(std::string_view text);

// Numbers read back from the settings file, which a user of any number
// format may have written: with whichever decimal separator the writer had,
// and never with a thousands separator. A comma and a full stop are both the
// separator then (one of them, once), whatever this user's is.
double fileTextToDouble(std::string_view text);

}  // namespace tvx
