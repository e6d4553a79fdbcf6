#pragma once
// An icon drawn by code at the size and pixel density it is shown at, so
// that it stays sharp at any scale (125 %, 150 %, 200 %), where an icon made
// from one small pixmap is that pixmap blown up.
//
// The icon is meant for a size (its picture's size at 100 %). Shown at that
// size or larger it is drawn at the device pixels it covers; asked for less,
// it is drawn at its own size and scaled down smoothly, just as an icon made
// from one pixmap of that size is, so at 100 % it looks the same as that icon
// pixel for pixel.
#include <QIcon>
#include <QIconEngine>
#include <QSize>
#include <functional>

class QPainter;

namespace tvx {

class PaintedIconEngine : public QIconEngine {
 public:
  // Draws the picture filling a square of the given device pixels on an
  // empty, transparent pixmap of that size (the painter works in its pixels).
  using Draw = std::function<void(QPainter&, int devicePixels)>;

  PaintedIconEngine(int size, Draw draw);

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;
  void virtual_hook(int id, void* data) override;

 private:
  // The picture for a square of device pixels, shown at a density of scale.
  QPixmap render(const QSize& devicePixels, qreal scale, QIcon::Mode mode) const;

  int size_;
  Draw draw_;
};

// An icon meant for size x size, drawn by draw.
QIcon paintedIcon(int size, PaintedIconEngine::Draw draw);

}  // namespace tvx
