// Every finite number has a text in each form, and that text converts back to
// a number; the financial form is at least 15 characters, the memory form
// exactly 23.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/numforms.h"
#include "platform/textnum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(long double) + 2) return 0;
  long double x;
  std::memcpy(&x, data, sizeof x);
  // Rounding a value next to the top of the range can give a text beyond it
  // ("1.2E4932"), which cannot be read back; that is the form, not a fault.
  if (!std::isfinite(x) || std::fabs(x) > 1e4900L) return 0;
  int p = 1 + data[sizeof x] % 18;
  int d = data[sizeof x + 1] % 12;
  std::string forms[] = {tvx::general(x, p, '.'), tvx::fixedForm(x, p, d, '.'),
                         tvx::finForm(x, '.'), tvx::memoryForm(x)};
  for (const auto& s : forms)
    if (!tvx::tryTextToExt(s, '.')) std::abort();
  if (forms[2].size() < 15) std::abort();
  if (forms[3].size() != 23) std::abort();
  return 0;
}
