#include "controls/numericfield.h"

#include <QKeyEvent>

namespace tvx {

NumericField::NumericField(QWidget* parent) : QLineEdit(parent) {}

void NumericField::keyPressEvent(QKeyEvent* e) {
  // Typing limit: a printable character is refused once the field is full.
  if (typingLimit_ > 0 && !e->text().isEmpty() && e->text().at(0).isPrint() &&
      text().size() - selectedText().size() >= typingLimit_) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

}  // namespace tvx
