/*
 * Raises b to e through exp and ln, with a cosine factor supplying a negative base's sign.
 */
#include "engine/power.h"

namespace tvx {

Ext power(Ext b, Ext e) {
  if (b.v() > 0) return xexp(e * xln(b));
  if (b.v() == 0) return Ext(0);
  if (e.v() == 0) return Ext(1);
  return power(xabs(b), e) * xcos(xfrac(e * Ext(0.5L)) * Ext(kPi) * Ext(2));
}

}  // namespace tvx
