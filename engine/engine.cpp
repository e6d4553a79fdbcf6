#include "engine/engine.h"

#include <cstdint>
#include <utility>

#include "platform/numforms.h"
#include "engine/power.h"
#include "platform/textnum.h"
#include "tape/tapewriter.h"

namespace tvx {

namespace {

constexpr std::size_t kMaxEntry = 80;
constexpr std::size_t kMaxDisplay = 255;

constexpr ext kOneOver180 = 1.0L / 180.0L;
constexpr ext kOneOverPi = 1.0L / kPi;
constexpr ext kDegToRad = 0.0174532925199432958L;
// Just below 8192 * ln 2: beyond it exp(2v) overflows and tanh is +-1.
constexpr ext kTanhLimit = 5678.26170314707197L;
// From 2^63 radians on, sine and cosine are taken as 0.
constexpr ext kHugeAngle = 9223372036854775808.0L;

// The entry back to "0".
void setToZero(std::string& text) {
  text = "0";
}

const char* operatorLine(Op op) {
  switch (op) {
    case Op::Add:
      return "+";
    case Op::Subtract:
      return "-";
    case Op::Multiply:
      return "x";
    case Op::Divide:
      return "/";
    case Op::Power:
      return "x^y";
    case Op::Root:
      return "yth root of x";
    case Op::Hypot:
      return "hypoteneuse of x/y";
    case Op::Perm:
      return "Permutations of x/y";
    case Op::Comb:
      return "Combinations of x/y";
    case Op::Equals:
      break;
  }
  return "";
}

bool isBasic(Op op) {
  return op == Op::Add || op == Op::Subtract || op == Op::Multiply || op == Op::Divide;
}

// The tape line a function writes for the display snapshot s.
std::string functionLine(Fn fn, const std::string& s) {
  switch (fn) {
    case Fn::Reciprocal:
      return "1/" + s;
    case Fn::Square:
      return "(" + s + ")\u00B2";
    case Fn::SquareRoot:
      return "Sqrt(" + s + ")";
    case Fn::Ln:
      return "Ln(" + s + ")";
    case Fn::Log:
      return "Log(" + s + ")";
    case Fn::Sin:
      return "Sin(" + s + ")";
    case Fn::Sinh:
      return "Sinh(" + s + ")";
    case Fn::Cos:
      return "Cos(" + s + ")";
    case Fn::Cosh:
      return "Cosh(" + s + ")";
    case Fn::Tan:
      return "Tan(" + s + ")";
    case Fn::Tanh:
      return "Tanh(" + s + ")";
    case Fn::Abs:
      return "Abs(" + s + ")";
    case Fn::Factorial:
      return "(" + s + ")!";
    case Fn::ArcSin:
      return "ArcSin(" + s + ")";
    case Fn::ArcSinh:
      return "ArcSinh(" + s + ")";
    case Fn::ArcCos:
      return "ArcCos(" + s + ")";
    case Fn::ArcCosh:
      return "ArcCosh(" + s + ")";
    case Fn::ArcTan:
      return "ArcTan(" + s + ")";
    case Fn::ArcTanh:
      return "ArcTanh(" + s + ")";
    case Fn::Percent:
      break;
  }
  return "";
}

Ext sinOf(Ext r) { return xabs(r) >= kHugeAngle ? Ext(0) : xsin(r); }
Ext cosOf(Ext r) { return xabs(r) >= kHugeAngle ? Ext(0) : xcos(r); }

}  // namespace

Engine::Engine(TapeSink& tape) : tape_(tape), sep_(tvx::decimalSeparator()) {}

void Engine::setReciprocalOfZeroHandler(std::function<void()> handler) {
  reciprocalOfZero_ = std::move(handler);
}

void Engine::startUp(char decimalSeparator) {
  sep_ = decimalSeparator;
  clearLogging_ = false;
  allClear(false);
  clearLogging_ = true;
}

void Engine::activate() {
  resultArmed_ = true;
  storeSel_ = recallSel_ = addMark_ = subMark_ = false;
}

// --- Display ---------------------------------------------------------------

void Engine::setDisplay(const std::string& text) { display_ = text.substr(0, kMaxDisplay); }

void Engine::setErrorDisplay() {
  setDisplay("ERROR");
  error_ = true;
}

// A line is cut like every tape line: at 255 characters, never inside one
// (the "\u00B2" of a square is two bytes).
void Engine::log(const std::string& line) { tape_.appendLine(cutToChars(line, kTapeLineLimit)); }

ext Engine::convert(const std::string& text) const { return textToExt(text, sep_); }

// The value in the display format, with this calculator's decimal separator.
std::string Engine::format(Ext v) const {
  switch (show_) {
    case Show::General:
      return general(v.v(), 15, sep_);
    case Show::Fin:
      return finForm(v.v(), sep_);
    case Show::Blank:
      break;
  }
  return "";
}

// The show rule: typed "0" and full stops are echoed as typed, so "1.0"
// stays "1.0"; during exponent entry the typed character is appended; any
// other value is written in the display format.
void Engine::show(Ext v) {
  if (echo_ != '.' && echo_ != '0') {
    if (!expEntry_) {
      try {
        setDisplay(format(v));
      } catch (const Error&) {
        setErrorDisplay();
      }
    } else if (echo_ != ' ') {
      setDisplay(display_ + echo_);
    }
  } else if (entryFlag_ && (displayFromEntry_ || expEntry_) && !separatorHidden()) {
    setDisplay(display_ + echo_);
  } else if (entryFlag_) {
    // The display holds a computed value (a function result, pi, a sign
    // change) while a number is being typed, or the typed entry without
    // the separator that was not echoed ("1" for "1,"): appending the typed
    // "0" or separator to that text would show a number that is neither the
    // result nor the entry ("10" for "1,0"). Show the typed entry instead.
    std::string typed = entryText_;
    if (typed.size() > 1 && typed[0] == '0' && typed[1] >= '0' && typed[1] <= '9')
      typed.erase(0, 1);
    setDisplay(typed);
  } else {
    setDisplay(std::string(1, echo_));
  }
  displayFromEntry_ = false;
}

// A separator other than the full stop is not echoed when it is typed: the
// display then shows the entry's value without it ("1" while "1," is typed)
// until the next digit.
bool Engine::separatorHidden() const {
  return !expEntry_ && sep_ != '.' && entryText_.find(sep_) != std::string::npos &&
         display_.find(sep_) == std::string::npos;
}

// --- Entry -----------------------------------------------------------------

void Engine::digit(int d) {
  if (!error_) {
    const char c = static_cast<char>('0' + d);
    echo_ = c;
    if (storeSel_ || recallSel_) {
      memoryDigit(d);
    } else {
      typeCharacter(c);
    }
  }
  numberTyped_ = true;
  clearedEntry_ = false;
}

void Engine::typeCharacter(char c) {
  if (!expEntry_) {
    // A full entry text takes no more characters; the display stays as it is.
    if (entryText_.size() >= kMaxEntry) return;
    entryText_ += c;
  } else {
    entryText_ = (display_ + c).substr(0, kMaxEntry);
  }
  Ext v = convert(entryText_);
  show(v);
  displayFromEntry_ = true;
  entryValue_ = v;
  entryFlag_ = true;
}

void Engine::decimalPoint() {
  if (error_) return;
  if (storeSel_ || recallSel_) {
    echo_ = sep_;
    memoryDigit(0);
    return;
  }
  if (expEntry_ || entryText_.find(sep_) != std::string::npos) return;
  echo_ = sep_;
  typeCharacter(sep_);
}

void Engine::exponent(bool negative) {
  if (expEntry_ || mode_ == DisplayMode::Fin) return;
  expEntry_ = true;
  entryBeforeExponent_ = entryText_;
  echo_ = 'E';
  show(entryValue_);
  echo_ = negative ? '-' : '+';
  show(entryValue_);
}

void Engine::changeSign() {
  if (error_) return;
  echo_ = ' ';
  entryText_ = display_.substr(0, kMaxEntry);
  Ext v = -Ext(convert(entryText_));
  // A sign change ends a typed exponent, so the display shows the new value.
  expEntry_ = false;
  show(v);
  entryValue_ = v;
  entryFlag_ = true;
  log("= " + display_);
}

void Engine::pi() {
  echo_ = ' ';
  expEntry_ = false;
  entryValue_ = kPi;
  show(entryValue_);
  entryFlag_ = true;
  numberTyped_ = true;
}

void Engine::backspace() {
  echo_ = ' ';
  if (expEntry_) {
    backspaceExponent();
    return;
  }
  if (entryText_.size() > 1) {
    entryText_.pop_back();
    entryValue_ = convert(entryText_);
  } else {
    entryValue_ = 0;
  }
  show(entryValue_);
}

// During exponent entry the typed text is the display: backspace takes back
// the last exponent character, and "E" with its sign when no digit is left.
void Engine::backspaceExponent() {
  std::string t = display_;
  if (!t.empty()) t.pop_back();
  bool exponentGone = false;
  if (!t.empty() && t.back() == 'E') {
    t.pop_back();
    expEntry_ = false;
    exponentGone = true;
  }
  if (t.empty()) {
    expEntry_ = false;
    setToZero(entryText_);
    entryValue_ = 0;
    show(entryValue_);
    return;
  }
  std::string number = t;
  if (expEntry_ && number.size() >= 2 && (number.back() == '+' || number.back() == '-')) {
    number.resize(number.size() - 2);  // the "E+" or "E-" just typed
  }
  Ext v = convert(number);
  // With the exponent taken back the entry is again what it was before E+
  // or E-: a typed number goes on, a result (entry "0") is replaced by the
  // next digit.
  entryText_ = exponentGone ? entryBeforeExponent_ : t.substr(0, kMaxEntry);
  entryValue_ = v;
  setDisplay(t);
}

// --- Operators and evaluation ----------------------------------------------

void Engine::operatorKey(Op op) {
  if (op == Op::Equals) {
    equals();
    return;
  }
  const bool basic = isBasic(op);
  if (basic && storeSel_ && (op == Op::Add || op == Op::Subtract)) {
    (op == Op::Add ? addMark_ : subMark_) = true;
    return;
  }
  snapshot_ = display_;
  evaluate();
  entryFlag_ = false;
  pending_ = op;
  if (numberTyped_) {
    if (!(basic && percentLogged_)) log(snapshot_);
    log(operatorLine(op));
  }
  numberTyped_ = false;
  if (basic) percentLogged_ = false;
}

void Engine::evaluate() {
  echo_ = ' ';
  if (error_ || !entryFlag_) return;
  try {
    expEntry_ = false;
    const Ext a = acc_, x = entryValue_, p = rate_, s = base_;
    switch (pending_) {
      case Op::Equals:
        acc_ = x;
        base_ = acc_;
        break;
      case Op::Add:
      case Op::Subtract:
      case Op::Multiply:
      case Op::Divide:
        if (p != 0) {
          switch (pending_) {
            case Op::Add:
              acc_ = s * p + s;
              break;
            case Op::Subtract:
              acc_ = s - s * p;
              break;
            case Op::Multiply:
              acc_ = s * p;
              break;
            default:
              acc_ = s / p;
              break;
          }
        } else {
          switch (pending_) {
            case Op::Add:
              acc_ = a + x;
              break;
            case Op::Subtract:
              acc_ = a - x;
              break;
            case Op::Multiply:
              acc_ = a * x;
              break;
            default:
              acc_ = a / x;
              break;
          }
        }
        show(acc_);
        base_ = acc_;
        rate_ = 0;
        break;
      case Op::Hypot:
        acc_ = xsqrt(a * a + x * x);
        show(acc_);
        break;
      case Op::Power:
        acc_ = power(a, x);
        show(acc_);
        break;
      case Op::Root:
        acc_ = power(a, Ext(1) / x);
        show(acc_);
        break;
      case Op::Perm:
      case Op::Comb:
        if (!permComb(pending_ == Op::Comb)) return;
        break;
    }
    if (error_) return;  // the result could not be shown
    setToZero(entryText_);
    entryValue_ = 0;
  } catch (const FloatError&) {
    setErrorDisplay();
  }
}

// Permutations and combinations of n = accumulator, r = entry value. Returns
// false when the evaluation stops without a result.
bool Engine::permComb(bool combinations) {
  const Ext n = acc_, r = entryValue_;
  if (xfrac(n) != 0 || xfrac(r) != 0) {
    log(combinations ? "ERROR - Combinations possible on whole numbers only!"
                     : "ERROR - Permutations possible on whole numbers only!");
    resultArmed_ = false;
    setToZero(entryText_);
    return false;
  }
  Ext fn, fr = 1, fd;
  if (!factorial(n, fn)) return false;
  if (combinations && !factorial(r, fr)) return false;
  if (!factorial(n - r, fd)) return false;
  Ext result = xround(combinations ? fn / (fr * fd) : fn / fd);
  if (result > Ext(INT32_MAX) || result < Ext(INT32_MIN)) raiseOverflow();
  show(result);
  acc_ = result;
  return true;
}

bool Engine::factorial(Ext n, Ext& result) {
  if (n < 0 || xfrac(n) != 0) {
    setErrorDisplay();
    log("ERROR");
    numberTyped_ = false;
    return false;
  }
  if (n == 0 || n == 1) {
    result = 1;
    return true;
  }
  Ext r = n, i = n;
  do {
    i = i - 1;
    r = r * i;
  } while (i != 1);
  result = r;
  return true;
}

void Engine::equals() {
  show_ = mode_ == DisplayMode::Fin ? Show::Fin : Show::General;
  if (numberTyped_) {
    if (!percentLogged_) log(display_);
  } else {
    tape_.removeLastLine();  // the operator line left by "5 + ="
  }
  evaluate();
  entryValue_ = 0;
  entryFlag_ = false;
  pending_ = Op::Equals;
  if (resultArmed_) log("= " + display_);
  numberTyped_ = true;
  resultArmed_ = true;
  show_ = Show::General;
  rate_ = 0;
  percentLogged_ = false;
}

void Engine::clear() {
  if (clearedEntry_ || error_) {
    allClear(clearLogging_);
  } else if (clearLogging_) {
    expEntry_ = false;
    echo_ = ' ';
    clearedEntry_ = true;
    setToZero(entryText_);
    show(0);
    entryValue_ = 0;
    entryFlag_ = true;
    log("Clear Entry");
  }
}

void Engine::allClear(bool logIt) {
  acc_ = 0;
  entryValue_ = 0;
  pending_ = Op::Equals;
  setToZero(entryText_);
  expEntry_ = false;
  echo_ = ' ';
  show(0);
  error_ = false;
  entryFlag_ = false;
  // A percentage entered and not used goes as well, and with it the note
  // that its operand is already on the tape.
  rate_ = 0;
  percentLogged_ = false;
  if (logIt) log("All Clear");
}

// --- Functions -------------------------------------------------------------

void Engine::percent() { function(Fn::Percent); }

void Engine::function(Fn fn) {
  echo_ = ' ';
  snapshot_ = display_;
  try {
    Ext v = convert(snapshot_);
    expEntry_ = false;
    if (fn == Fn::Reciprocal && v == 0) {
      // The only calculation error answered by a message box; the
      // calculator then goes on with 0 and nothing is written.
      if (reciprocalOfZero_) reciprocalOfZero_();
      // The value stays 0 and is shown as such ("0.00" typed or a Fin
      // result becomes "0"); a pending percentage takes its base as for
      // any function. No tape line.
      entryValue_ = v;
      show(v);
      if (rate_ != 0) acc_ = base_;
      numberTyped_ = true;
      return;
    }
    if (fn == Fn::Percent) {
      rate_ = v * Ext(0.01L);
      base_ = acc_;
    } else if (fn == Fn::Factorial) {
      Ext r;
      if (!factorial(v, r)) return;
      v = r;
    } else {
      v = compute(fn, v);
    }
    if (!error_) {
      entryValue_ = v;
      show(v);
      if (error_) throw FloatError(kInvalidOp);  // a value that cannot be shown
      if (rate_ != 0) acc_ = base_;
    }
    if (numberTyped_) {
      if (fn == Fn::Percent) {
        show(rate_);
        log(general(rate_.v(), 15, sep_) + "%");
        percentLogged_ = true;
      } else {
        log(functionLine(fn, snapshot_));
        log("= " + display_);
      }
      setToZero(entryText_);
    }
  } catch (const Error&) {
    setErrorDisplay();
    log("ERROR");
    numberTyped_ = false;
  }
  if (fn == Fn::Reciprocal) numberTyped_ = true;
}

Ext Engine::compute(Fn fn, Ext v) {
  switch (fn) {
    case Fn::Reciprocal:
      return Ext(1) / v;
    case Fn::Square:
      return v * v;
    case Fn::SquareRoot:
      return xsqrt(v);
    case Fn::Ln:
      return v == 0 ? v : xln(v);
    case Fn::Log:
      return v == 0 ? v : xln(v) / xln(10);
    case Fn::Sin:
      return sinOf(toRadians(v));
    case Fn::Cos:
      return cosOf(toRadians(v));
    case Fn::Tan: {
      const Ext r = toRadians(v);
      return sinOf(r) / cosOf(r);
    }
    case Fn::Sinh: {
      const Ext e = xexp(v);
      return (e * e - 1) / (e * 2);
    }
    case Fn::Cosh: {
      const Ext e = xexp(v);
      return (e * e + 1) / (e * 2);
    }
    case Fn::Tanh: {
      if (xabs(v) < kTanhLimit) {
        const Ext e = xexp(v * 2);
        return (e - 1) / (e + 1);
      }
      return v > 0 ? Ext(1) : Ext(-1);
    }
    case Fn::Abs:
      return xabs(v);
    case Fn::ArcSin: {
      const Ext w = xsqrt(Ext(1) - v * v);
      Ext r;
      if (w >= xabs(v)) {
        r = xatan(v / w);
      } else {
        r = Ext(v < 0 ? -1 : 1) * (Ext(kPi) / 2) - xatan(w / v);
      }
      return fromRadians(r);
    }
    case Fn::ArcCos: {
      const Ext w = xsqrt(Ext(1) - v * v);
      Ext r;
      if (w >= xabs(v)) {
        r = Ext(kPi) / 2 - xatan(v / w);
      } else {
        r = Ext(v < 0 ? kPi : 0) + xatan(w / v);
      }
      return fromRadians(r);
    }
    case Fn::ArcTan:
      return fromRadians(xatan(v));
    case Fn::ArcSinh:
      return xln(v + xsqrt(v * v + 1));
    case Fn::ArcCosh:
      return xln(v + xsqrt(v * v - 1));
    case Fn::ArcTanh:
      return xln((v + 1) / (Ext(1) - v)) * Ext(0.5L);
    case Fn::Factorial:
    case Fn::Percent:
      break;
  }
  return v;
}

Ext Engine::toRadians(Ext v) const {
  switch (angle_) {
    case AngleUnit::Deg:
      return (v * kPi) * kOneOver180;
    case AngleUnit::Rad:
      return v;
    case AngleUnit::Gra:
      return (v * kPi) * Ext(0.005L);
  }
  return v;
}

Ext Engine::fromRadians(Ext v) const {
  switch (angle_) {
    case AngleUnit::Deg:
      return (v * 180) * kOneOverPi;
    case AngleUnit::Rad:
      return v;
    case AngleUnit::Gra:
      return (v * 200) * kOneOverPi;
  }
  return v;
}

void Engine::trigKey(TrigKey key) {
  const bool hyp = trigType_ == TrigType::Hyp;
  switch (key) {
    case TrigKey::Sin:
      function(hyp ? Fn::Sinh : Fn::Sin);
      break;
    case TrigKey::Cos:
      function(hyp ? Fn::Cosh : Fn::Cos);
      break;
    case TrigKey::Tan:
      function(hyp ? Fn::Tanh : Fn::Tan);
      break;
    case TrigKey::ArcSin:
      function(hyp ? Fn::ArcSinh : Fn::ArcSin);
      break;
    case TrigKey::ArcCos:
      function(hyp ? Fn::ArcCosh : Fn::ArcCos);
      break;
    case TrigKey::ArcTan:
      function(hyp ? Fn::ArcTanh : Fn::ArcTan);
      break;
  }
}

std::string Engine::trigCaption(TrigKey key) const {
  static constexpr const char* kCaptions[] = {"Sin", "Cos", "Tan", "aSin", "aCos", "aTan"};
  std::string caption = kCaptions[static_cast<int>(key)];
  if (trigType_ == TrigType::Hyp) caption += 'h';
  return caption;
}

void Engine::switchTrigType() {
  trigType_ = trigType_ == TrigType::Trig ? TrigType::Hyp : TrigType::Trig;
}

std::string Engine::trigTypeCaption() const {
  switch (trigType_) {
    case TrigType::Type:
      return "Type";
    case TrigType::Trig:
      return "Trig";
    case TrigType::Hyp:
      return "Hyp";
  }
  return "";
}

std::string Engine::angleCaption() const {
  switch (angle_) {
    case AngleUnit::Deg:
      return "Deg";
    case AngleUnit::Rad:
      return "Rad";
    case AngleUnit::Gra:
      return "Gra";
  }
  return "";
}

void Engine::switchAngleUnit() {
  const AngleUnit before = angle_;
  angle_ = before == AngleUnit::Deg   ? AngleUnit::Rad
           : before == AngleUnit::Rad ? AngleUnit::Gra
                                      : AngleUnit::Deg;
  // The unit changes even when the display is not a number.
  const Ext v = convert(display_);
  Ext converted;
  switch (before) {
    case AngleUnit::Deg:
      converted = v * kDegToRad;
      break;
    case AngleUnit::Rad:
      converted = (v * 200) * kOneOverPi;
      break;
    case AngleUnit::Gra:
      converted = (v * 180) * Ext(0.005L);
      break;
  }
  setDisplay(general(converted.v(), 15, sep_));
  entryValue_ = converted;
}

// --- Display mode ------------------------------------------------------------

std::string Engine::displayModeCaption() const {
  return mode_ == DisplayMode::Fin ? "Fin" : "Sci";
}

void Engine::toggleDisplayMode() {
  mode_ = mode_ == DisplayMode::Fin ? DisplayMode::Sci : DisplayMode::Fin;
}

// --- Memory ------------------------------------------------------------------

void Engine::store() {
  if (!error_) storeSel_ = true;
}

void Engine::recall() {
  if (!error_) recallSel_ = true;
}

void Engine::clearMemory() { memory_.clearAll(); }

// A digit (or the decimal point, as 0) completing Sto or Rec. The store
// selection is served first; the recall selection then waits for the next digit.
void Engine::memoryDigit(int d) {
  if (storeSel_) {
    if (addMark_) {
      memory_.add(d, display_, sep_);
      addMark_ = false;
    } else if (subMark_) {
      memory_.subtract(d, display_, sep_);
      subMark_ = false;
    } else {
      memory_.setText(d, display_);
    }
    storeSel_ = false;
    return;
  }
  echo_ = ' ';
  entryText_ = memory_.textFor(d, sep_);
  const Ext v = convert(entryText_);
  entryValue_ = v;
  show(v);
  entryFlag_ = true;
  recallSel_ = false;
}

}  // namespace tvx
