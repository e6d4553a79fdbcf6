#pragma once
// The currency window: an amount of one of thirteen currencies to US dollars
// and back, with the program-wide factor table, one factor saved at a time.
#include "finance/moduleform.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tvx {

class NumericField;
class RadioGroup;

class TCurrencyForm : public ModuleForm {
  Q_OBJECT
 public:
  explicit TCurrencyForm(QWidget* parent = nullptr);

  void SolveButtonClick();
  void SaveButtonClick();
  void CurFromDropDownChange();
  void CurFactorExit();

 protected:
  void formActivate() override;
  void showEvent(QShowEvent* e) override;

 private:
  int selected() const;

  RadioGroup* CurrencyGroup;
  QComboBox* CurFromDropDown;
  NumericField* CurFromEnter;
  QLabel* FactorLabel;
  NumericField* CurFactor;
  NumericField* CurToEnter;
  QPushButton* SaveButton;
};

}  // namespace tvx
