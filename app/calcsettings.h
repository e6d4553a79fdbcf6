#pragma once
// The main window's part of CUSTOM.INI: the ten memory locations, the hint
// and tape switches, the display mode and the window position. (The currency
// factors are read by loadCurrencyFactors and written by the currency window.)
#include <array>
#include <string>

namespace tvx {

class IniFile;

inline constexpr const char* kSettingsFileName = "CUSTOM.INI";

struct CalcSettings {
  std::array<std::string, 10> memory;  // each "0" unless read
  bool hints = true;
  bool tape = true;
  std::string displayFormat = "0";  // "%g" means Sci, anything else Fin
  long top = 0;
  long left = 0;

  CalcSettings() { memory.fill("0"); }
};

// "Memory Loc. 0" .. "Memory Loc. 9".
std::string memoryKey(int i);

// Reads every key with its default. Memory texts are cut at 80 characters;
// "Top"/"Left" take decimal or 0x-hexadecimal integers, anything else is the
// default.
CalcSettings readCalcSettings(const IniFile& ini);

// Writes the keys in the order the window closes them: memory, hints, tape,
// display ("%g" for Sci, "%15.2f" for Fin), top and left in decimal. Leaves
// every other key of the file alone; saving is the caller's.
void writeCalcSettings(IniFile& ini, const CalcSettings& s);

}  // namespace tvx
