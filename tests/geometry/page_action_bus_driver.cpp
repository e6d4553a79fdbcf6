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
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "geometry/areaform.h"
#include "geometry/surfaceareaform.h"
#include "geometry/volumeform.h"
#include "platform/application.h"
#include "services/services.h"
#include "tests/support/busdriver.h"

using namespace tvx;
using test::say;

int main(int argc, char** argv) {
  TivadexApplication app(argc, argv);
  StandaloneServices services;
  setServices(&services);
  test::tellBoxes();

  std::vector<std::unique_ptr<NotebookForm>> windows;
  windows.push_back(std::make_unique<TAreaForm>());
  windows.push_back(std::make_unique<TVolumeForm>());
  windows.push_back(std::make_unique<TSurfaceAreaForm>());
  if (!test::showSideBySide(windows, 420)) return 1;

  const int status = test::answerCommands(app, [&](const std::string& line) {
    if (line != "pages") return false;
    for (const auto& w : windows) {
      QTabWidget* book = w->notebook();
      say("page " + w->windowTitle().toStdString() + ": " +
          book->tabText(book->currentIndex()).toStdString());
    }
    say("ready");
    return true;
  });
  windows.clear();
  setServices(nullptr);
  return status;
}
