#include "finance/loanform.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWindow>
#include <algorithm>
#include <array>

#include "controls/numericfield.h"
#include "finance/radiogroup.h"

namespace tvx {

namespace {

// Which text of LoanFields each field shows.
struct FieldMap {
  NumericField* TLoanForm::*widget;
  std::string LoanFields::*text;
};

constexpr std::array<FieldMap, 8> kFieldMap{{
    {&TLoanForm::LoanPrinEnter, &LoanFields::principal},
    {&TLoanForm::LoanAPREnter, &LoanFields::rate},
    {&TLoanForm::LoanPayEnter, &LoanFields::payment},
    {&TLoanForm::DownPayEnter, &LoanFields::down},
    {&TLoanForm::LoanBalanceShow, &LoanFields::balance},
    {&TLoanForm::AccruedInterestShow, &LoanFields::accrued},
    {&TLoanForm::IntInPmtShow, &LoanFields::interestInPmt},
    {&TLoanForm::PrinInPayShow, &LoanFields::principalInPmt},
}};

// The entry fields, each beside its LoanGroup item.
struct EntryRow {
  NumericField* TLoanForm::*widget;
  const char* name;
  const char* item;        // radio item caption
  const char* subCaption;  // the panel under the item, if any
  const char* panelName;
  const char* accessibleName;
  int typingLimit;
  const char* hint;
  const char* start;
};

constexpr std::array<EntryRow, 4> kEntryRows{{
    {&TLoanForm::LoanPrinEnter, "LoanPrinEnter", "Principal ($):", "", "", "Principal ($):", 13,
     "Enter amount of principal for loan.|", ""},
    {&TLoanForm::LoanAPREnter, "LoanAPREnter", "Annual Interest", "Rate (APR) (%) :", "IntPanel",
     "Annual Interest Rate (APR) (%) :", 6, "Enter annual % interest for loan.|", ""},
    {&TLoanForm::LoanPayEnter, "LoanPayEnter", "Payment ($):", "", "", "Payment ($):", 13,
     "Enter amount of periodic payments.|", ""},
    {&TLoanForm::DownPayEnter, "DownPayEnter", "Down", "Payment ($):", "DownPayPanel",
     "Down Payment ($):", 13, "Enter amount of down payment, if any.|", "0"},
}};

// The read-only fields of the balance information.
struct ShowRow {
  NumericField* TLoanForm::*widget;
  const char* name;
  const char* labelName;
  const char* caption;
  const char* hint;
};

constexpr std::array<ShowRow, 4> kShowRows{{
    {&TLoanForm::LoanBalanceShow, "LoanBalanceShow", "LoanBalanceLabel",
     "Principal Balance:", "Show principal balance after entered\nnumber of payments.|"},
    {&TLoanForm::AccruedInterestShow, "AccruedInterestShow", "AccruedInterestLabel",
     "Accrued Interest:", "Show amount of interest paid as of payment\nnumber entered.|"},
    {&TLoanForm::IntInPmtShow, "IntInPmtShow", "IntinPayLabel",
     "Interest in Pmt:", "Show amount of interest in payment shown.|"},
    {&TLoanForm::PrinInPayShow, "PrinInPayShow", "PrinInPayLabel",
     "Principal in Pmt:", "Show amount of principal in payment number\nshown.|"},
}};

constexpr int kFieldWidth = 118;

}  // namespace

TLoanForm::TLoanForm(QWidget* parent) : ModuleForm(parent, {"Loan", 281, 425, "Loans"}) {
  setObjectName("LoanForm");

  LoanGroup = new RadioGroup({}, this);
  LoanGroup->setObjectName("LoanGroup");
  // The box has no caption: a screen reader names it by what its choice does.
  LoanGroup->setAccessibleName(QStringLiteral("Value to calculate"));
  for (const EntryRow& r : kEntryRows) {
    NumericField* f = entryField(r.name, r.accessibleName, r.typingLimit, r.hint, QString(r.start));
    this->*r.widget = f;
    LoanGroup->addItem(r.item, f, r.subCaption, r.panelName);
  }
  LoanGroup->setIndex(static_cast<int>(LoanItem::Payment));
  setHint(LoanGroup,
          "Select \"Principal\", \"APR\", \"Payment\", or \"Down\n"
          "Payment\" for calculation, given other values.|");
  content()->addWidget(LoanGroup, 0, 0, 1, 2);

  LoanDropDownBox =
      periodList("LoanDropDownBox", periodNames(kStandardPeriods), "Select payment period.|");
  content()->addWidget(label("LoanPayPerLabel", "Payment Period:", LoanDropDownBox), 1, 0);
  content()->addWidget(LoanDropDownBox, 1, 1);

  NoPerSpin = spinField("NoPerSpin", "Number of Periods:", 1, 5000, 1, 3);
  selectOnEntry(NoPerSpin);
  content()->addWidget(label("LoanNoPeriodLabel", "Number of Periods:", NoPerSpin), 2, 0);
  content()->addWidget(NoPerSpin, 2, 1);

  BalanceGroup = new QGroupBox("Loan Balance Information", this);
  BalanceGroup->setObjectName("BalanceGroup");
  auto* grid = new QGridLayout(BalanceGroup);
  int row = 0;
  for (const ShowRow& r : kShowRows) {
    NumericField* f = resultField(r.name, r.caption, r.hint);
    this->*r.widget = f;
    grid->addWidget(label(r.labelName, r.caption, f), row, 0);
    grid->addWidget(f, row++, 1);
  }
  AfterPayNoSpin = spinField("AfterPayNoSpin", "After Payment Number:", 0, 365, 0, 3);
  selectOnEntry(AfterPayNoSpin);
  grid->addWidget(label("AfterPaymentLabel", "After Payment Number: ", AfterPayNoSpin), row, 0);
  grid->addWidget(AfterPayNoSpin, row, 1);
  content()->addWidget(BalanceGroup, 3, 0, 1, 2);

  // The list and the spin field share the column of the entry fields in
  // LoanGroup: as wide, and as far from the right edge as the group's frame
  // and margin put those. The balance fields end on the same line.
  const int inset =
      LoanGroup->contentsMargins().right() + LoanGroup->layout()->contentsMargins().right();
  for (const EntryRow& r : kEntryRows) (this->*r.widget)->setFixedWidth(kFieldWidth);
  for (QWidget* w : std::initializer_list<QWidget*>{LoanDropDownBox, NoPerSpin}) {
    w->setFixedWidth(kFieldWidth);
    content()->setAlignment(w, Qt::AlignLeft | Qt::AlignVCenter);
  }
  content()->setColumnMinimumWidth(1, kFieldWidth + inset);
  content()->setColumnStretch(0, 1);
  const QMargins bm = grid->contentsMargins();
  grid->setContentsMargins(bm.left(), bm.top(),
                           std::max(0, inset - BalanceGroup->contentsMargins().right()),
                           bm.bottom());

  onFocusOut(DownPayEnter, [this] { DownPayEnterExit(); });

  addButtons({"LoanSolveButton", "Solve for selected amounts given amounts\nentered.|",
              "LoanCloseButton", "Return to calculator.", "HelpButton"});
  connect(solveButton(), &QPushButton::clicked, this,
          guardedSlot(this, &TLoanForm::LoanSolveButtonClick));
}

LoanFields TLoanForm::readControls() const {
  LoanFields f;
  for (const FieldMap& m : kFieldMap) f.*m.text = (this->*m.widget)->fieldText();
  f.periods = NoPerSpin->value();
  f.afterPayment = AfterPayNoSpin->value();
  return f;
}

void TLoanForm::writeControls(const LoanFields& f) {
  for (const FieldMap& m : kFieldMap) {
    NumericField* w = this->*m.widget;
    if (w->fieldText() != f.*m.text) w->setFieldText(f.*m.text);
  }
  AfterPayNoSpin->setValue(f.afterPayment);
}

void TLoanForm::LoanSolveButtonClick() {
  LoanFields f = readControls();
  const auto item = static_cast<LoanItem>(LoanGroup->index());
  const int period = LoanDropDownBox->currentIndex();
  runSolve(
      f, [&](LoanFields& g) { return solveLoan(g, item, period); },
      [this](const LoanFields& g) { writeControls(g); });
}

void TLoanForm::DownPayEnterExit() {
  LoanFields f = readControls();
  try {
    downPaymentExit(f);
  } catch (...) {
    writeControls(f);
    throw;
  }
  writeControls(f);
}

void TLoanForm::formActivate() { setOutsideHeight(kActiveHeight); }

// Opening the window activates it, and activation gives it its outside
// height. Giving it that height already before it is laid out and painted
// shows the same window without a second layout and resize before the first
// paint. Activation still sets the height, which changes nothing when the
// frame was foreseen right.
void TLoanForm::setVisible(bool visible) {
  if (visible && !isVisible() && isWindow() && !testAttribute(Qt::WA_ShowWithoutActivating)) {
    create();  // the platform window may already know the frame it will get
    const QMargins own = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (!opened_) centringHeight_ = height() + own.top() + own.bottom();
    // Otherwise the program's other windows show what frames look like here.
    setOutsideHeight(kActiveHeight);
  }
  ModuleForm::setVisible(visible);
}

// The first opening centres the window at the height it has before it becomes
// active; activation then lets it grow downwards. Keep that place.
void TLoanForm::showEvent(QShowEvent* e) {
  ModuleForm::showEvent(e);
  if (!opened_ && centringHeight_ > 0) {
    const int now = frameGeometry().height();
    move(x(), y() + (now - 1) / 2 - (centringHeight_ - 1) / 2);
  }
  opened_ = true;
}

}  // namespace tvx
