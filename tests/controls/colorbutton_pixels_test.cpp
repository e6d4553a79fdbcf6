// The colour button drawn on whole device pixels: at 100 % exactly as the
// plain one-pixel drawing it has always had (kept below as the reference),
// and at 125 %, 150 %, 175 % and 200 % (run with QT_SCALE_FACTOR) every
// bevel line and the focus rectangle an even run of whole device pixels in
// the line's own colour on all four sides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controls/colorbutton.h"

namespace tvx {
namespace {

using Style = TColorButton::TButtonStyles;

// The reference: the button drawn with one-pixel lines in logical pixels,
// as it was drawn before it knew of device pixels.
QImage referenceLook(const TColorButton& b, bool focused) {
  const int w = b.width(), h = b.height();
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.fillRect(QRect(0, 0, w, h), b.color());
  const int bevel = b.bevelSize();
  int rl = 0, rt = 0, rr = w, rb = h;
  if (b.bevelStyle() != TColorButton::bbNone) {
    const bool sunken = b.isDown() != (b.bevelStyle() == TColorButton::bbLowered);
    const QColor tl = sunken ? TColorButton::darker(b.color()) : TColorButton::lighter(b.color());
    const QColor br = sunken ? TColorButton::lighter(b.color()) : TColorButton::darker(b.color());
    for (int i = 0; i < bevel; ++i) {
      const int l = i, t = i, rgt = w - 1 - i, bot = h - 1 - i;
      if (rgt < l || bot < t) break;
      p.setPen(tl);
      p.drawLine(l, t, rgt, t);
      p.drawLine(l, t, l, bot);
      p.setPen(br);
      p.drawLine(l, bot, rgt, bot);
      p.drawLine(rgt, t, rgt, bot);
    }
    rl = rt = bevel;
    rr = w - bevel;
    rb = h - bevel;
  }
  const int spacing = b.spacing();
  if (focused && (b.buttonStyle() & TColorButton::bsShowFocus) && b.isEnabled()) {
    QPen pen(b.fontColor());
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    const int fl = rl + spacing - 1, ft = rt + spacing - 1;
    const int fr = rr - spacing + 1, fb = rb - spacing + 1;
    if (fr - 1 > fl && fb - 1 > ft) p.drawRect(QRect(QPoint(fl, ft), QPoint(fr - 2, fb - 2)));
  }
  auto caption = [&](int o, const QColor& color) {
    int k = 0;
    const QString text = TColorButton::strippedCaption(b.text(), &k);
    const QFontMetrics fm(b.font());
    const int tw = fm.horizontalAdvance(text), th = fm.height();
    const int m = bevel + spacing;
    const int x = (w - 2 * m - tw) / 2 + m + o;  // centred (the only alignment used here)
    const int y = (h - 2 * m - th) / 2 + m + o;
    p.setFont(b.font());
    p.setPen(color);
    p.drawText(x, y + fm.ascent(), text);
    if (k > 0 && (b.buttonStyle() & TColorButton::bsShowKey)) {
      const int x0 = fm.horizontalAdvance(text.left(k - 1));
      const int x1 = fm.horizontalAdvance(text.left(k));
      const int ly = std::min(y + th, h - 1);
      p.drawLine(x + x0, ly, x + x1 - 1, ly);
    }
  };
  if (!b.text().isEmpty()) {
    if (b.isEnabled()) {
      caption(0, b.fontColor());
    } else {
      caption(1, TColorButton::lighter(b.color()));
      caption(0, TColorButton::darker(b.color()));
    }
  }
  return img;
}

QImage grabbed(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

struct Look {
  const char* what;
  QSize size;
  TColorButton::TButtonBevel bevel;
  int bevelSize;
  int spacing;
  bool down;
  bool focused;
  bool enabled;
  const char* caption;
  QColor face;
  QColor text;
};

const std::vector<Look>& looks() {
  static const std::vector<Look> l = {
      {"raised key",
       {52, 26},
       TColorButton::bbRaised,
       2,
       2,
       false,
       false,
       true,
       "&Sto",
       QColor(0, 128, 128),
       Qt::white},
      {"focused =",
       {52, 26},
       TColorButton::bbRaised,
       2,
       2,
       false,
       true,
       true,
       "=",
       QColor(192, 192, 192),
       Qt::black},
      {"pressed",
       {75, 25},
       TColorButton::bbRaised,
       2,
       2,
       true,
       false,
       true,
       "7",
       QColor(192, 192, 192),
       Qt::black},
      {"lowered, wide bevel",
       {61, 33},
       TColorButton::bbLowered,
       3,
       1,
       false,
       true,
       true,
       "M&+",
       QColor(128, 0, 0),
       Qt::yellow},
      {"thin bevel, odd size",
       {37, 19},
       TColorButton::bbRaised,
       1,
       3,
       false,
       true,
       true,
       "",
       QColor(0, 0, 128),
       Qt::white},
      {"flat",
       {40, 21},
       TColorButton::bbNone,
       2,
       2,
       false,
       true,
       true,
       "Off",
       QColor(0, 0, 0),
       Qt::white},
      {"disabled",
       {52, 26},
       TColorButton::bbRaised,
       2,
       2,
       false,
       false,
       false,
       "&Rcl",
       QColor(128, 128, 128),
       Qt::black},
  };
  return l;
}

class Window {
 public:
  Window() {
    win_.resize(260, 160);
    win_.show();
    QApplication::setActiveWindow(&win_);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&win_));
  }
  // A button of the look, placed at pos (odd places put it off the device
  // pixel grid at fractional scales).
  TColorButton* add(const Look& l, QPoint pos) {
    auto* b = new TColorButton(&win_);
    b->setGeometry(QRect(pos, l.size));
    b->setBevelStyle(l.bevel);
    b->setBevelSize(l.bevelSize);
    b->setSpacing(l.spacing);
    b->setCaption(QString::fromLatin1(l.caption));
    b->setColor(l.face);
    b->setFontColor(l.text);
    b->setDown(l.down);
    b->setEnabled(l.enabled);
    b->show();
    if (l.focused) {
      b->setFocus();
      EXPECT_TRUE(b->hasFocus()) << l.what;
    }
    return b;
  }
  QWidget& widget() { return win_; }

