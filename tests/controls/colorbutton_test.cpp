// The colour button: property limits, how it paints and how it is clicked.
#include "controls/colorbutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace tvx {
namespace {

// Converts to RGB32 so every pixel read back is an opaque 0xffRRGGBB value, which lets tests
// compare pixels with == against qRgb and QColor::rgb values.
QImage render(TColorButton& b) { return b.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A button inside a shown window, white with caption "&Sto", for the tests that need focus or real
// input events; win is the parent, so Qt deletes the button along with it.
struct Shown {
  Shown() {
    win.resize(200, 100);
    b = new TColorButton(&win);
    b->move(10, 10);
    b->setCaption("&Sto");
    b->setColor(Qt::white);
    win.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&win));
  }
  QWidget win;
  TColorButton* b;
};

TEST(ColorButton, NewButtonDefaults) {
  TColorButton b;
  EXPECT_EQ(b.size(), QSize(75, 25));
  EXPECT_EQ(b.alignment(), TColorButton::alMiddleCenter);
  EXPECT_EQ(b.bevelStyle(), TColorButton::bbRaised);
  EXPECT_EQ(b.bevelSize(), 2);
  EXPECT_EQ(b.spacing(), 2);
  // Compares the whole flag set, so any extra default flag would fail here as well.
  EXPECT_EQ(b.buttonStyle(), TColorButton::TButtonStyles(TColorButton::bsCenter) |
                                 TColorButton::bsShowFocus | TColorButton::bsShowKey);
  EXPECT_TRUE(b.isEnabled());
  EXPECT_NE(b.focusPolicy() & Qt::TabFocus, 0);
  EXPECT_EQ(b.state(), TColorButton::State::Up);
}

TEST(ColorButton, LimitsOfBevelSizeAndSpacing) {
  struct Row {
    int set, bevel, spacing;
  };
  // The bevel size is clamped to at least 1 and the spacing to at least 0: 0 gives 1 and 0, -3
  // gives 1 and 0, while 1 and 5 are kept as set.
  for (Row r : {Row{0, 1, 0}, Row{-3, 1, 0}, Row{1, 1, 1}, Row{5, 5, 5}}) {
    TColorButton b;
    b.setBevelSize(r.set);
    b.setSpacing(r.set);
    EXPECT_EQ(b.bevelSize(), r.bevel) << r.set;
    EXPECT_EQ(b.spacing(), r.spacing) << r.set;
  }
  // Spacing is set alone here, so its clamp is checked without a bevel change before it.
  TColorButton b;
  b.setSpacing(-1);
  EXPECT_EQ(b.spacing(), 0);
}

TEST(ColorButton, LighterAndDarkerAreCapped) {
  // Each channel is moved by 64 and capped to 0..255: 10+64=74, 200+64 and 250+64 cap at 255;
  // 10-64 floors at 0, 200-64=136, 250-64=186.
  EXPECT_EQ(TColorButton::lighter(QColor(10, 200, 250)), QColor(74, 255, 255));
  EXPECT_EQ(TColorButton::darker(QColor(10, 200, 250)), QColor(0, 136, 186));
  EXPECT_EQ(TColorButton::lighter(QColor(0, 128, 128)), QColor(64, 192, 192));
}

TEST(ColorButton, AcceleratorIsTheCharacterAfterTheFirstAmpersand) {
  struct Row {
    const char* caption;
    QChar key;
    const char* shown;
  };
  // Only the first "&" is taken out ("a&b&c" shows "ab&c" with key 'b'); with no "&" the key is a
  // null QChar and the text is unchanged; the accessible name is the stripped text.
  for (Row r : {Row{"&Sto", 'S', "Sto"}, Row{"x&^y", '^', "x^y"}, Row{"1&/x", '/', "1/x"},
                Row{"Clr Mem", QChar(), "Clr Mem"}, Row{"a&b&c", 'b', "ab&c"}}) {
    TColorButton b;
    b.setCaption(r.caption);
    EXPECT_EQ(b.accelerator(), r.key) << r.caption;
    EXPECT_EQ(TColorButton::strippedCaption(r.caption), QString(r.shown));
    EXPECT_EQ(b.accessibleName(), QString(r.shown));
  }
}

