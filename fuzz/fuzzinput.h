#pragma once
// Splits a fuzz input into a few choice bytes and field texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tvx::fuzz {

struct Input {
  std::vector<uint8_t> choices;
  std::vector<std::string> texts;
  uint8_t choice(size_t i) const { return i < choices.size() ? choices[i] : 0; }
  std::string text(size_t i) const { return i < texts.size() ? texts[i] : std::string(); }
};

// The first `nChoices` bytes are choices; the rest, split at '\n', are texts.
inline Input splitInput(const uint8_t* data, size_t size, size_t nChoices) {
  Input in;
  size_t i = 0;
  for (; i < size && i < nChoices; ++i) in.choices.push_back(data[i]);
  std::string cur;
  for (; i < size; ++i) {
    if (data[i] == '\n') {
      in.texts.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(data[i]);
    }
  }
  in.texts.push_back(cur);
  return in;
}

}  // namespace tvx::fuzz
