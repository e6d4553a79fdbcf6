#pragma once
// A German locale, made with localedef in a temporary folder, given to the C
// library's number formatting (LC_NUMERIC) for the object's life: printf
// then writes "1,5". The test fails when it cannot be made (the locales
// package, scripts/install-deps.sh).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/files.h"

namespace tvx::test {

class CommaLocale {
 public:
  CommaLocale() {
    const std::string dir = folder_.path.string();
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    ::setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    active_ = std::string(buf) == "1,5";
  }
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // The C library now writes numbers with a comma.
  bool active() const { return active_; }

 private:
  TempFolder folder_;
  bool active_ = false;
};

}  // namespace tvx::test
