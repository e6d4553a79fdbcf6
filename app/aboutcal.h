#pragma once
// The about box: the program picture, the product name, its version and a
// one-line description, and an Exit button. The picture is drawn at the
// pixel density of the screen the box is on, and drawn again when that
// changes (the box moved to a screen of another scale, or the scale changed).
#include <QDialog>

class QLabel;

namespace tvx {

class TAboutCal : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutCal(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* picture_ = nullptr;
};

}  // namespace tvx
