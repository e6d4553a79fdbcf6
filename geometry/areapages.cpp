/*
 * Describes the fifteen plane figures of the area notebook as data for a shared solver. Each page
 * names its fields, captions and pictures and lists cases; a case is keyed by the fields that must
 * be known and holds a lambda that reads them from a SolveContext and writes the rest, and the
 * cases of one page rearrange the same figure formula for each unknown. Guard checks come before
 * the division or square root that needs them, and writeShown returns a value that later formulas
 * in the same case reuse. The polygon page fills shared variables through its prepare hook, and
 * the sector and triangle pages tag cases with a type-switch item.
 */
#include "geometry/areapages.h"

#include "geometry/constants.h"
#include "geometry/solver.h"

namespace tvx {

namespace {

using namespace tvx::geo;
using Ctx = SolveContext;

// Builds a resource path from a picture's base name, e.g. pic("circle") gives
// ":/pictures/area/circle.svg"; the ":/" prefix makes Qt look in the compiled-in resources.
std::string pic(const char* name) { return std::string(":/pictures/area/") + name + ".svg"; }

// Any single known value settles the other three, so every circle case is keyed by one field.
SolverPage circle() {
  return {
      .tab = "Circle",
      .prefix = "Circle",
      .fields = {{"A", "CircleAreaEdit", "Area (A) =", -1, 0, "AreaLabel"},
                 {"r", "CircleRadiusEdit", "Radius (r) =", -1, 0, "RadiusLabel"},
                 {"d", "CircleDiameterEdit", "Diameter (d) =", -1, 0, "DiameterLabel"},
                 {"p", "CirclePerimeterEdit", "Perimeter (p) =", -1, 0, "PerimeterLabel"}},
      .typingLimit = 10,
      .instructionName = "CircleMemo",
      .instruction = {"Enter any known ", "value, then ", "'Solve'."},
      .pictures = {{"CircleImage", pic("circle")}},
      .cases = {{{"A"},
                 [](Ctx& c) {
                   // The radius is the square root of A times kInvPi, the diameter twice that, and
                   // the perimeter twice the square root of kPi times A; all three come straight
                   // from A, so none depends on an earlier write.
                   c.write("r", xsqrt(c["A"] * kInvPi));
                   c.write("d", xsqrt(c["A"] * kInvPi) * 2);
                   c.write("p", xsqrt(kPi * c["A"]) * 2);
                 }},
                {{"r"},
                 [](Ctx& c) {
                   // From the radius: area r·r·kPi, diameter 2r, perimeter k2Pi·r; r = 2 gives d =
                   // 4.
                   Ext r = c["r"];
                   c.write("A", r * r * kPi);
                   c.write("d", r * 2);
                   c.write("p", k2Pi * r);
                 }},
                {{"d"},
                 [](Ctx& c) {
                   // The area uses d²/4 in place of r², and the radius is d/2; d = 4 gives r = 2.
                   Ext d = c["d"];
                   c.write("A", d * d * kPi * 0.25L);
                   c.write("r", d * 0.5L);
                   c.write("p", kPi * d);
                 }},
                {{"p"},
                 [](Ctx& c) {
                   // Each value scales p by a reciprocal constant: the area p² times kInv4Pi, the
                   // radius p times kInv2Pi, the diameter p times kInvPi.
                   Ext p = c["p"];
                   c.write("A", p * p * kInv4Pi);
                   c.write("r", p * kInv2Pi);
                   c.write("d", p * kInvPi);
                 }}},
      .closeButtonName = "AreaCloseBtn",
      .helpButtonName = "AreaHelpBtn",
  };
}

// The ring's area is kPi times (R² − r²), and each case solves that for the one field not given.
SolverPage circularRing() {
  return {
      .tab = "Circular Ring",
      .prefix = "CircRing",
      .fields = {{"A", "CircRingAreaEdit", "Area (A) ="},
                 {"r", "CircRingShortREdit", "Inner Radius (r) ="},
                 {"R", "CircRingLongREdit", "Outer Radius (R) ="}},
      .instructionName = "CircRingExp",
      .instruction = {"Enter two known ", "value, then ", "'Solve'."},
      .figure = "Circular Ring",
      .pictures = {{"CircRingImage", pic("circularring")}},
      .cases = {{{"A", "r"},
                 [](Ctx& c) {
                   // The outer radius squared is r² plus A·kInvPi; the check keeps the root's
                   // argument from going below zero.
                   Ext q = c["r"] * c["r"] + c["A"] * kInvPi;
                   c.guard(q >= 0);
                   c.write("R", xsqrt(q));
                 }},
                {{"A", "R"},
                 [](Ctx& c) {
                   // The inner radius squared is R² minus A·kInvPi; an area too large for the
                   // given R makes q negative, which is checked before the root.
                   Ext q = c["R"] * c["R"] - c["A"] * kInvPi;
                   c.guard(q >= 0);
                   c.write("r", xsqrt(q));
                 }},
                {{"r", "R"},
                 [](Ctx& c) {
                   Ext r = c["r"], R = c["R"];
                   // The inner radius must be below the outer one so the area written is above
                   // zero; equal radii are refused too.
                   c.guard(r < R);
                   c.write("A", (R * R - r * r) * kPi);
                 }}},
  };
}

// The ellipse's area is kPi times a times b, and the two other cases divide A by kPi times the
// known axis.
SolverPage ellipse() {
  return {
      .tab = "Ellipse",
      .prefix = "Ellipse",
      .fields = {{"A", "EllipseAreaEdit", "Area (A) ="},
                 {"a", "EllipseAEdit", "Minor Axis (a) =", -1, 0, "EllipseMinorEdit"},
                 {"b", "EllipseBEdit", "Major Axis (b) ="}},
      .instructionName = "EllipseExp",
      .instruction = {"Enter two known ", "values, then ", "'Solve'."},
      .pictures = {{"EllipseImage", pic("ellipse")}},
      .cases = {{{"A", "a"}, [](Ctx& c) { c.write("b", c["A"] / (kPi * c["a"])); }},
                {{"A", "b"}, [](Ctx& c) { c.write("a", c["A"] / (kPi * c["b"])); }},
                {{"a", "b"}, [](Ctx& c) { c.write("A", kPi * c["a"] * c["b"]); }}},
      .hints = {"Clear all values", "Solve for unknown", "Back to calculator", "Get help"},
  };
}

// The parallelogram's area is a times b; A = 12 with a = 3 gives b = 4.
SolverPage parallelogram() {
  return {
      .tab = "Parallelogram",
      .prefix = "Parallel",
      .fields = {{"A", "ParallelAreaEdit", "Area (A) =", -1, 0, "ParallelAreaLable"},
                 {"a", "ParallelASideEdit", "side (a) ="},
                 {"b", "ParallelBSideEdit", "side (b) ="}},
      .instructionName = "ParallelMemo",
      .instruction = {"Enter two ", "known values, ", "then 'Solve'."},
      .figure = "Parallelogram",
      .pictures = {{"ParallelImage", pic("parallelogram")}},
      .cases = {{{"A", "a"},
                 [](Ctx& c) {
                   // The known side divides A, so it is checked for zero first.
                   c.guard(c["a"] != 0);
                   c.write("b", c["A"] / c["a"]);
                 }},
                {{"A", "b"},
                 [](Ctx& c) {
                   c.guard(c["b"] != 0);
                   c.write("a", c["A"] / c["b"]);
                 }},
                {{"a", "b"}, [](Ctx& c) { c.write("A", c["a"] * c["b"]); }}},
  };
}

// The parabola's area is 2bh times kThird, and the other cases solve 3A = 2bh; A = 4 with b = 3
// gives h = 12/6 = 2.
SolverPage parabola() {
  return {
      .tab = "Parabola",
      .prefix = "Parabola",
      .fields = {{"A", "ParabolaAreaEdit", "Area (A) ="},
                 {"b", "ParabolaBaseEdit", "Base (b) ="},
                 {"h", "ParabolaHeightEdit", "Height (h) ="}},
      .instructionName = "ParabolaExp",
      .instruction = {"Enter two ", "known ", "values, then ", "'Solve'."},
      .pictures = {{"ParabolaImage", pic("parabola")}},
      .cases = {{{"A", "b"}, [](Ctx& c) { c.write("h", (c["A"] * 3) / (c["b"] * 2)); }},
                {{"A", "h"}, [](Ctx& c) { c.write("b", (c["A"] * 3) / (c["h"] * 2)); }},
                {{"b", "h"}, [](Ctx& c) { c.write("A", (c["b"] * 2) * c["h"] * kThird); }}},
  };
}

// The quadrant's area fixes the radius from 4A·kInvPi and the chord from 8A·kInvPi, each under a
// square root.
SolverPage quadrant() {
  return {
      .tab = "Quadrant",
      .prefix = "Quadrant",
      .fields = {{"A", "QuadrantAreaEdit", "Area (A) ="},
                 {"r", "QuadrantRadiusEdit", "Radius (r) ="},
                 {"c", "QuadrantChordEdit", "Chord (c) ="}},
      .instructionName = "QuadrantExp",
      .instruction = {"Enter any ", "known value, ", "then 'Solve'."},
      .figure = "Quadrant",
      .pictures = {{"QuadrantImage", pic("quadrant")}},
      .cases = {{{"A"},
                 [](Ctx& c) {
                   Ext A = c["A"];
                   // Both root arguments are checked before the first write; they differ only by
                   // the factor 8 against 4 on the same A.
                   c.guard(A * 8 * kInvPi >= 0);
                   c.guard(A * 4 * kInvPi >= 0);
                   c.write("c", xsqrt(A * 8 * kInvPi));
                   c.write("r", xsqrt(A * 4 * kInvPi));
                 }},
                {{"r"},
                 [](Ctx& c) {
                   Ext r = c["r"];
                   // The area is written first, and its returned value, not the raw product, feeds
                   // the chord's root.
                   Ext A = c.writeShown("A", r * r * kPi * 0.25L);
                   c.guard(A * 8 * kInvPi >= 0);
                   c.write("c", xsqrt(A * 8 * kInvPi));
                 }},
                {{"c"},
                 [](Ctx& c) {
                   Ext ch = c["c"];
                   // The area from the chord is c² times kPi over 8, and the radius comes from
                   // that returned area.
                   Ext A = c.writeShown("A", ch * ch * kPi * 0.125L);
                   c.guard(A * 4 * kInvPi != 0);
                   c.write("r", xsqrt(A * 4 * kInvPi));
                 }}},
  };
}

// Six cases cover every pair of the four fields A, a, b and d, linked by A = a·b and d² = a² + b².
SolverPage rectangle() {
  return {
      .tab = "Rectangle",
      .prefix = "Rectangle",
      .fields = {{"A", "RectangleAreaEdit", "Area (A) ="},
                 {"a", "RectangleASideEdit", "Side (a) ="},
                 {"b", "RectangleBSideEdit", "Side (b) ="},
                 {"d", "RectangleDiagonalEdit", "Diagonal (d) ="}},
      .typingLimit = 10,
      .instructionName = "Memo1",
      .instruction = {"Enter two ", "known ", "values, then ", "'Solve'."},
      .figure = "Rectangle",
      .pictures = {{"RectangleImage", pic("rectangle")}},
      .cases = {{{"A", "a"},
                 [](Ctx& c) {
                   Ext a = c["a"];
                   // Side a divides A, so it is checked first; the diagonal then uses the b that
                   // writeShown returned.
                   c.guard(a != 0);
                   Ext b = c.writeShown("b", c["A"] / a);
                   c.write("d", xsqrt(a * a + b * b));
                 }},
                {{"A", "b"},
                 [](Ctx& c) {
                   Ext A = c["A"], b = c["b"];
                   // Side a is A/b, and the diagonal is recomputed from that quotient and b.
                   c.guard(b != 0);
                   c.write("a", A / b);
                   c.write("d", xsqrt((A / b) * (A / b) + b * b));
                 }},
                {{"A", "d"},
                 [](Ctx& c) {
                   Ext A = c["A"], d = c["d"];
                   // With A and d known, a² and b² are the roots of x² − d²x + A², so q is d⁴ −
                   // 4A² and a² = (d² + √q)/2. Example: A = 12, d = 5 gives q = 625 − 576 = 49, a²
                   // = (25 + 7)/2 = 16, a = 4, then b = 12/4 = 3.
                   Ext q = d * d * d * d - A * A * 4;
                   c.guard(q >= 0);
                   Ext a = c.writeShown("a", xsqrt((d * d + xsqrt(q)) * 0.5L));
                   // The returned a is checked for zero before it divides A.
                   c.guard(a != 0);
                   c.write("b", A / a);
                 }},
                {{"a", "b"},
                 [](Ctx& c) {
                   // A = a·b and d follows from Pythagoras; a = 3, b = 4 give A = 12 and d = 5.
                   Ext a = c["a"], b = c["b"];
                   c.write("A", a * b);
                   c.write("d", xsqrt(a * a + b * b));
                 }},
                {{"a", "d"},
                 [](Ctx& c) {
                   Ext a = c["a"], d = c["d"];
                   // The diagonal must be at least the known side for b to exist; d = 5, a = 3
                   // give b = 4 and A = 12.
                   c.guard(d * d - a * a >= 0);
                   c.write("b", xsqrt(d * d - a * a));
                   c.write("A", xsqrt(d * d - a * a) * a);
                 }},
                {{"b", "d"},
                 [](Ctx& c) {
                   Ext b = c["b"], d = c["d"];
                   // Mirrors the previous case with the sides swapped, except that b is checked
                   // for zero before it divides the returned area to give a.
                   c.guard(d * d - b * b >= 0);
                   Ext A = c.writeShown("A", xsqrt(d * d - b * b) * b);
                   c.guard(b != 0);
                   c.write("a", A / b);
                 }}},
  };
}

// The polygon's angles, computed before any case is tried.
void polygonAngles(Ctx& c) {
  // Reads the side count n from the spin field and turns the half angle 180/n and the full angle
  // 360/n, scaled by kDegree, into tan, cot and sinb, stored as named variables that the polygon
  // cases and helpers read through c.var.
  Ext n = c.spin();
  Ext alpha = (Ext(180) / n) * kDegree;
  Ext beta = (Ext(360) / n) * kDegree;
  c.var("n") = n;
  c.var("tan") = xsin(alpha) / xcos(alpha);
  c.var("cot") = xcos(alpha) / xsin(alpha);
  c.var("sinb") = xsin(beta);
}

// The three helpers invert the area formulas: R from A = n·R²·sinb/2, r from A = n·r²·tan, S from
// A = n·S²·cot/4; each needs polygonAngles to have filled the variables first.
Ext polygonR(Ctx& c, Ext A) { return xsqrt((A * 2) / (c.var("n") * c.var("sinb"))); }
Ext polygonr(Ctx& c, Ext A) { return xsqrt(A / (c.var("n") * c.var("tan"))); }
Ext polygonS(Ctx& c, Ext A) { return xsqrt((A * 4) / (c.var("n") * c.var("cot"))); }

// One known value and the side count settle the rest; a case not given A computes it first and
// derives the others from it.
SolverPage polygon() {
  return {
      .tab = "Reg. Polygon",
      .prefix = "Polygon",
      .fields = {{"A", "PolygonAreaEdit", "Area (A) ="},
                 {"r", "PolygonShortREdit", "Radius (r) ="},
                 {"R", "PolygonLongREdit", "Radius (R) ="},
                 {"S", "PolygonSideEdit", "Side (S) ="}},
      .instructionName = "PolygonExp",
      .instruction = {"Enter any known ", "value, then ", "'Solve'."},
      .pictures = {{"PolygonImage", pic("polygon")}},
      .cases = {{{"A"},
                 [](Ctx& c) {
                   // For four sides, where tan, cot and sinb all come out 1, A = 4 gives r = 1, R
                   // = √2 and S = 2.
                   Ext A = c["A"];
                   c.write("r", polygonr(c, A));
                   c.write("R", polygonR(c, A));
                   c.write("S", polygonS(c, A));
                 }},
                {{"r"},
                 [](Ctx& c) {
                   Ext r = c["r"];
                   // The area from the inner radius is n·r²·tan, and the returned area feeds the
                   // other two helpers.
                   Ext A = c.writeShown("A", (r * r * c.var("n")) * c.var("tan"));
                   c.write("R", polygonR(c, A));
                   c.write("S", polygonS(c, A));
                 }},
                {{"R"},
                 [](Ctx& c) {
                   Ext R = c["R"];
                   // The area from R is R²·(n/2)·sinb.
                   Ext A = c.writeShown("A", (R * R * (c.var("n") * 0.5L)) * c.var("sinb"));
                   c.write("r", polygonr(c, A));
                   c.write("S", polygonS(c, A));
                 }},
                {{"S"},
                 [](Ctx& c) {
                   Ext S = c["S"];
                   // The area from the side is S²·(n/4)·cot; with four sides and S = 2 that is 4.
                   Ext A = c.writeShown("A", (S * S * (c.var("n") * 0.25L)) * c.var("cot"));
                   c.write("r", polygonr(c, A));
                   c.write("R", polygonR(c, A));
                 }}},
      .spin = SpinField{"PolygonSpinEdit", "PolygonSpinPanel", "Number of sides:", 4, 50, 4},
      .prepare = polygonAngles,
  };
}

// The trailing 1 or 2 on each case matches one of the two typeSwitch items; the pair {A, r}
// appears under both, so the tag alone tells which formula applies.
SolverPage sector() {
  return {
      .tab = "Sector",
      .prefix = "Sector",
      .fields = {{"A", "SectorAreaEdit", "Area (A) =", 0},
                 {"r", "SectorRadiusEdit", "Radius (r) =", 1},
                 {"b", "SectorArcEdit", "Arc length (b) =", 2, 1},
                 {"phi", "SectorAngleEdit", "Angle (\u00d8) =", 2, 2}},
      .instructionName = "SectorExp",
      .instruction = {"Enter any ", "two known ", "values, then ", "'Solve'."},
      .figure = "Sector",
      .pictures = {{"SectorImage", pic("sector")}},
      .cases = {{{"A", "r"},
                 [](Ctx& c) {
                   // Type 1 uses A = b·r/2; A = 6 with r = 3 gives b = 4.
                   c.guard(c["r"] != 0);
                   c.write("b", (c["A"] * 2) / c["r"]);
                 },
                 1},
                {{"A", "b"},
                 [](Ctx& c) {
                   c.guard(c["b"] != 0);
                   c.write("r", (c["A"] * 2) / c["b"]);
                 },
                 1},
                {{"r", "b"}, [](Ctx& c) { c.write("A", c["b"] * c["r"] * 0.5L); }, 1},
                {{"A", "r"},
                 [](Ctx& c) {
                   // Type 2 uses A = r²·kPi·phi/360, so phi is 360A over r²·kPi, with r checked
                   // for zero first.
                   Ext r = c["r"];
                   c.guard(r != 0);
                   c.write("phi", (c["A"] * 360) / (r * r * kPi));
                 },
                 2},
                {{"A", "phi"},
                 [](Ctx& c) {
                   Ext phi = c["phi"];
                   // The root for r divides by kPi·phi, so that product must be nonzero.
                   c.guard(kPi * phi != 0);
                   c.write("r", xsqrt((c["A"] * 360) / (kPi * phi)));
                 },
                 2},
                {{"r", "phi"},
                 [](Ctx& c) {
                   Ext r = c["r"];
                   // Multiplying by kInv360 takes the place of dividing by 360 in the angle form.
                   c.write("A", r * r * kPi * c["phi"] * kInv360);
                 },
                 2}},
      .typeSwitch =
          TypeSwitch{"SectorGroup",
                     "Sector Type",
                     {"Sector with radius and arc length", "Sector with radius and angle"}},
  };
}

// Every case rearranges 2A = b·r − c·r + c·h for the one unknown among five fields, so four known
// values are needed.
SolverPage segment() {
  return {
      .tab = "Segment",
      .prefix = "Segment",
      .fields = {{"A", "SegmentAreaEdit", "Area (A) ="},
                 {"r", "SegmentRadiusEdit", "Radius (r) ="},
                 {"h", "SegmentHeightEdit", "Height (h) ="},
                 {"c", "SegmentChordEdit", "Chord (c) ="},
                 {"b", "SegmentArcEdit", "Arc length (b) ="}},
      .instructionName = "SegmentExp",
      .instruction = {"Enter any ", "four known ", "values, then ", "'Solve'."},
      .figure = "Segment",
      .pictures = {{"Image2", pic("segment")}},
      .cases = {{{"A", "r", "h", "c"},
                 [](Ctx& c) {
                   // b = (2A − c·h + c·r)/r, with r required above zero.
                   Ext A = c["A"], r = c["r"], h = c["h"], ch = c["c"];
                   c.guard(r > 0);
                   c.write("b", (A * 2 - ch * h + ch * r) / r);
                 }},
                {{"A", "r", "h", "b"},
                 [](Ctx& c) {
                   Ext A = c["A"], r = c["r"], h = c["h"], b = c["b"];
                   // c = (2A − b·r)/(h − r); h equal to r would zero the divisor.
                   c.guard(h - r != 0);
                   c.write("c", (A * 2 - b * r) / (h - r));
                 }},
                {{"A", "r", "c", "b"},
                 [](Ctx& c) {
                   Ext A = c["A"], r = c["r"], ch = c["c"], b = c["b"];
                   // h = (2A − b·r + c·r)/c, with the chord required above zero.
                   c.guard(ch > 0);
                   c.write("h", (A * 2 - b * r + ch * r) / ch);
                 }},
                {{"A", "h", "c", "b"},
                 [](Ctx& c) {
                   Ext A = c["A"], h = c["h"], ch = c["c"], b = c["b"];
                   // r = (2A − c·h)/(b − c), undefined when arc and chord are equal.
                   c.guard(b - ch != 0);
                   c.write("r", (A * 2 - ch * h) / (b - ch));
                 }},
                {{"r", "h", "c", "b"},
                 [](Ctx& c) {
                   Ext r = c["r"], h = c["h"], ch = c["c"], b = c["b"];
                   // r = 2, h = 1, c = 3, b = 4 give A = (8 − 6 + 3)/2 = 2.5; the check runs after
                   // the write, on the returned area.
                   Ext A = c.writeShown("A", (b * r - ch * r + ch * h) * 0.5L);
                   c.guard(A >= 0);
                 }}},
  };
}

// One known value gives the rest; A = 9 gives s = 3 and d = √18, about 4.243.
SolverPage square() {
  return {
      .tab = "Square",
      .prefix = "Square",
      .fields = {{"A", "SquareAreaEdit", "Area (A) ="},
                 {"s", "SquareSideEdit", "side (s) ="},
                 {"d", "SquareDiagonalEdit", "diagonal (d) ="}},
      .typingLimit = 10,
      .instructionName = "SquareMemo",
      .instruction = {"Enter any ", "known ", "value, ", "then 'Solve'."},
      .pictures = {{"SquareImage", pic("square")}},
      .cases = {{{"A"},
                 [](Ctx& c) {
                   c.write("s", xsqrt(c["A"]));
                   c.write("d", xsqrt(c["A"] * 2));
                 }},
                {{"s"},
                 [](Ctx& c) {
                   Ext s = c["s"];
                   c.write("A", s * s);
                   // The diagonal is √2 times the side; the reverse case divides by √2 and halves
                   // d² for the area.
                   c.write("d", xsqrt(2) * s);
                 }},
                {{"d"},
                 [](Ctx& c) {
                   Ext d = c["d"];
                   c.write("A", d * d * 0.5L);
                   c.write("s", d / xsqrt(2));
                 }}},
  };
}

// A = r²·kFourMinusPi/4 and c² = 2r², so the area case takes r and c from A through
// kInvFourMinusPi.
SolverPage spandrel() {
  return {
      .tab = "Spandrel",
      .prefix = "Spandrel",
      .fields = {{"A", "SpandrelAreaEdit", "Area (A) ="},
                 {"r", "SpandrelRadiusEdit", "Radius (r) ="},
                 {"c", "SpandrelChordEdit", "Chord (c) ="}},
      .instructionName = "Memo2",
      .instruction = {"Enter any ", "value, then ", "'Solve'."},
      .pictures = {{"SpandrelImage", pic("spandrel")}},
      .cases = {{{"A"},
                 [](Ctx& c) {
                   c.write("r", xsqrt(c["A"] * 4 * kInvFourMinusPi));
                   c.write("c", xsqrt(c["A"] * 8 * kInvFourMinusPi));
                 }},
                {{"r"},
                 [](Ctx& c) {
                   Ext r = c["r"];
                   // The area is written first and its returned value gives the chord.
                   Ext A = c.writeShown("A", r * r * kFourMinusPi * 0.25L);
                   c.write("c", xsqrt(A * 8 * kInvFourMinusPi));
                 }},
                {{"c"},
                 [](Ctx& c) {
                   Ext ch = c["c"];
                   // From the chord the area uses c²·kFourMinusPi/8, consistent with c² = 2r².
                   Ext A = c.writeShown("A", ch * ch * kFourMinusPi * 0.125L);
                   c.write("r", xsqrt(A * 4 * kInvFourMinusPi));
                 }}},
  };
}

// All cases rearrange 2A = (g + h)·a + b·g + c·h for the one of six fields left out; a = 2, b = 3,
// c = 4, g = 1, h = 5 give A = (12 + 3 + 20)/2 = 17.5.
SolverPage trapezium() {
  return {
      .tab = "Trapezium",
      .prefix = "Trapezium",
      .fields = {{"A", "TrapeziumAreaEdit", "Area (A) ="},
                 {"a", "TrapeziumASideEdit", "Length (a) ="},
                 {"b", "TrapeziumBSideEdit", "Length (b) ="},
                 {"c", "TrapeziumCSideEdit", "Length (c) ="},
                 {"g", "TrapeziumGSideEdit", "Height (g) ="},
                 {"h", "TrapeziumHSideEdit", "Height (h) ="}},
      .instructionName = "TrapeziumExp",
      .instruction = {"Enter five known ", "values,", "then 'Solve'."},
      .figure = "Trapezium",
      .pictures = {{"Image1", pic("trapezium")}},
      .cases = {{{"A", "a", "b", "c", "g"},
                 [](Ctx& c) {
                   Ext A = c["A"], a = c["a"], b = c["b"], cc = c["c"], g = c["g"];
                   // h = (2A − b·g − a·g)/(a + c), so a + c must be nonzero.
                   c.guard(a + cc != 0);
                   c.write("h", (A * 2 - b * g - a * g) / (a + cc));
                 }},
                {{"A", "a", "b", "c", "h"},
                 [](Ctx& c) {
                   Ext A = c["A"], a = c["a"], b = c["b"], cc = c["c"], h = c["h"];
                   // g = (2A − c·h − a·h)/(a + b), so a + b must be nonzero.
                   c.guard(a + b != 0);
                   c.write("g", (A * 2 - cc * h - a * h) / (a + b));
                 }},
                {{"A", "a", "b", "g", "h"},
                 [](Ctx& c) {
                   Ext A = c["A"], a = c["a"], b = c["b"], g = c["g"], h = c["h"];
                   // c = (2A − (g + h)·a − b·g)/h, so h must be nonzero.
                   c.guard(h != 0);
                   c.write("c", (A * 2 - (g + h) * a - b * g) / h);
                 }},
                {{"A", "a", "c", "g", "h"},
                 [](Ctx& c) {
                   Ext A = c["A"], a = c["a"], cc = c["c"], g = c["g"], h = c["h"];
                   // b is the same relation with g as divisor: (2A − (g + h)·a − c·h)/g.
                   c.guard(g != 0);
                   c.write("b", (A * 2 - (g + h) * a - cc * h) / g);
                 }},
                {{"A", "b", "c", "g", "h"},
                 [](Ctx& c) {
                   Ext A = c["A"], b = c["b"], cc = c["c"], g = c["g"], h = c["h"];
                   // a = (2A − b·g − c·h)/(g + h); with the example values, 2A = 35 gives (35 − 3
                   // − 20)/6 = 2.
                   c.write("a", (A * 2 - b * g - cc * h) / (g + h));
                 }},
                {{"a", "b", "c", "g", "h"},
                 [](Ctx& c) {
                   Ext a = c["a"], b = c["b"], cc = c["c"], g = c["g"], h = c["h"];
                   c.write("A", ((g + h) * a + b * g + cc * h) * 0.5L);
                 }}},
      .captionsRight = true,
  };
}

// 2A = (a + b)·h, rearranged for each unknown; A = 20, a = 3, b = 7 give h = 40/10 = 4.
SolverPage trapezoid() {
  return {
      .tab = "Trapezoid",
      .prefix = "Trapezoid",
      .fields = {{"A", "TrapezoidAreaEdit", "Area (A) ="},
                 {"a", "TrapezoidASideEdit", "Side (a) ="},
                 {"b", "TrapezoidBSideEdit", "Side (b) ="},
                 {"h", "TrapezoidHeightEdit", "Height (h) ="}},
      .instructionName = "TrapezoidLabel",
      .instruction = {"Enter three ", "known values, ", "then 'Solve'."},
      .figure = "Trapezoid",
      .pictures = {{"TrapezoidImage", pic("trapezoid")}},
      .cases = {{{"A", "a", "b"},
                 [](Ctx& c) {
                   // The sum of the parallel sides divides 2A, so it must be nonzero.
                   c.guard(c["a"] + c["b"] != 0);
                   c.write("h", (c["A"] * 2) / (c["a"] + c["b"]));
                 }},
                {{"A", "a", "h"},
                 [](Ctx& c) {
                   // b = 2A/h − a; A = 20, h = 4, a = 3 give 10 − 3 = 7.
                   c.guard(c["h"] != 0);
                   c.write("b", (c["A"] * 2) / c["h"] - c["a"]);
                 }},
                {{"A", "b", "h"},
                 [](Ctx& c) {
                   c.guard(c["h"] != 0);
                   c.write("a", (c["A"] * 2) / c["h"] - c["b"]);
                 }},
                {{"a", "b", "h"}, [](Ctx& c) { c.write("A", (c["a"] + c["b"]) * c["h"] * 0.5L); }}},
  };
}

// Cases tagged 1 use base and height with A = b·h/2, those tagged 2 a right triangle with legs a
// and b and c from Pythagoras; {A, b} appears under both tags, so the tag picks the formula.
SolverPage triangle() {
  return {
      .tab = "Triangle",
      .prefix = "Triangle",
      // Read in this order; the height and side a share the second row.
      .fields = {{"A", "TriangleAreaEdit", "Area (A) =", 0},
                 {"b", "TriangleBSideEdit", "Base (b) =", 2},
                 {"a", "Triangle2ASideEdit", "Side (a) =", 1, 2},
                 {"h", "TriangleHeightEdit", "Height (h) =", 1, 1},
                 {"c", "Triangle2CSideEdit", "Side (c) =", 3, 2}},
      .instructionName = "TriangleExp",
      .instruction = {"Enter two known ", "values, then ", "'Solve'."},
      .figure = "Triangle",
      .pictures = {{"TriangleImage1", pic("triangle1"), 1},
                   {"TriangleImage2", pic("triangle2"), 2}},
      .cases = {{{"A", "b"}, [](Ctx& c) { c.write("h", (c["A"] * 2) / c["b"]); }, 1},
                {{"A", "h"}, [](Ctx& c) { c.write("b", (c["A"] * 2) / c["h"]); }, 1},
                {{"b", "h"}, [](Ctx& c) { c.write("A", c["b"] * c["h"] * 0.5L); }, 1},
                {{"A", "a"},
                 [](Ctx& c) {
                   // Leg b is 2A/a, and the hypotenuse follows from the returned b.
                   Ext a = c["a"];
                   c.guard(a != 0);
                   Ext b = c.writeShown("b", (c["A"] * 2) / a);
                   c.write("c", xsqrt(a * a + b * b));
                 },
                 2},
                {{"A", "b"},
                 [](Ctx& c) {
                   Ext b = c["b"];
                   c.guard(b != 0);
                   // Mirrors the previous case with the legs swapped: a = 2A/b.
                   Ext a = c.writeShown("a", (c["A"] * 2) / b);
                   c.write("c", xsqrt(a * a + b * b));
                 },
                 2},
                {{"a", "b"},
                 [](Ctx& c) {
                   // a = 3, b = 4 give A = 6 and c = 5.
                   Ext a = c["a"], b = c["b"];
                   c.write("A", a * b * 0.5L);
                   c.write("c", xsqrt(a * a + b * b));
                 },
                 2},
                {{"a", "c"},
                 [](Ctx& c) {
                   Ext a = c["a"], cc = c["c"];
                   // The hypotenuse must be at least the leg; a = 3, c = 5 give b = 4 and A = 6,
                   // with A written before b.
                   c.guard(cc * cc - a * a >= 0);
                   Ext b = xsqrt(cc * cc - a * a);
                   c.write("A", a * b * 0.5L);
                   c.write("b", b);
                 },
                 2},
                {{"b", "c"},
                 [](Ctx& c) {
                   Ext b = c["b"], cc = c["c"];
                   // Mirrors the previous case with b known and a derived.
                   c.guard(cc * cc - b * b >= 0);
                   Ext a = xsqrt(cc * cc - b * b);
                   c.write("A", a * b * 0.5L);
                   c.write("a", a);
                 },
                 2}},
      .typeSwitch = TypeSwitch{"TriangleTypeGroup",
                               "Triangle Type",
                               {"Triangle with base and height", "Triangle with all sides"},
                               {{"Enter two known values, then 'Solve'."},
                                {"Enter area and a or b, or enter a and b, a and c, or b and c, "
                                 "then 'Solve'."}}},
  };
}

// Pages keep the order listed here, which is the order indexed by position.
SolverNotebook build() {
  return {
      .caption = "Area Calculation",
      .notebookName = "AreaNotebook",
      .width = 493,
      .height = 334,
      .outerSize = true,
      .tabsPerRow = 5,
      .helpTopic = "Area",
      .invalidBegin = "The data entered is invalid for a ",
      .clearOnActivate = true,
      .pages = {circle(), circularRing(), ellipse(), parallelogram(), parabola(), quadrant(),
                rectangle(), polygon(), sector(), segment(), square(), spandrel(), trapezium(),
                trapezoid(), triangle()},
  };
}

}  // namespace

const SolverNotebook& areaNotebook() {
  // The function-local static is built on the first call only, and C++ guarantees a single
  // initialization even across threads; every caller shares this one notebook by reference.
  static const SolverNotebook nb = build();
  return nb;
}

}  // namespace tvx
