#pragma once
// The main window's keys as data. Every key is one row of the key table
// (object name, caption, hint, kind, container, geometry, colours, font,
// action, help topic, where the focus goes); the window builds its controls
// from it in a loop. Beside it: the order in which typed characters are
// offered to the window's own controls, and the key map of the characters
// that no accelerator takes.
#include <QColor>
#include <QRect>
#include <span>

#include "app/mainlayout.h"

namespace tvx {

class Tcalculator1;

enum class Kind { Color, Push, Flat };
// Where the focus goes after the action. Entry: to "=" like Equals, except
// when the key completed a Sto or Rec selection or was ignored in the error
// state (a digit or the decimal point then leaves the focus where it is).
enum class Focus { Equals, Keep, Entry };
using Action = void (*)(Tcalculator1&);

// Topic "@" means: the key's current caption (Sin/Sinh ...).
inline constexpr const char* kCaptionTopic = "@";

struct KeyDef {
  const char* name;
  const char* caption;
  const char* hint;  // "" for none
  Kind kind;
  Area area;
  QRect geometry;
  QColor face;
  QColor text;
  FontKind font;
  Action action;      // nullptr: does nothing (a module not built)
  const char* topic;  // nullptr: no topic, acts in help mode too
  bool helpFocus;     // in help mode the focus goes to "=" too
  Focus focus;
};

// The key table, one row per key, in the order the keys are created.
extern const std::span<const KeyDef> kKeys;

// After the left column's keys, the window's controls are offered typed
// characters in this order (the display and the tape take none).
extern const std::span<const char* const> kAcceleratorTail;

// The key map: typed characters no accelerator took. '\b' is backspace.
struct KeyMapRow {
  char ch;
  const char* key;  // the key whose click the character stands for; nullptr: backspace
};
extern const std::span<const KeyMapRow> kKeyMap;

// The row of the key table whose object name is name; -1 when there is none.
int rowOf(const char* name);

}  // namespace tvx
