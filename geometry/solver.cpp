/*
 * Page and notebook lookups plus the Solve rule on field texts. solvePage wraps a FieldAccess in a
 * SolveContext, which reads every filled field once, then runs the page's prepare hook and the
 * first case that applies to the chosen type and has all its needs filled. guard and inform end a
 * case by throwing StopSolve, which solvePage turns into an outcome. Any other exception is not
 * caught here, so fields written before it keep their new text.
 */
#include "geometry/solver.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/numforms.h"
#include "platform/textnum.h"

namespace tvx {

namespace {

// Thrown by a failed guard or an information message; never leaves solvePage.
struct StopSolve {
  SolveOutcome::Kind kind;
  std::string message;
};

// Variant 0 applies to every type switch item; a case with variant 2 runs only when solvePage is
// given 2.
bool appliesTo(const SolverCase& c, int variant) { return c.variant == 0 || c.variant == variant; }

}  // namespace

int SolverPage::indexOf(const std::string& key) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

int SolverNotebook::pageIndex(const std::string& tab) const {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].tab == tab) return static_cast<int>(i);
  }
  return -1;
}

const SolverPage& SolverNotebook::page(const std::string& tab) const {
  int i = pageIndex(tab);
  if (i < 0) throw std::out_of_range("no page " + tab);
  return pages[i];
}

int SolverNotebook::fieldCount() const {
  int n = 0;
  for (const auto& p : pages) n += static_cast<int>(p.fields.size());
  return n;
}

// at() throws std::out_of_range before the write is recorded, so writes_ lists only writes that
// happened.
void VectorFields::setText(int index, const std::string& text) {
  texts_.at(index) = text;
  writes_.emplace_back(index, text);
}

SolveContext::SolveContext(const SolverPage& page, FieldAccess& fields, std::string spinText)
    : page_(page), fields_(fields), spinText_(std::move(spinText)) {}

void SolveContext::load() {
  // Empty fields stay unfilled with value 0. Values are read once here, so later writes never
  // change what operator[] returns.
  filled_.assign(page_.fields.size(), false);
  values_.assign(page_.fields.size(), Ext(0));
  for (size_t i = 0; i < page_.fields.size(); ++i) {
    std::string t = fields_.text(static_cast<int>(i));
    if (t.empty()) continue;
    filled_[i] = true;
    // A conversion failure here happens before prepare or any case, so no field has been written
    // yet.
    values_[i] = textToExt(t);
  }
}

int SolveContext::index(const std::string& key) const {
  int i = page_.indexOf(key);
  // A key missing from the page is a mistake in the page's table.
  if (i < 0) throw std::logic_error("page " + page_.tab + " has no field " + key);
  return i;
}

Ext SolveContext::operator[](const std::string& key) const { return values_[index(key)]; }

bool SolveContext::filled(const std::string& key) const { return filled_[index(key)]; }

void SolveContext::write(const std::string& key, Ext value) {
  // values_ is not updated, so c[key] still gives the value loaded at the start.
  fields_.setText(index(key), general(value.v(), 15));
}

Ext SolveContext::writeShown(const std::string& key, Ext value) {
  int i = index(key);
  fields_.setText(i, general(value.v(), 15));
  // Reading the field's text back lets later arithmetic use the value as displayed rather than the
  // full-precision one.
  return textToExt(fields_.text(i));
}

void SolveContext::guard(bool ok) {
  if (!ok) throw StopSolve{SolveOutcome::Kind::InvalidData, {}};
}

void SolveContext::inform(const std::string& message) {
  throw StopSolve{SolveOutcome::Kind::Information, message};
}

Ext SolveContext::spin() const {
  // A page without a spin falls back to 0.
  int fallback = page_.spin ? page_.spin->start : 0;
  return Ext(static_cast<ext>(spinCount(spinText_, fallback)));
}

int spinCount(const std::string& text, int fallback) {
  // Blanks around, an optional sign and digits; anything else is no whole number.
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string t = text.substr(b, e - b);
  size_t digits = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // Rejects empty text, a lone sign and more than nine digits, which keeps std::stoi within int
  // range: " 12 " gives 12, while "+", "1.5" and "1234567890" give the fallback.
  if (digits >= t.size() || t.size() - digits > 9) return fallback;
  if (!std::all_of(t.begin() + digits, t.end(), [](char ch) { return std::isdigit(ch) != 0; })) {
    return fallback;
  }
  return std::stoi(t);
}

std::string invalidDataMessage(const SolverNotebook& notebook, const SolverPage& page) {
  return notebook.invalidBegin + page.figure + "!";
}

SolveOutcome solvePage(const SolverNotebook& notebook, const SolverPage& page, int variant,
                       FieldAccess& fields, const std::string& spinText) {
  SolveContext ctx(page, fields, spinText);
  ctx.load();
  if (page.prepare) page.prepare(ctx);
  // The first matching case wins, so the order of the table's cases decides which one runs.
  for (size_t n = 0; n < page.cases.size(); ++n) {
    const SolverCase& c = page.cases[n];
    if (!appliesTo(c, variant)) continue;
    bool all = std::all_of(c.needs.begin(), c.needs.end(),
                           [&](const std::string& k) { return ctx.filled(k); });
    if (!all) continue;
    SolveOutcome out;
    // Counts every case in the list, including those skipped for their variant.
    out.caseNumber = static_cast<int>(n) + 1;
    try {
      c.run(ctx);
      out.kind = SolveOutcome::Kind::Solved;
    } catch (const StopSolve& s) {
      out.kind = s.kind;
      // A failed guard gets the message from the table; inform supplies its own.
      out.message = s.kind == SolveOutcome::Kind::InvalidData ? invalidDataMessage(notebook, page)
                                                              : s.message;
    }
    return out;
  }
  // No case applied: kind Nothing, caseNumber 0.
  return {};
}

SolverPage standardPage(std::string tab, std::string prefix, std::vector<SolverField> fields,
                        std::vector<std::string> instruction, std::string figure,
                        const std::string& folder, const std::string& picture,
                        std::vector<SolverCase> cases) {
  SolverPage p;
  p.tab = std::move(tab);
  // Copied rather than moved, because the memo and image names below are also built from it.
  p.prefix = prefix;
  p.fields = std::move(fields);
  p.typingLimit = 15;
  p.instructionName = prefix + "Memo";
  p.instruction = std::move(instruction);
  p.figure = std::move(figure);
  // For example, prefix "Cone", folder "surface" and picture "cone" give "ConeImage" and
  // ":/pictures/surface/cone.svg", with variant 0.
  p.pictures = {{prefix + "Image", ":/pictures/" + folder + "/" + picture + ".svg"}};
  p.cases = std::move(cases);
  return p;
}

}  // namespace tvx
