// The baseline of the start-up benchmark: the smallest Qt Widgets program
// that shows a window, measured by the same probe as the calculator.
#include <QApplication>
#include <QLabel>

#include "app/startupprobe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tvx::StartupProbe::installIfAsked();
  QLabel window(QStringLiteral("Tivadex"));
  window.resize(396, 426);
  window.show();
  return app.exec();
}
