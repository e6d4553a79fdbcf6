/*
 * Turns plain values into the main window's look: a font size for each FontKind, one background
 * and text colour across every palette group, the help picture, the switch style, and the left
 * column's containers placed relative to their parents.
 */
#include "app/mainlayout.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "controls/colorbutton.h"
#include "controls/paintedicon.h"
#include "platform/looks.h"

namespace tvx {

// Form keys get 11 px, Key and Panel 13 px; the final return is reached only for a value outside
// the three enumerators.
QFont fontOf(FontKind k) {
  switch (k) {
    case FontKind::Form:
      return arialFont(11);
    case FontKind::Key:
    case FontKind::Panel:
      return arialFont(13);
  }
  return sansFont(11);
}

void setColors(QWidget* w, const QColor& back, const QColor& text) {
  QPalette pal = w->palette();
  // All three groups get the colours, so they hold when the window is inactive or a control is
  // disabled.
  for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(g, QPalette::Window, back);
    pal.setColor(g, QPalette::Base, back);
    pal.setColor(g, QPalette::Button, back);
    pal.setColor(g, QPalette::WindowText, text);
    pal.setColor(g, QPalette::Text, text);
    pal.setColor(g, QPalette::ButtonText, text);
  }
  w->setPalette(pal);
}

// A small question-mark picture for the two Help buttons, drawn on a 16-unit
// square.
QIcon helpPicture() {
  return paintedIcon(16, [](QPainter& p, int size) {
    // Scales the 16-unit drawing to the icon's size: at 32 pixels each unit is 2.
    p.scale(size / 16.0, size / 16.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kYellow);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setFont(arialFont(12));
    p.setPen(kNavy);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  });
}

// The key panel's place in the window.
constexpr int kPanelX = 2, kPanelY = 54;
// Parents come first, so building in array order finds each parent ready; DegFrame sits at (4, 34)
// within TrigGroup.
const std::array<AreaDef, 5> kAreas = {{
    {Area::Panel, "KeyPanel", Area::Window, nullptr, QRect(kPanelX, kPanelY, 173, 345)},
    {Area::Financial, "FinancialGroup", Area::Panel, " Financial ", QRect(3, 1, 167, 72)},
    {Area::Geometry, "GeometryGroup", Area::Panel, " Geometry ", QRect(3, 74, 167, 36)},
    {Area::Trig, "TrigGroup", Area::Panel, " Trig/Hyperbolic functions ", QRect(3, 111, 167, 56)},
    {Area::DegBox, "DegFrame", Area::Trig, nullptr, QRect(4, 34, 39, 19)},
}};

void showSwitch(TColorButton* b, bool on) {
  QFont f = b->font();
  f.setBold(true);
  f.setStrikeOut(!on);
  b->setFont(f);
  b->setColor(on ? kBlack : kGray);
  b->setFontColor(on ? kWhite : kSilver);
}

}  // namespace tvx
