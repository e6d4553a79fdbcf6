/*
 * Drives NumericField and its key-mapping helpers with synthetic Qt key events, then checks the
 * field's text or the returned code against table rows. The typing tests build a fresh field per
 * row, set its text and caret, send the keys and compare fieldText(). The decimal separator is set
 * with setDecimalSeparator before the field is built, and each test that changes it puts '.' back
 * at its end, because TypingTable and the other tests expect the full stop. press() builds raw
 * QKeyEvents carrying a native virtual key, so pad keys can arrive with or without the keypad
 * modifier. numericPadKey() and windowsKeyCode() are checked directly against tables of codes.
 */
#include "controls/numericfield.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "controls/keyfilter.h"
#include "platform/textnum.h"

namespace tvx {
namespace {

// A key pressed and released in a field holding `start` with the caret at
// `caret` (-1: at the end), and the text it must leave.
struct TypingRow {
  // Used only in the failure message.
  const char* name;
  const char* start;
  int caret;
  // Passed with the modifiers to QTest::keyClick, which sends a press and a release.
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* after;
};

// The field takes digits and one decimal point and refuses signs, letters, commas and blanks.
// Editing keys still work. A '-' or 'E' already written by setFieldText stays and still takes
// digits: "-3" plus 4 gives "-34", while "1.5E-5" refuses a second point.
const TypingRow kTyping[] = {
    {"digit at end", "12", -1, Qt::Key_3, Qt::NoModifier, "123"},
    {"digit in the middle", "12", 1, Qt::Key_3, Qt::NoModifier, "132"},
    {"keypad digit", "12", -1, Qt::Key_7, Qt::KeypadModifier, "127"},
    {"point", "12", -1, Qt::Key_Period, Qt::NoModifier, "12."},
    {"keypad point", "12", 1, Qt::Key_Period, Qt::KeypadModifier, "1.2"},
    {"letter in the middle", "12", 1, Qt::Key_A, Qt::NoModifier, "12"},
    {"letter at start", "12", 0, Qt::Key_E, Qt::NoModifier, "12"},
    {"minus", "12", 0, Qt::Key_Minus, Qt::NoModifier, "12"},
    {"plus", "12", -1, Qt::Key_Plus, Qt::NoModifier, "12"},
    {"comma", "12", -1, Qt::Key_Comma, Qt::NoModifier, "12"},
    {"space", "12", 1, Qt::Key_Space, Qt::NoModifier, "12"},
    {"second point at end", "1.5", -1, Qt::Key_Period, Qt::NoModifier, "1.5"},
    {"second point before the first", "1.5", 0, Qt::Key_Period, Qt::NoModifier, "1.5"},
    {"second keypad point", "1.5", 1, Qt::Key_Period, Qt::KeypadModifier, "1.5"},
    {"shift", "12", -1, Qt::Key_Shift, Qt::NoModifier, "12"},
    {"shift with caret in the middle", "12", 1, Qt::Key_Shift, Qt::NoModifier, "12"},
    {"control", "12", -1, Qt::Key_Control, Qt::NoModifier, "12"},
    {"alt", "12", -1, Qt::Key_Alt, Qt::NoModifier, "12"},
    {"escape", "12", -1, Qt::Key_Escape, Qt::NoModifier, "12"},
    {"left arrow", "12", -1, Qt::Key_Left, Qt::NoModifier, "12"},
    {"enter", "12", -1, Qt::Key_Return, Qt::NoModifier, "12"},
    {"keypad enter", "12", -1, Qt::Key_Enter, Qt::KeypadModifier, "12"},
    {"shift in an empty field", "", -1, Qt::Key_Shift, Qt::NoModifier, ""},
    {"letter in an empty field", "", -1, Qt::Key_X, Qt::NoModifier, ""},
    {"backspace", "12", -1, Qt::Key_Backspace, Qt::NoModifier, "1"},
    {"backspace in the middle", "123", 1, Qt::Key_Backspace, Qt::NoModifier, "23"},
    {"delete", "123", 1, Qt::Key_Delete, Qt::NoModifier, "13"},
    {"point after a result", "1.5E-5", -1, Qt::Key_Period, Qt::NoModifier, "1.5E-5"},
    {"digit after a result", "-3", -1, Qt::Key_4, Qt::NoModifier, "-34"},
};

TEST(NumericField, TypingTable) {
  for (const TypingRow& row : kTyping) {
    NumericField field;
    field.setFieldText(row.start);
    // A caret of -1 is resolved here to the end of the text.
    field.setCursorPosition(row.caret < 0 ? field.text().size() : row.caret);
    QTest::keyClick(&field, row.key, row.modifiers);
    EXPECT_EQ(field.fieldText(), row.after) << row.name;
  }
}

// The decimal keys under either separator: the numeric pad's key is the
// decimal key whatever character the keyboard layout gives it and enters the
// user's separator; the comma key is one where the separator is the comma.
struct DecimalRow {
  char separator;
  const char* start;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // The event's text, separate from its key code, so a key can type a character other than its
  // name.
  const char* typed;  // what the layout makes the key type
  const char* after;
};

// Under ',' the pad key enters ',' whether it reports Key_Comma, Key_Period or Key_unknown, but
// the main period key types a literal '.' ("2" gives "2."). A second separator of either kind is
// refused ("2.5" refuses the comma). Under '.' the pad comma enters '.', and the main comma is
// refused.
const DecimalRow kDecimalKeys[] = {
    {',', "2", Qt::Key_Comma, Qt::KeypadModifier, ",", "2,"},
    {',', "2", Qt::Key_Period, Qt::KeypadModifier, ".", "2,"},
    {',', "2", Qt::Key_unknown, Qt::KeypadModifier, ",", "2,"},
    {',', "2", Qt::Key_Comma, Qt::NoModifier, ",", "2,"},
    {',', "2", Qt::Key_Period, Qt::NoModifier, ".", "2."},
    {',', "2,5", Qt::Key_Comma, Qt::KeypadModifier, ",", "2,5"},
    {',', "2,5", Qt::Key_Comma, Qt::NoModifier, ",", "2,5"},
    {',', "2.5", Qt::Key_Comma, Qt::NoModifier, ",", "2.5"},
    {',', "2,5", Qt::Key_Period, Qt::NoModifier, ".", "2,5"},
    {'.', "2", Qt::Key_Comma, Qt::KeypadModifier, ",", "2."},
    {'.', "2", Qt::Key_Period, Qt::KeypadModifier, ".", "2."},
    {'.', "2", Qt::Key_Comma, Qt::NoModifier, ",", "2"},
    {'.', "2.5", Qt::Key_Comma, Qt::KeypadModifier, ",", "2.5"},
};

TEST(NumericField, DecimalKeysUnderEitherSeparator) {
  for (const DecimalRow& row : kDecimalKeys) {
    // Set before the field is constructed.
    setDecimalSeparator(row.separator);
    NumericField field;
    field.setFieldText(row.start);
    field.setCursorPosition(field.text().size());
    // QTest::sendKeyEvent is used so the typed text can differ from the key code, as a keyboard
    // layout can make it.
    QTest::sendKeyEvent(QTest::Click, &field, row.key, QString::fromLatin1(row.typed),
                        row.modifiers);
    EXPECT_EQ(field.fieldText(), row.after)
        << "separator " << row.separator << ", " << row.start << " + " << row.typed
        << (row.modifiers ? " (pad)" : "");
  }
  setDecimalSeparator('.');
}

TEST(NumericField, PadDecimalKeyReplacesTheSelectionAndKeepsTheLimit) {
  setDecimalSeparator(',');
  NumericField field;
  field.setFieldText("1,5");
  field.setSelection(1, 2);  // ",5"
  // The selected ",5" goes first, so the separator it held no longer blocks the new one, and the
  // pad key enters the user's ',', giving "1,".
  QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_Period, QStringLiteral("."),
                      Qt::KeypadModifier);
  EXPECT_EQ(field.fieldText(), "1,");
  // With "12" already at the two-character limit, the pad decimal key below is refused.
  field.setTypingLimit(2);
  field.setFieldText("12");
  field.setCursorPosition(2);
  QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_Period, QStringLiteral("."),
                      Qt::KeypadModifier);
  EXPECT_EQ(field.fieldText(), "12");
  setDecimalSeparator('.');
}

