// The loan window driven through real events, reading the real tape.
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <vector>

#include "finance/loanform.h"
#include "tests/finance/form_fixture.h"

namespace tvx::test {
namespace {

using LoanFormTest = FinanceFormTest;

// Indexes of the four items in `LoanGroup`; the window opens with `kPayment` chosen.
enum { kPrincipal, kRate, kPayment, kDown };

// The form appends exactly the block `solveLoan` builds for the worked example.
const std::vector<std::string> kExampleBlock = {
    "------- Loan -------",
    "Payment Period: Monthly",
    "Number of Periods: 360",
    "Principal ($): 100000",
    "Annual Interest Rate (APR) (%) : 7.5",
    "Payment ($): 699.21",
    "Down Payment ($): 0.00",
    "Loan Balance Information --",
    "After Payment Number:  12",
    "Principal Balance: 99078.17",
    "Accrued Interest: 7468.74",
    "Interest in Pmt: 619.74",
    "Principal in Pmt: 79.48",
    " ",
};

// Start state as built, before the window is shown.
TEST_F(LoanFormTest, OpensOnItsStartState) {
  TLoanForm form;
  EXPECT_EQ(form.windowTitle(), "Loan");
  EXPECT_EQ(get<QComboBox>(form, "LoanDropDownBox")->currentText(), "Annual");
  EXPECT_EQ(get<QComboBox>(form, "LoanDropDownBox")->count(), 7);
  EXPECT_EQ(get<RadioGroup>(form, "LoanGroup")->index(), kPayment);
  EXPECT_EQ(text(form, "DownPayEnter"), "0");
  for (const char* name : {"LoanPrinEnter", "LoanAPREnter", "LoanPayEnter", "LoanBalanceShow",
                           "AccruedInterestShow", "IntInPmtShow", "PrinInPayShow"})
    EXPECT_EQ(text(form, name), "") << name;
  for (const char* name :
       {"LoanBalanceShow", "AccruedInterestShow", "IntInPmtShow", "PrinInPayShow"})
    EXPECT_TRUE(get(form, name)->isReadOnly()) << name;
  EXPECT_EQ(get<QSpinBox>(form, "NoPerSpin")->value(), 1);
  EXPECT_EQ(get<QSpinBox>(form, "NoPerSpin")->maximum(), 5000);
  EXPECT_EQ(get<QSpinBox>(form, "AfterPayNoSpin")->value(), 0);
  EXPECT_EQ(get<QSpinBox>(form, "AfterPayNoSpin")->maximum(), 365);
  // Typing limits: 6 characters for the rate field, 13 for the principal field.
  EXPECT_EQ(get(form, "LoanAPREnter")->typingLimit(), 6);
  EXPECT_EQ(get(form, "LoanPrinEnter")->typingLimit(), 13);
}

// Typed keys stop at the limit: "7.12345" becomes "7.1234". A solved value written by the program
// may be longer.
TEST_F(LoanFormTest, TheRateFieldLimitsTypingNotResults) {
  TLoanForm form;
  open(form);
  QTest::keyClicks(form.LoanAPREnter, "7.12345");
  EXPECT_EQ(text(form, "LoanAPREnter"), "7.1234");
  // A solved rate is shown in full.
  type(form, "LoanAPREnter", "");
  type(form, "LoanPrinEnter", "1000");
  type(form, "LoanPayEnter", "1000");
  form.NoPerSpin->setValue(2);
  choosePeriod(form, "LoanDropDownBox", "Monthly");
  chooseItem(form, "LoanGroup", kRate);
  click(form, "LoanSolveButton");
  // Two payments of 1000 repay 1000 at (sqrt 5 - 1) / 2 a month.
  EXPECT_EQ(text(form, "LoanAPREnter"), "741.641");
}

// Activation during `open` has already set the height.
TEST_F(LoanFormTest, ActivationSetsTheOutsideHeight) {
  TLoanForm form;
  open(form);
  EXPECT_EQ(form.outsideHeight(), TLoanForm::kActiveHeight);
}

// Opening activates the window, so it is laid out once, at the height it gets
// on activation, and first painted at that height.
TEST_F(LoanFormTest, FirstPaintIsAtTheActiveHeightAfterOneResize) {
  // Records every resize height up to the first paint. It returns false so the form still gets
  // each event.
  struct Watch : QObject {
    std::vector<int> heightsBeforePaint;
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted = true;
      if (e->type() == QEvent::Resize && !painted)
        heightsBeforePaint.push_back(static_cast<QResizeEvent*>(e)->size().height());
      return false;
    }
  } watch;
  TLoanForm form;
  // The height as built, before activation grows the window.
  EXPECT_EQ(form.height(), 425);
  form.installEventFilter(&watch);
  open(form);
  QTRY_VERIFY(watch.painted);
  EXPECT_EQ(form.outsideHeight(), TLoanForm::kActiveHeight);
  // Exactly one resize reaches the window before it is painted, and it is at the final height.
  EXPECT_EQ(watch.heightsBeforePaint, std::vector<int>{form.height()});
  // Centred as opened at its first height, then grown downwards.
  const int frameExtra = form.frameGeometry().height() - form.height();
  const QPoint centre = form.screen()->availableGeometry().center();
  // The top is where a 425-high frame would sit centred, using the rect's integer centre (h − 1) /
  // 2. It stays there while the window grows downwards.
  EXPECT_EQ(form.frameGeometry().top(), centre.y() - (425 + frameExtra - 1) / 2);
  EXPECT_EQ(form.frameGeometry().left(), centre.x() - (form.frameGeometry().width() - 1) / 2);
  // Shown again after closing: the same height, still one resize.
  form.close();
  watch.heightsBeforePaint.clear();
  watch.painted = false;
  open(form);
  QTRY_VERIFY(watch.painted);
  EXPECT_EQ(form.outsideHeight(), TLoanForm::kActiveHeight);
  EXPECT_EQ(watch.heightsBeforePaint, std::vector<int>{form.height()});
}

// Fills the worked example: Monthly, 360 payments, 7.5 % on 100000, k = 12.
void fillExample(TLoanForm& form) {
  // Typed with key clicks so the typing limits apply; "100000" and "7.5" fit within 13 and 6
  // characters.
  QTest::keyClicks(form.LoanPrinEnter, "100000");
  QTest::keyClicks(form.LoanAPREnter, "7.5");
  FinanceFormTest::choosePeriod(form, "LoanDropDownBox", "Monthly");
  form.NoPerSpin->setValue(360);
  form.AfterPayNoSpin->setValue(12);
}

TEST_F(LoanFormTest, SolveWritesThePaymentBalanceAndTheTapeBlockEveryTime) {
  // The recorder is made before the form so it catches any box or error the form shows.
  BoxRecorder rec;
  TLoanForm form;
  open(form);
  fillExample(form);
  click(form, "LoanSolveButton");
  EXPECT_EQ(text(form, "LoanPayEnter"), "699.21");
  EXPECT_EQ(text(form, "DownPayEnter"), "0.00");
  EXPECT_EQ(text(form, "LoanBalanceShow"), "99078.17");
  EXPECT_EQ(text(form, "AccruedInterestShow"), "7468.74");
  EXPECT_EQ(text(form, "IntInPmtShow"), "619.74");
  EXPECT_EQ(text(form, "PrinInPayShow"), "79.48");
  EXPECT_EQ(tape(), kExampleBlock);

  // Nothing changed, so the second press must append an identical second block.
  click(form, "LoanSolveButton");  // nothing changed: the same block again
  std::vector<std::string> twice = kExampleBlock;
  twice.insert(twice.end(), kExampleBlock.begin(), kExampleBlock.end());
  EXPECT_EQ(tape(), twice);
  // A successful solve shows neither a box nor a general error.
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_TRUE(rec.errors.empty());
}

// Solving the rate from the worked example's payment gives "7.500", and the tape's rate line uses
// the same text.
TEST_F(LoanFormTest, SolvesTheRateBackToSevenAndAHalf) {
  TLoanForm form;
  open(form);
  type(form, "LoanPrinEnter", "100000");
  type(form, "LoanPayEnter", "699.21");
  choosePeriod(form, "LoanDropDownBox", "Monthly");
  form.NoPerSpin->setValue(360);
  chooseItem(form, "LoanGroup", kRate);
  click(form, "LoanSolveButton");
  EXPECT_EQ(text(form, "LoanAPREnter"), "7.500");
  ASSERT_EQ(tape().size(), 14u);
  EXPECT_EQ(tape()[4], "Annual Interest Rate (APR) (%) : 7.500");
}

// The module error appears as one Critical box titled "ERROR!"; the rate field stays empty and
// nothing is appended.
TEST_F(LoanFormTest, ARateThatIsNeverFoundEndsWithTheModuleErrorBox) {
  BoxRecorder rec;
  TLoanForm form;
  open(form);
  type(form, "LoanPrinEnter", "100000");
  type(form, "LoanPayEnter", "1");
  choosePeriod(form, "LoanDropDownBox", "Monthly");
  form.NoPerSpin->setValue(360);
  chooseItem(form, "LoanGroup", kRate);
  click(form, "LoanSolveButton");
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "The interest rate could not be found for these values.");
  EXPECT_EQ(rec.boxes[0].title, "ERROR!");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::Ok);
  EXPECT_EQ(text(form, "LoanAPREnter"), "");
  EXPECT_TRUE(tape().empty());
}

