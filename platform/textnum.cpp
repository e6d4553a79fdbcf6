/*
 * Converts text to numbers in two steps. First it rewrites the text into a strict canonical form
 * with '.' as separator, then it parses that under the C numeric locale. The process locale
 * therefore never changes the result. The public overloads differ only in which separators they
 * accept: an explicit one, the stored user separator plus a full stop, or a comma plus a full stop
 * for file text.
 */
#include "platform/textnum.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/cnumbers.h"

namespace tvx {

namespace {
// Shared by every overload without a separator argument and read at each call, so a change affects
// later conversions only.
char g_sep = '.';

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the syntax and builds a copy with '.' as separator for strtold.
// With fullStopToo, a full stop is taken as the separator as well.
std::optional<std::string> normalise(std::string_view t, char sep, bool fullStopToo = false) {
  // Blanks are trimmed from the ends only; one inside the number stops the digit loop and then
  // fails the i != n test, so "1 2" is rejected.
  size_t i = 0, n = t.size();
  while (i < n && isBlank(t[i])) ++i;
  while (n > i && isBlank(t[n - 1])) --n;
  std::string out;
  if (i < n && (t[i] == '+' || t[i] == '-')) out += t[i++];
  int digits = 0;
  bool seenSep = false;
  for (; i < n; ++i) {
    char c = t[i];
    if (isDigit(c)) {
      out += c;
      ++digits;
    } else if ((c == sep || (fullStopToo && c == '.')) && !seenSep) {
      // Only the first separator is taken; with sep ',' and fullStopToo, "1,5.3" stops at the full
      // stop and fails, as both characters share the one allowance.
      out += '.';
      seenSep = true;
    } else {
      break;
    }
  }
  // Digits on either side of the separator count, so ".5" and "5." pass while "." and "+" fail.
  if (digits == 0) return std::nullopt;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    out += 'E';
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) out += t[i++];
    int expDigits = 0;
    for (; i < n && isDigit(t[i]); ++i) {
      out += t[i];
      ++expDigits;
    }
    // A dangling exponent such as "1e" or "1e+" is rejected here.
    if (expDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  return out;
}

}  // namespace

char decimalSeparator() { return g_sep; }
void setDecimalSeparator(char sep) { g_sep = sep; }

std::string notANumberMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

namespace {

std::optional<ext> toExt(std::string_view text, char sep, bool fullStopToo) {
  auto norm = normalise(text, sep, fullStopToo);
  if (!norm) return std::nullopt;
  errno = 0;
  ext v = strtold_l(norm->c_str(), nullptr, cNumericLocale());
  // A huge exponent such as "1e99999" parses to infinity and fails; an underflow to zero passes.
  if (std::isinf(v) || std::isnan(v)) return std::nullopt;
  return v;
}

ext toExtOrThrow(std::string_view text, char sep, bool fullStopToo) {
  auto v = toExt(text, sep, fullStopToo);
  if (!v) throw ConvertError(notANumberMessage(text));
  return *v;
}

double toDoubleOrThrow(std::string_view text, char sep, bool fullStopToo) {
  auto norm = normalise(text, sep, fullStopToo);
  if (!norm) throw ConvertError(notANumberMessage(text));
  // Parsed straight to double, not through ext, so the text is rounded only once.
  double v = strtod_l(norm->c_str(), nullptr, cNumericLocale());
  if (std::isinf(v) || std::isnan(v)) throw ConvertError(notANumberMessage(text));
  return v;
}

}  // namespace

std::optional<ext> tryTextToExt(std::string_view text, char sep) { return toExt(text, sep, false); }
ext textToExt(std::string_view text, char sep) { return toExtOrThrow(text, sep, false); }
double textToDouble(std::string_view text, char sep) { return toDoubleOrThrow(text, sep, false); }

std::optional<ext> tryTextToExt(std::string_view text) { return toExt(text, g_sep, true); }
ext textToExt(std::string_view text) { return toExtOrThrow(text, g_sep, true); }
double textToDouble(std::string_view text) { return toDoubleOrThrow(text, g_sep, true); }

double fileTextToDouble(std::string_view text) { return toDoubleOrThrow(text, ',', true); }

}  // namespace tvx
