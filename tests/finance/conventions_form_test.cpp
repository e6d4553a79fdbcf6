// What every financial window shares, checked on the loan and financial
// windows: frame, accessible names, tooltips and the hint switch, Help, the
// roll-up on closing, the module error box and single-line fields.
#include <QCloseEvent>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QSpinBox>
#include <QToolTip>
#include <functional>
#include <memory>

#include "finance/financialform.h"
#include "finance/loanform.h"
#include "tests/finance/form_fixture.h"

namespace tvx::test {
namespace {

using ModuleConventions = FinanceFormTest;

// One financial window under test: its caption, how to build it, its expected size, its help
// topic, and the object names of its Solve, Close and Help buttons, which differ between the two
// windows.
struct WindowKind {
  const char* caption;
  std::function<std::unique_ptr<ModuleForm>()> make;
  int width, height;
  const char* helpTopic;
  const char* solve;
  const char* close;
  const char* help;
};

const WindowKind kWindows[] = {
    {"Loan", [] { return std::make_unique<TLoanForm>(); }, 281, 425, "Loans", "LoanSolveButton",
     "LoanCloseButton", "HelpButton"},
    {"Financial Calculations", [] { return std::make_unique<TFinancialForm>(); }, 275, 351,
     "Financial", "FinSolveButton", "FinCloseButton", "FinHelpButton"},
};

// Each window must have minimize and close buttons but no maximize button, a grey 192,192,192
// background, the "&Solve" caption, and the shared tooltips on Close and Help.
TEST_F(ModuleConventions, FrameCaptionSizeAndButtons) {
  for (const WindowKind& k : kWindows) {
    SCOPED_TRACE(k.caption);
    auto form = k.make();
    EXPECT_EQ(form->windowTitle(), k.caption);
    EXPECT_EQ(form->width(), k.width);
    EXPECT_EQ(form->height(), k.height);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(get<QPushButton>(*form, k.solve)->text(), "&Solve");
    EXPECT_EQ(get<QPushButton>(*form, k.close)->toolTip(), "Return to calculator.");
    EXPECT_EQ(get<QPushButton>(*form, k.help)->toolTip(), "Get help...");
  }
}

TEST_F(ModuleConventions, EntryFieldsAreLimeOnBlackRightAligned) {
  TLoanForm form;
  // Every NumericField on the loan window is checked, so a field added to it must keep the black
  // base, lime text, right alignment and 13-pixel font.
  for (NumericField* f : form.findChildren<NumericField*>()) {
    EXPECT_EQ(f->palette().color(QPalette::Base), QColor(Qt::black))
        << f->objectName().toStdString();
    EXPECT_EQ(f->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_TRUE(f->alignment() & Qt::AlignRight);
    EXPECT_EQ(f->font().pixelSize(), 13);
  }
}

TEST_F(ModuleConventions, AccessibleNames) {
  // Each pair is an object name and the accessible text the control is expected to be found by.
  const std::vector<std::pair<const char*, const char*>> loan = {
      {"LoanPrinEnter", "Principal ($):"},
      {"LoanAPREnter", "Annual Interest Rate (APR) (%) :"},
      {"LoanPayEnter", "Payment ($):"},
      {"DownPayEnter", "Down Payment ($):"},
      {"LoanDropDownBox", "Payment Period:"},
      {"NoPerSpin", "Number of Periods:"},
      {"AfterPayNoSpin", "After Payment Number:"},
      {"LoanBalanceShow", "Principal Balance:"},
      {"AccruedInterestShow", "Accrued Interest:"},
      {"IntInPmtShow", "Interest in Pmt:"},
      {"PrinInPayShow", "Principal in Pmt:"},
  };
  const std::vector<std::pair<const char*, const char*>> financial = {
      {"APVEnter", "Present Value ($):"},        {"AFVEnter", "Future Value ($):"},
      {"AIREnter", "Interest Rate (%):"},        {"APayEnter", "Payment ($):"},
      {"FinDropDownBox", "Compounding Period:"},
  };
  TLoanForm loanForm;
  for (const auto& [name, accessible] : loan)
    expectFoundBy(get<QWidget>(loanForm, name), accessible);
  TFinancialForm finForm;
  for (const auto& [name, accessible] : financial)
    expectFoundBy(get<QWidget>(finForm, name), accessible);
  // A radio box without a caption is named by what its choice does.
  EXPECT_EQ(loanForm.LoanGroup->accessibleName(), "Value to calculate");
  EXPECT_EQ(finForm.AnnuityGroup->accessibleName(), "Value to calculate");
  // Radio items and buttons are announced by their captions.
  EXPECT_EQ(loanForm.LoanGroup->button(1)->accessibleName(), "Annual Interest");
  EXPECT_EQ(get<QWidget>(loanForm, "LoanSolveButton")->accessibleName(), "Solve");
}

TEST_F(ModuleConventions, TooltipsShowTheHintBeforeTheBar) {
  // tooltipOf keeps the text before the first bar, or the whole text when there is no bar; a
  // trailing bar leaves just the hint.
  EXPECT_EQ(ModuleForm::tooltipOf("Enter amount of principal for loan.|"),
            "Enter amount of principal for loan.");
  EXPECT_EQ(ModuleForm::tooltipOf("first|second|third"), "first");
  EXPECT_EQ(ModuleForm::tooltipOf("no bar"), "no bar");
  TLoanForm loanForm;
  EXPECT_EQ(loanForm.LoanPrinEnter->toolTip(), "Enter amount of principal for loan.");
  EXPECT_EQ(loanForm.LoanBalanceShow->toolTip(),
            "Show principal balance after entered\nnumber of payments.");
  EXPECT_EQ(loanForm.LoanGroup->toolTip(),
            "Select \"Principal\", \"APR\", \"Payment\", or \"Down\n"
            "Payment\" for calculation, given other values.");
  TFinancialForm finForm;
  EXPECT_EQ(finForm.AnnuityGroup->toolTip(),
            "Select \"Present Value\", Future Value\",\n\"Interest Rate\", or \"Payment\" given "
            "other\namounts.");
  EXPECT_EQ(get<QWidget>(finForm, "FinSolveButton")->toolTip(),
            "Solve for selected value given others.");
}

TEST_F(ModuleConventions, TooltipsAppearOnlyWhileHintsAreOn) {
  TLoanForm form;
  open(form);
  QWidget* w = form.LoanPrinEnter;
  auto ask = [w] {
    QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
  };
  // Clears any tooltip left from earlier, so the checks see only what this event does.
  QToolTip::hideText();
  services.hints = false;
  // With hints off the event is still sent, but no tooltip may appear. With hints on, the event is
  // accepted and the part before the bar is shown.
  ask();
  EXPECT_FALSE(QToolTip::isVisible());
  services.hints = true;
  EXPECT_TRUE(ask());
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Enter amount of principal for loan.");
  QToolTip::hideText();
}

TEST_F(ModuleConventions, HelpOpensTheWindowsTopic) {
  for (const WindowKind& k : kWindows) {
    auto form = k.make();
    open(*form);
    // Cleared first, so a topic or owner recorded for the previous window cannot pass the check
    // for this one.
    services.lastHelpTopic.clear();
    services.lastHelpOwner = nullptr;
    click(*form, k.help);
    EXPECT_EQ(services.lastHelpTopic, k.helpTopic);
    EXPECT_EQ(services.lastHelpOwner, form.get());  // help belongs to this window
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(ModuleConventions, EveryWayOfClosingRollsUp) {
  // Each way of closing is tried on a fresh window of each kind. Every one must record the same
  // roll-up steps, hide the window and leave its result Rejected.
  const std::vector<std::pair<const char*, std::function<void(ModuleForm&, const WindowKind&)>>>
      ways = {
          {"Close button", [](ModuleForm& f, const WindowKind& k) { click(f, k.close); }},
          // The system menu's Close and Alt+F4 reach the window as a close request.
          {"system menu / Alt+F4",
           [](ModuleForm& f, const WindowKind&) {
             QCloseEvent e;
             QApplication::sendEvent(&f, &e);
           }},
          {"Escape", [](ModuleForm& f, const WindowKind&) { QTest::keyClick(&f, Qt::Key_Escape); }},
      };
  for (const WindowKind& k : kWindows) {
    for (const auto& [what, closeIt] : ways) {
      SCOPED_TRACE(std::string(k.caption) + ", " + what);
      auto form = k.make();
      open(*form);
      form->setOutsideHeight(452);
      const int h = form->outsideHeight();
      ASSERT_EQ(h, 452);
      closeIt(*form, k);
      // Whole-number division: 452 / 5 is 90, so the expected heights are 450, 360, 270, 180, 90
      // and 0, and the first step starts two pixels below the height that was set.
      const int s = h / 5;
      EXPECT_EQ(form->rollUpHeights(), (std::vector<int>{5 * s, 4 * s, 3 * s, 2 * s, s, 0}));
      EXPECT_FALSE(form->isVisible());
      EXPECT_EQ(form->result(), QDialog::Rejected);
    }
  }
}

TEST_F(ModuleConventions, RollUpStepIsWholeNumberDivision) {
  TFinancialForm form;
  open(form);
  // 351 / 5 is 70, so the steps run 350, 280, 210, 140, 70 and 0, one pixel under the set height
  // at the start.
  form.setOutsideHeight(351);
  form.close();
  EXPECT_EQ(form.rollUpHeights(), (std::vector<int>{350, 280, 210, 140, 70, 0}));
}

TEST_F(ModuleConventions, EnterNeverStartsASecondLineNorSolves) {
  TLoanForm form;
  open(form);
  form.LoanPrinEnter->setFocus();
  QTest::keyClicks(form.LoanPrinEnter, "100");
  // Return must not end the line or press Solve. The "0" typed after it joins the same text to
  // give 1000, the tape stays empty and the window stays open.
  QTest::keyClick(form.LoanPrinEnter, Qt::Key_Return);
  QTest::keyClicks(form.LoanPrinEnter, "0");
  EXPECT_EQ(form.LoanPrinEnter->fieldText(), "1000");
  EXPECT_TRUE(tape().empty());
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace tvx::test
