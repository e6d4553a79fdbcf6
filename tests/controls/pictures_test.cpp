// The program's picture and the Help buttons' picture are drawn at the pixel
// density they are shown at: sharp at 150 % and 200 % instead of a small
// pixmap blown up, and at 100 % the very pixels of the one-pixmap icons they
// have always been (the old drawings are kept below as the reference).
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>

#include "app/aboutcal.h"
#include "app/mainlayout.h"
#include "app/programpicture.h"
#include "controls/paintedicon.h"
#include "platform/colours.h"
#include "platform/looks.h"

namespace tvx {
namespace {

// The program's picture as one pixmap of size pixels.
QPixmap referenceProgramPicture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal u = size / 16.0;
  p.setPen(QPen(Qt::black, std::max<qreal>(1.0, u * 0.6)));
  p.setBrush(kTeal);
  p.drawRoundedRect(QRectF(2 * u, 0.5 * u, 12 * u, 15 * u), 1.5 * u, 1.5 * u);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(3.5 * u, 2 * u, 9 * u, 3 * u));
  p.setBrush(Qt::yellow);
  p.drawRect(QRectF(9.5 * u, 3 * u, 2 * u, 1 * u));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      p.setBrush(r == 2 && c == 2 ? kRed : kWhite);
      p.drawRect(QRectF((3.5 + c * 3.2) * u, (6.5 + r * 2.8) * u, 2.4 * u, 2 * u));
    }
  return pm;
}

// The Help picture as one 16-pixel pixmap, or drawn on a square of pixels.
QPixmap referenceHelpPicture(int pixels = 16) {
  QPixmap pm(pixels, pixels);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.scale(pixels / 16.0, pixels / 16.0);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kYellow);
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  p.setFont(arialFont(12));
  p.setPen(kNavy);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  return pm;
}

QImage argb(const QPixmap& pm) {
  return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

qreal scale() { return qApp->devicePixelRatio(); }

// At 100 % each icon shows exactly what Qt showed of the one pixmap it was
// made from, at the sizes the program shows it at (the Help buttons show
// their 16-pixel picture at 12).
TEST(PicturesAt100Percent, SameAsTheOnePixmapIcons) {
  if (scale() != 1.0) GTEST_SKIP() << "checked in the run at 100 %";
  struct Row {
    const char* what;
    QIcon now;
    QIcon before;
    int shownAt;
  };
  for (const Row& r :
       {Row{"About button", programPicture(20), QIcon(referenceProgramPicture(20)), 20},
        Row{"window icon", programPicture(32), QIcon(referenceProgramPicture(32)), 32},
        Row{"window icon, small", programPicture(32), QIcon(referenceProgramPicture(32)), 16},
        Row{"Help buttons", helpPicture(), QIcon(referenceHelpPicture()), 12},
        Row{"Help, full size", helpPicture(), QIcon(referenceHelpPicture()), 16}}) {
    SCOPED_TRACE(r.what);
    const QSize size(r.shownAt, r.shownAt);
    EXPECT_EQ(r.now.actualSize(size), r.before.actualSize(size));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
      EXPECT_EQ(argb(r.now.pixmap(size, 1.0, mode)), argb(r.before.pixmap(size, 1.0, mode)))
          << mode;
    }
    // Painted by a style (QIcon::paint) as well.
    QImage a(size, QImage::Format_ARGB32_Premultiplied),
        b(size, QImage::Format_ARGB32_Premultiplied);
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
      QPainter pa(&a), pb(&b);
      r.now.paint(&pa, QRect(QPoint(0, 0), size));
      r.before.paint(&pb, QRect(QPoint(0, 0), size));
    }
    EXPECT_EQ(a, b);
  }
  TAboutCal about;
  auto* picture = about.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(argb(picture->pixmap()), argb(referenceProgramPicture(48)));
}

