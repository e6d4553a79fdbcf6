#pragma once
// The interest window: nominal and actual annual rates, either from the other.
#include "finance/moduleform.h"

class QComboBox;

namespace tvx {

class NumericField;
class RadioGroup;

class TInterestForm : public ModuleForm {
  Q_OBJECT
 public:
  explicit TInterestForm(QWidget* parent = nullptr);

  void InterestSolveButtonClick();

 protected:
  void formActivate() override;

 private:
  RadioGroup* InterestGroup;
  NumericField* NominalRateEnter;
  NumericField* ActualRateEnter;
  QComboBox* PeriodDropDown;
};

}  // namespace tvx
