#pragma once
// Switches the keyboard's Num Lock on, so that the numeric pad types digits.
// Only the X11 platform has a keyboard state we may set; elsewhere nothing
// happens. Returns true when Num Lock is on afterwards.
namespace tvx {

bool ensureNumLockOn();

}  // namespace tvx
