#include "platform/msgbox.h"

#include <QApplication>

namespace tvx {

namespace {
MessageBoxHook g_boxHook;
}

void setMessageBoxHook(MessageBoxHook hook) { g_boxHook = std::move(hook); }

QWidget* windowInFront() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && !w->parentWidget() && w->windowType() == Qt::Window) return w;
  }
  return nullptr;
}

QMessageBox::StandardButton messageBox(QWidget* parent, const QString& text, const QString& title,
                                       QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) {
  // Owned by a window, never by a control inside it nor by nothing: a box
  // without a parent is a window of its own, which one click on the window
  // it blocks covers (on Wayland that window then looks hung).
  parent = parent ? parent->window() : windowInFront();
  if (g_boxHook) return g_boxHook(ShownBox{text, title, icon, buttons, parent, defaultButton});
  QMessageBox box(icon, title, text, buttons, parent);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  box.setAccessibleName(title);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void errorBox(QWidget* parent, const QString& text, const QString& title) {
  messageBox(parent, text, title, QMessageBox::Critical, QMessageBox::Ok);
}

void infoBox(QWidget* parent, const QString& text, const QString& title) {
  messageBox(parent, text, title, QMessageBox::Information, QMessageBox::Ok);
}

}  // namespace tvx
