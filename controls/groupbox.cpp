#include "controls/groupbox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>

namespace tvx {

void TGroupBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionGroupBox opt;
  initStyleOption(&opt);
  const QStyle* s = style();

  // The outline: where and how Fusion draws its frame picture (a 1-pixel
  // grey line at 20 % opacity with rounded corners over a barely darker
  // inside), starting below the title line.
  constexpr int kTopMargin = 4;
  const int titleHeight =
      std::max(s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), opt.fontMetrics.height());
  const QRect frame = s->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, this)
                          .adjusted(0, titleHeight + kTopMargin, 0, 0);
  if (frame.isValid()) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(117, 117, 117, 50));
    p.setBrush(QColor(0, 0, 0, 3));
    p.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.restore();
  }

  // The title (and anything else of the box) as the style draws it, the
  // frame left out.
  opt.subControls &= ~QStyle::SC_GroupBoxFrame;
  s->drawComplexControl(QStyle::CC_GroupBox, &opt, &p, this);
}

}  // namespace tvx
