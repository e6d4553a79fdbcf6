/*
 * Builds the financial window from two tables. Each row of kEntryRows creates an entry field,
 * stores it in the form through a member pointer and adds it as an AnnuityGroup item; the same
 * rows later copy texts between the fields and a FinancialFields. kTypeItems fills FinSelectGroup.
 * Solve reads every field, takes the chosen item, type and period, and hands them to
 * solveFinancial through runSolve. Clicking Payment while the type is Compound Interest shows a
 * message and sets the group back to Future Value.
 */
#include "finance/financialform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "controls/numericfield.h"
#include "finance/radiogroup.h"
#include "platform/msgbox.h"

namespace tvx {

namespace {

// The entry fields, each beside its AnnuityGroup item, in item order.
struct EntryRow {
  // Member pointer into the form, so one loop can create and later reach each of the four fields.
  NumericField* TFinancialForm::*widget;
  // The matching member of FinancialFields, used by readControls and writeControls.
  std::string FinancialFields::*text;
  const char* name;
  const char* item;  // radio item caption, also the accessible name
  const char* hint;
  // Initial text of the field; Payment starts at "0", as FinancialFields::payment does.
  const char* start;
};

// Row order must follow FinItem, since the AnnuityGroup index is cast to FinItem on click and on
// Solve.
constexpr std::array<EntryRow, 4> kEntryRows{{
    {&TFinancialForm::APVEnter, &FinancialFields::presentValue, "APVEnter",
     "Present Value ($):", "Enter present value amount.|", ""},
    {&TFinancialForm::AFVEnter, &FinancialFields::futureValue, "AFVEnter",
     "Future Value ($):", "Enter future value amount.|", ""},
    {&TFinancialForm::AIREnter, &FinancialFields::rate, "AIREnter",
     "Interest Rate (%):", "Enter interest rate.|", ""},
    {&TFinancialForm::APayEnter, &FinancialFields::payment, "APayEnter",
     "Payment ($):", "Enter amount of payment, if any.|", "0"},
}};

// Order must follow FinType, since the FinSelectGroup index is cast to it.
constexpr std::array<const char*, 3> kTypeItems{"Compound Interest", "Ordinary Annuity",
                                                "Annuity Due"};

}  // namespace

TFinancialForm::TFinancialForm(QWidget* parent)
    : ModuleForm(parent, {"Financial Calculations", 275, 351, "Financial"}) {
  setObjectName("FinancialForm");

  AnnuityGroup = new RadioGroup({}, this);
  AnnuityGroup->setObjectName("AnnuityGroup");
  // The box has no caption: a screen reader names it by what its choice does.
  AnnuityGroup->setAccessibleName(QStringLiteral("Value to calculate"));
  for (const EntryRow& r : kEntryRows) {
    NumericField* f = entryField(r.name, r.item, 13, r.hint, QString(r.start));
    this->*r.widget = f;
    AnnuityGroup->addItem(r.item, f);
  }
  // Future Value is chosen at the start and is also where a refused Payment click lands.
  AnnuityGroup->setIndex(static_cast<int>(FinItem::FutureValue));
  setHint(AnnuityGroup,
          "Select \"Present Value\", Future Value\",\n"
          "\"Interest Rate\", or \"Payment\" given other\n"
          "amounts.|");
  connect(AnnuityGroup, &RadioGroup::itemClicked, this,
          guardedSlot(this, &TFinancialForm::AnnuityGroupClick));
  content()->addWidget(AnnuityGroup, 0, 0);

  // The list is filled from kStandardPeriods, so its current index is passed straight to
  // solveFinancial as the period index.
  FinDropDownBox = periodList("FinDropDownBox", periodNames(kStandardPeriods),
                              "Select compounding period for calculations.|");
  QLabel* periodLabel = label("FinPeriodLabel", "Compounding Period:", FinDropDownBox);
  periodLabel->setAlignment(Qt::AlignHCenter);
  content()->addWidget(periodLabel, 1, 0);
  content()->addWidget(FinDropDownBox, 2, 0, Qt::AlignHCenter);

  FinSelectGroup = new RadioGroup("Calculation Type", this);
  FinSelectGroup->setObjectName("FinSelectGroup");
  for (const char* item : kTypeItems) FinSelectGroup->addItem(item);
  // Ordinary Annuity is the starting type, under which Payment may be clicked without refusal.
  FinSelectGroup->setIndex(static_cast<int>(FinType::OrdinaryAnnuity));
  setHint(FinSelectGroup, "Select type of calculation.|");
  content()->addWidget(FinSelectGroup, 3, 0);

  addButtons({"FinSolveButton", "Solve for selected value given others.|", "FinCloseButton",
              "Return to calculator.", "FinHelpButton"});
  connect(solveButton(), &QPushButton::clicked, this,
          guardedSlot(this, &TFinancialForm::FinSolveButtonClick));
}

FinancialFields TFinancialForm::readControls() const {
  FinancialFields f;
  for (const EntryRow& r : kEntryRows) f.*r.text = (this->*r.widget)->fieldText();
  return f;
}

// Only a field whose text changed is set, leaving the others untouched.
void TFinancialForm::writeControls(const FinancialFields& f) {
  for (const EntryRow& r : kEntryRows) {
    NumericField* w = this->*r.widget;
    if (w->fieldText() != f.*r.text) w->setFieldText(f.*r.text);
  }
}

// Runs on each item click; any choice other than Payment under Compound Interest passes without
// effect.
void TFinancialForm::AnnuityGroupClick(int item) {
  const auto type = static_cast<FinType>(FinSelectGroup->index());
  if (!finPaymentRefused(static_cast<FinItem>(item), type)) return;
  moduleError(kFinPaymentCheckMessage);
  AnnuityGroup->setIndex(static_cast<int>(FinItem::FutureValue));
}

void TFinancialForm::FinSolveButtonClick() {
  FinancialFields f = readControls();
  const auto item = static_cast<FinItem>(AnnuityGroup->index());
  const auto type = static_cast<FinType>(FinSelectGroup->index());
  // A value of -1, when the list shows nothing, would make kStandardPeriods.at throw inside
  // solveFinancial.
  const int period = FinDropDownBox->currentIndex();
  runSolve(
      f, [&](FinancialFields& g) { return solveFinancial(g, item, type, period); },
      [this](const FinancialFields& g) { writeControls(g); });
}

// Each activation resets the compounding period to the list's first entry.
void TFinancialForm::formActivate() { FinDropDownBox->setCurrentIndex(0); }

}  // namespace tvx
