#pragma once
// Rows of page inputs and the results Solve must write, shared by the volume
// and surface page tests. Expected texts were worked out by hand and with an
// independent 64-bit-significand calculation, not by running these pages.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "geometry/page.h"
#include "geometry/solver.h"
#include "platform/errors.h"

namespace tvx::test {

using KeyTexts = std::vector<std::pair<std::string, std::string>>;
using Kind = SolveOutcome::Kind;

// Solve ends normally: a case ran, a guard failed, a message, or no case applied.
struct SolveRow {
  std::string tab;
  KeyTexts given;  // filled fields; every other field of the page is empty
  Kind kind;
  int caseNumber;            // case taken, 0: none
  KeyTexts writes;           // results written, in order
  std::string message = {};  // invalid-data or information message
};

// Solve ends with an error (a text that is no number, an unguarded fault):
// what was written before it stays.
struct FaultRow {
  std::string tab;
  KeyTexts given;
  KeyTexts writes;
  std::string message;  // as the error carries it (the error box adds the full stop)
};

template <class Row>
std::string describe(const Row& r) {
  std::string s = r.tab + " {";
  for (const auto& [k, v] : r.given) s += " " + k + "=" + v;
  return s + " }";
}

// Field texts of a page from key/text pairs.
inline std::vector<std::string> pageTexts(const SolverPage& page, const KeyTexts& given) {
  std::vector<std::string> texts(page.fields.size());
  for (const auto& [key, text] : given) {
    int i = page.indexOf(key);
    EXPECT_GE(i, 0) << "no field " << key;
    if (i >= 0) texts[i] = text;
  }
  return texts;
}

inline void checkWrites(const SolverPage& page, const VectorFields& fields, const KeyTexts& given,
                        const KeyTexts& writes) {
  std::vector<std::string> expected = pageTexts(page, given);
  for (const auto& [key, text] : writes) expected[page.indexOf(key)] = text;
  KeyTexts written;
  for (const auto& [i, text] : fields.writes()) written.emplace_back(page.fields[i].key, text);
  EXPECT_EQ(written, writes);
  EXPECT_EQ(fields.texts(), expected);
}

inline void checkRow(const SolverNotebook& nb, const SolveRow& row) {
  SCOPED_TRACE(describe(row));
  const SolverPage& page = nb.page(row.tab);
  VectorFields fields(pageTexts(page, row.given));
  SolveOutcome out = solvePage(nb, page, 1, fields);
  EXPECT_EQ(out.kind, row.kind);
  EXPECT_EQ(out.caseNumber, row.caseNumber);
  EXPECT_EQ(out.message, row.message);
  checkWrites(page, fields, row.given, row.writes);
}

inline void checkRow(const SolverNotebook& nb, const FaultRow& row) {
  SCOPED_TRACE(describe(row));
  const SolverPage& page = nb.page(row.tab);
  VectorFields fields(pageTexts(page, row.given));
  try {
    solvePage(nb, page, 1, fields);
    ADD_FAILURE() << "Solve ended without an error";
  } catch (const Error& e) {
    EXPECT_EQ(e.what(), row.message);
  }
  checkWrites(page, fields, row.given, row.writes);
}

}  // namespace tvx::test
