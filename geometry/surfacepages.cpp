#include "geometry/surfacepages.h"

#include "geometry/constants.h"
#include "geometry/solver.h"

namespace tvx {

namespace {

SolverPage page(std::string tab, std::string prefix, std::vector<SolverField> fields,
                std::vector<std::string> instruction, std::string figure, std::string picture,
                std::vector<SolverCase> cases) {
  return standardPage(std::move(tab), std::move(prefix), std::move(fields), std::move(instruction),
                      std::move(figure), "surface", picture, std::move(cases));
}

using namespace geo::checked;

// The torus factor 4π², formed anew from π at every use, as (π·π)·4.
Ext fourPiSquared() { return (pi * pi) * 4; }

SolverNotebook build() {
  SolverNotebook nb;
  nb.caption = "Surface Area";
  nb.notebookName = "SurfaceAreaNotebook";
  nb.width = 493;
  nb.height = 267;
  nb.outerSize = false;
  nb.tabsPerRow = 3;
  nb.helpTopic = "Surface";
  nb.invalidBegin = "The data entered is invalid for the ";
  nb.clearOnActivate = false;

  // Torus: R from the ring's centre to the tube's centre, r the tube's radius; S = 4π²·R·r.
  nb.pages.push_back(page(
      "Circular Ring", "CircRingSurface",
      {{"S", "CircRingSurfaceSAEdit", "Surface Area (S) ="},
       {"R", "CircRingSurfaceBigREdit", "Radius (R) ="},
       {"r", "CircRingSurfaceLittleREdit", "Radius (r) ="}},
      {"Enter two known ", "values, then ", "'Solve'."}, "Surface Area of a Circular Ring.",
      "circularring",
      {{{"S", "R"},
        [](SolveContext& c) {
          c.guard(c["R"] != 0);
          c.write("r", c["S"] / (fourPiSquared() * c["R"]));
        }},
       {{"S", "r"},
        [](SolveContext& c) {
          c.guard(c["r"] != 0);
          c.write("R", c["S"] / (fourPiSquared() * c["r"]));
        }},
       {{"R", "r"}, [](SolveContext& c) { c.write("S", (fourPiSquared() * c["R"]) * c["r"]); }}}));

  // The curved surface of a right circular cone: S = π·r·l, l the slant side, c = 2π·r.
  nb.pages.push_back(
      page("Cone", "ConeSurface",
           {{"S", "ConeSurfaceSAEdit", "Surface Area (S) ="},
            {"l", "ConeSurfaceSideEdit", "Side (l) ="},
            {"r", "ConeSurfaceRadiusEdit", "Radius (r) ="},
            {"c", "ConeSurfaceCircumEdit", "Circumference (c) ="}},
           {"Enter two ", "known values, ", "then 'Solve'."}, "Surface Area of a Cone.", "cone",
           {{{"S", "l"},
             [](SolveContext& c) {
               c.guard(c["l"] != 0);
               Ext r = c["S"] / (pi * c["l"]);
               c.write("r", r);
               c.write("c", twoPi * r);
             }},
            {{"S", "r"},
             [](SolveContext& c) {
               c.guard(c["r"] != 0);
               c.write("l", c["S"] / (pi * c["r"]));
               c.write("c", twoPi * c["r"]);
             }},
            {{"S", "c"},
             [](SolveContext& c) {
               // The side comes from the radius as shown, and the radius is
               // tested only once it has been written.
               Ext r = c.writeShown("r", c["c"] * invTwoPi);
               c.guard(r != 0);
               c.write("l", c["S"] / (pi * r));
             }},
            {{"l", "r"},
             [](SolveContext& c) {
               c.write("c", twoPi * c["r"]);
               c.write("S", (pi * c["r"]) * c["l"]);
             }},
            {{"l", "c"},
             [](SolveContext& c) {
               Ext r = c.writeShown("r", c["c"] * invTwoPi);
               c.write("S", (pi * r) * c["l"]);
             }},
            // Reached only with the surface and the side both empty.
            {{"r", "c"}, [](SolveContext& c) { c.inform(kConeRadiusCircumMessage); }}}));

  // The surface wins: with both fields filled the side is recomputed.
  nb.pages.push_back(page("Cube", "CubeSurface",
                          {{"S", "CubeSurfaceSAEdit", "Surface Area (S) ="},
                           {"h", "CubeSurfaceSideEdit", "Side (h) ="}},
                          {"Enter any ", "known value, ", "then 'Solve'."},
                          "Surface Area of a Cube.", "cube",
                          {{{"S"},
                            [](SolveContext& c) {
                              Ext q = c["S"] * sixth;
                              c.guard(q > 0);
                              c.write("h", xsqrt(q));
                            }},
                           {{"h"}, [](SolveContext& c) { c.write("S", (c["h"] * c["h"]) * 6); }}}));

  // A rectangular box: sides a and b of the base, height h.
  nb.pages.push_back(
      page("Prism", "PrismSurface",
           {{"S", "PrismSASurfaceEdit", "Surface Area (S) ="},
            {"a", "PrismSASideAEdit", "Side (a) ="},
            {"b", "PrismSASideBEdit", "Side (b) ="},
            {"h", "PrismSAHeightEdit", "Height (h) ="}},
           {"Enter three ", "known values, ", "then 'Solve'."}, "Surface Area of a Prism.", "prism",
           {{{"S", "a", "b"},
             [](SolveContext& c) {
               Ext d = c["a"] + c["b"];
               c.guard(d != 0);
               c.write("h", ((c["S"] * 0.5L) - (c["a"] * c["b"])) / d);
             }},
            {{"S", "a", "h"},
             [](SolveContext& c) {
               Ext d = c["a"] + c["h"];
               c.guard(d != 0);
               c.write("b", ((c["S"] * 0.5L) - (c["a"] * c["h"])) / d);
             }},
            {{"S", "b", "h"},
             [](SolveContext& c) {
               Ext d = c["b"] + c["h"];
               c.guard(d != 0);
               c.write("a", ((c["S"] * 0.5L) - (c["b"] * c["h"])) / d);
             }},
            {{"a", "b", "h"}, [](SolveContext& c) {
               c.write("S", (((c["a"] * c["b"]) + (c["a"] * c["h"])) + (c["b"] * c["h"])) * 2);
             }}}));

  // The surface is tried first: with both fields filled the radius is recomputed.
  nb.pages.push_back(page(
      "Sphere", "SphereSurface",
      {{"S", "SphereSASurfaceEdit", "Surface Area (S) ="},
       {"r", "SphereSARadiusEdit", "Radius (r) ="}},
      {"Enter any ", "known ", "value, then ", "'Solve'."}, "Surface Area of a Sphere.", "sphere",
      {{{"S"},
        [](SolveContext& c) {
          Ext q = c["S"] * invFourPi;
          c.guard(q > 0);
          c.write("r", xsqrt(q));
        }},
       {{"r"}, [](SolveContext& c) { c.write("S", (c["r"] * c["r"]) * fourPi); }}}));

  // The curved surface of a cap of height b on a sphere of radius r: S = 2π·r·b.
  SolverPage seg =
      page("Spherical Segment", "SphSegSurface",
           {{"S", "SphSegSASurfaceEdit", "Surface Area (S) ="},
            {"r", "SphSegSARadiusEdit", "Radius (r) ="},
            {"b", "SphSegSAHeightEdit", "Height (b) ="}},
           {"Enter two ", "known values, ", "then 'Solve'."},
           "Surface Area of a Spherical Segment.", "sphericalsegment",
           {{{"S", "r"},
             [](SolveContext& c) {
               c.guard(c["r"] != 0);
               c.write("b", c["S"] / (twoPi * c["r"]));
             }},
            {{"S", "b"},
             [](SolveContext& c) {
               c.guard(c["b"] != 0);
               c.write("r", c["S"] / (twoPi * c["b"]));
             }},
            {{"r", "b"}, [](SolveContext& c) { c.write("S", (twoPi * c["r"]) * c["b"]); }}});
  // This page's instruction text stays enabled: focusable and a tab stop after Help.
  seg.instructionEnabled = true;
  nb.pages.push_back(std::move(seg));
  return nb;
}

}  // namespace

const SolverNotebook& surfaceNotebook() {
  static const SolverNotebook nb = build();
  return nb;
}

}  // namespace tvx
