#include "controls/stripscrollbar.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

namespace tvx {

QStyle::SubControl TStripScrollBar::partAt(const QPoint& pos) const {
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, pos, this);
}

void TStripScrollBar::paintEvent(QPaintEvent*) {
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  opt.subControls = QStyle::SC_All;
  if (pressed_ != QStyle::SC_None) {
    opt.activeSubControls = pressed_;
    if (!pressedOutside_) opt.state |= QStyle::State_Sunken;
  } else {
    opt.activeSubControls = hovered_;
  }
  // Each band of rows is drawn whole into an image of its own size, which
  // bounds the style's drawing whatever clipping it sets, and is then laid on
  // the bar. Only the number of rows counts; a horizontal bar is one band.
  const qreal ratio = devicePixelRatioF();
  QImage band(QSize(width(), std::min(height(), kBand)) * ratio,
              QImage::Format_ARGB32_Premultiplied);
  band.setDevicePixelRatio(ratio);
  QPainter bar(this);
  for (int top = 0; top < height(); top += kBand) {
    band.fill(Qt::transparent);
    {
      QPainter p(&band);
      p.translate(0, -top);
      style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
    }
    bar.drawImage(QPoint(0, top), band);
  }
}

bool TStripScrollBar::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      if (const auto part = partAt(static_cast<QHoverEvent*>(e)->position().toPoint());
          part != hovered_) {
        hovered_ = part;
        update();
      }
      break;
    case QEvent::HoverLeave:
      if (hovered_ != QStyle::SC_None) {
        hovered_ = QStyle::SC_None;
        update();
      }
      break;
    default:
      break;
  }
  return QScrollBar::event(e);
}

void TStripScrollBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton || e->button() == Qt::MiddleButton) {
    pressed_ = partAt(e->position().toPoint());
    pressedOutside_ = false;
  }
  QScrollBar::mousePressEvent(e);
  update();
}

void TStripScrollBar::mouseMoveEvent(QMouseEvent* e) {
  if (pressed_ != QStyle::SC_None && pressed_ != QStyle::SC_ScrollBarSlider) {
    const bool outside = partAt(e->position().toPoint()) != pressed_;
    if (outside != pressedOutside_) {
      pressedOutside_ = outside;
      update();
    }
  }
  QScrollBar::mouseMoveEvent(e);
}

void TStripScrollBar::mouseReleaseEvent(QMouseEvent* e) {
  if (!(e->buttons() & (Qt::LeftButton | Qt::MiddleButton))) {
    pressed_ = QStyle::SC_None;
    pressedOutside_ = false;
    update();
  }
  QScrollBar::mouseReleaseEvent(e);
}

}  // namespace tvx
