// Any text either converts to a finite number that survives a round trip
// through the general form, or fails with the conversion message.
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/numforms.h"
#include "platform/textnum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char sep : {'.', ','}) {
    try {
      tvx::ext v = tvx::textToExt(text, sep);
      if (!std::isfinite(v)) std::abort();
      std::string g = tvx::general(v, 18, sep);
      tvx::ext back = tvx::textToExt(g, sep);
      if (v != 0 && std::fabs((back - v) / v) > 1e-17L) std::abort();
    } catch (const tvx::ConvertError& e) {
      // what() ends at an embedded NUL, so compare as C strings.
      if (std::string(e.what()) != tvx::notANumberMessage(text).c_str()) std::abort();
    }
  }
  return 0;
}
