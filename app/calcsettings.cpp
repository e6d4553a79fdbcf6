#include "app/calcsettings.h"

#include <cstring>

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

std::vector<SettingsEntry> settingsEntries(const CalcSettings& s) {
  std::vector<SettingsEntry> out;
  for (int i = 0; i < 10; ++i) out.push_back({kMemorySection, memoryKey(i), s.memory[i]});
  out.push_back({"Hints", "HintOn", s.hints ? "1" : "0"});
  out.push_back({"Tape", "ShowTape", s.tape ? "1" : "0"});
  out.push_back({"PlaceFormat", "Display", s.displayFormat == "%g" ? "%g" : "%15.2f"});
  out.push_back({"Location", "Top", std::to_string(s.top)});
  out.push_back({"Location", "Left", std::to_string(s.left)});
  return out;
}

void writeCalcSettings(IniFile& ini, const CalcSettings& s) {
  for (const SettingsEntry& e : settingsEntries(s)) ini.writeString(e.section, e.key, e.value);
}

bool saveChangedSettings(const SettingsLocation& at, const CalcSettings& now, CalcSettings& saved,
                         const MemoryStores& stored) {
  const std::vector<SettingsEntry> want = settingsEntries(now);
  const std::vector<SettingsEntry> had = settingsEntries(saved);
  std::vector<bool> changed(want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    changed[i] = want[i].value != had[i].value || (i < stored.size() && stored[i]);
  if (!makeSettingsFolder(at)) return false;
  IniFile ini(at.file, at.seed);
  const bool ok = ini.update([&](IniFile& disk) {
    bool wrote = false;
    for (std::size_t i = 0; i < want.size(); ++i) {
      if (!now.positionKnown && std::strcmp(want[i].section, "Location") == 0) continue;
      if (!changed[i] && disk.hasKey(want[i].section, want[i].key)) continue;
      disk.writeString(want[i].section, want[i].key, want[i].value);
      wrote = true;
    }
    return wrote;
  });
  if (ok) saved = now;
  return ok;
}

}  // namespace tvx
