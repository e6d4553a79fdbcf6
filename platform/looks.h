#pragma once
// Fonts and standard icons shared by every window.
#include <QFont>
#include <QIcon>
#include <QStyle>

class QWidget;

namespace tvx {

// "Arial" at a pixel size (96 dpi); Liberation Sans, its metric twin, where
// Arial itself is not installed.
QFont arialFont(int pixels, bool bold = true);

// A standard button icon of the style. Qt reads every size of an icon's
// images on each request, which showed in every window's opening; the icons
// are fixed for the run, so each is loaded once and shared.
// The help button's glyph is a question mark of our own.
QIcon standardButtonIcon(const QStyle* style, QStyle::StandardPixmap which);

// Moves a window (before it is first shown) so that its outer frame is
// centred on the screen it opens on: its parent's screen, else its own.
void centreOnScreen(QWidget* window);

}  // namespace tvx
