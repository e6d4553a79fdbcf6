#pragma once
// The sanitizer options of a program run on an X server: the caller's
// ASAN_OPTIONS with TIVADEX_X11_ASAN_OPTIONS (tests/CMakeLists.txt, where
// the reason stands) after them, so they win. Empty when the caller runs
// without AddressSanitizer options.
#include <string>

namespace tvx::test {

inline std::string x11AsanOptions(const std::string& callers) {
  if (callers.empty()) return callers;
  return callers + ":" TIVADEX_X11_ASAN_OPTIONS;
}

}  // namespace tvx::test