// A key as X11 and Wayland deliver it: with its symbol as the native
// virtual key (0: none, as offscreen).
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  // Passed as the event's native virtual key.
  quint32 symbol;
  const char* text;
};

// Sends a press and then a release straight to the widget with QApplication::sendEvent, because
// QTest's helpers cannot set the native virtual key.
void press(QWidget* target, const Key& k) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    // The arguments are type, key, modifiers, native scan code, native virtual key, native
    // modifiers and text.
    QKeyEvent e(type, k.key, k.mods, 0, k.symbol, 0, QString::fromLatin1(k.text));
    QApplication::sendEvent(target, &e);
  }
}

// The pad's keys with Num Lock off: moving keys, with the keypad modifier
// on X11 (and Delete typing DEL), without it but with the pad's symbol on
// Wayland.
const auto kPad = Qt::KeypadModifier;
const auto kNone = Qt::NoModifier;
// Pressed in order, the End, Down, Delete and Clear keys type 1, 2, the separator and 5, as the
// first row below shows with "12.5". The X11 forms carry the keypad modifier, and the Wayland
// forms only the pad's symbol.
const Key kX11End{Qt::Key_End, kPad, 0xff9c, ""};
const Key kX11Down{Qt::Key_Down, kPad, 0xff99, ""};
const Key kX11Delete{Qt::Key_Delete, kPad, 0xff9f, "\x7f"};
const Key kX11Clear{Qt::Key_Clear, kPad, 0xff9d, ""};
const Key kWaylandEnd{Qt::Key_End, kNone, 0xff9c, ""};
const Key kWaylandDown{Qt::Key_Down, kNone, 0xff99, ""};
const Key kWaylandDelete{Qt::Key_Delete, kNone, 0xff9f, ""};
const Key kWaylandClear{Qt::Key_Clear, kNone, 0xff9d, ""};

