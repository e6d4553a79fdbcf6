#include "platform/numforms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/cnumbers.h"

namespace tvx {

namespace {

// Rounds |x| to p significant digits: the digit string (exactly p digits)
// and the exponent e in the form 0.d1d2...dp x 10^e.
void roundSig(ext x, int p, std::string& digits, int& e) {
  const CNumbers c;
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*Le", p - 1, std::fabs(x));
  // buf: d.ddddde[+-]xx
  digits.clear();
  const char* s = buf;
  for (; *s && *s != 'e'; ++s)
    if (*s >= '0' && *s <= '9') digits += *s;
  e = std::atoi(s + 1) + 1;
}

void stripTrailingZeros(std::string& s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
}

}  // namespace

std::string general(ext x, int p, char sep) {
  if (!std::isfinite(x)) raiseInvalid();
  if (x == 0) return "0";
  std::string digits;
  int e = 0;
  roundSig(x, p, digits, e);
  stripTrailingZeros(digits);
  std::string out = x < 0 ? "-" : "";
  if (e >= -3 && e <= p) {
    if (e <= 0) {
      out += '0';
      out += sep;
      out.append(static_cast<size_t>(-e), '0');
      out += digits;
    } else {
      std::string intPart = digits.substr(0, std::min<size_t>(digits.size(), e));
      intPart.append(static_cast<size_t>(e) - intPart.size(), '0');
      out += intPart;
      if (digits.size() > static_cast<size_t>(e)) {
        out += sep;
        out += digits.substr(e);
      }
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += sep;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(e - 1);
  }
  return out;
}

std::string fixedForm(ext x, int p, int d, char sep) {
  if (!std::isfinite(x)) raiseInvalid();
  int intDigits = 0;
  if (x != 0) {
    std::string digits;
    int e = 0;
    roundSig(x, p, digits, e);
    intDigits = e;
  }
  int decimals = std::min(d, p - std::max(intDigits, 0));
  if (decimals < 0) return general(x, p, sep);
  // With fewer than p integer digits, significant digits may also start
  // after the point (0.000123): the decimal limit then still applies.
  char buf[512];
  {
    const CNumbers c;
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, x);
  }
  std::string s = buf;
  // A value that rounds to zero is written without a sign.
  bool allZero = true;
  for (char c : s)
    if (c >= '1' && c <= '9') allZero = false;
  if (allZero && !s.empty() && s[0] == '-') s.erase(0, 1);
  if (decimals > 0) {
    auto dot = s.find('.');
    if (dot != std::string::npos) s[dot] = sep;
  }
  if (d > decimals) {
    if (decimals == 0) s += sep;
    s.append(static_cast<size_t>(d - decimals), '0');
  }
  return s;
}

std::string finForm(ext x, char sep) {
  if (!std::isfinite(x)) raiseInvalid();
  std::string s;
  if (std::fabs(x) >= 1e18L) {
    s = general(x, 18, sep);
  } else {
    char buf[64];
    {
      const CNumbers c;
      std::snprintf(buf, sizeof buf, "%.2Lf", x);
    }
    s = buf;
    // A value that rounds to zero is written without a sign, as in the fixed form.
    if (s == "-0.00") s.erase(0, 1);
    auto dot = s.find('.');
    if (dot != std::string::npos) s[dot] = sep;
  }
  if (s.size() < 15) s.insert(0, 15 - s.size(), ' ');
  return s;
}

std::string memoryForm(ext x) {
  if (!std::isfinite(x)) raiseInvalid();
  char buf[64];
  {
    const CNumbers c;
    std::snprintf(buf, sizeof buf, "%.14Le", std::fabs(x));
  }
  std::string s = buf;  // d.dddddddddddddde[+-]xx
  auto epos = s.find('e');
  int e = std::atoi(s.c_str() + epos + 1);
  char expo[16];
  std::snprintf(expo, sizeof expo, "E%c%04d", e < 0 ? '-' : '+', std::abs(e));
  return std::string(x < 0 ? "-" : " ") + s.substr(0, epos) + expo;
}

std::string formatDisplay(ext x, const std::string& fmt) {
  if (fmt == kFmtGeneral) return general(x, 15);
  if (fmt == kFmtFin) return finForm(x);
  return "";
}

}  // namespace tvx
