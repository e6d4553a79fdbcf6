#pragma once
// The application object. Every event goes through notify(); an error that
// no handler caught ends that event and is shown here, in the general error
// box: title "Tivade", stop icon, OK, the message with a full stop added.
#include <QApplication>
#include <functional>

namespace tvx {

class TivadexApplication : public QApplication {
 public:
  // windowClass: the program's name, its windows' class on X11 (desktopid.h).
  TivadexApplication(int& argc, char** argv, const char* windowClass = nullptr);
  bool notify(QObject* receiver, QEvent* event) override;

  // SIGTERM, SIGHUP and SIGINT (what logging out, a shutdown, a closed
  // terminal or Ctrl+C send) end the program the orderly way: `end` runs on
  // the event loop, and then every event loop ends, a modal window's too.
  // The handler itself only writes the signal's number into a socket that
  // the event loop watches. A second signal of the same kind ends the program
  // at once, as it would without this; a signal ignored when the program
  // started (nohup) stays ignored.
  void endOnSignals(std::function<void()> end);

  // Losing the connection to the display (the X server or the Wayland
  // compositor goes away under the program) is handled as a logout: `save`
  // runs, and the program ends with status 0. Qt's platform plugins end the
  // process themselves as soon as they see the connection broken (the X11
  // one with exit(1), the Wayland one with abort()), right after reporting
  // it through Qt's message handler: the report is the last point at which
  // the program still runs with every object in place, so `save` runs
  // there. It must not use the window system, which is gone.
  void endOnDisplayLoss(std::function<void()> save);

 private:
  void signalArrived();
  // A window that a modal window blocks was activated (the user clicked
  // it): the modal window in front of it is raised and takes the keys.
  void focusChanged(QWindow* focused);
  // A window's state changed. A modal window minimised takes the windows it
  // blocks with it; a window of fixed size is never maximised (Qt's own
  // title bars on Wayland offer Maximize on every window).
  void windowStateChanged(QWidget* window);

  std::function<void()> end_;
};

// Picks the window system before the application object is made. On a
// GNOME Wayland session the programs run under XWayland when it is there and
// the user has not chosen (QT_QPA_PLATFORM): there Qt 6.4 cannot tell the
// compositor that a window is modal or where a dialog belongs, and draws its
// own title bars, with a Maximize button on every window; Mutter does all of
// that right for X11 windows. Other Wayland sessions (KWin, which draws the
// title bars and lets a window hand the keys on) stay native.
void chooseWindowSystem();

// Sets the C library's numbers back to the C locale, which the application
// object has changed to the user's (setlocale(LC_ALL, "")): numbers in files
// and in the program's own number forms are written with a full stop (the
// user's separator comes from QLocale, which this does not touch). Called
// once the application object is made, and once no other thread of the
// program runs (setlocale is not safe beside one).
void numbersInTheCLocale();

// Shows the general error box for a message (a full stop is added when
// missing). Tests may replace the box by a recorder.
void showGeneralError(const std::string& message);
using GeneralErrorHook = std::function<void(const std::string& shownText)>;
void setGeneralErrorHook(GeneralErrorHook hook);

// Runs a handler and shows any error it throws in the general error box, as
// the event dispatch does. For code that runs outside an event (start-up)
// and for slots: an exception must not unwind through Qt's signal delivery,
// which leaves events and connections half torn down.
void guarded(const std::function<void()>& fn);

// A slot for connect() that runs obj->fn(args...) through guarded().
template <class Obj, class R, class... Args>
auto guardedSlot(Obj* obj, R (Obj::*fn)(Args...)) {
  return [obj, fn](Args... args) { guarded([&] { (obj->*fn)(args...); }); };
}

}  // namespace tvx
