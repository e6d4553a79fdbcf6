/*
 * Reads and saves the main window's keys of the settings file. readCalcSettings turns the file
 * into CalcSettings; settingsEntries flattens CalcSettings into an ordered list of section, key
 * and value, which writeCalcSettings writes in full. saveChangedSettings compares those lists for
 * the current and last-saved settings and, inside updateSettings, writes only the changed or
 * missing keys over the file as it is on disk. Only after a Saved result does it settle the memory
 * locations and replace `saved`.
 */
#include "app/calcsettings.h"

#include <cstring>

#include "memory/memorylocations.h"
#include "platform/inifile.h"
#include "platform/settingsstore.h"

namespace tvx {

namespace {

constexpr const char* kMemorySection = "Calculator Memory";
// Memory texts are cut to this length both when read and when saved.
constexpr std::size_t kMemoryChars = 80;

// Decimal, or hexadecimal after a leading "0x"; anything else is 0.
long readPosition(const IniFile& ini, const char* key) {
  return ini.readInteger("Location", key, 0);
}

}  // namespace

// For example, 3 gives "Memory Loc. 3".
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
  // Only an exact "%g" gives Sci; "%15.2f", any other text or a missing key gives Fin.
  s.displayMode = ini.readString("PlaceFormat", "Display", "0") == "%g" ? DisplayMode::Sci
                                                                          : DisplayMode::Fin;
  s.top = readPosition(ini, "Top");
  s.left = readPosition(ini, "Left");
  return s;
}

std::vector<SettingsEntry> settingsEntries(const CalcSettings& s) {
  std::vector<SettingsEntry> out;
  // Memory comes first: saveChangedSettings takes entry i below MemoryLocations::kCount as memory
  // location i.
  for (int i = 0; i < 10; ++i) out.push_back({kMemorySection, memoryKey(i), s.memory[i]});
  out.push_back({"Hints", "HintOn", s.hints ? "1" : "0"});
  out.push_back({"Tape", "ShowTape", s.tape ? "1" : "0"});
  out.push_back(
      {"PlaceFormat", "Display", s.displayMode == DisplayMode::Sci ? "%g" : "%15.2f"});
  out.push_back({"Location", "Top", std::to_string(s.top)});
  out.push_back({"Location", "Left", std::to_string(s.left)});
  return out;
}

void writeCalcSettings(IniFile& ini, const CalcSettings& s) {
  for (const SettingsEntry& e : settingsEntries(s)) ini.writeString(e.section, e.key, e.value);
}

SaveResult saveChangedSettings(const SettingsLocation& at, const CalcSettings& now,
                               CalcSettings& saved, MemoryLocations& memory, int lockWaitMs) {
  const std::vector<SettingsEntry> want = settingsEntries(now);
  const std::vector<SettingsEntry> had = settingsEntries(saved);
  std::vector<bool> changed(want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    changed[i] = i < MemoryLocations::kCount ? memory.change(static_cast<int>(i)).any()
                                             : want[i].value != had[i].value;
  // Starts as `now`; each changed memory location then takes the text actually written.
  CalcSettings written = now;
  const SaveResult result = updateSettings(
      at,
      [&](IniFile& disk) {
        bool wrote = false;
        for (std::size_t i = 0; i < want.size(); ++i) {
          // With the position unknown, Top and Left are neither written nor filled in.
          if (!now.positionKnown && std::strcmp(want[i].section, "Location") == 0) continue;
          std::string value = want[i].value;
          if (i < MemoryLocations::kCount && changed[i]) {
            const int loc = static_cast<int>(i);
            std::string onDisk = disk.readString(want[i].section, want[i].key, "0");
            // If the change cannot be replayed over the disk's text, this copy's own text is
            // written.
            if (!MemoryLocations::replay(memory.change(loc), onDisk, value)) value = want[i].value;
            if (value.size() > kMemoryChars) value.resize(kMemoryChars);
            written.memory[i] = value;
          }
          if (changed[i]) {
            disk.writeString(want[i].section, want[i].key, value);
            wrote = true;
          } else if (!disk.hasKey(want[i].section, want[i].key)) {
            disk.fillString(want[i].section, want[i].key, value);
            wrote = true;
          }
        }
        return wrote;
      },
      lockWaitMs);
  // On Busy or failure neither `memory` nor `saved` changes, so the next save retries the same
  // changes.
  if (result != SaveResult::Saved) return result;
  for (int i = 0; i < MemoryLocations::kCount; ++i)
    if (changed[static_cast<std::size_t>(i)]) memory.settle(i, written.memory[i]);
  saved = written;
  return SaveResult::Saved;
}

}  // namespace tvx
