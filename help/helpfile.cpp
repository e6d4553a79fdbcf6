#include "help/helpfile.h"

#include "platform/inifile.h"

namespace tvx {

std::string helpFilePath(const std::string& folder) {
  if (folder.empty()) return kHelpFileName;
  if (folder.back() == '/') return folder + kHelpFileName;
  return folder + "/" + kHelpFileName;
}

std::vector<std::string> readHelpTopic(const std::string& helpFile, const std::string& topic) {
  const IniFile ini(helpFile);
  std::vector<std::string> lines;
  lines.reserve(kHelpLines);
  for (int i = 1; i <= kHelpLines; ++i)
    lines.push_back(ini.readString(topic, std::to_string(i), ""));
  return lines;
}

std::string helpHeading(const std::string& topic) { return "*** " + topic + " ***"; }

}  // namespace tvx
