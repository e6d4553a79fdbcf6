// The Solve rule itself, on a small page of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/solver.h"
#include "platform/errors.h"
#include "platform/textnum.h"

namespace tvx {
namespace {

// A field that shows only its first few characters, as a narrow display
// would: values taken "as shown" must come from what it shows.
class NarrowFields : public FieldAccess {
 public:
  explicit NarrowFields(size_t n) : texts_(n) {}
  std::string text(int i) const override { return texts_.at(i); }
  // Keeps at most six characters, so a written 1/3 is held as "0.3333", the text a value read back
  // as shown must come from.
  void setText(int i, const std::string& t) override { texts_.at(i) = t.substr(0, 6); }
  std::vector<std::string> texts_;
};

// The page has four cases: the first needs x and y, the next two need x and are tagged 1 and 2,
// and the last needs z and writes the spin value into y. The tests show a tagged case applies only
// under its chosen type.
SolverNotebook testNotebook() {
  SolverPage page{
      .tab = "Test",
      .prefix = "Test",
      .fields = {{"x", "TestXEdit", "x ="}, {"y", "TestYEdit", "y ="}, {"z", "TestZEdit", "z ="}},
      .figure = "Test figure",
      .cases = {{{"x", "y"}, [](SolveContext& c) { c.inform("both"); }},
                {{"x"},
                 [](SolveContext& c) {
                   // writeShown returns y as the field shows it, so with x = 1 under NarrowFields
                   // y is 0.3333 and z becomes 0.9999, not 1.
                   Ext y = c.writeShown("y", c["x"] / 3);
                   c.write("z", y * 3);
                 },
                 1},
                {{"x"}, [](SolveContext& c) { c.guard(false); }, 2},
                {{"z"}, [](SolveContext& c) { c.write("y", c.spin()); }}},
      .spin = SpinField{"TestSpin", "TestPanel", "n:", 4, 50, 4},
  };
  // The invalid-data message is this beginning, the page's figure and "!".
  return SolverNotebook{.invalidBegin = "The data entered is invalid for the ", .pages = {page}};
}

TEST(SolveRule, AsShownValuesAreReadFromTheFieldsText) {
  auto nb = testNotebook();
  NarrowFields f(3);
  f.texts_[0] = "1";
  SolveOutcome out = solvePage(nb, nb.pages[0], 1, f);
  EXPECT_EQ(out.kind, SolveOutcome::Kind::Solved);
  EXPECT_EQ(f.texts_[1], "0.3333");
  EXPECT_EQ(f.texts_[2], "0.9999");
}

// Under type 2 the case tagged 1 is skipped and the third case's false guard rejects the data
// before anything is written; caseNumber counts cases from 1.
TEST(SolveRule, CasesFollowTheChosenType) {
  auto nb = testNotebook();
  VectorFields f({"1", "", ""});
  SolveOutcome out = solvePage(nb, nb.pages[0], 2, f);
  EXPECT_EQ(out.kind, SolveOutcome::Kind::InvalidData);
  EXPECT_EQ(out.message, "The data entered is invalid for the Test figure!");
  EXPECT_EQ(out.caseNumber, 3);
  EXPECT_TRUE(f.writes().empty());
}

// Later cases also match, but the first one only informs, so no field changes.
TEST(SolveRule, FirstCaseWithAllFieldsFilledWins) {
  auto nb = testNotebook();
  VectorFields f({"1", "2", "3"});
  SolveOutcome out = solvePage(nb, nb.pages[0], 1, f);
  EXPECT_EQ(out.kind, SolveOutcome::Kind::Information);
  EXPECT_EQ(out.message, "both");
  EXPECT_EQ(f.texts(), (std::vector<std::string>{"1", "2", "3"}));
}

// 0.00003 / 3 is written as 1E-5 into y (index 1), then z = 3E-5 (index 2), in the order the case
// writes them.
TEST(SolveRule, ResultsAreWrittenInOrderInGeneralForm) {
  auto nb = testNotebook();
  VectorFields f({"0.00003", "", ""});
  solvePage(nb, nb.pages[0], 1, f);
  ASSERT_EQ(f.writes().size(), 2u);
  EXPECT_EQ(f.writes()[0], (std::pair<int, std::string>{1, "1E-5"}));
  EXPECT_EQ(f.writes()[1], (std::pair<int, std::string>{2, "3E-5"}));
}

// Under a comma a value typed with the full stop (the one separator the
// fields let through) is read, results are written with the comma, and a
// result read back as shown is read with it.
TEST(SolveRule, UnderACommaTypedFullStopsAndWrittenCommasAreRead) {
  // The separator is process-wide, so it is set back to the full stop at the end.
  setDecimalSeparator(',');
  auto nb = testNotebook();
  VectorFields f({"1.5", "", ""});
  solvePage(nb, nb.pages[0], 1, f);
  // 1.5 / 3 is written "0,5"; z is three times the shown y, read back with the comma as 0.5,
  // giving "1,5".
  EXPECT_EQ(f.texts(), (std::vector<std::string>{"1.5", "0,5", "1,5"}));
  VectorFields g({"4,5", "", ""});
  solvePage(nb, nb.pages[0], 1, g);
  EXPECT_EQ(g.texts(), (std::vector<std::string>{"4,5", "1,5", "4,5"}));
  setDecimalSeparator('.');
}

TEST(SolveRule, ATextThatIsNoNumberStopsBeforeAnythingIsWritten) {
  auto nb = testNotebook();
  // The z text "-" fails conversion with ConvertError before the matching case writes anything.
  VectorFields f({"1", "", "-"});
  try {
    solvePage(nb, nb.pages[0], 1, f);
    FAIL() << "no conversion error";
  } catch (const ConvertError& e) {
    EXPECT_EQ(withFullStop(e.what()), "'-' is not a valid floating point value.");
  }
  EXPECT_TRUE(f.writes().empty());
}

TEST(SolveRule, SpinTextIsReadAsAWholeNumberOrTheStartValue) {
  auto nb = testNotebook();
  struct {
    const char* text;
    const char* written;
  } rows[] = {{"7", "7"}, {"0", "0"},   {"99", "99"}, {"", "4"},
              {"x", "4"}, {"2.5", "4"}, {"-", "4"},   {"-3", "-3"}};
  for (auto& r : rows) {
    // Only z is filled, so only the last case matches and writes the spin's value into y.
    VectorFields f({"", "", "1"});
    solvePage(nb, nb.pages[0], 1, f, r.text);
    EXPECT_EQ(f.texts()[1], r.written) << r.text;
  }
}

}  // namespace
}  // namespace tvx
