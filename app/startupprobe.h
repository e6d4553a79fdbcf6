#pragma once
// Start-up measurement for bench/startup.sh. When TIVADEX_STARTUP_PROBE holds
// the wall-clock time (nanoseconds since the epoch) at which the program was
// started, the program quits as soon as its first window has been painted and
// handed to the window system, and prints two lines:
//
//   startup_ms=<exec to first painted frame> app_ms=<exec to the probe's
//   installation, right after the application object> expose_ms=<exec to the
//   first expose of a window (mapped)> paints=<widgets painted in that frame>
//   rss_kib=<VmRSS> hwm_kib=<VmHWM, the peak>
//
// and a second one naming the threads running at that moment:
//
//   startup_threads=<name>|<name>|...
//
// The frame counts once a window's expose or update request has been handled
// and at least one widget was painted in it: Qt Widgets paints and flushes the
// backing store inside that handling. Without the variable nothing is
// installed.
#include <QObject>

namespace tvx {

class StartupProbe : public QObject {
 public:
  static void installIfAsked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StartupProbe(long long startNs, QObject* parent);
  void report();

  long long startNs_;
  long long appNs_ = 0;
  long long exposeNs_ = 0;
  long long frameNs_ = 0;
  int paints_ = 0;
  bool inside_ = false;
  bool done_ = false;
};

}  // namespace tvx
