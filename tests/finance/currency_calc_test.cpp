// Currency conversion, the factor check and the factor saved in CUSTOM.INI.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "finance/currencycalc.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/textnum.h"

using namespace tvx;

namespace {

// Builds a table with every factor set to value; tests then change single entries.
CurrencyTable tableOf(double value) {
  CurrencyTable t;
  t.factors.fill(value);
  return t;
}

// Reads the whole file into a string, so tests can search the saved text.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A unique directory made from the mkdtemp pattern, removed with all its contents when the object
// goes out of scope.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/fin2-currency-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

TEST(CurrencyCalc, ConvertsBothWaysWithTheFactorAsShown) {
  struct Row {
    const char* what;
    CurrencyDirection dir;
    double factor;
    int index;
    CurrencyFields in;
    CurrencyFields out;
    std::vector<std::string> tape;
  };
  // The factor is shown with five decimals, and the shown factor is the one used: 0.0082345 shows
  // as 0.00823, so 10000 × 0.00823 gives 82.30 and 100 / 0.00823 gives 12150.67. The tape names
  // the currency as the list spells it. A stale result field is overwritten, and a typed factor
  // gives way to the stored one, so 3 × 2 gives 6.00.
  const Row rows[] = {
      {"pounds to dollars",
       CurrencyDirection::FromForeign,
       1.65,
       1,
       {"100", "", ""},
       {"100", "1.65000", "165.00"},
       {"--- Currency Conversion ---", "100 British Pound", "converts to", "165.00 US $"}},
      {"dollars to pounds",
       CurrencyDirection::FromDollars,
       1.65,
       1,
       {"", "", "165"},
       {"100.00", "1.65000", "165"},
       {"--- Currency Conversion ---", "165 US $", "converts to", "100.00 British Pound"}},
      {"factor rounded to five decimals",
       CurrencyDirection::FromForeign,
       0.0082345,
       7,
       {"10000", "", ""},
       {"10000", "0.00823", "82.30"},
       {"--- Currency Conversion ---", "10000 Japanese Yen", "converts to", "82.30 US $"}},
      {"rounded factor used back",
       CurrencyDirection::FromDollars,
       0.0082345,
       7,
       {"", "", "100"},
       {"12150.67", "0.00823", "100"},
       {"--- Currency Conversion ---", "100 US $", "converts to", "12150.67 Japanese Yen"}},
      {"list item in the tape",
       CurrencyDirection::FromForeign,
       0.2,
       3,
       {"50", "", "stale"},
       {"50", "0.20000", "10.00"},
       {"--- Currency Conversion ---", "50 French Frank", "converts to", "10.00 US $"}},
      {"typed factor replaced by the stored one",
       CurrencyDirection::FromForeign,
       2,
       0,
       {"3", "9.9", ""},
       {"3", "2.00000", "6.00"},
       {"--- Currency Conversion ---", "3 Belgian Franc", "converts to", "6.00 US $"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // All factors start at 1, so only the row's index carries its own factor.
    CurrencyTable t = tableOf(1);
    t.factors[row.index] = row.factor;
    CurrencyFields f = row.in;
    SolveResult r = solveCurrency(f, row.dir, t, row.index);
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(f.from, row.out.from);
    EXPECT_EQ(f.factor, row.out.factor);
    EXPECT_EQ(f.to, row.out.to);
    EXPECT_EQ(r.tape.lines(), row.tape);
  }
}

TEST(CurrencyCalc, FactorCheckTurnsFactorsNotAboveZeroIntoOne) {
  // Only factors at or below zero become 1: the 0 and the -3 are replaced, while the tiny positive
  // 1e-300 and the untouched 2 stay.
  CurrencyTable t = tableOf(2);
  t.factors[0] = 0;
  t.factors[4] = -3;
  t.factors[12] = 1e-300;
  checkCurrencyFactors(t);
  EXPECT_EQ(t.factors[0], 1);
  EXPECT_EQ(t.factors[4], 1);
  EXPECT_EQ(t.factors[12], 1e-300);
  EXPECT_EQ(t.factors[1], 2);
}

TEST(CurrencyCalc, FactorTypedAsZeroBecomesOneAtTheNextSolve) {
  CurrencyTable t = tableOf(1.5);
  // Storing keeps the 0 as typed. The check run by the next solve makes it 1, so 7 converts to
  // 7.00.
  storeCurrencyFactor(t, 1, "0");
  EXPECT_EQ(t.factors[1], 0);  // stored as typed
  CurrencyFields f{"7", "0", ""};
  solveCurrency(f, CurrencyDirection::FromForeign, t, 1);
  EXPECT_EQ(t.factors[1], 1);
  EXPECT_EQ(f.factor, "1.00000");
  EXPECT_EQ(f.to, "7.00");
}

TEST(CurrencyCalc, StoringAFactorThatIsNotANumberFails) {
  CurrencyTable t = tableOf(1.5);
  // The failed conversion leaves the stored 1.5 in place.
  EXPECT_THROW(storeCurrencyFactor(t, 1, "1.2.3"), ConvertError);
  EXPECT_EQ(t.factors[1], 1.5);
}

TEST(CurrencyCalc, EmptyAmountGivesTheDirectionsMessageAfterShowingTheFactor) {
  CurrencyTable t = tableOf(1);
  t.factors[2] = -1;
  CurrencyFields f{"", "", "55"};
  // The factor is checked and shown before the empty amount is reported, so -1 appears as 1.00000.
  // Nothing goes to the tape, the other field keeps its text, and the message names the
  // direction's source field.
  SolveResult r = solveCurrency(f, CurrencyDirection::FromForeign, t, 2);
  EXPECT_EQ(r.moduleError,
            "The \"Convert From [foreign currency]\" and \"Conversion Factor\" fields must "
            "contain valid data.");
  EXPECT_TRUE(r.tape.empty());
  EXPECT_EQ(f.factor, "1.00000");
  EXPECT_EQ(f.to, "55");

  CurrencyFields g{"55", "", ""};
  r = solveCurrency(g, CurrencyDirection::FromDollars, t, 2);
  EXPECT_EQ(r.moduleError,
            "The \"Convert From United States $\" and \"Conversion Factor\" fields must contain "
            "valid data.");
  EXPECT_EQ(g.from, "55");
}

TEST(CurrencyCalc, Failures) {
  CurrencyTable t = tableOf(1);
  t.factors[5] = 0.000004;  // shown and read back as 0.00000
  CurrencyFields f{"", "", "10"};
  // Dollars to foreign divides by the read-back zero and throws FloatError. The factor field is
  // already written, and the result field stays empty.
  try {
    solveCurrency(f, CurrencyDirection::FromDollars, t, 5);
    ADD_FAILURE();
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  EXPECT_EQ(f.factor, "0.00000");
  EXPECT_EQ(f.from, "");

  CurrencyFields g{"abc", "", ""};
  try {
    // An unreadable amount throws ConvertError after the factor is shown, and the result field
    // stays empty.
    solveCurrency(g, CurrencyDirection::FromForeign, t, 1);
    ADD_FAILURE();
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
  EXPECT_EQ(g.factor, "1.00000");
  EXPECT_EQ(g.to, "");
}

TEST(CurrencyCalc, SaveWritesOneKeyAndKeepsTheRestOfTheFile) {
  TempDir dir;
  const std::string path = settingsPath(dir.path());
  EXPECT_EQ(path, dir.path() + "/CUSTOM.INI");
  {
    std::ofstream out(path);
    out << "[Calculator Memory]\nMemory Loc. 0=2.5\n[Currency Factors]\nBritish Pound=1.65\n"
           "Swiss Franc=0.7\n";
  }
  saveCurrencyFactor(path, 3, "0.18");  // "French Frank" in the list
  const std::string text = slurp(path);
  // The key written is "French Franc", and no "French Frank" text appears anywhere; the memory
  // section is kept.
  EXPECT_NE(text.find("French Franc=0.18"), std::string::npos) << text;
  EXPECT_EQ(text.find("French Frank"), std::string::npos) << text;
  EXPECT_NE(text.find("Memory Loc. 0=2.5"), std::string::npos) << text;

  IniFile fresh(path);
  CurrencyTable t;
  // Loading the rewritten file gives the saved value, the file's other keys, and 1 for a currency
  // that has no key.
  loadCurrencyFactors(fresh, t);
  EXPECT_EQ(t.factors[3], 0.18);
  EXPECT_EQ(t.factors[1], 1.65);
  EXPECT_EQ(t.factors[11], 0.7);
  EXPECT_EQ(t.factors[0], 1);

  saveCurrencyFactor(path, 1, "1.7");  // replaces the earlier value
  IniFile again(path);
  loadCurrencyFactors(again, t);
  EXPECT_EQ(t.factors[1], 1.7);
  EXPECT_EQ(t.factors[3], 0.18);
}

TEST(CurrencyCalc, SaveCreatesAMissingFile) {
  TempDir dir;
  // Index 12 is saved under "United States $", and the missing file is created holding that key.
  saveCurrencyFactor(settingsPath(dir.path()), 12, "1");
  IniFile ini(settingsPath(dir.path()));
  EXPECT_EQ(ini.readString("Currency Factors", "United States $", "none"), "1");
}

TEST(CurrencyCalc, FailedSaveReportsThePathAndLeavesTheFile) {
  TempDir dir;
  const std::string path = settingsPath(dir.path());
  {
    std::ofstream out(path);
    out << "[Currency Factors]\nBritish Pound=1.65\n";
  }
  const std::string before = slurp(path);
  // Makes the next save fail; the FileError names the path, and the file keeps its earlier bytes.
  IniFile::failNextSaveForTesting();
  try {
    saveCurrencyFactor(path, 1, "2");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
  }
  EXPECT_EQ(slurp(path), before);
}

// Factors saved under a comma ("1,27450") and under a full stop ("1.1") are
// read as the same numbers by a user of either separator: none is refused,
// none is lost to the default, and the rest of the table still loads.
TEST(CurrencyCalc, FactorsAreReadWithEitherDecimalSeparator) {
  TempDir dir;
  const std::string path = settingsPath(dir.path());
  {
    std::ofstream out(path);
    out << "[Currency Factors]\nBelgian Franc=0,03\nBritish Pound=1,27450\nCanadian $=1.1\n"
           "Swiss Franc=0.7\n";
  }
  // Both rounds read the same file, and comma and full-stop texts load as the same numbers. The
  // first round's save writes 2.5 for index 12, so the second round reads 2.5 there where the
  // first read the default 1; it then saves 2,5 in its own form.
  for (char user : {'.', ','}) {
    SCOPED_TRACE(std::string("user's separator ") + user);
    setDecimalSeparator(user);
    IniFile ini(path);
    CurrencyTable t;
    loadCurrencyFactors(ini, t);
    EXPECT_EQ(t.factors[0], 0.03);
    EXPECT_EQ(t.factors[1], 1.2745);
    EXPECT_EQ(t.factors[2], 1.1);
    EXPECT_EQ(t.factors[11], 0.7);
    EXPECT_EQ(t.factors[12], user == '.' ? 1 : 2.5);  // saved in the first round
    // The Save of another factor leaves these texts as they were written.
    saveCurrencyFactor(path, 12, user == ',' ? "2,5" : "2.5");
    const std::string text = slurp(path);
    EXPECT_NE(text.find("British Pound=1,27450\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Canadian $=1.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find(user == ',' ? "United States $=2,5" : "United States $=2.5"),
              std::string::npos)
        << text;
  }
  // Puts back the full stop, so later tests do not run under a comma.
  setDecimalSeparator('.');
}
