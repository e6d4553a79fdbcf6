#include "controls/colorbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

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

void TColorButton::setCaption(const QString& c) {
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

  // Bevel: BevelSize one-pixel frames; what is left inside is R.
  int rl = 0, rt = 0, rr = w, rb = h;
  if (bevelStyle_ != bbNone) {
    bool sunken = isDown() != (bevelStyle_ == bbLowered);
    QColor tl = sunken ? darker(color_) : lighter(color_);
    QColor br = sunken ? lighter(color_) : darker(color_);
    for (int i = 0; i < bevelSize_; ++i) {
      int l = i, t = i, rgt = w - 1 - i, bot = h - 1 - i;
      if (rgt < l || bot < t) break;
      p.setPen(tl);
      p.drawLine(l, t, rgt, t);
      p.drawLine(l, t, l, bot);
      p.setPen(br);
      p.drawLine(l, bot, rgt, bot);
      p.drawLine(rgt, t, rgt, bot);
    }
    rl = rt = bevelSize_;
    rr = w - bevelSize_;
    rb = h - bevelSize_;
  }

  if (hasFocus() && (style_ & bsShowFocus) && isEnabled()) {
    QPen pen(fontColor_);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    int fl = rl + spacing_ - 1, ft = rt + spacing_ - 1;
    int fr = rr - spacing_ + 1, fb = rb - spacing_ + 1;
    // Right and bottom are exclusive; a stroked QRect covers one pixel more.
    if (fr - 1 > fl && fb - 1 > ft) p.drawRect(QRect(QPoint(fl, ft), QPoint(fr - 2, fb - 2)));
  }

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
    // The underline may fall on the last row of the text cell; keep it inside.
    const int ly = std::min(y + th, h - 1);
    p.drawLine(x + c.keyX0, ly, x + c.keyX1 - 1, ly);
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
