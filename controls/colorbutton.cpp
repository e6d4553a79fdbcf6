#include "controls/colorbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "controls/devicepixels.h"

namespace tvx {

TColorButton::TColorButton(QWidget* parent) : QAbstractButton(parent) {
  color_ = QApplication::palette().color(QPalette::Button);
  resize(75, 25);
  // Like the old control, a click does not take the focus; Tab does.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColorButton::setAlignment(TAlignment a) {
  alignment_ = a;
  update();
}

void TColorButton::setBevelStyle(TButtonBevel b) {
  bevelStyle_ = b;
  update();
}

void TColorButton::setBevelSize(int n) {
  bevelSize_ = n <= 0 ? 1 : n;
  applyAutoSize();
  update();
}

// Only a caption that changes is set again: each new accessible name is an
// event a screen reader hears, and the window sets every changing caption
// after each key.
void TColorButton::setCaption(const QString& c) {
  if (c == text() && !accessibleName().isEmpty()) return;
  setText(c);
  setAccessibleName(strippedCaption(c));
  update();
}

void TColorButton::setColor(const QColor& c) {
  color_ = c;
  update();
}

void TColorButton::setFontColor(const QColor& c) {
  fontColor_ = c;
  update();
}

void TColorButton::setPicture(const QPixmap& p) {
  if (p.cacheKey() == picture_.cacheKey()) return;
  picture_ = p;
  applyAutoSize();
  update();
}

void TColorButton::setSpacing(int n) {
  spacing_ = n < 0 ? 0 : n;
  update();
}

void TColorButton::setButtonStyle(TButtonStyles s) {
  if (s == style_) return;
  style_ = s;
  applyAutoSize();
  update();
}

TColorButton::State TColorButton::state() const {
  if (!isEnabled()) return State::Disabled;
  return isDown() ? State::Down : State::Up;
}

QString TColorButton::strippedCaption(const QString& caption, int* keyPos) {
  int amp = caption.indexOf(QLatin1Char('&'));
  if (keyPos) *keyPos = 0;
  if (amp < 0) return caption;
  QString t = caption;
  t.remove(amp, 1);
  if (keyPos && amp < t.size()) *keyPos = amp + 1;
  return t;
}

QChar TColorButton::accelerator() const {
  int k = 0;
  QString t = strippedCaption(text(), &k);
  return k > 0 ? t.at(k - 1) : QChar();
}

bool TColorButton::dialogChar(QChar c) {
  QChar a = accelerator();
  if (a.isNull() || !isEnabled()) return false;
  if (a.toUpper() != c.toUpper()) return false;
  click();
  return true;
}

QColor TColorButton::lighter(const QColor& c) {
  QColor rgb = c.toRgb();
  return QColor(std::min(rgb.red() + 64, 255), std::min(rgb.green() + 64, 255),
                std::min(rgb.blue() + 64, 255));
}

QColor TColorButton::darker(const QColor& c) {
  QColor rgb = c.toRgb();
  return QColor(std::max(rgb.red() - 64, 0), std::max(rgb.green() - 64, 0),
                std::max(rgb.blue() - 64, 0));
}

void TColorButton::applyAutoSize() {
  if (picture_.isNull() || !(style_ & bsAutoSize)) return;
  QSize want(picture_.width() + 2 * bevelSize_, picture_.height() + 2 * bevelSize_);
  if (size() != want) resize(want);
}

void TColorButton::paintEvent(QPaintEvent*) {
  applyAutoSize();
  QPainter p(this);
  const int w = width();
  const int h = height();
  p.fillRect(rect(), color_);
  const DevicePixels g(p, *this);

  // Bevel: BevelSize frames, each one line wide.
  if (bevelStyle_ != bbNone) {
    bool sunken = isDown() != (bevelStyle_ == bbLowered);
    QColor tl = sunken ? darker(color_) : lighter(color_);
    QColor br = sunken ? lighter(color_) : darker(color_);
    p.save();
    DevicePixels::use(p);
    const int n = g.line;
    for (int i = 0; i < bevelSize_; ++i) {
      const int l = g.rect.left() + i * n, t = g.rect.top() + i * n;
      const int r = g.rect.right() + 1 - (i + 1) * n;  // the right line's first pixel
      const int b = g.rect.bottom() + 1 - (i + 1) * n;
      if (r < l || b < t) break;
      // Top and left, then bottom and right over their corners.
      p.fillRect(QRect(l, t, r + n - l, n), tl);
      p.fillRect(QRect(l, t, n, b + n - t), tl);
      p.fillRect(QRect(l, b, r + n - l, n), br);
      p.fillRect(QRect(r, t, n, b + n - t), br);
    }
    p.restore();
  }

  if (hasFocus() && (style_ & bsShowFocus) && isEnabled()) drawFocusRect(p, g);

  if (!picture_.isNull()) {
    const int b = bevelSize_ + spacing_;
    const int pw = picture_.width(), ph = picture_.height();
    if (style_ & bsStretch) {
      p.drawPixmap(QRect(QPoint(b, b), QPoint(w - b - 1, h - b - 1)), picture_);
    } else {
      int x = (w - pw) / 2, y = (h - ph) / 2;  // centred
      if (!(style_ & bsCenter)) {
        switch (alignment_) {
          case alTopLeft:
          case alTopCenter:
          case alTopRight:
            y = h - b - ph;
            break;
          case alBottomLeft:
          case alBottomCenter:
          case alBottomRight:
            y = b;
            break;
          case alMiddleLeft:
            x = w - b - pw;
            break;
          case alMiddleRight:
            x = b;
            break;
          case alMiddleCenter:
            break;
        }
      }
      p.drawPixmap(x, y, picture_);
    }
  }

  if (!text().isEmpty()) {
    if (isEnabled()) {
      drawCaption(p, 0, fontColor_);
    } else {
      drawCaption(p, 1, lighter(color_));
      drawCaption(p, 0, darker(color_));
    }
  }
}

// The dotted focus rectangle, Spacing - 1 inside the bevel on the left and
// top and Spacing inside it on the right and bottom, each side one line
// (whole device pixels) thick.
void TColorButton::drawFocusRect(QPainter& p, const DevicePixels& g) {
  const int bevel = bevelStyle_ == bbNone ? 0 : bevelSize_;
  const int n = g.line;
  const int l = g.rect.left() + bevel * n + g.px(spacing_ - 1);
  const int t = g.rect.top() + bevel * n + g.px(spacing_ - 1);
  const int r =
      g.rect.right() + 1 - bevel * n - g.px(spacing_) - n;  // the right line's first pixel
  const int b = g.rect.bottom() + 1 - bevel * n - g.px(spacing_) - n;
  if (r < l || b < t) return;
  p.save();
  DevicePixels::use(p);
  if (n == 1) {
    // One device pixel per line: the pen's own dots.
    QPen pen(fontColor_);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawRect(QRect(QPoint(l, t), QPoint(r, b)));
  } else {
    // Dots of n x n pixels, a dot apart: the top and left sides from the
    // top left corner, the bottom and right sides from the bottom right one.
    // No side's dot reaches into another side's line, so each line is the
    // same n pixels thick all along.
    auto dot = [&](int x, int y) { p.fillRect(x, y, n, n, fontColor_); };
    for (int x = l; x + n <= r; x += 2 * n) dot(x, t);
    for (int y = t; y + n <= b; y += 2 * n) dot(l, y);
    for (int x = r; x >= l + n; x -= 2 * n) dot(x, b);
    for (int y = b; y >= t + n; y -= 2 * n) dot(r, y);
  }
  p.restore();
}

const TColorButton::CaptionLayout& TColorButton::captionLayout() {
  if (captionValid_ && caption_.source == text() && caption_.font == font()) return caption_;
  CaptionLayout& c = caption_;
  c.source = text();
  c.font = font();
  int k = 0;
  c.text = strippedCaption(c.source, &k);
  const QFontMetrics fm(c.font);
  c.width = fm.horizontalAdvance(c.text);
  c.ascent = fm.ascent();
  c.height = fm.height();
  c.keyX0 = c.keyX1 = -1;
  if (k > 0) {
    c.keyX0 = fm.horizontalAdvance(c.text.left(k - 1));
    c.keyX1 = fm.horizontalAdvance(c.text.left(k));
  }
  captionValid_ = true;
  return c;
}

void TColorButton::drawCaption(QPainter& p, int o, const QColor& color) {
  const CaptionLayout& c = captionLayout();
  const int b = bevelSize_ + spacing_;
  const int tw = c.width;
  const int th = c.height;
  const int w = width(), h = height();
  int x = 0, y = 0;
  switch (alignment_) {
    case alTopLeft:
    case alMiddleLeft:
    case alBottomLeft:
      x = b + o;
      break;
    case alTopCenter:
    case alMiddleCenter:
    case alBottomCenter:
      x = (w - 2 * b - tw) / 2 + b + o;
      break;
    default:
      x = w - b - tw + o;
  }
  switch (alignment_) {
    case alTopLeft:
    case alTopCenter:
    case alTopRight:
      y = b + o;
      break;
    case alMiddleLeft:
    case alMiddleCenter:
    case alMiddleRight:
      y = (h - 2 * b - th) / 2 + b + o;
      break;
    default:
      y = h - b - th + o;
  }
  p.setFont(c.font);
  p.setPen(color);
  p.drawText(x, y + c.ascent, c.text);
  if (c.keyX0 >= 0 && (style_ & bsShowKey)) {
    // A line wide under the accelerator. It may fall on the last row of the
    // text cell; it is kept inside.
    const DevicePixels g(p, *this);
    const int x0 = g.rect.left() + g.px(x + c.keyX0);
    const int x1 = g.rect.left() + g.px(x + c.keyX1);
    const int ly = std::min(g.rect.top() + g.px(y + th), g.rect.bottom() + 1 - g.line);
    p.save();
    DevicePixels::use(p);
    p.fillRect(QRect(x0, ly, x1 - x0, g.line), color);
    p.restore();
  }
}

void TColorButton::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();  // acts on release
    enterDown_ = true;
    return;
  }
  QAbstractButton::keyPressEvent(e);  // space: down and repaint
}

void TColorButton::keyReleaseEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
    e->accept();
    const bool pressedHere = enterDown_;
    enterDown_ = false;
    if (pressedHere && isEnabled()) click();
    return;
  }
  QAbstractButton::keyReleaseEvent(e);  // space: up, click, repaint
}

void TColorButton::focusInEvent(QFocusEvent* e) {
  QAbstractButton::focusInEvent(e);
  update();
}

void TColorButton::focusOutEvent(QFocusEvent* e) {
  enterDown_ = false;
  QAbstractButton::focusOutEvent(e);
  update();
}

void TColorButton::changeEvent(QEvent* e) {
  QAbstractButton::changeEvent(e);
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
}

}  // namespace tvx