// Each row uses a new form and 25 as the down payment, so the reset to "0.00" can be seen. Zero
// counts as missing here too.
TEST_F(LoanFormTest, EveryModuleErrorMessageAndNothingOnTheTape) {
  struct Row {
    int item;
    const char *principal, *rate, *payment;
    const char* message;
  };
  const Row rows[] = {
      {kPrincipal, "", "", "500",
       "You must enter values in the \"Interest Rate\" and \"Payment\" fields"},
      {kRate, "1000", "", "0", "You must enter values in the \"Principal\" and \"Payment\" fields"},
      {kPayment, "0", "6", "",
       "You must enter values in the \"Interest Rate\" and \"Principal\" fields"},
      {kDown, "1000", "", "50",
       "You must enter values in the \"Interest Rate\", \"Payment\", and \"Principal\" fields"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    BoxRecorder rec;
    TLoanForm form;
    open(form);
    type(form, "LoanPrinEnter", r.principal);
    type(form, "LoanAPREnter", r.rate);
    type(form, "LoanPayEnter", r.payment);
    type(form, "DownPayEnter", "25");
    chooseItem(form, "LoanGroup", r.item);
    click(form, "LoanSolveButton");
    expectModuleError(rec, r.message);
    EXPECT_TRUE(tape().empty());
    // The down payment is reset before the tests, except in the Down case.
    EXPECT_EQ(text(form, "DownPayEnter"), r.item == kDown ? "25" : "0.00");
    EXPECT_EQ(text(form, "LoanBalanceShow"), "");
  }
}

// Each row breaks one field in the worked example. The zero rate is shown as "Invalid floating
// point operation.", with a period the exception text in the calculation test lacks.
TEST_F(LoanFormTest, GeneralErrorsAppendNothingAndTheWindowStaysUsable) {
  struct Row {
    const char* field;
    const char* bad;
    const char* shown;
  };
  const Row rows[] = {
      {"LoanAPREnter", "0.0", "Invalid floating point operation."},
      {"LoanAPREnter", ".", "'.' is not a valid floating point value."},
      {"DownPayEnter", ".", "'.' is not a valid floating point value."},
      {"LoanPayEnter", ".", "'.' is not a valid floating point value."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.field) + " " + r.bad);
    // The tape is shared across rows, and each row ends by appending a block, so it is cleared
    // first.
    services.tape_.clear();
    BoxRecorder rec;
    TLoanForm form;
    open(form);
    fillExample(form);
    form.AfterPayNoSpin->setValue(365);
    type(form, r.field, r.bad);
    click(form, "LoanSolveButton");
    expectGeneralError(rec, r.shown);
    EXPECT_TRUE(tape().empty());
    // The payment being solved is never written; it holds "." only when the bad text was typed
    // there.
    EXPECT_EQ(text(form, "LoanPayEnter"), std::string(r.field) == "LoanPayEnter" ? "." : "");
    // k was already brought down to n.
    EXPECT_EQ(form.AfterPayNoSpin->value(), 360);

    // Mended, the same window solves and appends one block.
    type(form, r.field, std::string(r.field) == "LoanAPREnter" ? "7.5" : "0");
    form.AfterPayNoSpin->setValue(12);
    click(form, "LoanSolveButton");
    // Still only the first error: the mended press added no error and appended one block to the
    // cleared tape.
    EXPECT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(tape(), kExampleBlock);
  }
}

