#include "setup/setupgauge.h"

#include <QPainter>
#include <QStyle>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "controls/devicepixels.h"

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

// A sunken frame `n` pixels wide along the inside of `r`: dark on the top
// and left, light on the bottom and right, meeting on the diagonals, each
// line a row or column of whole pixels (as qDrawShadePanel lays it out in a
// painter's own pixels; that function cannot be asked to draw in device
// pixels at fractional scales).
void drawSunkenFrame(QPainter& p, const QRect& r, int n, const QColor& dark, const QColor& light) {
  const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
  for (int i = 0; i < n; ++i) {
    p.fillRect(QRect(x, y + i, w - 1 - i, 1), dark);              // top
    p.fillRect(QRect(x + i, y + n - i, 1, h - 1 - n + i), dark);  // left
  }
  for (int i = 0; i < n; ++i) {
    p.fillRect(QRect(x + i, y + h - 1 - i, w - i, 1), light);      // bottom
    p.fillRect(QRect(x + w - 1 - i, y + i, 1, h - n - i), light);  // right
  }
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

// The frame, the empty part and the bar are laid out on whole device pixels
// (the frame's lines as wide on every side, at any scale); the percentage is
// drawn in the widget's own coordinates, over the parts as laid out.
void SetupGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const DevicePixels d(p, *this);
  const int frame = kFrame * d.line;
  const QRect inner = d.rect.adjusted(frame, frame, -frame, -frame);
  const int span = maximum() - minimum();
  const int done =
      span > 0 ? static_cast<int>(static_cast<qint64>(inner.width()) * (value() - minimum()) / span)
               : 0;
  const QRect filled(inner.left(), inner.top(), std::clamp(done, 0, inner.width()), inner.height());
  const QRect empty(filled.right() + 1, inner.top(), inner.right() - filled.right(),
                    inner.height());
  const QTransform toWidget = p.deviceTransform().inverted();
  p.save();
  DevicePixels::use(p);
  drawSunkenFrame(p, d.rect, frame, palette().dark().color(), palette().light().color());
  p.fillRect(inner, kEmpty);
  p.fillRect(filled, bar_);
  p.restore();
  if (!isTextVisible()) return;

  // The text is drawn twice, each time clipped to one part, so that every
  // piece of it has the colour that reads on what lies under it.
  const QString label = text();
  const QRectF textBox = toWidget.mapRect(QRectF(inner));
  p.setFont(font());
  p.setClipRect(toWidget.mapRect(QRectF(filled)));
  p.setPen(textOnBar());
  p.drawText(textBox, Qt::AlignCenter, label);
  p.setClipRect(toWidget.mapRect(QRectF(empty)));
  p.setPen(textOnBackground());
  p.drawText(textBox, Qt::AlignCenter, label);
}

}  // namespace tvx
