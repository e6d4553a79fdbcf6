// The group box: the style's title, a frame of its own, and no image read to
// draw it.
#include "controls/groupbox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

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

// Runs first in its own program: nothing has read an image yet.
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

}  // namespace
}  // namespace tvx
