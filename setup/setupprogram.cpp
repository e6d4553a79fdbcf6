/*
 * Builds the installer's four windows around one program manager and gives each of them the
 * program icon. start() shows the backdrop over the whole screen. The dialogs read the target
 * through targetPath(), wait through pause() and close the program through finish() or
 * endProgram(). pause() and endProgram() call the functions tests set when there are any, and
 * ended_ is the one flag that cuts a running pause short and turns later end or finish calls into
 * no-ops.
 */
#include "setup/setupprogram.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QScreen>
#include <QThread>

#include "platform/msgbox.h"
#include "setup/copydlg.h"
#include "setup/desktopmenumanager.h"
#include "setup/drivesdlg.h"
#include "setup/groupdlg.h"
#include "setup/installdlg.h"
#include "setup/setupstyle.h"
#include "setup/targetrules.h"

namespace tvx {

SetupProgram::SetupProgram() : pm_(std::make_unique<DesktopMenuManager>()) {
  // The backdrop is made first because the other three dialogs are given it at construction.
  installDlg_ = new TInstallDlg(*this);
  copyDlg_ = new TCopyDlg(installDlg_);
  groupDlg_ = new TGroupDlg(*this, installDlg_);
  drivesDlg_ = new TDrivesDlg(*this, installDlg_);
  // The program's icon on every window, message boxes and help included.
  const QIcon icon = setupstyle::programIcon();
  QApplication::setWindowIcon(icon);
  for (QWidget* w : {static_cast<QWidget*>(installDlg_), static_cast<QWidget*>(copyDlg_),
                     static_cast<QWidget*>(groupDlg_), static_cast<QWidget*>(drivesDlg_)}) {
    w->setWindowIcon(icon);
  }
}

SetupProgram::~SetupProgram() { delete installDlg_; }

void SetupProgram::start() {
  // Without a window manager "maximized" means nothing: cover the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    installDlg_->setGeometry(screen->geometry());
  }
  installDlg_->showMaximized();
}

std::string SetupProgram::targetPath() const {
  return absoluteTarget(drivesDlg_->Edit2->text().toStdString(), QDir::currentPath().toStdString());
}

void SetupProgram::pause(int seconds) {
  if (pause_) {
    pause_(seconds);
    return;
  }
  // The windows keep being painted and Abort keeps answering while we wait.
  QElapsedTimer timer;
  timer.start();
  // The wait ends early once endProgram() has run, so Abort does not sit out the rest of the
  // pause.
  while (!ended_ && timer.elapsed() < seconds * 1000LL) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

void SetupProgram::endProgram() {
  // Repeat calls do nothing: the windows are hidden and the loop is left once.
  if (ended_) return;
  ended_ = true;
  for (QWidget* w : {static_cast<QWidget*>(groupDlg_), static_cast<QWidget*>(copyDlg_),
                     static_cast<QWidget*>(drivesDlg_), static_cast<QWidget*>(installDlg_)}) {
    w->hide();
  }
  if (end_) {
    end_();
  } else {
    QCoreApplication::quit();
  }
}

void SetupProgram::finish(const QString& message) {
  // finishing_ is set before the box opens, so a second call arriving while it is shown returns at
  // once instead of stacking another box.
  if (finishing_ || ended_) return;
  finishing_ = true;
  infoBox(drivesDlg_, message, QStringLiteral("Information"));
  endProgram();
}

}  // namespace tvx
