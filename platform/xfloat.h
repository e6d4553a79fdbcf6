#pragma once
// Checked extended arithmetic. Every operation looks at its result: a NaN is
// an invalid operation, an infinity an overflow (or a division by zero when
// it came from dividing by 0). Underflow and inexact results pass silently.
// The checks are explicit so they do not depend on compiler flags or on the
// floating-point environment.
#include <cmath>

#include "platform/errors.h"

namespace tvx {

using ext = long double;

// Checks a freshly computed value.
inline ext chk(ext r) {
  if (std::isnan(r)) raiseInvalid();
  if (std::isinf(r)) raiseOverflow();
  return r;
}

class Ext {
 public:
  constexpr Ext() = default;
  constexpr Ext(ext v) : v_(v) {}  // NOLINT: implicit on purpose
  constexpr ext v() const { return v_; }
  constexpr explicit operator ext() const { return v_; }

  friend Ext operator+(Ext a, Ext b) { return chk(a.v_ + b.v_); }
  friend Ext operator-(Ext a, Ext b) { return chk(a.v_ - b.v_); }
  friend Ext operator*(Ext a, Ext b) { return chk(a.v_ * b.v_); }
  friend Ext operator/(Ext a, Ext b) {
    if (b.v_ == 0) {
      if (a.v_ == 0 || std::isnan(a.v_)) raiseInvalid();
      raiseDivByZero();
    }
    return chk(a.v_ / b.v_);
  }
  friend constexpr Ext operator-(Ext a) { return Ext(-a.v_); }
  Ext& operator+=(Ext b) { return *this = *this + b; }
  Ext& operator-=(Ext b) { return *this = *this - b; }
  Ext& operator*=(Ext b) { return *this = *this * b; }
  Ext& operator/=(Ext b) { return *this = *this / b; }
  friend constexpr auto operator<=>(Ext a, Ext b) { return a.v_ <=> b.v_; }
  friend constexpr bool operator==(Ext a, Ext b) { return a.v_ == b.v_; }

 private:
  ext v_ = 0;
};

// Checked elementary functions. Domain errors are invalid operations; a pole
// (ln 0, 1/0) is a division by zero; a result beyond the range an overflow.
Ext xsqrt(Ext x);
Ext xln(Ext x);      // natural logarithm; ln 0 is a division by zero
Ext xlog10(Ext x);   // common logarithm; log 0 is a division by zero
Ext xexp(Ext x);
Ext xsin(Ext x);
Ext xcos(Ext x);
Ext xtan(Ext x);
Ext xatan(Ext x);
Ext xabs(Ext x);
Ext xint(Ext x);     // integer part, toward zero
Ext xfrac(Ext x);    // fractional part, x - xint(x)
Ext xround(Ext x);   // nearest integer, halves to even
Ext xtrunc(Ext x);   // same as xint

// Extended-precision constants.
inline constexpr ext kPi = 3.14159265358979323846264338327950288L;

}  // namespace tvx
