// The push button that underlines its access key itself: the pixels of a
// plain QPushButton with the same caption, in every state it is shown in.
#include "controls/pushbutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

namespace tvx {
namespace {

// Converting to RGB32 gives both grabs the same pixel format, so comparing two grabs with ==
// depends only on their pixels.
QImage render(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Where two pictures differ, for a readable failure.
std::string differences(const QImage& a, const QImage& b) {
  // Pixels of b are read at a's coordinates below, so pictures of different sizes are reported
  // before the loop.
  if (a.size() != b.size()) return "sizes differ";
  std::string out;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && ++count <= 12)
        out += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return std::to_string(count) + " pixels: " + out;
}

// Each row checks three results: the caption with its markers taken out, the positions in that
// plain text of the letters a single & marked, and the caption with only its doubled && kept. In
// "A&&&B", "&&" is a literal & and the third & marks B at position 2 of "A&B". A trailing & in
// "End&" marks nothing and stays.
TEST(TPushButton, CaptionWithoutItsMnemonic) {
  struct Case {
    const char* caption;
    const char* plain;
    std::vector<int> marked;
    const char* escaped;
  };
  const Case cases[] = {
      {"Pr&int", "Print", {2}, "Print"}, {"Cop&y", "Copy", {3}, "Copy"},
      {"CT", "CT", {}, "CT"},            {"&OK", "OK", {0}, "OK"},
      {"A&&B", "A&B", {}, "A&&B"},       {"A&&&B", "A&B", {2}, "A&&B"},
      {"End&", "End&", {}, "End&"},      {"", "", {}, ""},
      {"x&y&z", "xyz", {1, 2}, "xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The outputs start with values no row expects, so each row also checks that they are replaced
    // and not added to. For "CT", marked must end up empty.
    std::vector<int> marked{99};
    QString escaped = "x";
    EXPECT_EQ(TPushButton::withoutMnemonic(QString::fromUtf8(c.caption), &marked, &escaped),
              QString::fromUtf8(c.plain));
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(escaped, QString::fromUtf8(c.escaped));
  }
}

struct LookCase {
  const char* name;
  const char* caption;
  bool enabled;
  bool down;
  bool bold;
  QSize size;
};

// Each row paints our button and a QPushButton with the same caption, font, state and size, and
// requires identical grabs.
TEST(TPushButton, SamePixelsAsTheStylesButton) {
  const LookCase cases[] = {
      {"print", "Pr&int", true, false, true, {67, 25}},
      {"copy", "Cop&y", true, false, true, {67, 25}},
      {"plain caption", "CT", true, false, true, {67, 25}},
      {"pressed", "Pr&int", true, true, true, {67, 25}},
      {"disabled", "Cop&y", false, false, true, {67, 25}},
      {"regular font", "E&xit", true, false, false, {75, 25}},
      {"first letter", "&Help", true, false, true, {60, 23}},
      {"last letter, wide", "Sol&ve", true, false, true, {90, 30}},
      {"a literal ampersand", "Save && E&xit", true, false, true, {100, 25}},
      {"only a literal ampersand", "A && B", true, false, true, {67, 25}},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPushButton ours(QString::fromUtf8(c.caption));
    QPushButton styles(QString::fromUtf8(c.caption));
    // The comparison only holds under Fusion, so any other application style stops the row here
    // instead of reporting pixel differences.
    ASSERT_EQ(ours.style()->name().toLower(), "fusion");  // the style it paints for
    // The cast gives the braced list a single element type, so both buttons get exactly the same
    // setup.
    for (QPushButton* b : {static_cast<QPushButton*>(&ours), &styles}) {
      QFont f = b->font();
      f.setPixelSize(11);
      f.setBold(c.bold);
      b->setFont(f);
      b->setEnabled(c.enabled);
      b->setDown(c.down);
      b->resize(c.size);
    }
    const QImage a = render(ours);
    const QImage b = render(styles);
    EXPECT_TRUE(a == b) << differences(a, b);
  }
}

// The underline falls where the style's does at every place the centred
// caption can start between two pixels.
TEST(TPushButton, UnderlinePlacedAsTheStylesAtEveryWidth) {
  for (const char* caption : {"Pr&int", "Cop&y", "&Abc", "x&y&z", "A&&&B"}) {
    // The caption is centred, so each one-pixel change in width moves its start by half a pixel.
    // These 17 widths therefore put every caption on both whole and half positions.
    for (int width = 50; width <= 66; ++width) {
      SCOPED_TRACE(std::string(caption) + " " + std::to_string(width));
      TPushButton ours(QString::fromUtf8(caption));
      QPushButton styles(QString::fromUtf8(caption));
      for (QPushButton* b : {static_cast<QPushButton*>(&ours), &styles}) {
        QFont f = b->font();
        f.setPixelSize(11);
        f.setBold(true);
        b->setFont(f);
        b->resize(width, 25);
      }
      const QImage a = render(ours);
      const QImage b = render(styles);
      EXPECT_TRUE(a == b) << differences(a, b);
    }
  }
}

// Under another style the button is the style's own push button.
TEST(TPushButton, OtherStylesPaintTheirOwnButton) {
  // QStyleFactory::create returns a new style that the caller owns. The unique_ptr is declared
  // before the buttons, so it is destroyed after them and the style outlives both widgets that use
  // it.
  std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
  ASSERT_NE(windows, nullptr);
  TPushButton ours(QStringLiteral("Pr&int"));
  QPushButton styles(QStringLiteral("Pr&int"));
  for (QPushButton* b : {static_cast<QPushButton*>(&ours), &styles}) {
    b->setStyle(windows.get());
    b->resize(67, 25);
  }
  const QImage a = render(ours);
  const QImage b = render(styles);
  EXPECT_TRUE(a == b) << differences(a, b);
}

}  // namespace
}  // namespace tvx
