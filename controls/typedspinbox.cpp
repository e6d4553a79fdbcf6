/*
 * Lets a spin field hold any digit string of up to maxDigits while it is typed: validate refuses
 * only non-digits or overlong text and keeps out-of-range numbers as Intermediate, and fixup then
 * clamps them into the range.
 */
#include "controls/typedspinbox.h"

#include <QLineEdit>
#include <algorithm>

namespace tvx {

namespace {

bool allDigits(const QString& t) {
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return !t.isEmpty();
}

}  // namespace

TypedSpinBox::TypedSpinBox(int maxDigits, QWidget* parent)
    : QSpinBox(parent), maxDigits_(maxDigits) {
  lineEdit()->setMaxLength(maxDigits);
}

QValidator::State TypedSpinBox::validate(QString& text, int&) const {
  if (text.isEmpty()) return QValidator::Intermediate;
  if (text.size() > maxDigits_ || !allDigits(text)) return QValidator::Invalid;
  const int v = text.toInt();
  // With range 4 to 50, "51" is Intermediate, so the keystroke stays.
  return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TypedSpinBox::fixup(QString& text) const {
  if (!allDigits(text)) return;  // an empty field keeps the last value
  // "51" in a 4-to-50 field becomes "50".
  text = QString::number(std::clamp(text.toInt(), minimum(), maximum()));
}

}  // namespace tvx
