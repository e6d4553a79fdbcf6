// The scroll bar painted in bands: the style's pixels, in every state the
// style shows, without starting Qt's raster thread pool.
#include "controls/stripscrollbar.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QtMath>
#include <vector>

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
  QScrollBar ours(Qt::Vertical);
  TStripScrollBar::attach(&ours);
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
    QScrollBar ours(c.orientation);
    TStripScrollBar::attach(&ours);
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
    QScrollBar ours(Qt::Vertical);
    TStripScrollBar::attach(&ours);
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

// Presses QScrollBar does not take are not drawn either: with nothing to
// scroll, the right button, a second button while one is held. Each bar goes
// through the whole sequence in turn (QTest keeps which buttons are held).
TEST(StripScrollBar, PressesTheBarIgnoresAreNotDrawnHeld) {
  struct Press {
    const char* name;
    int maximum;
    Qt::MouseButton first;
    Qt::MouseButton second;  // pressed while the first is held; NoButton: none
  };
  const Press presses[] = {
      {"arrow with nothing to scroll", 0, Qt::LeftButton, Qt::NoButton},
      {"right button on the arrow", 100, Qt::RightButton, Qt::NoButton},
      {"left held on the arrow, then right", 100, Qt::LeftButton, Qt::RightButton},
  };
  struct Seen {
    std::vector<QImage> frames;
    std::vector<int> values;
  };
  for (const Press& pr : presses) {
    SCOPED_TRACE(pr.name);
    auto run = [&pr](QScrollBar& bar) {
      shape(bar, pr.maximum, 0);
      const QPoint downArrow(bar.width() / 2, 390);
      Seen seen;
      auto look = [&] {
        seen.frames.push_back(render(bar));
        seen.values.push_back(bar.value());
      };
      QTest::mousePress(&bar, pr.first, {}, downArrow);
      look();
      if (pr.second != Qt::NoButton) {
        QTest::mousePress(&bar, pr.second, {}, downArrow);
        look();
      }
      QTest::mouseRelease(&bar, pr.first, {}, downArrow);
      look();
      if (pr.second != Qt::NoButton) {
        QTest::mouseRelease(&bar, pr.second, {}, downArrow);
        look();
      }
      return seen;
    };
    QScrollBar ours(Qt::Vertical);
    TStripScrollBar::attach(&ours);
    QScrollBar styles(Qt::Vertical);
    const Seen a = run(ours);
    const Seen b = run(styles);
    EXPECT_EQ(a.values, b.values);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i)
      EXPECT_EQ(a.frames[i], b.frames[i]) << "after step " << i + 1;
  }
}

// A middle click on the page moves the handle there and drags it, drawn as
// the style draws a handle held.
TEST(StripScrollBar, MiddleClickOnThePageDragsTheHandle) {
  QScrollBar ours(Qt::Vertical);
  TStripScrollBar::attach(&ours);
  QScrollBar styles(Qt::Vertical);
  shape(ours, 100, 0);
  shape(styles, 100, 0);
  const QPoint page(ours.width() / 2, 300);
  for (QScrollBar* bar : {&ours, &styles}) QTest::mousePress(bar, Qt::MiddleButton, {}, page);
  EXPECT_EQ(ours.value(), styles.value());
  EXPECT_EQ(ours.isSliderDown(), styles.isSliderDown());
  EXPECT_EQ(render(ours), render(styles));
  for (QScrollBar* bar : {&ours, &styles}) QTest::mouseRelease(bar, Qt::MiddleButton, {}, page);
  EXPECT_EQ(render(ours), render(styles));
}

// Inside a window, where on a scaled screen the bar may start between two
// device pixels: the bands meet without a row of the window showing through.
TEST(StripScrollBar, BandsMeetWithoutAGapInsideAWindow) {
  for (int y : {0, 1, 17}) {
    SCOPED_TRACE(y);
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::magenta);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.resize(60, 440);
    QScrollBar bar(Qt::Vertical, &window);
    TStripScrollBar::attach(&bar);
    shape(bar, 100, 50);
    bar.move(10, y);
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRect inside(qCeil((bar.x() + 1) * ratio), qCeil((bar.y() + 1) * ratio),
                       qFloor((bar.width() - 2) * ratio), qFloor((bar.height() - 2) * ratio));
    int showing = 0;
    for (int row = inside.top(); row <= inside.bottom(); ++row)
      for (int col = inside.left(); col <= inside.right(); ++col)
        if (image.pixel(col, row) == QColor(Qt::magenta).rgb()) ++showing;
    EXPECT_EQ(showing, 0);
  }
}

}  // namespace
}  // namespace tvx
