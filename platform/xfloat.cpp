/*
 * Implements the checked elementary functions: each tests its domain and poles before calling the
 * std function, then passes the result through chk so a NaN or infinity throws FloatError.
 */
#include "platform/xfloat.h"

#include <cmath>

namespace tvx {

void raiseInvalid() { throw FloatError(kInvalidOp); }
void raiseDivByZero() { throw FloatError(kDivByZero); }
void raiseOverflow() { throw FloatError(kOverflow); }

std::string withFullStop(const std::string& message) {
  // A message already ending in a full stop comes back unchanged, so the stop is never doubled.
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}

Ext xsqrt(Ext x) {
  // -0 is not below 0, so xsqrt(-0) passes and returns -0.
  if (x.v() < 0) raiseInvalid();
  return chk(std::sqrt(x.v()));
}

Ext xln(Ext x) {
  if (x.v() < 0) raiseInvalid();
  if (x.v() == 0) raiseDivByZero();
  return chk(std::log(x.v()));
}

Ext xlog10(Ext x) {
  if (x.v() < 0) raiseInvalid();
  if (x.v() == 0) raiseDivByZero();
  return chk(std::log10(x.v()));
}

Ext xexp(Ext x) { return chk(std::exp(x.v())); }
Ext xsin(Ext x) { return chk(std::sin(x.v())); }
Ext xcos(Ext x) { return chk(std::cos(x.v())); }
Ext xtan(Ext x) { return chk(std::tan(x.v())); }
Ext xatan(Ext x) { return chk(std::atan(x.v())); }
Ext xabs(Ext x) { return Ext(std::fabs(x.v())); }
Ext xint(Ext x) { return Ext(std::trunc(x.v())); }
Ext xtrunc(Ext x) { return Ext(std::trunc(x.v())); }
Ext xfrac(Ext x) { return Ext(x.v() - std::trunc(x.v())); }
Ext xround(Ext x) { return Ext(std::nearbyint(x.v())); }

}  // namespace tvx
