#pragma once
// The tape writer through which the financial windows append their result
// blocks: the first line always (even when empty), then each further line
// only when it is not empty. Every line is cut to 255 characters.
#include <string>

#include "tape/tapesink.h"

namespace tvx {

inline constexpr std::size_t kTapeLineLimit = 255;

// The text cut to at most `limit` characters (UTF-8 code points, never
// splitting one).
std::string cutToChars(const std::string& text, std::size_t limit);

void writeTape(TapeSink& tape, const std::string& l1, const std::string& l2 = "",
               const std::string& l3 = "", const std::string& l4 = "", const std::string& l5 = "");

}  // namespace tvx