 private:
  QWidget win_;
};

// At 100 % nothing moves: each look is exactly its one-pixel drawing.
TEST(ColorButtonPixels, LooksAsItAlwaysHasAt100Percent) {
  if (qApp->devicePixelRatio() != 1.0) GTEST_SKIP() << "checked in the run at 100 %";
  for (const Look& l : looks()) {
    SCOPED_TRACE(l.what);
    Window w;
    TColorButton* b = w.add(l, QPoint(7, 5));
    QTest::qWait(0);
    const QImage now = grabbed(*b);
    const QImage before = referenceLook(*b, l.focused);
    ASSERT_EQ(now.size(), before.size());
    int differ = 0;
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x) differ += now.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
}

// The scale this run must be at, from the environment (1 without it).
qreal wantedScale() {
  const QByteArray s = qgetenv("QT_SCALE_FACTOR");
  return s.isEmpty() ? 1.0 : s.toDouble();
}

// Pixels of colour c from (x, y) stepping by (dx, dy).
int run(const QImage& img, int x, int y, int dx, int dy, QRgb c) {
  int n = 0;
  while (x >= 0 && y >= 0 && x < img.width() && y < img.height() && img.pixel(x, y) == c) {
    ++n;
    x += dx;
    y += dy;
  }
  return n;
}

// The button's rectangle in the window's device pixels.
QRect deviceRect(const TColorButton& b, qreal scale) {
  const QRectF r(QPointF(b.pos()) * scale, QSizeF(b.size()) * scale);
  return QRect(QPoint(qRound(r.left()), qRound(r.top())),
               QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
}

// Every bevel line is round(scale) device pixels of its own colour on all
// four sides, followed by the face: no line one pixel here and two there,
// no grey blend between line and face. Buttons sit on and off the device
// pixel grid.
TEST(ColorButtonPixels, BevelLinesAreEvenRunsOfWholeDevicePixels) {
  const qreal scale = wantedScale();
  const int line = std::max(1, qRound(scale));
  for (const QPoint pos : {QPoint(8, 8), QPoint(7, 5), QPoint(13, 3), QPoint(11, 9)}) {
    for (const Look& l : looks()) {
      if (l.bevel == TColorButton::bbNone || l.focused || !l.enabled) continue;
      SCOPED_TRACE(std::string(l.what) + " at " + std::to_string(pos.x()) + "," +
                   std::to_string(pos.y()));
      Window w;
      TColorButton* b = w.add(l, pos);
      ASSERT_DOUBLE_EQ(w.widget().devicePixelRatioF(), scale);
      QTest::qWait(0);
      const QImage img = grabbed(w.widget());
      const QRect r = deviceRect(*b, scale);
      const bool sunken = l.down != (l.bevel == TColorButton::bbLowered);
      const QRgb tl = (sunken ? TColorButton::darker(l.face) : TColorButton::lighter(l.face)).rgb();
      const QRgb br = (sunken ? TColorButton::lighter(l.face) : TColorButton::darker(l.face)).rgb();
      const QRgb face = l.face.rgb();
      const int band = l.bevelSize * line;
      // Rows and columns away from the caption and the corners.
      for (int y : {r.top() + band + 1, r.bottom() - band - 1}) {
        EXPECT_EQ(run(img, r.left(), y, 1, 0, tl), band) << "left, row " << y;
        EXPECT_EQ(img.pixel(r.left() + band, y), face) << "inside the left bevel, row " << y;
        EXPECT_EQ(run(img, r.right(), y, -1, 0, br), band) << "right, row " << y;
        EXPECT_EQ(img.pixel(r.right() - band, y), face) << "inside the right bevel, row " << y;
      }
      for (int x : {r.left() + band + 1, r.right() - band - 1}) {
        EXPECT_EQ(run(img, x, r.top(), 0, 1, tl), band) << "top, column " << x;
        EXPECT_EQ(img.pixel(x, r.top() + band), face) << "inside the top bevel, column " << x;
        EXPECT_EQ(run(img, x, r.bottom(), 0, -1, br), band) << "bottom, column " << x;
        EXPECT_EQ(img.pixel(x, r.bottom() - band), face) << "inside the bottom bevel, column " << x;
      }
      // Nothing of the button's colours outside its device rectangle.
      for (int y = r.top(); y <= r.bottom(); ++y) {
        if (r.left() > 0) {
          EXPECT_NE(img.pixel(r.left() - 1, y), tl) << y;
        }
        EXPECT_NE(img.pixel(r.right() + 1, y), br) << y;
      }
    }
  }
}

// The dotted focus rectangle: each side one band of round(scale) device
// pixels, every pixel of the band either the text colour or the face, dots
// of whole lines, and the same thickness on all four sides.
TEST(ColorButtonPixels, FocusRectangleIsOnWholeDevicePixels) {
  const qreal scale = wantedScale();
  const int line = std::max(1, qRound(scale));
  for (const QPoint pos : {QPoint(8, 8), QPoint(7, 5), QPoint(13, 3)}) {
    for (const Look& l : looks()) {
      if (!l.focused) continue;
      SCOPED_TRACE(std::string(l.what) + " at " + std::to_string(pos.x()) + "," +
                   std::to_string(pos.y()));
      Window w;
      TColorButton* b = w.add(l, pos);
      b->setCaption(QString());  // only the rectangle inside
      QTest::qWait(0);
      const QImage img = grabbed(w.widget());
      const QRect r = deviceRect(*b, scale);
      const QRgb ink = l.text.rgb(), face = l.face.rgb();
      // The text colour's rows and columns inside the bevel.
      const int bevel = l.bevel == TColorButton::bbNone ? 0 : l.bevelSize * line;
      const QRect inside = r.adjusted(bevel, bevel, -bevel, -bevel);
      std::vector<int> rows, columns;
      for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int n = 0;
        for (int x = inside.left(); x <= inside.right(); ++x) {
          const QRgb c = img.pixel(x, y);
          EXPECT_TRUE(c == ink || c == face) << "grey at " << x << "," << y;
          n += c == ink;
        }
        if (n > 2 * line + 1) rows.push_back(y);  // more than where the columns cross it
      }
      for (int x = inside.left(); x <= inside.right(); ++x) {
        int n = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) n += img.pixel(x, y) == ink;
        if (n > 2 * line + 1) columns.push_back(x);
      }
      // Two bands of `line` rows and two of `line` columns.
      ASSERT_EQ(rows.size(), size_t(2 * line));
      ASSERT_EQ(columns.size(), size_t(2 * line));
      for (int i = 1; i < line; ++i) {
        EXPECT_EQ(rows[i], rows[0] + i);
        EXPECT_EQ(rows[line + i], rows[line] + i);
        EXPECT_EQ(columns[i], columns[0] + i);
        EXPECT_EQ(columns[line + i], columns[line] + i);
      }
      // The rows of a band are alike: a dot covers whole lines.
      for (int i = 1; i < line; ++i) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
          EXPECT_EQ(img.pixel(x, rows[i]), img.pixel(x, rows[0])) << x;
          EXPECT_EQ(img.pixel(x, rows[line + i]), img.pixel(x, rows[line])) << x;
        }
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
          EXPECT_EQ(img.pixel(columns[i], y), img.pixel(columns[0], y)) << y;
          EXPECT_EQ(img.pixel(columns[line + i], y), img.pixel(columns[line], y)) << y;
        }
      }
      // Dots of whole lines along the top band, away from the corners.
      for (int x = columns[0] + 2 * line; x < columns[line] - 2 * line;) {
        const QRgb c = img.pixel(x, rows[0]);
        const int n = run(img, x, rows[0], 1, 0, c);
        if (x > columns[0] + 2 * line && x + n < columns[line] - 2 * line) {
          EXPECT_EQ(n % line, 0) << "a run of " << n << " at " << x;
        }
        x += std::max(1, n);
      }
    }
  }
}

