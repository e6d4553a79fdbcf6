#pragma once
// What every financial module's calculation shares (no Qt here).
//
// How a module calculation is written:
//   - Take the window's field texts in a plain struct of std::string (the
//     window fills it from its controls and writes it back afterwards) and
//     the choices (radio item, period index, counts).
//   - Read each present field with readPresent() in the module's order; a
//     text that is not a number throws ConvertError, which ends Solve with
//     the general error box. Checked arithmetic (Ext, power) throws
//     FloatError the same way.
//   - Test what is known with given()/present() on the texts, never on the
//     values. When a test fails, return SolveResult::moduleError(message):
//     the window shows the module error box and appends nothing.
//   - Write results into the struct with fixedResult()/generalResult().
//   - Build the tape block from the texts as they stand after Solve:
//     result.tape.call(header, captionLine("Principal ($):", f.principal), ...)
//     Each call() is one tape-writer call (first line always, the others only
//     when not empty, each cut to 255 characters).
// The window (finance/moduleform.h) then maps the struct back to its
// controls, shows the module error or appends the block to services().tape().
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfloat.h"
#include "tape/tapesink.h"

namespace tvx {

// The first line of a field's text: everything before the first line break.
std::string firstLine(std::string_view text);

// Field tests on the first line: present = not empty; given = not empty and
// not exactly "0" ("0.0", "00" and "0.00" are given, with the value zero).
bool present(std::string_view fieldText);
bool given(std::string_view fieldText);

// Reading rule: converts the first line when it is present, otherwise
// returns nothing. Throws ConvertError for a text that is not a number.
std::optional<Ext> readPresent(std::string_view fieldText);
// The value of a field that was read, or 0 when it was not present.
inline Ext valueOr0(const std::optional<Ext>& v) { return v ? *v : Ext(0); }

// For the windows that keep their values in doubles (pricing, dividend): a
// present field read as a double, 0 when not present; throws ConvertError.
double readPresentDouble(const std::string& fieldText);
// A result stored in a double: beyond the double range it overflows.
double toCheckedDouble(Ext v);

// A period list item and how many periods it makes a year.
struct Period {
  const char* name;
  int perYear;
};

// The standard list (loan, financial, interest windows), in this order.
inline constexpr std::array<Period, 7> kStandardPeriods{{{"Annual", 1},
                                                         {"Day (360)", 360},
                                                         {"Day (365)", 365},
                                                         {"Monthly", 12},
                                                         {"Quarterly", 4},
                                                         {"Semi-Annual", 2},
                                                         {"Weekly", 52}}};

// The investment window's list, in this order.
inline constexpr std::array<Period, 9> kInvestmentPeriods{{{"Annually", 1},
                                                           {"Bi-Monthly", 6},
                                                           {"Bi-Weekly", 26},
                                                           {"Monthly", 12},
                                                           {"Quarterly", 4},
                                                           {"Semi-Annually", 2},
                                                           {"Semi-Monthly", 24},
                                                           {"Semi-Weekly", 104},
                                                           {"Weekly", 52}}};

// The names of a period list, in order (for filling a drop-down list).
template <size_t N>
std::vector<std::string> periodNames(const std::array<Period, N>& list) {
  std::vector<std::string> out;
  for (const Period& p : list) out.emplace_back(p.name);
  return out;
}

// Rate per period from an annual percentage: (R * 0.01) / m, in that order.
Ext ratePerPeriod(Ext annualPercent, int perYear);

// Result forms: fixed(P, D) and general(P) in the user's decimal separator.
std::string fixedResult(Ext x, int p, int d);
std::string generalResult(Ext x, int p);

// A caption line: the label, one space, the field's first line. A label
// ending in a space keeps it, so two spaces follow it.
std::string captionLine(std::string_view caption, std::string_view fieldText);

// The lines a Solve appends, grouped as tape-writer calls.
class TapeBlock {
 public:
  using Call = std::array<std::string, 5>;

  // One tape-writer call: l1 always, the others only when not empty.
  TapeBlock& call(std::string l1, std::string l2 = {}, std::string l3 = {}, std::string l4 = {},
                  std::string l5 = {});

  const std::vector<Call>& calls() const { return calls_; }
  bool empty() const { return calls_.empty(); }
  // The lines as they reach the tape (empty further lines skipped, cut).
  std::vector<std::string> lines() const;
  // Appends the block through the tape writer.
  void appendTo(TapeSink& tape) const;

 private:
  std::vector<Call> calls_;
};

// What a Solve ends with: a module error to show (nothing appended) or the
// tape block to append (possibly empty: nothing was computed).
struct SolveResult {
  std::string moduleError;
  TapeBlock tape;

  bool failed() const { return !moduleError.empty(); }
  static SolveResult error(std::string message) {
    SolveResult r;
    r.moduleError = std::move(message);
    return r;
  }
};

}  // namespace tvx
