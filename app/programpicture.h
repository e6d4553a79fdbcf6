#pragma once
// The program's picture (a small teal calculator), for the About button, the
// about box and the window icon: an icon meant for size x size, drawn afresh
// at the size and pixel density it is shown at, so it stays sharp at any
// scale.
#include <QIcon>

namespace tvx {

QIcon programPicture(int size);

}  // namespace tvx
