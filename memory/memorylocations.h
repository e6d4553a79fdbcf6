#pragma once
// The calculator's ten memory locations. Each holds a text of at most 80
// characters: a plain store keeps the display text exactly as shown, memory
// arithmetic writes the 23-character form (" 1.45000000000000E+0001").
//
// Texts come back from the settings file as they were stored, under whatever
// number format the user who stored them had: a number written with a comma
// ("0,25") or a full stop is the same number under either separator (no
// thousands separator is ever stored).
#include <array>
#include <string>
#include <string_view>

#include "platform/xfloat.h"

namespace tvx {

class MemoryLocations {
 public:
  static constexpr int kCount = 10;
  static constexpr std::size_t kMaxText = 80;

  MemoryLocations();  // every location "0"

  // The location's text as stored; i is 0..9.
  const std::string& text(int i) const;
  // Sets the text, cut at 80 characters (used by plain stores and by loading settings).
  void setText(int i, std::string_view text);
  // Sets all ten locations to "0".
  void clearAll();

  // Counts the stores into location i (plain, added, subtracted, cleared),
  // the same text stored again included: tells whoever keeps the locations
  // elsewhere which ones were stored since it last looked.
  unsigned revision(int i) const { return revisions_.at(i); }

  // The location's text for a user whose decimal separator is sep: a number
  // stored with the other separator (the 23-character form, which is always
  // written with a full stop, or a text stored under another number format)
  // with sep in its place; any other text as stored.
  std::string textFor(int i, char sep) const;
  // That text converted with the decimal separator sep; throws ConvertError.
  ext value(int i, char sep) const;
  // Location i := 23-character form of (location i + operand text); throws ConvertError
  // (location unchanged) when either text is not a number, FloatError on overflow.
  void add(int i, std::string_view operand, char sep);
  // Location i := 23-character form of (location i - operand text); as add.
  void subtract(int i, std::string_view operand, char sep);

 private:
  std::array<std::string, kCount> texts_;
  std::array<unsigned, kCount> revisions_{};
};

}  // namespace tvx
