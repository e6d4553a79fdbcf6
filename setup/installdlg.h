#pragma once
// The installer's backdrop: a borderless blue window filling the screen.
// Whenever it is painted it brings up the target dialog.
#include <QWidget>

namespace tvx {

class SetupProgram;

class TInstallDlg : public QWidget {
  Q_OBJECT
 public:
  explicit TInstallDlg(SetupProgram& program);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormPaint();

  SetupProgram& program_;
  bool showPending_ = false;
};

}  // namespace tvx