TEST(ColorButton, ClickedByMouseSpaceEnterAndAccelerator) {
  Shown s;
  QSignalSpy spy(s.b, &QAbstractButton::clicked);
  QTest::mouseClick(s.b, Qt::LeftButton);
  EXPECT_EQ(spy.count(), 1);

  s.b->setFocus();
  QTest::keyPress(s.b, Qt::Key_Space);
  EXPECT_EQ(s.b->state(), TColorButton::State::Down);
  EXPECT_EQ(spy.count(), 1);  // space clicks on release
  QTest::keyRelease(s.b, Qt::Key_Space);
  EXPECT_EQ(s.b->state(), TColorButton::State::Up);
  EXPECT_EQ(spy.count(), 2);

  QTest::keyPress(s.b, Qt::Key_Return);
  EXPECT_EQ(spy.count(), 2);  // Enter clicks on release
  QTest::keyRelease(s.b, Qt::Key_Return);
  EXPECT_EQ(spy.count(), 3);

  // For caption "&Sto" the accelerator matches 's' and 'S' alike, and each match clicks; 't'
  // returns false and does not click, so the count goes from 3 to 5.
  EXPECT_TRUE(s.b->dialogChar('s'));
  EXPECT_TRUE(s.b->dialogChar('S'));
  EXPECT_FALSE(s.b->dialogChar('t'));
  EXPECT_EQ(spy.count(), 5);
}

