#include "platform/looks.h"

#include <QCoreApplication>
#include <QHash>

namespace tvx {

QFont arialFont(int pixels, bool bold) {
  QFont f;
  f.setFamily(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

QIcon standardButtonIcon(const QStyle* style, QStyle::StandardPixmap which) {
  static QHash<int, QIcon> cache;
  if (auto it = cache.constFind(which); it != cache.constEnd()) return *it;
  // Emptied before the application object goes, with the pixmaps it owns.
  if (cache.isEmpty()) qAddPostRoutine([] { cache.clear(); });
  QIcon icon = style->standardIcon(which);
  cache.insert(which, icon);
  return icon;
}

}  // namespace tvx
