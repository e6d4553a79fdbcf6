#include "finance/currencyform.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "controls/numericfield.h"
#include "finance/currencycalc.h"
#include "finance/radiogroup.h"
#include "services/services.h"

namespace tvx {

namespace {

constexpr const char* kFromItem = "Convert From";
constexpr const char* kDollarsItem = "Convert From United States $";

// Places the direction items of a group that spans rows 1 and 2 of the
// window's grid so that each is centred on its row.
class RowAligner : public QObject {
 public:
  RowAligner(QGridLayout* rows, RadioGroup* group) : QObject(group), rows_(rows), group_(group) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Resize && e->type() != QEvent::Move) return false;
    auto* items = static_cast<QGridLayout*>(group_->layout());
    const int h = group_->button(0)->height();
    const int top = group_->y() + group_->contentsMargins().top();
    const int first = rows_->cellRect(1, 2).center().y() - top - h / 2;
    const int second = rows_->cellRect(2, 2).center().y() - top - h / 2;
    if (first < 0) {
      // The group's frame needs room above the first item and below the
      // second: the two rows grow by it, their fields staying centred.
      const QMargins frame = group_->contentsMargins();
      rows_->setRowMinimumHeight(1, h + 2 * frame.top());
      rows_->setRowMinimumHeight(2, h + 2 * frame.bottom());
      return false;
    }
    if (second <= first) return false;
    const QMargins m = items->contentsMargins();
    if (m.top() != first || items->verticalSpacing() != second - first - h) {
      items->setContentsMargins(m.left(), first, m.right(), 0);
      items->setVerticalSpacing(second - first - h);
    }
    return false;
  }

 private:
  QGridLayout* rows_;
  RadioGroup* group_;
};

}  // namespace

TCurrencyForm::TCurrencyForm(QWidget* parent)
    : ModuleForm(parent, {"Currency Conversion", 429, 205, "Currency"}) {
  QGridLayout* grid = content();

  // Rows: 0 the list's caption; 1 and 2 the two directions, each amount
  // field on the row of its item, both in one column; 3 the factor. The
  // direction group frames rows 1 and 2 across the window, and the list and
  // the fields lie over it: the group holds only the two items, as it is
  // hidden while the "Convert From" message shows and the fields stay in view
  // meanwhile.
  CurrencyGroup = new RadioGroup({}, this);
  CurrencyGroup->setObjectName("CurrencyGroup");
  // The box has no caption: a screen reader names it by what its choice does.
  CurrencyGroup->setAccessibleName(QStringLiteral("Convert to"));
  CurrencyGroup->addItem(kFromItem);
  CurrencyGroup->addItem(kDollarsItem);
  CurrencyGroup->setIndex(0);
  setHint(CurrencyGroup, "Select currency to convert to...|");
  grid->addWidget(CurrencyGroup, 1, 0, 2, 4);

  std::vector<std::string> items(kCurrencyItems.begin(), kCurrencyItems.end());
  CurFromDropDown = periodList("CurFromDropDown", items, "Select foreign currency.");
  CurFromDropDown->setCurrentIndex(kBritishPound);
  QLabel* listLabel = label("CurrencyLabel", "Currency", CurFromDropDown);
  grid->addWidget(listLabel, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
  grid->addWidget(CurFromDropDown, 1, 1, Qt::AlignVCenter);
  CurFromEnter = entryField("CurFromEnter", kFromItem, 0, "Enter foreign currency amount.");
  grid->addWidget(CurFromEnter, 1, 2, Qt::AlignVCenter);
  CurToEnter = entryField("CurToEnter", kDollarsItem, 0, "Enter US dollars.");
  grid->addWidget(CurToEnter, 2, 2, Qt::AlignVCenter);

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
  grid->addWidget(SaveButton, 3, 2, Qt::AlignLeft);

  // Each item exactly as tall as a field and centred on its field's row,
  // however the rows are spaced; the group itself follows the rows.
  const int rowHeight = CurFromEnter->sizeHint().height();
  for (int i = 0; i < CurrencyGroup->count(); ++i)
    CurrencyGroup->button(i)->setFixedHeight(rowHeight);
  CurFromDropDown->setFixedHeight(rowHeight);
  CurrencyGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  static_cast<QGridLayout*>(CurrencyGroup->layout())->setRowStretch(CurrencyGroup->count(), 1);
  CurrencyGroup->installEventFilter(new RowAligner(grid, CurrencyGroup));
  // The list's column leaves the long second item room below it; the last
  // column keeps the fields inside the group's frame.
  CurFromDropDown->setMinimumWidth(CurFromDropDown->sizeHint().width());
  grid->setColumnMinimumWidth(3, 2);
  grid->setColumnStretch(2, 1);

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
