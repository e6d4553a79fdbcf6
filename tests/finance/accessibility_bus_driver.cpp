// Opens the Loan, Financial Calculations, Investments, Interest and Currency
// Conversion windows side by side, for accessibility_bus_check.py, which reads
// them over the accessibility bus as a screen reader does.
//
//   accessibility_bus_driver
//
// prints "ready" once every window is on the screen, then answers each line
// on its standard input:
//   last   every drop-down list of the windows shows its last item; "ready"
//   first  every drop-down list shows its first item; "ready"
// and quits at the end of its input. Any message box is printed as
// "box <title>: <text>" and answered, so the check sees it and fails.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "finance/currencyform.h"
#include "finance/financialform.h"
#include "finance/interestform.h"
#include "finance/investform.h"
#include "finance/loanform.h"
#include "platform/application.h"
#include "services/services.h"
#include "tests/support/busdriver.h"

using namespace tvx;
using test::say;

int main(int argc, char** argv) {
  TivadexApplication app(argc, argv);
  StandaloneServices services;
  services.currency_.factors.fill(1.0);
  setServices(&services);
  test::tellBoxes();

  std::vector<std::unique_ptr<QDialog>> windows;
  windows.push_back(std::make_unique<TLoanForm>());
  windows.push_back(std::make_unique<TFinancialForm>());
  windows.push_back(std::make_unique<TInvestForm>());
  windows.push_back(std::make_unique<TInterestForm>());
  windows.push_back(std::make_unique<TCurrencyForm>());
  if (!test::showSideBySide(windows, 0)) return 1;

  const int status = test::answerCommands(app, [&](const std::string& line) {
    if (line != "last" && line != "first") return false;
    for (const auto& w : windows)
      for (QComboBox* list : w->findChildren<QComboBox*>())
        list->setCurrentIndex(line == "last" ? list->count() - 1 : 0);
    QTest::qWait(100);
    say("ready");
    return true;
  });
  windows.clear();
  setServices(nullptr);
  return status;
}
