#include "controls/pushbutton.h"

#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <cmath>

namespace tvx {

QString TPushButton::withoutMnemonic(const QString& caption, std::vector<int>* marked,
                                     QString* escaped) {
  QString plain;
  plain.reserve(caption.size());
  if (escaped) escaped->clear();
  marked->clear();
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != QLatin1Char('&')) {
        marked->push_back(static_cast<int>(plain.size()));
      } else if (escaped) {
        *escaped += QLatin1Char('&');
      }
    }
    plain += caption[i];
    if (escaped) *escaped += caption[i];
  }
  return plain;
}

void TPushButton::paintEvent(QPaintEvent* e) {
  // The place of the underline follows the Fusion style's label (Qt's common
  // one); any other style paints the button as its own.
  if (style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
    QPushButton::paintEvent(e);
    return;
  }
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  std::vector<int> marked;
  QString escaped;
  const QString shown = withoutMnemonic(option.text, &marked, &escaped);
  option.text = escaped;
  p.drawControl(QStyle::CE_PushButton, option);
  if (marked.empty() || shown.isEmpty() || !option.icon.isNull() ||
      !style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
    return;

  // Where the style's label goes: the contents, moved while pressed, the
  // caption centred in it by the same layout.
  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (option.state & (QStyle::State_On | QStyle::State_Sunken))
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  const QRectF bounds = p.boundingRect(QRectF(area), Qt::AlignCenter | Qt::TextShowMnemonic, escaped);
  // Laid out as the painter lays out a caption with access keys: the marked
  // letters in a format of their own.
  QTextLayout layout(shown, font());
  QList<QTextLayout::FormatRange> formats;
  for (int at : marked) {
    QTextLayout::FormatRange range;
    range.start = at;
    range.length = 1;
    range.format.setFontUnderline(true);
    formats.append(range);
  }
  layout.setFormats(formats);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) return;
  line.setLineWidth(0x01000000);
  layout.endLayout();
  // Centred by its advance (a last letter reaching past its advance does
  // not count), as the painter centres a line of text.
  const double x0 = area.x() + (area.width() - line.horizontalAdvance()) / 2;
  // As Qt places an underline: from the letter's left edge to its right one,
  // both rounded down, on a line half a pixel below the baseline moved down
  // by the font's underline position rounded up, as thick as the font's
  // lines and at least a pixel.
  const QFontMetricsF fm(font());
  const double y = bounds.top() + line.ascent() + std::ceil(fm.underlinePos()) + 0.5;
  const double thickness = fm.lineWidth();
  const int top = static_cast<int>(std::ceil(y - thickness / 2 - 0.5));
  const int bottom = std::max(top, static_cast<int>(std::ceil(y + thickness / 2 - 0.5)) - 1);
  const QPalette::ColorGroup group =
      (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  const QColor colour = option.palette.color(group, QPalette::ButtonText);
  for (int at : marked) {
    const int left = static_cast<int>(std::floor(x0 + line.cursorToX(at)));
    const int right = static_cast<int>(std::floor(x0 + line.cursorToX(at + 1)));
    p.fillRect(QRect(left, top, right - left, bottom - top + 1), colour);
  }
}

}  // namespace tvx
