#pragma once
// The numeric key filter of the module windows' entry fields: whether a
// released key may stay in a field that holds a number.
#include <string>

namespace tvx {

// Virtual-key codes the filter knows by name.
namespace vk {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kClear = 12;  // the numeric pad's 5 with Num Lock off
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int k0 = 48;        // '0' .. '9' are 48 .. 57
inline constexpr int kA = 65;        // 'A' .. 'Z' are 65 .. 90
inline constexpr int kNumpad0 = 96;  // numeric pad digits are 96 .. 105
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;  // the numeric pad's decimal key
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;
inline constexpr int kNumLock = 144;
inline constexpr int kSemicolon = 186;
inline constexpr int kEquals = 187;
inline constexpr int kComma = 188;
inline constexpr int kMinus = 189;
inline constexpr int kPeriod = 190;  // the full-stop key
inline constexpr int kSlash = 191;
}  // namespace vk

// keyCode: the virtual-key code of the key; text: the field's line, which
// already holds the character the key typed (if any) as its last character.
// Accepted are editing and moving keys, digits and the decimal point keys (the
// numeric pad's, the full stop and, where the user's decimal separator is the
// comma, the comma key); a decimal point key is refused when the text already
// had a full stop or the user's separator before its last character.
bool acceptKey(int keyCode, const std::string& text);

// The key of the numeric pad that a key typed on the pad is, whatever the
// Num Lock state. With Num Lock off the pad's keys come as the moving keys
// printed under their digits (End for 1, Down for 2, Clear for 5, Insert
// for 0, Delete for the decimal key); those give the pad's digit
// (kNumpad0 .. kNumpad0 + 9) or kDecimal. Any other code comes back as it
// was. Only for keys known to come from the pad: the moving keys of their
// own block are not digits.
int numpadKey(int keyCode);

}  // namespace tvx
