/*
 * Builds the dividend window and wires its Solve button. Each of the three fields is tied to an
 * item of one radio group, and the group's index chooses what solveDividend computes. Solve copies
 * the field texts into a DividendFields, runSolve hands them to the solver, and the texts come
 * back into the fields. The window is created as a fixed frame that stays on top.
 */
#include "finance/dividendform.h"

#include <QGridLayout>
#include <QPushButton>

#include "controls/numericfield.h"
#include "finance/dividendcalc.h"
#include "finance/radiogroup.h"

namespace tvx {

TDividendForm::TDividendForm(QWidget* parent)
    : ModuleForm(parent, {"Dividend Calculator", 295, 175, "Dividend", FrameKind::FixedOnTop}) {
  DivEnter = entryField("DivEnter", kDividendItem, 13, "Enter/Show amount of dividend per share.|");
  PriceEnter = entryField("PriceEnter", kPriceItem, 13, "Enter/Show price per share.|");
  // A yield is only ever there because a Solve computed it.
  YieldEnter = resultField("YieldEnter", kYieldItem, "Enter/Show % yield per share.");
  DividendGroup = new RadioGroup(kDividendGroup, this);
  DividendGroup->setObjectName("DividendGroup");
  DividendGroup->addItem(kDividendItem, DivEnter);
  DividendGroup->addItem(kPriceItem, PriceEnter);
  DividendGroup->addItem(kYieldItem, YieldEnter);
  // Yield is chosen at the start, matching the yield field being a result field.
  DividendGroup->setIndex(2);
  setHint(DividendGroup, "Select one to calculate after entering other two.|");
  content()->addWidget(DividendGroup, 0, 0);

  addButtons({"DivSolveButton",
              "Solve for selected value given other amounts.|Solve for selected value given "
              "other amounts.",
              "DivExitButton", "Return to calculator.", "DivHelpButton"});
  connect(solveButton(), &QPushButton::clicked, this,
          guardedSlot(this, &TDividendForm::DivSolveButtonClick));
}

void TDividendForm::DivSolveButtonClick() {
  // The group's items were added in DividendChoice order, so the index casts straight to the
  // choice; a negative index falls back to Dividend.
  const DividendChoice choice = static_cast<DividendChoice>(std::max(0, DividendGroup->index()));
  // Pairs each field with its member of DividendFields, so the read loop and the write-back loop
  // walk the same three pairs in one order.
  const std::pair<NumericField*, std::string DividendFields::*> map[] = {
      {DivEnter, &DividendFields::dividend},
      {PriceEnter, &DividendFields::price},
      {YieldEnter, &DividendFields::yield}};
  DividendFields fields;
  for (const auto& [field, text] : map) fields.*text = field->fieldText();
  runSolve(
      fields, [&](DividendFields& f) { return solveDividend(f, choice); },
      [&](const DividendFields& f) {
        // Only a field whose text differs from the solver's is set, so fields the solver left
        // alone are not rewritten.
        for (const auto& [field, text] : map)
          if (field->fieldText() != f.*text) field->setFieldText(f.*text);
      });
}

}  // namespace tvx
