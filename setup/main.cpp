// tivadex-setup: installs Tivadex from the distribution set in the working
// directory and adds it to the desktop's application menu.
#include <QGuiApplication>

#include "platform/application.h"
#include "platform/desktopid.h"
#include "setup/setupprogram.h"

int main(int argc, char** argv) {
  tvx::chooseWindowSystem();
  // Setup is a program of its own to the desktop: its own window class on
  // X11 and app id on Wayland, so that its windows are not taken for the
  // calculator's (nor named after the file it is run from, "SETUP").
  tvx::TivadexApplication app(argc, argv, tvx::kSetupWindowClass);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(tvx::kSetupDesktopId));
  tvx::numbersInTheCLocale();
  tvx::SetupProgram setup;
  setup.start();
  return app.exec();
}