// k = 24 with n = 5 is brought down to 5 on Solve, giving a zero balance and "After Payment
// Number:  5" at tape index 8.
TEST_F(LoanFormTest, PaymentNumberAboveTheNumberOfPaymentsIsBroughtDown) {
  TLoanForm form;
  open(form);
  type(form, "LoanPrinEnter", "10000");
  type(form, "LoanAPREnter", "6");
  form.NoPerSpin->setValue(5);
  form.AfterPayNoSpin->setValue(24);
  click(form, "LoanSolveButton");
  EXPECT_EQ(form.AfterPayNoSpin->value(), 5);
  EXPECT_EQ(text(form, "LoanBalanceShow"), "0.00");
  EXPECT_EQ(tape()[8], "After Payment Number:  5");
}

// The exit rule from the calculation test, fired by focus leaving the field after real typing.
TEST_F(LoanFormTest, DownPaymentExitRule) {
  struct Row {
    const char *principal, *typed, *after;
  };
  const Row rows[] = {
      {"100000", "150000", "100000"},
      {"100000", "50000", "50000"},
      {"", "150000", "150000"},
      {"100000", "", "0"},
  };
  for (const Row& r : rows) {
    TLoanForm form;
    open(form);
    type(form, "LoanPrinEnter", r.principal);
    // Tab focus as a user would enter the field. `clear` removes the starting "0" so only the
    // typed text remains.
    form.DownPayEnter->setFocus(Qt::TabFocusReason);
    form.DownPayEnter->clear();
    QTest::keyClicks(form.DownPayEnter, r.typed);
    form.LoanPayEnter->setFocus(Qt::TabFocusReason);  // leave the field
    EXPECT_EQ(text(form, "DownPayEnter"), r.after) << r.typed << " / " << r.principal;
  }
}

