#include "app/calcsettings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/inifile.h"

namespace tvx {

namespace {

constexpr const char* kMemorySection = "Calculator Memory";
constexpr std::size_t kMemoryChars = 80;

// Decimal, or hexadecimal after a leading "0x"; anything else is the default.
long readPosition(const IniFile& ini, const char* key) {
  const std::string s = ini.readString("Location", key, "");
  std::size_t b = s.find_first_not_of(" \t");
  std::size_t e = s.find_last_not_of(" \t");
  if (b == std::string::npos) return 0;
  std::string t = s.substr(b, e - b + 1);
  bool neg = false;
  std::size_t i = 0;
  if (t[i] == '-' || t[i] == '+') neg = t[i++] == '-';
  int base = 10;
  if (t.size() > i + 1 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= t.size() || !std::isxdigit(static_cast<unsigned char>(t[i]))) return 0;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(t.c_str() + i, &end, base);
  if (errno != 0 || *end != '\0') return 0;
  return neg ? -v : v;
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
