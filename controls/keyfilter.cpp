#include "controls/keyfilter.h"

#include "platform/textnum.h"

namespace tvx {

bool acceptKey(int keyCode, const std::string& text) {
  int code = keyCode & 0xFFFF;
  // Where the user's decimal separator is the comma, the comma key types it
  // and is a decimal key like the full stop; elsewhere it stays refused.
  if (code == vk::kComma && decimalSeparator() == ',') code = vk::kPeriod;
  const bool accepted = code == vk::kBackspace || code == vk::kTab ||
                        (code >= vk::kPageUp && code <= vk::kDown) || code == vk::kInsert ||
                        code == vk::kDelete || (code >= vk::k0 && code <= vk::k0 + 9) ||
                        (code >= vk::kNumpad0 && code <= vk::kNumpad0 + 9) ||
                        code == vk::kDecimal || code == vk::kPeriod;
  if (!accepted) return false;
  if ((code == vk::kDecimal || code == vk::kPeriod) && text.size() > 1) {
    // A second decimal point: a full stop before the character just typed,
    // or the user's own separator, which results are written with (and which
    // the keypad's decimal key types under some keyboard layouts).
    const std::string before = text.substr(0, text.size() - 1);
    const char sep = decimalSeparator();
    if (before.find('.') != std::string::npos) return false;
    if (sep != '.' && before.find(sep) != std::string::npos) return false;
  }
  return true;
}

int numpadKey(int keyCode) {
  // The pad's layout: each moving key with the digit it shares a key with.
  struct PadKey {
    int moving;
    int key;
  };
  static constexpr PadKey kPad[] = {
      {vk::kInsert, vk::kNumpad0},    {vk::kEnd, vk::kNumpad0 + 1},
      {vk::kDown, vk::kNumpad0 + 2},  {vk::kPageDown, vk::kNumpad0 + 3},
      {vk::kLeft, vk::kNumpad0 + 4},  {vk::kClear, vk::kNumpad0 + 5},
      {vk::kRight, vk::kNumpad0 + 6}, {vk::kHome, vk::kNumpad0 + 7},
      {vk::kUp, vk::kNumpad0 + 8},    {vk::kPageUp, vk::kNumpad0 + 9},
      {vk::kDelete, vk::kDecimal},
  };
  for (const PadKey& p : kPad)
    if (p.moving == keyCode) return p.key;
  return keyCode;
}

}  // namespace tvx
