// The group box: the style's title, a frame of its own, and no image read to
// draw it.
#include "controls/groupbox.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace tvx {
namespace {

QImage render(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool imagePluginsLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("/imageformats/");
}

void dress(QGroupBox& g) {
  QFont f = g.font();
  f.setPixelSize(11);
  f.setBold(true);
  g.setFont(f);
  QPalette pal = g.palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 128));
  pal.setColor(QPalette::WindowText, Qt::white);
  g.setPalette(pal);
  g.setAutoFillBackground(true);
  g.resize(167, 72);
}

// Threads of this process.
int threads() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// The frame as it was drawn in one translucent piece.
QImage translucentFrame(QSize size, QRect frame) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(128, 128, 128));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(117, 117, 117, 50));
  p.setBrush(QColor(0, 0, 0, 3));
  p.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  return image;
}

// Runs first in its own program: no painting has started Qt's raster thread
// pool yet. A translucent fill as tall as this box does start it, so the
// count can see it.
TEST(GroupBox, TallBoxPaintsWithoutStartingThreads) {
  const int before = threads();
  TGroupBox ours(QStringLiteral(" Financial "));
  dress(ours);
  ours.resize(167, 300);
  render(ours);
  EXPECT_EQ(threads(), before);
  translucentFrame(QSize(167, 300), QRect(0, 20, 167, 280));
  EXPECT_GT(threads(), before);
}

// Runs before the style's box in its own program: nothing has read an image yet.
TEST(GroupBox, PaintsWithoutLoadingImagePlugins) {
  ASSERT_FALSE(imagePluginsLoaded());
  TGroupBox ours(QStringLiteral(" Financial "));
  dress(ours);
  render(ours);
  EXPECT_FALSE(imagePluginsLoaded());
  // The style's own box reads its frame picture, which loads them: the check
  // above can see it.
  QGroupBox styles(QStringLiteral(" Financial "));
  dress(styles);
  render(styles);
  EXPECT_TRUE(imagePluginsLoaded());
}

TEST(GroupBox, TitleAsTheStyleDrawsItAndAFrameBelowIt) {
  TGroupBox ours(QStringLiteral(" Financial "));
  QGroupBox styles(QStringLiteral(" Financial "));
  dress(ours);
  dress(styles);
  const QImage a = render(ours);
  const QImage b = render(styles);
  ASSERT_EQ(a.size(), b.size());
  // The style's frame line: the first row below the title that differs from
  // the ground in the middle column.
  const int mid = a.width() / 2;
  const QRgb ground = b.pixel(mid, 0);
  int frameTop = -1;
  for (int y = 1; y < b.height() && frameTop < 0; ++y)
    if (b.pixel(mid, y) != ground) frameTop = y;
  ASSERT_GT(frameTop, 0);
  // Everything above it (the title) is the same, pixel for pixel.
  for (int y = 0; y < frameTop; ++y)
    for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
  // Our frame runs along the same row, a little darker than the ground.
  EXPECT_LT(qGray(a.pixel(mid, frameTop)), qGray(ground));
  EXPECT_EQ(a.pixel(mid, frameTop - 1), ground);
}

// The opaque pieces give the picture the one translucent outline gave, to a
// unit of rounding, corners included.
TEST(GroupBox, FrameLooksAsOneTranslucentOutline) {
  for (const QSize size : {QSize(167, 72), QSize(110, 200), QSize(80, 40)}) {
    TGroupBox ours(QStringLiteral(" Financial "));
    dress(ours);
    ours.resize(size);
    const QImage a = render(ours);
    // Where the frame starts: the first differing row of a column right of
    // the title.
    const int col = a.width() - 6;
    const QRgb ground = a.pixel(col, 0);
    int top = -1;
    for (int y = 1; y < a.height() && top < 0; ++y)
      if (a.pixel(col, y) != ground) top = y;
    ASSERT_GT(top, 0) << size.width() << "x" << size.height();
    const QImage b = translucentFrame(size, QRect(0, top, size.width(), size.height() - top));
    for (int y = top; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
        ASSERT_LE(std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb)) +
                      std::abs(qBlue(pa) - qBlue(pb)),
                  3)
            << size.width() << "x" << size.height() << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace tvx
