#include "platform/textnum.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace tvx {

namespace {
char g_sep = '.';

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the syntax and builds a copy with '.' as separator for strtold.
std::optional<std::string> normalise(std::string_view t, char sep) {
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
    } else if (c == sep && !seenSep) {
      out += '.';
      seenSep = true;
    } else {
      break;
    }
  }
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
    if (expDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  return out;
}

locale_t cLocale() {
  static locale_t loc = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return loc;
}
}  // namespace

char decimalSeparator() { return g_sep; }
void setDecimalSeparator(char sep) { g_sep = sep; }

std::string notANumberMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

std::optional<ext> tryTextToExt(std::string_view text, char sep) {
  auto norm = normalise(text, sep);
  if (!norm) return std::nullopt;
  errno = 0;
  ext v = strtold_l(norm->c_str(), nullptr, cLocale());
  if (std::isinf(v) || std::isnan(v)) return std::nullopt;
  return v;
}

ext textToExt(std::string_view text, char sep) {
  auto v = tryTextToExt(text, sep);
  if (!v) throw ConvertError(notANumberMessage(text));
  return *v;
}

double textToDouble(std::string_view text, char sep) {
  auto norm = normalise(text, sep);
  if (!norm) throw ConvertError(notANumberMessage(text));
  double v = strtod_l(norm->c_str(), nullptr, cLocale());
  if (std::isinf(v) || std::isnan(v)) throw ConvertError(notANumberMessage(text));
  return v;
}

}  // namespace tvx
