#include "app/numlock.h"

#include <QGuiApplication>

#ifdef TIVADEX_HAVE_XCB_XKB
#include <xcb/xcb.h>
// xkb.h names a structure field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <cstdlib>
#endif

namespace tvx {

#ifdef TIVADEX_HAVE_XCB_XKB
namespace {

constexpr xcb_keysym_t kNumLockKeysym = 0xff7f;  // XK_Num_Lock

// The modifier bit that Num Lock is bound to, from the core modifier map and
// keyboard mapping (the same answer as Xlib's XkbKeysymToModifiers, without
// fetching the whole XKB map); 0 when no modifier carries it.
uint8_t numLockMask(xcb_connection_t* c) {
  xcb_get_modifier_mapping_reply_t* mods =
      xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
  if (!mods) return 0;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mods);
  const int perMod = mods->keycodes_per_modifier;
  // The keysyms of just the keycodes that the map names.
  xcb_keycode_t low = 255, high = 0;
  for (int i = 0; i < 8 * perMod; ++i)
    if (codes[i] != 0) {
      low = std::min(low, codes[i]);
      high = std::max(high, codes[i]);
    }
  uint8_t mask = 0;
  if (low <= high) {
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, low, high - low + 1), nullptr);
    if (map) {
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
      const int perCode = map->keysyms_per_keycode;
      for (int mod = 0; mod < 8 && mask == 0; ++mod)
        for (int k = 0; k < perMod && mask == 0; ++k) {
          const xcb_keycode_t code = codes[mod * perMod + k];
          if (code == 0) continue;
          for (int s = 0; s < perCode; ++s)
            if (syms[(code - low) * perCode + s] == kNumLockKeysym) {
              mask = uint8_t(1u << mod);
              break;
            }
        }
      std::free(map);
    }
  }
  std::free(mods);
  return mask;
}

bool lockNumLock(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
  if (!xkb || !xkb->present) return false;
  xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
      c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
  const bool supported = use && use->supported;
  std::free(use);
  if (!supported) return false;
  const uint8_t mask = numLockMask(c);
  if (mask == 0) return false;
  xcb_xkb_get_state_reply_t* state =
      xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, XCB_XKB_ID_USE_CORE_KBD), nullptr);
  if (!state) return false;
  const bool on = (state->lockedMods & mask) != 0;
  std::free(state);
  if (!on) {
    xcb_xkb_latch_lock_state(c, XCB_XKB_ID_USE_CORE_KBD, mask, mask, 0, 0, 0, 0, 0);
    xcb_flush(c);
  }
  return true;
}

}  // namespace
#endif

bool ensureNumLockOn() {
#ifdef TIVADEX_HAVE_XCB_XKB
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  xcb_connection_t* c = nullptr;
#if QT_CONFIG(xcb)
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    c = x11->connection();
#endif
  return c && lockNumLock(c);
#else
  return false;
#endif
}

}  // namespace tvx
