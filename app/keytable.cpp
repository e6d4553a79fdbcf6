/*
 * Holds the main window's key table, with one KeyDef row per button. Each row's rectangle is built
 * from a few column and row formulas, and its action is an engine call, a window handler or a
 * module window opened modally. Alongside the table sit the name order behind kAcceleratorTail and
 * the map from typed characters to button names. All three are exposed as spans over file-local
 * arrays, and rowOf finds a row by object name with a linear scan.
 */
#include "app/keytable.h"

#include <QtGlobal>

#include "app/calculator1.h"
#include "finance/currencyform.h"
#include "finance/dividendform.h"
#include "finance/financialform.h"
#include "finance/interestform.h"
#include "finance/investform.h"
#include "finance/loanform.h"
#include "finance/pricingform.h"
#include "geometry/areaform.h"
#include "geometry/surfaceareaform.h"
#include "geometry/volumeform.h"
#include "tape/tapewidget.h"

namespace tvx {

namespace {

// Gives every module row the same action shape as the lambdas: a function taking the window. Since
// launchModule runs the form with exec, the click returns only after the module window has closed
// and focus is back on =.
template <class Form>
void launch(Tcalculator1& w) {
  w.launchModule<Form>();
}

// ENGINE(x) builds a captureless lambda that runs w.engine().x, and WINDOW(x) builds one that runs
// w.x. Both are undefined right after the table, so the short names reach no further.
#define ENGINE(call) [](Tcalculator1& w) { w.engine().call; }
#define WINDOW(call) [](Tcalculator1& w) { w.call; }

// E and N keep the focus column short. The digit and point keys take N, most other rows take E,
// and Deg, Off and both Help keys use Focus::Keep.
constexpr Focus E = Focus::Equals;
constexpr Focus N = Focus::Entry;

// Geometry helpers: the switch row, the module rows, the function-key and
// key-pad columns.
constexpr int kSwY = 32, kSwH = 19, kSwW = 33;
// Switch i starts at 4 + i * 34, a 33-pixel key plus a 1-pixel gap, so the five switches start at
// 4, 38, 72, 106 and 140.
constexpr int sw(int i) { return 4 + i * (kSwW + 1); }
constexpr int kModW = 52, kModH = 17;
// Module column i starts at 4 + i * 53, giving 4, 57 and 110. Third-column keys are 54 wide, so a
// row ends at 164. The Investment key alone sits at x 49 to 117 on the third row, y 50.
constexpr int mod(int i) { return 4 + i * (kModW + 1); }
constexpr int kTrigW = 39, kTrigH = 17;
// Trig column i starts at 4 + i * 40, giving 4, 44, 84 and 124; the last column's keys are 42
// wide. The Deg key sits instead at 1,1 in its own box.
constexpr int trig(int i) { return 4 + i * (kTrigW + 1); }
constexpr int kCol4W = 41;
// Four-key column i starts at 3 + i * 42, giving 3, 45, 87 and 129. It is used by the first two
// function rows and by the whole key pad.
constexpr int col4(int i) { return 3 + i * (kCol4W + 1); }
constexpr int kCol5W = 33;
// Five-key column i starts at 2 + i * 34, giving 2, 36, 70, 104 and 138. It is used by the third
// and fourth function rows, so those rows hold five keys each.
constexpr int col5(int i) { return 2 + i * (kCol5W + 1); }
constexpr int kFnY = 170, kFnH = 19;
// Function row r starts at 170 + r * 20, giving 170, 190, 210 and 230; with a height of 19 the
// last row ends at 249.
constexpr int fnRow(int r) { return kFnY + r * (kFnH + 1); }
constexpr int kPadY = 252, kPadH = 22;
// Key-pad row r starts at 252 + r * 23, giving 252, 275, 298 and 321. The pad therefore begins 3
// pixels below the last function row and ends at 343.
constexpr int padRow(int r) { return kPadY + r * (kPadH + 1); }
// The bottom strip spans y 402 to 424, and its keys take fixed x ranges: Help 2 to 52, Clr Mem 54
// to 104, = 106 to 146 and About 148 to 174. The tape keys CT, Print and Copy follow from 183 to
// 392, at widths 68, 68 and 69.
constexpr int kBottomY = 402, kBottomH = 22;

// A row's place is the index rowOf returns and, with one button built per row, the index of that
// key, so moving a row moves its index. Coordinates repeat across areas (y 14 in both the
// Financial and Geometry groups), so a rectangle is read within its area. SpeedButton1 and
// SpeedButton2 share one rectangle and one action, and only one of them is seen at a time. Two
// captions mark i as their accelerator (P&i and Pr&int), and acceleratorButton's order picks
// between them. helpFocus is true only for Type, Sto, Rec, Sci and CE/C.
const KeyDef kKeyRows[] = {
    // name, caption, hint, kind, area, geometry, face, text, font, action, topic, helpFocus, focus
    // --- Left column: group " Financial "
    {"CurrencyBut", "Currency", "Display currency module", Kind::Color, Area::Financial,
     QRect(mod(0), 14, kModW, kModH), kSilver, kBlack, FontKind::Form, &launch<TCurrencyForm>,
     "Currency", false, E},
    {"LoanBut", "Loan", "Display loan module", Kind::Color, Area::Financial,
     QRect(mod(1), 14, kModW, kModH), kSilver, kBlack, FontKind::Form, &launch<TLoanForm>, "Loans",
     false, E},
    {"ColorButton3", "Dividend", "Display dividend module", Kind::Color, Area::Financial,
     QRect(mod(2), 14, kModW + 2, kModH), kSilver, kBlack, FontKind::Form, &launch<TDividendForm>,
     "Dividend", false, E},
    {"ColorButton5", "Financial", "Display financial module", Kind::Color, Area::Financial,
     QRect(mod(0), 32, kModW, kModH), kSilver, kBlack, FontKind::Form, &launch<TFinancialForm>,
     "Financial", false, E},
    {"ProfitLossBut", "P/L", "Display profit/loss module", Kind::Color, Area::Financial,
     QRect(mod(1), 32, kModW, kModH), kSilver, kBlack, FontKind::Form, &launch<TPricingForm>,
     "Profit", false, E},
    {"ColorButton7", "Interest", "Display interest module", Kind::Color, Area::Financial,
     QRect(mod(2), 32, kModW + 2, kModH), kSilver, kBlack, FontKind::Form, &launch<TInterestForm>,
     "Interest", false, E},
    {"ColorButton8", "Investment", "Display investment module", Kind::Color, Area::Financial,
     QRect(49, 50, 68, kModH), kSilver, kBlack, FontKind::Form, &launch<TInvestForm>, "Investment",
     false, E},
    // --- group " Geometry "
    {"AreaBut", "Area", "Display area calculation notebook", Kind::Color, Area::Geometry,
     QRect(mod(0), 14, kModW, kModH), kSilver, kBlack, FontKind::Form, &launch<TAreaForm>, "Area",
     false, E},
    {"VolumeBut", "Volume", "Display volume calculation notebook", Kind::Color, Area::Geometry,
     QRect(mod(1), 14, kModW, kModH), kSilver, kBlack, FontKind::Form, &launch<TVolumeForm>,
     "Volume", false, E},
    {"SurfaceAreaBut", "Surface", "Display surface area calculation notebook", Kind::Color,
     Area::Geometry, QRect(mod(2), 14, kModW + 2, kModH), kSilver, kBlack, FontKind::Form,
     &launch<TSurfaceAreaForm>, "Surface", false, E},
    // --- group " Trig/Hyperbolic functions "
    {"ButTrigType", "Type", "Switch between trigonometric and hyperbolic calculation mode",
     Kind::Color, Area::Trig, QRect(trig(0), 14, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(switchTrigType()), "Trig", true, E},
    {"ButarcSin", "aSin", "Calculate arcSine or arcSinh", Kind::Color, Area::Trig,
     QRect(trig(1), 14, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::ArcSin)), kCaptionTopic, false, E},
    {"ButArcCos", "aCos", "Calculate arcCosine or arcCosh", Kind::Color, Area::Trig,
     QRect(trig(2), 14, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::ArcCos)), kCaptionTopic, false, E},
    {"ButArcTan", "aTan", "Calculate arcTangent or arcTanh", Kind::Color, Area::Trig,
     QRect(trig(3), 14, kTrigW + 3, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::ArcTan)), kCaptionTopic, false, E},
    {"ButDegRad", "Deg", "Switch between degrees, radians, and grads", Kind::Color, Area::DegBox,
     QRect(1, 1, kTrigW - 2, kTrigH), kNavy, kWhite, FontKind::Form, ENGINE(switchAngleUnit()),
     "Deg/Rad/Gra", false, Focus::Keep},
    {"ButSin", "Sin", "Calculate sine or sinh", Kind::Color, Area::Trig,
     QRect(trig(1), 35, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::Sin)), kCaptionTopic, false, E},
    {"ButCos", "Cos", "Calculate cosine or cosh", Kind::Color, Area::Trig,
     QRect(trig(2), 35, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::Cos)), kCaptionTopic, false, E},
    {"ButTan", "Tan", "Calculate tangent or tanh", Kind::Color, Area::Trig,
     QRect(trig(3), 35, kTrigW + 3, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::Tan)), kCaptionTopic, false, E},
    // --- function keys
    {"ButHypot", "&Hypot", "Calculate hypotnuese or rt. triangle given two sides", Kind::Color,
     Area::Panel, QRect(col4(0), fnRow(0), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Hypot)), "Hypot", false, E},
    {"ButRoot", "R&oot", "Calculate nth root of value", Kind::Color, Area::Panel,
     QRect(col4(1), fnRow(0), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Root)), "Root", false, E},
    {"ButPerm", "&Perm", "Calculate permutations", Kind::Color, Area::Panel,
     QRect(col4(2), fnRow(0), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Perm)), "Perm", false, E},
    {"ButComb", "Co&mb", "Calculate combinations", Kind::Color, Area::Panel,
     QRect(col4(3), fnRow(0), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Comb)), "Comb", false, E},
    {"ButPi", "P&i", "Display pi", Kind::Color, Area::Panel, QRect(col4(0), fnRow(1), kCol4W, kFnH),
     kSilver, kBlack, FontKind::Form, ENGINE(pi()), "pi", false, E},
    {"ButLog", "&Log", "Calculate logrithm", Kind::Color, Area::Panel,
     QRect(col4(1), fnRow(1), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Log)), "Log", false, E},
    {"ButXtoY", "x&^y", "Calculate x to the y power", Kind::Color, Area::Panel,
     QRect(col4(2), fnRow(1), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Power)), "x^y", false, E},
    {"ButSquareRoot", "S&qrt", "Calculate square root of value", Kind::Color, Area::Panel,
     QRect(col4(3), fnRow(1), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::SquareRoot)), "square root", false, E},
    {"ButFactorial", "n&!", "Calculate factorial", Kind::Color, Area::Panel,
     QRect(col5(0), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Factorial)), "n!", false, E},
    {"ButLn", "L&n", "Calculate natural logrithm", Kind::Color, Area::Panel,
     QRect(col5(1), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Ln)), "Ln", false, E},
    {"ButSquare", "&x\u00b2", "Calculate square", Kind::Color, Area::Panel,
     QRect(col5(2), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Square)), "square", false, E},
    {"ButAbsolute", "&|x|", "Calculate absolute value", Kind::Color, Area::Panel,
     QRect(col5(3), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Abs)), "Absolute of x", false, E},
    {"EMinusBut", "E&-", "Enter exponential value", Kind::Color, Area::Panel,
     QRect(col5(4), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(exponent(true)), "EE", false, E},
    {"ButStore", "&Sto", "Store displayed value to memory location", Kind::Color, Area::Panel,
     QRect(col5(0), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form, ENGINE(store()),
     "Sto", true, E},
    {"ButRecall", "&Rec", "Recall value from memory location", Kind::Color, Area::Panel,
     QRect(col5(1), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form, ENGINE(recall()),
     "Rec", true, E},
    {"ButOneOverX", "1&/x", "Calculate reciprocal", Kind::Color, Area::Panel,
     QRect(col5(2), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Reciprocal)), "1/x", false, E},
    {"ButPercent", "&%", "Calculate percent", Kind::Color, Area::Panel,
     QRect(col5(3), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form, ENGINE(percent()),
     "%", false, E},
    {"EPlusBut", "E&+", "Enter exponential value", Kind::Color, Area::Panel,
     QRect(col5(4), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(exponent(false)), "EE", false, E},
    // --- key pad
    {"But7", "7", "", Kind::Color, Area::Panel, QRect(col4(0), padRow(0), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(7)), nullptr, false, N},
    {"But8", "8", "", Kind::Color, Area::Panel, QRect(col4(1), padRow(0), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(8)), nullptr, false, N},
    {"But9", "9", "", Kind::Color, Area::Panel, QRect(col4(2), padRow(0), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(9)), nullptr, false, N},
    {"ButDivide", "\u00f7", "", Kind::Color, Area::Panel, QRect(col4(3), padRow(0), kCol4W, kPadH),
     kBlack, kWhite, FontKind::Key, ENGINE(operatorKey(Op::Divide)), nullptr, false, E},
    {"But4", "4", "", Kind::Color, Area::Panel, QRect(col4(0), padRow(1), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(4)), nullptr, false, N},
    {"But5", "5", "", Kind::Color, Area::Panel, QRect(col4(1), padRow(1), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(5)), nullptr, false, N},
    {"But6", "6", "", Kind::Color, Area::Panel, QRect(col4(2), padRow(1), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(6)), nullptr, false, N},
    {"ButMultiply", "X", "", Kind::Color, Area::Panel, QRect(col4(3), padRow(1), kCol4W, kPadH),
     kBlack, kWhite, FontKind::Key, ENGINE(operatorKey(Op::Multiply)), nullptr, false, E},
    {"But1", "1", "", Kind::Color, Area::Panel, QRect(col4(0), padRow(2), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(1)), nullptr, false, N},
    {"But2", "2", "", Kind::Color, Area::Panel, QRect(col4(1), padRow(2), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(2)), nullptr, false, N},
    {"But3", "3", "", Kind::Color, Area::Panel, QRect(col4(2), padRow(2), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(3)), nullptr, false, N},
    {"ButMinus", "-", "", Kind::Color, Area::Panel, QRect(col4(3), padRow(2), kCol4W, kPadH),
     kBlack, kWhite, FontKind::Key, ENGINE(operatorKey(Op::Subtract)), nullptr, false, E},
    {"But0", "0", "", Kind::Color, Area::Panel, QRect(col4(0), padRow(3), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(0)), nullptr, false, N},
    {"ButDot", ".", "", Kind::Color, Area::Panel, QRect(col4(1), padRow(3), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(decimalPoint()), nullptr, false, N},
    {"ButPlusMinus", "+/-", "", Kind::Color, Area::Panel, QRect(col4(2), padRow(3), kCol4W, kPadH),
     kWhite, kBlack, FontKind::Key, ENGINE(changeSign()), "+/-", false, E},
    {"ButPlus", "+", "", Kind::Color, Area::Panel, QRect(col4(3), padRow(3), kCol4W, kPadH), kBlack,
     kWhite, FontKind::Key, ENGINE(operatorKey(Op::Add)), nullptr, false, E},
    // --- the window: switches below the display
    {"TapeBut", "Tape", "Show/Hide the calculator tape", Kind::Color, Area::Window,
     QRect(sw(0), kSwY, kSwW, kSwH), kBlack, kWhite, FontKind::Form, WINDOW(tapeSwitch()), "Tape",
     false, E},
    {"PlacesBut", "Sci", "Switch between scientific and financial display", Kind::Color,
     Area::Window, QRect(sw(1), kSwY, kSwW, kSwH), kBlack, kWhite, FontKind::Form,
     WINDOW(placesSwitch()), "Display", true, E},
    {"HintBut", "Hint", "Turn hint feature on/off", Kind::Color, Area::Window,
     QRect(sw(2), kSwY, kSwW, kSwH), kBlack, kWhite, FontKind::Form, WINDOW(hintSwitch()), "Hint",
     false, E},
    {"ButClear", "CE/C", "Clear the display/Clear calculator", Kind::Color, Area::Window,
     QRect(sw(3), kSwY, kSwW, kSwH), kGreen, kWhite, FontKind::Form, ENGINE(clear()), "CE/C", true,
     E},
    {"ColorButton9", "Off", "", Kind::Color, Area::Window, QRect(sw(4), kSwY, kSwW, kSwH), kRed,
     kWhite, FontKind::Form, WINDOW(close()), nullptr, false, Focus::Keep},
    // --- bottom strip
    {"SpeedButton1", "Help", "", Kind::Flat, Area::Window, QRect(2, kBottomY, 50, kBottomH), kTeal,
     kWhite, FontKind::Panel, WINDOW(helpButton()), nullptr, false, Focus::Keep},
    {"SpeedButton2", "Help", "Enable help function.", Kind::Flat, Area::Window,
     QRect(2, kBottomY, 50, kBottomH), kTeal, kBlack, FontKind::Panel, WINDOW(helpButton()),
     nullptr, false, Focus::Keep},
    {"ClearMemBut", "Clr Mem", "Clear all memory locations", Kind::Color, Area::Window,
     QRect(54, kBottomY, 50, kBottomH), kBlack, kWhite, FontKind::Form, WINDOW(clearMemoryAsked()),
     "Clr Mem", false, E},
    {"ButtonEnte", "=", "", Kind::Color, Area::Window, QRect(106, kBottomY, 40, kBottomH), kBlack,
     kWhite, FontKind::Key, ENGINE(equals()), "=!", false, E},
    {"AboutButton", "", "Show \"About\" screen.", Kind::Flat, Area::Window,
     QRect(148, kBottomY, 26, kBottomH), kTeal, kWhite, FontKind::Panel, WINDOW(showAbout()),
     nullptr, false, E},
    {"ButtonClearTape", "CT", "Clear the tape.", Kind::Push, Area::Window,
     QRect(183, kBottomY, 68, kBottomH), kSilver, kBlack, FontKind::Form,
     [](Tcalculator1& w) { w.tapeWidget()->clearTape(); }, "CT", false, E},
    {"ButtonPrint", "Pr&int", "Print the tape.", Kind::Push, Area::Window,
     QRect(253, kBottomY, 68, kBottomH), kSilver, kBlack, FontKind::Form,
     [](Tcalculator1& w) { w.tapeWidget()->printTape(); }, "Print", false, E},
    {"ButtonCopy", "Cop&y", "Copy tape to clipboard and file.", Kind::Push, Area::Window,
     QRect(323, kBottomY, 69, kBottomH), kSilver, kBlack, FontKind::Form,
     [](Tcalculator1& w) { w.tapeWidget()->copyToClipboard(); }, "Copy", false, E},
};

#undef ENGINE
#undef WINDOW

// The order behind kAcceleratorTail.
constexpr const char* kAcceleratorNames[] = {
    "ButtonClearTape", "ButtonPrint", "ButtonCopy", "ClearMemBut",  "ButtonEnte",
    "HintBut",         "PlacesBut",   "ButClear",   "ColorButton9", "TapeBut"};

// The rows behind kKeyMap.
// clang-format off
constexpr KeyMapRow kKeyMapRows[] = {
  {'0', "But0"}, {'1', "But1"}, {'2', "But2"}, {'3', "But3"}, {'4', "But4"},
  {'5', "But5"}, {'6', "But6"}, {'7', "But7"}, {'8', "But8"}, {'9', "But9"},
  {'.', "ButDot"}, {',', "ButDot"},
  {'+', "ButPlus"}, {'-', "ButMinus"}, {'*', "ButMultiply"}, {'/', "ButDivide"},
  {'%', "ButPercent"},
  {'A', "ButClear"}, {'a', "ButClear"}, {'C', "ButClear"}, {'c', "ButClear"},
  {'F', "ButFactorial"}, {'f', "ButFactorial"},
  {'O', "ButRoot"}, {'o', "ButRoot"},
  {'H', "ButHypot"}, {'h', "ButHypot"},
  {'P', "ButPerm"}, {'p', "ButPerm"},
  {'M', "ButComb"}, {'m', "ButComb"},
  {'X', "ButXtoY"}, {'x', "ButXtoY"},
  {'L', "ButLog"}, {'l', "ButLog"},
  {'N', "ButLn"}, {'n', "ButLn"},
  {'R', "ButStore"}, {'r', "ButStore"},
  {'S', "ButRecall"}, {'s', "ButRecall"},
  {'\b', nullptr},
};
// clang-format on

}  // namespace

// These are spans over the file-local arrays, so each size comes from its array and a row added to
// a table is counted with no other change.
const std::span<const KeyDef> kKeys(kKeyRows);
// Lists ten rows by name: the three tape keys, Clr Mem and =, then the switch row in the order
// Hint, Sci, CE/C, Off and Tape.
const std::span<const char* const> kAcceleratorTail(kAcceleratorNames);
// Maps typed characters to button names. The digits map to But0 to But9, and both '.' and ','
// reach the decimal point. Each letter maps in upper and lower case alike, and '\b' is a mapped
// character that names no button. H, O, P, M, L and N match the & letters of their keys' captions,
// so a typed letter and an Alt accelerator reach the same key.
const std::span<const KeyMapRow> kKeyMap(kKeyMapRows);

// Compares each row's name with qstrcmp, which is case-sensitive and accepts null pointers. Names
// in the table are unique, so the first match is the only one. For example, rowOf("ButPi") is 22,
// while rowOf("butpi") and rowOf(nullptr) are -1.
int rowOf(const char* name) {
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (qstrcmp(kKeys[i].name, name) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace tvx
