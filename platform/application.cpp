#include "platform/application.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QWindow>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/desktopid.h"
#include "platform/errors.h"
#include "platform/looks.h"
#include "platform/msgbox.h"

namespace tvx {

namespace {

GeneralErrorHook g_hook;

// The two ends of the socket between the signal handler (writes) and the
// event loop (reads).
int g_signalSocket[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept.
void onEndSignal(int sig) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(sig);
  (void)!::write(g_signalSocket[0], &number, 1);
  errno = saved;
}

// Whether `window` belongs to `modal`: the modal window itself or a window
// shown above it (its pop-ups, a box it opened), which it does not block.
bool belongsTo(const QWindow* window, const QWindow* modal) {
  for (const QWindow* w = window; w; w = w->transientParent()) {
    if (w == modal) return true;
  }
  return false;
}

// Losing the display: what saves the settings, the message handler that was
// in place before ours, and whether the loss is being handled already.
std::function<void()> g_saveOnDisplayLoss;
QtMessageHandler g_previousMessageHandler = nullptr;
std::atomic<bool> g_displayLost{false};

// Qt 6's platform plugins report a broken connection with these words just
// before they end the process (X11: "The X11 connection broke ...";
// Wayland: "The Wayland connection broke ..." or "... experienced a fatal
// error").
bool reportsDisplayLoss(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

// Saves and ends the program with success; on the program's own thread,
// once.
void endAfterDisplayLoss() {
  if (g_displayLost.exchange(true)) return;
  if (g_saveOnDisplayLoss) {
    try {
      g_saveOnDisplayLoss();
    } catch (...) {
      // Nothing can be shown any more; the settings stay as they were.
    }
  }
  std::fflush(nullptr);
  // The plugin would end the program with a failure next; the program has
  // done what a logout does, so it ends as after one. Nothing else runs:
  // the objects still in place must not be torn down without the display.
  std::_Exit(0);
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (g_previousMessageHandler) {
    g_previousMessageHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
  if (type == QtDebugMsg || type == QtInfoMsg || !reportsDisplayLoss(message)) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QThread::currentThread() == app->thread()) {
    endAfterDisplayLoss();
    return;
  }
  // Reported on another thread (the Wayland plugin's event thread, which
  // then ends the process itself): the program's own thread saves, as the
  // settings belong to it; this thread waits for it a while.
  QMetaObject::invokeMethod(
      app, [] { endAfterDisplayLoss(); }, Qt::QueuedConnection);
  for (int i = 0; i < 100; ++i) QThread::msleep(100);
}

}  // namespace

void chooseWindowSystem() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;  // the user's choice
  if (qgetenv("XDG_SESSION_TYPE") != "wayland" || !qEnvironmentVariableIsSet("DISPLAY")) return;
  const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower();
  if (!desktops.contains("gnome")) return;
  // Qt's own variable, so it is read as if the user had set it; native
  // Wayland stays the second choice should XWayland fail to answer.
  qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void TivadexApplication::endOnDisplayLoss(std::function<void()> save) {
  g_saveOnDisplayLoss = std::move(save);
  static const bool installed = [] {
    g_previousMessageHandler = qInstallMessageHandler(onQtMessage);
    return true;
  }();
  (void)installed;
}

TivadexApplication::TivadexApplication(int& argc, char** argv, const char* windowClass)
    : QApplication(argc, argv) {
  // No application display name: Qt would append it to every window title
  // on X11 ("Loan — Tivade"). The general error box carries "Tivade" itself.
  // It is also the class of the windows on X11, which the menu entries name
  // (desktopid.h).
  setApplicationName(QString::fromLatin1(windowClass ? windowClass : kWindowClass));
  // One family in every window, message boxes and dialogs included.
  setFont(applicationFont());
  // Where the window system knows which window is modal (X11), it never
  // activates a blocked window; on Wayland (Qt 6.4 cannot tell the
  // compositor) a click activates it, and its keys would go nowhere.
  connect(this, &QGuiApplication::focusWindowChanged, this, &TivadexApplication::focusChanged);
}

void TivadexApplication::focusChanged(QWindow* focused) {
  QWidget* modal = activeModalWidget();
  if (!focused || !modal || !modal->isVisible()) return;
  const QWindow* modalWindow = modal->windowHandle();
  if (!modalWindow || belongsTo(focused, modalWindow)) return;
  // Once the activation that brought the blocked window forward is done.
  QPointer<QWidget> target(modal);
  QMetaObject::invokeMethod(
      this,
      [target] {
        if (!target || target != activeModalWidget() || !target->isVisible()) return;
        if (target->isMinimized())
          target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
        target->raise();
        target->activateWindow();
      },
      Qt::QueuedConnection);
}

void TivadexApplication::windowStateChanged(QWidget* window) {
  if (window->isMaximized() && window->minimumSize() == window->maximumSize()) {
    QPointer<QWidget> target(window);
    QMetaObject::invokeMethod(
        this,
        [target] {
          if (target && target->isMaximized())
            target->setWindowState(target->windowState() & ~Qt::WindowMaximized);
        },
        Qt::QueuedConnection);
    return;
  }
  if (window != activeModalWidget() || !window->isMinimized()) return;
  const QWindow* modalWindow = window->windowHandle();
  for (QWidget* w : topLevelWidgets()) {
    if (w == window || !w->isVisible() || w->isMinimized() || !w->windowHandle()) continue;
    if (belongsTo(w->windowHandle(), modalWindow)) continue;
    // Only windows of their own (the main window), not pop-ups and tips.
    if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) continue;
    w->showMinimized();
  }
}

void TivadexApplication::endOnSignals(std::function<void()> end) {
  end_ = std::move(end);
  if (g_signalSocket[0] >= 0) return;  // set up already
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalSocket) != 0)
    return;  // no socket: the signals keep ending the program the system's way
  auto* notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &TivadexApplication::signalArrived);
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction old = {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa = {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(sig, &sa, nullptr);
  }
}

void TivadexApplication::signalArrived() {
  unsigned char numbers[16];
  while (::read(g_signalSocket[1], numbers, sizeof numbers) > 0) {
  }
  if (end_) guarded(end_);
  // Also out of a modal window's loop (a module window, a message box):
  // the program ends whatever was open.
  QCoreApplication::exit(0);
}

void numbersInTheCLocale() { std::setlocale(LC_NUMERIC, "C"); }

bool TivadexApplication::notify(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && receiver->isWidgetType() &&
      static_cast<QWidget*>(receiver)->isWindow()) {
    const bool handled = QApplication::notify(receiver, event);
    windowStateChanged(static_cast<QWidget*>(receiver));
    return handled;
  }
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
  // Above the window in front, whichever handler failed.
  messageBox(windowInFront(), QString::fromStdString(text), "Tivade", QMessageBox::Critical,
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