// The down payment still holds its starting "0", so leaving it converts the principal, and "."
// gives the general error. Focus still moves on to the payment field.
TEST_F(LoanFormTest, LeavingTheDownPaymentWithABadPrincipalShowsTheGeneralError) {
  BoxRecorder rec;
  TLoanForm form;
  open(form);
  type(form, "LoanPrinEnter", ".");
  form.DownPayEnter->setFocus(Qt::TabFocusReason);
  form.LoanPayEnter->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(rec.errors, std::vector<std::string>{"'.' is not a valid floating point value."});
  EXPECT_TRUE(form.LoanPayEnter->hasFocus());
}

TEST_F(LoanFormTest, SpinFieldsSelectTheirTextOnEntry) {
  TLoanForm form;
  open(form);
  form.NoPerSpin->setValue(360);
  for (QSpinBox* spin : {form.NoPerSpin, form.AfterPayNoSpin}) {
    form.LoanPrinEnter->setFocus(Qt::TabFocusReason);
    // A click on the spin box's line edit is the entry the selection rule must handle.
    QTest::mouseClick(spin->findChild<QLineEdit*>(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(spin->findChild<QLineEdit*>()->selectedText(), spin->text())
        << spin->objectName().toStdString();
  }
  // Typing replaces the selection; at most three digits are typed.
  form.LoanPrinEnter->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(form.NoPerSpin->findChild<QLineEdit*>(), Qt::LeftButton);
  QApplication::processEvents();
  // The field takes at most three typed digits, so "12345" leaves "123".
  QTest::keyClicks(form.NoPerSpin, "12345");
  EXPECT_EQ(form.NoPerSpin->text(), "123");
  // The arrows are bounded only by the maximum: 123 + 5000 is clamped to 5000.
  form.NoPerSpin->stepBy(5000);
  EXPECT_EQ(form.NoPerSpin->value(), 5000);  // the arrows reach further
}

}  // namespace
}  // namespace tvx::test
