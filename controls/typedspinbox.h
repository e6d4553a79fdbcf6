#pragma once
// A spin field into which any whole number of up to a few digits can be
// typed, as into the old spin edits: a typed value outside the range stays
// as typed while the field has the focus (and is read as it is), and
// leaving the field brings it back to the nearer bound. The arrows step
// within the range. (Qt's own spin box refuses the keystroke instead, so
// "51" in a 4-to-50 field could never be typed.)
#include <QSpinBox>

namespace tvx {

class TypedSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  TypedSpinBox(int maxDigits, QWidget* parent = nullptr);

 protected:
  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;

 private:
  int maxDigits_;
};

}  // namespace tvx
