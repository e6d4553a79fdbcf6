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
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "finance/currencyform.h"
#include "finance/financialform.h"
#include "finance/interestform.h"
#include "finance/investform.h"
#include "finance/loanform.h"
#include "platform/application.h"
#include "platform/msgbox.h"
#include "services/services.h"

using namespace tvx;

namespace {

void say(const std::string& line) {
  std::cout << line << std::endl;  // flushed: the check waits for each line
}

}  // namespace

int main(int argc, char** argv) {
  TivadexApplication app(argc, argv);
  StandaloneServices services;
  services.currency_.factors.fill(1.0);
  setServices(&services);
  setMessageBoxHook([](const ShownBox& b) {
    say("box " + b.title.toStdString() + ": " + b.text.toStdString());
    return QMessageBox::Ok;
  });
  setGeneralErrorHook([](const std::string& text) { say("box general error: " + text); });

  std::vector<std::unique_ptr<QDialog>> windows;
  windows.push_back(std::make_unique<TLoanForm>());
  windows.push_back(std::make_unique<TFinancialForm>());
  windows.push_back(std::make_unique<TInvestForm>());
  windows.push_back(std::make_unique<TInterestForm>());
  windows.push_back(std::make_unique<TCurrencyForm>());
  for (const auto& w : windows) {
    w->setModal(false);  // side by side, each reachable
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
      say("not shown: " + w->windowTitle().toStdString());
      return 1;
    }
  }
  // Let each window settle (activation, first paint) before it is read.
  QTest::qWait(200);
  say("ready");

  auto chooseEverywhere = [&](bool last) {
    for (const auto& w : windows)
      for (QComboBox* list : w->findChildren<QComboBox*>())
        list->setCurrentIndex(last ? list->count() - 1 : 0);
    QTest::qWait(100);
    say("ready");
  };

  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      input.setEnabled(false);
      QTimer::singleShot(0, &app, &QCoreApplication::quit);
      return;
    }
    if (line == "last" || line == "first")
      chooseEverywhere(line == "last");
    else
      say("unknown command: " + line);
  });
  const int status = app.exec();
  windows.clear();
  setServices(nullptr);
  return status;
}
