// The investment window driven as a user drives it.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "finance/investform.h"
#include "tests/finance/form_fixture.h"

using namespace tvx;
using tvx::test::BoxRecorder;

namespace {

// Each test gets its own fixture object, so every test starts from a newly made `TInvestForm` in
// its start state. The `form` member is declared after the fixture base, so it is built after the
// base class sets up.
class InvestWindow : public tvx::test::FinanceFormTest {
 protected:
  // Fills the five inputs in the order start, target, years, return, amount. Passing "" leaves a
  // field empty, which is how a test marks the amount to be solved for. Tax and inflation are left
  // as they are, so tests that need them set them separately.
  void fill(const char* start, const char* target, int years, const char* ret, const char* amount) {
    type(form, "StartEnter", start);
    type(form, "TargetEnter", target);
    // Years are set on the spin box directly rather than typed; the first test shows its range is
    // 1 to 100.
    get<QSpinBox>(form, "NumberYearsSpin")->setValue(years);
    type(form, "ReturnEnter", ret);
    type(form, "AmountEnter", amount);
  }
  TInvestForm form;
};

const std::vector<std::string> kExampleBlock = {
    "------ Investment ------",
    "Starting amount ($): 1000",
    "Target amount ($): 3607.58",
    "Future value: 2684.38",
    "Number of Years: 10",
    "% Annual return on Investment (expected): 8",
    "Investment  Amount ($): 100",
    "How Often?: Annually",
    "Tax rate (%): 0",
    "Inflation rate (%): 3",
};

}  // namespace

// Checks the state the window has from construction, before it is shown or activated.
TEST_F(InvestWindow, OpensWithItsStartValues) {
  EXPECT_EQ(form.windowTitle(), "Investments");
  EXPECT_TRUE(radio(form, "Starting amount ($):")->isChecked());
  EXPECT_FALSE(get<QRadioButton>(form, "PeriodicRadio")->isChecked());
  EXPECT_EQ(get<QSpinBox>(form, "NumberYearsSpin")->value(), 1);
  EXPECT_EQ(get<QSpinBox>(form, "NumberYearsSpin")->minimum(), 1);
  EXPECT_EQ(get<QSpinBox>(form, "NumberYearsSpin")->maximum(), 100);
  for (const char* name : {"ReturnEnter", "AmountEnter", "TaxEnter", "InflationEnter"})
    EXPECT_EQ(text(form, name), "0") << name;
  for (const char* name : {"StartEnter", "TargetEnter", "FutureShow"})
    EXPECT_EQ(text(form, name), "") << name;
  EXPECT_TRUE(get(form, "FutureShow")->isReadOnly());
  auto* list = get<QComboBox>(form, "PeriodDropDownBox");
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  // The expected list order also fixes the index meanings, for example index 3 is Monthly, which
  // later tests rely on.
  EXPECT_EQ(items, QStringList({"Annually", "Bi-Monthly", "Bi-Weekly", "Monthly", "Quarterly",
                                "Semi-Annually", "Semi-Monthly", "Semi-Weekly", "Weekly"}));
  EXPECT_EQ(list->currentIndex(), 0);
}

// Solving for the target needs the start amount, so the target field is left empty and is written
// by Solve.
TEST_F(InvestWindow, SolvesTheExamplesAndAppendsTheBlock) {
  open(form);
  choose(form, "Target amount ($):");
  fill("1000", "", 10, "8", "100");
  type(form, "InflationEnter", "3");
  click(form, "SolveButton");
  EXPECT_EQ(text(form, "TargetEnter"), "3607.58");
  EXPECT_EQ(text(form, "FutureShow"), "2684.38");
  EXPECT_EQ(tape(), kExampleBlock);

  // A second press appends the same block again.
  click(form, "SolveButton");
  // The tape only grows: the second press adds a copy of the block after the first, giving 20
  // lines.
  std::vector<std::string> twice = kExampleBlock;
  twice.insert(twice.end(), kExampleBlock.begin(), kExampleBlock.end());
  EXPECT_EQ(tape(), twice);

  // Solving for the start: 5000 − 1448.66 = 3551.34, and 3551.34 / 2.158925 = 1644.96. With 0 %
  // inflation the future value equals the target, 5000.00.
  choose(form, "Starting amount ($):");
  fill("", "5000", 10, "8", "100");
  type(form, "InflationEnter", "0");
  click(form, "SolveButton");
  EXPECT_EQ(text(form, "StartEnter"), "1644.96");
  EXPECT_EQ(text(form, "FutureShow"), "5000.00");

  // Solving for the periodic amount: (5000 − 2158.92) / 14.48656 is about 196.12.
  click(form, "PeriodicRadio");
  fill("1000", "5000", 10, "8", "0");
  click(form, "SolveButton");
  EXPECT_EQ(text(form, "AmountEnter"), "196.12");
  EXPECT_EQ(tape().at(36), "Investment  Amount ($): 196.12");
}

TEST_F(InvestWindow, TaxAndMonthlyPeriods) {
  open(form);
  choose(form, "Target amount ($):");
  fill("1000", "", 10, "8", "50");
  type(form, "TaxEnter", "25");
  // Index 3 picks "Monthly" in the list checked in the first test.
  get<QComboBox>(form, "PeriodDropDownBox")->setCurrentIndex(3);
  click(form, "SolveButton");
  EXPECT_EQ(text(form, "TargetEnter"), "10013.36");
  // Indexes 7 and 8 of the first block are the "How Often?" and tax lines.
  EXPECT_EQ(tape().at(7), "How Often?: Monthly");
  EXPECT_EQ(tape().at(8), "Tax rate (%): 25");
}

