/*
 * Shared look helpers for the installer's windows: faces map to the program's two font families,
 * and palette helpers colour backgrounds and text. The program icon is rendered from its embedded
 * SVG at several sizes. dialogButton builds the bottom-row buttons with a standard glyph and an
 * accessible name stripped of accelerators by plainCaption.
 */
#include "setup/setupstyle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

#include "platform/looks.h"
#include "setup/appicon.h"

namespace tvx::setupstyle {

// One family per face in every window, as in the calculator: the old
// "Times New Roman" and "Arial" are Liberation Serif and Liberation Sans.
QFont font(Face face, int pixelSize, bool bold) {
  return face == Face::Serif ? serifFont(pixelSize, bold) : sansFont(pixelSize, bold);
}

void setBackground(QWidget* w, const QColor& colour) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, colour);
  w->setPalette(pal);
  // Without auto-fill the palette's Window colour is not painted behind the widget.
  w->setAutoFillBackground(true);
}

void setTextColours(QWidget* w, const QColor& text, const QColor& background) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Text, text);
  // The default QColor() is invalid, so leaving the argument out keeps the widget's current
  // background.
  if (background.isValid()) {
    pal.setColor(QPalette::Window, background);
    w->setAutoFillBackground(true);
  }
  w->setPalette(pal);
}

QIcon programIcon() {
  QSvgRenderer svg{QByteArray(kTivadexIconSvg)};
  QIcon icon;
  // An SVG that does not parse gives an empty icon rather than blank pixmaps.
  if (!svg.isValid()) return icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128}) {
    QPixmap pm(size, size);
    // A new QPixmap's content is undefined; clearing it keeps the corners outside the drawing
    // see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

void centreOnScreen(QWidget* w) {
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // A 400x300 window on an area centred at (960,540) moves to (760,390).
  w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

QString plainCaption(const QString& caption) {
  QString s = caption;
  // "&&" is parked as \x01 so the "&" removal spares it: "Save && E&xit" becomes "Save & Exit".
  s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  s.remove(QLatin1Char('&'));
  s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return s;
}

QPushButton* dialogButton(QWidget* parent, const char* name, const char* caption,
                          QStyle::StandardPixmap glyph, const QRect& geometry) {
  auto* b = new QPushButton(standardButtonIcon(parent->style(), glyph), QString::fromUtf8(caption),
                            parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(geometry);
  b->setAccessibleName(plainCaption(b->text()));
  // Otherwise a focused button would take Enter as if it were the default.
  b->setAutoDefault(false);
  return b;
}

}  // namespace tvx::setupstyle
