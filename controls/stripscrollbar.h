#pragma once
// A scroll bar drawn by the style in bands of at most 64 pixel rows.
//
// Qt's raster engine hands a fill of more than about a hundred rows that is
// not one solid colour (the style's shaded groove and handle) to a pool of
// worker threads. A tall scroll bar painted in one piece would start that
// pool, two threads, on the window's first paint. Drawn band by band, each
// into an image of its own and then laid on the bar, every fill stays below
// that size and is done on the painting thread; the pixels are the same.
//
// Since the bar paints itself, it keeps the two states the style shows that
// QScrollBar keeps privately: the part under the mouse and the part held down.
#include <QScrollBar>
#include <QStyle>

namespace tvx {

class TStripScrollBar : public QScrollBar {
 public:
  explicit TStripScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr)
      : QScrollBar(orientation, parent) {}

  // The rows painted in one pass.
  static constexpr int kBand = 64;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QStyle::SubControl partAt(const QPoint& pos) const;

  QStyle::SubControl hovered_ = QStyle::SC_None;
  QStyle::SubControl pressed_ = QStyle::SC_None;
  bool pressedOutside_ = false;
};

}  // namespace tvx
