/*
 * Drives the calculator Engine with space-separated key scripts through test::pressKeys and checks
 * the display, the lines written to a VectorTape, and the engine's state accessors. Calc
 * reproduces the state the main window leaves the engine in, and checkRows runs each row in a
 * fresh Calc so no state carries from one row to the next. The groups cover arithmetic and
 * percent, one-operand functions, two-operand function keys, memory registers, how typed entries
 * are echoed, error and clear states, and the trig, angle and display-mode switches. Conversion
 * failures surface as ConvertError exceptions, which the last tests catch.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/engine/keyscript.h"

namespace tvx {
namespace {

using Lines = std::vector<std::string>;

// A calculator as the main window has it after start-up and its first
// activation: silent All Clear, display format "%g", Sci mode.
struct Calc {
  // The tape is declared before the engine, so it is constructed first and already exists when e
  // is built with it.
  VectorTape tape;
  Engine e{tape};
  // Counts the calls to the reciprocal-of-zero handler; no dialog is shown in these tests.
  int reciprocalBoxes = 0;
  Calc() {
    e.setReciprocalOfZeroHandler([this] { ++reciprocalBoxes; });
    // startUp leaves a blank display and an empty tape (see
    // StartUpIsASilentAllClearWithABlankDisplay). Sci mode and startShowing then give the state
    // the rows below start from.
    e.startUp('.');
    e.setDisplayMode(DisplayMode::Sci);
    e.startShowing();
  }
  // The returned list holds the display after each key of the script, which is what the per-key
  // tests compare.
  std::vector<std::string> keys(const std::string& script) { return test::pressKeys(e, script); }
};

struct Row {
  const char* keys;
  const char* display;
  Lines tape;
};

// Each row gets its own Calc, so the whole expected tape, from its first line, belongs to that
// row's keys alone.
void checkRows(const std::vector<Row>& rows) {
  for (const auto& r : rows) {
    SCOPED_TRACE(r.keys);
    Calc c;
    c.keys(r.keys);
    EXPECT_EQ(c.e.display(), r.display);
    EXPECT_EQ(c.tape.lines(), r.tape);
  }
}

TEST(EngineKeys, Arithmetic) {
  // Notable traces: a second operator replaces the first ("5 + + 3 =" is 8). A first CE clears the
  // entry and a second is All Clear. In Fin, only an "=" result is formatted, with two decimals
  // and right-aligned in 15 characters, and its tape line is "= " followed by that text. In Fin,
  // E+ is ignored, so "1 E+ 3" enters 13. Sci shows 15 significant digits. A digit after a sign
  // change starts a new number ("5 +/- 3" shows 53).
  checkRows({
      {"2 + 3 =", "5", {"2", "+", "3", "= 5"}},
      {"2 + 3 X 4 =", "20", {"2", "+", "3", "x", "4", "= 20"}},
      {"5 + =", "5", {"5", "= 5"}},
      {"9 Sqrt + 1 =", "4", {"Sqrt(9)", "= 3", "3", "+", "1", "= 4"}},
      {"5 / 0 =", "ERROR", {"5", "/", "0", "= ERROR"}},
      {"0 / 0 =", "ERROR", {"0", "/", "0", "= ERROR"}},
      {"5 + + 3 =", "8", {"5", "+", "3", "= 8"}},
      {"5 + X 3 =", "15", {"5", "+", "3", "= 15"}},
      {"8 - 10 =", "-2", {"8", "-", "10", "= -2"}},
      {"5 + 7 CE 3 =", "8", {"5", "+", "Clear Entry", "3", "= 8"}},
      {"5 + 7 CE CE 3 =", "3", {"5", "+", "Clear Entry", "All Clear", "3", "= 3"}},
      {"5 / 0 = 7 CE", "0", {"5", "/", "0", "= ERROR", "All Clear"}},
      {"2 + 3 = =", "5", {"2", "+", "3", "= 5", "5", "= 5"}},
      {"2 + 3 = + 4 =", "9", {"2", "+", "3", "= 5", "5", "+", "4", "= 9"}},
      {"2 + 3 = 7 + 1 =", "8", {"2", "+", "3", "= 5", "7", "+", "1", "= 8"}},
      {"1 E+ 3 + 1 =", "1001", {"1E+3", "+", "1", "= 1001"}},
      {"1.5 E- 2 X 2 =", "0.03", {"1.5E-2", "x", "2", "= 0.03"}},
      {"Fin 1 E+ 3 + 1 =", "          14.00", {"13", "+", "1", "=           14.00"}},
      {"Fin 10 / 4 =", "           2.50", {"10", "/", "4", "=            2.50"}},
      {"Fin 10 / 4 +", "2.5", {"10", "/", "4", "+"}},
      {"Fin 1 / 3 =", "           0.33", {"1", "/", "3", "=            0.33"}},
      {"Fin 1 / 3 +", "0.333333333333333", {"1", "/", "3", "+"}},
      {"Fin 0 - 1234.567 =", "       -1234.57", {"0", "-", "1234.567", "=        -1234.57"}},
      {"Fin 2 =", "2", {"2", "= 2"}},  // "=" alone shows nothing new
      {"1 E+ 20 / 3 =", "3.33333333333333E19", {"1E+20", "/", "3", "= 3.33333333333333E19"}},
      {"0.0001 / 2 =", "5E-5", {"0.0001", "/", "2", "= 5E-5"}},
      {"1234567890123456", "1.23456789012346E15", {}},
      {"5 Fin", "5", {}},
      {"Pi", "3.14159265358979", {}},
      {"Pi X 2 =", "6.28318530717959", {"3.14159265358979", "x", "2", "= 6.28318530717959"}},
      {"1 E+ 4000 X 1 E+ 1000 =", "ERROR", {"1E+4000", "x", "1E+1000", "= ERROR"}},
      {"5 +/-", "-5", {"= -5"}},
      {"5 +/- 3", "53", {"= -5"}},
      {"1 2 3 BS", "12", {}},
      {"1 . BS", "1", {}},
      {"7 BS", "0", {}},
      // A result that rounds to zero has no sign in either form.
      {"Fin 1 - 1.001 =", "           0.00", {"1", "-", "1.001", "=            0.00"}},
      {"Fin 0 - 0.004 =", "           0.00", {"0", "-", "0.004", "=            0.00"}},
      {"Fin 0 - 0.006 =", "          -0.01", {"0", "-", "0.006", "=           -0.01"}},
      // E+ taken back by backspace leaves the entry as it was: a digit after
      // a result starts a new number, a typed number goes on.
      {"2 + 3 = E+ BS 2", "2", {"2", "+", "3", "= 5"}},
      {"2 + 3 = E+ BS 2 + 1 =", "3", {"2", "+", "3", "= 5", "2", "+", "1", "= 3"}},
      {"2 + 3 = E+ 4 BS BS 2", "2", {"2", "+", "3", "= 5"}},
      {"15 E+ BS 2", "152", {}},
  });
}

TEST(EngineKeys, Percent) {
  // The % key turns the typed 10 into the rate 0.1 and writes it as "0.1%". "=" then applies that
  // rate to the pending operation: 100 + gives 100 × 1.1 = 110, - gives 90, X gives 200 × 0.1 =
  // 20, and / gives 50 / 0.25 = 200.
  checkRows({
      {"100 + 10 % =", "110", {"100", "+", "0.1%", "= 110"}},
      {"100 - 10 % =", "90", {"100", "-", "0.1%", "= 90"}},
      {"200 X 10 % =", "20", {"200", "x", "0.1%", "= 20"}},
      {"50 / 25 % =", "200", {"50", "/", "0.25%", "= 200"}},
      {"100 + 10 %", "0.1", {"100", "+", "0.1%"}},
      {"100 + 10 % + 5 =", "115", {"100", "+", "0.1%", "+", "5", "= 115"}},
      // All Clear drops the percentage that was not used.
      {"5 + 10 % CE CE 2 + 3 =",
       "5",
       {"5", "+", "0.1%", "Clear Entry", "All Clear", "2", "+", "3", "= 5"}},
  });
}

TEST(EngineKeys, Functions) {
  // DRG cycles the angle unit: one press gives radians (sin 30 = -0.988…), two give grads (sin of
  // 30 grads, i.e. 27°, = 0.454…), and three are back to degrees. Type presses switch Sin to Sinh
  // and back. Invalid input writes only "ERROR", after any "= -x" line from the sign change. 1754
  // is the largest factorial accepted.
  checkRows({
      {"9 Sqrt", "3", {"Sqrt(9)", "= 3"}},
      {"4 1/x", "0.25", {"1/4", "= 0.25"}},
      // The reciprocal of 0 writes nothing but still shows the value 0.
      {"0.00 1/x", "0", {}},
      {"Fin 1 - 1 = 1/x", "0", {"1", "-", "1", "=            0.00"}},
      {"100 + 10 % 0 1/x =", "110", {"100", "+", "0.1%", "= 110"}},
      {"3 x2", "9", {"(3)\u00B2", "= 9"}},
      {"0 Ln", "0", {"Ln(0)", "= 0"}},
      {"0 Log", "0", {"Log(0)", "= 0"}},
      {"1000 Log", "3", {"Log(1000)", "= 3"}},
      {"1 Ln", "0", {"Ln(1)", "= 0"}},
      {"5 +/- Abs", "5", {"= -5", "Abs(-5)", "= 5"}},
      {"4 +/- Sqrt", "ERROR", {"= -4", "ERROR"}},
      {"2 +/- Ln", "ERROR", {"= -2", "ERROR"}},
      {"30 Sin", "0.5", {"Sin(30)", "= 0.5"}},
      {"60 Cos", "0.5", {"Cos(60)", "= 0.5"}},
      {"45 Tan", "1", {"Tan(45)", "= 1"}},
      {"0.5 aSin", "30", {"ArcSin(0.5)", "= 30"}},
      {"1 aSin", "90", {"ArcSin(1)", "= 90"}},
      {"1 aCos", "0", {"ArcCos(1)", "= 0"}},
      {"1 +/- aCos", "180", {"= -1", "ArcCos(-1)", "= 180"}},
      {"1 aTan", "45", {"ArcTan(1)", "= 45"}},
      {"2 aSin", "ERROR", {"ERROR"}},
      {"0 DRG 30 Sin", "-0.988031624092862", {"Sin(30)", "= -0.988031624092862"}},
      {"0 DRG DRG 30 Sin", "0.453990499739547", {"Sin(30)", "= 0.453990499739547"}},
      {"0 DRG DRG DRG 30 Sin", "0.5", {"Sin(30)", "= 0.5"}},
      {"0 DRG 1 E+ 19 Sin", "0", {"Sin(1E+19)", "= 0"}},
      {"0 DRG 1 E+ 19 Cos", "0", {"Cos(1E+19)", "= 0"}},
      {"0 DRG 1 E+ 19 Tan", "ERROR", {"ERROR"}},
      {"0 Sinh", "0", {"Sinh(0)", "= 0"}},
      {"0 Cosh", "1", {"Cosh(0)", "= 1"}},
      {"6000 Tanh", "1", {"Tanh(6000)", "= 1"}},
      {"6000 +/- Tanh", "-1", {"= -6000", "Tanh(-6000)", "= -1"}},
      {"6000 Sinh", "ERROR", {"ERROR"}},
      {"12000 +/- Cosh", "ERROR", {"= -12000", "ERROR"}},
      {"0 aSinh", "0", {"ArcSinh(0)", "= 0"}},
      {"5 E+ 9 +/- aSinh", "ERROR", {"= -5000000000", "ERROR"}},
      {"1 aCosh", "0", {"ArcCosh(1)", "= 0"}},
      {"0.5 aCosh", "ERROR", {"ERROR"}},
      {"0 aTanh", "0", {"ArcTanh(0)", "= 0"}},
      {"1 aTanh", "ERROR", {"ERROR"}},
      {"Type Type 6000 Tan", "1", {"Tanh(6000)", "= 1"}},
      {"Type Type Type 30 Sin", "0.5", {"Sin(30)", "= 0.5"}},
      {"10 n!", "3628800", {"(10)!", "= 3628800"}},
      {"0 n!", "1", {"(0)!", "= 1"}},
      {"1755 n!", "ERROR", {"ERROR"}},
      {"2.5 n!", "ERROR", {"ERROR"}},
      {"3 +/- n!", "ERROR", {"= -3", "ERROR"}},
      {"5 / 0 = Sqrt", "ERROR", {"5", "/", "0", "= ERROR", "ERROR"}},
      // After "=" the function's result is not evaluated by the next operator.
      {"2 + 3 = Sqrt + 1 =",
       "6",
       {"2", "+", "3", "= 5", "Sqrt(5)", "= 2.23606797749979", "2.23606797749979", "+", "1",
        "= 6"}},
      // Right after an operator nothing is written.
      {"2 + 9 Sqrt =", "5", {"2", "+", "Sqrt(9)", "= 3", "3", "= 5"}},
  });
}

TEST(EngineKeys, FunctionOperators) {
  // A non-whole Perm or Comb operand writes a message line in place of the result, and the display
  // keeps the second operand. The Perm rows show 12 Perm 12 working and 13 Perm 13 failing, and x
  // smaller than y writes "ERROR" before "= ERROR". After +/-, the operator writes the negated
  // entry ("-8") on its own line.
  checkRows({
      {"5 Perm 2 =", "20", {"5", "Permutations of x/y", "2", "= 20"}},
      {"5 Comb 2 =", "10", {"5", "Combinations of x/y", "2", "= 10"}},
      {"5.5 Perm 2 =",
       "2",
       {"5.5", "Permutations of x/y", "2", "ERROR - Permutations possible on whole numbers only!"}},
      {"5 Comb 2.5 =",
       "2.5",
       {"5", "Combinations of x/y", "2.5", "ERROR - Combinations possible on whole numbers only!"}},
      {"13 Perm 13 =", "ERROR", {"13", "Permutations of x/y", "13", "= ERROR"}},
      {"12 Perm 12 =", "479001600", {"12", "Permutations of x/y", "12", "= 479001600"}},
      {"3 Perm 5 =", "ERROR", {"3", "Permutations of x/y", "5", "ERROR", "= ERROR"}},
      {"2 x^y 10 =", "1024", {"2", "x^y", "10", "= 1024"}},
      {"8 +/- x^y 3 =", "-512", {"= -8", "-8", "x^y", "3", "= -512"}},
      {"8 +/- x^y 2 =", "64", {"= -8", "-8", "x^y", "2", "= 64"}},
      {"0 x^y 0 =", "0", {"0", "x^y", "0", "= 0"}},
      {"8 +/- x^y 0 =", "1", {"= -8", "-8", "x^y", "0", "= 1"}},
      {"3 Hypot 4 =", "5", {"3", "hypoteneuse of x/y", "4", "= 5"}},
      {"27 Root 3 =", "3", {"27", "yth root of x", "3", "= 3"}},
      {"27 Root 0 =", "ERROR", {"27", "yth root of x", "0", "= ERROR"}},
      {"1 E+ 4000 x^y 2 =", "ERROR", {"1E+4000", "x^y", "2", "= ERROR"}},
      {"2 x^y 3 + 1 =", "9", {"2", "x^y", "3", "+", "1", "= 9"}},
  });
}

TEST(EngineKeys, Memory) {
  // Sto or Rec followed by a digit picks a register. Sto + adds to the register: register 3 goes
  // from 12.5 to 14.5 after "2 Sto + 3". A recalled value goes on taking digits, so "Rec 3 4"
  // shows 12.54.
  checkRows({
      {"12.5 Sto 3 CE CE Rec 3", "12.5", {"Clear Entry", "All Clear"}},
      {"12.5 Sto 3 CE CE Rec 3 + 1 =",
       "13.5",
       {"Clear Entry", "All Clear", "12.5", "+", "1", "= 13.5"}},
      {"12.5 Sto 3 CE CE Rec 3 4", "12.54", {"Clear Entry", "All Clear"}},
      {"12.5 Sto 3 CE 2 Sto + 3 Rec 3", "14.5", {"Clear Entry"}},
      {"7 Sto X 2", "7", {"7", "x"}},
      {"Fin 10 / 4 = Sto 1 CE CE Rec 1",
       "2.5",
       {"10", "/", "4", "=            2.50", "Clear Entry", "All Clear"}},
  });
}

TEST(EngineEntry, DisplayAfterEachKey) {
  // The expected entryText starts with "0" and then holds the keys as typed: "0 0 7" gives "0007".
  // A leading separator typed alone gives "0.5", not "00.5". A second separator, a separator
  // inside an exponent, a second E key, and E+ in Fin mode are all ignored.
  struct Steps {
    const char* keys;
    Lines displays;
    const char* entryText;
  } rows[] = {
      {"0 0 7", {"0", "00", "7"}, "0007"},
      {"1 . 0 5", {"1", "1.", "1.0", "1.05"}, "01.05"},
      {". 5", {".", "0.5"}, "0.5"},
      {"1 . 5 . 2", {"1", "1.", "1.5", "1.5", "1.52"}, "01.52"},
      {"1 . 5 E+ 3", {"1", "1.", "1.5", "1.5E+", "1.5E+3"}, "1.5E+3"},
      {"1 . 5 E+ . 3", {"1", "1.", "1.5", "1.5E+", "1.5E+", "1.5E+3"}, "1.5E+3"},
      {"2 E- E+ 5", {"2", "2E-", "2E-", "2E-5"}, "2E-5"},
      {"Fin 2 E+ 5", {"", "2", "2", "25"}, "025"},
      // Taking the exponent back restores the entry typed before E+.
      {"1 E+ 2 3 BS BS BS", {"1", "1E+", "1E+2", "1E+23", "1E+2", "1E+", "1"}, "01"},
      // A separator or 0 typed while a function result is shown shows the
      // typed number, never the result with the character stuck on.
      {"5 Sqrt . 5", {"5", "2.23606797749979", "0.", "0.5"}, "0.5"},
      {"1 2 Pi 0", {"1", "12", "3.14159265358979", "120"}, "0120"},
      {"7 + 3 CE .", {"7", "7", "3", "0", "0."}, "0."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.keys);
    Calc c;
    // Compares the display after every key, not just the final one.
    EXPECT_EQ(c.keys(r.keys), r.displays);
    EXPECT_EQ(c.e.entryText(), r.entryText);
  }
}

TEST(EngineEntry, ExponentEndsWhenAValueIsShown) {
  checkRows({
      {"1 . 5 E+ 3 +/-", "-1500", {"= -1500"}},
      {"2 E+ Pi", "3.14159265358979", {}},
      {"2 E+ 1 Sqrt", "4.47213595499958", {"Sqrt(2E+1)", "= 4.47213595499958"}},
  });
  Calc c;
  c.keys("2 E+ Pi 5");
  // Pi ends exponent entry, so the following 5 is typed onto the entry text from before E+.
  EXPECT_FALSE(c.e.exponentEntry());
  EXPECT_EQ(c.e.display(), "25");  // pi keeps the entry text that was being typed
}

TEST(EngineEntry, CommaAsDecimalSeparator) {
  Calc c;
  // Calling startUp again switches this Calc to a comma separator. The full-stop key then enters
  // the comma, which appears only once a digit follows.
  c.e.startUp(',');
  // A typed separator other than the full stop is not echoed.
  EXPECT_EQ(c.keys("1 . 5"), Lines({"1", "1", "1,5"}));
  EXPECT_EQ(c.e.entryText(), "01,5");
  c.keys("+ Pi =");
  EXPECT_EQ(c.e.display(), "4,64159265358979");
  c.keys("1 . 2 5 %");
  // 1.25 % gives the rate 0.0125, and its tape line also uses the comma.
  EXPECT_EQ(c.tape.lines().back(), "0,0125%");
}

// A 0 typed just after a separator that was not echoed: the display shows
// the number being typed, never the digits run together ("10" for "1,0"),
// and what reads the display (functions, the sign change, the operator's
// tape line) gets that number.
TEST(EngineEntry, ZeroAfterACommaShowsTheNumberBeingTyped) {
  struct CommaRow {
    const char* keys;
    Lines displays;
    Lines tape;
  };
  const CommaRow rows[] = {
      {"1 . 0", {"1", "1", "1,0"}, {}},
      {"2 . 0 5", {"2", "2", "2,0", "2,05"}, {}},
      {"0 . 0 0 7", {"0", "0", "0,0", "0,00", "0,007"}, {}},
      {"1 . 5 0", {"1", "1", "1,5", "1,50"}, {}},
      {"1 0 . 0", {"1", "10", "10", "10,0"}, {}},
      {"1 . 0 Sqrt", {"1", "1", "1,0", "1"}, {"Sqrt(1,0)", "= 1"}},
      {"4 . 0 +/-", {"4", "4", "4,0", "-4"}, {"= -4"}},
      {"1 . 0 + 2 =", {"1", "1", "1,0", "1,0", "2", "3"}, {"1,0", "+", "2", "= 3"}},
  };
  for (const CommaRow& r : rows) {
    SCOPED_TRACE(r.keys);
    Calc c;
    c.e.startUp(',');
    // Tape lines are compared too, since functions, the sign change and operators read the
    // displayed number.
    EXPECT_EQ(c.keys(r.keys), r.displays);
    EXPECT_EQ(c.tape.lines(), r.tape);
  }
}

// entryValue is parsed from the typed text: "007" is 7 and "1.5E+3" is 1500. "=" then gives 7 +
// 1500 = 1507 and ends exponent entry.
TEST(EngineEntry, ValuesFollowTheTypedText) {
  Calc c;
  c.keys("0 0 7");
  EXPECT_EQ(c.e.entryValue(), 7);
  c.keys("+ 1 . 5 E+ 3");
  EXPECT_EQ(c.e.entryValue(), 1500);
  c.keys("=");
  EXPECT_EQ(c.e.display(), "1507");
  EXPECT_EQ(c.e.accumulator(), 1507);
  EXPECT_FALSE(c.e.exponentEntry());
}

// Ninety zeros are typed after "1 E-", but the entry text cannot grow past 80 characters. After
// the backspace, the display must show 89 zeros while the entry text stays within that limit.
TEST(EngineEntry, BackspaceInALongExponentKeepsTheEntryWithinEightyCharacters) {
  Calc c;
  std::string script = "1 E-";
  for (int i = 0; i < 90; ++i) script += " 0";
  c.keys(script + " BS");
  EXPECT_LE(c.e.entryText().size(), 80u);
  EXPECT_TRUE(c.e.exponentEntry());
  EXPECT_EQ(c.e.display(), "1E-" + std::string(89, '0'));
}

TEST(EngineEntry, EntryTextStopsAtEightyCharacters) {
  Calc c;
  c.keys("1" + std::string(100, '2'));
  // The whole token is one key press. "0" plus the 79 kept characters fills exactly 80, and the
  // remaining 22 twos are dropped.
  EXPECT_EQ(c.e.entryText(), "01" + std::string(78, '2'));
  const std::string shown = c.e.display();
  c.keys("0 0 .");
  EXPECT_EQ(c.e.entryText().size(), 80u);
  // Once the entry text is full, further digits and the separator neither grow it nor change the
  // display.
  EXPECT_EQ(c.e.display(), shown);
}

TEST(EngineState, StartUpIsASilentAllClearWithABlankDisplay) {
  VectorTape tape;
  Engine e(tape);
  e.startUp(',');
  EXPECT_EQ(e.display(), "");
  EXPECT_TRUE(tape.lines().empty());
  EXPECT_EQ(e.decimalSeparator(), ',');
  // Op::Equals as the pending operation means no operator is waiting.
  EXPECT_EQ(e.pending(), Op::Equals);
  EXPECT_EQ(e.entryText(), "0");
  EXPECT_FALSE(e.error());
}

TEST(EngineState, ErrorBlocksDigitsUntilAllClear) {
  Calc c;
  c.keys("5 / 0 =");
  ASSERT_TRUE(c.e.error());
  // While the error shows, digits, the separator, sign change, Sto and Rec leave "ERROR" displayed
  // and select no register.
  EXPECT_EQ(c.keys("7 . +/- Sto Rec"), Lines({"ERROR", "ERROR", "ERROR", "ERROR", "ERROR"}));
  EXPECT_FALSE(c.e.storeSelected());
  EXPECT_FALSE(c.e.recallSelected());
  // A single CE clears the error. The arithmetic row "5 / 0 = 7 CE" shows it writes "All Clear".
  c.keys("CE");
  EXPECT_FALSE(c.e.error());
  EXPECT_EQ(c.e.display(), "0");
  EXPECT_EQ(c.keys("4 + 1 ="), Lines({"4", "4", "1", "5"}));
}

TEST(EngineState, FailedEvaluationKeepsTheAccumulator) {
  Calc c;
  // The "/" key first evaluates 5 + 3, so the accumulator holds 8 before the division by zero
  // fails.
  c.keys("5 + 3 / 0 =");
  EXPECT_EQ(c.e.display(), "ERROR");
  EXPECT_EQ(c.e.accumulator(), 8);
  c.keys("CE");
  EXPECT_EQ(c.e.accumulator(), 0);
}

TEST(EngineState, AllClearDiscardsAPendingPercentage) {
  Calc c;
  c.keys("5 + 10 %");
  // The % key keeps a nonzero rate until "=" or All Clear uses or drops it.
  EXPECT_NE(c.e.percentRate(), 0);
  c.keys("CE CE");
  EXPECT_EQ(c.e.percentRate(), 0);
  EXPECT_FALSE(c.e.percentLogged());
}

TEST(EngineFunctions, ReciprocalOfZeroAsksTheWindowAndWritesNothing) {
  Calc c;
  c.keys("0 1/x");
  EXPECT_EQ(c.reciprocalBoxes, 1);
  EXPECT_EQ(c.e.display(), "0");
  EXPECT_TRUE(c.tape.lines().empty());
  EXPECT_FALSE(c.e.error());
  // The 0 is kept as a typed number, so the next operator takes it as an operand and 0 + 2 gives
  // 2.
  EXPECT_TRUE(c.e.numberTyped());
  // The calculator goes on with 0.
  c.keys("+ 2 =");
  EXPECT_EQ(c.e.display(), "2");
}

TEST(EngineFunctions, LargestFactorial) {
  Calc c;
  c.keys("1754 n!");
  // 1754! is the largest factorial the engine gives; the Functions table shows 1755! failing.
  EXPECT_EQ(c.e.display(), "1.97926189010501E4930");
  EXPECT_EQ(c.tape.lines(), Lines({"(1754)!", "= 1.97926189010501E4930"}));
  EXPECT_FALSE(c.e.error());
}

TEST(EngineFunctions, FunctionAfterOperatorLeavesTheEntryFlag) {
  Calc c;
  c.keys("2 + 3 =");
  c.keys("Sqrt");
  // After "=", the function works on the result, and entryFlag stays false. After a typed 9 it
  // becomes true, and the entry becomes the result, 3.
  EXPECT_FALSE(c.e.entryFlag());
  c.keys("9");
  c.keys("Sqrt");
  EXPECT_TRUE(c.e.entryFlag());
  EXPECT_EQ(c.e.entryValue(), 3);
}

TEST(EngineSwitches, TrigTypeCaptions) {
  Calc c;
  auto captions = [&] {
    std::string s = c.e.trigTypeCaption();
    // The caption string is the type key's caption and then each key of kTrigKeys in order.
    for (TrigKey k : kTrigKeys) s += " " + c.e.trigCaption(k);
    return s;
  };
  // The type caption starts as "Type", then alternates between "Trig" and "Hyp" on each switch,
  // with the function captions changing to match.
  EXPECT_EQ(captions(), "Type Sin Cos Tan aSin aCos aTan");
  c.e.switchTrigType();
  EXPECT_EQ(captions(), "Trig Sin Cos Tan aSin aCos aTan");
  c.e.switchTrigType();
  EXPECT_EQ(captions(), "Hyp Sinh Cosh Tanh aSinh aCosh aTanh");
  c.e.switchTrigType();
  EXPECT_EQ(captions(), "Trig Sin Cos Tan aSin aCos aTan");
}

TEST(EngineSwitches, AngleUnitConvertsTheDisplay) {
  struct {
    const char* keys;
    const char* caption;
    const char* display;
  } rows[] = {
      {"180 DRG", "Rad", "3.14159265358979"},
      {"0 DRG 100 DRG", "Gra", "6366.19772367581"},
      {"0 DRG DRG 100 DRG", "Deg", "90"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.keys);
    Calc c;
    c.keys(r.keys);
    EXPECT_EQ(c.e.angleCaption(), r.caption);
    EXPECT_EQ(c.e.display(), r.display);
    EXPECT_TRUE(c.tape.lines().empty());
  }
  Calc c;
  c.keys("180 DRG");
  // entryValue is 180 times π/180 as a long double, while the typed entry text is left as it was.
  EXPECT_EQ(c.e.entryValue(), 180 * 0.0174532925199432958L);
  EXPECT_EQ(c.e.entryText(), "0180");  // the entry text is not changed
}

TEST(EngineSwitches, AngleUnitWithErrorShownStillSwitches) {
  Calc c;
  c.keys("5 / 0 =");
  try {
    // Parsing the displayed "ERROR" throws, but the unit has already moved on to Rad, as the
    // checks below show.
    c.e.switchAngleUnit();
    FAIL() << "no conversion error";
  } catch (const ConvertError& err) {
    EXPECT_STREQ(err.what(), "'ERROR' is not a valid floating point value");
  }
  EXPECT_EQ(c.e.angleCaption(), "Rad");
  EXPECT_EQ(c.e.display(), "ERROR");
}

TEST(EngineSwitches, DisplayMode) {
  Calc c;
  EXPECT_EQ(c.e.displayModeCaption(), "Sci");
  EXPECT_EQ(c.e.displayMode(), DisplayMode::Sci);
  // toggleDisplayMode alternates between Sci and Fin on each call.
  c.e.toggleDisplayMode();
  EXPECT_EQ(c.e.displayModeCaption(), "Fin");
  EXPECT_EQ(c.e.displayMode(), DisplayMode::Fin);
  c.e.toggleDisplayMode();
  EXPECT_EQ(c.e.displayModeCaption(), "Sci");
}

TEST(EngineKeys, LongTapeLinesAreCutBetweenCharacters) {
  // "1E+" and 249 exponent zeros: a 252-character display whose square line
  // "(" + display + ")\u00B2" has its two-byte "\u00B2" at bytes 255 and 256.
  const std::string zeros(249, '0');
  const std::string shown = "1E+" + zeros;
  // The 249-zero token is one exponent whose value is 0, so the number is 1E+0 = 1 and its square
  // is 1.
  const std::string keys = "1 E+ " + zeros + " x2";
  // 250 zeros: the line is 256 characters and loses its last one whole.
  const std::string keys2 = "1 E+ " + zeros + "0 x2";
  checkRows({
      {keys.c_str(), "1", {"(" + shown + ")\u00B2", "= 1"}},
      {keys2.c_str(), "1", {"(" + shown + "0)", "= 1"}},
  });
}

TEST(EngineErrors, DigitAfterAnExponentOnAnExponentReportsTheConversion) {
  Calc c;
  c.keys("15 E+ 19 + 0 =");
  ASSERT_EQ(c.e.display(), "1.5E20");
  // The result 1.5E20 is shown with an E already in it, and E+ adds another after it.
  c.keys("E+");
  EXPECT_EQ(c.e.display(), "1.5E20E+");
  try {
    // digit is called directly, not through pressKeys, so the ConvertError reaches this try block.
    c.e.digit(3);
    FAIL() << "no conversion error";
  } catch (const ConvertError& err) {
    EXPECT_STREQ(err.what(), "'1.5E20E+3' is not a valid floating point value");
  }
  EXPECT_EQ(c.e.entryValue(), 0);  // keeps its previous value
  EXPECT_EQ(c.e.display(), "1.5E20E+");
}

}  // namespace
}  // namespace tvx