// At any scale the pictures are drawn at the device pixels they cover: the
// about box's picture is the drawing made at 48 x scale pixels, not the 48
// pixel one blown up, and the icons give pixmaps of the device size.
TEST(PicturesAtAnyScale, DrawnAtTheDevicePixelsTheyCover) {
  const qreal d = scale();
  const QByteArray wanted = qgetenv("QT_SCALE_FACTOR");
  if (!wanted.isEmpty()) {
    ASSERT_DOUBLE_EQ(d, wanted.toDouble());
  }
  const int big = static_cast<int>(std::lround(48 * d));

  TAboutCal about;
  about.show();
  auto* picture = about.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
  ASSERT_NE(picture, nullptr);
  const QPixmap shown = picture->pixmap();
  EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), d);
  EXPECT_EQ(shown.size(), QSize(big, big));
  EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(48, 48));
  EXPECT_EQ(argb(shown), argb(referenceProgramPicture(big)));
  if (d > 1) {
    const QImage blownUp = argb(QIcon(referenceProgramPicture(48)).pixmap(QSize(48, 48), d));
    EXPECT_NE(argb(shown), blownUp);
  }

  // The About button (20) and the window icon (32).
  for (int size : {20, 32}) {
    const int device = static_cast<int>(std::lround(size * d));
    const QPixmap pm = programPicture(size).pixmap(QSize(size, size), d);
    EXPECT_EQ(pm.size(), QSize(device, device)) << size;
    EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), d) << size;
    EXPECT_EQ(argb(pm), argb(referenceProgramPicture(device))) << size;
  }
  // A window icon is offered at larger sizes too, for docks of dense screens.
  EXPECT_TRUE(programPicture(32).availableSizes().contains(QSize(64, 64)));
  EXPECT_EQ(argb(programPicture(32).pixmap(QSize(128, 128), 1.0)),
            argb(referenceProgramPicture(128)));

  // The Help picture: drawn at 16 x scale, shown at 16.
  const int help = static_cast<int>(std::lround(16 * d));
  const QPixmap h = helpPicture().pixmap(QSize(16, 16), d);
  EXPECT_EQ(h.size(), QSize(help, help));
  EXPECT_EQ(argb(h), argb(referenceHelpPicture(help)));
}

// An icon drawn by code is never smaller than asked and always square.
TEST(PicturesAtAnyScale, PaintedIconSizes) {
  int drawnAt = 0;
  const QIcon icon = paintedIcon(10, [&](QPainter& p, int pixels) {
    drawnAt = pixels;
    p.fillRect(0, 0, pixels, pixels, Qt::red);
  });
  EXPECT_EQ(icon.actualSize(QSize(30, 20)), QSize(20, 20));
  EXPECT_EQ(icon.pixmap(QSize(30, 30), 1.0).size(), QSize(30, 30));
  EXPECT_EQ(drawnAt, 30);
  // Smaller than its own size: drawn at its size and scaled down.
  EXPECT_EQ(icon.pixmap(QSize(5, 5), 1.0).size(), QSize(5, 5));
  EXPECT_EQ(drawnAt, 10);
  EXPECT_EQ(icon.pixmap(QSize(10, 10), 2.0).size(), QSize(20, 20));
  EXPECT_EQ(drawnAt, 20);
  EXPECT_TRUE(icon.pixmap(QSize(0, 0), 1.0).isNull());
}

// The about box moved to a screen of another scale draws its picture again
// at that screen's pixel density, and again when it comes back. Needs two
// screens of different scales (the run on two offscreen screens, at 100 %
// and 200 %); elsewhere there is nothing to move to.
TEST(PicturesOnTwoScreens, AboutPictureIsDrawnAgainOnAScreenOfAnotherScale) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
    GTEST_SKIP() << "checked in the run on two screens of different scales";
  TAboutCal about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  auto* picture = about.findChild<QLabel*>("ProgramIcon");
  ASSERT_NE(picture, nullptr);
  for (QScreen* to : {screens[1], screens[0]}) {
    SCOPED_TRACE(to->name().toStdString());
    about.move(to->availableGeometry().center() - about.rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return about.screen() == to; }, 5000));
    const qreal dpr = to->devicePixelRatio();
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->pixmap().devicePixelRatio() == dpr; }, 5000))
        << "drawn at " << picture->pixmap().devicePixelRatio() << ", shown at " << dpr;
    const int pixels = static_cast<int>(std::lround(48 * dpr));
    EXPECT_EQ(picture->pixmap().size(), QSize(pixels, pixels));
    EXPECT_EQ(argb(picture->pixmap()), argb(referenceProgramPicture(pixels)));
  }
}

}  // namespace
}  // namespace tvx
