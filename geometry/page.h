#pragma once
// Solver pages as data.
//
// A geometry notebook (area, volume, surface) is one SolverNotebook: the
// window's caption, help topic and invalid-data wording, and its pages in
// tab order. NotebookForm (geometry/notebookform.h) builds the whole window
// from it; solvePage() (geometry/solver.h) runs a page's Solve on field texts.
//
// How to write a page:
//
//   SolverPage{
//       .tab = "Circle",                      // tab caption
//       .prefix = "Circle",                   // CircleClearBtn, CircleSolveBtn, ...
//       .fields = {{"A", "CircleAreaEdit", "Area (A) ="},    // key, object name, caption,
//                  {"r", "CircleRadiusEdit", "Radius (r) ="}},  // in the order Solve reads
//       .typingLimit = 10,
//       .instructionName = "CircleMemo",
//       .instruction = {"Enter any known ", "value, then ", "'Solve'."},
//       .figure = "",                         // figure phrase; empty: never reported
//       .pictures = {{"CircleImage", ":/pictures/area/circle.svg"}},
//       .cases = {
//           {{"A"}, [](SolveContext& c) {    // taken when A is filled
//              c.write("r", xsqrt(c["A"] * kInvPi));
//            }},
//           {{"r"}, [](SolveContext& c) {
//              Ext a = c.writeShown("A", c["r"] * c["r"] * kPi);  // read back as written
//              c.guard(a >= 0);                 // fails: invalid-data report, stop
//              ...
//            }},
//       }};
//
// Case bodies use the checked arithmetic of platform/xfloat.h, so an unguarded
// fault (root of a negative number, division by zero, overflow) ends Solve
// with the general error box and keeps what was written before it. Fields are
// addressed by their keys; the first case whose `needs` are all filled is run
// (cases with a `variant` only while that item of the page's type switch is
// chosen). Extras: `typeSwitch` (two field sets sharing rows: give fields a
// `row` and a `variant`), `spin` (a whole-number spin field read by c.spin()),
// `prepare` (runs before the cases are tried), `instructionEnabled`,
// `hints`, `captionsRight`, and button name overrides.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tvx {

class SolveContext;

// One entry field of a page.
struct SolverField {
  std::string key = {};      // the name case bodies use: "A", "r", "phi"
  std::string name = {};     // object name of the field: "CircleAreaEdit"
  std::string caption = {};  // caption label text: "Area (A) ="
  int row = -1;     // position from the top (0 first); -1: the row after the previous field
  int variant = 0;  // 0: always shown; n: shown only while type switch item n is chosen
  std::string labelName = {};  // caption label's object name; default: name with Edit -> Label
};

// A picture of the figure (SVG resource), shown at the page's top left.
struct SolverPicture {
  std::string name = {};      // object name: "TriangleImage1"
  std::string resource = {};  // ":/pictures/area/triangle1.svg"
  int variant = 0;            // as SolverField::variant
};

// A radio group choosing one of two (or more) alternative field sets.
struct TypeSwitch {
  std::string name = {};                // "TriangleTypeGroup"
  std::string caption = {};             // "Triangle Type"
  std::vector<std::string> items = {};  // item n (1-based) is variant n
  // Instruction text set when item n is chosen (index n - 1); an empty list
  // leaves the text as it is.
  std::vector<std::vector<std::string>> instructions = {};
};

// A whole-number spin field that is not an entry field: never cleared, read
// by SolveContext::spin() from its current text.
struct SpinField {
  std::string name = {};       // "PolygonSpinEdit"
  std::string panelName = {};  // "PolygonSpinPanel"
  std::string caption = {};    // "Number of sides:"
  int min = 0;
  int max = 0;
  int start = 0;  // value on opening, and the value of text that is no whole number
};

// One case of a page's Solve.
struct SolverCase {
  std::vector<std::string> needs = {};  // keys of the fields that must be filled
  std::function<void(SolveContext&)> run = {};
  int variant = 0;  // 0: any type; n: only while type switch item n is chosen
};

struct SolverPage {
  std::string tab = {};     // tab caption
  std::string prefix = {};  // names prefix + ClearBtn, SolveBtn, CloseBtn, HelpBtn, Image
  std::vector<SolverField> fields = {};  // in the order Solve reads them
  int typingLimit = 15;
  std::string instructionName = {};           // object name of the instruction text
  std::vector<std::string> instruction = {};  // its lines
  bool instructionEnabled = false;  // enabled (focusable, tab stop after Help), still read-only
  std::string figure = {};          // figure phrase of the invalid-data report
  std::vector<SolverPicture> pictures = {};
  std::vector<SolverCase> cases = {};  // in the order they are tried
  std::optional<TypeSwitch> typeSwitch = std::nullopt;
  std::optional<SpinField> spin = std::nullopt;
  // Runs after the fields are read and before any case is tried (may fault).
  std::function<void(SolveContext&)> prepare = {};
  bool captionsRight = false;  // caption labels right-aligned against their fields
  // Hints (tooltips) of Clear, Solve, Close and Help; empty: none.
  std::array<std::string, 4> hints = {};
  std::string closeButtonName = {};  // default prefix + "CloseBtn"
  std::string helpButtonName = {};   // default prefix + "HelpBtn"

  // Index of the field with that key, or -1.
  int indexOf(const std::string& key) const;
};

// One notebook window.
struct SolverNotebook {
  std::string caption = {};       // window caption: "Area Calculation"
  std::string notebookName = {};  // object name of the notebook: "AreaNotebook"
  // The window's nominal size in pixels (outside when outerSize); the window
  // itself takes the size its pages need.
  int width = 0;
  int height = 0;
  bool outerSize = false;
  int tabsPerRow = 5;
  std::string helpTopic = {};     // "Area"
  std::string invalidBegin = {};  // "The data entered is invalid for a "
  bool clearOnActivate = false;
  std::vector<SolverPage> pages = {};  // in tab order

  // Index of the page with that tab caption, or -1.
  int pageIndex(const std::string& tab) const;
  const SolverPage& page(const std::string& tab) const;  // throws std::out_of_range
  // Total number of entry fields of all pages.
  int fieldCount() const;
};

// A page as the volume and surface notebooks lay them out: typing limit 15,
// the instruction memo "<prefix>Memo" and one picture "<prefix>Image" drawn
// from ":/pictures/<folder>/<picture>.svg".
SolverPage standardPage(std::string tab, std::string prefix, std::vector<SolverField> fields,
                        std::vector<std::string> instruction, std::string figure,
                        const std::string& folder, const std::string& picture,
                        std::vector<SolverCase> cases);

}  // namespace tvx
