#pragma once
// Lines of a painted control on whole device pixels.
//
// At 125 %, 150 % or 175 % a one-pixel line drawn in logical coordinates is
// smeared over one or two device pixels, differently on each side, and an
// antialiased edge turns grey. A control that draws bevels, frames or focus
// rectangles takes its own rectangle in device pixels from here, makes each
// line a whole number of device pixels wide (the scale rounded, at least
// one) and draws in device pixels. At 100 % this is the plain pixel grid.
#include <QPainter>
#include <QRect>
#include <QTransform>
#include <QWidget>
#include <algorithm>

namespace tvx {

struct DevicePixels {
  // Where the painter, as it is now, puts the widget on its device.
  DevicePixels(const QPainter& p, const QWidget& w) {
    const QTransform t = p.deviceTransform();
    // The painter's own scale (the screen's, or that of a pixmap the widget
    // is grabbed into).
    scale = t.m11() > 0 ? t.m11() : w.devicePixelRatioF();
    line = std::max(1, qRound(scale));
    const QPointF topLeft = t.map(QPointF(0, 0));
    const QPointF bottomRight = t.map(QPointF(w.width(), w.height()));
    rect = QRect(QPoint(qRound(topLeft.x()), qRound(topLeft.y())),
                 QPoint(qRound(bottomRight.x()) - 1, qRound(bottomRight.y()) - 1));
  }

  // A logical length as device pixels.
  int px(qreal logical) const { return qRound(logical * scale); }

  // From here on the painter draws in device pixels (save and restore its
  // state around it).
  static void use(QPainter& p) {
    p.setWorldTransform(p.deviceTransform().inverted() * p.worldTransform());
  }

  QRect rect;         // the widget in device pixels
  qreal scale = 1.0;  // device pixels per logical pixel
  int line = 1;       // device pixels per logical line
};

}  // namespace tvx
