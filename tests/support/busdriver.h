#pragma once
// Shared by the drivers that open windows for a check that reads them over
// the accessibility bus (tests/support/atspi_check.py): lines to the check,
// message boxes told instead of shown, windows side by side, and commands
// read from standard input.
#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include "platform/msgbox.h"

namespace tvx::test {

// One line to the check, flushed: the check waits for each line.
inline void say(const std::string& line) { std::cout << line << std::endl; }

// Any message box is printed as "box <title>: <text>" and answered, so the
// check sees it and fails.
inline void tellBoxes() {
  setMessageBoxHook([](const ShownBox& b) {
    say("box " + b.title.toStdString() + ": " + b.text.toStdString());
    return QMessageBox::Ok;
  });
  setGeneralErrorHook([](const std::string& text) { say("box general error: " + text); });
}

// Shows the windows (dialogs), not modal so that each can be reached, each
// `step` pixels to the right of the one before (0: where they open), and
// lets them settle (activation, first paint) before they are read. False,
// the window named, when one is not shown.
template <class Windows>
bool showSideBySide(const Windows& windows, int step) {
  int x = 0;
  for (const auto& w : windows) {
    w->setModal(false);
    if (step > 0) {
      w->move(x, 0);
      x += step;
    }
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
      say("not shown: " + w->windowTitle().toStdString());
      return false;
    }
  }
  QTest::qWait(200);
  return true;
}

// Says "ready", then hands each line of standard input to `answer`, which
// says what it has to say and "ready"; a line it does not know (it returns
// false) is told as an unknown command. Quits at the end of the input, with
// the event loop's status.
inline int answerCommands(QApplication& app,
                          const std::function<bool(const std::string&)>& answer) {
  say("ready");
  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      input.setEnabled(false);
      QTimer::singleShot(0, &app, &QCoreApplication::quit);
      return;
    }
    if (!answer(line)) say("unknown command: " + line);
  });
  return app.exec();
}

}  // namespace tvx::test
