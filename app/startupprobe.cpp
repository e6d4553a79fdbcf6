#include "app/startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace tvx {

namespace {

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

void StartupProbe::installIfAsked() {
  const QByteArray start = qgetenv("TIVADEX_STARTUP_PROBE");
  if (start.isEmpty()) return;
  auto* app = QCoreApplication::instance();
  app->installEventFilter(new StartupProbe(start.toLongLong(), app));
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
  if (!done_ && event->type() == QEvent::Expose && watched->isWindowType() &&
      static_cast<QWindow*>(watched)->isExposed()) {
    done_ = true;
    // Measured once the first frame has been handed over.
    QTimer::singleShot(0, this, [this] {
      const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
      std::printf("startup_ms=%.2f rss_kib=%ld\n", (now - startNs_) / 1e6, residentKiB());
      std::fflush(stdout);
      QCoreApplication::quit();
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tvx
