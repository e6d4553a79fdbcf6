#pragma once
// The dividend window: dividend, price per share or yield from the other two.
// It stays on top of the program's other windows.
#include "finance/moduleform.h"

namespace tvx {

class NumericField;
class RadioGroup;

class TDividendForm : public ModuleForm {
  Q_OBJECT
 public:
  explicit TDividendForm(QWidget* parent = nullptr);

  void DivSolveButtonClick();

 private:
  RadioGroup* DividendGroup;
  NumericField* DivEnter;
  NumericField* PriceEnter;
  NumericField* YieldEnter;
};

}  // namespace tvx
