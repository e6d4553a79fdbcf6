/*
 * Builds the pricing window: three entry fields sit beside the items of one radio group, and the
 * chosen item tells Solve which value to compute. Solve copies the field texts into PricingFields,
 * passes them to solvePricing through runSolve, and writes the results back.
 */
#include "finance/pricingform.h"

#include <QGridLayout>
#include <QPushButton>

#include "controls/numericfield.h"
#include "finance/pricingcalc.h"
#include "finance/radiogroup.h"

namespace tvx {

TPricingForm::TPricingForm(QWidget* parent)
    : ModuleForm(parent, {"Pricing and Profit", 303, 184, "Profit", FrameKind::Standard}) {
  CostEnter = entryField("CostEnter", kCostItem, 0, "Enter/Show Cost of item.|");
  SellEnter = entryField("SellEnter", kSellItem, 0, "Enter/Show selling price of item.|");
  ProfitEnter =
      entryField("ProfitEnter", kMarginItem, 0, "Enter/Show % gross profit margin (GPM).|");
  ProfitGroup = new RadioGroup(kPricingGroup, this);
  ProfitGroup->setObjectName("ProfitGroup");
  ProfitGroup->addItem(kCostItem, CostEnter);
  ProfitGroup->addItem(kSellItem, SellEnter);
  ProfitGroup->addItem(kMarginItem, ProfitEnter);
  ProfitGroup->setIndex(0);
  setHint(ProfitGroup, "Select one to calculate after other two.|");
  content()->addWidget(ProfitGroup, 0, 0);

  addButtons({"SolveButton", "Calculate selected item given other two.|", "CloseButton",
              "Return to calculator.", "HelpButton"});
  connect(solveButton(), &QPushButton::clicked, this,
          guardedSlot(this, &TPricingForm::SolveButtonClick));
}

void TPricingForm::SolveButtonClick() {
  // When nothing is chosen the index is -1, which is clamped to 0 and so solves Cost. The items
  // must be added in the enum's order: Cost, Sell, Margin.
  const PricingChoice choice = static_cast<PricingChoice>(std::max(0, ProfitGroup->index()));
  // One table pairs each field with its member and serves both to read the texts and to write them
  // back.
  const std::pair<NumericField*, std::string PricingFields::*> map[] = {
      {CostEnter, &PricingFields::cost},
      {SellEnter, &PricingFields::sell},
      {ProfitEnter, &PricingFields::margin}};
  PricingFields fields;
  for (const auto& [field, text] : map) fields.*text = field->fieldText();
  runSolve(
      fields, [&](PricingFields& f) { return solvePricing(f, choice); },
      [&](const PricingFields& f) {
        // Only texts that differ are set, so the fields the solve did not change keep their text
        // as it was.
        for (const auto& [field, text] : map)
          if (field->fieldText() != f.*text) field->setFieldText(f.*text);
      });
}

}  // namespace tvx
