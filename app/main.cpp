// Tivadex: the calculator. The main window is the program: closing it ends
// the run.
#include <dlfcn.h>
#include <malloc.h>

#include <QGuiApplication>
#include <thread>

#include "app/calculator1.h"
#include "app/startupprobe.h"
#include "platform/application.h"
#include "platform/desktopid.h"
#include "platform/inifile.h"

namespace {

// fontconfig reads its configuration files and font caches the first time a
// font is needed: the largest single piece of work before the window can be
// drawn. Started first, it runs on another core while the application object
// connects to the display, and Qt's own fontconfig calls then find it done.
// The library comes with QtGui, so it is looked up instead of linked; without
// it (another font back end) nothing is started.
std::thread startFontConfig() {
  using InitFn = int (*)();
  auto init = reinterpret_cast<InitFn>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (!init) return {};
  return std::thread([init] { init(); });
}

}  // namespace

int main(int argc, char** argv) {
  // One malloc arena for every thread. The program's work is on the main
  // thread; each further arena (the fontconfig thread's, Qt's event reader's)
  // keeps its own partly used pages, about 160 KiB at start-up.
  mallopt(M_ARENA_MAX, 1);
  std::thread fonts = startFontConfig();
  tvx::TivadexApplication app(argc, argv);
  // Joined before the first font is asked for, so the work is done only once.
  if (fonts.joinable()) fonts.join();
  tvx::numbersInTheCLocale();
  // Lets desktops tie the running window to its menu entry and icon: the
  // package's entry and Setup's have this name.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(tvx::kDesktopId));
  tvx::StartupProbe::installIfAsked();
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
