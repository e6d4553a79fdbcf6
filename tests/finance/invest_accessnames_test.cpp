// Screen readers and automated clients find the controls of the five
// windows by these names.
#include <QComboBox>
#include <functional>
#include <memory>

#include "finance/currencyform.h"
#include "finance/dividendform.h"
#include "finance/interestform.h"
#include "finance/investform.h"
#include "finance/pricingform.h"
#include "tests/finance/form_fixture.h"

using namespace tvx;

namespace {

// This adds nothing to the shared fixture; it supplies the services the windows need while they
// are built and used.
class AccessibleNames : public tvx::test::FinanceFormTest {};

// Pairs a control's object name with the caption a screen reader must find it by.
struct NamedControl {
  const char* object;
  const char* name;
};

// This holds a factory rather than a window, so each window is built inside the test body after
// SetUp has installed the services. Each is destroyed before the next one is made.
struct WindowNames {
  std::function<std::unique_ptr<QWidget>()> make;
  const char* caption;
  std::vector<NamedControl> controls;
};

}  // namespace

// Lists are checked through their buddy label and every other control by accessible name. Captions
// must match exactly, including the trailing space of "Investment " and the currency captions
// without colons.
TEST_F(AccessibleNames, EveryFieldListAndSpinFieldIsNamed) {
  const std::vector<WindowNames> windows = {
      {[] { return std::make_unique<TInvestForm>(); },
       "Investments",
       {{"StartEnter", "Starting amount ($):"},
        {"TargetEnter", "Target amount ($):"},
        {"FutureShow", "Future value:"},
        {"NumberYearsSpin", "Number of Years:"},
        {"ReturnEnter", "% Annual return on Investment (expected):"},
        {"AmountEnter", "Amount ($):"},
        {"PeriodDropDownBox", "How Often?:"},
        {"TaxEnter", "Tax rate (%):"},
        {"InflationEnter", "Inflation rate (%):"},
        {"PeriodicRadio", "Investment "}}},
      {[] { return std::make_unique<TInterestForm>(); },
       "Interest",
       {{"NominalRateEnter", "Nominal Rate (%):"},
        {"ActualRateEnter", "Actual Rate (%):"},
        {"PeriodDropDown", "Compounding Period:"}}},
      {[] { return std::make_unique<TCurrencyForm>(); },
       "Currency Conversion",
       {{"CurFromDropDown", "Currency"},
        {"CurFromEnter", "Convert From"},
        {"CurFactor", "Conversion Factor:"},
        {"CurToEnter", "Convert From United States $"},
        {"SaveButton", "Save"}}},
      {[] { return std::make_unique<TPricingForm>(); },
       "Pricing and Profit",
       {{"CostEnter", "Cost ($):"},
        {"SellEnter", "Selling Price ($):"},
        {"ProfitEnter", "Profit Margin (%):"}}},
      {[] { return std::make_unique<TDividendForm>(); },
       "Dividend Calculator",
       {{"DivEnter", "Dividend ($):"},
        {"PriceEnter", "Price per Share ($):"},
        {"YieldEnter", "Yield (%):"}}},
  };
  // SCOPED_TRACE names the window in any failure. A missing control ends the whole test at once,
  // because the following check would dereference null.
  for (const WindowNames& w : windows) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<QWidget> form = w.make();
    EXPECT_EQ(form->windowTitle(), w.caption);
    for (const NamedControl& c : w.controls) {
      QWidget* control = form->findChild<QWidget*>(c.object);
      ASSERT_NE(control, nullptr) << c.object;
      expectFoundBy(control, c.name);
    }
  }
}

// Tooltips are compared as whole strings, so doubled spaces, spaces around line breaks and a
// missing final period are all part of what is expected.
TEST_F(AccessibleNames, TooltipsShowTheHintBeforeTheBar) {
  struct Row {
    std::function<std::unique_ptr<QWidget>()> make;
    const char* object;
    const char* tooltip;
  };
  const Row rows[] = {
      {[] { return std::make_unique<TInvestForm>(); }, "InvestStartGroup",
       "Select  \"Starting Amount\" if target amount and\n% return are known. Select \"Target "
       "Amount\"\nif starting amount and % return are known."},
      {[] { return std::make_unique<TInvestForm>(); }, "FutureShow",
       "Future value of investment adjusted for rate\nof inflation."},
      {[] { return std::make_unique<TInvestForm>(); }, "InflationEnter",
       "Enter anticipated % rate of inflation.  Future\nValue of investment is adjusted."},
      {[] { return std::make_unique<TInvestForm>(); }, "PeriodicGroup",
       "Select  to calculate periodic investment\n amount required when starting amount, \ntarget "
       "amount, and % return are known."},
      {[] { return std::make_unique<TInvestForm>(); }, "BitBtn2", "Return to calculator."},
      {[] { return std::make_unique<TInterestForm>(); }, "InterestSolveButton",
       "Solve for value selected."},
      {[] { return std::make_unique<TCurrencyForm>(); }, "CloseButton", "Return to calculator"},
      {[] { return std::make_unique<TCurrencyForm>(); }, "CurFactor",
       "Enter factor for conversion \nto United States dollars."},
      {[] { return std::make_unique<TPricingForm>(); }, "ProfitEnter",
       "Enter/Show % gross profit margin (GPM)."},
      {[] { return std::make_unique<TDividendForm>(); }, "DivSolveButton",
       "Solve for selected value given other amounts."},
  };
  // Each row builds its own window, so no row depends on the state another one left behind.
  for (const Row& row : rows) {
    std::unique_ptr<QWidget> form = row.make();
    QWidget* control = form->findChild<QWidget*>(row.object);
    ASSERT_NE(control, nullptr) << row.object;
    EXPECT_EQ(control->toolTip().toStdString(), row.tooltip) << row.object;
  }
}
