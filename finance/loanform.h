#pragma once
// The loan window: principal, annual rate, payment or down payment of an
// amortised loan, with the balance information after a chosen payment.
#include "finance/loancalc.h"
#include "finance/moduleform.h"

class QComboBox;
class QGroupBox;
class QSpinBox;

namespace tvx {

class NumericField;
class RadioGroup;

class TLoanForm : public ModuleForm {
  Q_OBJECT
 public:
  explicit TLoanForm(QWidget* parent = nullptr);

  RadioGroup* LoanGroup;
  NumericField* LoanPrinEnter;
  NumericField* LoanAPREnter;
  NumericField* LoanPayEnter;
  NumericField* DownPayEnter;
  QComboBox* LoanDropDownBox;
  QSpinBox* NoPerSpin;
  QGroupBox* BalanceGroup;
  NumericField* LoanBalanceShow;
  NumericField* AccruedInterestShow;
  NumericField* IntInPmtShow;
  NumericField* PrinInPayShow;
  QSpinBox* AfterPayNoSpin;

  // The window's outside height once it has become active.
  static constexpr int kActiveHeight = 452;

  void LoanSolveButtonClick();
  void DownPayEnterExit();

  // Opening gives the window at once the height it gets on activation.
  void setVisible(bool visible) override;

 protected:
  void formActivate() override;
  void showEvent(QShowEvent* e) override;

 private:
  LoanFields readControls() const;
  void writeControls(const LoanFields& f);

  // The outside height the first opening is centred for (see setVisible).
  int centringHeight_ = 0;
  bool opened_ = false;
};

}  // namespace tvx
