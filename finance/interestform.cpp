#include "finance/interestform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/numericfield.h"
#include "finance/interestcalc.h"
#include "finance/radiogroup.h"
#include "services/services.h"

namespace tvx {

namespace {

// Narrow enough that "Nominal Rate (%):" fits its radio button and ends a few
// pixels before the field; wide enough for "Semi-Annual" in the list.
constexpr int kFieldWidth = 105;

}  // namespace

TInterestForm::TInterestForm(QWidget* parent)
    : ModuleForm(parent, {"Interest", 277, 222, "Interest"}) {
  NominalRateEnter = entryField("NominalRateEnter", kNominalItem, 0, "");
  ActualRateEnter = entryField("ActualRateEnter", kActualItem, 0, "");
  InterestGroup = new RadioGroup({}, this);
  InterestGroup->setObjectName("InterestGroup");
  // The box has no caption: a screen reader names it by what its choice does.
  InterestGroup->setAccessibleName(QStringLiteral("Rate to calculate"));
  InterestGroup->addItem(kNominalItem, NominalRateEnter);
  InterestGroup->addItem(kActualItem, ActualRateEnter);
  InterestGroup->setIndex(1);
  setHint(InterestGroup,
          "Select \"Nominal Rate\" or \"Actual Rate\" given\ncompounding period and opposite "
          "value.|");
  content()->addWidget(InterestGroup, 0, 0, 1, 2);

  PeriodDropDown =
      periodList("PeriodDropDown", periodNames(kStandardPeriods), "Select compounding period.|");
  content()->addWidget(label("PeriodLabel", kInterestPeriodLabel, PeriodDropDown), 1, 0);
  content()->addWidget(PeriodDropDown, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);

  // The list shares the column of the two rate fields: as wide, and as far
  // from the right edge as the group's frame and margin put those.
  const int inset =
      InterestGroup->contentsMargins().right() + InterestGroup->layout()->contentsMargins().right();
  for (QWidget* w :
       std::initializer_list<QWidget*>{NominalRateEnter, ActualRateEnter, PeriodDropDown})
    w->setFixedWidth(kFieldWidth);
  content()->setColumnMinimumWidth(1, kFieldWidth + inset);
  content()->setColumnStretch(0, 1);

  addButtons({"InterestSolveButton", "Solve for value selected.", "CloseInterestButton",
              "Return to calculator.", "InterestHelpButton"});
  connect(solveButton(), &QPushButton::clicked, this,
          guardedSlot(this, &TInterestForm::InterestSolveButtonClick));
}

void TInterestForm::formActivate() { PeriodDropDown->setCurrentIndex(0); }

void TInterestForm::InterestSolveButtonClick() {
  const int period = std::max(0, PeriodDropDown->currentIndex());
  const Period& p = kStandardPeriods.at(static_cast<size_t>(period));
  const InterestChoice choice =
      InterestGroup->index() == 0 ? InterestChoice::Nominal : InterestChoice::Actual;
  InterestFields fields{NominalRateEnter->fieldText(), ActualRateEnter->fieldText()};
  const InterestOutcome out = solveInterest(fields, choice, p.perYear, p.name);
  if (!out.moduleError.empty()) {
    moduleError(out.moduleError);
    return;
  }
  // Only the computed field changed; the whole text is replaced.
  if (choice == InterestChoice::Nominal)
    NominalRateEnter->setFieldText(fields.nominal);
  else
    ActualRateEnter->setFieldText(fields.actual);
  // This window writes its lines straight to the tape, empty closing line included.
  for (const std::string& line : out.lines) services().tape().appendLine(line);
}

}  // namespace tvx
