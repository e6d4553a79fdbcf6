#pragma once
// The program's picture (a small teal calculator), drawn at any size, for the
// About button, the about box and the window icon.
#include <QPixmap>

namespace tvx {

QPixmap programPicture(int size);

}  // namespace tvx
