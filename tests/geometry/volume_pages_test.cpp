// Every case of every volume page, its guards and its unguarded faults, on
// field texts.
#include <gtest/gtest.h>

#include "geometry/volumepages.h"
#include "tests/geometry/volume_surface_rows.h"

namespace tvx::test {
namespace {

// Runs each of the ten volume pages through solvePage on plain field texts, using the shared
// SolveRow and FaultRow checks. A row fills some fields of a tab and leaves the others empty. It
// then expects an outcome kind, case number, message and ordered writes, or else an Error with a
// given text. Three pages have no guards, so their bad inputs show up only as fault rows. Further
// tests check each guarded page's invalid-data message, the empty figure phrase of the unguarded
// pages, the tab order, the field count and the typing limit.
const char* const kDivZero = "Floating point division by zero";
const char* const kInvalid = "Invalid floating point operation";
const char* const kOverflow = "Floating point overflow";

// Volume figure phrases have no closing full stop, so these messages end in "Cube!" where the
// surface ones end in ".!".
std::string invalidFor(const std::string& figure) {
  return "The data entered is invalid for the " + figure + "!";
}

// No volume row expects an information outcome, so only these three kinds are aliased.
const Kind S = Kind::Solved;
const Kind N = Kind::Nothing;
const Kind E = Kind::InvalidData;

// The ring's V = 2π²·R·r², so R=2 and r=1 give 39.4784, and V=100 with R=2 gives r =
// √(100/39.4784) ≈ 1.59155. Having no guards, the ring accepts R=-2 and returns a negative volume.
// The cone's case 2 accepts V=0 and writes r=0 but rejects V=-10, while its case 1 rejects r=0.
// The sphere tries its radius first, so V=100 with r=1 overwrites V with 4π/3 ≈ 4.18879. V alone
// reaches case 2, whose guard rejects 0 and -5.
const std::vector<SolveRow> kSolveRows = {
    // Circular ring (no guards).
    {"Circular Ring", {{"V", "100"}, {"R", "2"}}, S, 1, {{"r", "1.59154943091895"}}},
    {"Circular Ring", {{"V", "100"}, {"r", "1"}}, S, 2, {{"R", "5.06605918211689"}}},
    {"Circular Ring", {{"R", "2"}, {"r", "1"}}, S, 3, {{"V", "39.4784176043574"}}},
    {"Circular Ring", {{"R", "3"}, {"r", "0.5"}}, S, 3, {{"V", "14.804406601634"}}},
    {"Circular Ring", {{"R", "-2"}, {"r", "1"}}, S, 3, {{"V", "-39.4784176043574"}}},
    {"Circular Ring", {{"V", "100"}, {"R", "2"}, {"r", "7"}}, S, 1, {{"r", "1.59154943091895"}}},
    {"Circular Ring", {{"V", "100"}}, N, 0, {}},
    {"Circular Ring", {}, N, 0, {}},
    // Cone.
    {"Cone", {{"V", "10"}, {"r", "2"}}, S, 1, {{"h", "2.38732414637843"}}},
    {"Cone", {{"V", "10"}, {"h", "3"}}, S, 2, {{"r", "1.78412411615277"}}},
    {"Cone", {{"r", "3"}, {"h", "4"}}, S, 3, {{"V", "37.6991118430775"}}},
    {"Cone", {{"V", "37.6991118430775"}, {"r", "3"}, {"h", "9"}}, S, 1, {{"h", "4"}}},
    {"Cone", {{"V", "0"}, {"h", "4"}}, S, 2, {{"r", "0"}}},
    {"Cone", {{"V", "10"}, {"r", "0"}}, E, 1, {}, invalidFor("Volume of Cone")},
    {"Cone", {{"V", "10"}, {"h", "0"}}, E, 2, {}, invalidFor("Volume of Cone")},
    {"Cone", {{"V", "-10"}, {"h", "3"}}, E, 2, {}, invalidFor("Volume of Cone")},
    {"Cone", {{"h", "3"}}, N, 0, {}},
    // Cube.
    {"Cube", {{"V", "8"}}, S, 1, {{"h", "2"}}},
    {"Cube", {{"V", "10"}}, S, 1, {{"h", "2.15443469003188"}}},
    {"Cube", {{"h", "3"}}, S, 2, {{"V", "27"}}},
    {"Cube", {{"h", "1.5"}}, S, 2, {{"V", "3.375"}}},
    {"Cube", {{"V", "27"}, {"h", "5"}}, S, 1, {{"h", "3"}}},
    {"Cube", {{"V", "0"}}, E, 1, {}, invalidFor("Volume of Cube")},
    {"Cube", {{"V", "-8"}}, E, 1, {}, invalidFor("Volume of Cube")},
    // Cylinder.
    {"Cylinder", {{"V", "100"}, {"r", "2"}}, S, 1, {{"h", "7.95774715459477"}}},
    {"Cylinder", {{"V", "100"}, {"h", "5"}}, S, 2, {{"r", "2.52313252202016"}}},
    {"Cylinder", {{"r", "2"}, {"h", "5"}}, S, 3, {{"V", "62.8318530717959"}}},
    {"Cylinder", {{"V", "100"}, {"r", "0"}}, E, 1, {}, invalidFor("Volume of Cylinder")},
    {"Cylinder", {{"V", "-100"}, {"h", "5"}}, E, 2, {}, invalidFor("Volume of Cylinder")},
    // Ellipsoid (no guards; a and b diameters, r a radius).
    {"Ellipsoid", {{"V", "10"}, {"r", "1"}, {"a", "2"}}, S, 1, {{"b", "4.77464829275686"}}},
    {"Ellipsoid", {{"V", "10"}, {"r", "1"}, {"b", "3"}}, S, 2, {{"a", "3.18309886183791"}}},
    {"Ellipsoid", {{"V", "10"}, {"a", "2"}, {"b", "3"}}, S, 3, {{"r", "1.59154943091895"}}},
    {"Ellipsoid", {{"r", "1"}, {"a", "2"}, {"b", "3"}}, S, 4, {{"V", "6.28318530717959"}}},
    {"Ellipsoid",
     {{"V", "10"}, {"r", "1"}, {"a", "2"}, {"b", "99"}},
     S,
     1,
     {{"b", "4.77464829275686"}}},
    {"Ellipsoid", {{"V", "10"}, {"r", "1"}}, N, 0, {}},
    // Paraboloid.
    {"Paraboloid", {{"V", "10"}, {"r", "2"}}, S, 1, {{"h", "1.59154943091895"}}},
    {"Paraboloid", {{"V", "10"}, {"h", "4"}}, S, 2, {{"r", "1.26156626101008"}}},
    {"Paraboloid", {{"r", "2"}, {"h", "4"}}, S, 3, {{"V", "25.1327412287183"}}},
    {"Paraboloid", {{"V", "10"}, {"r", "0"}}, E, 1, {}, invalidFor("Volume of Paraboloid")},
    {"Paraboloid", {{"V", "10"}, {"h", "0"}}, E, 2, {}, invalidFor("Volume of Paraboloid")},
    // Pyramid.
    {"Pyramid", {{"V", "10"}, {"A", "5"}}, S, 1, {{"h", "6"}}},
    {"Pyramid", {{"V", "10"}, {"h", "3"}}, S, 2, {{"A", "10"}}},
    {"Pyramid", {{"A", "6"}, {"h", "5"}}, S, 3, {{"V", "10"}}},
    {"Pyramid", {{"A", "2"}, {"h", "1"}}, S, 3, {{"V", "0.666666666666667"}}},
    {"Pyramid", {{"V", "10"}, {"h", "0"}}, E, 2, {}, invalidFor("Volume of Pyramid")},
    // Rectangular prism (no guards).
    {"Rect. Prism", {{"V", "24"}, {"a", "2"}, {"b", "3"}}, S, 1, {{"h", "4"}}},
    {"Rect. Prism", {{"V", "24"}, {"a", "2"}, {"h", "4"}}, S, 2, {{"b", "3"}}},
    {"Rect. Prism", {{"V", "24"}, {"b", "3"}, {"h", "4"}}, S, 3, {{"a", "2"}}},
    {"Rect. Prism", {{"a", "2"}, {"b", "3"}, {"h", "4"}}, S, 4, {{"V", "24"}}},
    {"Rect. Prism",
     {{"V", "10"}, {"a", "3"}, {"b", "7"}, {"h", "1"}},
     S,
     1,
     {{"h", "0.476190476190476"}}},
    {"Rect. Prism", {{"V", "24"}, {"a", "2"}}, N, 0, {}},
    // Sphere: the radius is tried first.
    {"Sphere", {{"r", "1"}}, S, 1, {{"V", "4.18879020478639"}}},
    {"Sphere", {{"r", "2"}}, S, 1, {{"V", "33.5103216382911"}}},
    {"Sphere", {{"V", "100"}}, S, 2, {{"r", "2.87941191148486"}}},
    {"Sphere", {{"V", "4.18879020478639"}}, S, 2, {{"r", "1"}}},
    {"Sphere", {{"V", "100"}, {"r", "1"}}, S, 1, {{"V", "4.18879020478639"}}},
    {"Sphere", {{"V", "0"}}, E, 2, {}, invalidFor("Volume of Sphere")},
    {"Sphere", {{"V", "-5"}}, E, 2, {}, invalidFor("Volume of Sphere")},
    {"Sphere", {}, N, 0, {}},
    // Spherical sector.
    {"Spherical Sector", {{"V", "10"}, {"r", "2"}}, S, 1, {{"h", "1.19366207318922"}}},
    {"Spherical Sector", {{"V", "10"}, {"h", "1"}}, S, 2, {{"r", "2.18509686118416"}}},
    {"Spherical Sector", {{"r", "2"}, {"h", "1"}}, S, 3, {{"V", "8.37758040957278"}}},
    {"Spherical Sector",
     {{"V", "10"}, {"r", "0"}},
     E,
     1,
     {},
     invalidFor("Volume of Spherical Sector")},
    {"Spherical Sector",
     {{"V", "0"}, {"h", "1"}},
     E,
     2,
     {},
     invalidFor("Volume of Spherical Sector")},
};

TEST(VolumePages, EveryCaseWritesItsResult) {
  // Each row gets its own fields built from its given texts, so rows are independent.
  for (const SolveRow& row : kSolveRows) checkRow(volumeNotebook(), row);
}

// Every fault here comes before any write, so each writes list is empty. Division by zero comes
// from a zero divisor, such as the ring's R with V=100, the cylinder's unguarded h or the
// pyramid's base A. An invalid operation comes from 0/0 with V=0, or from a root of a negative
// value, such as the ring with V=-100. The cube and sphere overflow when cubing a side or radius
// of 1E2000.
const std::vector<FaultRow> kFaultRows = {
    {"Circular Ring", {{"V", "100"}, {"R", "0"}}, {}, kDivZero},
    {"Circular Ring", {{"V", "-100"}, {"R", "2"}}, {}, kInvalid},
    {"Circular Ring", {{"V", "0"}, {"r", "0"}}, {}, kInvalid},
    {"Cube", {{"h", "1E2000"}}, {}, kOverflow},
    // The cylinder's height is not guarded.
    {"Cylinder", {{"V", "100"}, {"h", "0"}}, {}, kDivZero},
    {"Cylinder", {{"V", "0"}, {"h", "0"}}, {}, kInvalid},
    {"Ellipsoid", {{"V", "10"}, {"r", "0"}, {"a", "2"}}, {}, kDivZero},
    // Only the paraboloid's height is tested, not the sign under the root.
    {"Paraboloid", {{"V", "-10"}, {"h", "4"}}, {}, kInvalid},
    {"Pyramid", {{"V", "10"}, {"A", "0"}}, {}, kDivZero},
    {"Pyramid", {{"V", "0"}, {"A", "0"}}, {}, kInvalid},
    {"Rect. Prism", {{"V", "24"}, {"a", "0"}, {"b", "3"}}, {}, kDivZero},
    {"Spherical Sector", {{"V", "10"}, {"h", "0"}}, {}, kDivZero},
    {"Sphere", {{"r", "1E2000"}}, {}, kOverflow},
    // Text that is no number stops Solve before anything is written.
    {"Cone", {{"V", "."}, {"r", "2"}}, {}, "'.' is not a valid floating point value"},
    {"Sphere", {{"V", "12"}, {"r", "1-"}}, {}, "'1-' is not a valid floating point value"},
};

TEST(VolumePages, UnguardedFaultsAndBadTextEndSolveKeepingTheFields) {
  for (const FaultRow& row : kFaultRows) checkRow(volumeNotebook(), row);
}

// The window's failure table: one message per page with a figure phrase, and
// none on the three pages without guards.
TEST(VolumePages, InvalidDataMessagesOfEveryGuardedPage) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"Cone", "The data entered is invalid for the Volume of Cone!"},
      {"Cube", "The data entered is invalid for the Volume of Cube!"},
      {"Cylinder", "The data entered is invalid for the Volume of Cylinder!"},
      {"Paraboloid", "The data entered is invalid for the Volume of Paraboloid!"},
      {"Pyramid", "The data entered is invalid for the Volume of Pyramid!"},
      {"Sphere", "The data entered is invalid for the Volume of Sphere!"},
      {"Spherical Sector", "The data entered is invalid for the Volume of Spherical Sector!"},
  };
  const SolverNotebook& nb = volumeNotebook();
  // Pages are looked up by tab name, so the order of the table does not matter.
  for (const auto& [tab, message] : table) {
    EXPECT_EQ(invalidDataMessage(nb, nb.page(tab)), message);
  }
  // These three pages have no figure phrase. None of them has an invalid-data row above, only
  // fault rows.
  for (const char* tab : {"Circular Ring", "Ellipsoid", "Rect. Prism"}) {
    EXPECT_EQ(nb.page(tab).figure, "") << tab;
  }
}

TEST(VolumePages, TenPagesOfThirtyFieldsInTabOrder) {
  const SolverNotebook& nb = volumeNotebook();
  std::vector<std::string> tabs;
  for (const auto& p : nb.pages) tabs.push_back(p.tab);
  EXPECT_EQ(tabs, (std::vector<std::string>{"Circular Ring", "Cone", "Cube", "Cylinder",
                                            "Ellipsoid", "Paraboloid", "Pyramid", "Rect. Prism",
                                            "Sphere", "Spherical Sector"}));
  // 3 ring + 3 cone + 2 cube + 3 cylinder + 4 ellipsoid + 3 paraboloid + 3 pyramid + 4 prism + 2
  // sphere + 3 sector = 30.
  EXPECT_EQ(nb.fieldCount(), 30);
  // Every page caps typing at 15 characters, the same limit the window test checks by refusing a
  // sixteenth.
  for (const auto& p : nb.pages) EXPECT_EQ(p.typingLimit, 15) << p.tab;
}

}  // namespace
}  // namespace tvx::test
