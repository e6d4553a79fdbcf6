#include "controls/paintedicon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tvx {

PaintedIconEngine::PaintedIconEngine(int size, Draw draw)
    : size_(std::max(1, size)), draw_(std::move(draw)) {}

QSize PaintedIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
  // A square: the largest that fits.
  const int side = std::min(size.width(), size.height());
  return {side, side};
}

QPixmap PaintedIconEngine::render(const QSize& devicePixels, qreal scale, QIcon::Mode mode) const {
  const int want = std::min(devicePixels.width(), devicePixels.height());
  if (want <= 0) return {};
  // Never drawn smaller than the picture's own size at this density: below
  // it the drawing is scaled down, as an icon of one pixmap is.
  const int own = std::max(1, static_cast<int>(std::lround(size_ * scale)));
  const int drawn = std::max(want, own);
  QPixmap pm(drawn, drawn);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    draw_(p, drawn);
  }
  if (drawn != want) pm = pm.scaled(want, want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QStyleOption opt;
    opt.palette = QApplication::palette();
    pm = QApplication::style()->generatedIconPixmap(mode, pm, &opt);
  }
  return pm;
}

QPixmap PaintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
  return render(size, 1.0, mode);
}

void PaintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State) {
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
  QPixmap pm = render(rect.size() * ratio, ratio, mode);
  pm.setDevicePixelRatio(ratio);
  painter->drawPixmap(rect, pm);
}

QList<QSize> PaintedIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
  // Its own size first, then larger ones for docks and task bars of dense
  // screens (a window icon is offered at these sizes).
  return {QSize(size_, size_), QSize(2 * size_, 2 * size_), QSize(4 * size_, 4 * size_)};
}

QIconEngine* PaintedIconEngine::clone() const { return new PaintedIconEngine(size_, draw_); }

QString PaintedIconEngine::key() const { return QStringLiteral("tvx.PaintedIconEngine"); }

void PaintedIconEngine::virtual_hook(int id, void* data) {
  if (id == QIconEngine::ScaledPixmapHook) {
    auto* arg = static_cast<QIconEngine::ScaledPixmapArgument*>(data);
    arg->pixmap = render(arg->size, arg->scale, arg->mode);
    return;
  }
  QIconEngine::virtual_hook(id, data);
}

QIcon paintedIcon(int size, PaintedIconEngine::Draw draw) {
  return QIcon(new PaintedIconEngine(size, std::move(draw)));
}

}  // namespace tvx