// The two captioned radio buttons and the periodic one act as one exclusive set, whichever way
// they are selected.
TEST_F(InvestWindow, OneOfThreeChoicesIsActive) {
  open(form);
  auto* periodic = get<QRadioButton>(form, "PeriodicRadio");
  click(form, "PeriodicRadio");
  EXPECT_TRUE(periodic->isChecked());
  EXPECT_FALSE(radio(form, "Starting amount ($):")->isChecked());
  EXPECT_FALSE(radio(form, "Target amount ($):")->isChecked());
  choose(form, "Target amount ($):");
  EXPECT_FALSE(periodic->isChecked());
  EXPECT_TRUE(radio(form, "Target amount ($):")->isChecked());
}

// Each row leaves a required amount missing; a target of "0" counts as missing, as the first row
// shows. The periodic row names both fields although only the target is empty.
TEST_F(InvestWindow, MessagesLeaveFieldsAndTapeAlone) {
  struct Row {
    const char* item;  // nullptr: the periodic radio button
    const char* start;
    const char* target;
    const char* message;
  };
  const Row rows[] = {
      {"Starting amount ($):", "1000", "0",
       "You must enter a value in the \"Target Amount\" field."},
      {"Target amount ($):", "", "5000",
       "You must enter a value in the \"Starting Amount\" field."},
      {nullptr, "1000", "",
       "You must enter values in the \"Starting Amount\" and \"Target Amount\" fields."},
  };
  open(form);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    if (row.item)
      choose(form, row.item);
    else
      click(form, "PeriodicRadio");
    fill(row.start, row.target, 10, "8", "100");
    type(form, "FutureShow", "");
    BoxRecorder rec;
    click(form, "SolveButton");
    // Exactly one box is shown per press. The fields keep what was typed and, after all three
    // rows, the tape is still empty.
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text.toStdString(), row.message);
    EXPECT_EQ(rec.boxes[0].title, "ERROR!");
    EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(text(form, "StartEnter"), row.start);
    EXPECT_EQ(text(form, "TargetEnter"), row.target);
    EXPECT_EQ(text(form, "AmountEnter"), "100");
    EXPECT_EQ(text(form, "FutureShow"), "");
  }
  EXPECT_TRUE(tape().empty());
}

// These failures go to the general error path (`rec.errors`), not a message box. The shown text
// ends with a period.
TEST_F(InvestWindow, GeneralErrors) {
  struct Row {
    const char* field;
    const char* text;
    const char* shown;
  };
  const Row rows[] = {
      {"AmountEnter", "", "'' is not a valid floating point value."},
      {"TaxEnter", "", "'' is not a valid floating point value."},
      {"StartEnter", ".", "'.' is not a valid floating point value."},
      {"ReturnEnter", "0", "Invalid floating point operation."},
      {"TaxEnter", "100", "Invalid floating point operation."},
  };
  open(form);
  choose(form, "Target amount ($):");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    // Refilled on every row because the previous row left one field bad. Tax is reset separately
    // since `fill` does not touch it.
    fill("1000", "", 10, "8", "100");
    type(form, "TaxEnter", "0");
    type(form, row.field, row.text);
    BoxRecorder rec;
    click(form, "SolveButton");
    EXPECT_EQ(rec.errors, std::vector<std::string>{row.shown});
    EXPECT_TRUE(rec.boxes.empty());
    // The target was empty before the press and stays empty, so nothing is written when the solve
    // fails.
    EXPECT_EQ(text(form, "TargetEnter"), "");
  }
  EXPECT_TRUE(tape().empty());
}

// Two field rules: leaving an emptied amount field writes "0" into it, and entering the tax field
// selects its whole text.
TEST_F(InvestWindow, ZeroOnExitAndSelectOnEntry) {
  open(form);
  auto* amount = get(form, "AmountEnter");
  auto* tax = get(form, "TaxEnter");
  amount->setFocus();
  amount->setFieldText("");
  tax->setFocus();  // leaving the empty amount field
  EXPECT_EQ(amount->fieldText(), "0");
  // The selection is checked only after pending events are processed.
  QApplication::processEvents();
  EXPECT_EQ(tax->selectedText(), "0");

  // A non-default value is selected on entry as well, after focus has passed through two other
  // fields.
  tax->setFieldText("12.5");
  get(form, "InflationEnter")->setFocus();
  get(form, "StartEnter")->setFocus();
  tax->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(tax->selectedText(), "12.5");

  // The start field has neither rule.
  auto* start = get(form, "StartEnter");
  // Leaving the empty start field writes nothing into it.
  start->setFocus();
  tax->setFocus();
  EXPECT_EQ(start->fieldText(), "");
}

// Losing activation keeps the chosen period; only becoming the active window again puts the list
// back to index 0.
TEST_F(InvestWindow, ActivationResetsThePeriod) {
  open(form);
  auto* list = get<QComboBox>(form, "PeriodDropDownBox");
  list->setCurrentIndex(5);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(list->currentIndex(), 5);
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(list->currentIndex(), 0);
}

// Unlike reactivation, choosing item 3 through the list's own popup keeps "Monthly".
TEST_F(InvestWindow, ChoosingFromTheListKeepsTheChoice) {
  open(form);
  auto* list = get<QComboBox>(form, "PeriodDropDownBox");
  pick(list, 3);
  EXPECT_EQ(list->currentText(), "Monthly");
}
