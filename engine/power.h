#pragma once
#include "platform/xfloat.h"

namespace tvx {

// b raised to e, as every window computes powers:
//   b > 0: exp(e * ln b);  b = 0: 0 for every e;  b < 0, e = 0: 1;
//   b < 0 otherwise: power(|b|, e) * cos(frac(e * 0.5) * pi * 2), which is
//   +-|b|^e for whole e and the real part of the principal power otherwise.
// Overflow or an invalid operation propagates as FloatError.
Ext power(Ext b, Ext e);

}  // namespace tvx
