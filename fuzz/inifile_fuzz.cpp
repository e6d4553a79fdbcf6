// Arbitrary bytes as an INI file: reading never fails; after the program's
// keys are written and saved, they read back exactly, the file's other values
// stay, and every line the program does not own is still there, byte for
// byte and in its order.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/calcsettings.h"
#include "platform/inifile.h"

namespace {

struct RawLine {
  std::string body, end;
};

// Lines end at LF, CR LF, a lone CR or a NUL.
std::vector<RawLine> splitLines(const std::string& data) {
  std::vector<RawLine> out;
  RawLine cur;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') {
      cur.end = "\r\n";
      ++i;
    } else if (c == '\r' || c == '\n' || c == '\0') {
      cur.end.assign(1, c);
    } else {
      cur.body += c;
      continue;
    }
    out.push_back(cur);
    cur = RawLine();
  }
  if (!cur.body.empty()) out.push_back(cur);
  return out;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
std::string trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}
std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The keys the program writes, as "section\nkey" in lower case.
bool owned(const std::string& section, const std::string& key) {
  const std::string s = lowered(section), k = lowered(key);
  if (s == "calculator memory")
    for (int i = 0; i < 10; ++i)
      if (k == lowered(tvx::memoryKey(i))) return true;
  return (s == "hints" && k == "hinton") || (s == "tape" && k == "showtape") ||
         (s == "placeformat" && k == "display") || (s == "location" && (k == "top" || k == "left"));
}

// Marks each line the program owns: a key=value line of one of its keys.
std::vector<bool> ownedLines(const std::vector<RawLine>& lines) {
  std::vector<bool> out;
  std::string section;
  for (const RawLine& l : lines) {
    const std::string t = trimmed(l.body);
    bool mine = false;
    if (!t.empty() && t[0] == '[') {
      std::size_t close = t.find(']');
      section = trimmed(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (!t.empty() && t[0] != ';' && t[0] != '#') {
      std::size_t eq = t.find('=');
      if (eq != std::string::npos) {
        const std::string key = trimmed(t.substr(0, eq));
        mine = !key.empty() && owned(section, key);
      }
    }
    out.push_back(mine);
  }
  return out;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string path = [] {
    char tmpl[] = "/tmp/tivadex-fuzz-XXXXXX";
    return std::string(mkdtemp(tmpl)) + "/CUSTOM.INI";
  }();
  const std::string input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  tvx::IniFile ini(path);
  std::string before = ini.readString("Other", "key", "<none>");
  (void)ini.readInteger("Location", "Top", 0);
  for (const auto& s : ini.sections())
    for (const auto& k : ini.keys(s)) (void)ini.readString(s, k, "");
  tvx::CalcSettings settings = tvx::readCalcSettings(ini);
  settings.memory[3] = "           2.50";
  settings.memory[4] = "\"quoted\"";
  tvx::writeCalcSettings(ini, settings);
  if (!ini.save()) return 0;

  const std::string after = slurp(path);
  tvx::IniFile again(path);
  if (again.readString("Calculator Memory", "Memory Loc. 3", "") != "           2.50") std::abort();
  if (again.readString("Calculator Memory", "Memory Loc. 4", "") != "\"quoted\"") std::abort();
  if (before != "<none>" && again.readString("Other", "key", "<none>") != before) std::abort();

  // Every line not owned comes back in order, its bytes and its end; a last
  // line without an end may have gained one.
  const std::vector<RawLine> in = splitLines(input), out = splitLines(after);
  const std::vector<bool> mine = ownedLines(in);
  auto kept = [](const RawLine& was, const RawLine& now) {
    if (!was.end.empty()) return now.body == was.body && now.end == was.end;
    const std::string whole = now.body + now.end;
    return whole.compare(0, was.body.size(), was.body) == 0 &&
           whole.find_first_not_of("\r\n", was.body.size()) == std::string::npos;
  };
  std::size_t j = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (mine[i]) continue;
    while (j < out.size() && !kept(in[i], out[j])) ++j;
    if (j == out.size()) std::abort();
    ++j;
  }
  return 0;
}
