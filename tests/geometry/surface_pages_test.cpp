// Every case of every surface area page, its guards, the cone's read-back
// radius and its information message, on field texts.
#include <gtest/gtest.h>

#include "geometry/surfacepages.h"
#include "tests/geometry/volume_surface_rows.h"

namespace tvx::test {
namespace {

// Runs each surface area page of the notebook through solvePage on plain field texts, without a
// window, using the shared checkRow helpers. Each SolveRow fills the named fields of one tab and
// leaves the rest empty. It then expects an outcome kind, the case number taken, a message and the
// exact sequence of writes. Each FaultRow instead expects an Error with matching text, and the
// writes made before it must stay. A last test compares every page's tab and invalid-data message
// against a fixed table, and invalidFor rebuilds that message from a figure phrase so rows can
// name it briefly.
std::string invalidFor(const std::string& figure) {
  return "The data entered is invalid for the " + figure + "!";
}

const Kind S = Kind::Solved;
const Kind N = Kind::Nothing;
const Kind E = Kind::InvalidData;
const Kind I = Kind::Information;

// Figure phrases as the pages carry them, each with its own closing full stop. invalidFor
// therefore yields text ending in ".!", the same text the table at the end of the file expects.
const char* const kRing = "Surface Area of a Circular Ring.";
const char* const kCone = "Surface Area of a Cone.";
const char* const kCube = "Surface Area of a Cube.";
const char* const kPrism = "Surface Area of a Prism.";
const char* const kSphere = "Surface Area of a Sphere.";
const char* const kSegment = "Surface Area of a Spherical Segment.";

// Each row gives the tab, the filled fields, the kind, the case number, the results written in
// order and the message. Rows with more fields than a case needs show which case wins and that its
// result overwrites the given text. For example, the ring with S=100, R=2 and r=5 takes case 1 and
// writes r = 100/(4π²·2) = 100/78.957 ≈ 1.26651, replacing the 5. An N row with case 0 writes
// nothing and carries no message.
const std::vector<SolveRow> kSolveRows = {
    // Circular ring: S = 4π²·R·r.
    {"Circular Ring", {{"S", "100"}, {"R", "2"}}, S, 1, {{"r", "1.26651479552922"}}},
    {"Circular Ring", {{"S", "100"}, {"r", "1"}}, S, 2, {{"R", "2.53302959105844"}}},
    {"Circular Ring", {{"R", "2"}, {"r", "1"}}, S, 3, {{"S", "78.9568352087149"}}},
    {"Circular Ring", {{"S", "100"}, {"R", "2"}, {"r", "5"}}, S, 1, {{"r", "1.26651479552922"}}},
    {"Circular Ring", {{"S", "100"}, {"R", "0"}}, E, 1, {}, invalidFor(kRing)},
    {"Circular Ring", {{"S", "100"}, {"r", "0"}}, E, 2, {}, invalidFor(kRing)},
    {"Circular Ring", {{"r", "1"}}, N, 0, {}},
    // Cone: two results per case, in order.
    {"Cone", {{"S", "50"}, {"l", "5"}}, S, 1, {{"r", "3.18309886183791"}, {"c", "20"}}},
    {"Cone",
     {{"S", "50"}, {"r", "3"}},
     S,
     2,
     {{"l", "5.30516476972984"}, {"c", "18.8495559215388"}}},
    // The side comes from the radius as shown (3.18309886183791), not from
    // the exact quotient, which would give 5.
    {"Cone",
     {{"S", "50"}, {"c", "20"}},
     S,
     3,
     {{"r", "3.18309886183791"}, {"l", "4.99999999999999"}}},
    {"Cone",
     {{"l", "5"}, {"r", "3"}},
     S,
     4,
     {{"c", "18.8495559215388"}, {"S", "47.1238898038469"}}},
    {"Cone",
     {{"l", "5"}, {"c", "20"}},
     S,
     5,
     {{"r", "3.18309886183791"}, {"S", "50.0000000000001"}}},
    {"Cone",
     {{"r", "3"}, {"c", "20"}},
     I,
     6,
     {},
     "You cannot calculate the surface area of a cone with only radius and circumference given!"},
    // Surface, radius and circumference: case 2 overwrites the circumference.
    {"Cone",
     {{"S", "50"}, {"r", "3"}, {"c", "99"}},
     S,
     2,
     {{"l", "5.30516476972984"}, {"c", "18.8495559215388"}}},
    {"Cone", {{"S", "50"}, {"l", "0"}}, E, 1, {}, invalidFor(kCone)},
    {"Cone", {{"S", "50"}, {"r", "0"}}, E, 2, {}, invalidFor(kCone)},
    // The radius is written before it is tested.
    {"Cone", {{"S", "50"}, {"c", "0"}}, E, 3, {{"r", "0"}}, invalidFor(kCone)},
    {"Cone", {{"l", "5"}, {"c", "0"}}, S, 5, {{"r", "0"}, {"S", "0"}}},
    {"Cone", {{"S", "50"}}, N, 0, {}},
    // Cube: the surface wins.
    {"Cube", {{"S", "24"}}, S, 1, {{"h", "2"}}},
    {"Cube", {{"S", "10"}}, S, 1, {{"h", "1.29099444873581"}}},
    {"Cube", {{"h", "2"}}, S, 2, {{"S", "24"}}},
    {"Cube", {{"S", "24"}, {"h", "5"}}, S, 1, {{"h", "2"}}},
    {"Cube", {{"S", "0"}}, E, 1, {}, invalidFor(kCube)},
    {"Cube", {{"S", "-6"}}, E, 1, {}, invalidFor(kCube)},
    // Prism (rectangular box).
    {"Prism", {{"S", "52"}, {"a", "2"}, {"b", "3"}}, S, 1, {{"h", "4"}}},
    {"Prism", {{"S", "52"}, {"a", "2"}, {"h", "4"}}, S, 2, {{"b", "3"}}},
    {"Prism", {{"S", "52"}, {"b", "3"}, {"h", "4"}}, S, 3, {{"a", "2"}}},
    {"Prism", {{"a", "2"}, {"b", "3"}, {"h", "4"}}, S, 4, {{"S", "52"}}},
    {"Prism", {{"S", "100"}, {"a", "1"}, {"b", "2"}, {"h", "9"}}, S, 1, {{"h", "16"}}},
    {"Prism", {{"S", "10"}, {"a", "3"}, {"b", "4"}}, S, 1, {{"h", "-1"}}},
    {"Prism", {{"S", "52"}, {"a", "0"}, {"b", "0"}}, E, 1, {}, invalidFor(kPrism)},
    {"Prism", {{"S", "52"}, {"a", "-2"}, {"b", "2"}}, E, 1, {}, invalidFor(kPrism)},
    {"Prism", {{"S", "52"}, {"a", "0"}, {"h", "0"}}, E, 2, {}, invalidFor(kPrism)},
    {"Prism", {{"S", "52"}, {"b", "0"}, {"h", "0"}}, E, 3, {}, invalidFor(kPrism)},
    {"Prism", {{"a", "2"}, {"b", "3"}}, N, 0, {}},
    // Sphere: the surface is tried first.
    {"Sphere", {{"S", "100"}}, S, 1, {{"r", "2.82094791773878"}}},
    {"Sphere", {{"S", "12.5663706143592"}, {"r", "7"}}, S, 1, {{"r", "1"}}},
    {"Sphere", {{"r", "1"}}, S, 2, {{"S", "12.5663706143592"}}},
    {"Sphere", {{"r", "2"}}, S, 2, {{"S", "50.2654824574367"}}},
    {"Sphere", {{"S", "0"}}, E, 1, {}, invalidFor(kSphere)},
    {"Sphere", {{"S", "-1"}}, E, 1, {}, invalidFor(kSphere)},
    // Spherical segment: S = 2π·r·b.
    {"Spherical Segment", {{"S", "10"}, {"r", "2"}}, S, 1, {{"b", "0.795774715459477"}}},
    {"Spherical Segment", {{"S", "10"}, {"b", "1"}}, S, 2, {{"r", "1.59154943091895"}}},
    {"Spherical Segment", {{"r", "2"}, {"b", "1"}}, S, 3, {{"S", "12.5663706143592"}}},
    {"Spherical Segment", {{"S", "10"}, {"r", "0"}}, E, 1, {}, invalidFor(kSegment)},
    {"Spherical Segment", {{"S", "10"}, {"b", "0"}}, E, 2, {}, invalidFor(kSegment)},
    {"Spherical Segment", {{"b", "1"}}, N, 0, {}},
};

TEST(SurfacePages, EveryCaseWritesItsResults) {
  // checkRow builds fresh fields from each row's given texts, so no row sees the results of an
  // earlier one.
  for (const SolveRow& row : kSolveRows) checkRow(surfaceNotebook(), row);
}

// Faults that no guard catches end Solve with an Error. The cone with l = r = 1E4000 first writes
// c = 2π·1E4000 and then fails on its surface, so that c stays. The prism's "." fails before any
// case writes, which leaves an empty writes list.
const std::vector<FaultRow> kFaultRows = {
    {"Cube", {{"h", "1E3000"}}, {}, "Floating point overflow"},
    {"Sphere", {{"r", "1E2500"}}, {}, "Floating point overflow"},
    {"Circular Ring", {{"R", "1E4000"}, {"r", "1E4000"}}, {}, "Floating point overflow"},
    // The cone's first result stays when the second overflows.
    {"Cone",
     {{"l", "1E4000"}, {"r", "1E4000"}},
     {{"c", "6.28318530717959E4000"}},
     "Floating point overflow"},
    {"Prism", {{"S", "."}, {"a", "1"}, {"b", "2"}}, {}, "'.' is not a valid floating point value"},
};

TEST(SurfacePages, UnguardedFaultsAndBadTextEndSolveKeepingTheFields) {
  for (const FaultRow& row : kFaultRows) checkRow(surfaceNotebook(), row);
}

// The window's failure table: every figure phrase ends in a full stop, which
// stays in front of the "!".
TEST(SurfacePages, InvalidDataMessagesOfEveryPage) {
  // One row per tab, in the notebook's page order, because the loop below pairs pages and rows by
  // index.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"Circular Ring", "The data entered is invalid for the Surface Area of a Circular Ring.!"},
      {"Cone", "The data entered is invalid for the Surface Area of a Cone.!"},
      {"Cube", "The data entered is invalid for the Surface Area of a Cube.!"},
      {"Prism", "The data entered is invalid for the Surface Area of a Prism.!"},
      {"Sphere", "The data entered is invalid for the Surface Area of a Sphere.!"},
      {"Spherical Segment",
       "The data entered is invalid for the Surface Area of a Spherical Segment.!"},
  };
  const SolverNotebook& nb = surfaceNotebook();
  // Checking the size first keeps the index loop from reading past either list, and it catches an
  // added or removed page.
  ASSERT_EQ(nb.pages.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(nb.pages[i].tab, table[i].first);
    EXPECT_EQ(invalidDataMessage(nb, nb.pages[i]), table[i].second);
  }
  // 3 ring + 4 cone + 2 cube + 4 prism + 2 sphere + 3 segment fields = 18.
  EXPECT_EQ(nb.fieldCount(), 18);
}

}  // namespace
}  // namespace tvx::test
