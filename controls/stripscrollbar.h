#pragma once
// Paints a scroll bar through its style in bands of at most 32 rows of
// device pixels.
//
// Qt's raster engine hands a fill of more than about a hundred spans that is
// not one solid colour (the style's shaded groove and handle) to a pool of
// worker threads. A tall scroll bar painted in one piece would start that
// pool, two threads, on the window's first paint. Drawn band by band, each
// into an image of its own, copied into the bar's picture that is then laid
// on the bar in one piece, every fill stays below that size and is done on
// the painting thread. The pixels are the same as
// the style's bar painted in one piece at scales 1, 1.25, 1.5, 1.75, 2, 2.5
// and 4; at 3, one column of device pixels beside the lower arrow (48 rows)
// comes out a shade lighter.
//
// It is attached to a bar as an event filter, so the bar stays the one its
// owner made and connected (the tape pages by whole lines through its
// own bar's signals). Since it paints, it keeps the two states the style
// shows that QScrollBar keeps privately: the part under the mouse and the
// part held down, by QScrollBar's own rules.
#include <QObject>
#include <QStyle>

class QMouseEvent;
class QScrollBar;

namespace tvx {

class TStripScrollBar : public QObject {
 public:
  // Paints `bar` from now on; owned by it.
  static void attach(QScrollBar* bar);

  // The rows of device pixels painted in one pass.
  static constexpr int kBand = 32;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  explicit TStripScrollBar(QScrollBar* bar);
  QStyle::SubControl partAt(const QPoint& pos) const;
  void paint();
  void pressed(QMouseEvent* e);
  void moved(QMouseEvent* e);
  void released(QMouseEvent* e);
  void setHovered(QStyle::SubControl part);

  QScrollBar* bar_;
  QStyle::SubControl hovered_ = QStyle::SC_None;
  QStyle::SubControl pressed_ = QStyle::SC_None;
  bool pressedOutside_ = false;
};

}  // namespace tvx