// They type their digits and the user's separator, under the field's usual
// rules; the moving block's own keys, and pad keys held with Control or
// Shift, keep moving and selecting.
struct PadKeyRow {
  char separator;
  const char* start;
  int caret;  // -1: at the end
  // Pressed in this order through press().
  std::vector<Key> keys;
  const char* after;
};

TEST(NumericField, PadTypesDigitsWithNumLockOff) {
  // Rows 3 and 4 show the other moving keys typing 0, 3, 4, 6, 7, 8 and 9, whether identified by
  // the modifier or by the symbol. A Home that is not the pad's moves the caret to the start, so
  // the pad End then types 1 there: "12" becomes "112". Shift with the pad End selects to the end.
  // The pad Delete's separator then replaces the selection (".") and the Wayland End's 1 does
  // likewise ("1").
  const PadKeyRow rows[] = {
      {'.', "", -1, {kX11End, kX11Down, kX11Delete, kX11Clear}, "12.5"},
      {'.', "", -1, {kWaylandEnd, kWaylandDown, kWaylandDelete, kWaylandClear}, "12.5"},
      {'.',
       "",
       -1,
       {{Qt::Key_Insert, kPad, 0, ""},
        {Qt::Key_PageDown, kPad, 0, ""},
        {Qt::Key_Left, kPad, 0, ""},
        {Qt::Key_Right, kPad, 0, ""},
        {Qt::Key_Home, kPad, 0, ""},
        {Qt::Key_Up, kPad, 0, ""},
        {Qt::Key_PageUp, kPad, 0, ""}},
       "0346789"},
      {'.',
       "",
       -1,
       {{Qt::Key_Insert, kNone, 0xff9e, ""},
        {Qt::Key_PageDown, kNone, 0xff9b, ""},
        {Qt::Key_Left, kNone, 0xff96, ""},
        {Qt::Key_Right, kNone, 0xff98, ""},
        {Qt::Key_Home, kNone, 0xff95, ""},
        {Qt::Key_Up, kNone, 0xff97, ""},
        {Qt::Key_PageUp, kNone, 0xff9a, ""}},
       "0346789"},
      {',', "", -1, {kX11End, kX11Delete, kWaylandClear}, "1,5"},
      {'.', "1.5", -1, {kX11Delete, kWaylandDelete, kX11Clear}, "1.55"},  // one point
      {'.', "12", 1, {{Qt::Key_Home, kPad, 0xff95, ""}}, "172"},          // at the caret
      {'.', "12", 1, {{Qt::Key_Home, kNone, 0xff50, ""}, kWaylandEnd}, "112"},
      {'.', "123", 1, {{Qt::Key_Delete, kNone, 0xffff, "\x7f"}}, "13"},
      {'.',
       "123",
       1,
       {{Qt::Key_End, kNone, 0xff57, ""}, {Qt::Key_Backspace, kNone, 0xff08, ""}},
       "12"},
      {'.', "123", 0, {{Qt::Key_End, kPad | Qt::ShiftModifier, 0xff9c, ""}, kX11Delete}, "."},
      {'.', "123", 0, {{Qt::Key_End, Qt::ShiftModifier, 0xff9c, ""}, kWaylandEnd}, "1"},
  };
  for (const PadKeyRow& r : rows) {
    // Set before each field is built, because the separator decides what the pad's decimal key
    // enters.
    setDecimalSeparator(r.separator);
    NumericField field;
    field.setFieldText(r.start);
    field.setCursorPosition(r.caret < 0 ? field.text().size() : r.caret);
    for (const Key& k : r.keys) press(&field, k);
    EXPECT_EQ(field.fieldText(), r.after) << r.start << " -> " << r.after;
  }
  setDecimalSeparator('.');
}

