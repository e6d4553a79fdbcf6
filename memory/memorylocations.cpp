#include "memory/memorylocations.h"

#include "platform/numforms.h"
#include "platform/errors.h"
#include "platform/textnum.h"

namespace tvx {

MemoryLocations::MemoryLocations() { texts_.fill("0"); }

void MemoryLocations::setSum(int i, std::string text, MemoryChange::Sum sum) {
  texts_.at(i) = std::move(text);
  changes_.at(i).sums.push_back(std::move(sum));
}

const std::string& MemoryLocations::text(int i) const { return texts_.at(i); }

void MemoryLocations::setText(int i, std::string_view text) {
  texts_.at(i) = std::string(text.substr(0, kMaxText));
  changes_.at(i) = MemoryChange{true, texts_.at(i), {}};
}

bool MemoryLocations::anyChange() const {
  for (const MemoryChange& c : changes_)
    if (c.any()) return true;
  return false;
}

void MemoryLocations::clearAll() {
  for (int i = 0; i < kCount; ++i) setText(i, "0");
}

void MemoryLocations::settle(int i, std::string_view text) {
  texts_.at(i) = std::string(text.substr(0, kMaxText));
  changes_.at(i) = MemoryChange{};
}

namespace {

bool sameSum(const MemoryChange::Sum& a, const MemoryChange::Sum& b) {
  return a.subtract == b.subtract && a.operand == b.operand && a.sep == b.sep;
}

}  // namespace

void MemoryLocations::settleSaved(int i, const MemoryChange& saved, std::string_view text) {
  MemoryChange& now = changes_.at(i);
  if (now.stored != saved.stored || now.text != saved.text || now.sums.size() < saved.sums.size())
    return;  // stored into since: that store is what is saved next
  for (std::size_t k = 0; k < saved.sums.size(); ++k)
    if (!sameSum(now.sums[k], saved.sums[k])) return;
  if (now.sums.size() == saved.sums.size()) {
    settle(i, text);
    return;
  }
  // Only the sums made since remain, to be added to what the file now holds.
  now.stored = false;
  now.text.clear();
  now.sums.erase(now.sums.begin(), now.sums.begin() + static_cast<std::ptrdiff_t>(saved.sums.size()));
}

bool MemoryLocations::replay(const MemoryChange& change, const std::string& base,
                             std::string& out) {
  MemoryLocations m;
  m.texts_[0] = change.stored ? change.text : std::string(base).substr(0, kMaxText);
  try {
    for (const MemoryChange::Sum& s : change.sums) {
      if (s.subtract)
        m.subtract(0, s.operand, s.sep);
      else
        m.add(0, s.operand, s.sep);
    }
  } catch (const Error&) {
    return false;
  }
  out = m.texts_[0];
  return true;
}

namespace {

// " 1.50000000000000E+0000": sign or blank, a digit, a full stop, fourteen
// digits, "E", the exponent's sign and four digits.
bool isMemoryForm(std::string_view t) {
  auto digits = [&](std::size_t from, std::size_t n) {
    for (std::size_t k = from; k < from + n; ++k)
      if (t[k] < '0' || t[k] > '9') return false;
    return true;
  };
  return t.size() == 23 && (t[0] == ' ' || t[0] == '-') && digits(1, 1) && t[2] == '.' &&
         digits(3, 14) && t[17] == 'E' && (t[18] == '+' || t[18] == '-') && digits(19, 4);
}

}  // namespace

std::string MemoryLocations::textFor(int i, char sep) const {
  std::string t = texts_.at(i);
  // Sums and differences are kept in the one form whatever the separator;
  // the user's own separator makes them numbers for the user's format, so
  // they can be recalled and added to like any other value.
  if (sep != '.' && isMemoryForm(t)) {
    t[2] = sep;
    return t;
  }
  // A number stored under the other separator (a comma user's "0,25" read
  // by a full stop user, or the other way round) is the same number: its one
  // separator becomes this user's. A text that is no number either way stays
  // as it is, and its conversion fails as ever.
  if (tryTextToExt(t, sep)) return t;
  for (char other : {'.', ','}) {
    if (other == sep) continue;
    const std::size_t at = t.find(other);
    if (at == std::string::npos || t.find(other, at + 1) != std::string::npos) continue;
    std::string swapped = t;
    swapped[at] = sep;
    if (tryTextToExt(swapped, sep)) return swapped;
  }
  return t;
}

ext MemoryLocations::value(int i, char sep) const { return textToExt(textFor(i, sep), sep); }

void MemoryLocations::add(int i, std::string_view operand, char sep) {
  // Both conversions come first, so a text that is not a number changes nothing.
  Ext sum = Ext(value(i, sep)) + Ext(textToExt(operand, sep));
  setSum(i, memoryForm(sum.v()), {false, std::string(operand), sep});
}

void MemoryLocations::subtract(int i, std::string_view operand, char sep) {
  Ext difference = Ext(value(i, sep)) - Ext(textToExt(operand, sep));
  setSum(i, memoryForm(difference.v()), {true, std::string(operand), sep});
}

}  // namespace tvx
