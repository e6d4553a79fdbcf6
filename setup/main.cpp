// tivadex-setup: installs Tivadex from the distribution set in the working
// directory and adds it to the desktop's application menu.
#include "platform/application.h"
#include "setup/setupprogram.h"

int main(int argc, char** argv) {
  tvx::TivadexApplication app(argc, argv);
  tvx::numbersInTheCLocale();
  tvx::SetupProgram setup;
  setup.start();
  return app.exec();
}
