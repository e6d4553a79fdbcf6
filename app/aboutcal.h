#pragma once
// The about box: the program picture, the product name, its version and a
// one-line description, and an Exit button.
#include <QDialog>

namespace tvx {

class TAboutCal : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutCal(QWidget* parent = nullptr);
};

}  // namespace tvx
