// Tivadex: the calculator. The main window is the program: closing it ends
// the run.
#include "app/calculator1.h"
#include "app/clickscript.h"
#include "app/startupprobe.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  tvx::TivadexApplication app(argc, argv);
  tvx::StartupProbe::installIfAsked();
  tvx::ClickScript::installIfAsked();
  tvx::Tcalculator1 calculator1;
  calculator1.show();
  return app.exec();
}
