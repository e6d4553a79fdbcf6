#pragma once
// The main window's part of CUSTOM.INI: the ten memory locations, the hint
// and tape switches, the display mode and the window position. (The currency
// factors are read by loadCurrencyFactors and written by the currency window.)
//
// Two copies of the program may run on one file. Each save therefore writes
// only what this copy changed, into the file as it is on disk at that moment:
// a key another copy changed meanwhile keeps that copy's value unless this
// copy changed it as well, and then the later save wins.
#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/inifile.h"
#include "platform/settingspath.h"

namespace tvx {

class IniFile;
class MemoryLocations;

struct CalcSettings {
  std::array<std::string, 10> memory;  // each "0" unless read
  bool hints = true;
  bool tape = true;
  // Written as "%g" for Sci and "%15.2f" for Fin; any value but "%g", and a
  // missing one, reads as Fin.
  DisplayMode displayMode = DisplayMode::Fin;
  long top = 0;
  long left = 0;
  // False where the window system neither tells nor takes a window's place
  // (native Wayland): Top and Left then mean nothing and a save never writes
  // them, not even into a file that lacks them.
  bool positionKnown = true;

  CalcSettings() { memory.fill("0"); }
};

// One key of the window's part of the file, with its value as written.
struct SettingsEntry {
  const char* section;
  std::string key;
  std::string value;
};

// "Memory Loc. 0" .. "Memory Loc. 9".
std::string memoryKey(int i);

// Reads every key with its default. Memory texts are cut at 80 characters;
// "Top"/"Left" take decimal or 0x-hexadecimal integers, anything else is the
// default.
CalcSettings readCalcSettings(const IniFile& ini);

// The keys in the order the window closes them: memory, hints, tape, display
// ("%g" for Sci, "%15.2f" for Fin), top and left in decimal; each with its
// value as written.
std::vector<SettingsEntry> settingsEntries(const CalcSettings& s);

// Writes every key, in that order. Leaves every other key of the file alone;
// saving is the caller's.
void writeCalcSettings(IniFile& ini, const CalcSettings& s);

// Saves into the file at `at`, as it is on disk now, the keys this copy
// changed: those whose value in `now` differs from `saved` (what this copy
// last read or wrote) and the memory locations with a change in `memory`;
// and any key the file lacks, so that a file once saved holds every key
// (Top and Left never, while `now.positionKnown` is false). Every other key, and everything else in the file, stays as it is on disk.
// With nothing to write the file is not touched.
//
// A memory location's change is replayed over its value in the file at that
// moment: a store replaces it (the later store wins), a sum adds to whatever
// is there, another copy's store included. The location then holds what was
// written. (A sum that cannot be made over the file's text keeps this copy's
// own result.)
//
// Waits at most `lockWaitMs` for another program's save (Busy after that).
// On success `saved` becomes what was written and `memory` is settled; on
// Busy or failure nothing changes, so the next save tries the same again.
SaveResult saveChangedSettings(const SettingsLocation& at, const CalcSettings& now,
                               CalcSettings& saved, MemoryLocations& memory, int lockWaitMs);
}  // namespace tvx
