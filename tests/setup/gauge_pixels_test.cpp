// The copy window's gauge on whole device pixels: at 100 % exactly as the
// plain drawing in logical pixels it has always had (kept below as the
// reference), and at 125 %, 150 %, 175 % and 200 % (run with
// QT_SCALE_FACTOR) a frame whose lines are an even run of whole device
// pixels in one colour on each side, with the bar's edge on a device pixel.
#include <gtest/gtest.h>
#include <qdrawutil.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "setup/setupgauge.h"

namespace tvx {
namespace {

constexpr int kFrame = 2;  // the frame's width in logical pixels

QImage grabbed(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The reference: the gauge drawn in logical pixels, as it was drawn before
// it knew of device pixels.
QImage referenceLook(const SetupGauge& g) {
  QImage img(g.size(), QImage::Format_RGB32);
  QPainter p(&img);
  const QRect all(QPoint(0, 0), g.size());
  qDrawShadePanel(&p, all, g.palette(), true, kFrame);
  const QRect inner = all.adjusted(kFrame, kFrame, -kFrame, -kFrame);
  p.fillRect(inner, Qt::black);
  const int span = g.maximum() - g.minimum();
  const int done = inner.width() * (g.value() - g.minimum()) / span;
  const QRect filled(inner.left(), inner.top(), std::clamp(done, 0, inner.width()), inner.height());
  p.fillRect(filled, g.barColour());
  p.setFont(g.font());
  p.setClipRect(filled);
  p.setPen(g.textOnBar());
  p.drawText(inner, Qt::AlignCenter, g.text());
  p.setClipRect(
      QRect(filled.right() + 1, inner.top(), inner.right() - filled.right(), inner.height()));
  p.setPen(g.textOnBackground());
  p.drawText(inner, Qt::AlignCenter, g.text());
  return img;
}

struct Window {
  QWidget win;
  SetupGauge* gauge = new SetupGauge(QColor(0, 0, 128), &win);
  // Odd places and sizes put the gauge off the device pixel grid at
  // fractional scales.
  explicit Window(QRect where, int percent) {
    win.resize(320, 120);
    gauge->setGeometry(where);
    gauge->setValue(percent);
    win.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&win));
  }
};

// At 100 % nothing moves: the gauge is exactly its logical-pixel drawing.
TEST(SetupGaugePixels, LooksAsItAlwaysHasAt100Percent) {
  if (qApp->devicePixelRatio() != 1.0) GTEST_SKIP() << "checked in the run at 100 %";
  for (int percent : {0, 37, 100}) {
    SCOPED_TRACE(percent);
    Window w(QRect(7, 5, 251, 23), percent);
    const QImage now = grabbed(*w.gauge);
    const QImage before = referenceLook(*w.gauge);
    ASSERT_EQ(now.size(), before.size());
    int differ = 0;
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x) differ += now.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
}

// Across the middle of each side, from the edge inwards: `line` device
// pixels of one colour, the same on the opposite side's partner, then the
// inside.
TEST(SetupGaugePixels, FrameLinesAreWholeDevicePixelsAtAnyScale) {
  for (QRect where : {QRect(7, 5, 251, 23), QRect(10, 10, 200, 20), QRect(3, 9, 97, 17)}) {
    SCOPED_TRACE(where.x());
    Window w(where, 0);
    const QImage img = grabbed(*w.gauge);
    const qreal scale = img.devicePixelRatio();
    const int line = kFrame * std::max(1, qRound(scale));
    const int midX = img.width() / 2, midY = img.height() / 2;
    // A run from an edge: the colours met, one per device pixel.
    auto run = [&](int x, int y, int dx, int dy) {
      std::vector<QRgb> out;
      for (int i = 0; i <= line; ++i) out.push_back(img.pixel(x + i * dx, y + i * dy));
      return out;
    };
    const auto top = run(midX, 0, 0, 1), left = run(0, midY, 1, 0);
    const auto bottom = run(midX, img.height() - 1, 0, -1),
               right = run(img.width() - 1, midY, -1, 0);
    for (const auto* side : {&top, &left, &bottom, &right}) {
      for (int i = 1; i < line; ++i) EXPECT_EQ((*side)[i], (*side)[0]) << "pixel " << i;
      EXPECT_EQ((*side)[line], qRgb(0, 0, 0)) << "the inside starts after the frame";
    }
    EXPECT_EQ(top[0], left[0]);
    EXPECT_EQ(bottom[0], right[0]);
    EXPECT_NE(top[0], bottom[0]);
  }
}

// The bar's end is a clean edge: every column is either the bar's colour or
// black along a row without text (just inside the frame).
TEST(SetupGaugePixels, TheBarEndsOnADevicePixelAtAnyScale) {
  Window w(QRect(7, 5, 251, 23), 37);
  w.gauge->setTextVisible(false);
  const QImage img = grabbed(*w.gauge);
  const int line = kFrame * std::max(1, qRound(img.devicePixelRatio()));
  const int y = line;
  int bar = 0;
  for (int x = line; x < img.width() - line; ++x) {
    const QRgb c = img.pixel(x, y);
    ASSERT_TRUE(c == qRgb(0, 0, 128) || c == qRgb(0, 0, 0)) << "x " << x << ": " << std::hex << c;
    bar += c == qRgb(0, 0, 128);
  }
  const int inside = img.width() - 2 * line;
  EXPECT_EQ(bar, inside * 37 / 100);
}

}  // namespace
}  // namespace tvx
