#include "platform/looks.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace tvx {

namespace {

// The help glyph: a white question mark on a blue disc. The style's own help
// icon is missing on most Linux desktops (Qt then paints a red placeholder
// square). The disc keeps clear of the glyph's right edge, so the caption
// does not touch it.
QIcon helpGlyph() {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal unit = size / 16.0;
    const QRectF disc(0.5 * unit, 1.0 * unit, 13.0 * unit, 13.0 * unit);
    p.setPen(QPen(QColor(0, 40, 120), unit * 0.8));
    p.setBrush(QColor(30, 90, 200));
    p.drawEllipse(disc);
    QFont f;
    f.setFamily(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(qRound(11 * unit));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

QFont familyFont(const char* family, QFont::StyleHint hint, int pixels, bool bold) {
  QFont f(QString::fromLatin1(family));
  f.setStyleHint(hint);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

}  // namespace

QFont sansFont(int pixels, bool bold) {
  return familyFont(kSansFamily, QFont::SansSerif, pixels, bold);
}

QFont serifFont(int pixels, bool bold) {
  return familyFont(kSerifFamily, QFont::Serif, pixels, bold);
}

QFont applicationFont() { return sansFont(11, false); }

QIcon standardButtonIcon(const QStyle* style, QStyle::StandardPixmap which) {
  static QHash<int, QIcon> cache;
  if (auto it = cache.constFind(which); it != cache.constEnd()) return *it;
  // Emptied before the application object goes, with the pixmaps it owns.
  if (cache.isEmpty()) qAddPostRoutine([] { cache.clear(); });
  QIcon icon = which == QStyle::SP_DialogHelpButton ? helpGlyph() : style->standardIcon(which);
  cache.insert(which, icon);
  return icon;
}

void centreOnScreen(QWidget* window) {
  QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QScreen* screen = parent ? parent->screen() : window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // Before its first showing a window has no frame yet; the frame of the
  // window it opens from (same window manager, same decorations) stands in.
  QRect frame = window->frameGeometry();
  if (frame == window->geometry() && parent && parent->isVisible()) {
    const QRect pf = parent->frameGeometry();
    const QRect pg = parent->geometry();
    frame.adjust(pf.left() - pg.left(), pf.top() - pg.top(), pf.right() - pg.right(),
                 pf.bottom() - pg.bottom());
  }
  frame.moveCenter(screen->availableGeometry().center());
  // move() places the outer frame's top-left corner.
  window->move(frame.topLeft());
}

}  // namespace tvx
