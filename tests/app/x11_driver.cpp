// Runs the real main window on an X server for the X11 tests, which read
// what the server and the window manager hold (titles, frame placement)
// with xprop and xwininfo while this program waits.
//
//   x11_driver place <dir>   shows the main window (settings from <dir>),
//                            prints "window main <id> <frame x> <frame y>"
//                            once it is mapped and framed, waits for a line
//                            on stdin, then presses Off.
//   x11_driver titles <dir>  shows the main window and then, one after the
//                            other, an area notebook, the loan window, the
//                            Clr Mem question, the help viewer and the
//                            general error box; prints "window <kind> <id>"
//                            for each and waits for a line on stdin before
//                            closing it.
//   x11_driver sizes <dir>   opens, one after the other, each of the seven
//                            financial windows and the three geometry
//                            notebooks; prints "window <kind> <id> ..." for
//                            each once it is active and framed, waits for a
//                            line on stdin, then closes it.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include "app/calculator1.h"
#include "platform/application.h"

namespace {

void waitMapped(QWidget* w, bool active) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QWindow* h = w->windowHandle();
    // Mapped, and the window manager's frame around it known (and, where
    // asked, the window active, which is when some windows take their size).
    if (h && h->isExposed() && w->frameGeometry() != w->geometry() && t.elapsed() > 300 &&
        (!active || w->isActiveWindow()))
      return;
  }
}

bool waitActive = false;

void report(const char* kind, QWidget* w) {
  waitMapped(w, waitActive);
  if (waitActive) {
    // What the program itself asks for, after activation has had its effect.
    QApplication::processEvents(QEventLoop::AllEvents, 200);
  }
  std::printf("window %s %llu %d %d\n", kind, static_cast<unsigned long long>(w->winId()),
              w->frameGeometry().x(), w->frameGeometry().y());
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);
}

// Reports the modal window the next step opens, then closes it.
void reportModal(const char* kind, const std::function<void()>& open) {
  QTimer::singleShot(0, [kind] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
      std::printf("missing %s\n", kind);
      std::fflush(stdout);
      return;
    }
    report(kind, w);
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  open();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  tvx::TivadexApplication app(argc, argv);
  const std::string mode = argv[1];
  tvx::Tcalculator1 w(argv[2]);
  w.show();
  if (mode == "place") {
    report("main", &w);
    w.button("ColorButton9")->click();  // Off
    return w.isVisible() ? 1 : 0;
  }
  if (mode == "titles") {
    report("main", &w);
    reportModal("area", [&] { w.button("AreaBut")->click(); });
    reportModal("loan", [&] { w.button("LoanBut")->click(); });
    reportModal("confirm", [&] { w.button("ClearMemBut")->click(); });
    reportModal("help", [&] { w.ShowButtonHelp(QStringLiteral("Tape")); });
    reportModal("error", [] { tvx::showGeneralError("Floating point overflow"); });
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
  }
  if (mode == "sizes") {
    waitMapped(&w, false);
    waitActive = true;
    const std::pair<const char*, const char*> buttons[] = {
        {"currency", "CurrencyBut"},   {"loan", "LoanBut"},          {"dividend", "ColorButton3"},
        {"financial", "ColorButton5"}, {"pricing", "ProfitLossBut"}, {"interest", "ColorButton7"},
        {"invest", "ColorButton8"},    {"area", "AreaBut"},          {"volume", "VolumeBut"},
        {"surface", "SurfaceAreaBut"}};
    for (const auto& [kind, button] : buttons) {
      QAbstractButton* b = w.button(button);
      if (!b) {
        std::printf("missing %s\n", kind);
        std::fflush(stdout);
        continue;
      }
      reportModal(kind, [b] { b->click(); });
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
  }
  return 2;
}
