// The currency window driven as a user drives it, with the program's factor
// table and a real CUSTOM.INI.
#include <QComboBox>
#include <QGroupBox>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/calculator1.h"
#include "finance/currencyform.h"
#include "services/currencytable.h"
#include "platform/inifile.h"
#include "platform/textnum.h"
#include "tests/finance/form_fixture.h"
#include "tests/support/unprivileged.h"

using namespace tvx;
using tvx::test::BoxRecorder;

namespace {

// Sets the British Pound and Japanese Yen factors in the test services before any window exists,
// since make() builds the window afterwards.
class CurrencyWindow : public tvx::test::FinanceFormTest {
 protected:
  void SetUp() override {
    FinanceFormTest::SetUp();
    services.currency_.factors[1] = 1.65;       // British Pound
    services.currency_.factors[7] = 0.0082345;  // Japanese Yen
  }
  // Created once the services are in place, as the main window creates it.
  TCurrencyForm& make() {
    // Replaces any earlier window made by this test.
    form = std::make_unique<TCurrencyForm>();
    return *form;
  }
  QComboBox* list() { return get<QComboBox>(*form, "CurFromDropDown"); }
  // Reads the test folder's CUSTOM.INI as text for searching.
  std::string iniText() {
    std::ifstream in(dir_ + "/CUSTOM.INI");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::unique_ptr<TCurrencyForm> form;
};

}  // namespace

TEST_F(CurrencyWindow, OpensOnBritishPoundWithTheCheckedFactor) {
  // A factor below zero is checked on opening, so both the field and the table then hold 1. The
  // list has 13 currencies and keeps the spelling "French Frank".
  services.currency_.factors[1] = -2;
  TCurrencyForm& f = make();
  EXPECT_EQ(f.windowTitle(), "Currency Conversion");
  open(f);
  EXPECT_EQ(list()->currentText(), "British Pound");
  EXPECT_EQ(text(f, "CurFactor"), "1.00000");
  EXPECT_EQ(services.currency_.factors[1], 1);
  EXPECT_TRUE(radio(f, "Convert From")->isChecked());
  ASSERT_EQ(list()->count(), 13);
  EXPECT_EQ(list()->itemText(3), "French Frank");
  EXPECT_EQ(list()->itemText(12), "United States $");
}

TEST_F(CurrencyWindow, ChoosingACurrencyShowsItsFactor) {
  TCurrencyForm& f = make();
  open(f);
  EXPECT_EQ(text(f, "CurFactor"), "1.65000");
  // Index 7 holds 0.0082345, shown to five decimals as 0.00823; index 0 shows 1.00000.
  list()->setCurrentIndex(7);
  EXPECT_EQ(text(f, "CurFactor"), "0.00823");
  list()->setCurrentIndex(0);
  EXPECT_EQ(text(f, "CurFactor"), "1.00000");
}

TEST_F(CurrencyWindow, ListChoiceStaysAndActivationGoesBackToBritishPound) {
  TCurrencyForm& f = make();
  open(f);
  // A choice made in the list stays while the window is active. Activating the window again after
  // another one resets the list to British Pound and its factor.
  pick(list(), 7);
  EXPECT_EQ(list()->currentText(), "Japanese Yen");
  EXPECT_EQ(text(f, "CurFactor"), "0.00823");
  // Back from another window of the program (the help viewer, say).
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(list()->currentText(), "British Pound");
  EXPECT_EQ(text(f, "CurFactor"), "1.65000");
}

TEST_F(CurrencyWindow, ConvertsBothWays) {
  TCurrencyForm& f = make();
  open(f);
  // 100 pounds × 1.65 gives 165.00. In the other direction, 100 dollars / 0.00823 gives 12150.67,
  // and both conversions land on the tape in order.
  type(f, "CurFromEnter", "100");
  click(f, "SolveButton");
  EXPECT_EQ(text(f, "CurToEnter"), "165.00");

  choose(f, "Convert From United States $");
  list()->setCurrentIndex(7);
  type(f, "CurToEnter", "100");
  click(f, "SolveButton");
  EXPECT_EQ(text(f, "CurFromEnter"), "12150.67");  // 100 / 0.00823, the factor as shown

  const std::vector<std::string> expected = {
      "--- Currency Conversion ---", "100 British Pound", "converts to", "165.00 US $",
      "--- Currency Conversion ---", "100 US $",          "converts to", "12150.67 Japanese Yen"};
  EXPECT_EQ(tape(), expected);
}

TEST_F(CurrencyWindow, FactorTypedAsZeroBecomesOneAtTheNextSolve) {
  TCurrencyForm& f = make();
  open(f);
  auto* factor = get(f, "CurFactor");
  factor->setFocus();
  // Setting the text alone stores nothing. Moving the focus away stores 0 in the table, and the
  // next solve turns it into 1.
  factor->setFieldText("0");
  get(f, "CurFromEnter")->setFocus();  // leaving the factor field stores it
  EXPECT_EQ(services.currency_.factors[1], 0);
  type(f, "CurFromEnter", "7");
  click(f, "SolveButton");
  EXPECT_EQ(text(f, "CurFactor"), "1.00000");
  EXPECT_EQ(text(f, "CurToEnter"), "7.00");
  EXPECT_EQ(services.currency_.factors[1], 1);
}

TEST_F(CurrencyWindow, FactorNotYetLeftIsReplacedByTheStoredOne) {
  TCurrencyForm& f = make();
  open(f);
  auto* factor = get(f, "CurFactor");
  factor->setFocus();
  // The focus never leaves the factor field, so the typed 3 is not stored. Solving shows the
  // stored 1.65 again and uses it: 10 × 1.65 = 16.50.
  factor->setFieldText("3");
  type(f, "CurFromEnter", "10");
  // Solve runs while the focus stays in the factor field, as through its
  // accelerator key.
  guarded([&] { f.SolveButtonClick(); });
  EXPECT_TRUE(factor->hasFocus());
  EXPECT_EQ(text(f, "CurFactor"), "1.65000");
  EXPECT_EQ(text(f, "CurToEnter"), "16.50");
}

TEST_F(CurrencyWindow, TypedFactorThatIsNotANumberShowsTheGeneralError) {
  TCurrencyForm& f = make();
  open(f);
  auto* factor = get(f, "CurFactor");
  factor->setFocus();
  // Leaving the field with "1..2" shows the conversion message with a full stop added, and the
  // stored factor stays 1.65.
  factor->setFieldText("1..2");
  BoxRecorder rec;
  get(f, "CurFromEnter")->setFocus();
  EXPECT_EQ(rec.errors, std::vector<std::string>{"'1..2' is not a valid floating point value."});
  EXPECT_EQ(services.currency_.factors[1], 1.65);
}

TEST_F(CurrencyWindow, SaveWritesOneKeyThatTheNextStartReadsBack) {
  {
    std::ofstream out(dir_ + "/CUSTOM.INI");
    // The file starts with a hints key, a British Pound of 1.6 and a Swiss Franc key, and all of
    // these must survive the save.
    out << "[Hints]\nHintOn=0\n[Currency Factors]\nBritish Pound=1.6\nSwiss Franc=0.7\n";
  }
  TCurrencyForm& f = make();
  open(f);
  list()->setCurrentIndex(3);  // "French Frank"
  auto* factor = get(f, "CurFactor");
  factor->setFocus();
  factor->setFieldText("0.18");
  click(f, "SaveButton");
  EXPECT_EQ(services.currency_.factors[3], 0.18);  // stored in the table too

  const std::string text = iniText();
  EXPECT_NE(text.find("French Franc=0.18"), std::string::npos) << text;
  EXPECT_NE(text.find("HintOn=0"), std::string::npos) << text;
  EXPECT_NE(text.find("Swiss Franc=0.7"), std::string::npos) << text;

  // What the next start reads.
  IniFile fresh(dir_ + "/CUSTOM.INI");
  // A fresh load reads 1.6 for index 1 from the file, not the fixture's 1.65, and 1 for index 0,
  // which has no key. Save adds nothing to the tape.
  CurrencyTable table;
  loadCurrencyFactors(fresh, table);
  EXPECT_EQ(table.factors[3], 0.18);
  EXPECT_EQ(table.factors[1], 1.6);
  EXPECT_EQ(table.factors[11], 0.7);
  EXPECT_EQ(table.factors[0], 1);
  EXPECT_TRUE(tape().empty());
}

TEST_F(CurrencyWindow, SaveRefusesAFactorThatIsNotANumber) {
  TCurrencyForm& f = make();
  open(f);
  auto* factor = get(f, "CurFactor");
  factor->setFieldText("abc");
  BoxRecorder rec;
  guarded([&] { f.SaveButtonClick(); });  // as its accelerator runs it: the focus stays
  EXPECT_EQ(rec.errors, std::vector<std::string>{"'abc' is not a valid floating point value."});
  // The unreadable factor is reported, and no settings file is created at all.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/CUSTOM.INI"));
}

TEST_F(CurrencyWindow, FailedSaveShowsTheGeneralError) {
  TCurrencyForm& f = make();
  open(f);
  IniFile::failNextSaveForTesting();
  // The box shows the FileError text with a full stop after the path.
  BoxRecorder rec;
  click(f, "SaveButton");
  EXPECT_EQ(rec.errors, std::vector<std::string>{"Unable to write to " + dir_ + "/CUSTOM.INI."});
}

TEST_F(CurrencyWindow, SaveWithAReadOnlyProgramFolderGoesToTheUserFolder) {
  // File modes must be enforced: as root this runs as an unprivileged user.
  if (!tvx::test::runHereUnprivileged()) return;
  {
    std::ofstream out(dir_ + "/CUSTOM.INI");
    out << "[Calculator Memory]\nMemory Loc. 1=3\n[Currency Factors]\nSwiss Franc=0.7\n";
  }
  const std::string before = iniText();
  const std::string config = dir_ + "/config";
  std::filesystem::create_directory(config);
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // With the program folder read-only and XDG_CONFIG_HOME set, Save leaves the folder's file
  // unchanged. It writes tivadex/CUSTOM.INI under the config folder instead, holding the new key
  // together with the keys the folder's file held.
  std::filesystem::permissions(dir_, std::filesystem::perms(0555));
  TCurrencyForm& f = make();
  open(f);
  list()->setCurrentIndex(3);
  auto* factor = get(f, "CurFactor");
  factor->setFocus();
  factor->setFieldText("0.18");
  click(f, "SaveButton");
  // The permissions and the variable are put back before the checks, so later tests find a
  // writable folder.
  std::filesystem::permissions(dir_, std::filesystem::perms(0755));
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(iniText(), before);
  // What the program folder held moves along with the new value.
  IniFile user(config + "/tivadex/CUSTOM.INI");
  EXPECT_EQ(user.readString("Currency Factors", "French Franc", ""), "0.18");
  EXPECT_EQ(user.readString("Currency Factors", "Swiss Franc", ""), "0.7");
  EXPECT_EQ(user.readString("Calculator Memory", "Memory Loc. 1", ""), "3");
}

TEST_F(CurrencyWindow, EmptyAmountMessagesAndTheHiddenGroup) {
  TCurrencyForm& f = make();
  open(f);
  auto* group = get<QGroupBox>(f, "CurrencyGroup");
  // It has no caption: it is named by what its choice does.
  EXPECT_EQ(group->accessibleName(), "Convert to");
  BoxRecorder rec;
  std::vector<bool> visibleDuringBox;
  // The hook records each box and whether the radio group is visible while it shows. The group is
  // hidden during the first, foreign-currency box and visible during the dollar one.
  setMessageBoxHook([&](const ShownBox& b) {
    rec.boxes.push_back(b);
    visibleDuringBox.push_back(group->isVisible());
    return QMessageBox::Ok;
  });
  get(f, "CurFactor")->setFieldText("9");
  click(f, "SolveButton");
  EXPECT_EQ(text(f, "CurFactor"), "1.65000");  // written before the test
  EXPECT_TRUE(group->isVisible());

  choose(f, "Convert From United States $");
  click(f, "SolveButton");

  ASSERT_EQ(rec.boxes.size(), 2u);
  EXPECT_EQ(rec.boxes[0].text,
            "The \"Convert From [foreign currency]\" and \"Conversion Factor\" fields must contain "
            "valid data.");
  EXPECT_EQ(rec.boxes[1].text,
            "The \"Convert From United States $\" and \"Conversion Factor\" fields must contain "
            "valid data.");
  for (const auto& b : rec.boxes) {
    EXPECT_EQ(b.title, "ERROR!");
    EXPECT_EQ(b.icon, QMessageBox::Critical);
  }
  EXPECT_EQ(visibleDuringBox, (std::vector<bool>{false, true}));
  EXPECT_TRUE(tape().empty());
}

TEST_F(CurrencyWindow, GeneralErrors) {
  services.currency_.factors[5] = 0.000004;  // shown and read back as 0.00000
  TCurrencyForm& f = make();
  open(f);
  BoxRecorder rec;
  type(f, "CurFromEnter", "abc");
  // First "abc" fails to convert; then, in the dollar direction, dividing by index 5's factor,
  // read back as zero, fails. Each box adds a full stop, the source field keeps "abc", and nothing
  // goes to the tape.
  click(f, "SolveButton");
  choose(f, "Convert From United States $");
  list()->setCurrentIndex(5);
  type(f, "CurToEnter", "10");
  click(f, "SolveButton");
  EXPECT_EQ(rec.errors, (std::vector<std::string>{"'abc' is not a valid floating point value.",
                                                  "Floating point division by zero."}));
  EXPECT_EQ(text(f, "CurFactor"), "0.00000");
  EXPECT_EQ(text(f, "CurFromEnter"), "abc");
  EXPECT_TRUE(tape().empty());
}

TEST_F(CurrencyWindow, SavedFactorIsReadBackAfterARestart) {
  {
    // The first calculator saves 0.18 for index 3 and is destroyed. A second one built on the same
    // folder reads 0.18 back, while index 1, which was never saved, holds 1.
    Tcalculator1 first(dir_);
    first.show();
    TCurrencyForm f(&first);
    open(f);
    get<QComboBox>(f, "CurFromDropDown")->setCurrentIndex(3);  // "French Frank"
    auto* factor = get(f, "CurFactor");
    factor->setFocus();
    factor->setFieldText("0.18");
    click(f, "SaveButton");
    f.close();
  }
  Tcalculator1 second(dir_);
  second.show();
  EXPECT_EQ(second.currencyFactors().factors[3], 0.18);
  EXPECT_EQ(second.currencyFactors().factors[1], 1);
  TCurrencyForm f(&second);
  open(f);
  get<QComboBox>(f, "CurFromDropDown")->setCurrentIndex(3);
  EXPECT_EQ(text(f, "CurFactor"), "0.18000");
}

// A factor saved by a user of the other decimal separator opens as its value,
// not as 1.00000 after an error box, and a Save of it keeps that value.
TEST_F(CurrencyWindow, AFactorSavedUnderTheOtherSeparatorOpensAsItsValue) {
  {
    std::ofstream out(dir_ + "/CUSTOM.INI");
    out << "[Currency Factors]\nBritish Pound=1,27450\nCanadian $=1.1\n";
  }
  Tcalculator1 calculator(dir_);
  calculator.show();  // an error box would fail the test
  TCurrencyForm f(&calculator);
  open(f);
  // The comma text opens as 1.27450. Save of the Canadian $ factor writes it as shown, 1.10000,
  // while the British Pound text stays "1,27450".
  EXPECT_EQ(text(f, "CurFactor"), "1.27450");
  get<QComboBox>(f, "CurFromDropDown")->setCurrentIndex(2);
  EXPECT_EQ(text(f, "CurFactor"), "1.10000");
  click(f, "SaveButton");
  IniFile saved(dir_ + "/CUSTOM.INI");
  EXPECT_EQ(saved.readString("Currency Factors", "Canadian $", ""), "1.10000");
  EXPECT_EQ(saved.readString("Currency Factors", "British Pound", ""), "1,27450");
  f.close();
}

// Under German settings a factor is typed with the "," key (or the numeric
// pad's decimal key); Save keeps the fraction, and a user of the full stop
// reads the same factor.
TEST_F(CurrencyWindow, FactorTypedWithACommaIsSavedAsThatFactor) {
  // Under a comma separator, the typed "1,2745" is stored as 1.2745 and saved with its comma.
  setDecimalSeparator(',');
  TCurrencyForm& f = make();
  open(f);
  auto* factor = get(f, "CurFactor");
  factor->setFocus();
  factor->selectAll();
  QTest::keyClicks(factor, "1,2745");
  EXPECT_EQ(factor->fieldText(), "1,2745");
  click(f, "SaveButton");
  EXPECT_EQ(services.currency_.factors[1], 1.2745);
  EXPECT_NE(iniText().find("British Pound=1,2745"), std::string::npos) << iniText();

  factor->selectAll();
  // Keypad 2, the keypad key sent with a comma as its text, and keypad 5 must give "2,5".
  QTest::keyClick(factor, Qt::Key_2, Qt::KeypadModifier);
  QTest::sendKeyEvent(QTest::Click, factor, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
  QTest::keyClick(factor, Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(factor->fieldText(), "2,5");
  // The separator is set back before the reload, so a full-stop user must read the comma-saved
  // factor as 1.2745.
  setDecimalSeparator('.');

  IniFile fresh(dir_ + "/CUSTOM.INI");
  CurrencyTable table;
  loadCurrencyFactors(fresh, table);
  EXPECT_EQ(table.factors[1], 1.2745);
}
