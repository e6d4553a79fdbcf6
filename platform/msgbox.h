#pragma once
// Message boxes with exactly the title, icon, buttons and text given.
// Tests can answer them without a modal loop through a hook.
#include <QMessageBox>
#include <QString>
#include <functional>

namespace tvx {

struct ShownBox {
  QString text;
  QString title;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QWidget* parent = nullptr;  // the window the box is shown above
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;  // what Enter presses
};

// The window a box without an owner of its own is shown above: the modal
// window in front, else the active window, else the program's main window
// (the shown top-level window that belongs to no other); nullptr when no
// window is shown.
QWidget* windowInFront();

// Returns the button pressed. The box belongs to the window of `parent`
// (to windowInFront() when parent is nullptr): it is shown above that
// window, which gets the keys back when the box closes.
QMessageBox::StandardButton messageBox(
    QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Common boxes.
void errorBox(QWidget* parent, const QString& text, const QString& title = "ERROR!");  // stop, OK
void infoBox(QWidget* parent, const QString& text, const QString& title);              // info, OK

// When set, every box is recorded and answered by the hook instead of being
// shown (tests). The hook returns the button to answer with.
using MessageBoxHook = std::function<QMessageBox::StandardButton(const ShownBox&)>;
void setMessageBoxHook(MessageBoxHook hook);

}  // namespace tvx
