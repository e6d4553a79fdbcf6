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
#include <vector>

#include "platform/xfloat.h"

namespace tvx {

// What was done to one location since it was last settled (loaded or
// saved): a text stored (a plain store, or "0" by clearing), then any number
// of sums. Replayed over the value in the settings file at the save, so that
// a sum adds to whatever another copy of the program stored meanwhile.
struct MemoryChange {
  bool stored = false;  // `text` replaces the location's value
  std::string text;
  struct Sum {
    bool subtract;
    std::string operand;
    char sep;
  };
  std::vector<Sum> sums;  // then added (or subtracted), in this order
  bool any() const { return stored || !sums.empty(); }
};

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

  // What was done to location i since it was last settled.
  const MemoryChange& change(int i) const { return changes_.at(i); }
  // The location takes `text` (cut at 80) as the value it now has in the
  // settings file: nothing is left to save.
  void settle(int i, std::string_view text);
  // A save that began when location i's change was `saved` has written
  // `text`: the location is settled when nothing was done to it since;
  // sums made since stay to be saved (over what was written); a store made
  // since stays as it is, as it replaces what was written.
  void settleSaved(int i, const MemoryChange& saved, std::string_view text);
  // `change` replayed over `base` (the location's text in the file) into
  // `out`: the text the location gets. False when a sum cannot be made over
  // that text (it is no number, or the sum overflows).
  static bool replay(const MemoryChange& change, const std::string& base, std::string& out);

  // Something was stored into some location since it was last settled.
  bool anyChange() const;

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
  void setSum(int i, std::string text, MemoryChange::Sum sum);

  std::array<std::string, kCount> texts_;
  std::array<MemoryChange, kCount> changes_;
};

}  // namespace tvx
