#pragma once
// The pricing window: cost, selling price or gross profit margin from the
// other two.
#include "finance/moduleform.h"

namespace tvx {

class NumericField;
class RadioGroup;

class TPricingForm : public ModuleForm {
  Q_OBJECT
 public:
  explicit TPricingForm(QWidget* parent = nullptr);

  void SolveButtonClick();

 private:
  RadioGroup* ProfitGroup;
  NumericField* CostEnter;
  NumericField* SellEnter;
  NumericField* ProfitEnter;
};

}  // namespace tvx
