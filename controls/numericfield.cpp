#include "controls/numericfield.h"

#include <QKeyEvent>
#include <QPixmap>

#include "controls/keyfilter.h"
#include "platform/textnum.h"

namespace tvx {

NumericField::NumericField(QWidget* parent) : QLineEdit(parent) {
  // Composed input would bypass the key filter; a number needs none.
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void NumericField::setFieldText(const std::string& s) {
  const QString text = QString::fromStdString(s);
  setText(text.section(QLatin1Char('\n'), 0, 0));
  // A text longer than the field shows its beginning: its right end alone
  // ("00112837916709551" of "0.000112837916709551") would read as another
  // number. The line edit scrolls only as far as keeps the caret in view,
  // from where its last painting left the text: after a short right-aligned
  // text that is short of the start. One painting with the caret at the end
  // puts the scroll past the start, so the caret at the start then brings
  // it back exactly there.
  if (isVisible() && fontMetrics().horizontalAdvance(this->text()) > contentsRect().width() - 4) {
    end(false);
    QPixmap scratch(1, 1);
    render(&scratch, QPoint(), QRegion(0, 0, 1, 1));
  }
  setCursorPosition(0);
}

void NumericField::keyPressEvent(QKeyEvent* e) {
  // A single line: Enter neither starts a new line nor does anything else here.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    return;
  }
  QString typed = e->text();
  int code = windowsKeyCode(e->key(), e->modifiers());
  // The numeric pad types its digits also with Num Lock off, when its keys
  // come as End, Down, Clear and the like. Its decimal key types "." or ","
  // as the keyboard layout has it, or nothing with Num Lock off; whatever it
  // types, it is the decimal key and enters the user's separator, which the
  // field's number is read with.
  if (const int pad = numericPadKey(*e)) {
    code = pad;
    typed = numericPadChar(pad, QLatin1Char(decimalSeparator()));
  }
  const bool typesText = !typed.isEmpty() && typed.at(0).isPrint() && !isReadOnly();
  if (!typesText) {
    // Moving, deleting, shortcuts and keys that type nothing keep their usual
    // meaning and never cost a character.
    QLineEdit::keyPressEvent(e);
    return;
  }

  QString rest = text();
  if (hasSelectedText()) rest.remove(selectionStart(), selectedText().size());

  // Typing limit: a character is refused once the field is full.
  if (typingLimit_ > 0 && rest.size() >= typingLimit_) {
    e->accept();
    return;
  }
  // Ask the filter as if the character had been typed at the end, so that a
  // second decimal point is refused wherever the caret stands; a refused
  // character is simply never inserted.
  const std::string probe = (rest + typed).toStdString();
  if (!acceptKey(code, probe)) {
    e->accept();
    return;
  }
  if (typed != e->text()) {
    insert(typed);  // in place of the selection, as a typed character goes
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

namespace {

// Whether a key is on the numeric pad. Qt marks such keys with the keypad
// modifier on X11, but not on Wayland; there the key's symbol, which both
// give as the native virtual key, tells: the pad's symbols are those from
// KP_Space to KP_Equal (0xff80 .. 0xffbd), with KP_End, KP_Begin and the
// like for its keys under Num Lock off.
bool fromNumericPad(const QKeyEvent& e) {
  if (e.modifiers().testFlag(Qt::KeypadModifier)) return true;
  const quint32 symbol = e.nativeVirtualKey();
  return symbol >= 0xff80 && symbol <= 0xffbd;
}

}  // namespace

int numericPadKey(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers() | Qt::KeypadModifier;
  if (!fromNumericPad(e) || (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return 0;
  // Some layouts give the decimal key no code of its own: what it types
  // tells it.
  if (e.text() == QLatin1String(".") || e.text() == QLatin1String(",")) return vk::kDecimal;
  const int code = windowsKeyCode(e.key(), mods);
  const int key = mods.testFlag(Qt::ShiftModifier) ? code : numpadKey(code);
  return (key >= vk::kNumpad0 && key <= vk::kNumpad0 + 9) || key == vk::kDecimal ? key : 0;
}

QChar numericPadChar(int padKey, QChar decimal) {
  return padKey == vk::kDecimal ? decimal : QChar(u'0' + (padKey - vk::kNumpad0));
}

int windowsKeyCode(int key, Qt::KeyboardModifiers modifiers) {
  const bool pad = modifiers.testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return (pad ? vk::kNumpad0 : vk::k0) + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return vk::kA + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::kF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return vk::kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return vk::kTab;
    case Qt::Key_Clear:
      return vk::kClear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::kEnter;
    case Qt::Key_Shift:
      return vk::kShift;
    case Qt::Key_Control:
      return vk::kControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return vk::kAlt;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return vk::kEscape;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_PageUp:
      return vk::kPageUp;
    case Qt::Key_PageDown:
      return vk::kPageDown;
    case Qt::Key_End:
      return vk::kEnd;
    case Qt::Key_Home:
      return vk::kHome;
    case Qt::Key_Left:
      return vk::kLeft;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Right:
      return vk::kRight;
    case Qt::Key_Down:
      return vk::kDown;
    case Qt::Key_Print:
      return 44;
    case Qt::Key_Insert:
      return vk::kInsert;
    case Qt::Key_Delete:
      return vk::kDelete;
    case Qt::Key_Meta:
      return 91;
    case Qt::Key_Menu:
      return 93;
    case Qt::Key_NumLock:
      return vk::kNumLock;
    case Qt::Key_ScrollLock:
      return 145;
    case Qt::Key_Asterisk:
      return pad ? vk::kMultiply : 0;
    case Qt::Key_Plus:
      return pad ? vk::kAdd : vk::kEquals;
    case Qt::Key_Minus:
      return pad ? vk::kSubtract : vk::kMinus;
    case Qt::Key_Slash:
      return pad ? vk::kDivide : vk::kSlash;
    case Qt::Key_Period:
      return pad ? vk::kDecimal : vk::kPeriod;
    case Qt::Key_Comma:
      return pad ? vk::kDecimal : vk::kComma;
    case Qt::Key_Equal:
      return vk::kEquals;
    case Qt::Key_Semicolon:
      return vk::kSemicolon;
    default:
      return 0;
  }
}

}  // namespace tvx
