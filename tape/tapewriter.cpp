/*
 * Appends a block of up to five lines to a tape sink, each cut to kTapeLineLimit characters: the
 * first line always, the others only when not empty.
 */
#include "tape/tapewriter.h"

namespace tvx {

std::string cutToChars(const std::string& text, std::size_t limit) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Cuts where the first character past the limit starts, so a multi-byte character stays
      // whole: limit 2 on "aéb" gives "aé".
      if (chars == limit) return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

void writeTape(TapeSink& tape, const std::string& l1, const std::string& l2, const std::string& l3,
               const std::string& l4, const std::string& l5) {
  tape.appendLine(cutToChars(l1, kTapeLineLimit));
  for (const std::string* line : {&l2, &l3, &l4, &l5}) {
    if (!line->empty()) tape.appendLine(cutToChars(*line, kTapeLineLimit));
  }
}

}  // namespace tvx
