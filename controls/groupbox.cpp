#include "controls/groupbox.h"

#include <QRegion>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>

namespace tvx {

namespace {

// The colour `over` at `alpha` (0..255) laid on `ground`, as one opaque colour.
QColor over(const QColor& ground, const QColor& colour, int alpha) {
  auto mix = [alpha](int g, int c) { return (g * (255 - alpha) + c * alpha + 127) / 255; };
  return {mix(ground.red(), colour.red()), mix(ground.green(), colour.green()),
          mix(ground.blue(), colour.blue())};
}

// What lies under the box: its own background when it fills it, otherwise
// that of the nearest ancestor that does (or the window's).
QColor groundOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (p->autoFillBackground() || p->isWindow()) return p->palette().color(p->backgroundRole());
  return w->palette().color(QPalette::Window);
}

}  // namespace

void TGroupBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionGroupBox opt;
  initStyleOption(&opt);
  const QStyle* s = style();

  // The outline: where and how Fusion draws its frame picture (a 1-pixel
  // grey line at 20 % opacity with rounded corners over a barely darker
  // inside), starting below the title line.
  //
  // Translucent fills over more than about a hundred pixel rows are spread by
  // Qt's raster engine over a pool of threads, which a box this tall would
  // start on the first paint. The line and the inside are therefore filled
  // as the opaque colours they make over the ground, and only the rounded
  // corners, a few pixels each, are drawn translucent.
  constexpr int kTopMargin = 4;
  constexpr int kRadius = 2;
  const QColor kLine(117, 117, 117);
  constexpr int kLineAlpha = 50;
  constexpr int kInsideAlpha = 3;
  const int titleHeight =
      std::max(s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), opt.fontMetrics.height());
  const QRect frame = s->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, this)
                          .adjusted(0, titleHeight + kTopMargin, 0, 0);
  if (frame.width() > 2 * (kRadius + 1) && frame.height() > 2 * (kRadius + 1)) {
    const QColor ground = groundOf(this);
    // An edge pixel is half covered by the inside and wholly by the line.
    const QColor line = over(over(ground, Qt::black, kInsideAlpha / 2), kLine, kLineAlpha);
    p.fillRect(frame.adjusted(1, 1, -1, -1), over(ground, Qt::black, kInsideAlpha));
    const int c = kRadius + 1;  // corner square
    p.fillRect(frame.left() + c, frame.top(), frame.width() - 2 * c, 1, line);
    p.fillRect(frame.left() + c, frame.bottom(), frame.width() - 2 * c, 1, line);
    p.fillRect(frame.left(), frame.top() + c, 1, frame.height() - 2 * c, line);
    p.fillRect(frame.right(), frame.top() + c, 1, frame.height() - 2 * c, line);

    QRegion corners;
    corners += QRect(frame.topLeft(), QSize(c, c));
    corners += QRect(frame.right() - c + 1, frame.top(), c, c);
    corners += QRect(frame.left(), frame.bottom() - c + 1, c, c);
    corners += QRect(frame.right() - c + 1, frame.bottom() - c + 1, c, c);
    p.save();
    p.setClipRegion(corners);
    p.fillRect(frame, ground);
    p.setRenderHint(QPainter::Antialiasing);
    QColor pen = kLine;
    pen.setAlpha(kLineAlpha);
    QColor inside(Qt::black);
    inside.setAlpha(kInsideAlpha);
    p.setPen(pen);
    p.setBrush(inside);
    p.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.restore();
  }

  // The title (and anything else of the box) as the style draws it, the
  // frame left out.
  opt.subControls &= ~QStyle::SC_GroupBoxFrame;
  s->drawComplexControl(QStyle::CC_GroupBox, &opt, &p, this);
}

}  // namespace tvx
