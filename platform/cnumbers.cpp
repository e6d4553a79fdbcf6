/*
 * Makes the C locale once and keeps it, for CNumbers to put in place on a thread.
 */
#include "platform/cnumbers.h"

namespace tvx {

locale_t cNumericLocale() {
  // Made on the first call, once even when threads race, and never freed.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace tvx
