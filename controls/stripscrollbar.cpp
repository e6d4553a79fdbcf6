#include "controls/stripscrollbar.h"

#include <QHoverEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtMath>
#include <algorithm>
#include <cstring>

namespace tvx {

namespace {

// What QScrollBar::initStyleOption() (protected) gives.
QStyleOptionSlider optionOf(const QScrollBar* bar) {
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.subControls = QStyle::SC_None;
  opt.activeSubControls = QStyle::SC_None;
  opt.orientation = bar->orientation();
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  opt.upsideDown = bar->invertedAppearance();
  if (bar->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
  // A transient bar (which the styles used here are not) shows as flashed.
  if (bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar))
    opt.state |= QStyle::State_On;
  return opt;
}

}  // namespace

void TStripScrollBar::attach(QScrollBar* bar) { bar->installEventFilter(new TStripScrollBar(bar)); }

TStripScrollBar::TStripScrollBar(QScrollBar* bar) : QObject(bar), bar_(bar) {}

QStyle::SubControl TStripScrollBar::partAt(const QPoint& pos) const {
  const QStyleOptionSlider opt = optionOf(bar_);
  return bar_->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, pos, bar_);
}

bool TStripScrollBar::eventFilter(QObject* watched, QEvent* e) {
  if (watched != bar_) return false;
  switch (e->type()) {
    case QEvent::Paint:
      paint();
      return true;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      setHovered(partAt(static_cast<QHoverEvent*>(e)->position().toPoint()));
      return false;
    case QEvent::HoverLeave:
      setHovered(QStyle::SC_None);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The bar handles the press first, then what it did is read back.
      pressed(static_cast<QMouseEvent*>(e));
      return true;
    case QEvent::MouseMove:
      moved(static_cast<QMouseEvent*>(e));
      return false;
    case QEvent::MouseButtonRelease:
      released(static_cast<QMouseEvent*>(e));
      return false;
    case QEvent::Hide:
      pressed_ = QStyle::SC_None;
      pressedOutside_ = false;
      return false;
    default:
      return false;
  }
}

void TStripScrollBar::paint() {
  QStyleOptionSlider opt = optionOf(bar_);
  opt.subControls = QStyle::SC_All;
  if (pressed_ != QStyle::SC_None) {
    opt.activeSubControls = pressed_;
    if (!pressedOutside_) opt.state |= QStyle::State_Sunken;
  } else {
    opt.activeSubControls = hovered_;
  }
  // Each band of rows is drawn whole into an image of its own size, which
  // bounds the style's drawing whatever clipping it sets, and copied into
  // the bar's picture, which is then laid on the bar in one piece (so that
  // where the bar starts between two device pixels, its rows still meet).
  // Bands are counted in device pixels; only the number of rows counts, and
  // a horizontal bar is one band.
  const qreal ratio = bar_->devicePixelRatioF();
  const int columns = qCeil(bar_->width() * ratio);
  const int rows = qCeil(bar_->height() * ratio);
  QImage picture(columns, rows, QImage::Format_ARGB32_Premultiplied);
  QImage band(columns, std::min(rows, kBand), QImage::Format_ARGB32_Premultiplied);
  band.setDevicePixelRatio(ratio);
  for (int top = 0; top < rows; top += kBand) {
    band.fill(Qt::transparent);
    {
      QPainter p(&band);
      p.translate(0, -top / ratio);
      bar_->style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, bar_);
    }
    const int n = std::min(kBand, rows - top);
    for (int row = 0; row < n; ++row)
      std::memcpy(picture.scanLine(top + row), band.constScanLine(row),
                  static_cast<std::size_t>(band.bytesPerLine()));
  }
  picture.setDevicePixelRatio(ratio);
  QPainter(bar_).drawImage(QPointF(0, 0), picture);
}

void TStripScrollBar::setHovered(QStyle::SubControl part) {
  if (part == hovered_) return;
  hovered_ = part;
  bar_->update();
}

// QScrollBar's rules: any press first stops a part that repeats (an arrow or
// the page held); a press then counts when there is something to scroll, no
// other button is held, and it is the left button (or the middle one where
// the style lets it move the handle there).
void TStripScrollBar::pressed(QMouseEvent* e) {
  const bool middleMoves =
      bar_->style()->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition, nullptr, bar_);
  const bool counts =
      bar_->minimum() != bar_->maximum() && !(e->buttons() & ~e->button()) &&
      (e->button() == Qt::LeftButton || (middleMoves && e->button() == Qt::MiddleButton));
  const bool repeating =
      pressed_ != QStyle::SC_None && pressed_ != QStyle::SC_ScrollBarSlider && !pressedOutside_;
  const QStyle::SubControl part = partAt(e->position().toPoint());
  static_cast<QObject*>(bar_)->event(e);
  if (counts) {
    // A press on the page that moves the handle there goes on dragging it.
    pressed_ = bar_->isSliderDown() ? QStyle::SC_ScrollBarSlider : part;
    pressedOutside_ = false;
  } else if (repeating) {
    pressed_ = QStyle::SC_None;
  }
  bar_->update();
}

void TStripScrollBar::moved(QMouseEvent* e) {
  if (pressed_ == QStyle::SC_None || pressed_ == QStyle::SC_ScrollBarSlider) return;
  const QStyleOptionSlider opt = optionOf(bar_);
  const bool outside = !bar_->style()
                            ->subControlRect(QStyle::CC_ScrollBar, &opt, pressed_, bar_)
                            .contains(e->position().toPoint());
  if (outside == pressedOutside_) return;
  pressedOutside_ = outside;
  bar_->update();
}

void TStripScrollBar::released(QMouseEvent* e) {
  // Held on while another button still is.
  if (pressed_ == QStyle::SC_None || (e->buttons() & ~e->button())) return;
  pressed_ = QStyle::SC_None;
  pressedOutside_ = false;
  bar_->update();
}

}  // namespace tvx
