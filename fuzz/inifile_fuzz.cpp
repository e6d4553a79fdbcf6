// Arbitrary bytes as an INI file: reading never fails, and a value written
// and saved reads back exactly while the file's other values stay.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string path = [] {
    char tmpl[] = "/tmp/tivadex-fuzz-XXXXXX";
    return std::string(mkdtemp(tmpl)) + "/CUSTOM.INI";
  }();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tvx::IniFile ini(path);
  std::string before = ini.readString("Other", "key", "<none>");
  (void)ini.readInteger("Location", "Top", 0);
  for (const auto& s : ini.sections())
    for (const auto& k : ini.keys(s)) (void)ini.readString(s, k, "");
  ini.writeString("Calculator Memory", "Memory Loc. 3", "           2.50");
  if (!ini.save()) return 0;
  tvx::IniFile again(path);
  if (again.readString("Calculator Memory", "Memory Loc. 3", "") != "           2.50") std::abort();
  if (before != "<none>" && again.readString("Other", "key", "<none>") != before) std::abort();
  return 0;
}
