#pragma once
// Fonts and standard icons shared by every window.
#include <QFont>
#include <QIcon>
#include <QStyle>

namespace tvx {

// "Arial" at a pixel size (96 dpi): Liberation Sans, its metric twin, in
// every window. Named alone, not after "Arial" in a list: each family asked
// for costs the font database a look-up and a fallback list of its own,
// which showed at start-up.
QFont arialFont(int pixels, bool bold = true);

// A standard button icon of the style. Qt reads every size of an icon's
// images on each request, which showed in every window's opening; the icons
// are fixed for the run, so each is loaded once and shared.
QIcon standardButtonIcon(const QStyle* style, QStyle::StandardPixmap which);

}  // namespace tvx
