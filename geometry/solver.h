#pragma once
// The Solve rule every solver page follows, on field texts (no widgets):
//
//   1. every filled field (text not empty) of the page is converted, in the
//      page's field order; a text that is no number throws ConvertError
//      before anything is written;
//   2. the page's `prepare` hook runs, if any;
//   3. the first case (for the current type) whose fields are all filled runs;
//      none: nothing happens;
//   4. the case writes its results one by one in general(15), straight into
//      the fields, so a later fault (FloatError, thrown on) keeps them;
//      a failed guard ends Solve with the invalid-data outcome, an
//      information message with the information outcome.
//
// The window shows the outcome: the "Error" dialog plus clearing every page
// for invalid data, the "Information" dialog for information.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geometry/page.h"
#include "platform/xfloat.h"

namespace tvx {

// Where a page's field texts live: the window's fields, or a plain list in
// tests. Indices follow the page's field list.
class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual std::string text(int index) const = 0;
  virtual void setText(int index, const std::string& text) = 0;
};

// Field texts in a list; remembers every write in order.
class VectorFields : public FieldAccess {
 public:
  explicit VectorFields(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  std::string text(int index) const override { return texts_.at(index); }
  void setText(int index, const std::string& text) override;

  const std::vector<std::string>& texts() const { return texts_; }
  const std::vector<std::pair<int, std::string>>& writes() const { return writes_; }

 private:
  std::vector<std::string> texts_;
  std::vector<std::pair<int, std::string>> writes_;
};

// What a case body works with.
class SolveContext {
 public:
  SolveContext(const SolverPage& page, FieldAccess& fields, std::string spinText);

  // The value a field held when Solve began (0 when it was empty).
  Ext operator[](const std::string& key) const;
  Ext read(const std::string& key) const { return (*this)[key]; }
  bool filled(const std::string& key) const;

  // Writes a result in general(15) into a field.
  void write(const std::string& key, Ext value);
  // Writes a result and returns it as shown: read back from the field's text.
  Ext writeShown(const std::string& key, Ext value);

  // A failed guard ends Solve with the invalid-data report.
  void guard(bool ok);
  // Ends Solve with an information message; nothing is cleared.
  void inform(const std::string& message);

  // The spin field's count: its text as a whole number, or the spin's start
  // value when the text is no whole number.
  Ext spin() const;
  // Scratch values of the page's own (e.g. angles computed in `prepare`).
  Ext& var(const std::string& name) { return vars_[name]; }

  // Used by solvePage().
  void load();

 private:
  int index(const std::string& key) const;

  const SolverPage& page_;
  FieldAccess& fields_;
  std::string spinText_;
  std::vector<bool> filled_;
  std::vector<Ext> values_;
  std::map<std::string, Ext> vars_;
};

struct SolveOutcome {
  enum class Kind {
    Nothing,      // no case applied
    Solved,       // a case ran to its end
    InvalidData,  // a guard failed: show `message` in "Error", then clear every page
    Information,  // show `message` in "Information"; nothing cleared
  };
  Kind kind = Kind::Nothing;
  std::string message;
  int caseNumber = 0;  // 1-based position in the page's list of the case run; 0: none
};

// Runs a page's Solve. `variant` is the chosen type switch item (1-based;
// pages without a switch pass 1). Throws ConvertError (step 1) or FloatError
// (an unguarded fault, after the results written so far).
SolveOutcome solvePage(const SolverNotebook& notebook, const SolverPage& page, int variant,
                       FieldAccess& fields, const std::string& spinText = {});

// The invalid-data report's message: the notebook's beginning, the figure
// phrase, "!".
std::string invalidDataMessage(const SolverNotebook& notebook, const SolverPage& page);

// A spin field's text as a count: a whole number as it is, otherwise `fallback`.
int spinCount(const std::string& text, int fallback);

}  // namespace tvx
