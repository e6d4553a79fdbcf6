#pragma once
// A fixed drop-down list (no typing) of the module windows. Assistive
// technology announces it by the name of its label ("Payment Period:"), with
// the item it shows as its value: the stock combo box of Qt on Linux would
// announce the item instead.
#include <QComboBox>

namespace tvx {

class ChoiceList : public QComboBox {
  Q_OBJECT
 public:
  explicit ChoiceList(QWidget* parent = nullptr);
};

}  // namespace tvx
