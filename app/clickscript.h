#pragma once
// A test-only way to drive the installed program, used by
// scripts/test-package.sh on the extracted package. When TIVADEX_CLICK_SCRIPT
// holds button object names separated by blanks ("But4 But2 ButStore But3"),
// the program clicks them in order once its first window is shown, prints
//
//   settings=<path of CUSTOM.INI>
//   help_file=<help file>   help_line=<first line of the topic>   (per help shown)
//   display=<display text>
//
// and closes its windows as a user would, so the settings are saved. A help
// topic is printed instead of shown; any other dialog that opens meanwhile is
// printed as "dialog=<title>: <text>" and ends the run with exit status 3, an
// unknown name with "missing=<name>" and status 2. It only presses buttons a
// user can press. Without the variable nothing is installed.
#include <QObject>
#include <QStringList>

namespace tvx {

class ClickScript : public QObject {
 public:
  static void installIfAsked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClickScript(QStringList names, QObject* parent);
  void run();
  void watchForDialogs();

  QStringList names_;
  bool started_ = false;
};

}  // namespace tvx
