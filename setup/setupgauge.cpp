#include "setup/setupgauge.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace tvx {

namespace {

constexpr int kFrame = 2;
const QColor kEmpty(0x00, 0x00, 0x00);

// Relative luminance as the web's contrast rules define it.
double luminance(const QColor& c) {
  auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Black or white, whichever stands out more on the colour.
QColor readableOn(const QColor& background) {
  const double l = luminance(background);
  return (l + 0.05) / 0.05 > 1.05 / (l + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

SetupGauge::SetupGauge(const QColor& bar, QWidget* parent) : QProgressBar(parent), bar_(bar) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(true);
  setFormat(QStringLiteral("%p%"));
  setAlignment(Qt::AlignCenter);
}

QColor SetupGauge::textOnBar() const { return readableOn(bar_); }
QColor SetupGauge::textOnBackground() const { return readableOn(kEmpty); }

void SetupGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  qDrawShadePanel(&p, rect(), palette(), true, kFrame);
  const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
  p.fillRect(inner, kEmpty);

  const int span = maximum() - minimum();
  const int done =
      span > 0 ? static_cast<int>(static_cast<qint64>(inner.width()) * (value() - minimum()) / span)
               : 0;
  const QRect filled(inner.left(), inner.top(), std::clamp(done, 0, inner.width()), inner.height());
  p.fillRect(filled, bar_);
  if (!isTextVisible()) return;

  // The text is drawn twice, each time clipped to one part, so that every
  // piece of it has the colour that reads on what lies under it.
  const QString label = text();
  p.setFont(font());
  p.setClipRect(filled);
  p.setPen(textOnBar());
  p.drawText(inner, Qt::AlignCenter, label);
  p.setClipRect(
      QRect(filled.right() + 1, inner.top(), inner.right() - filled.right(), inner.height()));
  p.setPen(textOnBackground());
  p.drawText(inner, Qt::AlignCenter, label);
}

}  // namespace tvx
