#include "app/numlock.h"

#include <QGuiApplication>

#ifdef TIVADEX_HAVE_XKB
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace tvx {

bool ensureNumLockOn() {
#ifdef TIVADEX_HAVE_XKB
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  Display* dpy = nullptr;
  bool own = false;
#if QT_CONFIG(xcb)
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    dpy = x11->display();
#endif
  if (!dpy) {
    dpy = XOpenDisplay(nullptr);
    own = true;
  }
  if (!dpy) return false;
  bool on = false;
  unsigned int mask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
  XkbStateRec state;
  if (mask != 0 && XkbGetState(dpy, XkbUseCoreKbd, &state) == Success) {
    on = (state.locked_mods & mask) != 0;
    if (!on) {
      XkbLockModifiers(dpy, XkbUseCoreKbd, mask, mask);
      XFlush(dpy);
      on = true;
    }
  }
  if (own) XCloseDisplay(dpy);
  return on;
#else
  return false;
#endif
}

}  // namespace tvx
