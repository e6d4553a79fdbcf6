/*
 * Finds the help file and reads one topic out of it. findHelpFile tries the path that helpFilePath
 * gives, then a shared location relative to the program's folder, and readHelpTopic reads one INI
 * section as a fixed number of numbered lines.
 */
#include "help/helpfile.h"

#include <filesystem>
#include <system_error>

#include "platform/inifile.h"

namespace tvx {

std::string helpFilePath(const std::string& folder) {
  if (folder.empty()) return kHelpFileName;
  // A trailing slash is not doubled: "/opt/calc/" and "/opt/calc" give the same path.
  if (folder.back() == '/') return folder + kHelpFileName;
  return folder + "/" + kHelpFileName;
}

std::string findHelpFile(const std::string& programDir) {
  namespace fs = std::filesystem;
  const std::string beside = helpFilePath(programDir);
  std::error_code ec;
  if (fs::is_regular_file(beside, ec)) return beside;
  const fs::path base = programDir.empty() ? fs::path(".") : fs::path(programDir);
  // lexically_normal folds away the "..": "/usr/bin" becomes "/usr/share/tivadex/CALC.ELP", and an
  // empty folder gives "../share/tivadex/CALC.ELP".
  const fs::path shared = (base / ".." / "share" / "tivadex" / kHelpFileName).lexically_normal();
  if (fs::is_regular_file(shared, ec)) return shared.string();
  return beside;
}

std::vector<std::string> readHelpTopic(const std::string& helpFile, const std::string& topic) {
  const IniFile ini(helpFile);
  std::vector<std::string> lines;
  lines.reserve(kHelpLines);
  // Keys are the plain numbers "1" to "50", read in order, so each line's index in the result is
  // its key minus one.
  for (int i = 1; i <= kHelpLines; ++i)
    lines.push_back(ini.readString(topic, std::to_string(i), ""));
  return lines;
}

std::string helpHeading(const std::string& topic) { return "*** " + topic + " ***"; }

}  // namespace tvx