// Enter that was pressed elsewhere (in a dialog it closed) and released
// once the focus came back to the button does nothing; nor does an Enter
// whose press was followed by the focus leaving and returning.
TEST(ColorButton, ReleaseOfAnEnterPressedElsewhereDoesNotClick) {
  Shown s;
  QSignalSpy spy(s.b, &QAbstractButton::clicked);
  s.b->setFocus();
  // Releases with no press seen by the button, for both Return and keypad Enter.
  QTest::keyRelease(s.b, Qt::Key_Return);
  QTest::keyRelease(s.b, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(spy.count(), 0);

  QTest::keyPress(s.b, Qt::Key_Return);
  // A focus-out between press and release makes the button forget the pending press.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(s.b, &out);
  QTest::keyRelease(s.b, Qt::Key_Return);
  EXPECT_EQ(spy.count(), 0);

  // A full press and release of keypad Enter does click, so the two releases above were ignored
  // for their history and not for the key.
  QTest::keyClick(s.b, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(spy.count(), 1);
}

TEST(ColorButton, MousePressHoldsTheButtonDown) {
  Shown s;
  QTest::mousePress(s.b, Qt::LeftButton);
  EXPECT_EQ(s.b->state(), TColorButton::State::Down);
  QTest::mouseRelease(s.b, Qt::LeftButton);
  EXPECT_EQ(s.b->state(), TColorButton::State::Up);
}

TEST(ColorButton, DisabledButtonIgnoresEveryInputAndLooksEngraved) {
  Shown s;
  s.b->setColor(QColor(128, 128, 128));
  s.b->setEnabled(false);
  // Disabling moves the state to Disabled; re-enabling at the end brings it back to Up.
  EXPECT_EQ(s.b->state(), TColorButton::State::Disabled);
  QSignalSpy spy(s.b, &QAbstractButton::clicked);
  QTest::mouseClick(s.b, Qt::LeftButton);
  QTest::keyClick(s.b, Qt::Key_Space);
  QTest::keyClick(s.b, Qt::Key_Return);
  EXPECT_FALSE(s.b->dialogChar('S'));
  EXPECT_EQ(spy.count(), 0);

  // Engraved: the caption shows in Lighter and Darker of the face colour, and
  // nowhere in the font colour.
  QImage img = render(*s.b);
  const QRgb light = TColorButton::lighter(QColor(128, 128, 128)).rgb();
  const QRgb dark = TColorButton::darker(QColor(128, 128, 128)).rgb();
  int lights = 0, darks = 0, blacks = 0;
  // The 3-pixel inset skips the 2-pixel bevel, which is itself drawn in the lighter and darker
  // colours and would otherwise be counted as caption pixels.
  for (int y = 3; y < img.height() - 3; ++y)
    for (int x = 3; x < img.width() - 3; ++x) {
      QRgb c = img.pixel(x, y);
      lights += c == light;
      darks += c == dark;
      blacks += c == qRgb(0, 0, 0);
    }
  EXPECT_GT(lights, 0);
  EXPECT_GT(darks, 0);
  EXPECT_EQ(blacks, 0);

  s.b->setEnabled(true);
  EXPECT_EQ(s.b->state(), TColorButton::State::Up);
}

// Rows on which two renderings differ.
std::vector<int> differingRows(const QImage& a, const QImage& b, int* minX, int* maxX) {
  // Expects both images to have the same size, since b is read within a's bounds; minX and maxX
  // keep their starting values when no pixel differs.
  std::vector<int> rows;
  *minX = 1 << 20;
  *maxX = -1;
  for (int y = 0; y < a.height(); ++y) {
    bool diff = false;
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        diff = true;
        *minX = std::min(*minX, x);
        *maxX = std::max(*maxX, x);
      }
    if (diff) rows.push_back(y);
  }
  return rows;
}

TEST(ColorButton, ShowKeyUnderlinesTheAcceleratorOnly) {
  struct Row {
    const char* caption;
    int prefix;  // characters of the drawn caption before the accelerator
  };
  for (Row r : {Row{"&Sto", 0}, Row{"x&^y", 1}}) {
    TColorButton b;
    b.setColor(Qt::white);
    b.setCaption(r.caption);
    QImage with = render(b);
    // Drops bsShowFocus and bsShowKey; the button is never shown or focused, so the only thing
    // that can change is the underline.
    b.setButtonStyle(TColorButton::TButtonStyles(TColorButton::bsCenter));
    QImage without = render(b);
    int x0, x1;
    std::vector<int> rows = differingRows(with, without, &x0, &x1);
    // One differing row: the underline is a single pixel high in this font.
    ASSERT_EQ(rows.size(), 1u) << r.caption;

    QFontMetrics fm(b.font());
    const QString t = TColorButton::strippedCaption(r.caption);
    const int bb = b.bevelSize() + b.spacing();
    // The caption box is inset by bevel plus spacing (2 + 2 = 4) on each side and centred: with
    // text width w in a 75-wide button, x = (67 - w) / 2 + 4.
    const int x = (b.width() - 2 * bb - fm.horizontalAdvance(t)) / 2 + bb;
    const int y = (b.height() - 2 * bb - fm.height()) / 2 + bb;
    // The underline lies on the first row below the text box.
    EXPECT_EQ(rows[0], y + fm.height()) << r.caption;
    // The underline covers only the accelerator's advance: for "x&^y" it starts after the width of
    // "x" and ends one pixel before "y" begins.
    EXPECT_EQ(x0, x + fm.horizontalAdvance(t.left(r.prefix))) << r.caption;
    EXPECT_EQ(x1, x + fm.horizontalAdvance(t.left(r.prefix + 1)) - 1) << r.caption;
  }
  // No "&": nothing to underline.
  TColorButton b;
  b.setCaption("Sto");
  QImage with = render(b);
  b.setButtonStyle(TColorButton::TButtonStyles(TColorButton::bsCenter));
  int x0, x1;
  EXPECT_TRUE(differingRows(with, render(b), &x0, &x1).empty());
}

// The caption is measured once and kept: a new caption or a new font after
// a paint must be laid out afresh, drawn as a new button would draw it.
TEST(ColorButton, CaptionFollowsNewTextAndFontAfterAPaint) {
  // A 17-pixel bold font so that it measures differently from the default font.
  QFont big = QApplication::font();
  big.setPixelSize(17);
  big.setBold(true);
  struct Row {
    const char* name;
    std::function<void(TColorButton&)> change;
  };
  const Row rows[] = {
      {"caption", [](TColorButton& b) { b.setCaption("Cl&ear"); }},
      {"font", [&](TColorButton& b) { b.setFont(big); }},
      {"both",
       [&](TColorButton& b) {
         b.setFont(big);
         b.setCaption("Cl&ear");
       }},
  };
  for (const Row& r : rows) {
    TColorButton b;
    b.setColor(Qt::white);
    b.setCaption("&Sto");
    // This paint makes the button measure and keep its layout before the change below.
    render(b);  // measured and kept for the first caption and font
    r.change(b);
    // A button given the final font and caption before its first paint; equal images mean that the
    // kept layout was redone after the change.
    TColorButton fresh;
    fresh.setColor(Qt::white);
    fresh.setFont(b.font());
    fresh.setCaption(b.caption());
    EXPECT_EQ(render(b), render(fresh)) << r.name;
  }
}

TEST(ColorButton, BevelIsSunkenWhenExactlyOneOfDownAndLoweredHolds) {
  // With this face, lighter gives (64,192,192) and darker gives (0,64,64), both distinct from the
  // face.
  const QColor face(0, 128, 128);
  const QRgb light = TColorButton::lighter(face).rgb();
  const QRgb dark = TColorButton::darker(face).rgb();
  struct Row {
    TColorButton::TButtonBevel bevel;
    bool down;
    bool sunken;
  };
  // Sunken when down and lowered differ: raised+up and lowered+down look raised, and the other two
  // rows look sunken.
  for (Row r :
       {Row{TColorButton::bbRaised, false, false}, Row{TColorButton::bbRaised, true, true},
        Row{TColorButton::bbLowered, false, true}, Row{TColorButton::bbLowered, true, false}}) {
    TColorButton b;
    b.setColor(face);
    b.setBevelStyle(r.bevel);
    b.setBevelSize(3);
    b.setDown(r.down);
    QImage img = render(b);
    // With bevel 3, pixels 0..2 of the top and left edges are light when raised, and rows 24-i and
    // columns 74-i (the last ones of a 75 x 25 button) are dark; sunken swaps the two.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(img.pixel(10, i), r.sunken ? dark : light);
      EXPECT_EQ(img.pixel(i, 10), r.sunken ? dark : light);
      EXPECT_EQ(img.pixel(10, 24 - i), r.sunken ? light : dark);
      EXPECT_EQ(img.pixel(74 - i, 10), r.sunken ? light : dark);
    }
    EXPECT_EQ(img.pixel(10, 3), face.rgb());  // inside the bevel: the face
  }
  TColorButton flat;
  flat.setColor(face);
  flat.setBevelStyle(TColorButton::bbNone);
  // bbNone draws no bevel, so even the outermost row shows the face.
  EXPECT_EQ(render(flat).pixel(10, 0), face.rgb());
}

