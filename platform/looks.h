#pragma once
// Fonts and standard icons shared by every window.
#include <QFont>
#include <QIcon>
#include <QStyle>

class QWidget;

namespace tvx {

// The one sans-serif family of every window: the old "MS Sans Serif",
// "System" and "Arial" all become Liberation Sans (Arial's metric twin), so
// captions, group titles and the tape look alike and texts measured for the
// old windows still fit. A desktop's default sans is wider and would wrap
// tape lines such as "Principal Balance: 6928.64".
inline constexpr const char* kSansFamily = "Liberation Sans";
// "Times New Roman" becomes Liberation Serif.
inline constexpr const char* kSerifFamily = "Liberation Serif";

// Liberation Sans at a pixel size (96 dpi; Qt scales it on dense screens).
QFont sansFont(int pixels, bool bold = true);
// The old "Arial": the same family.
inline QFont arialFont(int pixels, bool bold = true) { return sansFont(pixels, bold); }
// Liberation Serif at a pixel size.
QFont serifFont(int pixels, bool bold = false);

// The application's font, set once at start-up (QApplication::setFont) so
// every window, message box and dialog draws in the same family: the old
// default "MS Sans Serif" 8 point, 11 pixels.
QFont applicationFont();

// A standard button icon of the style. Qt reads every size of an icon's
// images on each request, which showed in every window's opening; the icons
// are fixed for the run, so each is loaded once and shared.
// The help button's glyph is a question mark of our own.
QIcon standardButtonIcon(const QStyle* style, QStyle::StandardPixmap which);

// Moves a window (before it is first shown) so that its outer frame is
// centred on the screen it opens on: its parent's screen, else its own.
void centreOnScreen(QWidget* window);

}  // namespace tvx
