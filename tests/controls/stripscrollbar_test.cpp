// The scroll bar painted in bands: the style's pixels, in every state the
// style shows, without starting Qt's raster thread pool.
#include "controls/stripscrollbar.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

namespace tvx {
namespace {

QImage render(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

int threads() {
  return int(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// As beside the tape: 395 pixels tall.
void shape(QScrollBar& bar, int maximum, int value, bool enabled = true) {
  if (bar.orientation() == Qt::Vertical)
    bar.resize(bar.sizeHint().width(), 395);
  else
    bar.resize(395, bar.sizeHint().height());
  bar.setRange(0, maximum);
  bar.setPageStep(20);
  bar.setValue(value);
  bar.setEnabled(enabled);
}

// Runs first in its own program: no painting has started the pool yet. The
// style's bar painted in one piece does start it, so the count can see it.
TEST(StripScrollBar, TallBarPaintsWithoutStartingThreads) {
  const int before = threads();
  TStripScrollBar ours(Qt::Vertical);
  shape(ours, 0, 0);
  render(ours);
  EXPECT_EQ(threads(), before);
  QScrollBar styles(Qt::Vertical);
  shape(styles, 0, 0);
  render(styles);
  EXPECT_GT(threads(), before);
}

struct BarCase {
  const char* name;
  Qt::Orientation orientation;
  int maximum;
  int value;
  bool enabled;
};

TEST(StripScrollBar, SamePixelsAsTheStylesBar) {
  const BarCase cases[] = {
      {"empty (nothing to scroll)", Qt::Vertical, 0, 0, true},
      {"at the top", Qt::Vertical, 100, 0, true},
      {"in the middle", Qt::Vertical, 100, 50, true},
      {"at the bottom", Qt::Vertical, 100, 100, true},
      {"long list, small handle", Qt::Vertical, 5000, 2500, true},
      {"disabled", Qt::Vertical, 100, 30, false},
      {"horizontal", Qt::Horizontal, 100, 40, true},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    TStripScrollBar ours(c.orientation);
    QScrollBar styles(c.orientation);
    shape(ours, c.maximum, c.value, c.enabled);
    shape(styles, c.maximum, c.value, c.enabled);
    EXPECT_EQ(render(ours), render(styles));
  }
}

// A held arrow or handle is drawn pressed, and plain again once let go.
TEST(StripScrollBar, HeldPartIsDrawnAsTheStylesBarDrawsIt) {
  struct Held {
    const char* name;
    int y;  // where the bar is pressed
  };
  const Held parts[] = {{"down arrow", 390}, {"up arrow", 4}, {"handle", 40}, {"page", 300}};
  for (const Held& h : parts) {
    SCOPED_TRACE(h.name);
    TStripScrollBar ours(Qt::Vertical);
    QScrollBar styles(Qt::Vertical);
    shape(ours, 100, 10);
    shape(styles, 100, 10);
    const QPoint at(ours.width() / 2, h.y);
    QTest::mousePress(&ours, Qt::LeftButton, {}, at);
    QTest::mousePress(&styles, Qt::LeftButton, {}, at);
    EXPECT_EQ(ours.value(), styles.value());
    EXPECT_EQ(render(ours), render(styles));
    QTest::mouseRelease(&ours, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&styles, Qt::LeftButton, {}, at);
    EXPECT_EQ(render(ours), render(styles));
  }
}

}  // namespace
}  // namespace tvx