TEST(ColorButton, FocusRectangleOnlyWhileFocusedAndShowFocus) {
  Shown s;
  // An empty caption, so that black pixels can only come from the focus rectangle.
  s.b->setCaption("");
  s.b->clearFocus();
  ASSERT_FALSE(s.b->hasFocus());
  QImage unfocused = render(*s.b);
  s.b->setFocus();
  ASSERT_TRUE(s.b->hasFocus());
  QImage focused = render(*s.b);
  // The dotted rectangle runs from R.left + Spacing - 1 = 2 + 2 - 1 to
  // R.right - Spacing + 1 - 1 = 73 - 2 + 1 - 1 (right edge exclusive).
  auto dotsOnRow = [](const QImage& img, int y) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(0, 0, 0);
    return n;
  };
  // Vertically the same rule gives top 2 + 2 - 1 = 3 and bottom 23 - 2 + 1 - 1 = 21; the
  // thresholds are loose because the rectangle is dotted and only some pixels are black.
  EXPECT_GT(dotsOnRow(focused, 3), 10);
  EXPECT_GT(dotsOnRow(focused, 21), 10);
  auto dotsOnColumn = [](const QImage& img, int x) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) n += img.pixel(x, y) == qRgb(0, 0, 0);
    return n;
  };
  EXPECT_GT(dotsOnColumn(focused, 3), 3);
  EXPECT_GT(dotsOnColumn(focused, 71), 3);
  EXPECT_EQ(dotsOnColumn(focused, 2), 0);
  EXPECT_EQ(dotsOnColumn(focused, 72), 0);
  EXPECT_EQ(dotsOnRow(focused, 22), 0);
  EXPECT_EQ(dotsOnRow(unfocused, 3), 0);
  // Without bsShowFocus a focused button paints exactly like an unfocused one.
  s.b->setButtonStyle(TColorButton::TButtonStyles(TColorButton::bsCenter));
  EXPECT_EQ(render(*s.b), unfocused);
}

