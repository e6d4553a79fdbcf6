#pragma once
// The one-line numeric entry field of the geometry and financial windows.
// Typed characters pass the calculator's numeric key filter; a refused
// character is taken out where it was typed, keys that typed nothing never
// change the text, and the typing limit limits typing only (results written
// by the program are shown in full). Enter types nothing: the field is a
// single line.
#include <QLineEdit>
#include <string>

namespace tvx {

class NumericField : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumericField(QWidget* parent = nullptr);

  // 0 means no limit.
  void setTypingLimit(int chars) { typingLimit_ = chars; }
  int typingLimit() const { return typingLimit_; }

  // The field's text as the program reads and writes it (one line). A
  // written text shows from its first character, however narrow the field.
  std::string fieldText() const { return text().toStdString(); }
  void setFieldText(const std::string& s);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int typingLimit_ = 0;
};

// The virtual-key code (as the numeric key filter knows it) of a Qt key;
// keys typed on the numeric pad carry Qt::KeypadModifier. 0 for a key that
// has no code (such as a shifted symbol like "!").
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The digit or decimal key of the numeric pad that a key event is, whatever
// the Num Lock state and whatever the keyboard layout has the decimal key
// type: its virtual-key code (vk::kNumpad0 .. vk::kNumpad0 + 9 or
// vk::kDecimal), or 0 for any other key. A pad key is one with the keypad
// modifier, or whose native virtual key is a symbol of the pad (Wayland
// gives no modifier). A pad key held with Control, Alt or Meta is no digit,
// nor is a moving key held with Shift (which selects).
int numericPadKey(const QKeyEvent& e);

// What a key numericPadKey gives types: its digit, or `decimal` for the
// decimal key.
QChar numericPadChar(int padKey, QChar decimal);

}  // namespace tvx
