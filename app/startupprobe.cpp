#include "app/startupprobe.h"

#include <dirent.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace tvx {

namespace {

long long nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A "Vm...:" line of /proc/self/status in KiB, or -1.
long statusKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ':';
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  return -1;
}

// The names of the process's threads, "|" between them.
std::string threadNames() {
  std::string names;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return names;
  while (const dirent* e = readdir(tasks)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
    std::string name;
    if (!std::getline(comm, name)) continue;
    if (!names.empty()) names += '|';
    names += name;
  }
  closedir(tasks);
  return names;
}

}  // namespace

StartupProbe::StartupProbe(long long startNs, QObject* parent)
    : QObject(parent), startNs_(startNs), appNs_(nowNs()) {}

void StartupProbe::installIfAsked() {
  const QByteArray start = qgetenv("TIVADEX_STARTUP_PROBE");
  if (start.isEmpty()) return;
  auto* app = QCoreApplication::instance();
  app->installEventFilter(new StartupProbe(start.toLongLong(), app));
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
  if (done_) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::Paint && watched->isWidgetType()) {
    ++paints_;
    return false;
  }
  if (inside_ || !watched->isWindowType() ||
      (type != QEvent::Expose && type != QEvent::UpdateRequest))
    return false;
  auto* window = static_cast<QWindow*>(watched);
  if (type == QEvent::Expose && window->isExposed() && exposeNs_ == 0) exposeNs_ = nowNs();
  // Handles the event here, so that the time after the painting and the flush
  // can be taken; the event is then marked as handled.
  inside_ = true;
  const int paintsBefore = paints_;
  QCoreApplication::sendEvent(watched, event);
  inside_ = false;
  if (window->isExposed() && paints_ > paintsBefore) {
    frameNs_ = nowNs();
    paints_ -= paintsBefore;
    done_ = true;
    report();
    // Apart from the report, so that a profile can be cut between the two.
    QCoreApplication::quit();
  }
  return true;
}

void StartupProbe::report() {
  auto ms = [this](long long ns) { return ns ? (ns - startNs_) / 1e6 : -1.0; };
  std::printf("startup_ms=%.2f app_ms=%.2f expose_ms=%.2f paints=%d hwm_kib=%ld rss_kib=%ld\n",
              ms(frameNs_), ms(appNs_), ms(exposeNs_), paints_, statusKiB("VmHWM"),
              statusKiB("VmRSS"));
  std::printf("startup_threads=%s\n", threadNames().c_str());
  std::fflush(stdout);
  // The memory map at the first frame, for the benchmark's breakdown of
  // where resident memory goes.
  const QByteArray smaps = qgetenv("TIVADEX_STARTUP_SMAPS");
  if (!smaps.isEmpty()) {
    std::ifstream in("/proc/self/smaps");
    std::ofstream out(smaps.constData());
    out << in.rdbuf();
  }
}

}  // namespace tvx
