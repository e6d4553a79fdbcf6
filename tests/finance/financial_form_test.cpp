// The financial window driven through real events, reading the real tape.
#include <QComboBox>

#include "finance/financialform.h"
#include "tests/finance/form_fixture.h"

namespace tvx::test {
namespace {

using FinancialFormTest = FinanceFormTest;

// These follow the button order of AnnuityGroup and FinSelectGroup, since they are compared with
// index() and passed to chooseItem.
enum { kPV, kFV, kRate, kPayment };
enum { kCompound, kOrdinary, kDue };

// A new window starts on ordinary annuity solving the future value, with payment 0, the other
// three fields empty and limited to 13 typed characters, and the period list on Annual.
TEST_F(FinancialFormTest, OpensOnItsStartState) {
  TFinancialForm form;
  EXPECT_EQ(form.windowTitle(), "Financial Calculations");
  EXPECT_EQ(get<RadioGroup>(form, "AnnuityGroup")->index(), kFV);
  EXPECT_EQ(get<RadioGroup>(form, "FinSelectGroup")->index(), kOrdinary);
  EXPECT_EQ(get<RadioGroup>(form, "FinSelectGroup")->title(), "Calculation Type");
  EXPECT_EQ(text(form, "APayEnter"), "0");
  for (const char* name : {"APVEnter", "AFVEnter", "AIREnter"}) {
    EXPECT_EQ(text(form, name), "") << name;
    EXPECT_EQ(get(form, name)->typingLimit(), 13) << name;
  }
  EXPECT_EQ(get<QComboBox>(form, "FinDropDownBox")->currentText(), "Annual");
}

// field names the edit box that receives the result; block is the tape that one solve must
// produce.
struct ExampleRow {
  int type, item;
  const char *pv, *fv, *rate, *pmt;
  const char* field;
  const char* result;
  std::vector<std::string> block;
};

TEST_F(FinancialFormTest, TheWorkedExamplesAndTheirBlocks) {
  const ExampleRow rows[] = {
      {kCompound,
       kFV,
       "1000",
       "",
       "12",
       "0",
       "AFVEnter",
       "1126.83",
       {"------ Compound Interest ------", "Compounding Period: Monthly", "Present Value ($): 1000",
        "Interest Rate (%): 12", "Future Value ($): 1126.83"}},
      {kOrdinary,
       kPV,
       "",
       "",
       "12",
       "100",
       "APVEnter",
       "1125.51",
       {"------ Ordinary Annuity ------", "Compounding Period: Monthly",
        "Present Value ($): 1125.51", "Future Value ($): ", "Interest Rate (%): 12",
        "Payment ($): 100"}},
      {kOrdinary,
       kFV,
       "",
       "",
       "12",
       "100",
       "AFVEnter",
       "1268.25",
       {"------ Ordinary Annuity ------", "Compounding Period: Monthly", "Present Value ($): ",
        "Future Value ($): 1268.25", "Interest Rate (%): 12", "Payment ($): 100"}},
      {kDue,
       kPV,
       "",
       "",
       "12",
       "100",
       "APVEnter",
       "1136.76",
       {"------ Annuity Due ------", "Compounding Period: Monthly", "Present Value ($): 1136.76",
        "Future Value ($): ", "Interest Rate (%): 12", "Payment ($): 100"}},
      {kDue,
       kFV,
       "",
       "",
       "12",
       "100",
       "AFVEnter",
       "1280.93",
       {"------ Annuity Due ------", "Compounding Period: Monthly", "Present Value ($): ",
        "Future Value ($): 1280.93", "Interest Rate (%): 12", "Payment ($): 100"}},
  };
  for (const ExampleRow& r : rows) {
    SCOPED_TRACE(r.result);
    // The tape lives in the shared services, so it is cleared and a new window built for each row;
    // otherwise earlier rows' blocks would come before this one.
    services.tape_.clear();
    TFinancialForm form;
    open(form);
    chooseItem(form, "FinSelectGroup", r.type);
    chooseItem(form, "AnnuityGroup", r.item);
    // Empty strings type nothing, which leaves those fields blank as the rows need.
    QTest::keyClicks(form.APVEnter, r.pv);
    QTest::keyClicks(form.AFVEnter, r.fv);
    QTest::keyClicks(form.AIREnter, r.rate);
    type(form, "APayEnter", r.pmt);
    choosePeriod(form, "FinDropDownBox", "Monthly");
    click(form, "FinSolveButton");
    EXPECT_EQ(text(form, r.field), r.result);
    EXPECT_EQ(tape(), r.block);
    // A second Solve with unchanged inputs appends an identical block; the solved field now holds
    // the value just computed, and computing it again gives the same number.
    click(form, "FinSolveButton");
    std::vector<std::string> twice = r.block;
    twice.insert(twice.end(), r.block.begin(), r.block.end());
    EXPECT_EQ(tape(), twice);
  }
}

// From 1000 and 1126.83 monthly, the solved rate is 12 × (1.12683^(1/12) − 1) ≈ 0.1200044, shown
// as 12.0004. Solving the future value from that rate restores 1126.83.
TEST_F(FinancialFormTest, SolvingTheRateGivesTheAnnualRateThatSolvesBack) {
  TFinancialForm form;
  open(form);
  chooseItem(form, "FinSelectGroup", kCompound);
  chooseItem(form, "AnnuityGroup", kRate);
  type(form, "APVEnter", "1000");
  type(form, "AFVEnter", "1126.83");
  choosePeriod(form, "FinDropDownBox", "Monthly");
  click(form, "FinSolveButton");
  EXPECT_EQ(text(form, "AIREnter"), "12.0004");
  chooseItem(form, "AnnuityGroup", kFV);
  // Emptying the future value makes it the target again; the present value and the solved rate
  // remain.
  type(form, "AFVEnter", "");
  click(form, "FinSolveButton");
  EXPECT_EQ(text(form, "AFVEnter"), "1126.83");
  // Two compound-interest solves of five lines each: header, period and three field lines.
  EXPECT_EQ(tape().size(), 10u);
}

// Solve ends in the module's error box (the fields stay as they are) or in the
// general error box; either way nothing reaches the tape.
TEST_F(FinancialFormTest, SolveErrorsShowTheirBoxAndAppendNothing) {
  // Only module refusals promise untouched fields, so only those rows check the fields; general
  // errors are matched by their text in the other box and skip that check.
  enum Box { kModuleBox, kGeneralBox };
  struct Row {
    int type, item;
    const char *pv, *fv, *rate, *pmt;
    Box box;
    const char* message;
  };
  // In the last row, '.' sits in the future value while the future value is the target, so even
  // the field to be solved is parsed.
  const Row rows[] = {
      {kCompound, kPV, "", "", "12", "0", kModuleBox,
       "You must enter values in the \"Future Value\" and \"Interest rate\" fields"},
      {kCompound, kFV, "100", "", "0", "0", kModuleBox,
       "You must enter values in the \"Present Value\" and \"Interest rate\" fields"},
      {kCompound, kRate, "100", "0", "", "0", kModuleBox,
       "You must enter values in the \"Present Value\" and \"Future Value\" fields"},
      {kOrdinary, kRate, "", "", "", "0", kModuleBox,
       "You must select \"Present Value\" or \"Future Value\"."},
      {kDue, kPayment, "", "", "", "0", kModuleBox,
       "You must select \"Present Value\" or \"Future Value\"."},
      {kOrdinary, kPV, "", "", "12", "0", kModuleBox,
       "You must enter values in the \"Interest rate\" and \"Payment\" fields"},
      {kDue, kFV, "", "", "", "100", kModuleBox,
       "You must enter values in the \"Interest rate\" and \"Payment\" fields"},
      {kOrdinary, kPV, "", "", "0.0", "100", kGeneralBox, "Invalid floating point operation."},
      {kCompound, kRate, "0.0", "200", "", "0", kGeneralBox, "Floating point division by zero."},
      {kCompound, kFV, "100", "", "5", ".", kGeneralBox,
       "'.' is not a valid floating point value."},
      {kDue, kFV, "", ".", "5", "10", kGeneralBox, "'.' is not a valid floating point value."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    BoxRecorder rec;
    TFinancialForm form;
    open(form);
    chooseItem(form, "FinSelectGroup", r.type);
    chooseItem(form, "AnnuityGroup", r.item);
    type(form, "APVEnter", r.pv);
    type(form, "AFVEnter", r.fv);
    type(form, "AIREnter", r.rate);
    type(form, "APayEnter", r.pmt);
    click(form, "FinSolveButton");
    EXPECT_TRUE(tape().empty());
    if (r.box == kGeneralBox) {
      expectGeneralError(rec, r.message);
      continue;
    }
    expectModuleError(rec, r.message);
    EXPECT_EQ(text(form, "APVEnter"), r.pv);
    EXPECT_EQ(text(form, "AFVEnter"), r.fv);
    EXPECT_EQ(text(form, "AIREnter"), r.rate);
  }
}

TEST_F(FinancialFormTest, PaymentCheckForCompoundInterest) {
  BoxRecorder rec;
  TFinancialForm form;
  open(form);
  auto* group = get<RadioGroup>(form, "AnnuityGroup");
  // Annuity types: choosing Payment is allowed.
  chooseItem(form, "AnnuityGroup", kPayment);
  EXPECT_EQ(group->index(), kPayment);
  EXPECT_TRUE(rec.boxes.empty());
  // Switching the type is allowed; Solve then does nothing at all.
  chooseItem(form, "FinSelectGroup", kCompound);
  EXPECT_TRUE(rec.boxes.empty());
  type(form, "APVEnter", "100");
  type(form, "AIREnter", "5");
  click(form, "FinSolveButton");
  EXPECT_TRUE(tape().empty());
  EXPECT_EQ(text(form, "AFVEnter"), "");
  EXPECT_TRUE(rec.boxes.empty());
  // Choosing Payment under compound interest is refused.
  chooseItem(form, "AnnuityGroup", kPV);
  chooseItem(form, "AnnuityGroup", kPayment);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text,
            "Cannot calculate \"Payment\" for a \"Compound Interest\" calculation type.");
  EXPECT_EQ(rec.boxes[0].title, "ERROR!");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
  // The refused choice puts the group on Future Value, not on the Present Value chosen just
  // before.
  EXPECT_EQ(group->index(), kFV);
}

// Each activation of the window resets the period list to Annual, so a chosen period lasts only
// while the window keeps the focus.
TEST_F(FinancialFormTest, ThePeriodGoesBackToAnnualOnEveryActivation) {
  TFinancialForm form;
  open(form);
  auto* list = get<QComboBox>(form, "FinDropDownBox");
  choosePeriod(form, "FinDropDownBox", "Monthly");
  EXPECT_EQ(list->currentText(), "Monthly");
  // Another window of the program (such as the help viewer) takes the focus
  // and gives it back.
  QWidget other;
  open(other);
  EXPECT_EQ(list->currentText(), "Monthly");
  // Losing the focus leaves the choice alone; the reset happens when the form is activated again.
  open(form);
  EXPECT_EQ(list->currentText(), "Annual");
}

}  // namespace
}  // namespace tvx::test
