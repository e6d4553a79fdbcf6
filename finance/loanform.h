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

 protected:
  void formActivate() override;

 private:
  LoanFields readControls() const;
  void writeControls(const LoanFields& f);
};

}  // namespace tvx