// Which events are the pad's digits and decimal key.
TEST(NumericPadKey, DigitsAndTheDecimalKeyWhateverNumLock) {
  struct Row {
    Key key;
    int code;
  };
  // The pad digits 0 to 9 give 96 to 105, and the decimal key gives 110 whatever key code or
  // character it reports. 0 means not a pad digit or decimal key. Shift keeps a pad digit typed
  // with Num Lock on (97) but turns the moving-key form into movement (0), as Control and Alt do.
  // Pad operators, Enter and Num Lock also give 0.
  const Row rows[] = {
      {{Qt::Key_1, kPad, 0, "1"}, 97},
      {{Qt::Key_1, kNone, 0xffb1, "1"}, 97},  // Wayland, Num Lock on
      {kX11End, 97},
      {kWaylandEnd, 97},
      {kX11Clear, 101},
      {kWaylandClear, 101},
      {{Qt::Key_Insert, kPad, 0, ""}, 96},
      {{Qt::Key_PageUp, kNone, 0xff9a, ""}, 105},
      {kX11Delete, 110},
      {kWaylandDelete, 110},
      {{Qt::Key_Period, kPad, 0, "."}, 110},
      {{Qt::Key_Period, kNone, 0xffae, "."}, 110},
      {{Qt::Key_Comma, kPad, 0, ","}, 110},
      {{Qt::Key_unknown, kPad, 0, ","}, 110},
      {{Qt::Key_1, kPad | Qt::ShiftModifier, 0, "1"}, 97},
      {{Qt::Key_End, kNone, 0xff57, ""}, 0},  // the moving block's End
      {{Qt::Key_End, kNone, 0, ""}, 0},
      {{Qt::Key_Delete, kNone, 0xffff, "\x7f"}, 0},
      {{Qt::Key_1, kNone, 0x31, "1"}, 0},  // the main keyboard's digit
      {{Qt::Key_Period, kNone, 0x2e, "."}, 0},
      {{Qt::Key_End, kPad | Qt::ShiftModifier, 0xff9c, ""}, 0},
      {{Qt::Key_End, Qt::ShiftModifier, 0xff9c, ""}, 0},
      {{Qt::Key_End, kPad | Qt::ControlModifier, 0xff9c, ""}, 0},
      {{Qt::Key_1, kNone | Qt::AltModifier, 0xffb1, "1"}, 0},
      {{Qt::Key_Plus, kPad, 0xffab, "+"}, 0},
      {{Qt::Key_Enter, kNone, 0xff8d, "\r"}, 0},
      {{Qt::Key_NumLock, kNone, 0xff7f, ""}, 0},
  };
  for (const Row& r : rows) {
    // Only a key press is built, since numericPadKey judges a single event.
    QKeyEvent e(QEvent::KeyPress, r.key.key, r.key.mods, 0, r.key.symbol, 0,
                QString::fromLatin1(r.key.text));
    EXPECT_EQ(numericPadKey(e), r.code)
        << std::hex << r.key.key << " " << r.key.mods << " " << r.key.symbol;
  }
}

