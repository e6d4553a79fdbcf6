// Shared objects that are not the print module the program wants: one that
// exports no entry at all, and one built for another version of the
// interface (its entry answers nullptr to this one).
#include "tape/tapeprintmodule.h"

#ifdef FAKE_OTHER_VERSION
extern "C" __attribute__((visibility("default"))) tvx::TapePrintModule* tivadex_tape_print_module(
    int /*version*/) {
  return nullptr;
}
#else
extern "C" __attribute__((visibility("default"))) int tivadex_something_else() { return 1; }
#endif
