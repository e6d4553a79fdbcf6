#pragma once
// The calculator engine: entry of numbers, the pending two-operand operation,
// the one-operand functions, percentages, memory locations and the display
// text. Every key of the main window is one method here. The engine writes
// its tape lines to a TapeSink and knows nothing of buttons, focus or help
// mode: after every call the window reads display() and the captions.
//
// Failures that end in the "ERROR" display are state, not exceptions. A text
// that cannot be converted where the calculator reports it in its general
// error box (a digit after an exponent typed onto an exponent, a recall or
// memory addition of a location that is not a number, the angle unit switch
// while "ERROR" is shown) throws ConvertError after the state changes that
// precede the conversion; an overflow in memory arithmetic or in the angle
// conversion throws FloatError the same way. The window lets both propagate.
//
// Focus: the window puts the focus on "=" after every key, except after
// switchAngleUnit() and after a digit or decimal point that completed a
// Sto or Rec selection.
#include <array>
#include <functional>
#include <string>

#include "memory/memorylocations.h"
#include "platform/xfloat.h"
#include "tape/tapesink.h"

namespace tvx {

// The pending operation. Equals means "the next evaluation takes the entry value".
enum class Op { Equals, Add, Subtract, Multiply, Divide, Power, Root, Hypot, Perm, Comb };

// The rows of the one-operand procedure, numbered as the function table.
enum class Fn {
  Reciprocal = 1,
  Square,
  SquareRoot,
  Ln,
  Log,
  Sin,
  Sinh,
  Cos,
  Cosh,
  Tan,
  Tanh,
  Abs,
  Factorial,
  ArcSin,
  ArcSinh,
  ArcCos,
  ArcCosh,
  ArcTan,
  ArcTanh,
  Percent,
};

// The six keys whose function follows the Trig/Hyp switch.
enum class TrigKey { Sin, Cos, Tan, ArcSin, ArcCos, ArcTan };
inline constexpr std::array<TrigKey, 6> kTrigKeys = {
    TrigKey::Sin, TrigKey::Cos, TrigKey::Tan, TrigKey::ArcSin, TrigKey::ArcCos, TrigKey::ArcTan};

enum class AngleUnit { Deg, Rad, Gra };

// What Sin..aTan compute: Type (as started: the trig functions, captioned
// "Type"), Trig or Hyp.
enum class TrigType { Type, Trig, Hyp };

// How results are shown: Sci, up to 15 significant digits; Fin, two decimals.
enum class DisplayMode { Sci, Fin };

// The message box the window shows for the reciprocal of 0.
inline constexpr const char* kCantDivideByZero = "Can't divide by 0!";
inline constexpr const char* kCantDivideByZeroTitle = "ERROR!";

class Engine {
 public:
  // Lines go to tape; the engine starts in the state of a silent All Clear
  // with an empty display format (blank display) and the current decimalSeparator().
  explicit Engine(TapeSink& tape);

  // --- Window hooks -------------------------------------------------------
  // Called when the reciprocal of 0 is asked for: the window shows the box
  // kCantDivideByZero titled kCantDivideByZeroTitle (error icon, OK).
  void setReciprocalOfZeroHandler(std::function<void()> handler);
  // Start-up: remembers the decimal separator and runs All Clear without its tape line.
  void startUp(char decimalSeparator);
  // Every activation of the main window: arms the "= " result line and cancels
  // the memory selection (store, recall, add and subtract marks).
  void activate();

  // --- Keys ---------------------------------------------------------------
  void digit(int d);             // 0..9; also completes a pending Sto/Rec selection
  void decimalPoint();           // the decimal separator; selects location 0 for Sto/Rec
  void exponent(bool negative);  // E+ (false) / E- (true); Sci mode only
  void changeSign();             // +/-
  void operatorKey(Op op);       // + - X / (basic) and x^y Root Hypot Perm Comb
  void percent();                // % (same as function(Fn::Percent))
  void equals();                 // =
  void clear();                  // CE/C: Clear Entry, or All Clear after CE or in error
  void pi();                     // Pi
  void backspace();              // keyboard backspace
  void function(Fn fn);          // one-operand procedure of a row
  void trigKey(TrigKey key);     // Sin..aTan key: the row its current caption names
  void switchTrigType();         // ButTrigType: "Type"/"Hyp" -> "Trig", "Trig" -> "Hyp"
  void switchAngleUnit();        // ButDegRad: Deg -> Rad -> Gra -> Deg, converts display
  void store();                  // Sto: sets the store selection (not in error)
  void recall();                 // Rec: sets the recall selection (not in error)
  void clearMemory();            // Clr Mem after the window's Yes: all locations "0"
  void toggleDisplayMode();      // PlacesBut: Sci <-> Fin

