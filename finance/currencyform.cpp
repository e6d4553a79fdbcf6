#include "finance/currencyform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "app/services.h"
#include "controls/numericfield.h"
#include "finance/currencycalc.h"
#include "finance/radiogroup.h"

namespace tvx {

namespace {

constexpr const char* kFromItem = "Convert From";
constexpr const char* kDollarsItem = "Convert From United States $";

}  // namespace

TCurrencyForm::TCurrencyForm(QWidget* parent)
    : ModuleForm(parent, {"Currency Conversion", 429, 205, "Currency"}) {
  QGridLayout* grid = content();

  // The direction group holds only the two items: it is hidden while the
  // "Convert From" message shows, and the fields stay in view meanwhile.
  CurrencyGroup = new RadioGroup({}, this);
  CurrencyGroup->setObjectName("CurrencyGroup");
  CurrencyGroup->addItem(kFromItem);
  CurrencyGroup->addItem(kDollarsItem);
  CurrencyGroup->setIndex(0);
  setHint(CurrencyGroup, "Select currency to convert to...|");
  grid->addWidget(CurrencyGroup, 0, 0, 3, 1);

  std::vector<std::string> items(kCurrencyItems.begin(), kCurrencyItems.end());
  CurFromDropDown = periodList("CurFromDropDown", "Currency", items, "Select foreign currency.");
  CurFromDropDown->setCurrentIndex(kBritishPound);
  grid->addWidget(CurFromDropDown, 0, 1, 1, 2);
  CurFromEnter = entryField("CurFromEnter", kFromItem, 0, "Enter foreign currency amount.");
  grid->addWidget(CurFromEnter, 1, 1, 1, 2);
  CurToEnter = entryField("CurToEnter", kDollarsItem, 0, "Enter US dollars.");
  grid->addWidget(CurToEnter, 2, 1, 1, 2);

  CurFactor = entryField("CurFactor", "Conversion Factor:", 0,
                         "Enter factor for conversion \nto United States dollars.|");
  FactorLabel = label("FactorLabel", "Conversion Factor:", CurFactor);
  FactorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(FactorLabel, 3, 0);
  grid->addWidget(CurFactor, 3, 1);
  SaveButton = new QPushButton("S&ave", this);
  SaveButton->setObjectName("SaveButton");
  SaveButton->setAccessibleName("Save");
  SaveButton->setAutoDefault(false);
  setHint(SaveButton, "Save conversion factor.");
  grid->addWidget(SaveButton, 3, 2);
  grid->setColumnStretch(1, 1);
  CurrencyGroup->setMinimumWidth(CurrencyGroup->sizeHint().width());

  CurFactor->setFieldText(currencyFactorText(services().currencyFactors(), kBritishPound));

  connect(CurFromDropDown, &QComboBox::currentIndexChanged, this,
          guardedSlot(this, &TCurrencyForm::CurFromDropDownChange));
  onFocusOut(CurFactor, [this] { CurFactorExit(); });
  connect(SaveButton, &QPushButton::clicked, this,
          guardedSlot(this, &TCurrencyForm::SaveButtonClick));

  addButtons(
      {"SolveButton", "Perform conversion.", "CloseButton", "Return to calculator", "HelpButton"});
  connect(solveButton(), &QPushButton::clicked, this,
          guardedSlot(this, &TCurrencyForm::SolveButtonClick));
}

int TCurrencyForm::selected() const { return std::max(0, CurFromDropDown->currentIndex()); }

void TCurrencyForm::showEvent(QShowEvent* e) {
  // Factors that are not above zero become 1 before anything shows them. A
  // window restored from its minimized state is not shown anew.
  if (!e->spontaneous()) {
    checkCurrencyFactors(services().currencyFactors());
    CurFactor->setFieldText(currencyFactorText(services().currencyFactors(), selected()));
  }
  ModuleForm::showEvent(e);
}

void TCurrencyForm::formActivate() {
  if (CurFromDropDown->currentIndex() == kBritishPound)
    CurFromDropDownChange();
  else
    CurFromDropDown->setCurrentIndex(kBritishPound);
}

void TCurrencyForm::CurFromDropDownChange() {
  CurFactor->setFieldText(currencyFactorText(services().currencyFactors(), selected()));
}

void TCurrencyForm::CurFactorExit() {
  storeCurrencyFactor(services().currencyFactors(), selected(), CurFactor->fieldText());
}

void TCurrencyForm::SaveButtonClick() {
  // The shown factor goes into the table first, so a text that is not a
  // number is refused here and never reaches the settings file.
  CurFactorExit();
  saveCurrencyFactor(settingsLocation(services().programDir(), SettingsEnvironment::fromProcess()),
                     selected(), CurFactor->fieldText());
}

void TCurrencyForm::SolveButtonClick() {
  const CurrencyDirection direction =
      CurrencyGroup->index() == 1 ? CurrencyDirection::FromDollars : CurrencyDirection::FromForeign;
  CurrencyFields fields{CurFromEnter->fieldText(), CurFactor->fieldText(), CurToEnter->fieldText()};
  bool hideGroup = false;
  runSolve(
      fields,
      [&](CurrencyFields& f) {
        SolveResult r = solveCurrency(f, direction, services().currencyFactors(), selected());
        hideGroup = r.failed() && direction == CurrencyDirection::FromForeign;
        return r;
      },
      [&](const CurrencyFields& f) {
        CurFromEnter->setFieldText(f.from);
        CurFactor->setFieldText(f.factor);
        CurToEnter->setFieldText(f.to);
        if (hideGroup) CurrencyGroup->hide();
      });
  CurrencyGroup->show();
}

}  // namespace tvx
