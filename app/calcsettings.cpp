#include "app/calcsettings.h"

#include "platform/inifile.h"

namespace tvx {

namespace {

constexpr const char* kMemorySection = "Calculator Memory";
constexpr std::size_t kMemoryChars = 80;

// Decimal, or hexadecimal after a leading "0x"; anything else is 0.
long readPosition(const IniFile& ini, const char* key) {
  return ini.readInteger("Location", key, 0);
}

}  // namespace

std::string memoryKey(int i) { return "Memory Loc. " + std::to_string(i); }

CalcSettings readCalcSettings(const IniFile& ini) {
  CalcSettings s;
  for (int i = 0; i < 10; ++i) {
    std::string v = ini.readString(kMemorySection, memoryKey(i), "0");
    if (v.size() > kMemoryChars) v.resize(kMemoryChars);
    s.memory[i] = v;
  }
  s.hints = ini.readBool("Hints", "HintOn", true);
  s.tape = ini.readBool("Tape", "ShowTape", true);
  s.displayFormat = ini.readString("PlaceFormat", "Display", "0");
  s.top = readPosition(ini, "Top");
  s.left = readPosition(ini, "Left");
  return s;
}

void writeCalcSettings(IniFile& ini, const CalcSettings& s) {
  for (int i = 0; i < 10; ++i) ini.writeString(kMemorySection, memoryKey(i), s.memory[i]);
  ini.writeString("Hints", "HintOn", s.hints ? "1" : "0");
  ini.writeString("Tape", "ShowTape", s.tape ? "1" : "0");
  ini.writeString("PlaceFormat", "Display", s.displayFormat == "%g" ? "%g" : "%15.2f");
  ini.writeString("Location", "Top", std::to_string(s.top));
  ini.writeString("Location", "Left", std::to_string(s.left));
}

}  // namespace tvx
