/*
 * Builds the investment window and runs its Solve. The start and target fields sit in a
 * RadioGroup, while the periodic radio lives in a separate box but joins the same button group, so
 * one choice among three drives the calculation. Solve copies every field text into an
 * InvestFields through a table of member pointers, passes it to solveInvestment by way of
 * runSolve, and writes back only the texts that changed. Each activation puts the period list back
 * on its first entry.
 */
#include "finance/investform.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "controls/numericfield.h"
#include "finance/investcalc.h"
#include "finance/radiogroup.h"

namespace tvx {

namespace {

// Id of the periodic radio in the button group it shares with InvestStartGroup's two items; Solve
// reads the choice through isChecked, not through this id.
constexpr int kPeriodicChoice = 2;
// One width for every value control, so the fields inside and outside the two boxes form a single
// column.
constexpr int kFieldWidth = 112;

}  // namespace

TInvestForm::TInvestForm(QWidget* parent)
    : ModuleForm(parent, {"Investments", 304, 412, "Investment"}) {
  QGridLayout* grid = content();

  StartEnter =
      entryField("StartEnter", kInvestStartItem, 0, "Enter starting amount of investment.|");
  TargetEnter =
      entryField("TargetEnter", kInvestTargetItem, 0, "Enter target amount of investment.|");
  InvestStartGroup = new RadioGroup("Starting Investment", this);
  InvestStartGroup->setObjectName("InvestStartGroup");
  InvestStartGroup->addItem(kInvestStartItem, StartEnter);
  InvestStartGroup->addItem(kInvestTargetItem, TargetEnter);
  setHint(InvestStartGroup,
          "Select  \"Starting Amount\" if target amount and\n% return are known. Select \"Target "
          "Amount\"\nif starting amount and % return are known.|");
  grid->addWidget(InvestStartGroup, 0, 0, 1, 2);

  FutureShow = resultField("FutureShow", kInvestFutureLabel,
                           "Future value of investment adjusted for rate\nof inflation.|");
  grid->addWidget(label("FutureLabel", kInvestFutureLabel, FutureShow), 1, 0);
  grid->addWidget(FutureShow, 1, 1);

  NumberYearsSpin = spinField("NumberYearsSpin", kInvestYearsLabel, 1, 100, 1, 3);
  setHint(NumberYearsSpin, "Enter number of years for investment.|");
  grid->addWidget(label("NumberYearslabel", kInvestYearsLabel, NumberYearsSpin), 2, 0);
  grid->addWidget(NumberYearsSpin, 2, 1);

  ReturnEnter = entryField("ReturnEnter", kInvestReturnLabel, 0,
                           "Enter expected annual rate of return on\ninvestment.|", "0");
  QLabel* returnLabel = label("ReturnLabel", kInvestReturnLabel, ReturnEnter);
  returnLabel->setWordWrap(true);
  grid->addWidget(returnLabel, 3, 0);
  grid->addWidget(ReturnEnter, 3, 1);

  // The periodic choice lives in its own box but is exclusive with the two
  // items of InvestStartGroup: exactly one of the three is chosen.
  PeriodicGroup = new QGroupBox("Periodic Investment", this);
  PeriodicGroup->setObjectName("PeriodicGroup");
  setHint(PeriodicGroup,
          "Select  to calculate periodic investment\n amount required when starting amount, \n"
          "target amount, and % return are known.|");
  auto* periodicGrid = new QGridLayout(PeriodicGroup);
  PeriodicRadio = new QRadioButton(kInvestPeriodicRadio, PeriodicGroup);
  PeriodicRadio->setObjectName("PeriodicRadio");
  PeriodicRadio->setAccessibleName(kInvestPeriodicRadio);
  // Joining InvestStartGroup's own button group makes the three radios exclusive together; it
  // needs the items added above, since button(0) must already exist.
  InvestStartGroup->button(0)->group()->addButton(PeriodicRadio, kPeriodicChoice);
  AmountEnter = entryField("AmountEnter", kInvestAmountLabel, 0,
                           "Enter amount of periodic investment.|", "0");
  PeriodDropDownBox = periodList("PeriodDropDownBox", periodNames(kInvestmentPeriods),
                                 "Select period of investment (how often amounts\nare added to "
                                 "investment).|");
  // The right margin set here is replaced further down so that this box's fields line up with
  // InvestStartGroup's.
  periodicGrid->setContentsMargins(6, 4, 6, 4);
  periodicGrid->setVerticalSpacing(2);
  periodicGrid->addWidget(PeriodicRadio, 0, 0, 1, 2);
  periodicGrid->addWidget(label("PeriodicLabel", kInvestAmountLabel, AmountEnter), 1, 0);
  periodicGrid->addWidget(AmountEnter, 1, 1);
  periodicGrid->addWidget(label("HowOftenLabel", kInvestHowOftenLabel, PeriodDropDownBox), 2, 0);
  periodicGrid->addWidget(PeriodDropDownBox, 2, 1);
  periodicGrid->setColumnStretch(0, 1);
  grid->addWidget(PeriodicGroup, 4, 0, 1, 2);

  TaxEnter =
      entryField("TaxEnter", kInvestTaxLabel, 0,
                 "Enter % tax rate. Calculations are adjusted\nfor the tax rate shown.|", "0");
  grid->addWidget(label("TaxLabel", kInvestTaxLabel, TaxEnter), 5, 0);
  grid->addWidget(TaxEnter, 5, 1);
  InflationEnter = entryField(
      "InflationEnter", kInvestInflationLabel, 0,
      "Enter anticipated % rate of inflation.  Future\nValue of investment is adjusted.|", "0");
  grid->addWidget(label("InflationLabel", kInvestInflationLabel, InflationEnter), 6, 0);
  grid->addWidget(InflationEnter, 6, 1);

  InvestStartGroup->setIndex(0);
  // Values in a column of their own; labels take the rest of the width.
  for (QWidget* w : std::initializer_list<QWidget*>{StartEnter, TargetEnter, FutureShow,
                                                    NumberYearsSpin, ReturnEnter, AmountEnter,
                                                    PeriodDropDownBox, TaxEnter, InflationEnter})
    w->setFixedWidth(kFieldWidth);
  // Column 0 takes any extra width, so the value column keeps its minimum width.
  grid->setColumnStretch(0, 1);
  grid->setVerticalSpacing(4);
  // The fields outside the two groups sit at the left of their column, which
  // is wider than a field by what the groups' frame and margin take on the
  // right, so the fields inside and outside the groups share one column.
  const int inset = InvestStartGroup->contentsMargins().right() +
                    InvestStartGroup->layout()->contentsMargins().right();
  // Gives the periodic box the same total right inset as InvestStartGroup: with a frame of 2 and a
  // layout margin of 9 there (inset 11) and a frame of 2 here, the inner right margin becomes 9.
  const QMargins pm = periodicGrid->contentsMargins();
  periodicGrid->setContentsMargins(pm.left(), pm.top(),
                                   inset - PeriodicGroup->contentsMargins().right(), pm.bottom());
  // With a field width of 112 and that inset of 11, the value column is at least 123 wide.
  grid->setColumnMinimumWidth(1, kFieldWidth + inset);
  for (QWidget* w : std::initializer_list<QWidget*>{FutureShow, NumberYearsSpin, ReturnEnter,
                                                    TaxEnter, InflationEnter})
    grid->setAlignment(w, Qt::AlignLeft | Qt::AlignVCenter);

  selectOnEntry(NumberYearsSpin);
  // Start and target are left out of this list; solveInvestment reports an error when the one the
  // chosen case needs is not given.
  for (NumericField* f : {ReturnEnter, AmountEnter, TaxEnter, InflationEnter}) {
    selectOnEntry(f);
    zeroOnExit(f);
  }

  addButtons({"SolveButton", "Solve for selected investment amounts using\namounts entered.|",
              "BitBtn2", "Return to calculator.|", "BitBtn1"});
  connect(solveButton(), &QPushButton::clicked, this,
          guardedSlot(this, &TInvestForm::SolveButtonClick));
}

// A Solve after coming back to the window uses the first period unless another one is picked.
void TInvestForm::formActivate() { PeriodDropDownBox->setCurrentIndex(0); }

void TInvestForm::SolveButtonClick() {
  // currentIndex is -1 when the list has no current entry; clamping turns that into the first
  // period, and at() throws for an index past the table.
  const int period = std::max(0, PeriodDropDownBox->currentIndex());
  const Period& p = kInvestmentPeriods.at(static_cast<size_t>(period));
  // Periodic is tested last so that, when its radio is checked, it overrides whatever
  // InvestStartGroup->index() reports while none of its own items is checked.
  InvestChoice choice = InvestChoice::Start;
  if (InvestStartGroup->index() == 1) choice = InvestChoice::Target;
  if (PeriodicRadio->isChecked()) choice = InvestChoice::Periodic;

  // Each entry field and the text it stands for in the calculation.
  const std::pair<NumericField*, std::string InvestFields::*> map[] = {
      {StartEnter, &InvestFields::start},        {TargetEnter, &InvestFields::target},
      {FutureShow, &InvestFields::future},       {ReturnEnter, &InvestFields::ret},
      {AmountEnter, &InvestFields::amount},      {TaxEnter, &InvestFields::tax},
      {InflationEnter, &InvestFields::inflation}};
  InvestFields fields;
  // Every mapped text is copied, including FutureShow, which solveInvestment only checks and then
  // overwrites.
  for (const auto& [field, text] : map) fields.*text = field->fieldText();
  fields.years = NumberYearsSpin->value();
  // The fields are written back also after a failed Solve, so texts the solver set before the
  // failure stay visible.
  runSolve(
      fields, [&](InvestFields& f) { return solveInvestment(f, choice, p.perYear, p.name); },
      [&](const InvestFields& f) {
        // Only fields whose text differs are set; an unchanged field is left untouched.
        for (const auto& [field, text] : map)
          if (field->fieldText() != f.*text) field->setFieldText(f.*text);
      });
}

}  // namespace tvx
