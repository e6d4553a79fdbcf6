#include "controls/keyfilter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/textnum.h"

namespace tvx {
namespace {

struct FilterRow {
  int code;
  const char* text;
  bool accepted;
};

// The filter's whole table: every accepted code, refused neighbours and
// modifiers, and the decimal point rule for both decimal keys.
const FilterRow kRows[] = {
    // editing and moving keys
    {8, "12", true},   // backspace
    {9, "12", true},   // tab
    {33, "12", true},  // page up
    {34, "12", true},  // page down
    {35, "12", true},  // end
    {36, "12", true},  // home
    {37, "12", true},  // left
    {38, "12", true},  // up
    {39, "12", true},  // right
    {40, "12", true},  // down
    {45, "12", true},  // insert
    {46, "12", true},  // delete
    // digits of the main keyboard and of the numeric pad
    {48, "0", true},
    {53, "125", true},
    {57, "9", true},
    {96, "0", true},
    {101, "15", true},
    {105, "9", true},
    // refused: everything else
    {7, "1", false},
    {10, "1", false},
    {13, "12", false},  // enter
    {16, "12", false},  // shift
    {17, "12", false},  // control
    {18, "12", false},  // alt
    {27, "12", false},  // escape
    {32, "1 ", false},  // space
    {41, "12", false},
    {44, "12", false},
    {47, "12", false},
    {58, "12", false},
    {65, "12a", false},  // letters
    {69, "1e", false},
    {90, "1z", false},
    {95, "1", false},
    {106, "1*", false},  // numeric pad * + - /
    {107, "1+", false},
    {109, "1-", false},
    {111, "1/", false},
    {186, "1;", false},
    {187, "1=", false},
    {188, "1,", false},  // comma
    {189, "1-", false},  // minus
    {191, "1/", false},
    {0, "", false},
    // the decimal keys: one decimal point per field
    {190, ".", true},
    {190, "15.", true},
    {190, "1.5.", false},
    {190, "..", false},
    {190, "", true},
    {110, "2", true},  // one character: accepted whatever it is
    {110, ".", true},
    {110, "2.", true},
    {110, "2.5.", false},
    {110, ".5.", false},
};

TEST(KeyFilter, Table) {
  for (const FilterRow& row : kRows) {
    EXPECT_EQ(acceptKey(row.code, row.text), row.accepted)
        << "code " << row.code << " text \"" << row.text << "\"";
  }
}

TEST(KeyFilter, EveryCodeOutsideTheAcceptedSetIsRefused) {
  for (int code = 0; code < 256; ++code) {
    const bool listed = code == 8 || code == 9 || (code >= 33 && code <= 40) || code == 45 ||
                        code == 46 || (code >= 48 && code <= 57) || (code >= 96 && code <= 105) ||
                        code == 110 || code == 190;
    EXPECT_EQ(acceptKey(code, "1"), listed) << code;
  }
}

// Under a comma a result holds one ("1,5E-5"), and the keypad's decimal key
// may type one: a decimal key after either separator is refused.
TEST(KeyFilter, UnderACommaASecondSeparatorOfEitherKindIsRefused) {
  setDecimalSeparator(',');
  const FilterRow rows[] = {
      {110, "1,5,", false}, {190, "1,5E-5.", false}, {110, "1.5,", false},
      {110, "1,", true},    {190, "15.", true},      {110, ",", true},
  };
  for (const FilterRow& row : rows) {
    EXPECT_EQ(acceptKey(row.code, row.text), row.accepted)
        << "code " << row.code << " text " << row.text;
  }
  setDecimalSeparator('.');
  EXPECT_TRUE(acceptKey(110, "1,5,"));  // a comma is no separator under a full stop
}

// The comma key types the separator where it is the comma, and is then a
// decimal key like the others: once per field, whichever key typed the first.
TEST(KeyFilter, CommaKeyIsADecimalKeyOnlyWhereTheSeparatorIsAComma) {
  const FilterRow underComma[] = {
      {188, "2,", true},    {188, ",", true},     {188, "", true},      {188, "1,5,", false},
      {188, "1.5,", false}, {110, "1,5,", false}, {190, "2,5.", false},
  };
  setDecimalSeparator(',');
  for (const FilterRow& row : underComma) {
    EXPECT_EQ(acceptKey(row.code, row.text), row.accepted)
        << "code " << row.code << " text " << row.text;
  }
  setDecimalSeparator('.');
  EXPECT_FALSE(acceptKey(188, "2,"));
  EXPECT_FALSE(acceptKey(188, ","));
}

// The pad's keys with Num Lock off: each moving key printed under a digit
// is that digit, Delete is the decimal key; the pad's other keys and the
// digits themselves stay as they are.
TEST(KeyFilter, PadKeysAreTheirDigitsWhateverNumLock) {
  struct PadRow {
    int code;
    int key;
  };
  const PadRow rows[] = {
      {45, 96},                          // insert: 0
      {35, 97},                          // end: 1
      {40, 98},                          // down: 2
      {34, 99},                          // page down: 3
      {37, 100},                         // left: 4
      {12, 101},                         // clear: 5
      {39, 102},                         // right: 6
      {36, 103},                         // home: 7
      {38, 104},                         // up: 8
      {33, 105},                         // page up: 9
      {46, 110},                         // delete: the decimal key
      {96, 96},                          // the digits and the decimal key with Num Lock on
      {105, 105}, {110, 110}, {13, 13},  // enter, + - * / and Num Lock itself
      {107, 107}, {109, 109}, {106, 106}, {111, 111}, {144, 144}, {0, 0},
  };
  for (const PadRow& r : rows) EXPECT_EQ(numpadKey(r.code), r.key) << r.code;
  // What the pad's keys become the field takes: digits, and one decimal point.
  EXPECT_TRUE(acceptKey(numpadKey(35), "1"));
  EXPECT_TRUE(acceptKey(numpadKey(46), "1."));
  EXPECT_FALSE(acceptKey(numpadKey(46), "1.5."));
}

TEST(KeyFilter, CodesAreSixteenBit) {
  EXPECT_TRUE(acceptKey(0x10000 + 48, "0"));
  EXPECT_FALSE(acceptKey(0x10000 + 65, "a"));
}

}  // namespace
}  // namespace tvx
