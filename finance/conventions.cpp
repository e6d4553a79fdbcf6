/*
 * Implements the field tests, result forms and tape grouping that the financial modules share.
 * Every test and read looks only at a text's first line, so anything after a line break is
 * ignored. TapeBlock keeps tape-writer calls in order. lines() previews what appendTo() writes,
 * skipping empty further lines and cutting each line to the tape line limit in the same way.
 */
#include "finance/conventions.h"

#include "platform/numforms.h"
#include "platform/textnum.h"
#include "tape/tapewriter.h"

namespace tvx {

namespace {

std::string cut(const std::string& s) { return cutToChars(s, kTapeLineLimit); }

}  // namespace

std::string firstLine(std::string_view text) {
  // With no line break, find_first_of yields npos and substr keeps the whole text.
  size_t end = text.find_first_of("\r\n");
  return std::string(text.substr(0, end));
}

bool present(std::string_view fieldText) { return !firstLine(fieldText).empty(); }

bool given(std::string_view fieldText) {
  std::string line = firstLine(fieldText);
  return !line.empty() && line != "0";
}

std::optional<Ext> readPresent(std::string_view fieldText) {
  std::string line = firstLine(fieldText);
  if (line.empty()) return std::nullopt;
  return Ext(textToExt(line));
}

Ext ratePerPeriod(Ext annualPercent, int perYear) {
  // Example: 6 percent with monthly periods gives 6 * 0.01 / 12 = 0.005.
  return annualPercent * Ext(0.01L) / Ext(static_cast<ext>(perYear));
}

std::string fixedResult(Ext x, int p, int d) { return fixedForm(x.v(), p, d); }

std::string generalResult(Ext x, int p) { return general(x.v(), p); }

std::string captionLine(std::string_view caption, std::string_view fieldText) {
  std::string line(caption);
  line += ' ';
  line += firstLine(fieldText);
  return line;
}

TapeBlock& TapeBlock::call(std::string l1, std::string l2, std::string l3, std::string l4,
                           std::string l5) {
  calls_.push_back(Call{std::move(l1), std::move(l2), std::move(l3), std::move(l4), std::move(l5)});
  return *this;
}

std::vector<std::string> TapeBlock::lines() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) {
    out.push_back(cut(c[0]));
    for (size_t i = 1; i < c.size(); ++i)
      if (!c[i].empty()) out.push_back(cut(c[i]));
  }
  return out;
}

void TapeBlock::appendTo(TapeSink& tape) const {
  for (const Call& c : calls_) writeTape(tape, c[0], c[1], c[2], c[3], c[4]);
}

double readPresentDouble(const std::string& fieldText) {
  return present(fieldText) ? textToDouble(firstLine(fieldText)) : 0.0;
}

double toCheckedDouble(Ext v) {
  const double d = static_cast<double>(v.v());
  // A value beyond the double range becomes infinity in the cast and is reported as an overflow
  // rather than returned.
  if (std::isinf(d)) raiseOverflow();
  return d;
}

}  // namespace tvx
