#include "platform/application.h"

#include <QMessageBox>
#include <clocale>

#include "platform/errors.h"
#include "platform/looks.h"
#include "platform/msgbox.h"

namespace tvx {

namespace {
GeneralErrorHook g_hook;
}

TivadexApplication::TivadexApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // No application display name: Qt would append it to every window title
  // on X11 ("Loan — Tivade"). The general error box carries "Tivade" itself.
  setApplicationName("Tivade");
  // One family in every window, message boxes and dialogs included.
  setFont(applicationFont());
}

void numbersInTheCLocale() { std::setlocale(LC_NUMERIC, "C"); }

bool TivadexApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    showGeneralError(e.what());
  }
  return true;
}

void setGeneralErrorHook(GeneralErrorHook hook) { g_hook = std::move(hook); }

void showGeneralError(const std::string& message) {
  std::string text = withFullStop(message);
  if (g_hook) {
    g_hook(text);
    return;
  }
  messageBox(nullptr, QString::fromStdString(text), "Tivade", QMessageBox::Critical,
             QMessageBox::Ok);
}

void guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    showGeneralError(e.what());
  }
}

}  // namespace tvx