  // --- Display and captions -----------------------------------------------
  const std::string& display() const { return display_; }  // the display text
  bool error() const { return error_; }                    // the "ERROR" state
  std::string trigCaption(TrigKey key) const;              // "Sin".."aTan" or "Sinh".."aTanh"
  TrigType trigType() const { return trigType_; }
  std::string trigTypeCaption() const;  // "Type", "Trig", "Hyp"
  std::string angleCaption() const;     // "Deg", "Rad", "Gra"
  AngleUnit angleUnit() const { return angle_; }

  void setDisplayMode(DisplayMode m) { mode_ = m; }
  DisplayMode displayMode() const { return mode_; }
  std::string displayModeCaption() const;  // "Sci" or "Fin"
  // Results are shown once the window has been activated; before that the
  // display stays blank.
  void startShowing() { show_ = Show::General; }

  char decimalSeparator() const { return sep_; }
  void setDecimalSeparator(char sep) { sep_ = sep; }

  // --- Memory locations ---------------------------------------------------
  const std::string& memoryText(int i) const { return memory_.text(i); }
  void setMemoryText(int i, const std::string& text) { memory_.setText(i, text); }  // cut at 80
  const MemoryLocations& memory() const { return memory_; }
  MemoryLocations& memory() { return memory_; }
  bool storeSelected() const { return storeSel_; }
  bool recallSelected() const { return recallSel_; }
  bool addMark() const { return addMark_; }
  bool subtractMark() const { return subMark_; }

  // --- Engine state (read-only; for the window's tests and diagnostics) ----
  ext entryValue() const { return entryValue_.v(); }
  ext accumulator() const { return acc_.v(); }
  Op pending() const { return pending_; }
  const std::string& entryText() const { return entryText_; }
  bool entryFlag() const { return entryFlag_; }
  char echo() const { return echo_; }
  bool exponentEntry() const { return expEntry_; }
  ext percentRate() const { return rate_.v(); }
  ext percentBase() const { return base_.v(); }
  const std::string& snapshot() const { return snapshot_; }
  bool numberTyped() const { return numberTyped_; }
  bool percentLogged() const { return percentLogged_; }
  bool resultArmed() const { return resultArmed_; }
  bool clearedEntry() const { return clearedEntry_; }

 private:
  void allClear(bool log);
  void show(Ext v);
  bool separatorHidden() const;
  void setDisplay(const std::string& text);
  void setErrorDisplay();
  void log(const std::string& line);
  void evaluate();
  void typeCharacter(char c);
  void backspaceExponent();
  void memoryDigit(int d);
  bool factorial(Ext n, Ext& result);
  bool permComb(bool combinations);
  Ext compute(Fn fn, Ext v);
  Ext toRadians(Ext v) const;
  Ext fromRadians(Ext v) const;
  ext convert(const std::string& text) const;
  std::string format(Ext v) const;

  TapeSink& tape_;
  std::function<void()> reciprocalOfZero_;

  Ext entryValue_ = 0;
  Ext acc_ = 0;
  Op pending_ = Op::Equals;
  std::string entryText_ = "0";
  bool entryFlag_ = false;
  bool error_ = false;
  char echo_ = ' ';
  bool expEntry_ = false;
  Ext rate_ = 0;
  Ext base_ = 0;
  std::string snapshot_;
  bool numberTyped_ = false;
  bool percentLogged_ = false;
  bool resultArmed_ = true;
  bool clearedEntry_ = false;
  bool clearLogging_ = true;
  bool displayFromEntry_ = false;          // the display shows the number being typed
  std::string entryBeforeExponent_ = "0";  // the entry text when E+ or E- was pressed
  char sep_ = '.';
  std::string display_;
  // The form the show rule writes values in: none before the window is first
  // activated, general(15) after, Fin's two decimals for a result in Fin mode.
  enum class Show { Blank, General, Fin };
  Show show_ = Show::Blank;
  DisplayMode mode_ = DisplayMode::Sci;
  AngleUnit angle_ = AngleUnit::Deg;
  TrigType trigType_ = TrigType::Type;
  MemoryLocations memory_;
  bool storeSel_ = false;
  bool recallSel_ = false;
  bool addMark_ = false;
  bool subMark_ = false;
};

}  // namespace tvx