TEST(NumericField, ShiftedSymbolsAreRefused) {
  NumericField field;
  field.setFieldText("12");
  // Each character is sent with QTest::keyClick, the string's terminating NUL excluded.
  for (char c : std::string("!@#$%^&*()_+{}:\"<>?~")) {
    QTest::keyClick(&field, c);
    EXPECT_EQ(field.fieldText(), "12") << c;
  }
}

TEST(NumericField, TypingAWholeNumber) {
  NumericField field;
  // Trace: 3 . 1 are taken, x is refused, 4 is taken, the second '.' is refused, 1 is taken, '-'
  // is refused and 5 is taken, giving "3.1415".
  QTest::keyClicks(&field, "3.1x4.1-5");
  EXPECT_EQ(field.fieldText(), "3.1415");
}

TEST(NumericField, TypedCharacterReplacesTheSelection) {
  NumericField field;
  field.setFieldText("1.5");
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_Period);
  EXPECT_EQ(field.fieldText(), ".");  // the old point went with the selection
  field.setFieldText("2.5");
  field.setSelection(1, 2);  // ".5"
  // The '.' replaces the selected ".5", and 7 follows it, giving "2.7".
  QTest::keyClicks(&field, ".7");
  EXPECT_EQ(field.fieldText(), "2.7");
}

TEST(NumericField, TypingLimitLimitsTypingOnly) {
  NumericField field;
  field.setTypingLimit(10);
  // Of twelve digits only the first ten fit the limit.
  QTest::keyClicks(&field, "123456789012");
  EXPECT_EQ(field.fieldText(), "1234567890");
  // With part of it selected, typing replaces the selection within the limit.
  field.setSelection(0, 2);
  // The two selected characters free the room that the two typed ones take, so the limit of 10
  // still holds.
  QTest::keyClicks(&field, "99");
  EXPECT_EQ(field.fieldText(), "9934567890");

  // A result written by the program is shown in full, however long.
  const std::string result = "123456789012345.678";
  field.setFieldText(result);
  EXPECT_EQ(field.fieldText(), result);
  // 32767 is QLineEdit's default maximum length, so the typing limit is not enforced through
  // maxLength.
  EXPECT_EQ(field.maxLength(), 32767);
  QTest::keyClick(&field, Qt::Key_Shift);
  EXPECT_EQ(field.fieldText(), result);
  // Deleting still works on a long result; typing beyond the limit does not.
  QTest::keyClick(&field, Qt::Key_End);  // a written text shows from its start
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.fieldText(), "123456789012345.67");
  // At 18 characters, already over the limit of 10, a typed digit is refused, although Backspace
  // worked just before.
  QTest::keyClick(&field, Qt::Key_1);
  EXPECT_EQ(field.fieldText(), "123456789012345.67");
}

TEST(NumericField, IsASingleLine) {
  NumericField field;
  field.setFieldText("12\n34");
  // Only the text before the line break is kept.
  EXPECT_EQ(field.fieldText(), "12");
}