TEST(ColorButton, PicturePlacementAndAutoSize) {
  QPixmap pic(10, 6);
  pic.fill(Qt::red);
  const QRgb red = qRgb(255, 0, 0);
  // The union of 1 x 1 rectangles gives the bounding box of all red pixels.
  auto redBox = [&](const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == red) box |= QRect(x, y, 1, 1);
    return box;
  };
  struct Row {
    TColorButton::TAlignment caption;
    bool center;
    QRect expected;  // in a 75 x 25 button, bevel 2 + spacing 2
  };
  // The picture goes opposite the caption, inset by 4: a top caption puts it at y = 25 - 4 - 6 =
  // 15, a left caption at x = 75 - 4 - 10 = 61; the centred axis uses (75 - 10) / 2 = 32 and (25 -
  // 6) / 2 = 9, rounded down. With bsCenter the picture is centred whatever the alignment.
  for (Row r : {Row{TColorButton::alTopCenter, false, QRect(32, 15, 10, 6)},
                Row{TColorButton::alBottomCenter, false, QRect(32, 4, 10, 6)},
                Row{TColorButton::alMiddleLeft, false, QRect(61, 9, 10, 6)},
                Row{TColorButton::alMiddleRight, false, QRect(4, 9, 10, 6)},
                Row{TColorButton::alTopCenter, true, QRect(32, 9, 10, 6)}}) {
    TColorButton b;
    b.setColor(Qt::white);
    b.setAlignment(r.caption);
    // An empty style set, so that the alignment decides where the picture goes.
    b.setButtonStyle(r.center ? TColorButton::TButtonStyles(TColorButton::bsCenter)
                              : TColorButton::TButtonStyles());
    b.setPicture(pic);
    EXPECT_EQ(redBox(render(b)), r.expected) << int(r.caption);
  }
  TColorButton b;
  b.setColor(Qt::white);
  b.setButtonStyle(TColorButton::TButtonStyles(TColorButton::bsStretch));
  b.setPicture(pic);
  // bsStretch fills the whole inner area, from 4 to 70 across and from 4 to 20 down.
  EXPECT_EQ(redBox(render(b)), QRect(QPoint(4, 4), QPoint(70, 20)));
  b.setButtonStyle(TColorButton::TButtonStyles(TColorButton::bsAutoSize) | TColorButton::bsCenter);
  // Auto-size adds 4 to each dimension of the 10 x 6 picture, giving 14 x 10.
  EXPECT_EQ(b.size(), QSize(14, 10));
}

}  // namespace
}  // namespace tvx
