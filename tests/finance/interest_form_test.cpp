// The interest window driven as a user drives it.
#include <QComboBox>
#include <QGroupBox>

#include "finance/interestform.h"
#include "tests/finance/form_fixture.h"

using namespace tvx;
using tvx::test::BoxRecorder;

namespace {

// The window is a fixture member, so each test starts from a new window.
class InterestWindow : public tvx::test::FinanceFormTest {
 protected:
  // This sets the period without opening the list, unlike pick(); index 3 is Monthly, as the tape
  // lines of the next test show.
  void period(int index) { get<QComboBox>(form, "PeriodDropDown")->setCurrentIndex(index); }
  TInterestForm form;
};

}  // namespace

// This is checked without open(), since the initial state needs no activation.
TEST_F(InterestWindow, OpensOnActualRate) {
  EXPECT_EQ(form.windowTitle(), "Interest");
  EXPECT_TRUE(radio(form, "Actual Rate (%):")->isChecked());
  EXPECT_EQ(text(form, "NominalRateEnter"), "");
  EXPECT_EQ(text(form, "ActualRateEnter"), "");
  auto* list = get<QComboBox>(form, "PeriodDropDown");
  ASSERT_EQ(list->count(), 7);
  EXPECT_EQ(list->itemText(0), "Annual");
  EXPECT_EQ(list->itemText(6), "Weekly");
  // The radio box has no caption: it is named by what its choice does.
  EXPECT_EQ(get<QGroupBox>(form, "InterestGroup")->accessibleName(), "Rate to calculate");
}

// The first solve runs in the default Actual direction, so the junk in the actual field is simply
// overwritten. After the switch, the emptied nominal field is filled from the actual one.
TEST_F(InterestWindow, BothDirectionsAppendFourLinesEach) {
  open(form);
  type(form, "NominalRateEnter", "12");
  type(form, "ActualRateEnter", "junk");  // not read in this direction
  period(3);
  click(form, "InterestSolveButton");
  EXPECT_EQ(text(form, "ActualRateEnter"), "12.7");

  choose(form, "Nominal Rate (%):");
  type(form, "NominalRateEnter", "");
  type(form, "ActualRateEnter", "12");
  click(form, "InterestSolveButton");
  EXPECT_EQ(text(form, "NominalRateEnter"), "11.4");

  const std::vector<std::string> expected = {
      "Nominal Rate (%): 12",   "Compounding Period: Monthly", "Actual Rate (%): 12.7", "",
      "Nominal Rate (%): 11.4", "Compounding Period: Monthly", "Actual Rate (%): 12",   ""};
  EXPECT_EQ(tape(), expected);
}

// The rows match the calculation test: index 2 gives 5 → 5.13 as Day (365) does, index 3 is
// Monthly and index 0 is Annual. Five solves append 4 × 5 = 20 tape lines.
TEST_F(InterestWindow, ExamplesInThreeDigits) {
  struct Row {
    const char* nominal;
    int period;
    const char* actual;
  };
  const Row rows[] = {
      {"5", 2, "5.13"}, {"200", 3, "536"}, {"300", 3, "1.36E3"}, {"5", 0, "5"}, {"0", 3, "0"}};
  open(form);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.actual);
    type(form, "NominalRateEnter", row.nominal);
    period(row.period);
    click(form, "InterestSolveButton");
    EXPECT_EQ(text(form, "ActualRateEnter"), row.actual);
  }
  EXPECT_EQ(tape().size(), 4u * 5);
}

// Missing values show up in the module's error box (boxes). Conversion and overflow failures show
// up in the general error report (errors), which gives the exception text with a final period
// added.
TEST_F(InterestWindow, MessagesAndErrors) {
  open(form);
  {
    BoxRecorder rec;
    type(form, "ActualRateEnter", "12");
    click(form, "InterestSolveButton");
    // The first click ran in the Actual direction with an empty nominal field. The second runs in
    // the Nominal direction with an empty actual field, and the typed 7 stays untouched.
    choose(form, "Nominal Rate (%):");
    type(form, "ActualRateEnter", "");
    type(form, "NominalRateEnter", "7");
    click(form, "InterestSolveButton");
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_EQ(rec.boxes[0].text, "You must enter a value in the \"Nominal Rate\" field.");
    EXPECT_EQ(rec.boxes[1].text, "You must enter a value in the \"Actual Rate\" field.");
    for (const auto& b : rec.boxes) {
      EXPECT_EQ(b.title, "ERROR!");
      EXPECT_EQ(b.icon, QMessageBox::Critical);
    }
    EXPECT_EQ(text(form, "NominalRateEnter"), "7");
  }
  {
    BoxRecorder rec;
    // The Nominal choice from the first block is still active, so the "." in the actual field is
    // read and fails to convert. Back on Actual, 1e30 under index 2 overflows.
    type(form, "ActualRateEnter", ".");
    click(form, "InterestSolveButton");
    choose(form, "Actual Rate (%):");
    type(form, "NominalRateEnter", "1e30");
    period(2);
    click(form, "InterestSolveButton");
    EXPECT_EQ(rec.errors, (std::vector<std::string>{"'.' is not a valid floating point value.",
                                                    "Floating point overflow."}));
    EXPECT_EQ(text(form, "NominalRateEnter"), "1e30");
    EXPECT_EQ(text(form, "ActualRateEnter"), ".");
  }
  // No solve succeeded, so nothing reached the tape.
  EXPECT_TRUE(tape().empty());
}

// Deactivating and reactivating the window puts the period back to index 0, although index 4 was
// chosen.
TEST_F(InterestWindow, ActivationResetsThePeriod) {
  open(form);
  period(4);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(get<QComboBox>(form, "PeriodDropDown")->currentIndex(), 0);
}

// This goes through the popup, so the choice must survive the focus coming back to the window.
TEST_F(InterestWindow, ChoosingFromTheListKeepsTheChoice) {
  open(form);
  auto* list = get<QComboBox>(form, "PeriodDropDown");
  pick(list, 6);
  EXPECT_EQ(list->currentText(), "Weekly");
}
