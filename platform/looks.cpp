#include "platform/looks.h"

#include <QCoreApplication>
#include <QHash>

namespace tvx {

namespace {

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
  QIcon icon = style->standardIcon(which);
  cache.insert(which, icon);
  return icon;
}

}  // namespace tvx
