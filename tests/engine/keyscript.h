#pragma once
// Drives an Engine from a line of key names, so a test row reads like the
// keys a user presses: "2 + 3 X 4 =". A token made of digits and full stops
// is typed one character at a time.
//
// Keys: 0-9 .  E+ E-  +/-  + - X /  x^y Root Hypot Perm Comb  % =  CE  Pi  BS
//       1/x x2 Sqrt Ln Log Abs n!  Sin Cos Tan aSin aCos aTan (by the key's caption)
//       Sinh Cosh Tanh aSinh aCosh aTanh (the hyperbolic rows directly)
//       Type (Trig/Hyp switch)  DRG (angle unit switch)  Fin (display mode switch)
//       Sto Rec ClrMem  Act (an activation of the main window)
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace tvx::test {

inline void pressKey(Engine& e, const std::string& k) {
  static const struct {
    const char* name;
    Op op;
  } kOps[] = {{"+", Op::Add},     {"-", Op::Subtract}, {"X", Op::Multiply},  {"/", Op::Divide},
              {"x^y", Op::Power}, {"Root", Op::Root},  {"Hypot", Op::Hypot}, {"Perm", Op::Perm},
              {"Comb", Op::Comb}, {"=", Op::Equals}};
  static const struct {
    const char* name;
    Fn fn;
  } kFns[] = {{"1/x", Fn::Reciprocal}, {"x2", Fn::Square},    {"Sqrt", Fn::SquareRoot},
              {"Ln", Fn::Ln},          {"Log", Fn::Log},      {"Abs", Fn::Abs},
              {"n!", Fn::Factorial},   {"%", Fn::Percent},    {"Sinh", Fn::Sinh},
              {"Cosh", Fn::Cosh},      {"Tanh", Fn::Tanh},    {"aSinh", Fn::ArcSinh},
              {"aCosh", Fn::ArcCosh},  {"aTanh", Fn::ArcTanh}};
  static const struct {
    const char* name;
    TrigKey key;
  } kTrig[] = {{"Sin", TrigKey::Sin},     {"Cos", TrigKey::Cos},     {"Tan", TrigKey::Tan},
               {"aSin", TrigKey::ArcSin}, {"aCos", TrigKey::ArcCos}, {"aTan", TrigKey::ArcTan}};

  for (const auto& o : kOps)
    if (k == o.name) return e.operatorKey(o.op);
  for (const auto& f : kFns)
    if (k == f.name) return e.function(f.fn);
  for (const auto& t : kTrig)
    if (k == t.name) return e.trigKey(t.key);
  if (k == "E+") return e.exponent(false);
  if (k == "E-") return e.exponent(true);
  if (k == "+/-") return e.changeSign();
  if (k == "CE") return e.clear();
  if (k == "Pi") return e.pi();
  if (k == "BS") return e.backspace();
  if (k == "Type") return e.switchTrigType();
  if (k == "DRG") return e.switchAngleUnit();
  if (k == "Fin") return e.toggleDisplayMode();
  if (k == "Sto") return e.store();
  if (k == "Rec") return e.recall();
  if (k == "ClrMem") return e.clearMemory();
  if (k == "Act") return e.activate();
  if (k.find_first_not_of("0123456789.") == std::string::npos) {
    for (char c : k) {
      if (c == '.')
        e.decimalPoint();
      else
        e.digit(c - '0');
    }
    return;
  }
  throw std::invalid_argument("unknown key in script: " + k);
}

// Presses every key of the script; returns the display after each token.
inline std::vector<std::string> pressKeys(Engine& e, const std::string& script) {
  std::istringstream in(script);
  std::vector<std::string> displays;
  for (std::string k; in >> k;) {
    pressKey(e, k);
    displays.push_back(e.display());
  }
  return displays;
}

}  // namespace tvx::test
