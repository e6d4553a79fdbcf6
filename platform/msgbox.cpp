#include "platform/msgbox.h"

namespace tvx {

namespace {
MessageBoxHook g_boxHook;
}

void setMessageBoxHook(MessageBoxHook hook) { g_boxHook = std::move(hook); }

QMessageBox::StandardButton messageBox(QWidget* parent, const QString& text, const QString& title,
                                       QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) {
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
