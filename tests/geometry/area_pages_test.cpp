// The area pages on field texts: for each row, the texts typed into the page's
// fields (key=text, blank-separated) and the texts every field of the page
// holds after Solve, or the invalid-data message, or the general error box's
// message. Expected values were worked out independently in exact arithmetic
// and rounded to 15 significant digits, following the "as shown" chains.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/areapages.h"
#include "geometry/solver.h"
#include "platform/errors.h"

namespace tvx {
namespace {

// The four outcomes a row can expect: Solve returns Solved, Nothing or InvalidData, or it throws
// an Error, which the test catches and calls Fault.
enum class Expect { Solved, Nothing, Invalid, Fault };

// One table row, which drives one test instance; the brace form lists page, variant, spin, inputs
// and state, and gets Solved with an empty message by default.
struct Row {
  // Tab name of the page, looked up with nb.page and matched against page.tab in the coverage
  // test.
  const char* page;
  // Passed to solvePage unchanged; only Triangle and Sector rows use 2.
  int variant;       // type switch item
  // A text, not a number: the row with "x" expects the same results as the row with "4", and "0"
  // expects a division-by-zero fault.
  const char* spin;  // polygon's number of sides text
  // Blank-separated key=text pairs read by parse; every key must name a field of the page, or the
  // row fails before Solve runs.
  const char* inputs;
  // Compared through describe, so the order of pairs in this string does not matter, only which
  // field holds which text.
  const char* state;  // every field of the page afterwards (the rest empty)
  Expect expect = Expect::Solved;
  // Checked only for Invalid and Fault rows; for Fault it is compared with the caught error's text
  // after withFullStop.
  const char* message = "";
};

// gtest finds this overload by argument-dependent lookup and uses it to name a failing parameter;
// only page, type and inputs are printed, not the expected state.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.page << " (type " << r.variant << ") " << r.inputs;
}

// Splits on whitespace and cuts each item at its first '=', so "a=b=c" gives key a and text "b=c";
// an empty string gives an empty map, and a repeated key keeps its last text. An item with no '='
// makes find return npos, so the key is the whole item and npos + 1 wraps to 0, which makes the
// text the whole item too.
std::map<std::string, std::string> parse(const std::string& s) {
  std::map<std::string, std::string> m;
  std::istringstream in(s);
  std::string item;
  while (in >> item) {
    auto eq = item.find('=');
    m[item.substr(0, eq)] = item.substr(eq + 1);
  }
  return m;
}

// Builds a canonical string in the page's field order, skipping blank texts, so two text vectors
// compare equal exactly when each field holds the same text; texts must have at least
// page.fields.size() entries.
std::string describe(const SolverPage& page, const std::vector<std::string>& texts) {
  std::string s;
  for (size_t i = 0; i < page.fields.size(); ++i) {
    if (texts[i].empty()) continue;
    if (!s.empty()) s += ' ';
    s += page.fields[i].key + "=" + texts[i];
  }
  return s;
}

// Rows whose Solve writes nothing: the page holds what was typed.
Row nothing(const char* page, int variant, const char* inputs) {
  // The expected state equals the inputs because no field may change; spin is empty because no
  // nothing row is a polygon row.
  return {page, variant, "", inputs, inputs, Expect::Nothing};
}
// Same shape as nothing but expects InvalidData with the given message; rows where a result is
// written before the guard fires use the brace form instead, with a longer state.
Row invalid(const char* page, int variant, const char* inputs, const char* message) {
  return {page, variant, "", inputs, inputs, Expect::Invalid, message};
}
// Spin comes last and defaults to empty so only the Reg. Polygon rows need to pass it; the state
// equals the inputs, so no write may happen before the throw.
Row fault(const char* page, int variant, const char* inputs, const char* message,
          const char* spin = "") {
  return {page, variant, spin, inputs, inputs, Expect::Fault, message};
}

// Worked examples: Circle r=1 gives A = π·1² = 3.14159265358979, d = 2 and p = 2π =
// 6.28318530717959; Circular Ring r=1 R=2 gives A = π(2² − 1²) = 9.42477796076938; Trapezoid a=2
// b=4 h=3 gives A = (2+4)/2·3 = 9. Rows that type more fields than a case needs, such as Circle
// "A=1 r=5 d=5 p=5" or Trapezium with h=7, expect the typed extras to be overwritten by the
// computed values.
const Row kRows[] = {
    // Solved, computed independently.
    {"Circle", 1, "", "r=1", "r=1 A=3.14159265358979 d=2 p=6.28318530717959"},
    {"Circle", 1, "", "p=1", "p=1 A=0.0795774715459477 r=0.159154943091895 d=0.318309886183791"},
    {"Circle", 1, "", "A=1", "A=1 r=0.564189583547756 d=1.12837916709551 p=3.54490770181103"},
    {"Circle", 1, "", "A=1 r=5 d=5 p=5",
     "A=1 r=0.564189583547756 d=1.12837916709551 p=3.54490770181103"},
    {"Circle", 1, "", "d=3", "d=3 A=7.06858347057703 r=1.5 p=9.42477796076938"},
    {"Circular Ring", 1, "", "r=1 R=2", "r=1 R=2 A=9.42477796076938"},
    {"Circular Ring", 1, "", "A=10 r=1", "A=10 r=1 R=2.04526254105381"},
    {"Circular Ring", 1, "", "A=10 R=3", "A=10 R=3 r=2.41182527106797"},
    {"Ellipse", 1, "", "a=1 b=2", "a=1 b=2 A=6.28318530717959"},
    {"Ellipse", 1, "", "A=10 a=2", "A=10 a=2 b=1.59154943091895"},
    {"Ellipse", 1, "", "A=10 b=4", "A=10 b=4 a=0.795774715459477"},
    {"Parabola", 1, "", "b=3 h=2", "b=3 h=2 A=4"},
    {"Parabola", 1, "", "A=4 b=3", "A=4 b=3 h=2"},
    {"Parabola", 1, "", "A=5 h=3", "A=5 h=3 b=2.5"},
    {"Parabola", 1, "", "b=1 h=1", "b=1 h=1 A=0.666666666666667"},
    {"Quadrant", 1, "", "r=2", "r=2 A=3.14159265358979 c=2.82842712474619"},
    {"Quadrant", 1, "", "r=3", "r=3 A=7.06858347057703 c=4.24264068711928"},
    {"Quadrant", 1, "", "A=1", "A=1 c=1.59576912160573 r=1.12837916709551"},
    {"Quadrant", 1, "", "c=2", "c=2 A=1.5707963267949 r=1.4142135623731"},
    {"Quadrant", 1, "", "c=3", "c=3 A=3.53429173528852 r=2.12132034355964"},
    {"Rectangle", 1, "", "A=10 a=3", "A=10 a=3 b=3.33333333333333 d=4.48454134902457"},
    {"Rectangle", 1, "", "A=12 a=5", "A=12 a=5 b=2.4 d=5.54616984954482"},
    {"Rectangle", 1, "", "A=12 b=4", "A=12 b=4 a=3 d=5"},
    {"Rectangle", 1, "", "A=10 b=3", "A=10 b=3 a=3.33333333333333 d=4.48454134902457"},
    {"Rectangle", 1, "", "A=12 d=5", "A=12 d=5 a=4 b=3"},
    {"Rectangle", 1, "", "A=10 d=5", "A=10 d=5 a=4.47213595499958 b=2.23606797749979"},
    {"Rectangle", 1, "", "a=3 b=4", "a=3 b=4 A=12 d=5"},
    {"Rectangle", 1, "", "a=3 d=5", "a=3 d=5 b=4 A=12"},
    {"Rectangle", 1, "", "a=2 d=3", "a=2 d=3 b=2.23606797749979 A=4.47213595499958"},
    {"Rectangle", 1, "", "b=4 d=5", "b=4 d=5 A=12 a=3"},
    {"Rectangle", 1, "", "b=3 d=7", "b=3 d=7 A=18.9736659610103 a=6.32455532033677"},
    {"Parallelogram", 1, "", "A=12 a=3 b=99", "A=12 a=3 b=4"},
    {"Parallelogram", 1, "", "A=12 b=5", "A=12 b=5 a=2.4"},
    {"Parallelogram", 1, "", "a=3 b=4.5", "a=3 b=4.5 A=13.5"},
    {"Trapezoid", 1, "", "a=2 b=4 h=3", "a=2 b=4 h=3 A=9"},
    {"Trapezoid", 1, "", "A=9 a=2 h=3", "A=9 a=2 h=3 b=4"},
    {"Trapezoid", 1, "", "A=9 b=4 h=3", "A=9 b=4 h=3 a=2"},
    {"Trapezoid", 1, "", "A=9 a=2 b=4", "A=9 a=2 b=4 h=3"},
    {"Trapezoid", 1, "", "A=10 a=1 b=2", "A=10 a=1 b=2 h=6.66666666666667"},
    {"Trapezium", 1, "", "a=4 b=1 c=2 g=3 h=5", "a=4 b=1 c=2 g=3 h=5 A=22.5"},
    {"Trapezium", 1, "", "A=22.5 a=4 b=1 c=2 g=3", "A=22.5 a=4 b=1 c=2 g=3 h=5"},
    {"Trapezium", 1, "", "A=22.5 a=4 b=1 c=2 g=3 h=7", "A=22.5 a=4 b=1 c=2 g=3 h=5"},
    {"Trapezium", 1, "", "A=22.5 a=4 b=1 c=2 h=5", "A=22.5 a=4 b=1 c=2 h=5 g=3"},
    {"Trapezium", 1, "", "A=22.5 a=4 b=1 g=3 h=5", "A=22.5 a=4 b=1 g=3 h=5 c=2"},
    {"Trapezium", 1, "", "A=22.5 a=4 c=2 g=3 h=5", "A=22.5 a=4 c=2 g=3 h=5 b=1"},
    {"Trapezium", 1, "", "A=22.5 b=1 c=2 g=3 h=5", "A=22.5 b=1 c=2 g=3 h=5 a=4"},
    {"Trapezium", 1, "", "A=10 b=1 c=2 g=3 h=3", "A=10 b=1 c=2 g=3 h=3 a=1.83333333333333"},
    {"Triangle", 1, "", "A=6 b=4", "A=6 b=4 h=3"},
    {"Triangle", 1, "", "A=6 h=3", "A=6 h=3 b=4"},
    {"Triangle", 1, "", "b=4 h=3", "b=4 h=3 A=6"},
    {"Triangle", 1, "", "A=7 b=3", "A=7 b=3 h=4.66666666666667"},
    {"Triangle", 2, "", "a=3 b=4", "a=3 b=4 A=6 c=5"},
    {"Triangle", 2, "", "a=3 c=5", "a=3 c=5 A=6 b=4"},
    {"Triangle", 2, "", "b=4 c=5", "b=4 c=5 A=6 a=3"},
    {"Triangle", 2, "", "A=6 a=3", "A=6 a=3 b=4 c=5"},
    {"Triangle", 2, "", "A=6 b=4", "A=6 b=4 a=3 c=5"},
    {"Triangle", 2, "", "A=10 a=3", "A=10 a=3 b=6.66666666666667 c=7.31057073315377"},
    {"Triangle", 2, "", "A=10 b=3", "A=10 b=3 a=6.66666666666667 c=7.31057073315377"},
    {"Triangle", 2, "", "a=1 c=2", "a=1 c=2 A=0.866025403784439 b=1.73205080756888"},
    nothing("Triangle", 2, "A=6 c=5"),  // area and c: no case
    {"Reg. Polygon", 1, "4", "S=2", "S=2 A=4 r=1 R=1.4142135623731"},
    {"Reg. Polygon", 1, "6", "A=10",
     "A=10 r=1.69904424484712 R=1.96188730425514 S=1.96188730425514"},
    {"Reg. Polygon", 1, "6", "A=10 r=1 R=1 S=1",
     "A=10 r=1.69904424484712 R=1.96188730425514 S=1.96188730425514"},
    {"Reg. Polygon", 1, "5", "r=1", "r=1 A=3.6327126400268 R=1.23606797749979 S=1.45308505601072"},
    {"Reg. Polygon", 1, "8", "R=2", "R=2 A=11.3137084989848 r=1.84775906502258 S=1.53073372946036"},
    {"Reg. Polygon", 1, "50", "S=1",
     "S=1 A=198.681810548316 r=7.94727242193265 R=7.96298555495432"},
    {"Reg. Polygon", 1, "x", "S=2", "S=2 A=4 r=1 R=1.4142135623731"},
    {"Reg. Polygon", 1, "3", "S=2",
     "S=2 A=1.73205080756888 r=0.577350269189626 R=1.15470053837925"},
    {"Sector", 1, "", "r=2 b=3", "r=2 b=3 A=3"},
    {"Sector", 1, "", "A=3 r=2", "A=3 r=2 b=3"},
    {"Sector", 1, "", "A=3 b=3", "A=3 b=3 r=2"},
    {"Sector", 2, "", "r=1 phi=90", "r=1 phi=90 A=0.785398163397448"},
    {"Sector", 2, "", "A=1 r=2", "A=1 r=2 phi=28.6478897565412"},
    {"Sector", 2, "", "A=1 phi=90", "A=1 phi=90 r=1.12837916709551"},
    {"Segment", 1, "", "r=2 h=1 c=3 b=4", "r=2 h=1 c=3 b=4 A=2.5"},
    {"Segment", 1, "", "A=2.5 r=2 h=1 c=3", "A=2.5 r=2 h=1 c=3 b=4"},
    {"Segment", 1, "", "A=2.5 r=2 h=1 c=3 b=9", "A=2.5 r=2 h=1 c=3 b=4"},
    {"Segment", 1, "", "A=2.5 r=2 h=1 b=4", "A=2.5 r=2 h=1 b=4 c=3"},
    {"Segment", 1, "", "A=2.5 r=2 c=3 b=4", "A=2.5 r=2 c=3 b=4 h=1"},
    {"Segment", 1, "", "A=2.5 h=1 c=3 b=4", "A=2.5 h=1 c=3 b=4 r=2"},
    {"Segment", 1, "", "A=1 r=3 h=1 c=2", "A=1 r=3 h=1 c=2 b=2"},
    {"Segment", 1, "", "r=3 h=1 c=2 b=3.3", "r=3 h=1 c=2 b=3.3 A=2.95"},
    {"Square", 1, "", "s=2", "s=2 A=4 d=2.82842712474619"},
    {"Square", 1, "", "A=2", "A=2 s=1.4142135623731 d=2"},
    {"Square", 1, "", "d=2", "d=2 A=2 s=1.4142135623731"},
    {"Square", 1, "", "A=0.00000001", "A=0.00000001 s=0.0001 d=0.00014142135623731"},
    {"Spandrel", 1, "", "r=1", "r=1 A=0.214601836602552 c=1.4142135623731"},
    {"Spandrel", 1, "", "A=1", "A=1 r=2.1586552217354 c=3.0527994910657"},
    {"Spandrel", 1, "", "c=2", "c=2 A=0.429203673205103 r=1.41421356237309"},
    {"Spandrel", 1, "", "c=3", "c=3 A=0.965708264711483 r=2.12132034355964"},
    {"Circle", 1, "", "p=0.0001",
     "p=0.0001 A=7.95774715459477E-10 r=1.59154943091895E-5 d=3.18309886183791E-5"},
    {"Rectangle", 1, "", "A=0 d=5", "A=0 d=5 a=5 b=0"},
    {"Quadrant", 1, "", "r=0", "r=0 A=0 c=0"},

    // Too few fields: nothing happens.
    nothing("Circle", 1, ""),
    nothing("Circular Ring", 1, "A=3"),
    nothing("Rectangle", 1, "d=5"),
    nothing("Trapezium", 1, "A=1 a=1 b=1 c=1"),
    nothing("Segment", 1, "A=1 r=1 h=1"),
    nothing("Sector", 2, "phi=90"),

    // Invalid data: guards.
    invalid("Circular Ring", 1, "r=2 R=2", "The data entered is invalid for a Circular Ring!"),
    invalid("Circular Ring", 1, "r=3 R=2", "The data entered is invalid for a Circular Ring!"),
    invalid("Circular Ring", 1, "A=10 R=1", "The data entered is invalid for a Circular Ring!"),
    invalid("Circular Ring", 1, "A=-10 r=1", "The data entered is invalid for a Circular Ring!"),
    invalid("Parallelogram", 1, "A=12 a=0", "The data entered is invalid for a Parallelogram!"),
    invalid("Parallelogram", 1, "A=12 b=0", "The data entered is invalid for a Parallelogram!"),
    invalid("Quadrant", 1, "A=-1", "The data entered is invalid for a Quadrant!"),
    // The zero chord writes the area, then the guard fires.
    {"Quadrant", 1, "", "c=0", "c=0 A=0", Expect::Invalid,
     "The data entered is invalid for a Quadrant!"},
    invalid("Rectangle", 1, "a=3 d=2", "The data entered is invalid for a Rectangle!"),
    invalid("Rectangle", 1, "A=12 a=0", "The data entered is invalid for a Rectangle!"),
    invalid("Rectangle", 1, "A=12 b=0", "The data entered is invalid for a Rectangle!"),
    invalid("Rectangle", 1, "A=13 d=5", "The data entered is invalid for a Rectangle!"),
    {"Rectangle", 1, "", "A=0 d=0", "A=0 d=0 a=0", Expect::Invalid,
     "The data entered is invalid for a Rectangle!"},
    invalid("Rectangle", 1, "b=3 d=2", "The data entered is invalid for a Rectangle!"),
    {"Rectangle", 1, "", "b=0 d=5", "b=0 d=5 A=0", Expect::Invalid,
     "The data entered is invalid for a Rectangle!"},
    invalid("Trapezoid", 1, "A=9 a=2 b=-2", "The data entered is invalid for a Trapezoid!"),
    invalid("Trapezoid", 1, "A=9 a=2 h=0", "The data entered is invalid for a Trapezoid!"),
    invalid("Trapezoid", 1, "A=9 b=4 h=0", "The data entered is invalid for a Trapezoid!"),
    invalid("Trapezium", 1, "A=1 a=2 b=1 c=-2 g=1", "The data entered is invalid for a Trapezium!"),
    invalid("Trapezium", 1, "A=1 a=2 b=-2 c=1 h=1", "The data entered is invalid for a Trapezium!"),
    invalid("Trapezium", 1, "A=1 a=2 b=1 g=1 h=0", "The data entered is invalid for a Trapezium!"),
    invalid("Trapezium", 1, "A=1 a=2 c=1 g=0 h=1", "The data entered is invalid for a Trapezium!"),
    invalid("Triangle", 2, "a=5 c=3", "The data entered is invalid for a Triangle!"),
    invalid("Triangle", 2, "b=5 c=3", "The data entered is invalid for a Triangle!"),
    invalid("Triangle", 2, "A=6 a=0", "The data entered is invalid for a Triangle!"),
    invalid("Triangle", 2, "A=6 b=0", "The data entered is invalid for a Triangle!"),
    invalid("Sector", 1, "A=3 r=0", "The data entered is invalid for a Sector!"),
    invalid("Sector", 1, "A=3 b=0", "The data entered is invalid for a Sector!"),
    invalid("Sector", 2, "A=1 r=0", "The data entered is invalid for a Sector!"),
    invalid("Sector", 2, "A=1 phi=0", "The data entered is invalid for a Sector!"),
    invalid("Segment", 1, "A=1 r=0 h=1 c=1", "The data entered is invalid for a Segment!"),
    invalid("Segment", 1, "A=1 r=2 h=2 b=1", "The data entered is invalid for a Segment!"),
    invalid("Segment", 1, "A=1 r=1 c=0 b=1", "The data entered is invalid for a Segment!"),
    invalid("Segment", 1, "A=1 h=1 c=2 b=2", "The data entered is invalid for a Segment!"),
    // The negative area is written first, then the guard fires.
    {"Segment", 1, "", "r=1 h=0 c=2 b=1", "r=1 h=0 c=2 b=1 A=-0.5", Expect::Invalid,
     "The data entered is invalid for a Segment!"},

    // Unguarded faults: the general error box; what was written stays.
    fault("Circle", 1, "A=-1", "Invalid floating point operation."),
    fault("Circle", 1, "r=.", "'.' is not a valid floating point value."),
    // Every filled field is converted first, also one the case does not use.
    fault("Circle", 1, "A=1 d=1x", "'1x' is not a valid floating point value."),
    fault("Ellipse", 1, "A=5 a=0", "Floating point division by zero."),
    fault("Ellipse", 1, "A=5 b=0", "Floating point division by zero."),
    fault("Parabola", 1, "A=4 b=0", "Floating point division by zero."),
    fault("Parabola", 1, "A=4 h=0", "Floating point division by zero."),
    fault("Trapezium", 1, "A=1 b=1 c=1 g=3 h=-3", "Floating point division by zero."),
    fault("Triangle", 1, "A=6 b=0", "Floating point division by zero."),
    fault("Triangle", 1, "A=6 h=0", "Floating point division by zero."),
    fault("Reg. Polygon", 1, "A=-1", "Invalid floating point operation.", "4"),
    fault("Reg. Polygon", 1, "S=2", "Floating point division by zero.", "0"),
    fault("Reg. Polygon", 1, "", "Floating point division by zero.", "0"),
    fault("Sector", 2, "A=-1 phi=90", "Invalid floating point operation."),
    fault("Square", 1, "A=-4", "Invalid floating point operation."),
    fault("Square", 1, "s=1E3000", "Floating point overflow."),
    fault("Spandrel", 1, "A=-1", "Invalid floating point operation."),
    // The first result stays when the second fails.
    {"Square", 1, "", "A=1E4932", "A=1E4932 s=1E2466", Expect::Fault, "Floating point overflow."},
};

// An empty fixture whose only job is to carry a Row as the test parameter.
class AreaPages : public ::testing::TestWithParam<Row> {};

// Fills the page's fields from the row, runs Solve once, checks the resulting texts for every
// outcome, then checks the outcome itself.
TEST_P(AreaPages, SolveWritesTheExpectedTexts) {
  const Row& row = GetParam();
  const SolverNotebook& nb = areaNotebook();
  const SolverPage& page = nb.page(row.page);
  auto in = parse(row.inputs);
  // One text per field of the page, all blank at first, so a field the row does not mention
  // reaches Solve empty.
  std::vector<std::string> texts(page.fields.size());
  for (auto& [key, text] : in) {
    int i = page.indexOf(key);
    // ASSERT stops this row here, before Solve, when indexOf gives a negative index for a key the
    // page lacks, so the index below is never negative.
    ASSERT_GE(i, 0) << key;
    texts[i] = text;
  }
  // solvePage reads and writes the fields through this object; texts() gives the final contents
  // and writes() records what Solve wrote.
  VectorFields fields(texts);
  // Stays default-constructed when Solve throws; the Fault branch never reads it.
  SolveOutcome out;
  std::string fault;
  try {
    // Only Error is caught; any other exception escapes and fails the test instead of matching a
    // row.
    out = solvePage(nb, page, row.variant, fields, row.spin);
  } catch (const Error& e) {
    // Passed through withFullStop before the comparison with the row's message; every fault
    // message in the table ends in a full stop.
    fault = withFullStop(e.what());
  }
  // The final texts are checked for every outcome, faults included, so results written before a
  // throw must appear in the state, as with Square A=1E4932, which keeps s=1E2466.
  EXPECT_EQ(describe(page, fields.texts()), describe(page, [&] {
              std::vector<std::string> want(page.fields.size());
              // Unlike the inputs, the state's keys are not checked with an assertion; indexOf's
              // result is used directly as an index.
              for (auto& [key, text] : parse(row.state)) want[page.indexOf(key)] = text;
              return want;
            }()));
  switch (row.expect) {
    case Expect::Solved:
      EXPECT_EQ(fault, "");
      // A solved row must not throw, and it must report Solved; its written values were already
      // checked through the state above.
      EXPECT_EQ(out.kind, SolveOutcome::Kind::Solved);
      break;
    case Expect::Nothing:
      EXPECT_EQ(fault, "");
      EXPECT_EQ(out.kind, SolveOutcome::Kind::Nothing);
      // Stronger than the state check: rewriting a field with the same text would leave the texts
      // equal but still fail here.
      EXPECT_TRUE(fields.writes().empty());
      break;
    case Expect::Invalid:
      EXPECT_EQ(fault, "");
      // An invalid row must report InvalidData rather than throw; its message is then compared
      // with the row's exact text.
      EXPECT_EQ(out.kind, SolveOutcome::Kind::InvalidData);
      EXPECT_EQ(out.message, row.message);
      break;
    case Expect::Fault:
      // Only the caught message is checked; with no throw, fault stays empty and fails against the
      // row's message.
      EXPECT_EQ(fault, row.message);
      break;
  }
}

// ValuesIn makes one test instance per element of kRows, in table order.
INSTANTIATE_TEST_SUITE_P(Rows, AreaPages, ::testing::ValuesIn(kRows));

// Every case of every page is reached by at least one row of the table.
TEST(AreaPagesTable, EveryCaseIsCovered) {
  // Runs every row again without checking texts or outcomes, only to record which case numbers
  // Solve reports.
  const SolverNotebook& nb = areaNotebook();
  // Keyed by tab name and case number; the check loop's operator[] inserts false for any pair
  // never seen.
  std::map<std::pair<std::string, int>, bool> seen;
  for (const Row& row : kRows) {
    const SolverPage& page = nb.page(row.page);
    std::vector<std::string> texts(page.fields.size());
    // No assertion here, so this relies on the parameterised test having shown that every input
    // key exists on its page.
    for (auto& [key, text] : parse(row.inputs)) texts[page.indexOf(key)] = text;
    VectorFields fields(texts);
    try {
      SolveOutcome out = solvePage(nb, page, row.variant, fields, row.spin);
      // A case number of 0 records nothing, and a row that throws records nothing either, so a
      // case reached only by faulting rows does not count as covered.
      if (out.caseNumber > 0) seen[{row.page, out.caseNumber}] = true;
    } catch (const Error&) {
    }
  }
  for (const SolverPage& page : nb.pages) {
    // Cases are counted from 1 to the page's number of cases, matching the positive case numbers
    // recorded above.
    for (size_t n = 1; n <= page.cases.size(); ++n) {
      // The extra parentheses keep the comma inside the braced pair from splitting the macro
      // argument.
      EXPECT_TRUE((seen[{page.tab, static_cast<int>(n)}])) << page.tab << " case " << n;
    }
  }
}

}  // namespace
}  // namespace tvx
