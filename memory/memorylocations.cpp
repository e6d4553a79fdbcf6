#include "memory/memorylocations.h"

#include "engine/numforms.h"
#include "platform/textnum.h"

namespace tvx {

MemoryLocations::MemoryLocations() { clearAll(); }

const std::string& MemoryLocations::text(int i) const { return texts_.at(i); }

void MemoryLocations::setText(int i, std::string_view text) {
  texts_.at(i) = std::string(text.substr(0, kMaxText));
}

void MemoryLocations::clearAll() { texts_.fill("0"); }

ext MemoryLocations::value(int i, char sep) const { return textToExt(texts_.at(i), sep); }

void MemoryLocations::add(int i, std::string_view operand, char sep) {
  // Both conversions come first, so a text that is not a number changes nothing.
  Ext sum = Ext(value(i, sep)) + Ext(textToExt(operand, sep));
  setText(i, memoryForm(sum.v()));
}

void MemoryLocations::subtract(int i, std::string_view operand, char sep) {
  Ext difference = Ext(value(i, sep)) - Ext(textToExt(operand, sep));
  setText(i, memoryForm(difference.v()));
}

}  // namespace tvx
