/*
 * Paints a borderless blue backdrop and, after each paint, brings up the target dialog through a
 * call queued on the event loop, unless the program has ended or there is no target dialog.
 */
#include "setup/installdlg.h"

#include <QMetaObject>

#include "setup/drivesdlg.h"
#include "setup/setupprogram.h"
#include "setup/setupstyle.h"

namespace tvx {

TInstallDlg::TInstallDlg(SetupProgram& program) : QWidget(nullptr), program_(program) {
  setObjectName(QStringLiteral("InstallDlg"));
  setWindowTitle(QStringLiteral("Tivadex Installation"));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setupstyle::setBackground(this, kBlue);
}

void TInstallDlg::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  FormPaint();
}

void TInstallDlg::FormPaint() {
  // Showing another window from inside a paint is left to the event loop.
  if (showPending_) return;
  // Paints that come before the queued call runs add no second call; the flag is cleared when the
  // call runs.
  showPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        showPending_ = false;
        if (program_.ended()) return;
        TDrivesDlg* dlg = program_.drivesDlg();
        if (!dlg) return;
        dlg->show();
        dlg->raise();
      },
      Qt::QueuedConnection);
}

}  // namespace tvx
