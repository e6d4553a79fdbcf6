#include "app/programpicture.h"

#include <QPainter>

#include "controls/paintedicon.h"
#include "platform/colours.h"

namespace tvx {

namespace {

// The picture on a square of size device pixels.
void drawProgramPicture(QPainter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal u = size / 16.0;
  // Body.
  p.setPen(QPen(Qt::black, std::max<qreal>(1.0, u * 0.6)));
  p.setBrush(kTeal);
  p.drawRoundedRect(QRectF(2 * u, 0.5 * u, 12 * u, 15 * u), 1.5 * u, 1.5 * u);
  // Display.
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(3.5 * u, 2 * u, 9 * u, 3 * u));
  p.setBrush(Qt::yellow);
  p.drawRect(QRectF(9.5 * u, 3 * u, 2 * u, 1 * u));
  // Keys: 3 x 3, the last column's lowest key red.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      p.setBrush(r == 2 && c == 2 ? kRed : kWhite);
      p.drawRect(QRectF((3.5 + c * 3.2) * u, (6.5 + r * 2.8) * u, 2.4 * u, 2 * u));
    }
}

}  // namespace

QIcon programPicture(int size) { return paintedIcon(size, drawProgramPicture); }

}  // namespace tvx
