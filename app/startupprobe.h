#pragma once
// Start-up measurement for bench/startup.sh. When TIVADEX_STARTUP_PROBE holds
// the wall-clock time (nanoseconds since the epoch) at which the program was
// started, the first exposed window prints "startup_ms=<ms> rss_kib=<KiB>"
// and the program quits. Without the variable nothing is installed.
#include <QObject>

namespace tvx {

class StartupProbe : public QObject {
 public:
  static void installIfAsked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit StartupProbe(long long startNs, QObject* parent) : QObject(parent), startNs_(startNs) {}
  long long startNs_;
  bool done_ = false;
};

}  // namespace tvx
