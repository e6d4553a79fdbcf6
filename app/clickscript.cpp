/*
 * Drives the program from button names listed in an environment variable. An application-wide
 * filter waits for the first exposed window and queues run. run clicks each name in turn, prints
 * key=value lines, ends at once on any modal dialog, then closes all windows. Exit statuses 2, 3
 * and 4 come from std::_Exit.
 */
#include "app/clickscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "app/calculator1.h"
#include "help/helpform.h"
#include "platform/application.h"

namespace tvx {

namespace {

void print(const QString& key, const QString& value) {
  // The line is flushed at once because std::_Exit does not flush stdout, so a line still buffered
  // before an exit would be lost.
  std::printf("%s=%s\n", qPrintable(key), value.toUtf8().constData());
  std::fflush(stdout);
}

template <class T>
T* findInWindows(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == name)
      if (auto* t = qobject_cast<T*>(top)) return t;
    if (auto* t = top->findChild<T*>(name)) return t;
  }
  return nullptr;
}

}  // namespace

ClickScript::ClickScript(QStringList names, QObject* parent)
    : QObject(parent), names_(std::move(names)) {}

void ClickScript::installIfAsked() {
  const QString script = qEnvironmentVariable("TIVADEX_CLICK_SCRIPT");
  if (script.trimmed().isEmpty()) return;
  auto* app = QCoreApplication::instance();
  app->installEventFilter(new ClickScript(script.split(QLatin1Char(' '), Qt::SkipEmptyParts), app));
}

bool ClickScript::eventFilter(QObject* watched, QEvent* event) {
  // started_ lets only the first exposed window queue run; the event itself is always passed on.
  if (!started_ && event->type() == QEvent::Expose && watched->isWindowType() &&
      static_cast<QWindow*>(watched)->isExposed()) {
    started_ = true;
    // After the window's own start-up work queued on its first show.
    QTimer::singleShot(0, this, guardedSlot(this, &ClickScript::run));
  }
  return QObject::eventFilter(watched, event);
}

void ClickScript::watchForDialogs() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  QString text;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
  print(QStringLiteral("dialog"), modal->windowTitle() + QStringLiteral(": ") + text);
  std::_Exit(3);
}

void ClickScript::run() {
  // The timer keeps firing inside a dialog's nested event loop, so a dialog opened by exec during
  // a click is caught before that click returns.
  auto* watchdog = new QTimer(this);
  connect(watchdog, &QTimer::timeout, this, guardedSlot(this, &ClickScript::watchForDialogs));
  watchdog->start(50);
  THelpForm::setShownHook([](THelpForm& form) {
    const QStringList lines = form.lines();
    print(QStringLiteral("help_file"), QString::fromStdString(form.helpFile()));
    print(QStringLiteral("help_line"), lines.size() > 1 ? lines[1] : QString());
  });

  if (auto* calc = findInWindows<Tcalculator1>(QStringLiteral("calculator1")))
    print(QStringLiteral("settings"), QString::fromStdString(calc->settingsPath()));
  for (const QString& name : names_) {
    auto* button = findInWindows<QAbstractButton>(name);
    if (!button) {
      print(QStringLiteral("missing"), name);
      std::_Exit(2);
    }
    button->click();
    watchForDialogs();
  }
  if (auto* display = findInWindows<QLineEdit>(QStringLiteral("display")))
    print(QStringLiteral("display"), display->text());
  // A window that ignores its close event stays visible and is reported with status 4.
  QApplication::closeAllWindows();
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) {
      print(QStringLiteral("close"), QStringLiteral("refused"));
      std::_Exit(4);
    }
}

}  // namespace tvx
