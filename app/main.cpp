// Tivadex: the calculator. The main window is the program: closing it ends
// the run.
#include <QGuiApplication>

#include "app/calculator1.h"
#include "platform/application.h"
#include "platform/desktopid.h"
#include "platform/inifile.h"

int main(int argc, char** argv) {
  tvx::chooseWindowSystem();
  tvx::TivadexApplication app(argc, argv);
  tvx::numbersInTheCLocale();
  // Lets desktops tie the running window to its menu entry and icon: the
  // package's entry and Setup's have this name.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(tvx::kDesktopId));
  tvx::Tcalculator1 calculator1;
  calculator1.show();
  // Told to end (logging out, a shutdown, kill): closed as Off closes it, so
  // the settings are saved; nothing asks, as no one may be there to answer.
  app.endOnSignals([&calculator1] { calculator1.closeWithoutAsking(); });
  // The display went away under the program (its X server or compositor
  // ended): the settings are saved as at a logout, and the program ends
  // with success.
  app.endOnDisplayLoss([&calculator1] { calculator1.saveSettings(tvx::IniFile::kLockWaitMs); });
  return app.exec();
}