// The accelerator's underline is whole lines thick and as wide on every
// button with the same caption, wherever the button sits.
TEST(ColorButtonPixels, UnderlineIsWholeLinesThick) {
  const qreal scale = wantedScale();
  const int line = std::max(1, qRound(scale));
  const Look l = looks()[0];  // "&Sto", white on teal
  for (const QPoint pos : {QPoint(8, 8), QPoint(7, 5)}) {
    Window w;
    TColorButton* b = w.add(l, pos);
    QTest::qWait(0);
    const QImage img = grabbed(w.widget());
    const QRect r = deviceRect(*b, scale);
    // The underline: the lowest rows of the text colour inside the bevel
    // form one band of `line` rows.
    const int bevel = l.bevelSize * line;
    std::vector<int> widths;
    for (int y = r.bottom() - bevel; y > r.top() + bevel; --y) {
      int n = 0;
      for (int x = r.left() + bevel; x <= r.right() - bevel; ++x)
        n += img.pixel(x, y) == l.text.rgb();
      if (n > 0)
        widths.push_back(n);
      else if (!widths.empty())
        break;
      if (widths.size() > size_t(line)) break;
    }
    ASSERT_GE(widths.size(), size_t(line));
    for (int i = 1; i < line; ++i) EXPECT_EQ(widths[i], widths[0]);
    EXPECT_GE(widths[0], 3 * line);
  }
}

}  // namespace
}  // namespace tvx
