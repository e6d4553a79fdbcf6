#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "memory/memorylocations.h"
#include "platform/errors.h"
#include "tests/engine/keyscript.h"

namespace tvx {
namespace {

TEST(MemoryLocations, StartEmptyAndCutTextsAtEightyCharacters) {
  MemoryLocations m;
  for (int i = 0; i < MemoryLocations::kCount; ++i) EXPECT_EQ(m.text(i), "0");
  m.setText(4, std::string(90, '7'));
  EXPECT_EQ(m.text(4), std::string(80, '7'));
  m.setText(5, "           2.50");
  EXPECT_EQ(m.text(5), "           2.50");  // kept exactly, blanks included
  m.clearAll();
  EXPECT_EQ(m.text(4), "0");
  EXPECT_EQ(m.text(5), "0");
}

TEST(MemoryLocations, ArithmeticWritesTheTwentyThreeCharacterForm) {
  struct {
    const char* stored;
    const char* operand;
    bool add;
    const char* expected;
  } rows[] = {
      {"12.5", "2", true, " 1.45000000000000E+0001"},
      {"12.5", "20", false, "-7.50000000000000E+0000"},
      {"0", "1.5", true, " 1.50000000000000E+0000"},
      {"0", "0.25", false, "-2.50000000000000E-0001"},
      {"           2.50", "1E300", true, " 1.00000000000000E+0300"},
      {" 1.45000000000000E+0001", "14.5", false, " 0.00000000000000E+0000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.stored) + (r.add ? " + " : " - ") + r.operand);
    MemoryLocations m;
    m.setText(3, r.stored);
    if (r.add)
      m.add(3, r.operand, '.');
    else
      m.subtract(3, r.operand, '.');
    EXPECT_EQ(m.text(3), r.expected);
    EXPECT_EQ(m.text(3).size(), 23u);
  }
}

TEST(MemoryLocations, TextThatIsNotANumberChangesNothing) {
  MemoryLocations m;
  m.setText(1, "");
  EXPECT_THROW(m.add(1, "2", '.'), ConvertError);
  EXPECT_EQ(m.text(1), "");
  m.setText(2, "5");
  try {
    m.subtract(2, "ERROR", '.');
    FAIL() << "no conversion error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'ERROR' is not a valid floating point value");
  }
  EXPECT_EQ(m.text(2), "5");
  // Neither separator makes these numbers.
  for (const char* t : {"1,2.5", "1.2.5", "1,,5", "abc"}) {
    m.setText(6, t);
    EXPECT_THROW(m.value(6, ','), ConvertError) << t;
    EXPECT_THROW(m.value(6, '.'), ConvertError) << t;
    EXPECT_EQ(m.textFor(6, ','), t);
    EXPECT_EQ(m.text(6), t);
  }
}

// A text stored under one number format and read back from the settings
// file under the other is the same number: its separator becomes the
// user's, the stored text stays as it was.
TEST(MemoryLocations, ANumberStoredUnderTheOtherSeparatorIsTheSameNumber) {
  struct Row {
    const char* stored;
    char user;
    const char* recalled;
    long double value;
  };
  const Row rows[] = {
      {"0,25", '.', "0.25", 0.25L},
      {"0.25", ',', "0,25", 0.25L},
      {"           2,50", '.', "           2.50", 2.5L},
      {"           2.50", ',', "           2,50", 2.5L},
      {"1,5E+3", '.', "1.5E+3", 1500.0L},
      {"1.5E+", ',', "1.5E+", 0},  // no number either way: stays, fails as ever
      {"12", ',', "12", 12.0L},
      {"0,25", ',', "0,25", 0.25L},
      {"0.25", '.', "0.25", 0.25L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.stored) + " under " + r.user);
    MemoryLocations m;
    m.setText(4, r.stored);
    EXPECT_EQ(m.textFor(4, r.user), r.recalled);
    if (r.value != 0)
      EXPECT_EQ(m.value(4, r.user), r.value);
    else
      EXPECT_THROW(m.value(4, r.user), ConvertError);
    EXPECT_EQ(m.text(4), r.stored);
  }
  // Added to under the other separator: the sum in the memory form.
  MemoryLocations m;
  m.setText(2, "0,25");
  m.add(2, "1", '.');
  EXPECT_EQ(m.text(2), " 1.25000000000000E+0000");
  m.setText(3, "0.5");
  m.subtract(3, "0,25", ',');
  EXPECT_EQ(m.text(3), " 2.50000000000000E-0001");
}

// Every store is noted on its own location, the same text again too, until
// the location is settled; reading, and a sum that cannot be made, note
// nothing.
TEST(MemoryLocations, StoresAreNotedPerLocationUntilSettled) {
  MemoryLocations m;
  EXPECT_FALSE(m.anyChange());
  m.setText(3, "0");
  EXPECT_TRUE(m.change(3).stored);
  EXPECT_FALSE(m.change(4).any());
  EXPECT_TRUE(m.anyChange());
  m.settle(3, "0");
  EXPECT_FALSE(m.anyChange());
  m.add(3, "2", '.');
  m.subtract(3, "1", '.');
  EXPECT_FALSE(m.change(3).stored);
  EXPECT_EQ(m.change(3).sums.size(), 2u);
  EXPECT_THROW(m.add(3, "x", '.'), ConvertError);  // nothing stored
  (void)m.value(3, '.');
  (void)m.textFor(3, ',');
  EXPECT_EQ(m.change(3).sums.size(), 2u);
  EXPECT_FALSE(m.change(4).any());
  m.clearAll();
  for (int i = 0; i < MemoryLocations::kCount; ++i) {
    EXPECT_TRUE(m.change(i).stored) << i;
    EXPECT_EQ(m.change(i).text, "0") << i;
    EXPECT_TRUE(m.change(i).sums.empty()) << i;
  }
}

// What was done to a location since it was settled, replayed over the text
// the settings file holds at the save: a store replaces it, sums add to it.
TEST(MemoryLocations, ChangesReplayOverTheValueInTheFile) {
  struct Row {
    const char* name;
    std::function<void(MemoryLocations&)> act;
    const char* inFile;
    const char* result;  // nullptr: the replay cannot be made
  };
  const std::vector<Row> rows = {
      {"store", [](MemoryLocations& m) { m.setText(1, "5"); }, "7", "5"},
      {"add", [](MemoryLocations& m) { m.add(1, "3", '.'); }, "7", " 1.00000000000000E+0001"},
      {"subtract", [](MemoryLocations& m) { m.subtract(1, "3", '.'); }, "7",
       " 4.00000000000000E+0000"},
      {"two sums", [](MemoryLocations& m) { m.add(1, "3", '.'); m.subtract(1, "1", '.'); },
       "7", " 9.00000000000000E+0000"},
      {"store, then add", [](MemoryLocations& m) { m.setText(1, "1"); m.add(1, "3", '.'); },
       "7", " 4.00000000000000E+0000"},
      {"add, then store", [](MemoryLocations& m) { m.add(1, "3", '.'); m.setText(1, "2"); },
       "7", "2"},
      {"clear", [](MemoryLocations& m) { m.clearAll(); }, "7", "0"},
      {"the file's number under the other separator", [](MemoryLocations& m) {
         m.add(1, "0,5", ',');
       }, "1.25", " 1.75000000000000E+0000"},
      {"the file's text is no number", [](MemoryLocations& m) { m.add(1, "3", '.'); }, "abc",
       nullptr},
      {"the sum overflows", [](MemoryLocations& m) { m.add(1, "1E4932", '.'); }, "1.1E4932",
       nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    MemoryLocations m;
    m.settle(1, "2");
    EXPECT_FALSE(m.change(1).any());
    r.act(m);
    ASSERT_TRUE(m.change(1).any());
    EXPECT_EQ(m.change(0).any(), std::string(r.name) == "clear") << "another location";
    std::string out = "<unchanged>";
    EXPECT_EQ(MemoryLocations::replay(m.change(1), r.inFile, out), r.result != nullptr);
    if (r.result) {
      EXPECT_EQ(out, r.result);
    }
    m.settle(1, "8");
    EXPECT_FALSE(m.change(1).any());
    EXPECT_EQ(m.text(1), "8");
  }
}

// A save that ran while the user went on: what it wrote is settled, and what
// was done to the location after it began stays to be saved. Replayed over
// the file's value afterwards, that gives what the location should hold.
TEST(MemoryLocations, ASaveSettlesOnlyWhatItWrote) {
  struct Row {
    const char* name;
    std::function<void(MemoryLocations&)> before;  // saved
    std::function<void(MemoryLocations&)> since;   // done while the save ran
    bool settled;                                  // nothing left to save
    const char* next;  // the next save's value over the file's "10"
  };
  const std::vector<Row> rows = {
      {"a store, nothing since", [](MemoryLocations& m) { m.setText(1, "5"); },
       [](MemoryLocations&) {}, true, nullptr},
      {"sums, nothing since", [](MemoryLocations& m) { m.add(1, "3", '.'); },
       [](MemoryLocations&) {}, true, nullptr},
      {"a store, then a sum since", [](MemoryLocations& m) { m.setText(1, "5"); },
       [](MemoryLocations& m) { m.add(1, "2", '.'); }, false, " 1.20000000000000E+0001"},
      {"a sum, then a sum since", [](MemoryLocations& m) { m.add(1, "3", '.'); },
       [](MemoryLocations& m) { m.subtract(1, "1", '.'); }, false, " 9.00000000000000E+0000"},
      {"a sum, then a store since", [](MemoryLocations& m) { m.add(1, "3", '.'); },
       [](MemoryLocations& m) { m.setText(1, "4"); }, false, "4"},
      {"a store, then another store since", [](MemoryLocations& m) { m.setText(1, "5"); },
       [](MemoryLocations& m) { m.setText(1, "6"); }, false, "6"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    MemoryLocations m;
    m.settle(1, "2");
    r.before(m);
    const MemoryChange saved = m.change(1);
    r.since(m);
    const std::string shown = m.text(1);
    m.settleSaved(1, saved, "10");  // what the save wrote
    EXPECT_EQ(!m.change(1).any(), r.settled);
    if (r.settled) {
      EXPECT_EQ(m.text(1), "10");
      continue;
    }
    EXPECT_EQ(m.text(1), shown);  // the user's value stays until the next save
    std::string out;
    ASSERT_TRUE(MemoryLocations::replay(m.change(1), "10", out));
    EXPECT_EQ(out, r.next);
  }
}

// The 23-character form is always written with a full stop; under a comma
// it is still the number it was written for, and stays stored as written.
TEST(MemoryLocations, TheMemoryFormIsANumberUnderACommaToo) {
  MemoryLocations m;
  m.setText(6, "2,5");
  m.add(6, "1,25", ',');
  EXPECT_EQ(m.text(6), " 3.75000000000000E+0000");
  EXPECT_EQ(m.value(6, ','), 3.75L);
  EXPECT_EQ(m.textFor(6, ','), " 3,75000000000000E+0000");
  m.subtract(6, "5", ',');
  EXPECT_EQ(m.text(6), "-1.25000000000000E+0000");
  EXPECT_EQ(m.value(6, ','), -1.25L);
  // A near miss of that form is still a number with a full stop, and so the
  // same number under a comma; its text stays stored as it is.
  m.setText(7, " 3.7500000000000E+0000");
  EXPECT_EQ(m.textFor(7, ','), " 3,7500000000000E+0000");
  EXPECT_EQ(m.value(7, ','), 3.75L);
  EXPECT_EQ(m.text(7), " 3.7500000000000E+0000");
  // Under the full stop nothing changes.
  m.setText(8, " 1.50000000000000E+0000");
  EXPECT_EQ(m.textFor(8, '.'), " 1.50000000000000E+0000");
  EXPECT_EQ(m.value(8, '.'), 1.5L);
}

// The memory keys inside the calculator.
struct Calc {
  VectorTape tape;
  Engine e{tape};
  Calc() {
    e.startUp('.');
    e.setDisplayMode(DisplayMode::Sci);
    e.startShowing();
  }
  void keys(const std::string& script) { test::pressKeys(e, script); }
};

TEST(MemoryKeys, StoreKeepsTheDisplayTextExactly) {
  struct {
    const char* keys;
    int location;
    const char* stored;
  } rows[] = {
      {"12.5 Sto 3", 3, "12.5"},
      {"Pi Sto 9", 9, "3.14159265358979"},
      {"Fin 10 / 4 = Sto 1", 1, "           2.50"},
      {"1.5 E+ Sto 2", 2, "1.5E+"},
      {"1 . 0 Sto 4", 4, "1.0"},
      {"5 Sto .", 0, "5"},    // the decimal point selects location 0
      {"7 Sto X 2", 2, "7"},  // the selection outlives an operator
      {"2 Sto + - 3", 3, " 2.00000000000000E+0000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.keys);
    Calc c;
    c.keys(r.keys);
    EXPECT_EQ(c.e.memoryText(r.location), r.stored);
    EXPECT_FALSE(c.e.storeSelected());
  }
}

TEST(MemoryKeys, StoreAddAndSubtract) {
  Calc c;
  c.e.setMemoryText(3, "12.5");
  c.keys("2 Sto + 3");
  EXPECT_EQ(c.e.memoryText(3), " 1.45000000000000E+0001");
  EXPECT_EQ(c.e.display(), "2");  // display, entry and tape unchanged
  EXPECT_EQ(c.e.entryValue(), 2);
  EXPECT_TRUE(c.tape.lines().empty());
  c.keys("Rec 3");
  EXPECT_EQ(c.e.display(), "14.5");

  Calc d;
  d.e.setMemoryText(3, "12.5");
  d.keys("20 Sto - 3");
  EXPECT_EQ(d.e.memoryText(3), "-7.50000000000000E+0000");
}

// Under a comma the sums are kept with a full stop as ever, and are
// recalled, added to again and typed on like any value.
TEST(MemoryKeys, StoreAddAndRecallUnderAComma) {
  Calc c;
  c.e.startUp(',');
  c.keys("2 Sto + 3");
  EXPECT_EQ(c.e.memoryText(3), " 2.00000000000000E+0000");
  c.keys("CE 1 . 5 Sto + 3");
  EXPECT_EQ(c.e.memoryText(3), " 3.50000000000000E+0000");
  c.keys("CE CE Rec 3");
  EXPECT_EQ(c.e.display(), "3,5");
  EXPECT_EQ(c.e.entryValue(), 3.5L);
  EXPECT_EQ(c.e.entryText(), " 3,50000000000000E+0000");
  c.keys("+ 1 =");
  EXPECT_EQ(c.e.display(), "4,5");
  c.keys("Sto - 3");
  EXPECT_EQ(c.e.memoryText(3), "-1.00000000000000E+0000");
}

// Recalled under the other separator, a stored number shows with the user's
// and is typed on like any value.
TEST(MemoryKeys, RecallOfANumberStoredUnderTheOtherSeparator) {
  Calc c;
  c.e.setMemoryText(1, "0,25");
  c.keys("Rec 1");
  EXPECT_EQ(c.e.display(), "0.25");
  EXPECT_EQ(c.e.entryText(), "0.25");
  c.keys("5 + 1 =");
  EXPECT_EQ(c.e.display(), "1.255");
  EXPECT_EQ(c.e.memoryText(1), "0,25");

  Calc d;
  d.e.startUp(',');
  d.e.setMemoryText(1, "0.25");
  d.keys("Rec 1 + 1 =");
  EXPECT_EQ(d.e.display(), "1,25");
  d.keys("Sto + 1");
  EXPECT_EQ(d.e.memoryText(1), " 1.50000000000000E+0000");
}

TEST(MemoryKeys, UnusedMarkWaitsForTheNextStore) {
  Calc c;
  c.keys("2 Sto + - 3");
  EXPECT_FALSE(c.e.addMark());
  EXPECT_TRUE(c.e.subtractMark());
  c.keys("Sto 3");
  EXPECT_EQ(c.e.memoryText(3), " 0.00000000000000E+0000");
  EXPECT_FALSE(c.e.subtractMark());
}

TEST(MemoryKeys, RecallExtendsTheStoredText) {
  Calc c;
  c.keys("12.5 Sto 3 CE CE Rec 3 4");
  EXPECT_EQ(c.e.entryText(), "12.54");
  EXPECT_EQ(c.e.display(), "12.54");
  EXPECT_EQ(c.e.entryValue(), 12.54L);
}

TEST(MemoryKeys, StoreIsServedBeforeRecall) {
  Calc c;
  c.e.setMemoryText(2, "8");
  c.keys("5 Sto Rec 1");
  EXPECT_EQ(c.e.memoryText(1), "5");
  EXPECT_TRUE(c.e.recallSelected());
  c.keys("2");
  EXPECT_EQ(c.e.display(), "8");
  EXPECT_FALSE(c.e.recallSelected());
}

TEST(MemoryKeys, RecallOfATextThatIsNotANumber) {
  Calc c;
  c.keys("6");
  c.e.setMemoryText(4, "");
  c.keys("Rec");
  try {
    c.e.digit(4);
    FAIL() << "no conversion error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
  }
  EXPECT_EQ(c.e.entryText(), "");  // already holds the stored text
  EXPECT_EQ(c.e.entryValue(), 6);
  EXPECT_EQ(c.e.display(), "6");
  EXPECT_TRUE(c.e.recallSelected());
  EXPECT_EQ(c.e.memoryText(4), "");
}

TEST(MemoryKeys, AddToATextThatIsNotANumberChangesNothing) {
  Calc c;
  c.e.setMemoryText(5, "abc");
  c.keys("3 Sto +");
  EXPECT_THROW(c.e.digit(5), ConvertError);
  EXPECT_EQ(c.e.memoryText(5), "abc");
  EXPECT_TRUE(c.e.storeSelected());
  EXPECT_TRUE(c.e.addMark());
}

TEST(MemoryKeys, ErrorStateIgnoresStoAndRec) {
  Calc c;
  c.keys("5 / 0 = Sto 3");
  EXPECT_FALSE(c.e.storeSelected());
  EXPECT_EQ(c.e.memoryText(3), "0");
  // A selection made before the error waits until All Clear and the next digit.
  Calc d;
  d.e.setMemoryText(3, "9");
  d.keys("5 / 0 Sto = 3");
  EXPECT_TRUE(d.e.storeSelected());
  EXPECT_EQ(d.e.memoryText(3), "9");
  d.keys("CE 3");
  EXPECT_EQ(d.e.memoryText(3), "0");  // the display "0" after All Clear
  EXPECT_FALSE(d.e.storeSelected());
}

TEST(MemoryKeys, ActivationCancelsTheSelectionAndArmsTheResultLine) {
  Calc c;
  c.keys("5 Sto + Rec Act");
  EXPECT_FALSE(c.e.storeSelected());
  EXPECT_FALSE(c.e.recallSelected());
  EXPECT_FALSE(c.e.addMark());
  // A rejected permutation disarms the result line until the next activation or "=".
  c.keys("5.5 Perm 2 +");
  EXPECT_FALSE(c.e.resultArmed());
  c.keys("Act");
  EXPECT_TRUE(c.e.resultArmed());
}

TEST(MemoryKeys, ClearMemory) {
  Calc c;
  c.keys("12.5 Sto 3 7 Sto 9 ClrMem");
  for (int i = 0; i < MemoryLocations::kCount; ++i) EXPECT_EQ(c.e.memoryText(i), "0");
  EXPECT_TRUE(c.tape.lines().empty());
}

}  // namespace
}  // namespace tvx
