#pragma once
// Numbers written and read by the C library in the C locale's form (a full
// stop), whatever locale the process has. Qt applies the user's locale to
// the C library when the application object is made (setlocale(LC_ALL,
// "")): under a German locale printf would then write "1,5", and the
// program's number forms, which put the user's separator in themselves,
// would come out wrong (the memory form always has a full stop).
#include <locale.h>

namespace tvx {

// The C locale, made once.
locale_t cNumericLocale();

// For its scope, this thread formats and parses numbers in the C locale.
class CNumbers {
 public:
  CNumbers() : previous_(uselocale(cNumericLocale())) {}
  ~CNumbers() { uselocale(previous_); }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  locale_t previous_;
};

}  // namespace tvx
