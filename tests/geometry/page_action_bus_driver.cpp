// Opens the Area, Volume and Surface Area notebooks side by side, for
// page_action_bus_check.py, which runs their page buttons' actions over the
// accessibility bus as a screen reader does.
//
//   page_action_bus_driver
//
// prints "ready" once every window is on the screen, then answers each line
// on its standard input:
//   pages  one line "page <window title>: <tab of the page shown>" for each
//          window, then "ready"
// and quits at the end of its input. Any message box is printed as
// "box <title>: <text>" and answered, so the check sees it and fails.
#include <QApplication>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/areaform.h"
#include "geometry/surfaceareaform.h"
#include "geometry/volumeform.h"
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
  setServices(&services);
  setMessageBoxHook([](const ShownBox& b) {
    say("box " + b.title.toStdString() + ": " + b.text.toStdString());
    return QMessageBox::Ok;
  });
  setGeneralErrorHook([](const std::string& text) { say("box general error: " + text); });

  std::vector<std::unique_ptr<NotebookForm>> windows;
  windows.push_back(std::make_unique<TAreaForm>());
  windows.push_back(std::make_unique<TVolumeForm>());
  windows.push_back(std::make_unique<TSurfaceAreaForm>());
  int x = 0;
  for (const auto& w : windows) {
    w->setModal(false);  // side by side, each reachable
    w->move(x, 0);
    x += 420;
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
      say("not shown: " + w->windowTitle().toStdString());
      return 1;
    }
  }
  // Let each window settle (activation, first paint) before it is read.
  QTest::qWait(200);
  say("ready");

  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      input.setEnabled(false);
      QTimer::singleShot(0, &app, &QCoreApplication::quit);
      return;
    }
    if (line == "pages") {
      for (const auto& w : windows) {
        QTabWidget* book = w->notebook();
        say("page " + w->windowTitle().toStdString() + ": " +
            book->tabText(book->currentIndex()).toStdString());
      }
      say("ready");
    } else {
      say("unknown command: " + line);
    }
  });
  const int status = app.exec();
  windows.clear();
  setServices(nullptr);
  return status;
}
