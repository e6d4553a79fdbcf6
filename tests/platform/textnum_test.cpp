#include "platform/textnum.h"

#include <gtest/gtest.h>

using namespace tvx;

struct GoodText {
  const char* text;
  char sep;
  long double value;
};

TEST(TextToNumber, AcceptsPlainDecimalNumbers) {
  const GoodText rows[] = {
      {"0", '.', 0.0L},
      {"012.5", '.', 12.5L},
      {"  -3.25  ", '.', -3.25L},
      {"+7", '.', 7.0L},
      {"5.", '.', 5.0L},
      {".5", '.', 0.5L},
      {"1.5E+3", '.', 1500.0L},
      {"1e-2", '.', 0.01L},
      {"2E3", '.', 2000.0L},
      {"1,25", ',', 1.25L},
      {"           2.50", '.', 2.5L},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(textToExt(r.text, r.sep), r.value);
  }
}

TEST(TextToNumber, RejectsEverythingElseWithTheMessage) {
  const char* bad[] = {"",      ".",   " ",   "-",    "1.2.3", "1E",  "1E+",     "E5",
                       "ERROR", "12a", "1 2", "0x10", "inf",   "nan", "1e99999", "1,5"};
  for (const char* t : bad) {
    SCOPED_TRACE(t);
    try {
      textToExt(t, '.');
      FAIL() << "accepted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                "'" + std::string(t) + "' is not a valid floating point value");
    }
  }
}

TEST(TextToNumber, RoundsCorrectly) {
  EXPECT_EQ(textToExt("0.1", '.'), 0.1L);
  EXPECT_EQ(textToDouble("0.1", '.'), 0.1);
  EXPECT_EQ(textToExt("3.14159265358979323846", '.'), 3.14159265358979323846L);
}

// Field and settings texts under a comma: the comma they are written with,
// or the full stop the fields' key filter lets through; one of them, once.
// The display's own conversion (with its separator given) stays strict.
TEST(TextToNumber, FieldTextsTakeTheUsersSeparatorOrAFullStop) {
  setDecimalSeparator(',');
  EXPECT_EQ(textToExt("1.5"), 1.5L);
  EXPECT_EQ(textToExt("1,5"), 1.5L);
  EXPECT_EQ(textToDouble(" -2.25E1 "), -22.5);
  EXPECT_EQ(tryTextToExt("0,125"), 0.125L);
  for (const char* t : {"1,5.3", "1.5,3", "1..5", ""}) {
    SCOPED_TRACE(t);
    EXPECT_THROW(textToExt(t), ConvertError);
    EXPECT_FALSE(tryTextToExt(t).has_value());
  }
  EXPECT_THROW(textToExt("1.5", ','), ConvertError);
  setDecimalSeparator('.');
  EXPECT_EQ(textToExt("1.5"), 1.5L);
  EXPECT_THROW(textToExt("1,5"), ConvertError);
}

// Numbers of the settings file were written under whatever number format the
// writer had, and never with a thousands separator: "0,25" and "0.25" are
// the same number for a user of either separator.
TEST(TextToNumber, SettingsFileNumbersTakeEitherSeparator) {
  struct Row {
    const char* text;
    double value;
  };
  const Row rows[] = {{"0,25", 0.25}, {"0.25", 0.25},  {"1,27450", 1.2745}, {"1.1", 1.1},
                      {" 1,5 ", 1.5}, {"-2,5E1", -25}, {"1.5e-2", 0.015},   {"7", 7},
                      {",5", 0.5},    {"3.", 3}};
  const char* refused[] = {"1,2.3", "1.2,3", "1,,2", "1 000,5", "", ",", "abc", "1,5x"};
  for (char user : {'.', ','}) {
    SCOPED_TRACE(std::string("user's separator ") + user);
    setDecimalSeparator(user);
    for (const Row& r : rows) EXPECT_EQ(fileTextToDouble(r.text), r.value) << r.text;
    for (const char* t : refused) {
      try {
        fileTextToDouble(t);
        ADD_FAILURE() << "accepted " << t;
      } catch (const ConvertError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(t) + "' is not a valid floating point value");
      }
    }
  }
  setDecimalSeparator('.');
}
