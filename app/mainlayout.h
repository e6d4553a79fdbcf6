#pragma once
// The main window's look: its size, the colours and fonts of its controls,
// and the containers of the grey left column into which the keys go.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <array>

#include "platform/colours.h"

class QWidget;

namespace tvx {

class TColorButton;

// ---------------------------------------------------------------------------
// Look

inline constexpr int kClientWidth = 396;
inline constexpr int kClientHeight = 426;
inline constexpr int kOuterWide = 403;
inline constexpr int kOuterNarrow = 184;
// The old window's frame: 403 outside for 396 inside.
inline constexpr int kAssumedFrame = kOuterWide - kClientWidth;

// Captions: bold Liberation Sans throughout (narrow enough for "Investment" on a
// 52-pixel key); 11 px on the small keys, 13 px on the key pad and the
// panel's picture buttons.
enum class FontKind { Form, Key, Panel };

QFont fontOf(FontKind k);

// Sets a widget's background and text colours in every colour group.
void setColors(QWidget* w, const QColor& back, const QColor& text);

// A small question-mark picture (16 x 16 at 100 %) for the two Help
// buttons, drawn at the pixel density it is shown at.
QIcon helpPicture();

// Hint and tape switches: on, bold white on black; off, silver struck out on grey.
void showSwitch(TColorButton* b, bool on);

// ---------------------------------------------------------------------------
// Containers: the grey left column and its groups.

enum class Area { Window, Panel, Financial, Geometry, Trig, DegBox };

struct AreaDef {
  Area area;
  const char* name;
  Area parent;
  const char* title;  // group caption, or nullptr for a plain frame
  QRect geometry;
};

// Each container after its parent.
extern const std::array<AreaDef, 5> kAreas;

}  // namespace tvx
