/*
 * Builds the ten-page volume notebook in tab order and hands it out as one shared, read-only
 * instance. Each page names its fields and lists its cases. A case is the set of fields it needs
 * plus a lambda that reads those values from the SolveContext and writes the one missing field.
 * Every page goes through the local page() helper, and volumeNotebook() builds the table on its
 * first call only.
 */
#include "geometry/volumepages.h"

#include "engine/power.h"
#include "geometry/constants.h"
#include "geometry/solver.h"

namespace tvx {

namespace {

// Passes every argument through to standardPage unchanged, adding "volume" in the same position on
// each page of this notebook.
SolverPage page(std::string tab, std::string prefix, std::vector<SolverField> fields,
                std::vector<std::string> instruction, std::string figure, std::string picture,
                std::vector<SolverCase> cases) {
  return standardPage(std::move(tab), std::move(prefix), std::move(fields), std::move(instruction),
                      std::move(figure), "volume", picture, std::move(cases));
}

using namespace geo::checked;

// The torus factor 2π², formed anew from π at every use, as (π·π)·2.
Ext twoPiSquared() { return (pi * pi) * 2; }

// Fills the notebook's settings, then appends the pages, so the push_back order is the tab order.
SolverNotebook build() {
  SolverNotebook nb;
  nb.caption = "Volume Calculation";
  nb.notebookName = "VolumeNotebook";
  nb.width = 499;
  nb.height = 283;
  nb.outerSize = false;
  // With ten pages, five tabs per row gives two rows of tabs.
  nb.tabsPerRow = 5;
  nb.helpTopic = "Volume";
  nb.invalidBegin = "The data entered is invalid for the ";
  nb.clearOnActivate = false;

  // Circular ring (torus): R from the ring's centre to the tube's centre, r the tube's radius.
  nb.pages.push_back(page(
      "Circular Ring", "CircularRing",
      {{"V", "CircRingVolumeEdit", "Volume (V) ="},
       {"R", "CircRingBigREdit", "Radius (R) ="},
       {"r", "CircRingLittleREdit", "Radius (r) ="}},
      {"Enter any two ", "known values, ", "then 'Solve'."}, "", "circularring",
      {{{"V", "R"},
        [](SolveContext& c) { c.write("r", xsqrt(c["V"] / (twoPiSquared() * c["R"]))); }},
       {{"V", "r"},
        [](SolveContext& c) { c.write("R", c["V"] / ((c["r"] * c["r"]) * twoPiSquared())); }},
       {{"R", "r"},
        [](SolveContext& c) { c.write("V", (c["r"] * c["r"]) * (twoPiSquared() * c["R"])); }}}));

  // V = π·r²·h / 3; for example r = 3 and h = 4 give 9·4π/3 = 12π ≈ 37.70, and solving back gives
  // h = 3·12π / (9π) = 4.
  nb.pages.push_back(
      page("Cone", "Cone",
           {{"V", "ConeVolVolumeEdit", "Volume (V) ="},
            {"r", "ConeVolRadiusEdit", "Radius (r) ="},
            {"h", "ConeVolHeightEdit", "Height (h) ="}},
           {"Enter any two ", "known values, ", "then 'Solve'."}, "Volume of Cone", "cone",
           {{{"V", "r"},
             [](SolveContext& c) {
               // The base area is the divisor in the next line, so it is checked against zero
               // first; r = 0 makes it zero.
               Ext base = (c["r"] * c["r"]) * pi;
               c.guard(base != 0);
               c.write("h", (c["V"] * 3) / base);
             }},
            {{"V", "h"},
             [](SolveContext& c) {
               // Solving for r divides by π·h, so a zero height is caught before the division. The
               // quotient 3V/(πh) is then checked to be non-negative before its square root is
               // taken.
               Ext d = pi * c["h"];
               c.guard(d != 0);
               Ext q = (c["V"] * 3) / d;
               c.guard(q >= 0);
               c.write("r", xsqrt(q));
             }},
            {{"r", "h"},
             [](SolveContext& c) { c.write("V", ((c["r"] * c["r"]) * (c["h"] * pi)) * third); }}}));

  // h is the cube's edge, so V = h³; a volume of 27 gives h = 27^(1/3) = 3.
  nb.pages.push_back(
      page("Cube", "Cube",
           {{"V", "CubeVolumeEdit", "Volume (V) ="}, {"h", "CubeHeightEdit", "Height (h) ="}},
           {"Enter any ", "known ", "value, then ", "'Solve'."}, "Volume of Cube", "cube",
           {{{"V"},
             [](SolveContext& c) {
               // Only a positive volume reaches the fractional power in the next line.
               c.guard(c["V"] > 0);
               c.write("h", power(c["V"], third));
             }},
            {{"h"}, [](SolveContext& c) { c.write("V", (c["h"] * c["h"]) * c["h"]); }}}));

  // V = π·r²·h; for example r = 2 and h = 5 give 20π ≈ 62.83.
  nb.pages.push_back(page(
      "Cylinder", "Cylinder",
      {{"V", "CylinderVolVolumeEdit", "Volume (V) ="},
       {"r", "CylinderVolRadiusEdit", "Radius (r) ="},
       {"h", "CylinderVolHeightEdit", "Height (h) ="}},
      {"Enter any ", "two values, ", "then 'Solve'."}, "Volume of Cylinder", "cylinder",
      {{{"V", "r"},
        [](SolveContext& c) {
          // A zero radius makes the base zero, and the base divides the volume in the next line.
          Ext base = (c["r"] * c["r"]) * pi;
          c.guard(base != 0);
          c.write("h", c["V"] / base);
        }},
       {{"V", "h"},
        [](SolveContext& c) {
          // A height of 0 is not guarded: the division faults.
          Ext q = c["V"] / (pi * c["h"]);
          // The quotient V/(πh) has to be non-negative before its square root is taken.
          c.guard(q >= 0);
          c.write("r", xsqrt(q));
        }},
       {{"r", "h"}, [](SolveContext& c) { c.write("V", ((c["r"] * c["r"]) * pi) * c["h"]); }}}));

  // a and b are full diameters, r a radius: V = π·r·a·b / 3.
  nb.pages.push_back(
      page("Ellipsoid", "Ellipsoid",
           {{"V", "EllipsoidVolVolumeEdit", "Volume (V) ="},
            {"r", "EllipsoidVolRadiusEdit", "Radius (r) ="},
            {"a", "EllipsoidVolLongDEdit", "Diameter (a) ="},
            {"b", "EllipsoidVolShortDEdit", "Diameter (b) ="}},
           {"Enter three ", "known ", "values, then ", "'Solve'."}, "", "ellipsoid",
           {{{"V", "r", "a"},
             [](SolveContext& c) { c.write("b", (c["V"] * 3) / ((pi * c["r"]) * c["a"])); }},
            {{"V", "r", "b"},
             [](SolveContext& c) { c.write("a", (c["V"] * 3) / ((pi * c["r"]) * c["b"])); }},
            {{"V", "a", "b"},
             [](SolveContext& c) { c.write("r", (c["V"] * 3) / ((pi * c["a"]) * c["b"])); }},
            {{"r", "a", "b"},
             [](SolveContext& c) { c.write("V", (((pi * c["r"]) * c["a"]) * c["b"]) * third); }}}));

  // V = π·r²·h / 2; for example r = 2 and h = 3 give 6π, and h = 2·6π / (4π) = 3.
  nb.pages.push_back(page(
      "Paraboloid", "Paraboloid",
      {{"V", "ParaboloidVolumeEdit", "Volume (V) ="},
       {"r", "ParaboloidRadiusEdit", "Radius (r) ="},
       {"h", "ParaboloidHeightEdit", "Height (h) ="}},
      {"Enter two ", "known ", "values, then ", "'Solve'."}, "Volume of Paraboloid", "paraboloid",
      {{{"V", "r"},
        [](SolveContext& c) {
          // The base π·r² divides 2V, so it is checked for zero first.
          Ext base = (c["r"] * c["r"]) * pi;
          c.guard(base != 0);
          c.write("h", (c["V"] * 2) / base);
        }},
       {{"V", "h"},
        [](SolveContext& c) {
          // Only the height is tested; a negative quotient faults in the root.
          c.guard(c["h"] != 0);
          c.write("r", xsqrt((c["V"] * 2) / (pi * c["h"])));
        }},
       {{"r", "h"},
        [](SolveContext& c) { c.write("V", (((c["r"] * c["r"]) * pi) * c["h"]) * 0.5L); }}}));

  // V = A·h / 3; for example A = 6 and h = 5 give 10, and h = 3·10 / 6 = 5.
  nb.pages.push_back(
      page("Pyramid", "Pyramid",
           {{"V", "PyramidVolVolumeEdit", "Volume (V) ="},
            {"A", "PyramidVolAreaEdit", "Area of base (A) ="},
            {"h", "PyramidVolHeightEdit", "Height (h) ="}},
           {"Enter any two", "known values, ", "then 'Solve'."}, "Volume of Pyramid", "pyramid",
           {{{"V", "A"},
             [](SolveContext& c) {
               // A base area of 0 is not guarded: the division faults.
               c.write("h", (c["V"] * 3) / c["A"]);
             }},
            {{"V", "h"},
             [](SolveContext& c) {
               // The height divides 3V in the next line, so it is checked for zero first.
               c.guard(c["h"] != 0);
               c.write("A", (c["V"] * 3) / c["h"]);
             }},
            {{"A", "h"}, [](SolveContext& c) { c.write("V", (c["A"] * c["h"]) * third); }}}));

  // V = a·b·h; each case divides V by the product of the other two known measures.
  nb.pages.push_back(
      page("Rect. Prism", "Prism",
           {{"V", "RectPrismVolVolumeEdit", "Volume (V) ="},
            {"a", "RectPrismVolSideAEdit", "Side (a) ="},
            {"b", "RectPrismVolSideBEdit", "Side (b) ="},
            {"h", "RectPrismVolHeightEdit", "Height (h) ="}},
           {"Enter any ", "three known ", "values, then ", "'Solve'."}, "", "rectprism",
           {{{"V", "a", "b"}, [](SolveContext& c) { c.write("h", c["V"] / (c["a"] * c["b"])); }},
            {{"V", "a", "h"}, [](SolveContext& c) { c.write("b", c["V"] / (c["a"] * c["h"])); }},
            {{"V", "b", "h"}, [](SolveContext& c) { c.write("a", c["V"] / (c["b"] * c["h"])); }},
            {{"a", "b", "h"}, [](SolveContext& c) { c.write("V", (c["a"] * c["b"]) * c["h"]); }}}));

  // The radius is tried first: with both fields filled the volume is recomputed.
  nb.pages.push_back(page(
      "Sphere", "Sphere",
      {{"V", "SphereVolVolumeEdit", "Volume (V) ="}, {"r", "SphereVolRadiusEdit", "Radius (r) ="}},
      {"Enter any ", "known value, ", "then 'Solve'."}, "Volume of Sphere", "sphere",
      {{{"r"},
        [](SolveContext& c) { c.write("V", (((fourPi * c["r"]) * c["r"]) * c["r"]) * third); }},
       {{"V"}, [](SolveContext& c) {
          // q = 3V/(4π) = r³; for V = 36π, q = 27 and r = 3.
          Ext q = (c["V"] * 3) * invFourPi;
          // Only a positive q reaches the fractional power that takes the cube root.
          c.guard(q > 0);
          c.write("r", power(q, third));
        }}}));

  // r is the sphere's radius, h the height of the sector's cap.
  nb.pages.push_back(page("Spherical Sector", "SphericalSector",
                          {{"V", "SphSectVolVolumeEdit", "Volume (V) ="},
                           {"r", "SphSectVolRadiusEdit", "Radius (r) ="},
                           {"h", "SphSectVolHeightEdit", "Height (h) ="}},
                          {"Enter any ", "two known ", "values, then ", "'Solve'."},
                          "Volume of Spherical Sector", "sphericalsector",
                          {{{"V", "r"},
                            [](SolveContext& c) {
                              // The guard tests r itself, because r² is the factor that can make
                              // the divisor in the next line zero.
                              c.guard(c["r"] != 0);
                              c.write("h", (c["V"] * 3) / ((c["r"] * c["r"]) * twoPi));
                            }},
                           {{"V", "h"},
                            [](SolveContext& c) {
                              // A height of 0 is not guarded: the division faults.
                              Ext q = (c["V"] * 3) / ((c["h"] * 2) * pi);
                              // q = 3V/(2πh) = r², and it has to be positive before its square
                              // root is taken.
                              c.guard(q > 0);
                              c.write("r", xsqrt(q));
                            }},
                           {{"r", "h"}, [](SolveContext& c) {
                              // V = 2π·r²·h / 3; for example r = 3 and h = 1 give 6π, and solving
                              // back gives h = 3·6π / (18π) = 1.
                              c.write("V", (((c["r"] * c["r"]) * twoPi) * c["h"]) * third);
                            }}}));
  // Returned by value; volumeNotebook() keeps the only stored copy.
  return nb;
}

}  // namespace

// The function-local static is built on the first call only, with initialisation that C++ makes
// thread-safe. Every caller then shares the same object, which lives until the program ends.
const SolverNotebook& volumeNotebook() {
  static const SolverNotebook nb = build();
  return nb;
}

}  // namespace tvx
