#pragma once
// The financial window: compound interest on a single sum and the present or
// future value of an ordinary annuity or an annuity due, over one year.
#include "finance/financialcalc.h"
#include "finance/moduleform.h"

class QComboBox;

namespace tvx {

class NumericField;
class RadioGroup;

class TFinancialForm : public ModuleForm {
  Q_OBJECT
 public:
  explicit TFinancialForm(QWidget* parent = nullptr);

  RadioGroup* AnnuityGroup;
  NumericField* APVEnter;
  NumericField* AFVEnter;
  NumericField* AIREnter;
  NumericField* APayEnter;
  QComboBox* FinDropDownBox;
  RadioGroup* FinSelectGroup;

  void AnnuityGroupClick(int item);
  void FinSolveButtonClick();

 protected:
  void formActivate() override;

 private:
  FinancialFields readControls() const;
  void writeControls(const FinancialFields& f);
};

}  // namespace tvx
