#pragma once
// The investment window: starting amount, target or periodic addition from
// the other two, with tax and inflation adjustments.
#include "finance/moduleform.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

namespace tvx {

class NumericField;
class RadioGroup;

class TInvestForm : public ModuleForm {
  Q_OBJECT
 public:
  explicit TInvestForm(QWidget* parent = nullptr);

  void SolveButtonClick();

 protected:
  void formActivate() override;

 private:
  RadioGroup* InvestStartGroup;
  NumericField* StartEnter;
  NumericField* TargetEnter;
  NumericField* FutureShow;
  QSpinBox* NumberYearsSpin;
  NumericField* ReturnEnter;
  QGroupBox* PeriodicGroup;
  QRadioButton* PeriodicRadio;
  NumericField* AmountEnter;
  QComboBox* PeriodDropDownBox;
  NumericField* TaxEnter;
  NumericField* InflationEnter;
};

}  // namespace tvx
