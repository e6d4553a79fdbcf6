// Arbitrary key sequences. After every key the display holds a number, the
// text "ERROR", or what was typed of a number; tape lines stay within 255
// characters and the entry text within 80; only the documented conversion
// and floating-point errors leave the engine, and they leave it usable. The
// display is blank until the first value is shown.
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "platform/textnum.h"

namespace {
void press(tvx::Engine& e, uint8_t k) {
  switch (k % 40) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
      e.digit(k % 40);
      break;
    case 10: e.decimalPoint(); break;
    case 11: e.exponent(false); break;
    case 12: e.exponent(true); break;
    case 13: e.changeSign(); break;
    case 14: e.operatorKey(tvx::Op::Add); break;
    case 15: e.operatorKey(tvx::Op::Subtract); break;
    case 16: e.operatorKey(tvx::Op::Multiply); break;
    case 17: e.operatorKey(tvx::Op::Divide); break;
    case 18: e.operatorKey(tvx::Op::Power); break;
    case 19: e.operatorKey(tvx::Op::Root); break;
    case 20: e.operatorKey(tvx::Op::Hypot); break;
    case 21: e.operatorKey(tvx::Op::Perm); break;
    case 22: e.operatorKey(tvx::Op::Comb); break;
    case 23: e.percent(); break;
    case 24: e.equals(); break;
    case 25: e.clear(); break;
    case 26: e.pi(); break;
    case 27: e.backspace(); break;
    case 28: e.function(static_cast<tvx::Fn>(1 + (k / 40) % 20)); break;
    case 29: e.trigKey(tvx::kTrigKeys[(k / 40) % 6]); break;
    case 30: e.switchTrigType(); break;
    case 31: e.switchAngleUnit(); break;
    case 32: e.store(); break;
    case 33: e.recall(); break;
    case 34: e.clearMemory(); break;
    case 35: e.toggleDisplayMode(); break;
    case 36: e.activate(); break;
    case 37: e.function(tvx::Fn::Factorial); break;
    case 38: e.function(tvx::Fn::Reciprocal); break;
    default: e.digit(k % 10); break;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tvx::VectorTape tape;
  tvx::Engine e(tape);
  e.setReciprocalOfZeroHandler([] {});
  e.startUp(size > 0 && data[0] & 1 ? ',' : '.');
  e.startShowing();
  for (size_t i = 1; i < size; ++i) {
    try {
      press(e, data[i]);
    } catch (const tvx::ConvertError&) {
    } catch (const tvx::FloatError&) {
    }
    const std::string& d = e.display();
    // The display holds a number, "ERROR" (to which E+ may append, as to any
    // display), or what was typed of a number: blanks, digits, the separator, "E" and
    // signs only (". E-" gives ".E-"; the next digit reports the conversion).
    bool ok = d.empty() || tvx::tryTextToExt(d, e.decimalSeparator()) ||
              (d.rfind("ERROR", 0) == 0 && e.error());
    if (!ok) {
      ok = d.size() <= 255;
      for (char c : d)
        if (!((c >= '0' && c <= '9') || c == e.decimalSeparator() || c == 'E' || c == '+' || c == ' ' ||
              c == '-'))
          ok = false;
    }
    if (!ok) std::abort();
    for (const auto& line : tape.lines())
      if (line.size() > 255) std::abort();
    if (e.entryText().size() > 80) std::abort();
    if (tape.lines().size() > 2000) tape.clear();
  }
  return 0;
}