TEST(NumericField, ReadOnlyFieldKeepsItsText) {
  NumericField field;
  field.setReadOnly(true);
  // The text is written by the program after the field is made read-only, and it still lands,
  // while the keys below change nothing.
  field.setFieldText("7.25");
  for (Qt::Key k : {Qt::Key_Shift, Qt::Key_A, Qt::Key_5, Qt::Key_Backspace}) {
    QTest::keyClick(&field, k);
    EXPECT_EQ(field.fieldText(), "7.25");
  }
}

TEST(WindowsKeyCode, MapsQtKeysToTheFiltersCodes) {
  struct Row {
    int key;
    Qt::KeyboardModifiers mods;
    int code;
  };
  // Letters and main-keyboard digits give their upper-case ASCII codes, even with Shift (Key_9
  // gives 57). Pad digits give 96 to 105, and the pad's period or comma gives 110. Backtab gives
  // 9, as Tab does. Unlike numericPadKey, the pad Home with the keypad modifier stays 36. Shifted
  // symbols with no code give 0.
  const Row rows[] = {
      {Qt::Key_Backspace, Qt::NoModifier, 8},    {Qt::Key_Tab, Qt::NoModifier, 9},
      {Qt::Key_Backtab, Qt::ShiftModifier, 9},   {Qt::Key_Return, Qt::NoModifier, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, 13},   {Qt::Key_Shift, Qt::ShiftModifier, 16},
      {Qt::Key_Control, Qt::NoModifier, 17},     {Qt::Key_Alt, Qt::NoModifier, 18},
      {Qt::Key_Escape, Qt::NoModifier, 27},      {Qt::Key_Space, Qt::NoModifier, 32},
      {Qt::Key_PageUp, Qt::NoModifier, 33},      {Qt::Key_PageDown, Qt::NoModifier, 34},
      {Qt::Key_End, Qt::NoModifier, 35},         {Qt::Key_Home, Qt::NoModifier, 36},
      {Qt::Key_Left, Qt::NoModifier, 37},        {Qt::Key_Up, Qt::NoModifier, 38},
      {Qt::Key_Right, Qt::NoModifier, 39},       {Qt::Key_Down, Qt::NoModifier, 40},
      {Qt::Key_Home, Qt::KeypadModifier, 36},    {Qt::Key_Insert, Qt::NoModifier, 45},
      {Qt::Key_Delete, Qt::NoModifier, 46},      {Qt::Key_0, Qt::NoModifier, 48},
      {Qt::Key_9, Qt::ShiftModifier, 57},        {Qt::Key_A, Qt::NoModifier, 65},
      {Qt::Key_Z, Qt::NoModifier, 90},           {Qt::Key_0, Qt::KeypadModifier, 96},
      {Qt::Key_9, Qt::KeypadModifier, 105},      {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
      {Qt::Key_Plus, Qt::KeypadModifier, 107},   {Qt::Key_Minus, Qt::KeypadModifier, 109},
      {Qt::Key_Period, Qt::KeypadModifier, 110}, {Qt::Key_Comma, Qt::KeypadModifier, 110},
      {Qt::Key_Slash, Qt::KeypadModifier, 111},  {Qt::Key_F1, Qt::NoModifier, 112},
      {Qt::Key_Comma, Qt::NoModifier, 188},      {Qt::Key_Minus, Qt::NoModifier, 189},
      {Qt::Key_Period, Qt::NoModifier, 190},     {Qt::Key_Slash, Qt::NoModifier, 191},
      {Qt::Key_Exclam, Qt::ShiftModifier, 0},    {Qt::Key_Percent, Qt::ShiftModifier, 0},
  };
  // std::hex prints the Qt key in hexadecimal in the failure message.
  for (const Row& r : rows) EXPECT_EQ(windowsKeyCode(r.key, r.mods), r.code) << std::hex << r.key;
}

}  // namespace
}  // namespace tvx
